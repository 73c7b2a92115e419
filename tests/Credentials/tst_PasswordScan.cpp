// The plain text of a password is never in a file of the client's home, whichever way the
// settings went (saved, kept in the settings history, exported, imported, backed up and
// restored), with a keyring and without one; its encoded fallback only in the settings files, which are the
// owner's alone. The backup passwords are not even encoded anywhere: the credential store or nothing.
#include "CredentialStore.h"
#include "PasswordProbe.h"
#include "QRestoreAndBackup.h"
#include "QSystem.h"
#include "SafeFileIO.h"
#include "SettingsAudit.h"
#include "SettingsFileImport.h"
#include "SettingsHistory.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

class tst_PasswordScan : public QObject
{
    Q_OBJECT

    QString m_base;

    // Every file below the home, links not followed: the plain texts nowhere, the encoded
    // ones only where the settings files keep them (and nowhere with a keyring).
    static void Scan(const QString& home, const QStringList& secrets, bool keyring, const QString& step,
                     const QStringList& storeOnly = {})
    {
        static const QRegularExpression settingsFile(
            QStringLiteral("/Config/(NorConfig|FileConfig|AlarmConfig)\\.json(\\.bak)?$"));
        QDirIterator it(home, QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        int files = 0;
        while (it.hasNext()) {
            const QString path = it.next();
            if (!SafeFileIO::IsRegularFile(path))
                continue;
            QFile file(path);
            QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
            const QByteArray bytes = file.readAll();
            ++files;
            for (const QString& secret : storeOnly) {
                QVERIFY2(!bytes.contains(secret.toUtf8()), qPrintable(step + QStringLiteral(": ") + path));
                QVERIFY2(!bytes.contains(secret.toUtf8().toBase64()),
                         qPrintable(step + QStringLiteral(": encoded in ") + path));
            }
            for (const QString& secret : secrets) {
                const QByteArray plain = secret.toUtf8();
                QVERIFY2(!bytes.contains(plain), qPrintable(step + QStringLiteral(": ") + path));
                if (!bytes.contains(plain.toBase64()))
                    continue;
                QVERIFY2(!keyring, qPrintable(step + QStringLiteral(": encoded in ") + path));
                QVERIFY2(settingsFile.match(path).hasMatch(), qPrintable(step + QStringLiteral(": ") + path));
                QVERIFY2(file.permissions() == (QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                QFileDevice::ReadUser | QFileDevice::WriteUser),
                         qPrintable(step + QStringLiteral(": ") + path));
            }
        }
        QVERIFY(files > 0);
    }

private slots:
    void initTestCase()
    {
        m_base = qEnvironmentVariable("HARRIER_DESK_HOME");
        QVERIFY(QDir().mkpath(m_base));
    }

    void everyPathKeepsPasswordsOutOfTheFiles_data()
    {
        QTest::addColumn<bool>("keyring");
        QTest::newRow("no keyring") << false;
        QTest::newRow("keyring") << true;
    }

    void everyPathKeepsPasswordsOutOfTheFiles()
    {
        QFETCH(bool, keyring);
        QTemporaryDir home(m_base + QStringLiteral("/case-XXXXXX"));
        QVERIFY(home.isValid());
        qputenv("HARRIER_DESK_HOME", home.path().toLocal8Bit());
        CredentialStore::SetUnreachable(!keyring);
        const QString tag = keyring ? QStringLiteral("Keyring") : QStringLiteral("File");
        const QStringList secrets{QStringLiteral("Plain-Mail-") + tag, QStringLiteral("Plain-Att-") + tag,
                                  QStringLiteral("Plain-Box-") + tag};

        QSystem* store = QSystem::GetInstance();
        QVERIFY(store->LoadConfing());
        store->strSMTPPassword = secrets.at(0);
        store->strAttSMTPPassword = secrets.at(1);
        store->strRSBOXPassword = secrets.at(2);
        const QStringList backupSecrets{QStringLiteral("Plain-Backup-") + tag,
                                        QStringLiteral("Plain-PlatBackup-") + tag};
        store->bEncryptBackup = store->bEncryptPlatConfigBackup = true;
        store->strBackupPassword = backupSecrets.at(0);
        store->strPlatConfigBackupPassword = backupSecrets.at(1);
        QVERIFY(store->WriteNorConfig() && store->WriteFileConfig() && store->WriteAlarmConfig());
        Scan(home.path(), secrets, keyring, QStringLiteral("saved"), backupSecrets);
        // Kept for the next start by the credential store, and without one not at all.
        QCOMPARE(BackupPasswordAtNextStart(), keyring ? backupSecrets.at(0) : QString());
        const QString encrypted = home.filePath(QStringLiteral("UserData/Backup/encrypted.dedata"));
        QCOMPARE(QRestoreAndBackup::BackupSystemData(encrypted, store->strBackupPassword), 0);
        Scan(home.path(), secrets, keyring, QStringLiteral("encrypted backup"), backupSecrets);
        QVERIFY(QFile::remove(encrypted));

        // An apply that changed every password keeps the version before it.
        SystemSettingsRecord before = *store;
        before.strSMTPPassword = secrets.at(0) + QStringLiteral("-Before");
        before.strAttSMTPPassword = secrets.at(1) + QStringLiteral("-Before");
        before.strRSBOXPassword = secrets.at(2) + QStringLiteral("-Before");
        before.strBackupPassword = backupSecrets.at(0) + QStringLiteral("-Before");
        before.strPlatConfigBackupPassword = backupSecrets.at(1) + QStringLiteral("-Before");
        QVERIFY(SettingsHistory::Record(SettingsHistory::Source::Apply, before, *store));
        // And the audit log's line of that apply.
        QVERIFY(SettingsAudit::Append(SettingsAudit::Source::Apply, before, *store));
        const QStringList keptBackupSecrets =
            backupSecrets + QStringList{before.strBackupPassword, before.strPlatConfigBackupPassword};
        const QStringList keptSecrets =
            secrets + QStringList{before.strSMTPPassword, before.strAttSMTPPassword, before.strRSBOXPassword};
        Scan(home.path(), keptSecrets, keyring, QStringLiteral("kept in the history"), keptBackupSecrets);

        const QString exported = home.filePath(QStringLiteral("UserData/settings.sde"));
        QVERIFY(store->ExportSettingsFile(exported));
        Scan(home.path(), keptSecrets, keyring, QStringLiteral("exported"), keptBackupSecrets);
        // The import and the restore below then change a setting, so each keeps a version too.
        store->iJournalSaveDays += 1;
        QVERIFY(store->WriteNorConfig());

        QVERIFY(QRestoreAndBackup::CopyImportWaitDir(exported));
        QCOMPARE(QRestoreAndBackup::ApplyStagedImport(), 0);
        Scan(home.path(), keptSecrets, keyring, QStringLiteral("imported"), keptBackupSecrets);
        QCOMPARE(PasswordsAtNextStart(), secrets.mid(0, 2));

        const QString backup = home.filePath(QStringLiteral("UserData/Backup/data.dedata"));
        QCOMPARE(QRestoreAndBackup::BackupSystemData(backup), 0);
        Scan(home.path(), keptSecrets, keyring, QStringLiteral("backed up"), keptBackupSecrets);
        store->iJournalSaveDays += 1;
        QVERIFY(store->WriteNorConfig());

        QVERIFY(QRestoreAndBackup::CopyImportWaitDir(backup));
        // Where the restore stages a data backup's files before they are put in place.
        QVERIFY(SettingsFileImport::KeepLocalSettings(QGetImportDirPath() + QStringLiteral("/Data/files"),
                                                      nullptr));
        QCOMPARE(QRestoreAndBackup::ApplyStagedImport(), 0);
        Scan(home.path(), keptSecrets, keyring, QStringLiteral("restored"), keptBackupSecrets);
        QCOMPARE(PasswordsAtNextStart(), secrets.mid(0, 2));
        QCOMPARE(SettingsHistory::List().size(), 3);
    }
};

HARRIER_PROBE_MAIN(tst_PasswordScan, QCoreApplication)
#include "tst_PasswordScan.moc"
