// The client shell started as a process: settings files for integrators (also two at once, and
// on a full disk), a staged restore put in place at start, and an automatic backup that is due
// at start.
#include "BackupTestSupport.h"
#include "QRestoreAndBackup.h"
#include "QSystem.h"
#include "ShellRun.h"
#include "StagedImport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>

#include <sys/resource.h>
#include <sys/stat.h>

using namespace BackupTest;

// The shell with a largest file size: a write beyond it fails as on a full disk.
class FileSizeLimitedProcess : public QProcess
{
public:
    // The limit is in bytes and counts for each file by itself, not for the sum of what the shell
    // writes.
    explicit FileSizeLimitedProcess(rlim_t limit) : m_limit(limit) {}

protected:
    // QProcess calls this in the child between fork and exec, so the limit holds for the shell and
    // not for the test process.
    void setupChildProcess() override
    {
        // Soft and hard limit are equal, so an unprivileged shell cannot raise its own limit
        // again.
        const rlimit limit{m_limit, m_limit};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        // An ignored signal stays ignored across exec. The shell therefore sees its write fail
        // with an error code, as it would on a full disk.
        std::signal(SIGXFSZ, SIG_IGN); // a refused write, not the end of the process
    }

private:
    rlim_t m_limit;
};

// Most tests build a home in a temporary folder, run the real shell on it and compare exit code,
// output and files. Some also stage or apply a restore inside the test process, through
// QRestoreAndBackup and StagedImport. Those set HARRIER_DESK_HOME first, and as the variable, the
// QSystem instance and the step checks last for the whole process, each such test has to set or
// clear what it depends on.
class tst_BackupShell : public QObject
{
    Q_OBJECT

private:
    // Gives the permission bits of the path itself, without following a link. A path that cannot
    // be examined gives -1, which equals no real mode, so a comparison with it fails.
    static int Mode(const QString& path)
    {
        struct stat info
        {
        };
        // The mask drops the file type: a folder with mode 040700 gives 0700.
        return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 07777) : -1;
    }

    // A settings file of its own version v of the three groups, exported by the shell.
    static QString ExportedSettings(const QString& folder, int v)
    {
        // Each version is exported from a home of its own, so the files of one never mix with
        // those of another.
        const QString home = folder + QStringLiteral("/export-%1").arg(v);
        // The number v goes into one setting of each group. For v = 1 these are 31 days,
        // /records/1 and smtp1.test, which VersionsIn turns back into 1, 1, 1.
        WriteFile(home + QStringLiteral("/Config/NorConfig.json"),
                  QJsonDocument(QJsonObject{{"iJournalSaveDays", 30 + v}}).toJson());
        WriteFile(
            home + QStringLiteral("/Config/FileConfig.json"),
            QJsonDocument(QJsonObject{{"strRecordPath", QStringLiteral("/records/%1").arg(v)}}).toJson());
        WriteFile(
            home + QStringLiteral("/Config/AlarmConfig.json"),
            QJsonDocument(QJsonObject{{"strSMTPServer", QStringLiteral("smtp%1.test").arg(v)}}).toJson());
        const QString file = folder + QStringLiteral("/settings-%1.sde").arg(v);
        // A failed export gives an empty string instead of a path, so callers can test for it.
        if (RunClientShell({QStringLiteral("--home"), home, QStringLiteral("--export-settings"), file})
                .exitCode != 0)
            return QString();
        return file;
    }

    // The version of each group in a home's settings files, as ExportedSettings numbers them.
    static QList<int> VersionsIn(const QString& home)
    {
        const QString config = home + QStringLiteral("/Config/");
        // The reverse of ExportedSettings: 32 days give 2, and smtp2.test loses its prefix and
        // suffix and gives 2. If the keys are missing, the first entry is -30 and the other two
        // are 0, so absent settings never look like one consistent version.
        return {Json(config + QStringLiteral("NorConfig.json")).value("iJournalSaveDays").toInt() - 30,
                Json(config + QStringLiteral("FileConfig.json"))
                    .value("strRecordPath")
                    .toString()
                    .remove(QStringLiteral("/records/"))
                    .toInt(),
                Json(config + QStringLiteral("AlarmConfig.json"))
                    .value("strSMTPServer")
                    .toString()
                    .remove(QStringLiteral("smtp"))
                    .remove(QStringLiteral(".test"))
                    .toInt()};
    }

    // Puts the home in front, so callers pass only the command and its values.
    static ShellRun RunShell(const QString& home, const QStringList& arguments)
    {
        return RunClientShell(QStringList{QStringLiteral("--home"), home} + arguments);
    }

    // Text that does not parse gives an empty object. Lookups then return defaults, and the
    // comparison fails with a readable value.
    static QJsonObject Json(const QString& path) { return QJsonDocument::fromJson(ReadFile(path)).object(); }

private slots:
    // Exported on one PC, imported on another, exported again: the same settings, and no
    // password ever in the file.
    void settingsFileRoundTrip()
    {
        // The two folders play the two PCs; only the exported file passes between them.
        QTemporaryDir first;
        QTemporaryDir second;
        // The package password is stored as plain text and the fallback passwords as Base64, so
        // the input holds secrets in both forms.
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
        // Each secret is looked for as it is and as Base64. A fallback password copied over
        // unchanged would show up only in the second form.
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
        // Unlike a restore, which waits for the next start, the import command puts the settings
        // in place within the same run and leaves nothing staged.
        QVERIFY(QDir(second.filePath(QStringLiteral("Import"))).isEmpty());

        const QString again = second.filePath(QStringLiteral("again.sde"));
        QCOMPARE(RunShell(second.path(), {QStringLiteral("--export-settings"), again}).exitCode, 0);
        // Backup folders outside this PC's home stay this PC's own.
        QJsonObject groups = Json(file).value("groups").toObject();
        // A copy of the group, as QJsonObject holds values; the changed copy has to be inserted
        // into groups again below.
        QJsonObject normal = groups.value("NorConfig").toObject();
        const QJsonObject againNormal = Json(again).value("groups").toObject().value("NorConfig").toObject();
        // These two folders are expected to differ. Each must lie under the second home, and its
        // value is then carried into the expected object, so that everything else can be compared
        // as a whole.
        for (const char* folder : {"strBackupPath", "strPlatConfigBackupPath"}) {
            QVERIFY(againNormal.value(folder).toString().startsWith(second.path() + "/"));
            normal.insert(folder, againNormal.value(folder));
        }
        groups.insert("NorConfig", normal);
        // Compares the complete groups, so a setting that was dropped, added or altered on the way
        // shows up even if no line above names it.
        QCOMPARE(Json(again).value("groups").toObject(), groups);
    }

    void importRefusesBadFile_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("message");
        QTest::newRow("not JSON") << "broken.sde" << QByteArray("{ broken") << "is not valid";
        QTest::newRow("not a settings file") << "backup.dedata" << QByteArray("x") << "Only settings files";
        // Empty content means that the test does not create the file at all.
        QTest::newRow("missing") << "missing.sde" << QByteArray() << "cannot be read";
        const QString newer =
            QStringLiteral("This file was made by a newer client (9.0.0). Update this client first.");
        // This row has the higher settingsVersion and the next one the higher formatVersion.
        // Either number alone must lead to the same message, which names the 9.0.0 from the file's
        // clientVersion.
        QTest::newRow("newer settings version")
            << "newer.sde"
            << QByteArray(R"({"format": "Harrier-Desk settings", "formatVersion": 1, "settingsVersion": 3,
                             "clientVersion": "9.0.0", "groups": {"NorConfig": {"iJournalSaveDays": 40}}})")
            << newer;
        QTest::newRow("newer file format")
            << "newer-format.sde"
            << QByteArray(R"({"format": "Harrier-Desk settings", "formatVersion": 2, "settingsVersion": 2,
                             "clientVersion": "9.0.0", "groups": {"NorConfig": {"iJournalSaveDays": 40}}})")
            << newer;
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
        // Taken after the bad file was written into the home, so that file is part of both
        // snapshots.
        const auto before = Snapshot(home.path());
        const ShellRun run = RunShell(home.path(), {QStringLiteral("--import-settings"), file});
        QVERIFY(run.exitCode != 0);
        QVERIFY2(run.err.contains(message), qPrintable(run.err));
        // Import is left out here because the folder itself may have been made; the next check
        // asks only that it is empty.
        QCOMPARE(Snapshot(home.path(), {QStringLiteral("Import")}), before);
        QVERIFY(QDir(home.filePath(QStringLiteral("Import"))).isEmpty());
    }

    // A restore staged by the running client is in place once the shell starts again.
    void stagedRestoreAppliedAtStart()
    {
        QTemporaryDir home;
        qputenv("HARRIER_DESK_HOME", home.path().toLocal8Bit());
        // QSystem is a single instance for the whole test process. Its backup folders are pointed
        // at this home, as they would otherwise still hold what was set before.
        QSystem* store = QSystem::GetInstance();
        store->strBackupPath = home.filePath(QStringLiteral("UserData/Backup"));
        store->strPlatConfigBackupPath = home.filePath(QStringLiteral("UserData/BackupPlatConfig"));
        WriteFile(home.filePath(QStringLiteral("Config/NorConfig.json")), R"({"iJournalSaveDays": 40})");
        WriteFile(home.filePath(QStringLiteral("UserConfig/Organization/Organization.xml")),
                  "<Organization/>");
        WriteFile(home.filePath(QStringLiteral("RS-BOX/Config/Lang.ini")), "[Lang]\nname=English\n");
        const QString data = home.filePath(QStringLiteral("data.dedata"));
        const QString platform = home.filePath(QStringLiteral("platform.dedata"));
        // Both backup functions return 0 on success.
        QCOMPARE(QRestoreAndBackup::BackupSystemData(data), 0);
        QCOMPARE(QRestoreAndBackup::BackupPlatformConfigSystemData(platform), 0);
        // This is the expected state after the restart: 40 days, the organization file present and
        // the language set to English.
        const auto backedUp = CoveredSnapshot(home.path());

        // One file of each half is changed and one is removed, so the start has to overwrite as
        // well as create.
        WriteFile(home.filePath(QStringLiteral("Config/NorConfig.json")), R"({"iJournalSaveDays": 90})");
        QFile::remove(home.filePath(QStringLiteral("UserConfig/Organization/Organization.xml")));
        WriteFile(home.filePath(QStringLiteral("RS-BOX/Config/Lang.ini")), "[Lang]\nname=Deutsch\n");
        // This only stages the backups under Import; the files changed above stay as they are
        // until the shell runs.
        QVERIFY(QRestoreAndBackup::CopyImportWaitDir(data));
        QVERIFY(QRestoreAndBackup::CopyImportPlatConfigWaitDir(platform));

        // With --screenshot the shell goes through a start and then ends by itself, so the test
        // can wait for its exit code.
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
        // From here the live state differs from the backup, 90 against 40. The undo must bring
        // back these later values and not the ones in the backup.
        WriteFile(home.filePath(QStringLiteral("Config/NorConfig.json")), R"({"iJournalSaveDays": 90})");
        WriteFile(home.filePath(QStringLiteral("UserData/client.db")), "since then");
        QVERIFY(QRestoreAndBackup::CopyImportWaitDir(data));
        // Left out: what the shell adds at any start (its screenshot, the recorder's language files).
        const QStringList skipped{QStringLiteral("Import"), QStringLiteral("data.dedata"),
                                  QStringLiteral("shot.png"), QStringLiteral("RS-BOX")};
        // Taken after staging and before the restore is applied, so it holds the state that the
        // undo has to reach.
        const auto before = Snapshot(home.path(), skipped);

        // A type known only to this test, so the check below cannot mistake another exception for
        // the planned one.
        struct CutOff
        {
        };
        // Throwing at this entry leaves ApplyStagedImport in the middle of its work. The files it
        // has handled by then stay as they are, much as if the process had ended there.
        StagedImport::SetStepCheck([](const QString& entry) {
            if (entry == QLatin1String("UserData/client.db"))
                throw CutOff();
            return true;
        });
        QVERIFY_EXCEPTION_THROWN(QRestoreAndBackup::ApplyStagedImport(), CutOff);
        // The check is kept beyond this test, so it is cleared before another test applies an
        // import.
        StagedImport::SetStepCheck({});
        // Proves that the cut came after something had already changed; otherwise the undo below
        // would have nothing to undo and the test would pass for no reason.
        QVERIFY(Snapshot(home.path(), skipped) != before);

        const QString shot = home.filePath(QStringLiteral("shot.png"));
        const ShellRun run = RunShell(home.path(), {QStringLiteral("--screenshot"), shot});
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        QVERIFY2(run.err.contains(QStringLiteral("The restore could not be completed")), qPrintable(run.err));
        QCOMPARE(Snapshot(home.path(), skipped), before);
    }

    // Two integrators' shells import into one home at the same moment: each import is put in
    // place whole in turn, or refused while the other runs; no setting is lost or mixed.
    void twoImportsAtOnce()
    {
        QTemporaryDir folder;
        const QString home = folder.filePath(QStringLiteral("home"));
        // The home starts with a stored password that neither import file contains, since exports
        // leave passwords out. It has to survive every round.
        WriteFile(home + QStringLiteral("/Config/AlarmConfig.json"),
                  R"({"strSMTPServer": "smtp0.test", "strSMTPPasswordFallback": "a2VwdA=="})");
        const QStringList files{ExportedSettings(folder.path(), 1), ExportedSettings(folder.path(), 2)};
        // ExportedSettings gives an empty string on failure, so this covers both exports at once.
        QVERIFY(!files.contains(QString()));
        int refused = 0;
        // Whether the two processes really overlap depends on the scheduler, so a single round
        // would show little.
        for (int round = 0; round < 12; ++round) {
            QProcess shells[2];
            // Both shells are started before either is waited for; waiting inside this loop would
            // run them one after the other.
            for (int i = 0; i < 2; ++i)
                shells[i].start(
                    QStringLiteral(HARRIER_SHELL_PATH),
                    {QStringLiteral("--home"), home, QStringLiteral("--import-settings"), files[i]});
            QList<int> succeeded;
            for (int i = 0; i < 2; ++i) {
                QVERIFY(shells[i].waitForFinished(120000));
                const QString err = QString::fromLocal8Bit(shells[i].readAllStandardError());
                if (shells[i].exitCode() == 0) {
                    // The index plus one is the version of the file this shell imported, the same
                    // number that VersionsIn reports.
                    succeeded << i + 1;
                } else {
                    // A failure is accepted only for this one reason; a shell that fails with
                    // another message fails the test.
                    QVERIFY2(err.contains(QStringLiteral(
                                 "Another import is in progress; try again when it has finished.")),
                             qPrintable(err));
                    ++refused;
                }
            }
            // The shells may not turn each other away: at least one import has to go through in
            // each round.
            QVERIFY(!succeeded.isEmpty());
            const QList<int> versions = VersionsIn(home);
            // All three groups must carry one version, and it must be that of a shell that
            // succeeded. If shell 2 was refused, only 1, 1, 1 passes; if both succeeded, 1, 1, 1
            // or 2, 2, 2 does. A result such as 1, 2, 1 means that two imports were mixed.
            QVERIFY2(versions == QList<int>({versions[0], versions[0], versions[0]}) &&
                         succeeded.contains(versions[0]),
                     qPrintable(QStringLiteral("round %1: %2 %3 %4")
                                    .arg(round)
                                    .arg(versions[0])
                                    .arg(versions[1])
                                    .arg(versions[2])));
            QCOMPARE(Json(home + QStringLiteral("/Config/AlarmConfig.json"))
                         .value("strSMTPPasswordFallback")
                         .toString(),
                     QStringLiteral("a2VwdA=="));
            // Hidden and system entries are listed too, so a leftover lock or work file counts as
            // well.
            QVERIFY(QDir(home + QStringLiteral("/Import"))
                        .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)
                        .isEmpty());
        }
        // For information only. At least one shell succeeds in each round, so the number lies
        // between 0 and 12 and may differ from run to run.
        qInfo("%d of 24 imports refused while the other ran", refused);
    }

    void fullDiskImportLeavesTheSettings_data()
    {
        QTest::addColumn<int>("largestFile"); // bytes
        // With 0 no file can receive a single byte. The larger limits let short files through and
        // stop longer ones part way, so the import fails at different points.
        QTest::newRow("nothing can be written") << 0;
        QTest::newRow("a line") << 100;
        QTest::newRow("part of a settings file") << 1000;
    }

    // The disk fills up during --import-settings: the command fails and says why, and the
    // settings files are as they were.
    void fullDiskImportLeavesTheSettings()
    {
        QFETCH(int, largestFile);
        QTemporaryDir folder;
        const QString home = folder.filePath(QStringLiteral("home"));
        WriteFile(home + QStringLiteral("/Config/NorConfig.json"), R"({"iJournalSaveDays": 12})");
        WriteFile(home + QStringLiteral("/Config/AlarmConfig.json"), R"({"strSMTPServer": "smtp0.test"})");
        // This export runs through RunClientShell and so without the limit; only the import below
        // is restricted.
        const QString file = ExportedSettings(folder.path(), 1);
        QVERIFY(!file.isEmpty());
        // Covers the Config folder alone, as the import may create other folders in the home
        // before it fails.
        const auto before = Snapshot(home + QStringLiteral("/Config"));

        FileSizeLimitedProcess shell{rlim_t(largestFile)};
        shell.start(QStringLiteral(HARRIER_SHELL_PATH),
                    {QStringLiteral("--home"), home, QStringLiteral("--import-settings"), file});
        QVERIFY(shell.waitForFinished(120000));
        // Standard error is a pipe, to which the file size limit does not apply, so the reason
        // still gets out even with a limit of 0.
        const QString err = QString::fromLocal8Bit(shell.readAllStandardError());
        // A shell ended by a signal would report CrashExit here; the command has to notice the
        // failed write and leave in order.
        QCOMPARE(shell.exitStatus(), QProcess::NormalExit);
        QVERIFY(shell.exitCode() != 0);
        // Which message appears depends on where the limit strikes: while the import is being
        // staged, or while the staged files are being put in place.
        QVERIFY2(err.contains(QStringLiteral("The import cannot be staged")) ||
                     err.contains(QStringLiteral("the previous settings were kept")),
                 qPrintable(err));
        QCOMPARE(Snapshot(home + QStringLiteral("/Config")), before);
        QVERIFY(QDir(home + QStringLiteral("/Import"))
                    .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)
                    .isEmpty());
    }

    void homeFolderIsTheOwnersAlone_data()
    {
        QTest::addColumn<QStringList>("arguments");
        // The file names are relative and are found through the working directory set for the
        // shell below.
        QTest::newRow("export") << QStringList{QStringLiteral("--export-settings"),
                                               QStringLiteral("out.sde")};
        QTest::newRow("import") << QStringList{QStringLiteral("--import-settings"), QStringLiteral("in.sde")};
        QTest::newRow("start") << QStringList{QStringLiteral("--print-navigation")};
    }

    // The folder --home names holds settings and passwords: made, it is its owner's alone.
    void homeFolderIsTheOwnersAlone()
    {
        QFETCH(QStringList, arguments);
        QTemporaryDir folder;
        const QString file = ExportedSettings(folder.path(), 1);
        // Gives the exported file the fixed name that the import row uses; the other rows do not
        // need it.
        QFile::rename(file, folder.filePath(QStringLiteral("in.sde")));
        // With this mask a folder made in the ordinary way gets 0777 without 022, which is 0755,
        // so a result of 0700 has to be the shell's own doing. The child inherits the mask when it
        // is started, so the test can put the old one back right afterwards.
        const mode_t previous = ::umask(022);
        // Neither new nor home exists yet, so the shell has to make two levels, and both are
        // checked below.
        const QString home = folder.filePath(QStringLiteral("new/home"));
        QProcess shell;
        shell.setWorkingDirectory(folder.path());
        shell.start(QStringLiteral(HARRIER_SHELL_PATH),
                    QStringList{QStringLiteral("--home"), home} + arguments);
        ::umask(previous);
        QVERIFY(shell.waitForFinished(120000));
        QVERIFY2(shell.exitCode() == 0, shell.readAllStandardError().constData());
        QCOMPARE(Mode(home), 0700);
        QCOMPARE(Mode(folder.filePath(QStringLiteral("new"))), 0700);
    }

    // A start finds a restore cut off half way whose previous files cannot all be put back
    // (something took a file's place): it says the configuration may be mixed and keeps the
    // previous files; once the place is free, the next start puts them back.
    void restoreThatCannotBeUndoneIsToldAsMixed()
    {
        QTemporaryDir home;
        qputenv("HARRIER_DESK_HOME", home.path().toLocal8Bit());
        QSystem::GetInstance()->strBackupPath = home.filePath(QStringLiteral("UserData/Backup"));
        WriteFile(home.filePath(QStringLiteral("Config/NorConfig.json")), R"({"iJournalSaveDays": 40})");
        WriteFile(home.filePath(QStringLiteral("UserData/client.db")), "backed up");
        const QString data = home.filePath(QStringLiteral("data.dedata"));
        QCOMPARE(QRestoreAndBackup::BackupSystemData(data), 0);
        WriteFile(home.filePath(QStringLiteral("Config/NorConfig.json")), R"({"iJournalSaveDays": 90})");
        QVERIFY(QRestoreAndBackup::CopyImportWaitDir(data));
        // Entries that a start may add or change by itself, or that belong to the staging, are
        // left out of the comparison.
        const QStringList skipped{QStringLiteral("Import"), QStringLiteral("data.dedata"),
                                  QStringLiteral("shot.png"), QStringLiteral("RS-BOX"),
                                  QStringLiteral("UserData/Log")};
        // Holds the 90 days written after the backup, the value that must be back at the very end.
        const auto before = Snapshot(home.path(), skipped);

        const QString blocker = home.filePath(QStringLiteral("Config/NorConfig.json"));
        struct CutOff
        {
        };
        // When the check is called for client.db, the settings file is replaced by a folder of the
        // same name with a file inside. The previous file can then not simply be moved back to its
        // place, and the exception stops the restore right there.
        StagedImport::SetAfterStepCheck([&](const QString& entry) {
            if (entry == QLatin1String("UserData/client.db")) {
                QFile::remove(blocker);
                WriteFile(blocker + QStringLiteral("/inside.txt"), "not ours");
                throw CutOff();
            }
            return true;
        });
        QVERIFY_EXCEPTION_THROWN(QRestoreAndBackup::ApplyStagedImport(), CutOff);
        StagedImport::SetAfterStepCheck({});

        const QString shot = home.filePath(QStringLiteral("shot.png"));
        const ShellRun mixed = RunShell(home.path(), {QStringLiteral("--screenshot"), shot});
        QVERIFY2(mixed.exitCode == 0, qPrintable(mixed.err));
        // The shell still starts with exit code 0; the trouble is reported on standard error only.
        QVERIFY2(mixed.err.contains(QStringLiteral("the configuration may be mixed")), qPrintable(mixed.err));
        // The previous settings file must remain in the aside folder, since it is now the only
        // copy from which the next start can undo the restore.
        QVERIFY(QFileInfo::exists(home.filePath(QStringLiteral("Import/Data/aside/Config/NorConfig.json"))));

        // Removes the folder that took the file's place, which is all the second start needs in
        // order to finish the undo.
        QVERIFY(QDir(blocker).removeRecursively());
        const ShellRun undone = RunShell(home.path(), {QStringLiteral("--screenshot"), shot});
        QVERIFY2(undone.exitCode == 0, qPrintable(undone.err));
        QVERIFY2(undone.err.contains(QStringLiteral(
                     "The restore could not be completed; the previous configuration was kept.")),
                 qPrintable(undone.err));
        // The aside copy has returned: the settings file is a file again and holds 90.
        QCOMPARE(Snapshot(home.path(), skipped), before);
    }

    // Another client holds the import folder when the shell starts: the staged restore waits
    // for the next start, and the operator is told.
    void startWhileAnotherImportRunsLeavesTheRestoreStaged()
    {
        QTemporaryDir folder;
        // The home is a subfolder, so the screenshot and the exported file lie outside it and do
        // not appear in its snapshots.
        const QString home = folder.filePath(QStringLiteral("home"));
        WriteFile(home + QStringLiteral("/Config/NorConfig.json"), R"({"iJournalSaveDays": 12})");
        qputenv("HARRIER_DESK_HOME", home.toLocal8Bit());
        // A settings file is staged here instead of a backup, through the same call.
        QVERIFY(QRestoreAndBackup::CopyImportWaitDir(ExportedSettings(folder.path(), 1)));
        // Taken before the lock is held, so the lock file made by this test is not part of it.
        const auto staged = Snapshot(home + QStringLiteral("/Import"));
        const auto settings = Snapshot(home + QStringLiteral("/Config"));

        QLockFile other(home + QStringLiteral("/Import/import.lock"));
        // The test process itself plays the other client. A timeout of 0 means that it takes the
        // lock at once or fails.
        QVERIFY(other.tryLock(0));
        const QString shot = folder.filePath(QStringLiteral("shot.png"));
        const ShellRun busy = RunShell(home, {QStringLiteral("--screenshot"), shot});
        QVERIFY2(busy.exitCode == 0, qPrintable(busy.err));
        QVERIFY2(busy.err.contains(QStringLiteral(
                     "Another import is in progress; the staged restore is put in place at the next start.")),
                 qPrintable(busy.err));
        QCOMPARE(Snapshot(home + QStringLiteral("/Config")), settings);
        // Unlocking removes the lock file, so it has to come before Import is compared with the
        // earlier snapshot.
        other.unlock();
        QCOMPARE(Snapshot(home + QStringLiteral("/Import")), staged);

        const ShellRun next = RunShell(home, {QStringLiteral("--screenshot"), shot});
        // Neither the message about another import nor another one containing that word may appear
        // once the lock is free.
        QVERIFY2(next.exitCode == 0 && !next.err.contains(QStringLiteral("import")), qPrintable(next.err));
        // The staged file was version 1. The home began with 12 days, which would read as -18, so
        // 1, 1, 1 can only come from the import.
        QCOMPARE(VersionsIn(home), QList<int>({1, 1, 1}));
    }

    // The data backup was due at midnight and none was made since: the shell makes it at start.
    void dueAutomaticBackupRunsAtStart()
    {
        QTemporaryDir home;
        const QString folder = home.filePath(QStringLiteral("Backups"));
        // With a due time of 00:00:00 every moment of the day is already past it, so the test does
        // not depend on when it runs. The backup folder does not exist yet, so no earlier backup
        // can count as made.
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
        // Exactly one file: the due backup is made, and it is not made twice in one start.
        QCOMPARE(made.size(), 1);
        QVERIFY2(QRegularExpression(QStringLiteral("^AutoBackup_\\d{8}_\\d{6}\\.dedata$"))
                     .match(made.first())
                     .hasMatch(),
                 qPrintable(made.first()));
        // The archive is opened as well, since a file with the right name could still be empty or
        // incomplete.
        const auto items = ReadArchive(folder + QLatin1Char('/') + made.first());
        QVERIFY(std::any_of(items.begin(), items.end(), [](const ArchiveItem& item) {
            return item.path == QLatin1String("Config/NorConfig.json");
        }));
        QVERIFY(std::any_of(items.begin(), items.end(), [](const ArchiveItem& item) {
            return item.path == QLatin1String("manifest.json");
        }));
    }

    // The backup and restore commands, each as a script runs it: exit 0 and what it did on
    // standard output, or the reason on standard error and a non-zero exit, with nothing staged.
    void backupCommands_data()
    {
        QTest::addColumn<QStringList>("arguments"); // DATA, PLATFORM, DAMAGED, OUT stand for files
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("said");   // on standard output with 0, else on standard error
        QTest::addColumn<QString>("staged"); // the slot staged, "" for none
        // Fills one table row. Rows that leave out the last argument expect that nothing is
        // staged.
        const auto row = [](const char* name, QStringList arguments, int code, const char* said,
                            const char* staged = "") {
            QTest::newRow(name) << arguments << code << QString::fromUtf8(said)
                                << QString::fromLatin1(staged);
        };
        row("backup data", {"--backup-data", "OUT/new.dedata"}, 0, "Backup written to");
        row("backup platform", {"--backup-platform", "OUT/new.dedata"}, 0, "Backup written to");
        // DATA is an existing file, so a path below it can never be created.
        row("backup into a file", {"--backup-data", "DATA/new.dedata"}, 1, "could not be written");
        row("restore", {"--restore", "DATA"}, 0, "put in place at the next start", "Data");
        row("restore platform", {"--restore", "PLATFORM", "--platform"}, 0, "put in place at the next start",
            "PlatConfig");
        // A restore of the settings alone uses the same Data slot as a full one.
        row("restore settings only", {"--restore", "DATA", "--settings-only"}, 0, "The settings of", "Data");
        row("restore missing file", {"--restore", "OUT/missing.dedata"}, 1, "cannot be read");
        row("restore damaged file", {"--restore", "DAMAGED"}, 1, "damaged or incomplete");
        row("restore other half", {"--restore", "PLATFORM"}, 1,
            "is a platform configuration backup, not a data backup");
        // The backups in this test are made without a password, so a password file given along
        // with a plain one must not get in the way.
        row("restore with a password", {"--restore", "DATA", "--password-file", "OUT/password"}, 0,
            "put in place at the next start", "Data");
        row("restore, password file missing", {"--restore", "DATA", "--password-file", "OUT/none"}, 1,
            "password file");
        row("preview", {"--preview", "DATA"}, 0, "\"changes\"");
        row("preview missing file", {"--preview", "OUT/missing.dedata"}, 1, "cannot be read");
        row("preview damaged file", {"--preview", "DAMAGED"}, 1, "damaged or incomplete");
        row("preview other half", {"--preview", "DATA", "--platform"}, 1,
            "is a data backup, not a platform configuration backup");
        // Options that do not fit together end with 2, while a command that was understood but
        // failed ends with 1.
        row("settings only without a restore", {"--preview", "DATA", "--settings-only"}, 2,
            "--settings-only");
        row("two commands", {"--restore", "DATA", "--preview", "DATA"}, 2, "cannot be used together");
        row("password file alone", {"--password-file", "OUT/password"}, 2, "--password-file");
    }

    void backupCommands()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, said);
        QFETCH(QString, staged);
        QTemporaryDir home;
        QTemporaryDir out;
        WriteFile(home.filePath(QStringLiteral("Config/NorConfig.json")), R"({"iJournalSaveDays": 40})");
        WriteFile(home.filePath(QStringLiteral("UserData/client.db")), "client data");
        WriteFile(home.filePath(QStringLiteral("RS-BOX/Config/Lang.ini")), "[Lang]\n");
        WriteFile(out.filePath(QStringLiteral("password")), "backup password\n");
        const QString data = out.filePath(QStringLiteral("data.dedata"));
        const QString platform = out.filePath(QStringLiteral("platform.dedata"));
        const QString damaged = out.filePath(QStringLiteral("damaged.dedata"));
        // Both backups are made by the shell's own commands for every row, and with 40 days in the
        // settings.
        QCOMPARE(RunShell(home.path(), {QStringLiteral("--backup-data"), data}).exitCode, 0);
        QCOMPARE(RunShell(home.path(), {QStringLiteral("--backup-platform"), platform}).exitCode, 0);
        QByteArray bytes = ReadFile(data);
        // Flipping one bit always changes the byte and leaves the length of the file as it was, so
        // the damage cannot be noticed by size.
        bytes[bytes.size() - 8] = char(bytes.at(bytes.size() - 8) ^ 0x01); // the stream's checksum
        WriteFile(damaged, bytes);
        // The live value now differs from the backup, 90 against 40. The last check of this test
        // relies on it: a restore command only stages, so 90 must still be there after each row.
        WriteFile(home.filePath(QStringLiteral("Config/NorConfig.json")), R"({"iJournalSaveDays": 90})");
        // The match is case-sensitive, so DATA is replaced while an option such as --backup-data
        // stays whole. OUT/new.dedata becomes a path in the out folder.
        for (QString& argument : arguments) {
            argument.replace(QStringLiteral("DATA"), data)
                .replace(QStringLiteral("PLATFORM"), platform)
                .replace(QStringLiteral("DAMAGED"), damaged)
                .replace(QStringLiteral("OUT"), out.path());
        }

        const ShellRun run = RunShell(home.path(), arguments);
        QVERIFY2(run.exitCode == exitCode,
                 qPrintable(QStringLiteral("%1: %2").arg(run.exitCode).arg(run.err)));
        QVERIFY2((exitCode == 0 ? run.out : run.err).contains(said), qPrintable(run.out + run.err));
        const QString import = home.filePath(QStringLiteral("Import"));
        const QStringList left =
            QDir(import).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        // The list must match exactly: one slot after a restore that was accepted, and nothing
        // after a preview, a backup or a refusal.
        QCOMPARE(left, staged.isEmpty() ? QStringList() : QStringList{staged});
        // A slot counts as staged only with its import.json inside; an empty folder of the right
        // name is not enough.
        if (!staged.isEmpty())
            QVERIFY(QFileInfo::exists(import + QLatin1Char('/') + staged + QStringLiteral("/import.json")));
        // The argument after a backup option is its target file, which must exist when the command
        // succeeded and must not when it failed.
        if (arguments.first().startsWith(QLatin1String("--backup")))
            QCOMPARE(QFileInfo(arguments.at(1)).isFile(), exitCode == 0);
        // A command that got to its work tells how far it is on standard error, up to the end.
        if (exitCode == 0)
            QVERIFY2(run.err.contains(arguments.first().startsWith(QLatin1String("--backup"))
                                          ? QStringLiteral("Backing up: 100 %")
                                          : QStringLiteral("Checking: 100 %")),
                     qPrintable(run.err));
        // A preview never changes the settings it compares.
        QCOMPARE(
            Json(home.filePath(QStringLiteral("Config/NorConfig.json"))).value("iJournalSaveDays").toInt(),
            90);
    }

    // What --preview prints: the manifest's facts and each setting that would change.
    void previewPrintsFactsAndChanges()
    {
        QTemporaryDir home;
        QTemporaryDir out;
        WriteFile(home.filePath(QStringLiteral("Config/NorConfig.json")), R"({"iJournalSaveDays": 40})");
        WriteFile(home.filePath(QStringLiteral("UserData/client.db")), "client data");
        const QString data = out.filePath(QStringLiteral("data.dedata"));
        QCOMPARE(RunShell(home.path(), {QStringLiteral("--backup-data"), data}).exitCode, 0);
        WriteFile(home.filePath(QStringLiteral("Config/NorConfig.json")), R"({"iJournalSaveDays": 90})");

        const ShellRun run = RunShell(home.path(), {QStringLiteral("--preview"), data});
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        // Standard output has to parse as JSON as a whole, which works only because the progress
        // lines go to standard error.
        QJsonParseError error{};
        const QJsonObject preview = QJsonDocument::fromJson(run.out.toUtf8(), &error).object();
        QVERIFY2(error.error == QJsonParseError::NoError, qPrintable(run.out));
        QCOMPARE(preview.value("half").toString(), QStringLiteral("data"));
        // The two files on disk and the two settings files the backup took from the store.
        QCOMPARE(preview.value("files").toInt(), 4);
        // JSON numbers are read as doubles, hence the conversion. The two files on disk have 24
        // and 11 bytes, so the total must be above 35 once the settings files from the store are
        // added.
        QVERIFY(qint64(preview.value("bytes").toDouble()) >
                qint64(QByteArray(R"({"iJournalSaveDays": 40})").size() + QByteArray("client data").size()));
        QVERIFY(!preview.value("created").toString().isEmpty());
        QVERIFY(!preview.value("clientVersion").toString().isEmpty());
        const QJsonArray changes = preview.value("changes").toArray();
        // Only one setting was changed since the backup, so values that are equal on both sides
        // must not be listed.
        QCOMPARE(changes.size(), 1);
        // The old value is the live one, 90, and the new value is what a restore would bring, 40.
        QCOMPARE(
            changes.first().toObject(),
            (QJsonObject{{"key", "iJournalSaveDays"}, {"group", "NorConfig"}, {"old", 90}, {"new", 40}}));
        QVERIFY(QDir(home.filePath(QStringLiteral("Import"))).isEmpty());
    }

    // Restored from the command line with only its settings, the next start puts the settings in
    // place and leaves the user data as it is.
    void settingsOnlyRestorePutInPlaceAtStart()
    {
        QTemporaryDir home;
        QTemporaryDir out;
        WriteFile(home.filePath(QStringLiteral("Config/NorConfig.json")), R"({"iJournalSaveDays": 40})");
        // The backup does contain this user data, so the test shows that it is passed over and not
        // merely absent.
        WriteFile(home.filePath(QStringLiteral("UserData/client.db")), "client data then");
        const QString data = out.filePath(QStringLiteral("data.dedata"));
        QCOMPARE(RunShell(home.path(), {QStringLiteral("--backup-data"), data}).exitCode, 0);
        WriteFile(home.filePath(QStringLiteral("Config/NorConfig.json")), R"({"iJournalSaveDays": 90})");
        WriteFile(home.filePath(QStringLiteral("UserData/client.db")), "client data now");

        const ShellRun staged =
            RunShell(home.path(), {QStringLiteral("--restore"), data, QStringLiteral("--settings-only")});
        QVERIFY2(staged.exitCode == 0, qPrintable(staged.err));
        // The restore command above only staged the settings; it takes this separate start to put
        // them in place.
        const ShellRun start =
            RunShell(home.path(), {QStringLiteral("--screenshot"), out.filePath(QStringLiteral("shot.png"))});
        QVERIFY2(start.exitCode == 0, qPrintable(start.err));
        QCOMPARE(
            Json(home.filePath(QStringLiteral("Config/NorConfig.json"))).value("iJournalSaveDays").toInt(),
            40);
        // The text written after the backup stays, although the backup holds the earlier one.
        QCOMPARE(ReadFile(home.filePath(QStringLiteral("UserData/client.db"))),
                 QByteArray("client data now"));
        QVERIFY(QDir(home.filePath(QStringLiteral("Import"))).isEmpty());
    }
};

// The test process shows no widgets itself, as the shell runs in its own process, so a core
// application is enough.
QTEST_GUILESS_MAIN(tst_BackupShell)
#include "tst_BackupShell.moc"
