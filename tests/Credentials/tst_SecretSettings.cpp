/*
 * Saves mail passwords through QSystem while no credential store answers, and checks what ends up
 * in the settings files. main removes the session bus address before anything else, so store
 * access reports Unavailable and a save has to write a fallback entry into the group's file. The
 * tests share the one QSystem instance, so a password set by one test is still in memory for the
 * next. With kProbeVariable set, the same program runs RunPasswordProbe instead of the tests.
 */
#include "CredentialStore.h"
#include "LxMessageNotify.h"
#include "PasswordProbe.h"
#include "PendingNotices.h"
#include "QSystem.h"

#include <QApplication>
#include <QFile>
#include <QtTest>

// Runs with no session bus: no credential store can be reached.
class tst_SecretSettings : public QObject
{
    Q_OBJECT

    static QByteArray FileBytes(const QString& group)
    {
        QFile file(QSystem::SettingsFilePath(group));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private slots:
    void initTestCase() { QVERIFY(qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")); }
    // Runs after each test function, so notices still pending from one test are not left for the
    // next.
    void cleanup() { DeletePendingNotices(); }

    void storeReportsItIsUnavailable()
    {
        QString secret;
        QCOMPARE(CredentialStore().Read(QStringLiteral("k"), &secret), CredentialStore::Status::Unavailable);
        QCOMPARE(CredentialStore().Write(QStringLiteral("k"), QStringLiteral("v")),
                 CredentialStore::Status::Unavailable);
    }

    void passwordsFallBackToTheFilesWithOneNotice()
    {
        QSignalSpy notices(LxSingleton<LxMessageNotify>::Instance(), &LxMessageNotify::SignalNotified);
        QSystem* settings = QSystem::GetInstance();
        settings->strSMTPPassword = QStringLiteral("alarm-Pa55");
        settings->strAttSMTPPassword = QStringLiteral("attendance-Pa55");
        QVERIFY(settings->WriteAlarmConfig());
        QVERIFY(settings->WriteNorConfig());
        // The repeated alarm save makes the count of 1 below cover both a second group and a
        // second save of the same group.
        QVERIFY(settings->WriteAlarmConfig());
        QCOMPARE(notices.count(), 1);
        QCOMPARE(notices.first().at(0).toInt(), int(LxMessageNotify::Text));
        QVERIFY(!notices.first().at(2).toString().isEmpty());

        const QByteArray alarm = FileBytes(QStringLiteral("AlarmConfig"));
        const QByteArray normal = FileBytes(QStringLiteral("NorConfig"));
        QVERIFY(alarm.contains("strSMTPPasswordFallback"));
        QVERIFY(normal.contains("strAttSMTPPasswordFallback"));
        // Both passwords contain Pa55, so this one marker shows that neither is readable as plain
        // text in either file.
        QVERIFY(!alarm.contains("Pa55"));
        QVERIFY(!normal.contains("Pa55"));
        QVERIFY(!alarm.contains("attendance") && !normal.contains("alarm-")); // each in its own group

        QCOMPARE(PasswordsAtNextStart(),
                 (QStringList{QStringLiteral("alarm-Pa55"), QStringLiteral("attendance-Pa55")}));
        // A reload keeps what is in memory.
        settings->strSMTPPassword = QStringLiteral("typed");
        QVERIFY(settings->LoadConfing());
        QCOMPARE(settings->strSMTPPassword, QStringLiteral("typed"));
    }

    void clearedPasswordLeavesNoFallback()
    {
        QSystem* settings = QSystem::GetInstance();
        settings->strSMTPPassword.clear();
        QVERIFY(settings->WriteAlarmConfig());
        QVERIFY(!FileBytes(QStringLiteral("AlarmConfig")).contains("Fallback"));
        QCOMPARE(PasswordsAtNextStart().value(0), QString());
    }
};

int main(int argc, char** argv)
{
    // No credential store at all, as on a machine without one.
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    // Decided after the bus address is gone, so a probe process has no store either, and before
    // this function creates its QApplication.
    if (qEnvironmentVariableIsSet(kProbeVariable))
        return RunPasswordProbe(argc, argv);
    QApplication app(argc, argv);
    tst_SecretSettings test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_SecretSettings.moc"
