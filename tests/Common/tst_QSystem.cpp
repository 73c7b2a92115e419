// The settings store: its files, its defaults, its paths and its language table.
#include "KestrelLogicService.h"
#include "LanguageTable.h"
#include "QCommon.h"
#include "QSystem.h"
#include "SafeFileIO.h"
#include "ShellRun.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

// Each test starts in init() with an empty home folder of its own and the one shared QSystem
// loaded from it. Most tests then set fields, write one or more of the groups NorConfig,
// FileConfig and AlarmConfig, change the files behind the store's back with the helpers, load
// again and compare. Fields that a load does not reset have to be cleared by the test that set
// them.
class tst_QSystem : public QObject
{
    Q_OBJECT

private:
    // The folder HARRIER_DESK_HOME points to. Replacing it in init() deletes the folder of the
    // test before, with all its settings files.
    std::unique_ptr<QTemporaryDir> m_home;
    // Not owned: the process-wide instance, the same object in every test.
    QSystem* m_store = nullptr;

    // A file that is missing, does not parse or holds no object gives an empty object. A number
    // looked up in it reads as 0, which differs from the values the callers expect.
    static QJsonObject ReadJson(const QString& path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return QJsonObject();
        return QJsonDocument::fromJson(file.readAll()).object();
    }

    // A failing QVERIFY leaves only this helper: the failure is recorded, but the calling test
    // goes on. The bytes are on file when the helper returns, since the destructor closes it.
    static void WriteBytes(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }

    // A missing or unreadable file gives the same empty result as an empty one.
    static QByteArray FileBytes(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Writes past this many bytes fail as on a full disk (SIGXFSZ ignored, so write() returns
    // an error instead of ending the test).
    struct FileSizeLimit
    {
        rlimit previous{};
        // The limit holds for every file this process writes, so an object of this type should
        // live only around the call under test. The signal stays ignored afterwards; the limit is
        // put back by the destructor.
        explicit FileSizeLimit(rlim_t bytes)
        {
            signal(SIGXFSZ, SIG_IGN);
            getrlimit(RLIMIT_FSIZE, &previous);
            rlimit limit = previous;
            // Only the soft limit is lowered. A process without privileges may raise it again up
            // to the hard limit, but could not raise a lowered hard limit.
            limit.rlim_cur = bytes;
            setrlimit(RLIMIT_FSIZE, &limit);
        }
        ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &previous); }
    };

    // These paths are worked out at each call, because tests change the home variable while
    // running.
    static QString NorFile() { return QSystem::SettingsFilePath(QStringLiteral("NorConfig")); }
    static QString FileFile() { return QSystem::SettingsFilePath(QStringLiteral("FileConfig")); }
    static QString AlarmFile() { return QSystem::SettingsFilePath(QStringLiteral("AlarmConfig")); }

    // Any name other than NorConfig and FileConfig writes the alarm group, so a mistyped name is
    // not noticed here.
    static bool WriteGroup(QSystem* store, const QString& group)
    {
        if (group == QLatin1String("NorConfig"))
            return store->WriteNorConfig();
        if (group == QLatin1String("FileConfig"))
            return store->WriteFileConfig();
        return store->WriteAlarmConfig();
    }

    // Values that differ from every default, so a fallback cannot pass for a kept value.
    static void SetNonDefaults(QSystem* s)
    {
        s->bAutoStart = true;
        s->iLanguageID = 2;
        s->iJournalSaveDays = 120;
        s->strSkin = QStringLiteral("DustyBlue");
        s->strAutoCheckTime = QStringLiteral("21:15:00");
        s->iNetAbility = 4;
        s->iTimeFormat = 1;
        s->iLocalRecordTime = 600;
        s->bShowIVSRule = false;
        s->lstExtractTimes = QStringList{QStringLiteral("08:00"), QStringLiteral("12:00")};
        s->iCirculateClearPercent = 10;
        s->iPicSaveDays = 30;
        s->iDatabaseSaveDays = 100;
        s->iAttSummaryWeekDay2 = 7;
        s->strBackupPath = QStringLiteral("/srv/backup");
        s->strBackupMonthDay = QStringLiteral("31");
        s->strPicturePath = QStringLiteral("/data/pictures");
        s->strRecordPath = QStringLiteral("/data/records");
        s->strFaceGatherPath = QStringLiteral("Gathered");
        s->bGlobalWav = true;
        s->strGlobalWavPath = QStringLiteral("siren.wav");
        // Two single slots far apart are changed and the others keep their default, so a list that
        // comes back shifted or cut shows in eachGroupSurvivesAReload().
        s->strEventWavPath[5] = QStringLiteral("fire.wav");
        s->strEventWavPath[138] = QStringLiteral("/elsewhere/last.wav");
        s->iSMTPPort = 465;
        s->iSMTPSendInterval = 120;
        s->iSMTPEncryptType = 2;
        s->lstSMTPReceivers = QStringList{QStringLiteral("a@example.org"), QStringLiteral("b@example.org")};
    }

private slots:
    void init()
    {
        m_home = std::make_unique<QTemporaryDir>();
        QVERIFY(m_home->isValid());
        // Must be set before the instance is fetched and loaded, as every settings path is derived
        // from it.
        qputenv("HARRIER_DESK_HOME", m_home->path().toLocal8Bit());
        m_store = QSystem::GetInstance();
        // A home without any settings file is a good load: it returns true and sets the fields to
        // their defaults. This is how the changes of the previous test are undone.
        QVERIFY(m_store->LoadConfing());
        // Notices are kept until someone takes them; leftovers of an earlier test would otherwise
        // turn up in a later comparison.
        QSystem::TakeLoadNotices();
    }

    void defaultsWhenNothingIsStored()
    {
        const QString home = m_home->path();
        QCOMPARE(m_store->iJournalSaveDays, 30);
        QCOMPARE(m_store->iPicSaveDays, 62);
        QCOMPARE(m_store->strSkin, QStringLiteral("White"));
        QCOMPARE(m_store->iSMTPPort, 25);
        // The default is one empty entry, not an empty list; the tests of refused receiver lists
        // rely on this as well.
        QCOMPARE(m_store->lstSMTPReceivers, QStringList{QString()});
        QCOMPARE(m_store->strPicturePath, home + QStringLiteral("/Capture"));
        QCOMPARE(m_store->strRecordPath, home + QStringLiteral("/Record"));
        QCOMPARE(m_store->strBackupPath, home + QStringLiteral("/UserData/Backup"));
        QCOMPARE(m_store->strPlatConfigBackupPath, home + QStringLiteral("/UserData/BackupPlatConfig"));
        QCOMPARE(m_store->strGlobalWavPath, QStringLiteral("alarm.wav"));
        QCOMPARE(m_store->strEventWavPath.size(), SystemSettingsRecord::kEventWavSlots);
        // As many matches as slots means that every slot holds the default sound.
        QVERIFY(m_store->strEventWavPath.count(QStringLiteral("alarm.wav")) ==
                SystemSettingsRecord::kEventWavSlots);
        // Loading alone writes nothing.
        QVERIFY(!QFileInfo::exists(QgetConfBasePath()));
    }

    // After writing, the record part of the store is set back to its defaults, so the values
    // compared at the end can only have come from the files.
    void eachGroupSurvivesAReload()
    {
        SetNonDefaults(m_store);
        QVERIFY(m_store->WriteNorConfig());
        QVERIFY(m_store->WriteFileConfig());
        QVERIFY(m_store->WriteAlarmConfig());

        *static_cast<SystemSettingsRecord*>(m_store) = SystemSettingsRecord();
        QVERIFY(m_store->LoadConfing());
        QCOMPARE(m_store->iLanguageID, 2);
        QCOMPARE(m_store->iJournalSaveDays, 120);
        QCOMPARE(m_store->strSkin, QStringLiteral("DustyBlue"));
        QCOMPARE(m_store->strAutoCheckTime, QStringLiteral("21:15:00"));
        QCOMPARE(m_store->bShowIVSRule, false);
        QCOMPARE(m_store->lstExtractTimes, (QStringList{QStringLiteral("08:00"), QStringLiteral("12:00")}));
        QCOMPARE(m_store->iDatabaseSaveDays, 100);
        QCOMPARE(m_store->strBackupPath, QStringLiteral("/srv/backup"));
        QCOMPARE(m_store->strPicturePath, QStringLiteral("/data/pictures"));
        QCOMPARE(m_store->strFaceGatherPath, QStringLiteral("Gathered"));
        QCOMPARE(m_store->bGlobalWav, true);
        QCOMPARE(m_store->strEventWavPath.at(5), QStringLiteral("fire.wav"));
        QCOMPARE(m_store->strEventWavPath.at(138), QStringLiteral("/elsewhere/last.wav"));
        QCOMPARE(m_store->iSMTPSendInterval, 120);
        QCOMPARE(m_store->lstSMTPReceivers.size(), 2);
    }

    // The journal days belong to NorConfig. Writing FileConfig therefore does not save the 500,
    // and the reload brings back the default of 30 while the record path stays.
    void aGroupWritesOnlyItsOwnFields()
    {
        m_store->strRecordPath = QStringLiteral("/data/records");
        m_store->iJournalSaveDays = 500;
        QVERIFY(m_store->WriteFileConfig());
        QVERIFY(!QFileInfo::exists(NorFile()));
        QVERIFY(m_store->LoadConfing());
        QCOMPARE(m_store->strRecordPath, QStringLiteral("/data/records"));
        QCOMPARE(m_store->iJournalSaveDays, 30);
        const QJsonObject stored = ReadJson(FileFile());
        // The five fields of the group, plus the object inheritedValues.
        QCOMPARE(stored.size(), 5 + 1); // and the keys the operator has not set
        QVERIFY(stored.value(QStringLiteral("inheritedValues")).isObject());
    }

    void passwordsStayOutOfTheFiles()
    {
        m_store->strSMTPPassword = QStringLiteral("alarm-secret");
        m_store->strAttSMTPPassword = QStringLiteral("att-secret");
        QVERIFY(m_store->WriteNorConfig());
        QVERIFY(m_store->WriteAlarmConfig());
        // Both passwords contain the word searched for, so one search per file covers either of
        // them ending up in either file.
        for (const QString& path : {NorFile(), AlarmFile()}) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QByteArray bytes = file.readAll();
            QVERIFY(!bytes.contains("secret"));
        }
        // A reload, as after a language import, keeps what the operator typed.
        QVERIFY(m_store->LoadConfing());
        QCOMPARE(m_store->strSMTPPassword, QStringLiteral("alarm-secret"));
        // A load does not reset the passwords and the store outlives this test, so they have to be
        // cleared by hand or later tests would start with them.
        m_store->strSMTPPassword.clear();
        m_store->strAttSMTPPassword.clear();
    }

    // Goes through three writes. After 77 and 88 the file holds 88 and the backup 77; after the
    // file is damaged and 99 is written, the file holds 99 and the backup still 77.
    void aWriteKeepsThePreviousGoodFile()
    {
        m_store->iJournalSaveDays = 77;
        QVERIFY(m_store->WriteNorConfig());
        // The first write has no previous version to keep.
        QVERIFY(!QFileInfo::exists(NorFile() + QStringLiteral(".bak")));
        m_store->iJournalSaveDays = 88;
        QVERIFY(m_store->WriteNorConfig());
        QCOMPARE(ReadJson(NorFile()).value(QStringLiteral("iJournalSaveDays")).toInt(), 88);
        QCOMPARE(
            ReadJson(NorFile() + QStringLiteral(".bak")).value(QStringLiteral("iJournalSaveDays")).toInt(),
            77);

        // A damaged file is replaced but never becomes the backup.
        static const char damaged[] = "\x00\xff{{garbage";
        // The length is given because the bytes start with a NUL, at which a plain C string would
        // end. Subtracting 1 drops the terminator.
        WriteBytes(NorFile(), QByteArray(damaged, sizeof damaged - 1));
        m_store->iJournalSaveDays = 99;
        QVERIFY(m_store->WriteNorConfig());
        QCOMPARE(ReadJson(NorFile()).value(QStringLiteral("iJournalSaveDays")).toInt(), 99);
        QCOMPARE(
            ReadJson(NorFile() + QStringLiteral(".bak")).value(QStringLiteral("iJournalSaveDays")).toInt(),
            77);
    }

    // The backup is the previous file itself, not a parsed and rewritten copy.
    void theBackupIsThePreviousFileItself()
    {
        QVERIFY(m_store->WriteNorConfig());
        struct stat before
        {
        };
        QCOMPARE(::stat(QFile::encodeName(NorFile()).constData(), &before), 0);
        m_store->iJournalSaveDays = 55;
        QVERIFY(m_store->WriteNorConfig());
        struct stat backup
        {
        };
        QCOMPARE(::stat(QFile::encodeName(NorFile() + QStringLiteral(".bak")).constData(), &backup), 0);
        // Equal inode numbers mean the same file under another name; a copy would have got its
        // own.
        QCOMPARE(backup.st_ino, before.st_ino);
    }

    void aDamagedFileIsMovedAside_data()
    {
        QTest::addColumn<bool>("withBackup");
        QTest::addColumn<int>("expectedDays");
        QTest::newRow("backup is read") << true << 77;
        QTest::newRow("no backup gives defaults") << false << 30;
    }

    void aDamagedFileIsMovedAside()
    {
        QFETCH(bool, withBackup);
        QFETCH(int, expectedDays);
        // Two writes leave 88 in the file and 77 in the backup. With 30 as the default, the number
        // loaded later tells which of the three sources was used.
        m_store->iJournalSaveDays = 77;
        QVERIFY(m_store->WriteNorConfig());
        m_store->iJournalSaveDays = 88;
        QVERIFY(m_store->WriteNorConfig());
        if (!withBackup)
            QVERIFY(QFile::remove(NorFile() + QStringLiteral(".bak")));

        static const char bytes[] = "\x89PNG\r\n\x1a\n not json at all";
        const QByteArray garbage(bytes, sizeof bytes - 1);
        // The second round damages the file again while the first damaged copy is still there. It
        // also needs the backup to have survived the first load.
        for (int round = 1; round <= 2; ++round) {
            WriteBytes(NorFile(), garbage);
            // The result is false even when the backup supplied good values: it tells that the
            // file itself was of no use, not that the store is unusable.
            QVERIFY(!m_store->LoadConfing());
            QCOMPARE(m_store->iJournalSaveDays, expectedDays);
            // The load moves the file away but does not write a new one in its place.
            QVERIFY(!QFileInfo::exists(NorFile()));
            // Every damaged version is kept, even two within one second.
            const QStringList aside =
                QDir(QgetConfBasePath()).entryList(QStringList{QStringLiteral("NorConfig.json.corrupt-*")});
            QCOMPARE(aside.size(), round);
            for (const QString& name : aside) {
                QFile kept(QDir(QgetConfBasePath()).filePath(name));
                QVERIFY(kept.open(QIODevice::ReadOnly));
                // The copy put aside must be the damaged file byte for byte, so that nothing the
                // operator had is lost.
                QCOMPARE(kept.readAll(), garbage);
            }
        }
        // The other groups are not affected.
        QCOMPARE(m_store->strPicturePath, m_home->path() + QStringLiteral("/Capture"));
    }

    // Whatever keeps the file from being used, the last good version is loaded, with a warning.
    void anUnusableFileGivesWayToItsBackup_data()
    {
        QTest::addColumn<QByteArray>("stored"); // empty: the file is missing
        QTest::addColumn<bool>("reloadAfterDamage");
        QTest::newRow("missing") << QByteArray() << false;
        // The text breaks off after the colon. The first load moves it aside, so the second finds
        // no file at all and must still turn to the backup.
        QTest::newRow("reload after a damaged load") << QByteArray("{\"iJournalSaveDays\": ") << true;
        // The right key and value inside an array do not help: the top level has to be an object.
        QTest::newRow("a JSON array") << QByteArray("[{\"iJournalSaveDays\": 88}]") << false;
        QTest::newRow("a JSON string") << QByteArray("\"iJournalSaveDays\"") << false;
        QTest::newRow("a JSON number") << QByteArray("88") << false;
    }

    void anUnusableFileGivesWayToItsBackup()
    {
        QFETCH(QByteArray, stored);
        QFETCH(bool, reloadAfterDamage);
        // File 88, backup 77: only 77 proves that the backup was loaded.
        m_store->iJournalSaveDays = 77;
        QVERIFY(m_store->WriteNorConfig());
        m_store->iJournalSaveDays = 88;
        QVERIFY(m_store->WriteNorConfig());
        if (stored.isEmpty())
            QVERIFY(QFile::remove(NorFile()));
        else
            WriteBytes(NorFile(), stored);
        if (reloadAfterDamage)
            QVERIFY(!m_store->LoadConfing());

        // Also an expectation: QtTest fails the test if this warning does not come. It is
        // registered after the optional first load, so it applies to the load that follows.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("using the backup")));
        QVERIFY(!m_store->LoadConfing());
        QCOMPARE(m_store->iJournalSaveDays, 77);
        const QStringList aside =
            QDir(QgetConfBasePath()).entryList(QStringList{QStringLiteral("NorConfig.json.corrupt-*")});
        // A missing file leaves nothing to move. In the reload row the count stays 1, because the
        // second load found no file to put aside.
        QCOMPARE(aside.size(), stored.isEmpty() ? 0 : 1);
        if (!stored.isEmpty() && !reloadAfterDamage)
            QCOMPARE(FileBytes(QDir(QgetConfBasePath()).filePath(aside.value(0))), stored);
    }

    // A file the store can take nothing from is damaged like one that does not parse: its
    // backup is loaded, it is moved aside, and the operator is told.
    void aFileOfNoUseGivesWayToItsBackup_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<bool>("withBackup");
        QTest::newRow("an empty object") << "file" << QByteArray("{}") << true;
        // All three keys are known, but none has a value of its type, so nothing can be taken. One
        // good value beside them would make the file usable, as
        // aBadValueTakesItsDefaultAndKeepsTheOthers() shows.
        QTest::newRow("only wrong types")
            << "file" << QByteArray("{\"iJournalSaveDays\": \"88\", \"strSkin\": 5, \"bAutoStart\": \"yes\"}")
            << true;
        // The key lacks its final s, so it matches no field.
        QTest::newRow("only unknown keys") << "file" << QByteArray("{\"iJournalSaveDay\": 88}") << true;
        // An ordinary open for reading would wait for a writer that never comes, so the kind of
        // file has to be looked at first.
        QTest::newRow("a FIFO") << "fifo" << QByteArray() << true;
        // Reading this to its end would never finish.
        QTest::newRow("a link to /dev/zero") << "link" << QByteArray("/dev/zero") << true;
        // The content is built in the test, so the table carries no bytes for it.
        QTest::newRow("larger than 16 MiB") << "large" << QByteArray() << true;
        QTest::newRow("an empty object, no backup") << "file" << QByteArray("{}") << false;
    }

    void aFileOfNoUseGivesWayToItsBackup()
    {
        QFETCH(QString, kind);
        QFETCH(QByteArray, stored);
        QFETCH(bool, withBackup);
        m_store->iJournalSaveDays = 77;
        QVERIFY(m_store->WriteNorConfig());
        m_store->iJournalSaveDays = 88;
        QVERIFY(m_store->WriteNorConfig());
        if (!withBackup)
            QVERIFY(QFile::remove(NorFile() + QStringLiteral(".bak")));
        // Neither a FIFO nor a link can be created under a name that is still taken.
        QVERIFY(QFile::remove(NorFile()));
        if (kind == QLatin1String("fifo")) {
            QCOMPARE(::mkfifo(QFile::encodeName(NorFile()).constData(), 0600), 0);
        } else if (kind == QLatin1String("link")) {
            QVERIFY(QFile::link(QString::fromLatin1(stored), NorFile()));
        } else if (kind == QLatin1String("large")) {
            QByteArray big = "{\"iJournalSaveDays\": 88, \"strDateFormat\": \"";
            // The text is valid JSON with a good value of 88; only its size, 16 MiB of filler plus
            // the keys around it, rules it out. Loading 88 would therefore mean that the size was
            // not checked.
            big += QByteArray(16 * 1024 * 1024, 'x') + "\"}";
            WriteBytes(NorFile(), big);
        } else {
            WriteBytes(NorFile(), stored);
        }
        // Drops what was collected so far, so the comparison below sees the notices of one load
        // only.
        QSystem::TakeLoadNotices();

        QVERIFY(!m_store->LoadConfing());
        QCOMPARE(m_store->iJournalSaveDays, withBackup ? 77 : 30);
        QVERIFY(!SafeFileIO::Exists(NorFile()));
        // QDir::Files alone leaves out FIFOs and links to devices; QDir::System brings them into
        // the list, so all kinds of damaged entries are counted.
        QCOMPARE(QDir(QgetConfBasePath())
                     .entryList(QStringList{QStringLiteral("NorConfig.json.corrupt-*")},
                                QDir::System | QDir::Files)
                     .size(),
                 1);
        const QString shown = QDir::toNativeSeparators(NorFile());
        // The operator is told which of the two happened: the last good copy was taken, or there
        // was none and the defaults apply.
        const QString notice =
            withBackup
                ? QStringLiteral(
                      "The settings file \"%1\" was damaged or missing; the last good copy was loaded.")
                      .arg(shown)
                : QStringLiteral("The settings file \"%1\" could not be read; defaults are used.").arg(shown);
        QCOMPARE(QSystem::TakeLoadNotices(), QStringList{notice});
        // Taking the notices empties the list, so each is shown once.
        QCOMPARE(QSystem::TakeLoadNotices(), QStringList());
        // A good file tells nothing.
        QVERIFY(m_store->WriteNorConfig());
        QVERIFY(m_store->LoadConfing());
        QCOMPARE(QSystem::TakeLoadNotices(), QStringList());
    }

    // The shell shows what its store's load had to tell, once its window is there.
    void theShellShowsTheLoadNotices()
    {
        m_store->iJournalSaveDays = 77;
        QVERIFY(m_store->WriteNorConfig());
        // The second write is there for the backup it leaves; without one the shell would report
        // that defaults are used.
        QVERIFY(m_store->WriteNorConfig());
        WriteBytes(NorFile(), "{}");
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The shell is a process of its own and loads the settings itself, so it has to be pointed
        // to the damaged home.
        environment.insert(QStringLiteral("HARRIER_DESK_HOME"), m_home->path());
        const ShellRun run = RunClientShell(
            {QStringLiteral("--screenshot"), m_home->filePath(QStringLiteral("shot.png"))}, environment);
        // A damaged settings file must not keep the shell from starting and ending normally.
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(
            run.err.contains(QStringLiteral("The settings file \"%1\" was damaged or missing; the last good "
                                            "copy was loaded.")
                                 .arg(QDir::toNativeSeparators(NorFile()))),
            qPrintable(run.err));
    }

    // A link at the name of a settings file or its backup is replaced by the write; what it
    // points to stays as it was.
    void aLinkAtASettingsNameIsReplaced_data()
    {
        // The suffix appended to the settings file's name; empty means the file itself.
        QTest::addColumn<QString>("linked");
        QTest::newRow("the file") << "";
        QTest::newRow("its backup") << ".bak";
    }

    void aLinkAtASettingsNameIsReplaced()
    {
        QFETCH(QString, linked);
        QVERIFY(m_store->WriteNorConfig());
        const QString target = m_home->filePath(QStringLiteral("elsewhere.json"));
        WriteBytes(target, "{\"outside\": true}");
        // Not a file this process wrote, so the backup is written, not renamed.
        WriteBytes(NorFile(), FileBytes(NorFile()) + ' ');
        // The result is not checked: after a single write there is no backup yet, so in that row
        // there is nothing to remove.
        QFile::remove(NorFile() + linked);
        QVERIFY(QFile::link(target, NorFile() + linked));

        m_store->iJournalSaveDays = 99;
        QVERIFY(m_store->WriteNorConfig());
        // Writing through the link would have changed this file.
        QCOMPARE(FileBytes(target), QByteArray("{\"outside\": true}"));
        // A linked file was no good previous version; a linked backup gives way to the file's.
        QVERIFY(SafeFileIO::IsRegularFile(NorFile()));
        // In the first row nothing may exist under the backup's name; in the second a regular file
        // must have taken the link's place.
        QCOMPARE(SafeFileIO::IsRegularFile(NorFile() + QStringLiteral(".bak")), !linked.isEmpty());
        QCOMPARE(SafeFileIO::Exists(NorFile() + QStringLiteral(".bak")), !linked.isEmpty());
        QVERIFY(m_store->LoadConfing());
        QCOMPARE(m_store->iJournalSaveDays, 99);
    }

    // The settings file is checked to its last byte like the store's own files, and is the
    // owner's alone.
    void exportIsCheckedAndPrivate_data()
    {
        // Bytes a file may take; 0 stands for no limit.
        QTest::addColumn<int>("limit");
        QTest::newRow("room enough") << 0;
        QTest::newRow("a full disk") << 4096;
    }

    void exportIsCheckedAndPrivate()
    {
        QFETCH(int, limit);
        // The folder out does not exist yet, so the export has to create it.
        const QString file = m_home->filePath(QStringLiteral("out/settings.sde"));
        bool exported = false;
        {
            // The limit is set only in the row that asks for it and ends with this block, before
            // the checks and the test's own output.
            std::unique_ptr<FileSizeLimit> sizeLimit;
            if (limit > 0)
                sizeLimit = std::make_unique<FileSizeLimit>(rlim_t(limit));
            exported = m_store->ExportSettingsFile(file);
        }
        QCOMPARE(exported, limit == 0);
        // Hidden files are listed too, so a temporary file left by a failed export would be found.
        // A folder that was never made gives the same empty list.
        QCOMPARE(QDir(m_home->filePath(QStringLiteral("out"))).entryList(QDir::Files | QDir::Hidden),
                 limit == 0 ? QStringList{QStringLiteral("settings.sde")} : QStringList());
        // Qt reports the rights of the current user beside those of the owner, so both pairs are
        // expected; any bit for group or others fails the comparison.
        if (exported)
            QCOMPARE(QFile::permissions(file), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                   QFileDevice::ReadUser | QFileDevice::WriteUser);
    }

    // A write that cannot put every byte on the disk reports it and changes neither the file
    // nor its backup.
    void aFullDiskChangesNothing_data()
    {
        // The sizes are lengths of strBackupPath, so each file is somewhat larger than its number
        // because of the other keys. That is why 8000 characters do not fit into 8 * 1024 bytes.
        QTest::addColumn<int>("oldSize");
        QTest::addColumn<int>("newSize");
        QTest::addColumn<int>("limit");
        QTest::addColumn<bool>("written");
        QTest::newRow("the new version does not fit") << 10 << 200000 << 64 * 1024 << false;
        // Small enough to sit in a write buffer until the file is flushed.
        QTest::newRow("a buffered write does not fit") << 10 << 8000 << 8 * 1024 << false;
        // The backup is the previous file under a second name: it needs no room of its own.
        QTest::newRow("the previous file is larger than the limit") << 200000 << 10 << 64 * 1024 << true;
    }

    void aFullDiskChangesNothing()
    {
        QFETCH(int, oldSize);
        QFETCH(int, newSize);
        QFETCH(int, limit);
        QFETCH(bool, written);
        // The first write only prepares the backup: after the second one the file holds the o's
        // and the backup "/first". Both are read before the limit is set.
        m_store->strBackupPath = QStringLiteral("/first");
        QVERIFY(m_store->WriteNorConfig());
        m_store->strBackupPath = QString(oldSize, QLatin1Char('o'));
        QVERIFY(m_store->WriteNorConfig());
        const QByteArray file = FileBytes(NorFile());
        const QByteArray backup = FileBytes(NorFile() + QStringLiteral(".bak"));
        QVERIFY(backup.contains("/first"));

        m_store->strBackupPath = QString(newSize, QLatin1Char('n'));
        {
            // The braces matter: with parentheses around rlim_t(limit) this line would declare a
            // function and no limit would be set.
            const FileSizeLimit sizeLimit{rlim_t(limit)};
            QCOMPARE(m_store->WriteNorConfig(), written);
        }
        // A successful write turns the previous file into the backup; a failed one must leave the
        // old backup as it was.
        QCOMPARE(FileBytes(NorFile() + QStringLiteral(".bak")), written ? file : backup);
        if (written) {
            // The closing quote directly after the n's shows that the value was written to its
            // end.
            QVERIFY(FileBytes(NorFile()).contains("nnnnnnnnnn\""));
        } else {
            QCOMPARE(FileBytes(NorFile()), file);
        }
        // Nothing half-written stays behind.
        QCOMPARE(QDir(QgetConfBasePath()).entryList(QDir::Files | QDir::Hidden),
                 (QStringList{QStringLiteral("NorConfig.json"), QStringLiteral("NorConfig.json.bak")}));
    }

    // Temporary files of writes that were killed are removed by the next write of their group.
    void leftoversOfKilledWritesGo()
    {
        // Two writes, so that both the file and its backup are in place beside the leftovers.
        QVERIFY(m_store->WriteNorConfig());
        QVERIFY(m_store->WriteNorConfig());
        // Temporary names are the name of the file or of its backup, a dot and six letters or
        // digits.
        const QStringList leftovers{QStringLiteral("NorConfig.json.aB3dE6"),
                                    QStringLiteral("NorConfig.json.bak.Zy9Xw8")};
        // A leftover of another group, a damaged copy kept for the operator and a name with a
        // different ending. Removing everything that starts with NorConfig.json would take the
        // last two as well.
        const QStringList others{QStringLiteral("FileConfig.json.aB3dE6"),
                                 QStringLiteral("NorConfig.json.corrupt-1"),
                                 QStringLiteral("NorConfig.json.keep")};
        for (const QString& name : leftovers + others)
            WriteBytes(QDir(QgetConfBasePath()).filePath(name), "{\"strSMTPPasswordFallback\": \"x\"}");
        QVERIFY(m_store->WriteNorConfig());
        for (const QString& name : leftovers)
            QVERIFY2(!QFileInfo::exists(QDir(QgetConfBasePath()).filePath(name)), qPrintable(name));
        for (const QString& name : others)
            QVERIFY2(QFileInfo::exists(QDir(QgetConfBasePath()).filePath(name)), qPrintable(name));
    }

    // The files may hold the fallback passwords: only their owner reads them.
    void settingsAreTheOwnersAlone()
    {
        // Two levels that do not exist yet, so the write has to create both and restrict each of
        // them, not only the innermost one.
        const QString home = m_home->filePath(QStringLiteral("new/home"));
        qputenv("HARRIER_DESK_HOME", home.toLocal8Bit());
        const auto restore =
            qScopeGuard([this] { qputenv("HARRIER_DESK_HOME", m_home->path().toLocal8Bit()); });
        // Read, write and search for the owner. Qt reports the same rights again for the current
        // user, so the User bits belong to the expected value.
        const QFileDevice::Permissions owner = QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                               QFileDevice::ExeOwner | QFileDevice::ReadUser |
                                               QFileDevice::WriteUser | QFileDevice::ExeUser;
        const QFileDevice::Permissions ownerFile = owner & ~(QFileDevice::ExeOwner | QFileDevice::ExeUser);

        QVERIFY(m_store->WriteNorConfig());
        // A file an earlier version left readable to all is narrowed by the next write.
        QVERIFY(
            QFile::setPermissions(NorFile(), ownerFile | QFileDevice::ReadGroup | QFileDevice::ReadOther));
        // The file opened to all is the previous version of this write, so the check of the backup
        // below covers it too.
        QVERIFY(m_store->WriteNorConfig());
        QVERIFY(m_store->WriteAlarmConfig());
        for (const QString& folder : {m_home->filePath(QStringLiteral("new")), home, QgetConfBasePath()})
            QVERIFY2(QFile::permissions(folder) == owner, qPrintable(folder));
        for (const QString& file : {NorFile(), NorFile() + QStringLiteral(".bak"), AlarmFile()})
            QVERIFY2(QFile::permissions(file) == ownerFile, qPrintable(file));
    }

    // Runs the same three counts for both groups that hold a receiver list: the ends of the
    // allowed range, and one more than it allows.
    void receiverListsHoldOneToFive_data()
    {
        QTest::addColumn<QString>("group");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("kept");
        for (const QString& group : {QStringLiteral("AlarmConfig"), QStringLiteral("NorConfig")}) {
            QTest::addRow("%s one", qPrintable(group)) << group << 1 << true;
            QTest::addRow("%s five", qPrintable(group)) << group << 5 << true;
            QTest::addRow("%s six", qPrintable(group)) << group << 6 << false;
        }
    }

    // Writing six receivers succeeds, but loading refuses the whole list. It is not cut to five;
    // the field gets its default of one empty entry.
    void receiverListsHoldOneToFive()
    {
        QFETCH(QString, group);
        QFETCH(int, count);
        QFETCH(bool, kept);
        QStringList receivers;
        for (int i = 1; i <= count; ++i)
            receivers << QStringLiteral("r%1@example.org").arg(i);
        // Refers to the field itself, so the assignment, the clearing and the final comparison
        // work on the store for either group.
        QStringList& field =
            group == QLatin1String("AlarmConfig") ? m_store->lstSMTPReceivers : m_store->lstAttSMTPReceivers;
        field = receivers;
        QVERIFY(WriteGroup(m_store, group));
        // Emptied first, so a kept list can only have come from the file.
        field.clear();
        QVERIFY(m_store->LoadConfing());
        QCOMPARE(field, kept ? receivers : QStringList{QString()});
    }

    // badValue is raw JSON text, which lets a row give a value of the wrong type as well as one
    // out of range. Each key must be one that SetNonDefaults() changes, or the test's own check
    // stops the row.
    void aBadValueTakesItsDefaultAndKeepsTheOthers_data()
    {
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QByteArray>("badValue");

        const QString nor = QStringLiteral("NorConfig");
        const QString alarm = QStringLiteral("AlarmConfig");
        QTest::newRow("journal days 0") << nor << "iJournalSaveDays" << QByteArray("0");
        QTest::newRow("journal days 10000") << nor << "iJournalSaveDays" << QByteArray("10000");
        // 120 would be a good number of days, but text is not converted to a number.
        QTest::newRow("journal days as text") << nor << "iJournalSaveDays" << QByteArray("\"120\"");
        QTest::newRow("journal days fraction") << nor << "iJournalSaveDays" << QByteArray("12.5");
        QTest::newRow("unknown language") << nor << "iLanguageID" << QByteArray("99");
        QTest::newRow("net ability 3") << nor << "iNetAbility" << QByteArray("3");
        QTest::newRow("unknown skin") << nor << "strSkin" << QByteArray("\"Black\"");
        QTest::newRow("bad check time") << nor << "strAutoCheckTime" << QByteArray("\"25:00:00\"");
        // Likewise a number is not taken for a bool.
        QTest::newRow("bool as number") << nor << "bShowIVSRule" << QByteArray("1");
        QTest::newRow("picture days 366") << nor << "iPicSaveDays" << QByteArray("366");
        QTest::newRow("clear percent 7") << nor << "iCirculateClearPercent" << QByteArray("7");
        // One bad entry makes the whole list fall back to its default; the good "08:00" is not
        // kept alone.
        QTest::newRow("extract time not a time")
            << nor << "lstExtractTimes" << QByteArray("[\"08:00\", \"x\"]");
        QTest::newRow("extract times not strings")
            << nor << "lstExtractTimes" << QByteArray("[\"08:00\", 5]");
        QTest::newRow("month day 32") << nor << "strBackupMonthDay" << QByteArray("\"32\"");
        QTest::newRow("path as object") << nor << "strBackupPath" << QByteArray("{}");
        QTest::newRow("path of 8193 characters")
            << nor << "strBackupPath" << QByteArray("\"" + QByteArray(8193, 'p') + "\"");
        QTest::newRow("sound path of 8193 characters")
            << alarm << "strGlobalWavPath" << QByteArray("\"" + QByteArray(8193, 'p') + "\"");
        // 0 and 65536 lie just outside the valid TCP ports 1 to 65535.
        QTest::newRow("port 0") << alarm << "iSMTPPort" << QByteArray("0");
        QTest::newRow("port 65536") << alarm << "iSMTPPort" << QByteArray("65536");
        QTest::newRow("interval 5") << alarm << "iSMTPSendInterval" << QByteArray("5");
        // An empty list is refused, as the field holds at least one entry, even if that is empty.
        QTest::newRow("no receiver entry") << alarm << "lstSMTPReceivers" << QByteArray("[]");
        QTest::newRow("receivers as text") << alarm << "lstSMTPReceivers" << QByteArray("\"a@example.org\"");
    }

    // Writes the group once with defaults and once with other values, then plants two bad values
    // in the second version, loads it and writes it again. With 0 journal days, the rewritten file
    // must hold the default 30 and the default iTimeFormat, while strSkin is still DustyBlue.
    void aBadValueTakesItsDefaultAndKeepsTheOthers()
    {
        QFETCH(QString, group);
        QFETCH(QString, key);
        QFETCH(QByteArray, badValue);
        const QString path = QSystem::SettingsFilePath(group);

        QVERIFY(WriteGroup(m_store, group));
        const QJsonObject defaults = ReadJson(path);
        SetNonDefaults(m_store);
        QVERIFY(WriteGroup(m_store, group));
        const QJsonObject good = ReadJson(path);
        QVERIFY(good.contains(key));
        // If both were equal, a value replaced by its default could not be told from one that was
        // kept.
        QVERIFY(good.value(key) != defaults.value(key));

        // A wrong-typed neighbour goes too; everything else must stay.
        const QString wrongTyped = group == QLatin1String("NorConfig") ? QStringLiteral("iTimeFormat")
                                                                       : QStringLiteral("iSMTPEncryptType");
        QJsonObject stored = good;
        // Wrapped into an array and taken out again, since a JSON document in Qt traditionally
        // needs an array or object at the top: 0 is parsed as [0].
        stored.insert(key, QJsonDocument::fromJson("[" + badValue + "]").array().at(0));
        stored.insert(wrongTyped, QStringLiteral("one"));
        WriteBytes(path, QJsonDocument(stored).toJson());

        // Single bad values do not make the file damaged: the load returns true as long as other
        // values can be used.
        QVERIFY(m_store->LoadConfing());
        QVERIFY(WriteGroup(m_store, group));
        const QJsonObject reloaded = ReadJson(path);
        // No key may get lost on the way, including those whose values were refused.
        QCOMPARE(reloaded.keys(), good.keys());
        // A refused value counts as not set by the operator.
        const QJsonObject inherited = reloaded.value(QStringLiteral("inheritedValues")).toObject();
        QVERIFY(inherited.contains(key) && inherited.contains(wrongTyped));
        for (const QString& k : good.keys()) {
            // This entry is meant to change, as it gains the two refused keys; it was checked
            // above.
            if (k == QLatin1String("inheritedValues"))
                continue;
            const QJsonValue expected = (k == key || k == wrongTyped) ? defaults.value(k) : good.value(k);
            QVERIFY2(reloaded.value(k) == expected, qPrintable(k));
        }
    }

    // keptFromFile is the number of leading slots to look for in the file, and badIndex the one
    // among them that falls back, or -1 for none.
    void soundSlotsAlwaysNumber139_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<int>("keptFromFile");
        QTest::addColumn<int>("badIndex");
        QTest::newRow("short list") << QByteArray("[\"s0.wav\", \"s1.wav\", \"s2.wav\"]") << 3 << -1;
        // Slots 0 and 2 are kept and slot 1 gets alarm.wav: a bad entry does not move the ones
        // after it. This differs from the extract times, where one bad entry drops the list.
        QTest::newRow("one entry not a string") << QByteArray("[\"s0.wav\", 17, \"s2.wav\"]") << 3 << 1;
        QTest::newRow("not a list") << QByteArray("\"s0.wav\"") << 0 << -1;
    }

    void soundSlotsAlwaysNumber139()
    {
        QFETCH(QByteArray, stored);
        QFETCH(int, keptFromFile);
        QFETCH(int, badIndex);
        // A value beside the list, which must survive whatever happens to the sounds.
        m_store->iSMTPPort = 2525;
        QVERIFY(m_store->WriteAlarmConfig());
        QJsonObject object = ReadJson(AlarmFile());
        object.insert(QStringLiteral("strEventWavPath"),
                      QJsonDocument::fromJson("[" + stored + "]").array().at(0));
        WriteBytes(AlarmFile(), QJsonDocument(object).toJson());

        QVERIFY(m_store->LoadConfing());
        QCOMPARE(m_store->strEventWavPath.size(), SystemSettingsRecord::kEventWavSlots);
        for (int i = 0; i < SystemSettingsRecord::kEventWavSlots; ++i) {
            // With the short list, slots 0 to 2 come from the file and every slot from 3 on is
            // filled with alarm.wav.
            const QString expected = (i < keptFromFile && i != badIndex) ? QStringLiteral("s%1.wav").arg(i)
                                                                         : QStringLiteral("alarm.wav");
            QCOMPARE(m_store->strEventWavPath.at(i), expected);
        }
        QCOMPARE(m_store->iSMTPPort, 2525);
    }

    void theHomeVariableDecidesEveryPath()
    {
        const auto restore =
            qScopeGuard([this] { qputenv("HARRIER_DESK_HOME", m_home->path().toLocal8Bit()); });
        QTemporaryDir other;
        // Two homes in one process: a path remembered from the first round would fail in the
        // second.
        for (const QString& home : {m_home->path(), other.path()}) {
            qputenv("HARRIER_DESK_HOME", home.toLocal8Bit());
            QCOMPARE(QGetClientHomePath(), home);
            QCOMPARE(QgetConfBasePath(), home + QStringLiteral("/Config"));
            // This path ends with a slash, unlike the others here; code that appends a name to it
            // depends on that.
            QCOMPARE(QGetUserDataDirPath(), home + QStringLiteral("/UserData/"));
            QCOMPARE(QGetUserConfDirPath(), home + QStringLiteral("/UserConfig"));
            QCOMPARE(QGetImportDirPath(), home + QStringLiteral("/Import"));
            QCOMPARE(QFileInfo(NorFile()).path(), home + QStringLiteral("/Config"));
            QCOMPARE(QGetAbsolutePath(QStringLiteral("Capture")), home + QStringLiteral("/Capture"));
            // The defaults of a new record follow the variable as it is when the record is built.
            QCOMPARE(SystemSettingsRecord().strBackupPath, home + QStringLiteral("/UserData/Backup"));
            QVERIFY(m_store->WriteFileConfig());
            QVERIFY(QFileInfo::exists(home + QStringLiteral("/Config/FileConfig.json")));
        }
        // An absolute path does not get the home put before it; it is only cleaned.
        QCOMPARE(QGetAbsolutePath(QStringLiteral("/var//data/")), QStringLiteral("/var/data"));

        // Without the variable, the home lies in the user's general data folder.
        qunsetenv("HARRIER_DESK_HOME");
        QCOMPARE(QGetClientHomePath(), QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                                           QStringLiteral("/Harrier-Desk"));
    }

    void theLanguageTable()
    {
        // The program ships En and Cn.
        const QVector<LanguageInfo>& table = m_store->vecLanguageInfo;
        QVERIFY(table.size() >= 3);
        QCOMPARE(table.at(0).strLanguageName, QStringLiteral("En"));
        QCOMPARE(table.at(1).strLanguageName, QStringLiteral("Cn"));
        QCOMPARE(m_store->getLanguageNameByID(2), std::string("中文"));
        // IDs count from 1 and the table from 0, so the entry at index 1, Cn, has the ID 2. Each
        // name has to lead back to its ID, which would fail if two languages shared a name.
        for (int i = 0; i < table.size(); ++i) {
            const bool shipped = i < 2;
            QCOMPARE(table.at(i).bInstalled, static_cast<unsigned char>(shipped ? 1 : 0));
            const int id = i + 1;
            QCOMPARE(m_store->getLanguageIDByName(m_store->getLanguageNameByID(id)), id);
        }
        // The IDs just outside the table give an empty name, and an unknown name gives 0, which is
        // no language's ID.
        QCOMPARE(m_store->getLanguageNameByID(0), std::string());
        QCOMPARE(m_store->getLanguageNameByID(table.size() + 1), std::string());
        QCOMPARE(m_store->getLanguageIDByName("Klingon"), 0);
        QCOMPARE(m_store->getLanguageIDByName("english"), 0);
    }

    // Built on a folder of its own: the program's folder is shared with tests running alongside.
    void aLanguageCountsOnceItsFolderHoldsAFile()
    {
        QTemporaryDir program;
        const QString languages = program.filePath(QStringLiteral("Languages"));
        // The folder does not exist yet. The table still lists every known language, all as not
        // installed, and supplies the folder names used below.
        const QVector<LanguageInfo> known = BuildLanguageTable(languages);
        QVERIFY(
            std::all_of(known.begin(), known.end(), [](const LanguageInfo& l) { return l.bInstalled == 0; }));

        QVERIFY(QDir().mkpath(languages + QStringLiteral("/Cn")));
        QVERIFY(QDir().mkpath(languages + QLatin1Char('/') + known.at(2).strLanguageName));
        QVERIFY(QDir().mkpath(languages + QLatin1Char('/') + known.at(3).strLanguageName));
        // Two different kinds of file are used, a language.ini here and a .qm file for index 2;
        // either one makes its language count as installed.
        WriteBytes(languages + QStringLiteral("/Cn/language.ini"), "[Language]\n");
        WriteBytes(languages + QLatin1Char('/') + known.at(2).strLanguageName + QStringLiteral("/lang.qm"),
                   "x");
        const QVector<LanguageInfo> table = BuildLanguageTable(languages);
        // Folders decide only the installed mark, never which languages are listed.
        QCOMPARE(table.size(), known.size());
        for (int i = 0; i < table.size(); ++i) {
            const bool installed = i == 1 || i == 2; // index 3 has an empty folder
            QCOMPARE(table.at(i).bInstalled, static_cast<unsigned char>(installed ? 1 : 0));
        }
    }

    void languageDatabaseSwitchReportsItsStatus_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<int>("limit"); // bytes a file may take; 0: no limit
        QTest::addColumn<int>("status");
        // The statuses: 0 for a written record, 1 for an ID that is not in the table, 2 for a
        // known language that is not installed and 3 when the record cannot be written.
        QTest::newRow("installed") << 2 << 0 << 0;
        QTest::newRow("installed, full disk") << 2 << 16 << 3;
        QTest::newRow("not installed") << 3 << 0 << 2;
        QTest::newRow("unknown") << 99 << 0 << 1;
        QTest::newRow("none") << 0 << 0 << 1;
    }

    void languageDatabaseSwitchReportsItsStatus()
    {
        QFETCH(int, id);
        QFETCH(int, limit);
        QFETCH(int, status);
        QFile::remove(QSystem::LanguageDatabasePath());
        {
            std::unique_ptr<FileSizeLimit> sizeLimit;
            if (limit > 0)
                sizeLimit = std::make_unique<FileSizeLimit>(rlim_t(limit));
            QCOMPARE(m_store->ImportLangChangeDB(id), status);
        }
        // The trailing * also matches temporary or backup files, so a failed switch must leave
        // nothing at all behind and a successful one just the record.
        QCOMPARE(QDir(QgetConfBasePath())
                     .entryList({QStringLiteral("LanguageDB.json*")}, QDir::Files | QDir::Hidden)
                     .size(),
                 status == 0 ? 1 : 0);
        QFile record(QSystem::LanguageDatabasePath());
        // The record exists exactly when the switch reported success.
        QCOMPARE(record.open(QIODevice::ReadOnly), status == 0);
        if (status == 0)
            QCOMPARE(record.permissions(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                               QFileDevice::ReadUser | QFileDevice::WriteUser);
        if (status == 0)
            QCOMPARE(QJsonDocument::fromJson(record.readAll())
                         .object()
                         .value(QStringLiteral("languageId"))
                         .toInt(),
                     id);
    }

    void deviceTimeCheckSetsOnlineDevices()
    {
        KestrelLogicService* logic = KestrelLogicService::GetInstance();
        // The service is a shared instance like the store, so devices are removed before the test
        // for a correct count and again after it.
        logic->RemoveAllDevices();
        KestrelDevice device;
        device.bOnline = true;
        // Ten minutes off, far beyond the tolerance used below.
        device.iClockOffsetMs = 600000;
        const qint64 online = logic->AddDevice(device);
        device.bOnline = false;
        const qint64 offline = logic->AddDevice(device);
        // The result is the number of devices set: one of the two is online.
        QCOMPARE(m_store->SetDeviceTimeAsLocalPCTime(), 1);
        KestrelDevice after;
        QVERIFY(logic->GetDevice(online, &after));
        // Leaves some seconds for the time that passes during the calls.
        QVERIFY(qAbs(after.iClockOffsetMs) < 5000);
        QVERIFY(logic->GetDevice(offline, &after));
        // The offline device keeps its offset untouched.
        QCOMPARE(after.iClockOffsetMs, qint64(600000));
        logic->RemoveAllDevices();
    }

    // First checks that both providers replace the real queries, then removes them and asks about
    // real folders.
    void needModifyAndFreeSpace()
    {
        QString asked;
        QSystem::SetNeedModifyProvider([&asked](const QString& path) {
            asked = path;
            return true;
        });
        QCommon::SetDiskFreeSpaceProvider([](const QString&) { return qint64(12); });
        // Destroyed before asked, to which the provider refers, and on every way out, so neither
        // provider reaches a later test.
        const auto restore = qScopeGuard([] {
            QSystem::SetNeedModifyProvider({});
            QCommon::SetDiskFreeSpaceProvider({});
        });
        QVERIFY(QSystem::NeedModify(QStringLiteral("C:/Program Files/x")));
        QCOMPARE(asked, QStringLiteral("C:/Program Files/x"));
        QCOMPARE(QCommon::GetDiskFreeSpaceMB(QStringLiteral("/anywhere")), qint64(12));

        QSystem::SetNeedModifyProvider({});
        QCommon::SetDiskFreeSpaceProvider({});
        const QString writable = m_home->path();
        // Two levels that are still missing: both queries have to answer from the nearest folder
        // that exists.
        const QString notYetThere = writable + QStringLiteral("/new/deeper");
        QVERIFY(!QSystem::NeedModify(writable));
        QVERIFY(!QSystem::NeedModify(notYetThere));
        QVERIFY(QCommon::GetDiskFreeSpaceMB(writable) >= 0);
        QVERIFY(QCommon::GetDiskFreeSpaceMB(notYetThere) >= 0);
        QCOMPARE(QCommon::GetDiskFreeSpaceMB(QString()), qint64(-1));

        const QString locked = writable + QStringLiteral("/locked");
        QVERIFY(QDir().mkpath(locked));
        // Without the write bit, nothing new can be created in here by an ordinary user.
        QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        const auto unlock = qScopeGuard([&] {
            QFile::setPermissions(locked,
                                  QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        });
        // Rights like root's ignore the missing bit. The skip comes this late so that the checks
        // above run for every user.
        if (QFileInfo(locked).isWritable())
            QSKIP("running with rights that write everywhere");
        // Asks about a folder still to create; the read-only parent decides.
        QVERIFY(QSystem::NeedModify(locked + QStringLiteral("/Capture")));
    }

    void makeRelativeSoundPath_data()
    {
        // Has no slash at its end, so the rows add one, and the sibling row can be built by
        // continuing the name.
        const QString sounds = QGetSoundDirPath();
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("expected");
        QTest::newRow("in the sound folder") << sounds + "/alarm.wav"
                                             << "alarm.wav";
        QTest::newRow("below it") << sounds + "/sub/fire.wav"
                                  << "sub/fire.wav";
        // The path is cleaned before it is compared: //sub/../bell.wav becomes /bell.wav, which
        // leaves bell.wav.
        QTest::newRow("unclean path inside") << sounds + "//sub/../bell.wav"
                                             << "bell.wav";
        // A file outside the sound folder keeps its full path, as there is no short form for it.
        QTest::newRow("elsewhere") << "/home/op/bell.wav"
                                   << "/home/op/bell.wav";
        // Starts with the same text as the sound folder but lies beside it. Cutting off the prefix
        // without looking for the slash after it would give Extra/bell.wav.
        QTest::newRow("sibling with the same prefix")
            << sounds + "Extra/bell.wav" << sounds + "Extra/bell.wav";
        // Running the function on its own result changes nothing, and an empty path stays empty.
        QTest::newRow("already relative") << "bell.wav"
                                          << "bell.wav";
        QTest::newRow("empty") << ""
                               << "";
    }

    void makeRelativeSoundPath()
    {
        QFETCH(QString, path);
        QFETCH(QString, expected);
        QCOMPARE(QSystem::MakeRelativeSoundPath(path), expected);
    }
};

QTEST_GUILESS_MAIN(tst_QSystem)
#include "tst_QSystem.moc"
