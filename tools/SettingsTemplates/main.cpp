// Writes the files generated from the settings declarations: the JSON Schema of the settings and
// policy files, the Group Policy templates in English and Chinese, and the settings reference.
// Run by the build; it builds every page of the dialog offscreen, on a settings home of its own.
#include "PolicyTemplates.h"
#include "SettingsCatalog.h"
#include "SettingsReference.h"
#include "SettingsSchema.h"

#include <ClientTranslations.h>

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTranslator>

#include <cstdio>

#ifndef HARRIER_CLIENT_VERSION
// Used when the build defines no version; the text goes into both ADML files.
#define HARRIER_CLIENT_VERSION "unknown"
#endif

namespace {

bool WriteFile(const QString& path, const QByteArray& bytes)
{
    // QSaveFile writes to a temporary file and replaces the target only in commit(), so a failed
    // write leaves an existing file as it was. The conditions run in order: the folder has to
    // exist before open().
    QSaveFile file(path);
    if (!QDir().mkpath(QFileInfo(path).absolutePath()) || !file.open(QIODevice::WriteOnly) ||
        file.write(bytes) != bytes.size() || !file.commit()) {
        std::fprintf(stderr, "harrier-desk-settings-templates: cannot write %s: %s\n", qUtf8Printable(path),
                     qUtf8Printable(file.errorString()));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char* argv[])
{
    // The pages load the settings store: never the developer's settings or keyring.
    QTemporaryDir home;
    // Set before the application and the pages exist, so that they see it from the start. home is
    // declared before app and therefore removed after it.
    qputenv("HARRIER_DESK_HOME", QFile::encodeName(home.path()));
    // Names a socket that does not exist in the fresh folder, so a connection to the session bus
    // fails instead of reaching the user's.
    qputenv("DBUS_SESSION_BUS_ADDRESS",
            "unix:path=" + QFile::encodeName(home.filePath(QStringLiteral("no-bus"))));
    // A platform chosen by the caller is kept. QApplication reads the variable as it is
    // constructed, so it has to be set by then.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    QCommandLineParser parser;
    const QCommandLineOption out(QStringLiteral("out"),
                                 QStringLiteral("Folder of the schema and the policy templates."),
                                 QStringLiteral("DIR"));
    const QCommandLineOption reference(QStringLiteral("reference"),
                                       QStringLiteral("The settings reference page to write."),
                                       QStringLiteral("FILE"));
    parser.addOptions({out, reference});
    parser.addHelpOption();
    // Ends the program itself for --help and for an unknown option.
    parser.process(app);
    if (!parser.isSet(out) || !parser.isSet(reference) || !home.isValid()) {
        std::fprintf(stderr, "harrier-desk-settings-templates: --out DIR and --reference FILE are needed\n");
        return 2;
    }

    // Needs the QApplication, since the pages are widgets, and the same folder as
    // HARRIER_DESK_HOME, or defaults below it would keep their temporary path.
    const SettingsCatalog catalog = LoadSettingsCatalog(home.path());
    for (const QString& error : catalog.errors)
        std::fprintf(stderr, "harrier-desk-settings-templates: %s\n", qUtf8Printable(error));
    // Handed to TemplateTexts only and not installed in the application, so the English output
    // stays untranslated.
    QTranslator chinese;
    const QString chineseFile = UICommonMdl::ClientTranslations::FilePath(QStringLiteral("zh_CN"));
    if (!chinese.load(chineseFile)) {
        std::fprintf(stderr, "harrier-desk-settings-templates: cannot load %s\n",
                     qUtf8Printable(chineseFile));
        return 1;
    }
    // Checked after the translation is loaded, so one run reports both kinds of problem; either
    // way nothing has been written yet.
    if (!catalog.errors.isEmpty())
        return 1;

    const QString version = QStringLiteral(HARRIER_CLIENT_VERSION);
    const QDir folder(parser.value(out));
    const QString templates = QStringLiteral("policy-templates/");
    // Stops at the first file that fails, which WriteFile has then reported; files written before
    // it stay. The schema and templates go below --out, while the reference goes to its own path.
    const bool written = WriteFile(folder.filePath(QStringLiteral("harrier-desk-settings.schema.json")),
                                   QJsonDocument(SettingsSchema(catalog)).toJson()) &&
                         WriteFile(folder.filePath(templates + QStringLiteral("harrier-desk.admx")),
                                   PolicyTemplates::Admx(catalog)) &&
                         WriteFile(folder.filePath(templates + QStringLiteral("en-US/harrier-desk.adml")),
                                   PolicyTemplates::Adml(catalog, version, TemplateTexts())) &&
                         WriteFile(folder.filePath(templates + QStringLiteral("zh-CN/harrier-desk.adml")),
                                   PolicyTemplates::Adml(catalog, version, TemplateTexts(&chinese))) &&
                         WriteFile(parser.value(reference), SettingsReference(catalog));
    return written ? 0 : 1;
}
