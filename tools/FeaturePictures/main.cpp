// The README's pictures of the dialog's features, in one skin and language: the search, a
// section's defaults restored with the changes marked, the list of changes, the settings
// history, and the bar and locks of managed settings. Offscreen, on a settings home of its own.
//   harrier-desk-feature-pictures --skin White|DustyBlue --lang En|Cn --out DIR
// The managed settings are shown only when run as root (policy files must be root's).
#include <ClientTranslations.h>
#include <CommonFun.h>
#include <LxMessageBox.h>
#include <QSystem.h>
#include <QSystemConfigDlg.h>
#include <SettingsHistory.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <memory>

#include <unistd.h>

namespace {

void Settle()
{
    for (int i = 0; i < 5; ++i) {
        QApplication::processEvents();
        QTest::qWait(20);
    }
}

bool Save(QWidget* window, const QString& file)
{
    Settle();
    if (!window || !window->grab().save(file, "PNG")) {
        std::fprintf(stderr, "Cannot write %s\n", qPrintable(file));
        return false;
    }
    std::printf("%s\n", qPrintable(file));
    return true;
}

// The top-level window of the given class that the dialog opened last.
QWidget* OpenedWindow(const char* className)
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget* window : windows) {
        if (window->isVisible() && window->inherits(className))
            return window;
    }
    return nullptr;
}

std::unique_ptr<QSystemConfigDlg> OpenDialog(const QString& skin)
{
    QSystem* store = QSystem::GetInstance();
    store->LoadConfing();
    store->strSkin = skin;
    UICommonMdl::CommonFun::ApplyToolkitSkin();
    auto dialog = std::make_unique<QSystemConfigDlg>();
    dialog->InitDisplayPos();
    dialog->show();
    Settle();
    return dialog;
}

void WriteFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir home;
    QTemporaryDir policies;
    qputenv("HARRIER_DESK_HOME", QFile::encodeName(home.path()));
    qputenv("HARRIER_DESK_POLICY_DIR", QFile::encodeName(policies.path()));
    QApplication app(argc, argv);
    QCommandLineParser parser;
    const QCommandLineOption skin(QStringLiteral("skin"), QStringLiteral("White or DustyBlue"),
                                  QStringLiteral("SKIN"), QStringLiteral("White"));
    const QCommandLineOption language(QStringLiteral("lang"), QStringLiteral("En or Cn"),
                                      QStringLiteral("LANG"), QStringLiteral("En"));
    const QCommandLineOption out(QStringLiteral("out"), QStringLiteral("Folder of the pictures"),
                                 QStringLiteral("DIR"), QStringLiteral("."));
    parser.addOptions({skin, language, out});
    parser.process(app);
    const QString prefix =
        QDir(parser.value(out))
            .filePath(parser.value(skin) + QLatin1Char('-') + parser.value(language) + QLatin1Char('-'));
    QDir().mkpath(parser.value(out));
    // English too: its file mends the texts of the sources, as the shell shows them.
    if (!UICommonMdl::ClientTranslations::Install(&app, parser.value(language))) {
        std::fprintf(stderr, "No translation for %s\n", qPrintable(parser.value(language)));
        return 1;
    }
    // Questions (the restart after an apply) are answered no.
    LxMessageBox::SetResponder(
        [](QWidget*, const QString&, const QString&, int) { return int(LxMessageBox::Cancel); });
    bool saved = true;

    {
        // Find a setting: a word typed into the search field.
        const auto dialog = OpenDialog(parser.value(skin));
        auto* search = dialog->findChild<QLineEdit*>(QStringLiteral("editSettingsSearch"));
        if (search) {
            search->setFocus();
            // Typed as keys that carry their text, so that Chinese is typed as an input method does.
            const QString word = parser.value(language) == QLatin1String("Cn") ? QStringLiteral("邮件")
                                                                               : QStringLiteral("mail");
            for (const QChar letter : word) {
                QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(letter));
                QApplication::sendEvent(search, &press);
            }
        }
        saved = Save(dialog.get(), prefix + QStringLiteral("search.png")) && saved;
    }
    {
        // Restore Defaults in the first section, after settings an operator changed: the changed
        // rows and the page are marked, and "Changes (N)" lists them.
        QSystem* store = QSystem::GetInstance();
        store->iJournalSaveDays = 90;
        store->bAutoCheckTime = true;
        store->bShowFloatWindow = !SystemSettingsRecord().bShowFloatWindow;
        store->WriteNorConfig();
        const auto dialog = OpenDialog(parser.value(skin));
        if (auto* restore = dialog->findChild<QAbstractButton*>(QStringLiteral("btnRestoreDefaults")))
            restore->click();
        saved = Save(dialog.get(), prefix + QStringLiteral("defaults.png")) && saved;
        if (auto* changes = dialog->findChild<QAbstractButton*>(QStringLiteral("btnShowChanges")))
            changes->click();
        saved = Save(OpenedWindow("QSettingsChangesView"), prefix + QStringLiteral("changes.png")) && saved;
    }
    {
        // The settings history: versions kept by applies, an import and a restore.
        QSystem* store = QSystem::GetInstance();
        SystemSettingsRecord before = *store;
        before.iJournalSaveDays = 30;
        SettingsHistory::Record(SettingsHistory::Source::Apply, before, *store);
        before.strSkin =
            store->strSkin == QLatin1String("White") ? QStringLiteral("DustyBlue") : QStringLiteral("White");
        SettingsHistory::Record(SettingsHistory::Source::Import, before, *store);
        before.iPicSaveDays = 7;
        SettingsHistory::Record(SettingsHistory::Source::Restore, before, *store);
        const auto dialog = OpenDialog(parser.value(skin));
        if (auto* history = dialog->findChild<QAbstractButton*>(QStringLiteral("btnSettingsHistory")))
            history->click();
        saved = Save(OpenedWindow("QSettingsHistoryDlg"), prefix + QStringLiteral("history.png")) && saved;
    }
    if (geteuid() == 0) {
        // Settings an administrator manages: the bar, and the locked controls.
        WriteFile(QDir(policies.path()).filePath(QStringLiteral("managed/10-fleet.json")),
                  R"({"iJournalSaveDays": 120, "bAutoStart": true})");
        const auto dialog = OpenDialog(parser.value(skin));
        saved = Save(dialog.get(), prefix + QStringLiteral("managed.png")) && saved;
    }
    return saved ? 0 : 1;
}
