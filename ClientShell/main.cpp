#include "AutoBackupScheduler.h"
#include "BackupCommands.h"
#include "ClientMainWindow.h"
#include "ClientPaths.h"
#include "ClientShellOptions.h"
#include "ClientTranslations.h"
#include "CommonFun.h"
#include "DeviceTimeCheckScheduler.h"
#include "KestrelDeviceSdk.h"
#include "KestrelLogicService.h"
#include "NetApp.h"
#include "PolicyCommands.h"
#include "QRestoreAndBackup.h"
#include "QSystem.h"
#include "SettingsAudit.h"
#include "SettingsFileCommands.h"
#include "SettingsHistory.h"
#include "ShellMessageFilter.h"
#include "SystemConfigPluginHost.h"
#include "VireoPluginManager.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMouseEvent>
#include <QProcess>
#include <QPropertyAnimation>
#include <QTextStream>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <utility>

namespace {

// The page buttons of the navigation column, top to bottom; the dialog's other checkable
// buttons (check boxes, radio buttons) name no page.
QList<QAbstractButton*> NavigationButtons(QDialog* dialog)
{
    QList<QAbstractButton*> buttons;
    const QWidget* column = dialog->findChild<QWidget*>(QStringLiteral("leftWnd"));
    if (!column)
        return buttons;
    const auto children = column->findChildren<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly);
    for (QAbstractButton* button : children) {
        if (button->isCheckable() && !button->isHidden())
            buttons << button;
    }
    return buttons;
}

// Presses the navigation button of a page as the operator would.
bool ShowPage(QDialog* dialog, const QString& page)
{
    const auto buttons = NavigationButtons(dialog);
    for (QAbstractButton* button : buttons) {
        if (button->objectName() != page && button->text().compare(page, Qt::CaseInsensitive) != 0)
            continue;
        const QPointF centre = QRectF(button->rect()).center();
        QMouseEvent press(QEvent::MouseButtonPress, centre, button->mapToGlobal(centre.toPoint()),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(button, &press);
        return true;
    }
    return false;
}

// The navigation column one button a line: as the operator reads it, or by the object names
// that --page takes.
void PrintNavigation(QDialog* dialog, bool objectNames)
{
    QTextStream out(stdout);
    const auto buttons = NavigationButtons(dialog);
    for (QAbstractButton* button : buttons)
        out << (objectNames ? button->objectName() : button->text()) << Qt::endl;
}

// Calls back once the window has painted its first frame and no scroll animation of it runs
// any more: the screenshot shows what the operator would see, as soon as there is something.
// painted, when given, is called first, right after that paint and before any waiting.
class AfterFirstFrame : public QObject
{
public:
    AfterFirstFrame(QWidget* window, std::function<void()> done, std::function<void()> painted = nullptr)
        : m_window(window), m_done(std::move(done)), m_painted(std::move(painted))
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_window && event->type() == QEvent::Paint && !m_seenPaint) {
            m_seenPaint = true;
            // After the paint has finished.
            QMetaObject::invokeMethod(
                this,
                [this] {
                    if (m_painted)
                        std::exchange(m_painted, nullptr)();
                    Settle();
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    void Settle()
    {
        const auto animations = m_window->findChildren<QPropertyAnimation*>();
        for (QPropertyAnimation* animation : animations) {
            if (animation->state() == QAbstractAnimation::Running) {
                connect(
                    animation, &QAbstractAnimation::finished, this, [this] { Settle(); },
                    Qt::QueuedConnection);
                return;
            }
        }
        if (m_done)
            std::exchange(m_done, nullptr)();
    }

    QWidget* m_window;
    std::function<void()> m_done;
    std::function<void()> m_painted;
    bool m_seenPaint = false;
};

// For measuring: the monotonic time of the first frame, in nanoseconds, into the file the
// environment names.
void RecordFirstFrameTime()
{
    QFile file(qEnvironmentVariable("HARRIER_DESK_FIRST_FRAME_FILE"));
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(QByteArray::number(QDeadlineTimer::current(Qt::PreciseTimer).deadlineNSecs()));
}

// How long after the start automatic backups wait for the first frame at most.
const int kBackupsAtLatestMs = 3000;

int RestartSelf()
{
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    if (!QProcess::startDetached(QCoreApplication::applicationFilePath(), arguments))
        return 1;
    return 0;
}

// --backup-data, --backup-platform, --restore and --preview: what they give goes to standard
// output, a reason to standard error.
int RunBackupCommand(const ClientShellOptions& options)
{
    using Backup = QRestoreAndBackup;
    QString password;
    QString message;
    int code = 1;
    const Backup::BackupHalf half = options.bPlatformHalf ? Backup::PlatformConfigHalf : Backup::DataHalf;
    if (!options.strPasswordFile.isEmpty() &&
        !BackupCommands::ReadPasswordFile(options.strPasswordFile, &password, &message))
        code = 1;
    else if (!options.strBackupData.isEmpty())
        code = BackupCommands::Backup(Backup::DataHalf, options.strBackupData, password, &message);
    else if (!options.strBackupPlatform.isEmpty())
        code =
            BackupCommands::Backup(Backup::PlatformConfigHalf, options.strBackupPlatform, password, &message);
    else if (!options.strRestore.isEmpty())
        code = BackupCommands::Restore(options.strRestore, half,
                                       options.bSettingsOnly ? Backup::RestoreSettingsOnly
                                                             : Backup::RestoreEverything,
                                       password, &message);
    else
        code = BackupCommands::Preview(options.strPreview, half, password, &message);
    std::fprintf(code == 0 ? stdout : stderr, "%s\n", qUtf8Printable(message));
    return code;
}

} // namespace

int main(int argc, char* argv[])
{
    ShellMessageFilter::Install();
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    ClientShellOptions options = ClientShellOptions::Parse(arguments);
    if (!options.strError.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(options.strError));
        return 2;
    }
    // The client matches a few short patterns a few times each (skin sheets, file names): the
    // regular-expression JIT's compiler and code pages cost more memory than it saves time.
    if (!qEnvironmentVariableIsSet("QT_ENABLE_REGEXP_JIT"))
        qputenv("QT_ENABLE_REGEXP_JIT", "0");
    if (!options.strHome.isEmpty()) {
        const QString home = QDir(options.strHome).absolutePath();
        qputenv("HARRIER_DESK_HOME", home.toLocal8Bit());
        // It holds settings and passwords: made for its owner alone, as the client's folders.
        if (!MakeOwnerOnlyPath(home)) {
            std::fprintf(stderr, "Cannot make the folder %s\n", qPrintable(home));
            return 1;
        }
    }
    if (options.bOffscreen) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        if (options.strScreenshot.isEmpty() && !options.bPrintNavigation && !options.bListPages)
            options.strScreenshot = ClientShellOptions::DefaultScreenshotPath();
    }

    if (options.bPrintHistory) {
        QCoreApplication app(argc, argv);
        const QByteArray lines = SettingsHistory::ListAsJsonLines();
        std::fwrite(lines.constData(), 1, size_t(lines.size()), stdout);
        return 0;
    }
    if (options.bPrintAudit) {
        QCoreApplication app(argc, argv);
        for (const QJsonObject& entry : SettingsAudit::LastEntries(options.iPrintAuditCount))
            std::fprintf(stdout, "%s\n", QJsonDocument(entry).toJson(QJsonDocument::Compact).constData());
        return 0;
    }
    if (!options.strCheckPolicy.isEmpty()) {
        QCoreApplication app(argc, argv);
        return PolicyCommands::CheckPolicy(options.strCheckPolicy);
    }
    if (options.bPrintEffectiveSettings) {
        QCoreApplication app(argc, argv);
        return PolicyCommands::PrintEffectiveSettings();
    }
    if (!options.strExportSettings.isEmpty() || !options.strImportSettings.isEmpty()) {
        QCoreApplication app(argc, argv);
        QString message;
        const int code = options.strExportSettings.isEmpty()
                             ? SettingsFileCommands::Import(options.strImportSettings, &message)
                             : SettingsFileCommands::Export(options.strExportSettings, &message);
        std::fprintf(code == 0 ? stdout : stderr, "%s\n", qPrintable(message));
        return code;
    }
    if (options.HasBackupCommand()) {
        QCoreApplication app(argc, argv);
        return RunBackupCommand(options);
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Harrier-Desk"));
    QApplication::setOrganizationName(QStringLiteral("Harrier"));
    // Before anything loads the settings store.
    // A staged restore tells how far it is on the console; the window comes after it.
    const int restored = QRestoreAndBackup::ApplyStagedImportWithProgress(QRestoreAndBackup::InWholePercent(
        [](int percent) { std::fprintf(stderr, "Restoring: %d %%\n", percent); }));
    // Skin and language are taken once, before the first window: a change needs a restart.
    QSystem* store = QSystem::GetInstance();
    if (!options.strSkin.isEmpty())
        store->strSkin = options.strSkin;
    const QString language = options.strLanguage.isEmpty()
                                 ? UICommonMdl::ClientTranslations::LanguageNameOf(store->iLanguageID)
                                 : options.strLanguage;
    UICommonMdl::ClientTranslations::Install(&app, language);
    UICommonMdl::CommonFun::ApplyToolkitSkin();

    VireoPluginManager services;
    services.SetService(VireoPluginManager::kLogicServiceAccessor, KestrelLogicService::GetInstance());
    services.SetService(VireoPluginManager::kDeviceConfigQueryAccessor,
                        KestrelDeviceSdk::GetInstance()->ConfigQuery());
    services.SetService(VireoPluginManager::kDeviceConfigSetAccessor,
                        KestrelDeviceSdk::GetInstance()->ConfigSet());
    SystemConfigPluginHost host;
    if (!host.Load(&services)) {
        std::fprintf(stderr, "Cannot load the system configuration module:\n%s\n",
                     qPrintable(host.ErrorString()));
        return 1;
    }

    ClientMainWindow window;
    bool restart = false;
    QObject::connect(&window, &ClientMainWindow::SignalRestartRequested, &app, [&] {
        restart = true;
        app.quit();
    });
    window.SetConfigDialog(host.Dialog());
    if (!window.ConfigDialog()) {
        std::fprintf(stderr, "The system configuration module gave no dialog.\n");
        return 1;
    }
    window.show();
    window.OnOpenConfig();
    if (restored != 0)
        SettingsFileCommands::TellRestoreFailed(restored);
    if (options.bPrintNavigation || options.bListPages) {
        PrintNavigation(window.ConfigDialog(), options.bListPages);
        return 0;
    }
    AutoBackupScheduler autoBackup;

    if (options.strScreenshot.isEmpty())
        window.DeviceTimeCheck()->Start();

    if (!options.strPage.isEmpty() && !ShowPage(window.ConfigDialog(), options.strPage))
        std::fprintf(stderr, "No page named \"%s\".\n", qPrintable(options.strPage));

    // The first frame is noted as soon as it is painted, before the screenshot's PNG work; a due
    // automatic backup runs on the GUI thread, so it waits until the operator sees the dialog.
    bool backupsStarted = false;
    const auto startBackups = [&backupsStarted, &autoBackup] {
        if (!std::exchange(backupsStarted, true))
            autoBackup.Start();
    };
    const bool noteFrame = qEnvironmentVariableIsSet("HARRIER_DESK_FIRST_FRAME_FILE");
    const auto afterPaint = [noteFrame, startBackups, &window] {
        if (noteFrame)
            RecordFirstFrameTime();
        window.ShowSettingsLoadNotices();
        startBackups();
    };
    // A dialog the platform never exposes does not hold the backups up for good.
    QTimer::singleShot(kBackupsAtLatestMs, &app, startBackups);
    std::function<void()> screenshot;
    if (!options.strScreenshot.isEmpty()) {
        const QString path = QDir(options.strScreenshot).absolutePath();
        screenshot = [&app, &window, path] {
            QDir().mkpath(QFileInfo(path).absolutePath());
            const bool saved = window.ConfigDialog()->grab().save(path, "PNG");
            if (saved)
                QTextStream(stdout) << path << Qt::endl;
            else
                std::fprintf(stderr, "Cannot write %s\n", qPrintable(path));
            app.exit(saved ? 0 : 1);
        };
    }
    AfterFirstFrame firstFrame(window.ConfigDialog(), screenshot, afterPaint);

    const int code = app.exec();
    SMTP_Cleanup(); // stops running test mails while the module that takes their results is loaded
    return restart ? RestartSelf() : code;
}
