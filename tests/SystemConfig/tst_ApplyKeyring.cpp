// A failed apply and the passwords in the credential store. Runs with a throwaway keyring on a
// session bus of its own.
#include "PendingNotices.h"

#include <CredentialStore.h>
#include <LxMessageBox.h>
#include <QSystem.h>
#include <QSystemConfigDlg.h>
#include <QSystemEventCfg.h>
#include <UserExperienceCtrl.h>

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QtTest>

// The one test writes a good state, blocks one settings file, applies a change through the dialog,
// then compares memory, keyring and dialog with the state before.
class tst_ApplyKeyring : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"));
        UserExperienceCtrl::GetInstance()->SetSolutionEnable(UserExperienceCtrl::MonitorSolution, true);
        // Answers each message box with Cancel, so none waits for an operator who is not there.
        LxMessageBox::SetResponder(
            [](QWidget*, const QString&, const QString&, int) { return int(LxMessageBox::Cancel); });
    }

    void cleanupTestCase()
    {
        LxMessageBox::SetResponder({});
        DeletePendingNotices();
    }

    // The alarm settings file cannot be written after its write handed the operator's new mail
    // password to the credential store: the store gets the old one back.
    void aFailedApplyPutsTheStoredPasswordBack()
    {
        QSystem* store = QSystem::GetInstance();
        store->bSMTPEnable = true;
        store->strSMTPServer = QStringLiteral("mail.example.com");
        store->strSMTPUser = QStringLiteral("alice");
        store->strSMTPPassword = QStringLiteral("secret");
        store->strSMTPSender = QStringLiteral("alice@example.com");
        store->lstSMTPReceivers = QStringList{QStringLiteral("bob@example.com")};
        store->iSMTPEncryptType = 1;
        // Puts the starting state on disk. AlarmConfig has to exist afterwards, because the test
        // removes it below.
        QVERIFY(store->WriteNorConfig() && store->WriteFileConfig() && store->WriteAlarmConfig());
        QString kept;
        // Proves that the old password really reached the keyring; otherwise the same comparison
        // at the end would say nothing about it being put back.
        QCOMPARE(CredentialStore().Read(QStringLiteral("strSMTPPassword"), &kept),
                 CredentialStore::Status::Ok);
        QCOMPARE(kept, QStringLiteral("secret"));

        const QString blockedPath = QSystem::SettingsFilePath(QStringLiteral("AlarmConfig"));
        QVERIFY(QFile::remove(blockedPath));
        // A folder in the file's place cannot be opened for writing, not even by root, whom file
        // permissions would not stop.
        QVERIFY(QDir().mkpath(blockedPath));
        // Runs on every way out, also when a failed QVERIFY returns early, so the folder does not
        // stay behind.
        const auto unblock = qScopeGuard([&blockedPath] { QDir(blockedPath).removeRecursively(); });

        QSystemConfigDlg dialog;
        dialog.InitDisplayPos();
        dialog.open();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto* password =
            dialog.findChild<QSystemEventCfg*>()->findChild<QLineEdit*>(QStringLiteral("edtPwd"));
        QVERIFY(password);
        // One more character is enough to make the field differ from the stored password.
        QTest::keyClicks(password, "2");
        // Each call covers a single message, so two are needed for the two warnings expected from
        // this apply. An expected message that does not come fails the test.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Settings: cannot write .*AlarmConfig"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Settings: cannot write .*AlarmConfig"));
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("btnApply")), Qt::LeftButton);

        // The copy in memory has to be back as well, not just the one in the keyring.
        QCOMPARE(store->strSMTPPassword, QStringLiteral("secret"));
        // kept still holds "secret" from the first read, so the status is what shows that this
        // read succeeded.
        QCOMPARE(CredentialStore().Read(QStringLiteral("strSMTPPassword"), &kept),
                 CredentialStore::Status::Ok);
        QCOMPARE(kept, QStringLiteral("secret"));
        // The typed change is still in the dialog, so the operator can try again.
        QVERIFY(dialog.CheckIsModified());
    }
};

QTEST_MAIN(tst_ApplyKeyring)
#include "tst_ApplyKeyring.moc"
