// Backup formats and settings versions on real files: backups of format 2 (zstd) and 1 (gzip)
// restore alike; settings files and backups of an earlier settings version are migrated as
// they are staged, step by step; a fresh client's backup holds its settings and restores
// them; a backup that would hold nothing is refused and leaves no file.
#include "BackupTestSupport.h"
#include "QRestoreAndBackup.h"
#include "QSystem.h"
#include "SettingsMigration.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace BackupTest;

namespace {

// Text that does not parse, or whose top level is not an object, gives an empty object instead of
// an error, so a caller that needs real content has to check a key or compare with a non-empty
// object.
QJsonObject Json(const QByteArray& bytes)
{
    return QJsonDocument::fromJson(bytes).object();
}

QJsonObject JsonFile(const QString& path)
{
    return Json(ReadFile(path));
}

// The manifest of a backup file, as its archive holds it.
QJsonObject ManifestOf(const QString& file)
{
    // The manifest is expected as the last item of the archive. An archive with no items gives an
    // empty object, so the version checks then read 0 and fail instead of last() being called on
    // an empty vector.
    const QVector<ArchiveItem> items = ReadArchive(file);
    return items.isEmpty() ? QJsonObject() : Json(items.last().data);
}

} // namespace

// Qt Test runs the private slots in the order they are declared and calls a function once for each
// row of its _data slot. The QSystem store is one object shared by all of them, so init() has to
// put it and the home folder back to a known state before each row.
class tst_BackupVersions : public QObject
{
    Q_OBJECT

private:
    // Parent folder of the per-row homes. It is read from HARRIER_DESK_HOME once, in
    // initTestCase(), because init() then points that same variable at the current row's home.
    QString m_base;
    // Owns the current home: resetting the pointer deletes the earlier folder with its files, and
    // the last one goes when the test object is destroyed.
    std::unique_ptr<QTemporaryDir> m_home;

    QString Home(const QString& relative) const { return m_home->filePath(relative); }

private slots:
    void initTestCase()
    {
        QSystem::GetInstance(); // loaded once, before any fixture
        LoadedStore();
        m_base = qEnvironmentVariable("HARRIER_DESK_HOME", QDir::tempPath());
        QVERIFY(QDir().mkpath(m_base));
    }

    // Runs before each row, not just once per function, so no row sees files or settings left by
    // the one before.
    void init()
    {
        // The XXXXXX is replaced with random characters, which keeps homes under a shared m_base
        // apart. The new folder is created before reset() deletes the old one.
        m_home.reset(new QTemporaryDir(m_base + QStringLiteral("/case-XXXXXX")));
        QVERIFY(m_home->isValid());
        qputenv("HARRIER_DESK_HOME", QFile::encodeName(m_home->path()));
        QSystem* store = QSystem::GetInstance();
        ResetStore();
        // These two paths live in the shared store, so they must follow the home to its new place;
        // otherwise they would still name a folder of an earlier row.
        store->strBackupPath = Home(QStringLiteral("UserData/Backup"));
        store->strPlatConfigBackupPath = Home(QStringLiteral("UserData/BackupPlatConfig"));
        // Holds the files a row exports or imports. It lies in the home but beside UserData, so
        // snapshots of UserData do not pick up the archives.
        QDir().mkpath(Home(QStringLiteral("outside")));
    }

    void migrationSteps_data()
    {
        QTest::addColumn<int>("group");
        QTest::addColumn<int>("from");
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QByteArray>("expected");
        // The enum travels through the table as an int, which QFETCH can handle without
        // registering a metatype; migrationSteps() casts it back.
        const int normal = int(SettingsGroup::Normal);
        QTest::newRow("1 to 2: the temperature count's reset spelled out")
            << normal << 1 << QByteArray(R"({"iResetTemperCount": 1, "iPicSaveDays": 31})")
            << QByteArray(R"({"iResetTemperatureCount": 1, "iPicSaveDays": 31})");
        // With both names present the new one wins: old 1 and new 0 give 0, and the old key is
        // dropped.
        QTest::newRow("1 to 2: a value under the new name is kept")
            << normal << 1 << QByteArray(R"({"iResetTemperCount": 1, "iResetTemperatureCount": 0})")
            << QByteArray(R"({"iResetTemperatureCount": 0})");
        // The rename has to reach into inheritedValues as well. There the 0 moves to the new name
        // beside the untouched iPicSaveDays of 30, so value and inherited value still stand under
        // the same key.
        QTest::newRow("1 to 2: a setting the operator has not set stays so")
            << normal << 1
            << QByteArray(
                   R"({"iResetTemperCount": 0, "inheritedValues": {"iResetTemperCount": 0, "iPicSaveDays": 30}})")
            << QByteArray(
                   R"({"iResetTemperatureCount": 0, "inheritedValues": {"iResetTemperatureCount": 0, "iPicSaveDays": 30}})");
        QTest::newRow("1 to 2: another group is left alone")
            << int(SettingsGroup::File) << 1 << QByteArray(R"({"iResetTemperCount": 1})")
            << QByteArray(R"({"iResetTemperCount": 1})");
        // The stored text equals that of the row above, but here the group is Normal and the
        // starting version is 2. The version alone decides whether a step runs; finding an old key
        // does not trigger one.
        QTest::newRow("2: already current, no step runs")
            << normal << 2 << QByteArray(R"({"iResetTemperCount": 1})")
            << QByteArray(R"({"iResetTemperCount": 1})");
    }

    void migrationSteps()
    {
        QFETCH(int, group);
        QFETCH(int, from);
        QFETCH(QByteArray, stored);
        QFETCH(QByteArray, expected);
        // Both sides are compared as parsed objects, so key order and spacing in the literals do
        // not matter.
        QCOMPARE(SettingsMigration::Upgrade(SettingsGroup(group), Json(stored), from), Json(expected));
    }

    void earlierSettingsAreMigrated_data()
    {
        QTest::addColumn<QString>("carrier");
        // The rows that carry no backup pass 0, which their branches never read.
        QTest::addColumn<int>("format"); // of a backup
        QTest::newRow("settings file of version 1") << "sde" << 0;
        QTest::newRow("gzip backup of settings version 1") << "backup" << 1;
        QTest::newRow("zstd backup of settings version 1") << "backup" << 2;
        QTest::newRow("the store's own file of version 1") << "store" << 0;
    }

    // Written by a client of settings version 1, which named the temperature count's reset
    // iResetTemperCount: the value arrives, and the settings file holds it under its name now.
    void earlierSettingsAreMigrated()
    {
        QFETCH(QString, carrier);
        QFETCH(int, format);
        QSystem* store = QSystem::GetInstance();
        const QByteArray old = R"({"iResetTemperCount": 1, "iPicSaveDays": 31})";
        if (carrier == QLatin1String("store")) {
            // Nothing is imported here: the old file is put straight in its place, and the
            // LoadConfing() call below has to cope with the old name itself.
            WriteFile(QSystem::SettingsFilePath(QStringLiteral("NorConfig")), old);
        } else if (carrier == QLatin1String("sde")) {
            const QString file = Home(QStringLiteral("outside/old.sde"));
            // The old settings are spliced in as the value of NorConfig; the closing braces end
            // groups and then the document.
            WriteFile(file, R"({"format": "Harrier-Desk settings", "formatVersion": 1, "clientVersion": "1.0",
                               "groups": {"NorConfig": )" +
                                old + "}}");
            QString reason;
            QStringList notes;
            QCOMPARE(QRestoreAndBackup::ImportAndApply(file, &reason, &notes), 0);
            QCOMPARE(notes, QStringList()); // nothing unknown: the old name is known to the migration
        } else {
            QVector<ArchiveItem> items{{QStringLiteral("Config"), ArchiveItem::Folder, {}},
                                       {QStringLiteral("Config/NorConfig.json"), ArchiveItem::File, old}};
            // The manifest is built from the items already in the list, so it is appended after
            // them, which also makes it the last item, where ManifestOf() looks for it.
            items.append(ManifestFor(items, QStringLiteral("data"))); // names no settings version
            const QString file = Home(QStringLiteral("outside/old.dedata"));
            QVERIFY(WriteArchive(file, WithFormatVersion(items, format)));
            // Restoring takes two calls in this order: the first stages the file, the second
            // applies what was staged.
            QVERIFY(QRestoreAndBackup::CopyImportWaitDir(file));
            QCOMPARE(QRestoreAndBackup::ApplyStagedImport(), 0);
        }
        // Checked before LoadConfing(), so the new name in the file is the work of the import and
        // not of loading. The store row skips this, as no import has written its file.
        if (carrier != QLatin1String("store")) {
            const QJsonObject stored = JsonFile(QSystem::SettingsFilePath(QStringLiteral("NorConfig")));
            QCOMPARE(stored.value(QStringLiteral("iResetTemperatureCount")).toInt(), 1);
            QVERIFY(!stored.contains(QStringLiteral("iResetTemperCount")));
        }
        // Both fields get values other than the expected 1 and 31, so the comparisons pass only if
        // loading really sets them.
        store->iResetTemperatureCount = 0;
        store->iPicSaveDays = 1;
        QVERIFY(store->LoadConfing());
        QCOMPARE(store->iResetTemperatureCount, 1);
        QCOMPARE(store->iPicSaveDays, 31);
    }

    void backupFormatsRestore_data()
    {
        QTest::addColumn<int>("format");
        QTest::newRow("format 2, zstd, as the client writes it") << 2;
        QTest::newRow("format 1, gzip, as earlier clients wrote it") << 1;
    }

    // Each format is recognised by its manifest and its compression, and restores byte for byte.
    void backupFormatsRestore()
    {
        QFETCH(int, format);
        WriteFile(QSystem::SettingsFilePath(QStringLiteral("NorConfig")), R"({"iLanguageID": 2})");
        // 300002 bytes in all: a long run of one letter, then two bytes that are not text, so a
        // restore that cuts the file short or treats it as text shows up.
        WriteFile(Home(QStringLiteral("UserData/client.db")), QByteArray(300000, 'd') + "\x01\xff");
        WriteFile(Home(QStringLiteral("UserConfig/Organization/Organization.xml")), "<Organization/>");
        // Empty nested folders have no file to bring them back, so the archive must carry the
        // folders themselves.
        QVERIFY(QDir().mkpath(Home(QStringLiteral("UserData/Empty/Inner"))));
        const QString file = Home(QStringLiteral("outside/backup.dedata"));
        QCOMPARE(QRestoreAndBackup::BackupSystemData(file), 0);
        const QByteArray written = ReadFile(file);
        // One zstd frame that carries the checksum of its content.
        QVERIFY(written.startsWith(QByteArray::fromHex("28b52ffd")));
        // The byte after the four magic bytes is the zstd frame header descriptor, and its 0x04
        // bit is the content checksum flag.
        QVERIFY(quint8(written.at(4)) & 0x04);
        const QJsonObject manifest = ManifestOf(file);
        QCOMPARE(manifest.value(QStringLiteral("formatVersion")).toInt(), 2);
        QCOMPARE(manifest.value(QStringLiteral("settingsVersion")).toInt(), 2);
        if (format == 1) {
            // The client writes format 2 only, as checked above, so the format 1 row repacks the
            // same items under the same file name; the next line confirms the gzip signature.
            QVERIFY(WriteArchive(file, WithFormatVersion(ReadArchive(file), 1)));
            QVERIFY(ReadFile(file).startsWith("\x1f\x8b"));
        }
        // Taken after the backup and before the damage below. Log is left out so that log lines
        // written meanwhile do not count as a difference.
        const auto backedUp = Snapshot(Home(QStringLiteral("UserData")), {QStringLiteral("Log")});
        // One file is altered and one folder tree removed, so the restore has to overwrite as well
        // as recreate.
        WriteFile(Home(QStringLiteral("UserData/client.db")), "changed");
        QVERIFY(QDir(Home(QStringLiteral("UserData/Empty"))).removeRecursively());
        QVERIFY(QRestoreAndBackup::CopyImportWaitDir(file));
        QCOMPARE(QRestoreAndBackup::ApplyStagedImport(), 0);
        QCOMPARE(Snapshot(Home(QStringLiteral("UserData")), {QStringLiteral("Log")}), backedUp);
    }

    void freshClientsBackupRestores_data()
    {
        QTest::addColumn<bool>("normalOnDisk");
        QTest::newRow("no settings file on disk") << false;
        QTest::newRow("one settings file on disk") << true;
    }

    // A client that never saved its settings backs up what its store holds; a settings file on
    // disk goes in as it is. The files on disk are not touched, and no password goes in.
    void freshClientsBackupRestores()
    {
        QFETCH(bool, normalOnDisk);
        QSystem* store = QSystem::GetInstance();
        const QString normalFile = QSystem::SettingsFilePath(QStringLiteral("NorConfig"));
        if (normalOnDisk)
            WriteFile(normalFile, R"({"iJournalSaveDays": 12})");
        // 77 differs from the 12 on disk, so the value that comes back tells whether the backup
        // took the file or the store.
        store->iJournalSaveDays = 77;
        store->strSMTPServer = QStringLiteral("smtp.fresh.example");
        store->strSMTPPassword = QStringLiteral("fresh-secret");
        // The outside folder is excluded because the backup itself is written there.
        const auto before =
            Snapshot(m_home->path(), {QStringLiteral("outside"), QStringLiteral("UserData/Log")});
        const QString file = Home(QStringLiteral("outside/fresh.dedata"));
        QCOMPARE(QRestoreAndBackup::BackupSystemData(file), 0);
        QCOMPARE(Snapshot(m_home->path(), {QStringLiteral("outside"), QStringLiteral("UserData/Log")}),
                 before);
        QStringList paths;
        for (const ArchiveItem& item : ReadArchive(file)) {
            paths << item.path;
            // The search goes through the unpacked items, since compression could hide the text in
            // the raw file. The path is printed to show which item held it.
            QVERIFY2(!item.data.contains("fresh-secret"), qPrintable(item.path));
        }
        for (const char* name :
             {"Config/NorConfig.json", "Config/FileConfig.json", "Config/AlarmConfig.json"})
            QVERIFY2(paths.contains(QLatin1String(name)), qPrintable(paths.join(QLatin1Char(' '))));

        // The store is changed before restoring, so the final values cannot simply be what was
        // left in memory.
        store->iJournalSaveDays = 1;
        store->strSMTPServer.clear();
        QVERIFY(QRestoreAndBackup::CopyImportWaitDir(file));
        QCOMPARE(QRestoreAndBackup::ApplyStagedImport(), 0);
        QVERIFY(store->LoadConfing());
        // With the file on disk its 12 wins over the store's 77; without it 77 returns. The SMTP
        // server was set only in the store, so it comes back in both rows.
        QCOMPARE(store->iJournalSaveDays, normalOnDisk ? 12 : 77);
        QCOMPARE(store->strSMTPServer, QStringLiteral("smtp.fresh.example"));
    }

    void emptyBackupIsRefused_data()
    {
        QTest::addColumn<QStringList>("folders"); // below the home
        QTest::newRow("no platform configuration folder") << QStringList();
        // Folders alone do not count as content here, even when nested two levels deep.
        QTest::newRow("only empty folders")
            << QStringList{QStringLiteral("RS-BOX/Config/en"), QStringLiteral("RS-BOX/Config/cn/empty")};
    }

    // Nothing to restore is no backup: refused with its own result, no file under the name or
    // beside it.
    void emptyBackupIsRefused()
    {
        QFETCH(QStringList, folders);
        for (const QString& folder : folders)
            QVERIFY(QDir().mkpath(Home(folder)));
        const QString file = Home(QStringLiteral("outside/platform.dedata"));
        // The enum value is cast because QCOMPARE wants both sides of the same type.
        QCOMPARE(QRestoreAndBackup::BackupPlatformConfigSystemData(file),
                 int(QRestoreAndBackup::BackupNothingToBackUp));
        // Hidden entries are listed too, so a leftover temporary file with a leading dot would
        // also fail the check.
        QCOMPARE(QDir(Home(QStringLiteral("outside")))
                     .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList());
    }
};

// Runs the class under a QCoreApplication, so no display is needed. The moc file is included below
// because the Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(tst_BackupVersions)
#include "tst_BackupVersions.moc"
