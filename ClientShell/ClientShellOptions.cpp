#include "ClientShellOptions.h"

#include "QSystem.h"

#include <QCommandLineParser>
#include <QDir>

namespace {

bool hasDisplay()
{
#if defined(Q_OS_LINUX) || defined(Q_OS_FREEBSD)
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
#else
    return true;
#endif
}

} // namespace

ClientShellOptions ClientShellOptions::Parse(const QStringList& arguments)
{
    QCommandLineParser parser;
    const QCommandLineOption home(QStringLiteral("home"), QStringLiteral("Settings root directory."),
                                  QStringLiteral("DIR"));
    const QCommandLineOption screenshot(QStringLiteral("screenshot"),
                                        QStringLiteral("Render the dialog to a PNG file and exit."),
                                        QStringLiteral("FILE"));
    const QCommandLineOption page(QStringLiteral("page"), QStringLiteral("Page to show first."),
                                  QStringLiteral("NAME"));
    const QCommandLineOption exportSettings(QStringLiteral("export-settings"),
                                            QStringLiteral("Write the settings to a settings file and exit."),
                                            QStringLiteral("FILE.sde"));
    const QCommandLineOption importSettings(
        QStringLiteral("import-settings"),
        QStringLiteral("Put the settings of a settings file in place and exit."), QStringLiteral("FILE.sde"));
    parser.addOptions({home, screenshot, page, exportSettings, importSettings});
    parser.addHelpOption();

    ClientShellOptions options;
    if (!parser.parse(arguments)) {
        options.strError = parser.errorText();
        return options;
    }
    if (parser.isSet(QStringLiteral("help"))) {
        options.strError = parser.helpText();
        return options;
    }
    options.strHome = parser.value(home);
    options.strScreenshot = parser.value(screenshot);
    options.strPage = parser.value(page);
    options.strExportSettings = parser.value(exportSettings);
    options.strImportSettings = parser.value(importSettings);
    if (!options.strExportSettings.isEmpty() && !options.strImportSettings.isEmpty()) {
        options.strError = QStringLiteral("--export-settings and --import-settings cannot be used together.");
        return options;
    }

    const bool platformChosen = !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
    options.bOffscreen =
        (platformChosen && qgetenv("QT_QPA_PLATFORM") == "offscreen") || (!platformChosen && !hasDisplay());
    return options;
}

QString ClientShellOptions::DefaultScreenshotPath()
{
    return QDir(QGetClientHomePath()).filePath(QStringLiteral("harrier-desk-dialog.png"));
}
