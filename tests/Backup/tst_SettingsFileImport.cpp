// Settings files (*.sde) and backups staged for this PC: what they may set goes through the
// store's own checks; passwords, the programs this PC runs and folders outside the client's
// home stay this PC's; the operator is told what was dropped.
#include "CredentialStore.h"
#include "FileTestSupport.h"
#include "LxMessageNotify.h"
#include "QRestoreAndBackup.h"
#include "QSystem.h"
#include "SafeFileIO.h"
#include "SettingsFileImport.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include <sys/stat.h>

namespace {

// The three groups the PC is given settings files for in init(). The tests loop over them to check
// each file's permissions or to delete the files, so a group missing here would go unchecked.
const QStringList kGroups{QStringLiteral("NorConfig"), QStringLiteral("FileConfig"),
                          QStringLiteral("AlarmConfig")};
// On Unix, Qt reports mode 0600 as both the Owner and the User flags when the running user owns
// the file. The comparisons are for equality, so both pairs are needed; with the Owner flags alone
// a correct 0600 file would fail.
const QFileDevice::Permissions kOwnerFile =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser;

// Wraps the groups in the envelope of a settings file. They are pasted in as raw text, so the
// caller must pass a complete JSON object, braces included.
QByteArray SettingsFile(const QByteArray& groups)
{
    return "{\"format\": \"Harrier-Desk settings\", \"formatVersion\": 1, \"groups\": " + groups + "}";
}

// The form in which a password sits in a settings file while no keyring is reachable: plain
// base64. Base64 is pure ASCII, so the Latin-1 conversion loses nothing.
QString Encoded(const char* secret)
{
    return QString::fromLatin1(QByteArray(secret).toBase64());
}

} // namespace

// Runs imports and restores against a real home directory. init() gives each case a new home with
// known PC values; the tests then stage a file, compare the staged group files with a table, and
// in the fuller cases put them in place and reload them through the store. The store is one object
// shared by all cases, so its fields carry over in memory; the cases rely on init() to load and
// set what they compare.
class tst_SettingsFileImport : public QObject
{
    Q_OBJECT

    QString m_base;
    // Replaced in init() for each case, which deletes the previous case's directory with
    // everything in it. Files written outside this directory have to be removed by the test
    // itself.
    std::unique_ptr<QTemporaryDir> m_home;
    QSystem* m_store = nullptr;

    // Only builds a path and creates nothing; with no argument it gives the home itself. It
    // dereferences m_home, so it may be called only after init() has run for the first time.
    QString Home(const QString& relative = QString()) const
    {
        return relative.isEmpty() ? m_home->path() : m_home->filePath(relative);
    }

    // Qt Test builds a test's whole data table before init() makes the home for its first row, so
    // the tables cannot contain the real path. They write $HOME, and this fills it in while the
    // row runs. The text is taken by value, so the table's copy stays unchanged.
    QByteArray WithHome(QByteArray text) const { return text.replace("$HOME", Home().toUtf8()); }

    // Checks "Group/key" -> value (strings may name $HOME) in the group files below folder;
    // a null value: the key is absent.
    void CheckGroups(const QString& folder, const QVariantMap& expected) const
    {
        // QVERIFY2 below returns from this helper only. The failure is recorded, but the calling
        // test carries on with its next line.
        for (auto it = expected.begin(); it != expected.end(); ++it) {
            // Splits at the first slash: "NorConfig/strSkin" gives the group "NorConfig", which
            // names the file, and the key "strSkin" inside it.
            const QString group = it.key().section(QLatin1Char('/'), 0, 0);
            const QString key = it.key().section(QLatin1Char('/'), 1);
            const QJsonObject stored = ReadJson(folder + QStringLiteral("/Config/") + group + ".json");
            QVariant value = it.value();
            // Only plain strings get $HOME filled in; numbers, booleans and string lists are
            // compared as they stand.
            if (value.userType() == QMetaType::QString)
                value = QString::fromUtf8(WithHome(value.toString().toUtf8()));
            // An absent key reads back as Undefined, so a null QVariant is turned into Undefined
            // to match it. A key that is present with a JSON null would not match.
            const QJsonValue want =
                value.isNull() ? QJsonValue(QJsonValue::Undefined) : QJsonValue::fromVariant(value);
            // The value is wrapped in an array because a JSON document can only hold an array or
            // an object. The cut at 200 characters keeps the megabyte string out of the test log
            // should that row fail.
            QVERIFY2(
                stored.value(key) == want,
                qPrintable(it.key() + QStringLiteral(": ") +
                           QString::fromUtf8(
                               QJsonDocument(QJsonArray{stored.value(key)}).toJson(QJsonDocument::Compact))
                               .left(200)));
        }
    }

private slots:
    void initTestCase()
    {
        // Has to be read here, because init() overwrites the same variable with each case's own
        // home. An unset variable leaves the path empty, and mkpath() then fails the run before
        // any case starts.
        m_base = qEnvironmentVariable("HARRIER_DESK_HOME");
        QVERIFY(QDir().mkpath(m_base));
        // No keyring: the passwords are kept in the settings files, encoded.
        CredentialStore::SetUnreachable(true);
        // Fetched after the keyring is switched off, so that whatever the store does on first use
        // already runs without it.
        m_store = QSystem::GetInstance();
    }

    // This PC: its own passwords, program, backup folder and a few values of its own.
    void init()
    {
        // The X's are replaced by random characters, so cases do not collide. Each home lies
        // directly below m_base, which makes m_base a handy target for the link that leads out of
        // the home.
        m_home = std::make_unique<QTemporaryDir>(m_base + QStringLiteral("/case-XXXXXX"));
        QVERIFY(m_home->isValid());
        // Set before the load and the writes, so that they work on the new home and not on the
        // previous case's.
        qputenv("HARRIER_DESK_HOME", Home().toLocal8Bit());
        // The new home is still empty, so this also requires a load without any settings files to
        // succeed.
        QVERIFY(m_store->LoadConfing());
        // These values are chosen to be recognisable later. With 45 journal days, for example, a
        // kept value can be told from the 30 that a PC without settings files ends up with.
        m_store->strSMTPPassword = QStringLiteral("pc-mail");
        m_store->strAttSMTPPassword = QStringLiteral("pc-att");
        m_store->strLanguageArchiver = QStringLiteral("/opt/pc/7z");
        m_store->iJournalSaveDays = 45;
        m_store->strSkin = QStringLiteral("DustyBlue");
        m_store->strBackupPath = Home(QStringLiteral("UserData/PcBackup"));
        m_store->strPicturePath = Home(QStringLiteral("Pictures"));
        m_store->iSMTPPort = 2525;
        // Puts the values on disk as this PC's current settings, the ones an import has to keep
        // wherever a file is refused or silent.
        QVERIFY(m_store->WriteNorConfig() && m_store->WriteFileConfig() && m_store->WriteAlarmConfig());
        // hostileSettingsFiles() creates its link inside this folder, so the folder has to exist
        // first.
        QVERIFY(QDir().mkpath(Home(QStringLiteral("UserData"))));
    }

    void hostileSettingsFiles_data()
    {
        QTest::addColumn<QString>("kind"); // "json", "fifo", "devzero"
        QTest::addColumn<QByteArray>("groups");
        QTest::addColumn<QStringList>("notes"); // none when refused
        QTest::addColumn<QVariantMap>("expected");

        // What the password keys must still hold after an import. The InStore flags are false
        // because the keyring is unreachable and the encoded fallbacks are used instead.
        const QVariantMap pcPasswords{
            {"NorConfig/strAttSMTPPasswordFallback", Encoded("pc-att")},
            {"NorConfig/strAttSMTPPasswordInStore", false},
            {"AlarmConfig/strSMTPPasswordFallback", Encoded("pc-mail")},
            {"AlarmConfig/strSMTPPasswordInStore", false},
            {"NorConfig/strLanguagePackagePassword", "qomfix71539468"},
        };
        // The PC's passwords of the groups the file holds.
        const auto with = [&pcPasswords](QVariantMap values, bool alarm = false) {
            // Without the alarm flag the AlarmConfig entries are left out, for rows whose file
            // holds only NorConfig. On a clash the PC's password replaces the row's own value.
            for (auto it = pcPasswords.begin(); it != pcPasswords.end(); ++it) {
                if (alarm || !it.key().startsWith(QLatin1String("AlarmConfig/")))
                    values.insert(it.key(), it.value());
            }
            return values;
        };
        // Filled in two steps: the first arg() replaces %1 with the count, the second replaces %2
        // with the names. Each call returns a copy, so the rows can share this template.
        const QString refused = QStringLiteral("%1 setting(s) were refused and keep their current value: %2");

        // An import merges. The file names only iPicSaveDays and strSMTPServer, so the 45 journal
        // days and port 2525 set by init() must survive beside them.
        QTest::newRow("a good file")
            << "json"
            << QByteArray(
                   R"({"NorConfig": {"iPicSaveDays": 31}, "AlarmConfig": {"strSMTPServer": "smtp.example.org"}})")
            << QStringList()
            << with({{"NorConfig/iPicSaveDays", 31},
                     {"NorConfig/iJournalSaveDays", 45},
                     {"AlarmConfig/strSMTPServer", "smtp.example.org"},
                     {"AlarmConfig/iSMTPPort", 2525}},
                    true);
        // Six password keys in two groups give a single note. This PC has no
        // strRSBOXPasswordFallback, so that key must stay absent and not be created with the
        // file's value.
        QTest::newRow("password fallback keys")
            << "json"
            << ("{\"NorConfig\": {\"iPicSaveDays\": 31, \"strAttSMTPPasswordFallback\": \"" +
                Encoded("evil").toUtf8() + "\", \"strRSBOXPasswordFallback\": \"" + Encoded("evil").toUtf8() +
                "\", \"strAttSMTPPasswordInStore\": true, \"strLanguagePackagePassword\": \"evil\"},"
                " \"AlarmConfig\": {\"strSMTPPasswordFallback\": \"" +
                Encoded("evil").toUtf8() + "\", \"strSMTPPasswordInStore\": true}}")
            << QStringList{"Passwords are not taken from settings files; this PC's own were kept."}
            << with({{"NorConfig/iPicSaveDays", 31}, {"NorConfig/strRSBOXPasswordFallback", QVariant()}},
                    true);
        // One bad value does not spoil its group: iPicSaveDays is still taken. The four refused
        // names come from both groups but are listed in one alphabetical order. The list of six
        // receivers is refused as a whole, not shortened.
        QTest::newRow("out of range and wrong types")
            << "json"
            << QByteArray(R"({"NorConfig": {"iJournalSaveDays": 0, "strSkin": 5, "iPicSaveDays": 31},
                              "AlarmConfig": {"iSMTPPort": "x", "lstSMTPReceivers": ["a", "b", "c", "d", "e", "f"]}})")
            << QStringList{refused.arg(4).arg("iJournalSaveDays, iSMTPPort, lstSMTPReceivers, strSkin")}
            << with({{"NorConfig/iJournalSaveDays", 45},
                     {"NorConfig/strSkin", "DustyBlue"},
                     {"NorConfig/iPicSaveDays", 31},
                     {"AlarmConfig/iSMTPPort", 2525},
                     {"AlarmConfig/lstSMTPReceivers", QStringList{QString()}}},
                    true);
        // Builds 20000 numbered keys plus one key of 5000 letters, 20001 in all. Padding to five
        // digits, 7 becoming k00007, makes text order equal number order, so the note's first ten
        // names are predictable. The long key sorts after them and is covered by the dots.
        QByteArray unknown = "{\"NorConfig\": {\"iPicSaveDays\": 31";
        for (int i = 0; i < 20000; ++i)
            unknown += ", \"k" + QByteArray::number(i).rightJustified(5, '0') + "\": 1";
        unknown += ", \"" + QByteArray(5000, 'n') + "\": 1}}";
        QTest::newRow("20 000 unknown keys")
            << "json" << unknown
            << QStringList{"20001 unknown setting(s) were ignored: k00000, k00001, k00002, k00003, k00004, "
                           "k00005, k00006, k00007, k00008, k00009, ..."}
            << with({{"NorConfig/iPicSaveDays", 31},
                     {"NorConfig/k00000", QVariant()},
                     {"NorConfig/k19999", QVariant()}});
        // 1 << 20 is 1048576 characters. The oversized value is refused by itself, while the
        // record folder in the same group is taken.
        QTest::newRow("a megabyte string")
            << "json"
            << ("{\"FileConfig\": {\"strRecordPath\": \"$HOME/Rec\", \"strPicturePath\": \"" +
                QByteArray(1 << 20, 'x') + "\"}}")
            << QStringList{refused.arg(1).arg("strPicturePath")}
            << QVariantMap{{"FileConfig/strPicturePath", "$HOME/Pictures"},
                           {"FileConfig/strRecordPath", "$HOME/Rec"}};
        QTest::newRow("the language archiver")
            << "json"
            << QByteArray(R"({"NorConfig": {"strLanguageArchiver": "/tmp/evil.sh", "iPicSaveDays": 31}})")
            << QStringList{refused.arg(1).arg("strLanguageArchiver")}
            << with({{"NorConfig/strLanguageArchiver", "/opt/pc/7z"}, {"NorConfig/iPicSaveDays", 31}});
        // Naming the program this PC already uses changes nothing, so there is nothing to tell the
        // operator and the list of notes stays empty.
        QTest::newRow("the language archiver this PC has")
            << "json" << QByteArray(R"({"NorConfig": {"strLanguageArchiver": "/opt/pc/7z"}})")
            << QStringList() << with({{"NorConfig/strLanguageArchiver", "/opt/pc/7z"}});
        // The two folders are judged separately: the one outside the home is refused, and the one
        // inside is accepted from the same group.
        QTest::newRow("backup folders in and outside the home")
            << "json" << QByteArray(R"({"NorConfig": {"strBackupPath": "/etc/cron.d",
                                            "strPlatConfigBackupPath": "$HOME/UserData/Plat2"}})")
            << QStringList{refused.arg(1).arg("strBackupPath")}
            << QVariantMap{{"NorConfig/strBackupPath", "$HOME/UserData/PcBackup"},
                           {"NorConfig/strPlatConfigBackupPath", "$HOME/UserData/Plat2"}};
        // Both paths begin with the home's own text yet end outside it. The first climbs from
        // UserData to the home and on to its parent; the second follows the link "out" to m_base.
        // A comparison of prefixes alone would accept both. The second key goes back to a folder
        // init() did not set, the store's own default.
        QTest::newRow("backup folders up and out, or through a link out")
            << "json" << QByteArray(R"({"NorConfig": {"strBackupPath": "$HOME/UserData/../../elsewhere",
                                            "strPlatConfigBackupPath": "$HOME/UserData/out/plat"}})")
            << QStringList{refused.arg(2).arg("strBackupPath, strPlatConfigBackupPath")}
            << QVariantMap{{"NorConfig/strBackupPath", "$HOME/UserData/PcBackup"},
                           {"NorConfig/strPlatConfigBackupPath", "$HOME/UserData/BackupPlatConfig"}};
        // A relative folder is kept exactly as written and is not turned into an absolute path.
        QTest::newRow("a relative backup folder")
            << "json" << QByteArray(R"({"NorConfig": {"strBackupPath": "UserData/Relative"}})")
            << QStringList() << QVariantMap{{"NorConfig/strBackupPath", "UserData/Relative"}};
        // Opening a FIFO for reading normally blocks until a writer appears, and reading /dev/zero
        // never reaches an end. Both have to be turned down, not read to the end. The test returns
        // early for these rows, so they need no expected values.
        QTest::newRow("a FIFO named x.sde") << "fifo" << QByteArray() << QStringList() << QVariantMap();
        QTest::newRow("a link to /dev/zero named x.sde")
            << "devzero" << QByteArray() << QStringList() << QVariantMap();
    }

    // Each row is checked at up to three points with the same table: in the staging folder, after
    // it is put in place, and after the store has loaded and saved it. A difference therefore
    // shows which step caused it.
    void hostileSettingsFiles()
    {
        QFETCH(QString, kind);
        QFETCH(QByteArray, groups);
        QFETCH(QStringList, notes);
        QFETCH(QVariantMap, expected);
        // A link below the home that leads out of it.
        QVERIFY(QFile::link(m_base, Home(QStringLiteral("UserData/out"))));
        const QString file = Home(QStringLiteral("in/x.sde"));
        QVERIFY(QDir().mkpath(Home(QStringLiteral("in"))));
        if (kind == QLatin1String("fifo"))
            QCOMPARE(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);
        else if (kind == QLatin1String("devzero"))
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), file));
        else
            WriteBytes(file, SettingsFile(WithHome(groups)));

        // Deliberately not created here, so that a refused file can be shown to leave no staging
        // folder behind.
        const QString staging = Home(QStringLiteral("staging"));
        QVector<BackupEntry> entries;
        QString reason;
        QStringList told;
        const bool staged = SettingsFileImport::Stage(file, staging, &entries, &reason, &told);
        // The two special files must be refused. The JSON rows must all be staged, however many of
        // their settings were dropped.
        QCOMPARE(staged, kind == QLatin1String("json"));
        if (!staged) {
            // A refusal has to leave no trace: no staging folder, and nothing in the import folder
            // when the same file goes through CopyImportWaitDir().
            QVERIFY2(reason.contains(QStringLiteral("cannot be read")), qPrintable(reason));
            QVERIFY(!SafeFileIO::Exists(staging));
            QVERIFY(!QRestoreAndBackup::CopyImportWaitDir(file));
            QVERIFY(QDir(QGetImportDirPath()).isEmpty());
            return;
        }
        CheckGroups(staging, expected);
        QCOMPARE(told, notes);
        // Entry paths are relative to the staging folder. Folders are skipped because they need
        // the execute bit and so cannot have a plain file's mode.
        for (const BackupEntry& entry : entries) {
            if (!entry.folder)
                QCOMPARE(QFile::permissions(staging + QLatin1Char('/') + entry.path), kOwnerFile);
        }

        // The whole way: staged, put in place, loaded and saved again by the store.
        QVERIFY(QRestoreAndBackup::CopyImportWaitDir(file));
        // Zero means success. This step puts the staged files in place of the ones init() wrote.
        QCOMPARE(QRestoreAndBackup::ApplyStagedImport(), 0);
        CheckGroups(Home(), expected);
        // Covers the groups the row does not mention too, since their files must also be the
        // owner's alone after the import.
        for (const QString& group : kGroups)
            QCOMPARE(QFile::permissions(QSystem::SettingsFilePath(group)), kOwnerFile);
        // The store now reads the imported files itself. No notices and unchanged values after
        // saving show that it accepts everything the staging let through.
        QVERIFY(m_store->LoadConfing());
        QCOMPARE(QSystem::TakeLoadNotices(), QStringList());
        QVERIFY(m_store->WriteNorConfig() && m_store->WriteFileConfig() && m_store->WriteAlarmConfig());
        CheckGroups(Home(), expected);
    }

    // A PC without settings files holds no password in the credential store: the staged files
    // say so, so that no start asks the store for one that never existed.
    void aPCWithoutSettingsAsksTheStoreForNothing()
    {
        // The .bak copies go as well, so that no earlier settings remain beside the deleted files.
        // One may not exist, so that result is not checked.
        for (const QString& group : kGroups) {
            QVERIFY(QFile::remove(QSystem::SettingsFilePath(group)));
            QFile::remove(QSystem::SettingsFilePath(group) + QStringLiteral(".bak"));
        }
        const QString file = Home(QStringLiteral("in.sde"));
        WriteBytes(file,
                   SettingsFile(R"({"NorConfig": {"iPicSaveDays": 31}, "AlarmConfig": {"iSMTPPort": 465}})"));
        const QString staging = Home(QStringLiteral("staging"));
        QVector<BackupEntry> entries;
        QString reason;
        // The list for the notes is optional: null is passed here, and the staging must still
        // succeed.
        QVERIFY(SettingsFileImport::Stage(file, staging, &entries, &reason, nullptr));
        // The store object still holds 45 journal days in memory from init(). The expected 30
        // shows that the gap is filled from the defaults and not from that object.
        CheckGroups(staging, {{"NorConfig/strAttSMTPPasswordInStore", false},
                              {"NorConfig/strRSBOXPasswordInStore", false},
                              {"NorConfig/iPicSaveDays", 31},
                              {"NorConfig/iJournalSaveDays", 30},
                              {"AlarmConfig/strSMTPPasswordInStore", false},
                              {"AlarmConfig/iSMTPPort", 465}});
        // Neither this PC nor the file has a FileConfig group, so none may be made up.
        QVERIFY(!SafeFileIO::Exists(staging + QStringLiteral("/Config/FileConfig.json")));
    }

    // A backup restores this PC's data, its passwords too, but never the programs it runs.
    void backupsKeepThisPCsPrograms_data()
    {
        QTest::addColumn<QString>("pcArchiver");     // empty: this PC has no settings file
        QTest::addColumn<QString>("backupArchiver"); // empty: the backup names none
        QTest::addColumn<QString>("expected");       // empty: none, the default applies
        QTest::addColumn<QStringList>("notes");
        // The staging folder holds the key in both NorConfig.json and its .bak, yet the operator
        // is told of one setting, not two.
        const QStringList kept{
            "1 setting(s) that only this PC may set keep their current value: strLanguageArchiver"};
        QTest::newRow("another program") << "/opt/pc/7z"
                                         << "/tmp/evil.sh"
                                         << "/opt/pc/7z" << kept;
        QTest::newRow("the same program") << "/opt/pc/7z"
                                          << "/opt/pc/7z"
                                          << "/opt/pc/7z" << QStringList();
        // With no value of its own to put in place, the backup's program is removed from the file
        // and the default applies. The operator is still told.
        QTest::newRow("this PC has no settings file") << ""
                                                      << "/tmp/evil.sh"
                                                      << "" << kept;
        QTest::newRow("the backup names none") << "/opt/pc/7z"
                                               << ""
                                               << "/opt/pc/7z" << QStringList();
    }

    // Calls KeepLocalSettings() directly on a staging folder built by hand, so no backup archive
    // is needed. It rewrites the staged files in place.
    void backupsKeepThisPCsPrograms()
    {
        QFETCH(QString, pcArchiver);
        QFETCH(QString, backupArchiver);
        QFETCH(QString, expected);
        QFETCH(QStringList, notes);
        if (pcArchiver.isEmpty()) {
            QVERIFY(QFile::remove(QSystem::SettingsFilePath(QStringLiteral("NorConfig"))));
            QFile::remove(QSystem::SettingsFilePath(QStringLiteral("NorConfig")) + QStringLiteral(".bak"));
        }
        const QString staging = Home(QStringLiteral("staging"));
        // Unlike a settings file, a backup brings its passwords along, so "backup-att" must
        // survive although this PC's own is "pc-att".
        QJsonObject fromBackup{{"iPicSaveDays", 31}, {"strAttSMTPPasswordFallback", Encoded("backup-att")}};
        if (!backupArchiver.isEmpty())
            fromBackup.insert("strLanguageArchiver", backupArchiver);
        // The main file and its .bak get the same contents and the same checks; the backup's
        // program must not survive in either.
        const QStringList files{"Config/NorConfig.json", "Config/NorConfig.json.bak"};
        for (const QString& name : files)
            WriteBytes(staging + QLatin1Char('/') + name, QJsonDocument(fromBackup).toJson());
        WriteBytes(staging + QStringLiteral("/Config/AlarmConfig.json"), "{\"iSMTPPort\": 465}");
        // JSON that breaks off in the middle and cannot be parsed. It must not make the call fail,
        // but its permissions still have to be narrowed.
        WriteBytes(staging + QStringLiteral("/Config/NorConfig.json.corrupt-1"),
                   "{\"strLanguageArchiver\": ");

        QStringList told;
        QVERIFY(SettingsFileImport::KeepLocalSettings(staging, &told));
        for (const QString& name : files) {
            const QJsonObject staged = ReadJson(staging + QLatin1Char('/') + name);
            QCOMPARE(staged.value("strLanguageArchiver"),
                     expected.isEmpty() ? QJsonValue(QJsonValue::Undefined) : QJsonValue(expected));
            QCOMPARE(staged.value("iPicSaveDays").toInt(), 31);
            QCOMPARE(staged.value("strAttSMTPPasswordFallback").toString(), Encoded("backup-att"));
        }
        QCOMPARE(ReadJson(staging + QStringLiteral("/Config/AlarmConfig.json")).value("iSMTPPort").toInt(),
                 465);
        QCOMPARE(told, notes);
        // Every settings file may hold a password's fallback: the owner's alone.
        const QFileInfoList all =
            QDir(staging + QStringLiteral("/Config")).entryInfoList(QDir::Files | QDir::Hidden);
        // NorConfig.json, its .bak, the corrupt copy and AlarmConfig.json: nothing was added or
        // removed.
        QCOMPARE(all.size(), 4);
        for (const QFileInfo& info : all)
            QVERIFY2(info.permissions() == kOwnerFile, qPrintable(info.fileName()));
    }

    // The whole way of a data backup made here, restored after this PC changed its program.
    void aRestoredBackupKeepsThisPCsProgram()
    {
        // The backup records 33 days and the program /opt/pc/7z. Both are changed on this PC
        // afterwards, so the restore must bring back the first and leave the second alone.
        m_store->iPicSaveDays = 33;
        QVERIFY(m_store->WriteNorConfig());
        // Kept in m_base under the case's unique directory name, so it lies outside the home being
        // backed up. The temporary directory does not cover it, hence the removal at the end.
        const QString backup =
            m_base + QStringLiteral("/") + QFileInfo(Home()).fileName() + QStringLiteral(".dedata");
        QCOMPARE(QRestoreAndBackup::BackupSystemData(backup), 0);
        m_store->iPicSaveDays = 44;
        m_store->strLanguageArchiver = QStringLiteral("/opt/new/7z");
        QVERIFY(m_store->WriteNorConfig());

        // The staging tells the operator what it kept, in a notice.
        QStringList told;
        // The lambda holds a reference to the local list, so the connection is cut as soon as the
        // staging is done. Only notices from CopyImportWaitDir() are collected.
        const QMetaObject::Connection notices =
            QObject::connect(LxSingleton<LxMessageNotify>::Instance(), &LxMessageNotify::SignalNotified,
                             [&told](int, const QString&, const QString& text) { told << text; });
        QVERIFY(QRestoreAndBackup::CopyImportWaitDir(backup));
        QObject::disconnect(notices);
        QCOMPARE(QRestoreAndBackup::ApplyStagedImport(), 0);
        QVERIFY(m_store->LoadConfing());
        // 33 comes from the backup and replaces the 44 saved later; the program is the one this PC
        // had at the time of the restore.
        QCOMPARE(m_store->iPicSaveDays, 33);
        QCOMPARE(m_store->strLanguageArchiver, QStringLiteral("/opt/new/7z"));
        QCOMPARE(told, QStringList{"1 setting(s) that only this PC may set keep their current value: "
                                   "strLanguageArchiver"});
        for (const QString& group : kGroups)
            QCOMPARE(QFile::permissions(QSystem::SettingsFilePath(group)), kOwnerFile);
        QFile::remove(backup);
    }

    // --export-settings on a full disk: the real shell, with a file-size limit of its own.
    void exportOnAFullDiskFails_data()
    {
        QTest::addColumn<int>("blocks"); // of 512 bytes; 0: no limit
        QTest::newRow("room enough") << 0;
        // Four blocks of 512 bytes let the child write at most 2048 bytes to a file.
        QTest::newRow("a full disk") << 4;
    }

    void exportOnAFullDiskFails()
    {
        QFETCH(int, blocks);
        const QString folder = Home(QStringLiteral("exports"));
        QVERIFY(QDir().mkpath(folder));
        const QString file = folder + QStringLiteral("/settings.sde");
        QProcess shell;
        shell.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // The limit is the child's own; SIGXFSZ is ignored so a write past it fails instead.
        const QString limit = blocks > 0 ? QStringLiteral("ulimit -f %1; ").arg(blocks) : QString();
        // After -c and the script, sh takes the next argument as $0 and the rest as "$@", so paths
        // with spaces need no quoting. exec keeps the limit and the ignored signal and makes the
        // exit code the program's own.
        shell.start(QStringLiteral("/bin/sh"),
                    {QStringLiteral("-c"),
                     QStringLiteral("trap '' XFSZ; ") + limit + QStringLiteral("exec \"$0\" \"$@\""),
                     QStringLiteral(HARRIER_SHELL_PATH), QStringLiteral("--home"), Home(),
                     QStringLiteral("--export-settings"), file});
        QVERIFY(shell.waitForFinished(120000));
        // A program ended by a signal would show up here, so the exit codes compared below are
        // ones it returned itself.
        QCOMPARE(shell.exitStatus(), QProcess::NormalExit);
        if (blocks == 0) {
            QCOMPARE(shell.exitCode(), 0);
            // Proves that the export exceeds 2048 bytes. If it were smaller, the limited row would
            // never reach its limit and would test nothing.
            QVERIFY2(QFileInfo(file).size() > 4 * 512, "the file must be larger than the limit");
            QCOMPARE(QFile::permissions(file), kOwnerFile);
            QVERIFY(ReadJson(file).contains(QStringLiteral("groups")));
            return;
        }
        QVERIFY(shell.exitCode() != 0);
        // Hidden and special entries are listed too, so neither half an export nor a temporary
        // file may be left in the folder.
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList());
    }
};

// Supplies main() with a QCoreApplication and no GUI, so no display is needed. The moc file is
// included below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(tst_SettingsFileImport)
#include "tst_SettingsFileImport.moc"
