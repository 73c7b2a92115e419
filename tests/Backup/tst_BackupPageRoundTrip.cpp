// Backups of both halves made through the backup and restore page, changed files, restores
// through the page, then the real client shell started again: every backed-up file is back
// byte for byte, also from encrypted backups.
#include "BackupPasswordDialog.h"
#include "BackupTestSupport.h"
#include "KestrelLogicService.h"
#include "LxFileDialog.h"
#include "LxMessageBox.h"
#include "LxMessageNotify.h"
#include "PageTestSupport.h"
#include "PendingNotices.h"
#include "ProcessList.h"
#include "QCommon.h"
#include "QRestoreAndBackup.h"
#include "QRestorePreviewDlg.h"
#include "QSystem.h"
#include "QSystemConfigDlg.h"
#include "QSystemRestoreBackup.h"
#include "RecordingMainWindow.h"
#include "ShellRun.h"
#include "SystemConfigHostServices.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using namespace BackupTest;
using SystemConfigUI::SystemConfigHostServices;

namespace {

// Upper limit for one wait on a backup or restore. QTRY_COMPARE_WITH_TIMEOUT keeps events running
// and goes on as soon as the value matches, so the full 60 seconds are spent only when a check
// fails.
const int kAnswerMs = 60000;

} // namespace

// The page is driven by real clicks, while responders set in initTestCase answer the dialogs it
// opens. The test slot runs once per data row on the same object and the same two folders, so the
// encrypted row starts on what the plain row left behind; the slot therefore rewrites its input
// files and resets the recorded notices and the password count first.
class tst_BackupPageRoundTrip : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_home;
    QTemporaryDir m_files; // where the operator keeps backup files
    // Read when a file dialog asks, not when the responder is set, so it has to hold the right
    // path before each click.
    QString m_choice;      // what every file dialog returns
    QStringList m_notices;

    QString HomeFile(const QString& relative) const { return m_home.filePath(relative); }

    // The next password dialog gets the password, in each of its fields, and Return.
    int m_passwordsAsked = 0;
    // Call this before the click. The zero timer can fire only once events are processed again,
    // which is when the modal password dialog is already up.
    void answerPassword(const QString& password)
    {
        // If no password dialog is the active modal widget, nothing is typed and the count stays
        // as it is, so the comparison with 4 near the end of the test fails.
        QTimer::singleShot(0, this, [this, password] {
            auto* dialog = qobject_cast<BackupPasswordDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            ++m_passwordsAsked;
            for (QLineEdit* edit : dialog->findChildren<QLineEdit*>())
                QTest::keyClicks(edit, password);
            QTest::keyClick(dialog->findChild<QLineEdit*>(QStringLiteral("editPassword")), Qt::Key_Return);
        });
    }
    // A click that an encrypted half answers with its password dialog first.
    void clickWithPassword(QWidget* page, const char* button, const QString& password)
    {
        // Without a password no timer is armed, so the plain row never counts a dialog.
        if (!password.isEmpty())
            answerPassword(password);
        click(page, button);
    }

private slots:
    void initTestCase()
    {
        // Before anything reads the client's folders, the logic service's device list among them.
        qputenv("HARRIER_DESK_HOME", m_home.path().toLocal8Bit());
        ProcessList::SetTestScope(QCoreApplication::applicationPid());
        // This is the same instance the test adds its device to, so page and test work on one
        // device list.
        SystemConfigHostServices::Instance().entries[SystemConfigHostServices::kLogicService] =
            KestrelLogicService::GetInstance();
        LxFileDialog::SetResponder(
            [this](int, const QString&, const QString&, const QString&) { return m_choice; });
        LxMessageBox::SetResponder(
            [](QWidget*, const QString&, const QString&, int) { return int(LxMessageBox::Confirm); });
        // Everything the backup holds is restored.
        QRestorePreviewDlg::SetResponder([](QRestorePreviewDlg* preview) {
            // The preview's own button is clicked, so the returned result is the one the dialog
            // set itself.
            QTest::mouseClick(preview->findChild<QAbstractButton*>(QStringLiteral("btnRestore")),
                              Qt::LeftButton);
            return preview->result();
        });
        connect(LxSingleton<LxMessageNotify>::Instance(), &LxMessageNotify::SignalNotified, this,
                [this](int, const QString&, const QString& text) { m_notices << text; });
    }

    void cleanupTestCase()
    {
        DeletePendingNotices();
        // The file dialog responder holds a pointer to this test object, so the responders are
        // taken out before the object goes away.
        LxFileDialog::SetResponder({});
        LxMessageBox::SetResponder({});
        QRestorePreviewDlg::SetResponder({});
    }

    void backupAndRestoreThroughThePage_data()
    {
        QTest::addColumn<QString>("password"); // empty: plain backups
        QTest::newRow("plain") << QString();
        QTest::newRow("encrypted") << QStringLiteral("page round trip");
    }

    void backupAndRestoreThroughThePage()
    {
        QFETCH(QString, password);
        m_notices.clear();
        m_passwordsAsked = 0;
        WriteFile(HomeFile("Config/NorConfig.json"), R"({"iJournalSaveDays": 40})");
        WriteFile(HomeFile("UserConfig/Views/layout.ini"), "[Layout]\nsplit=4\n");
        // The explicit length keeps the bytes after the embedded zero: 11 characters, the 3
        // escaped bytes and the literal's closing zero make 15.
        WriteFile(HomeFile("UserData/client.db"), QByteArray("client data\0\x01\x02", 15));
        WriteFile(HomeFile("RS-BOX/Config/Lang.ini"), "[Lang]\nname=English\n");
        KestrelDevice camera;
        camera.iDeviceType = 1;
        camera.strName = QStringLiteral("Gate");
        camera.strIP = QStringLiteral("192.0.2.10");
        camera.iPort = 37777;
        KestrelLogicService::GetInstance()->AddDevice(camera);

        RecordingMainWindow mainWindow;
        // The third part of the entry is a factory, so the page is created on the dialog's side
        // and has to be looked up as its child.
        auto* dialog =
            new QSystemConfigDlg(&mainWindow, {{QStringLiteral("btnRestoreBackup"), "Restore and Backup", [] {
                                                    return static_cast<QWidget*>(new QSystemRestoreBackup);
                                                }}});
        auto* page = dialog->findChild<QSystemRestoreBackup*>();
        QVERIFY(page);
        for (const char* name : {"chkEncryptBackup", "chkEncryptBackup_2"})
            page->findChild<QCheckBox*>(QLatin1String(name))->setChecked(!password.isEmpty());

        // Manual backups of both halves, each after the device information was written.
        const QString data = m_files.filePath(QStringLiteral("data.dedata"));
        const QString platform = m_files.filePath(QStringLiteral("platform.dedata"));
        // Given without a suffix, while the file expected later is data.dedata; the platform half
        // below is given its full name.
        m_choice = m_files.filePath(QStringLiteral("data"));
        clickWithPassword(page, "btnManualBackup", password);
        // The first backup must have ended before m_choice changes for the second one.
        QTRY_COMPARE_WITH_TIMEOUT(m_notices, QStringList{"Data backup succeeded."}, kAnswerMs);
        m_choice = platform;
        clickWithPassword(page, "btnManualBackup_2", password);
        QTRY_COMPARE_WITH_TIMEOUT(m_notices.size(), 2, kAnswerMs);
        QCOMPARE(m_notices.last(), QStringLiteral("Data backup succeeded."));
        QVERIFY(QFileInfo::exists(data));
        QVERIFY(QFileInfo::exists(platform));
        // The test never writes this file itself, so it comes from the client's own code.
        QVERIFY(QFileInfo::exists(HomeFile("UserConfig/Organization/Organization.xml")));
        QCOMPARE(QRestoreAndBackup::IsEncryptedBackup(data), !password.isEmpty());
        QCOMPARE(QRestoreAndBackup::IsEncryptedBackup(platform), !password.isEmpty());

        // Taken only now, since making the backups writes files too; this is the state that the
        // restart has to bring back.
        const auto backedUp = CoveredSnapshot(m_home.path());
        const QByteArray clientData = ReadFile(HomeFile("UserData/client.db"));

        // Everything changes after the backups.
        WriteFile(HomeFile("Config/NorConfig.json"), R"({"iJournalSaveDays": 90})");
        WriteFile(HomeFile("UserConfig/Views/layout.ini"), "[Layout]\nsplit=9\n");
        // Removed instead of changed, so the restore has to create a file and not just overwrite
        // one.
        QFile::remove(HomeFile("UserConfig/Organization/Organization.xml"));
        WriteFile(HomeFile("UserData/client.db"), "since then");
        WriteFile(HomeFile("RS-BOX/Config/Lang.ini"), "[Lang]\nname=Deutsch\n");

        // Restores through the page; each ends by asking the client to restart.
        m_choice = data;
        clickWithPassword(page, "btnRestore", password);
        // The main window records the messages it gets; the first restore must add exactly one 102
        // and the second another.
        QTRY_COMPARE_WITH_TIMEOUT(mainWindow.messages, QList<unsigned int>{102}, kAnswerMs);
        m_choice = platform;
        clickWithPassword(page, "btnRestore_2", password);
        QTRY_COMPARE_WITH_TIMEOUT(mainWindow.messages, (QList<unsigned int>{102, 102}), kAnswerMs);
        // Two backups and two restores each ask once, which makes 4.
        QCOMPARE(m_passwordsAsked, password.isEmpty() ? 0 : 4);
        // Up to here the restores are only staged under Import; the home's files change when the
        // shell starts.
        QVERIFY(!QDir(HomeFile("Import")).isEmpty());
        // The page goes before another process starts to work on the same home.
        delete dialog;

        // The client starts again.
        const ShellRun run =
            RunClientShell({QStringLiteral("--home"), m_home.path(), QStringLiteral("--screenshot"),
                            m_files.filePath(QStringLiteral("shot.png"))});
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));

        const QString notRestored = FirstNotRestored(m_home.path(), backedUp);
        QVERIFY2(notRestored.isEmpty(), qPrintable(notRestored));
        QCOMPARE(ReadFile(HomeFile("UserData/client.db")), clientData);
        // An emptied Import folder shows that both staged halves were used up.
        QVERIFY(QDir(HomeFile("Import")).isEmpty());
    }
};

// The page needs widgets and key events, so this main creates a full QApplication.
QTEST_MAIN(tst_BackupPageRoundTrip)
#include "tst_BackupPageRoundTrip.moc"
