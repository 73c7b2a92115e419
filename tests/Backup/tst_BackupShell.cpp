// The client shell started as a process: settings files for integrators, a staged restore
// put in place at start, and an automatic backup that is due at start.
#include "BackupTestSupport.h"
#include "QRestoreAndBackup.h"
#include "QSystem.h"
#include "ShellRun.h"
#include "StagedImport.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

using namespace BackupTest;

class tst_BackupShell : public QObject
{
    Q_OBJECT

private:
    static ShellRun RunShell(const QString& home, const QStringList& arguments)
    {
        return RunClientShell(QStringList{QStringLiteral("--home"), home} + arguments);
    }

    static QJsonObject Json(const QString& path) { return QJsonDocument::fromJson(ReadFile(path)).object(); }

private slots:
    // Exported on one PC, imported on another, exported again: the same settings, and no
    // password ever in the file.
    void settingsFileRoundTrip()
    {
        QTemporaryDir first;
        QTemporaryDir second;
        WriteFile(
            first.filePath(QStringLiteral("Config/NorConfig.json")),
            R"({"iJournalSaveDays": 77, "strSkin": "Black", "strLanguagePackagePassword": "package-secret",
                      "strAttSMTPPasswordFallback": ")" +
                QByteArray("attendance-secret").toBase64() + R"("})");
        WriteFile(first.filePath(QStringLiteral("Config/AlarmConfig.json")),
                  R"({"strSMTPServer": "smtp.first.test", "iSMTPPort": 465, "strSMTPPasswordFallback": ")" +
                      QByteArray("mail-secret").toBase64() + R"("})");
        const QString file = first.filePath(QStringLiteral("exported.sde"));

        const ShellRun exported = RunShell(first.path(), {QStringLiteral("--export-settings"), file});
        QVERIFY2(exported.exitCode == 0, qPrintable(exported.err));
        QVERIFY2(exported.out.contains(QStringLiteral("exported.sde")), qPrintable(exported.out));
        const QByteArray text = ReadFile(file);
        QVERIFY(text.contains("smtp.first.test"));
        for (const QByteArray& secret :
             {QByteArray("package-secret"), QByteArray("attendance-secret"), QByteArray("mail-secret")}) {
            QVERIFY(!text.contains(secret));
            QVERIFY(!text.contains(secret.toBase64()));
        }

        const ShellRun imported = RunShell(second.path(), {QStringLiteral("--import-settings"), file});
        QVERIFY2(imported.exitCode == 0, qPrintable(imported.err));
        QCOMPARE(
            Json(second.filePath(QStringLiteral("Config/NorConfig.json"))).value("iJournalSaveDays").toInt(),
            77);
        QCOMPARE(Json(second.filePath(QStringLiteral("Config/AlarmConfig.json"))).value("iSMTPPort").toInt(),
                 465);
        QVERIFY(QDir(second.filePath(QStringLiteral("Import"))).isEmpty());

        const QString again = second.filePath(QStringLiteral("again.sde"));
        QCOMPARE(RunShell(second.path(), {QStringLiteral("--export-settings"), again}).exitCode, 0);
        // Backup folders outside this PC's home stay this PC's own.
        QJsonObject groups = Json(file).value("groups").toObject();
        QJsonObject normal = groups.value("NorConfig").toObject();
        const QJsonObject againNormal = Json(again).value("groups").toObject().value("NorConfig").toObject();
        for (const char* folder : {"strBackupPath", "strPlatConfigBackupPath"}) {
            QVERIFY(againNormal.value(folder).toString().startsWith(second.path() + "/"));
            normal.insert(folder, againNormal.value(folder));
        }
        groups.insert("NorConfig", normal);
        QCOMPARE(Json(again).value("groups").toObject(), groups);
    }

    void importRefusesBadFile_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("message");
        QTest::newRow("not JSON") << "broken.sde" << QByteArray("{ broken") << "is not valid";
        QTest::newRow("not a settings file") << "backup.dedata" << QByteArray("x") << "Only settings files";
        QTest::newRow("missing") << "missing.sde" << QByteArray() << "cannot be read";
    }

    void importRefusesBadFile()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        QFETCH(QString, message);
        QTemporaryDir home;
        WriteFile(home.filePath(QStringLiteral("Config/NorConfig.json")), R"({"iJournalSaveDays": 12})");
        const QString file = home.filePath(name);
        if (!content.isEmpty())
            WriteFile(file, content);
        const auto before = Snapshot(home.path());
        const ShellRun run = RunShell(home.path(), {QStringLiteral("--import-settings"), file});
        QVERIFY(run.exitCode != 0);
        QVERIFY2(run.err.contains(message), qPrintable(run.err));
        QCOMPARE(Snapshot(home.path(), {QStringLiteral("Import")}), before);
        QVERIFY(QDir(home.filePath(QStringLiteral("Import"))).isEmpty());
    }

    // A restore staged by the running client is in place once the shell starts again.
    void stagedRestoreAppliedAtStart()
    {
        QTemporaryDir home;
        qputenv("HARRIER_DESK_HOME", home.path().toLocal8Bit());
        QSystem* store = QSystem::GetInstance();
        store->strBackupPath = home.filePath(QStringLiteral("UserData/Backup"));
        store->strPlatConfigBackupPath = home.filePath(QStringLiteral("UserData/BackupPlatConfig"));
        WriteFile(home.filePath(QStringLiteral("Config/NorConfig.json")), R"({"iJournalSaveDays": 40})");
        WriteFile(home.filePath(QStringLiteral("UserConfig/Organization/Organization.xml")),
                  "<Organization/>");
        WriteFile(home.filePath(QStringLiteral("RS-BOX/Config/Lang.ini")), "[Lang]\nname=English\n");
        const QString data = home.filePath(QStringLiteral("data.dedata"));
        const QString platform = home.filePath(QStringLiteral("platform.dedata"));
        QCOMPARE(QRestoreAndBackup::BackupSystemData(data), 0);
        QCOMPARE(QRestoreAndBackup::BackupPlatformConfigSystemData(platform), 0);
        const auto backedUp = CoveredSnapshot(home.path());

        WriteFile(home.filePath(QStringLiteral("Config/NorConfig.json")), R"({"iJournalSaveDays": 90})");
        QFile::remove(home.filePath(QStringLiteral("UserConfig/Organization/Organization.xml")));
        WriteFile(home.filePath(QStringLiteral("RS-BOX/Config/Lang.ini")), "[Lang]\nname=Deutsch\n");
        QVERIFY(QRestoreAndBackup::CopyImportWaitDir(data));
        QVERIFY(QRestoreAndBackup::CopyImportPlatConfigWaitDir(platform));

        const ShellRun run = RunShell(
            home.path(), {QStringLiteral("--screenshot"), home.filePath(QStringLiteral("shot.png"))});
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        const QString notRestored = FirstNotRestored(home.path(), backedUp);
        QVERIFY2(notRestored.isEmpty(), qPrintable(notRestored));
        QVERIFY(QDir(home.filePath(QStringLiteral("Import"))).isEmpty());
    }

    // The client ended half way through putting a restore in place: the shell's next start
    // puts every file back and tells the operator.
    void cutOffRestoreUndoneAndToldAtStart()
    {
        QTemporaryDir home;
        qputenv("HARRIER_DESK_HOME", home.path().toLocal8Bit());
        QSystem* store = QSystem::GetInstance();
        store->strBackupPath = home.filePath(QStringLiteral("UserData/Backup"));
        WriteFile(home.filePath(QStringLiteral("Config/NorConfig.json")), R"({"iJournalSaveDays": 40})");
        WriteFile(home.filePath(QStringLiteral("UserData/client.db")), "backed up");
        const QString data = home.filePath(QStringLiteral("data.dedata"));
        QCOMPARE(QRestoreAndBackup::BackupSystemData(data), 0);
        WriteFile(home.filePath(QStringLiteral("Config/NorConfig.json")), R"({"iJournalSaveDays": 90})");
        WriteFile(home.filePath(QStringLiteral("UserData/client.db")), "since then");
        QVERIFY(QRestoreAndBackup::CopyImportWaitDir(data));
        // Left out: what the shell adds at any start (its screenshot, the recorder's language files).
        const QStringList skipped{QStringLiteral("Import"), QStringLiteral("data.dedata"),
                                  QStringLiteral("shot.png"), QStringLiteral("RS-BOX")};
        const auto before = Snapshot(home.path(), skipped);

        struct CutOff
        {
        };
        StagedImport::SetStepCheck([](const QString& entry) {
            if (entry == QLatin1String("UserData/client.db"))
                throw CutOff();
            return true;
        });
        QVERIFY_EXCEPTION_THROWN(QRestoreAndBackup::ApplyStagedImport(), CutOff);
        StagedImport::SetStepCheck({});
        QVERIFY(Snapshot(home.path(), skipped) != before);

        const QString shot = home.filePath(QStringLiteral("shot.png"));
        const ShellRun run = RunShell(home.path(), {QStringLiteral("--screenshot"), shot});
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        QVERIFY2(run.err.contains(QStringLiteral("The restore could not be completed")), qPrintable(run.err));
        QCOMPARE(Snapshot(home.path(), skipped), before);
    }

    // The data backup was due at midnight and none was made since: the shell makes it at start.
    void dueAutomaticBackupRunsAtStart()
    {
        QTemporaryDir home;
        const QString folder = home.filePath(QStringLiteral("Backups"));
        WriteFile(home.filePath(QStringLiteral("Config/NorConfig.json")),
                  QJsonDocument(QJsonObject{{"bAutoBackup", true},
                                            {"strBackupPath", folder},
                                            {"iBackupPeriod", 0},
                                            {"strBackupTime", "00:00:00"}})
                      .toJson());
        const ShellRun run = RunShell(
            home.path(), {QStringLiteral("--screenshot"), home.filePath(QStringLiteral("shot.png"))});
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        const QStringList made = QDir(folder).entryList(QDir::Files);
        QCOMPARE(made.size(), 1);
        QVERIFY2(QRegularExpression(QStringLiteral("^AutoBackup_\\d{8}_\\d{6}\\.dedata$"))
                     .match(made.first())
                     .hasMatch(),
                 qPrintable(made.first()));
        const auto items = ReadArchive(folder + QLatin1Char('/') + made.first());
        QVERIFY(std::any_of(items.begin(), items.end(), [](const ArchiveItem& item) {
            return item.path == QLatin1String("Config/NorConfig.json");
        }));
        QVERIFY(std::any_of(items.begin(), items.end(), [](const ArchiveItem& item) {
            return item.path == QLatin1String("manifest.json");
        }));
    }
};

QTEST_GUILESS_MAIN(tst_BackupShell)
#include "tst_BackupShell.moc"
