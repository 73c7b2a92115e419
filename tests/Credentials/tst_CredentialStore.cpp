/*
 * Checks that passwords survive in the credential store, first by direct calls, then through the
 * settings object. The second test saves both passwords, searches the settings files for them and
 * reads the keyring. It also runs its own executable again, so that values still in this process's
 * memory cannot pass for stored ones.
 */
#include "CredentialStore.h"
#include "PasswordProbe.h"
#include "QSystem.h"

#include <QFile>
#include <QtTest>

// Runs with a throwaway keyring on a session bus of its own.
class tst_CredentialStore : public QObject
{
    Q_OBJECT

private slots:
    void roundTrip()
    {
        const CredentialStore store;
        const QString key = QStringLiteral("roundTrip");
        // Non-ASCII letters, a space, a semicolon and quotes would expose any loss in encoding or
        // quoting.
        const QString secret = QStringLiteral("pä ss;wörd\"'");
        QCOMPARE(store.Write(key, secret), CredentialStore::Status::Ok);
        QString read;
        QCOMPARE(store.Read(key, &read), CredentialStore::Status::Ok);
        QCOMPARE(read, secret);
        // Writing to an existing key must replace its value, not fail as a duplicate.
        QCOMPARE(store.Write(key, QStringLiteral("second")), CredentialStore::Status::Ok);
        QCOMPARE(store.Read(key, &read), CredentialStore::Status::Ok);
        QCOMPARE(read, QStringLiteral("second"));
        QCOMPARE(store.Remove(key), CredentialStore::Status::Ok);
        QCOMPARE(store.Read(key, &read), CredentialStore::Status::NotFound);
    }

    void settingsPasswordsLiveInTheKeyring()
    {
        QSystem* settings = QSystem::GetInstance();
        settings->strSMTPPassword = QStringLiteral("alarm-Pa55");
        settings->strAttSMTPPassword = QStringLiteral("attendance-Pa55");
        QVERIFY(settings->WriteAlarmConfig());
        QVERIFY(settings->WriteNorConfig());
        for (const QString& group : {QStringLiteral("AlarmConfig"), QStringLiteral("NorConfig")}) {
            QFile file(QSystem::SettingsFilePath(group));
            QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
            const QByteArray bytes = file.readAll();
            // Both passwords end in this text, so one search per file covers either.
            QVERIFY(!bytes.contains("Pa55"));
            QVERIFY(!bytes.contains("Fallback"));
        }
        QString stored;
        QCOMPARE(CredentialStore().Read(QStringLiteral("strSMTPPassword"), &stored),
                 CredentialStore::Status::Ok);
        QCOMPARE(stored, QStringLiteral("alarm-Pa55"));
        QCOMPARE(PasswordsAtNextStart(),
                 (QStringList{QStringLiteral("alarm-Pa55"), QStringLiteral("attendance-Pa55")}));

        // A cleared password leaves the keyring too.
        settings->strSMTPPassword.clear();
        // Clearing the field changes memory only; this write removes the keyring entry.
        QVERIFY(settings->WriteAlarmConfig());
        QCOMPARE(CredentialStore().Read(QStringLiteral("strSMTPPassword"), &stored),
                 CredentialStore::Status::NotFound);
        // The probe prints an empty first line, which the split keeps, so the attendance password
        // stays second.
        QCOMPARE(PasswordsAtNextStart(), (QStringList{QString(), QStringLiteral("attendance-Pa55")}));
    }
};

// The probe variable is tested before any test runs; otherwise the child would run this test and
// start further children.
HARRIER_PROBE_MAIN(tst_CredentialStore, QCoreApplication)
#include "tst_CredentialStore.moc"
