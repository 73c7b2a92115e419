// The backup library on real folders and real archives: backups of both halves, the checks
// before a restore is staged, staged restores put in place or rolled back, settings files.
#include "BackupTestSupport.h"
#include "LxMessageNotify.h"
#include "QRestoreAndBackup.h"
#include "QSystem.h"
#include "StagedImport.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QProcess>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include <sys/stat.h>
#include <unistd.h>

using namespace BackupTest;

// A restore keeps the settings before it in the settings history, which no backup holds
// (tst_SettingsHistory); the snapshots compared across a restore leave it out.
const QString kHistory = QStringLiteral("Config/History");

// Runs the backup library against a throwaway client home: a test backs up one half, changes the
// folders, stages the backup and applies it, then compares folder snapshots taken along the way.
// Staging and applying are separate steps: an import only fills the home's Import folder, and
// ApplyStagedImport, which plays the client's next start, moves the files into place. The
// StagedImport hooks let a test fail or cut off a restore at a chosen entry. These hooks, the
// QSystem store and the HARRIER_DESK_HOME variable belong to the whole process, so init and
// cleanup set them afresh around each test and data row.
class tst_QRestoreAndBackup : public QObject
{
    Q_OBJECT

private:
    // Replaced in init. Destroying the old QTemporaryDir deletes its folder with all it holds, so
    // no test sees the files of the one before.
    std::unique_ptr<QTemporaryDir> m_home;
    // It still lies inside m_home, which is why snapshots of the whole home leave "outside" out.
    QString m_outside; // where backup files are kept, outside the backed-up folders

    // Takes only a relative path, as QTemporaryDir::filePath does not accept an absolute one.
    QString Home(const QString& relative) const { return m_home->filePath(relative); }

    // Any half other than "data" means the platform configuration. The result is the library's own
    // code, where 0 is success.
    static int Backup(const QString& half, const QString& file)
    {
        return half == QLatin1String("data") ? QRestoreAndBackup::BackupSystemData(file)
                                             : QRestoreAndBackup::BackupPlatformConfigSystemData(file);
    }
    // Only stages the file. The client's folders change when ApplyStagedImport runs afterwards.
    static bool Import(const QString& half, const QString& file)
    {
        return half == QLatin1String("data") ? QRestoreAndBackup::CopyImportWaitDir(file)
                                             : QRestoreAndBackup::CopyImportPlatConfigWaitDir(file);
    }

    // The client's folders as a PC has them, with recordings and pictures in odd places.
    void MakeClientFolders()
    {
        // The language number tells the states apart: 2 is what the backup holds, tests write 3
        // after the backup, and 1 stands only in the .bak file. After a restore 2 must be back;
        // after a rollback 3 must still be there.
        WriteFile(Home("Config/NorConfig.json"), R"({"iLanguageID": 2})");
        WriteFile(Home("Config/NorConfig.json.bak"), R"({"iLanguageID": 1})");
        // Every settings file on disk: a backup then holds them as they are.
        WriteFile(Home("Config/FileConfig.json"), R"({"strRecordPath": "Record"})");
        WriteFile(Home("Config/AlarmConfig.json"), R"({"bAlarmWavLoop": true})");
        // init names this folder as the picture path. It lies inside Config, so a backup has to
        // cut it out of a folder that it otherwise stores.
        WriteFile(Home("Config/Capture/shot.jpg"), "picture");
        WriteFile(Home("UserConfig/Organization/Organization.xml"),
                  "<Organization><Device id=\"1\"/></Organization>");
        WriteFile(Home("UserConfig/FaceLib/face.png"), "face picture");
        // No file path leads through an empty folder, so a restore can bring it back only if the
        // archive lists the folder itself.
        QDir().mkpath(Home("UserConfig/EmptyFolder"));
        WriteFile(Home("UserData/client.db"), QByteArray(200000, 'd') + "\x00\x01\xff");
        WriteFile(Home("UserData/Records/cam1.dav"), "recording");
        // Earlier backups sit inside UserData, which the data half covers. Storing them would make
        // each new backup carry the ones before it.
        WriteFile(Home("UserData/Backup/manual.dedata"), "older backup");
        WriteFile(Home("UserData/BackupPlatConfig/manual.dedata"), "older backup");
        WriteFile(Home("RS-BOX/Config/Lang.ini"), "[Lang]\nname=English\n");
        // A folder of its own below the platform configuration, so that a test can delete it whole
        // and have the restore make it again.
        WriteFile(Home("RS-BOX/Config/en/Lang.ini"), "[Lang]\nname=English\n");
        // The face gather path lies inside the only folder of the platform half, so that half has
        // something to leave out as well.
        WriteFile(Home("RS-BOX/Config/Faces/gather.jpg"), "gathered face");
    }

    // Imports a file that must be refused and checks three things: the import returns false, one
    // notice gives the reason and the file's name, and the Import folder is the same before and
    // after, with whatever was staged earlier. A failed check returns from this helper only; the
    // calling test runs on, though Qt Test has already recorded the failure.
    void RefusedWithNothingStaged(const QString& half, const QString& file, const QString& reason)
    {
        // Created right before the import, so notices sent earlier in the test are not counted.
        QSignalSpy notices(LxSingleton<LxMessageNotify>::Instance(), &LxMessageNotify::SignalNotified);
        const auto staged = Snapshot(Home("Import"));
        QVERIFY(!Import(half, file));
        QCOMPARE(notices.count(), 1);
        // The third argument of the signal carries the text shown to the user.
        const QString text = notices.first().at(2).toString();
        QVERIFY2(text.contains(reason), qPrintable(text));
        QVERIFY2(text.contains(QFileInfo(file).fileName()), qPrintable(text));
        QCOMPARE(Snapshot(Home("Import")), staged);
    }

private slots:
    void initTestCase()
    {
        // Loaded once before any fixture, so the store never reads or moves a test's files.
        LoadedStore();
    }

    // Qt Test calls this before each test function and again before each data row, so a row may
    // change or delete whatever it likes in the home.
    void init()
    {
        m_home.reset(new QTemporaryDir);
        QVERIFY(m_home->isValid());
        // The backup calls are given no more than the archive's path; this variable leads them to
        // the temporary home.
        qputenv("HARRIER_DESK_HOME", m_home->path().toLocal8Bit());
        m_outside = Home("outside");
        QDir().mkpath(m_outside);
        // The store is a singleton that outlives a test. It is reset before the paths are set, so
        // that the reset cannot undo them.
        ResetStore();
        QSystem* store = QSystem::GetInstance();
        // The folders a backup leaves out. All but HumanTrait lie inside a folder that one of the
        // halves covers; HumanTrait is outside both and is not created here.
        store->strPicturePath = Home("Config/Capture");
        store->strRecordPath = Home("UserData/Records");
        store->strFacePicPath = Home("UserConfig/FaceLib");
        store->strHumanTraitPicPath = Home("HumanTrait");
        store->strFaceGatherPath = Home("RS-BOX/Config/Faces");
        store->strBackupPath = Home("UserData/Backup");
        store->strPlatConfigBackupPath = Home("UserData/BackupPlatConfig");
        MakeClientFolders();
    }

    // Qt Test runs this after a failed test too. Hooks often capture a test's local variables by
    // reference, and a failed check returns before the test clears its own hook, so without this
    // the next restore would call into variables that are gone.
    void cleanup()
    {
        StagedImport::SetStepCheck({});
        StagedImport::SetAfterStepCheck({});
    }

    // One row for each half. The folders column drives both the changes made after the backup and
    // the decision which entries must come back.
    void backupIsRestoredByteForByte_data()
    {
        QTest::addColumn<QString>("half");
        QTest::addColumn<QStringList>("folders"); // what the half covers
        QTest::newRow("data") << QStringLiteral("data")
                              << QStringList{QStringLiteral("Config"), QStringLiteral("UserConfig"),
                                             QStringLiteral("UserData")};
        QTest::newRow("platform config")
            << QStringLiteral("platformConfig") << QStringList{QStringLiteral("RS-BOX/Config")};
    }

    // Backed up, changed, restored: the covered folders are as they were, and recordings,
    // pictures and backups were neither stored nor touched.
    void backupIsRestoredByteForByte()
    {
        QFETCH(QString, half);
        QFETCH(QStringList, folders);
        const QString file = m_outside + QStringLiteral("/backup.dedata");
        QCOMPARE(Backup(half, file), 0);
        QVERIFY(QFileInfo(file).isFile());
        // The archive is the only file left in its folder: no temporary or partial file stays
        // beside it.
        QVERIFY(QDir(m_outside).entryList(QDir::Files) == QStringList{QStringLiteral("backup.dedata")});

        // Matched as path prefixes, so "UserData/Backup" also covers "UserData/BackupPlatConfig".
        const QStringList media{QStringLiteral("Config/Capture"), QStringLiteral("UserData/Records"),
                                QStringLiteral("UserConfig/FaceLib"), QStringLiteral("RS-BOX/Config/Faces"),
                                QStringLiteral("UserData/Backup")};
        const auto items = ReadArchive(file);
        // Without entries the loop below would pass without checking a single one.
        QVERIFY(!items.isEmpty());
        for (const ArchiveItem& item : items) {
            for (const QString& folder : media)
                QVERIFY2(!item.path.startsWith(folder), qPrintable(item.path));
        }

        // The history and the audit log note the restored settings: files the restore adds, not
        // ones it puts back.
        const QStringList skipped{QStringLiteral("outside"), QStringLiteral("Import"), kHistory,
                                  QStringLiteral("UserData/Log")};
        // Nothing has changed since the backup, so this is also the state that the backup stored.
        const auto all = Snapshot(m_home->path(), skipped);
        // Change, add and delete in every covered folder and in the left-out ones.
        for (const QString& folder : folders) {
            // Taken before the first write, so the loop walks a fixed list while it changes the
            // files. The left-out files get the new text as well: if a restore touched them, their
            // old content would show up again.
            const auto files = Snapshot(Home(folder));
            for (auto it = files.cbegin(); it != files.cend(); ++it) {
                const QString path = Home(folder + QLatin1Char('/') + it.key());
                // Snapshot gives a folder this text in place of content. A folder cannot be
                // overwritten like a file, so it is passed over.
                if (it.value() != "<folder>")
                    WriteFile(path, "changed");
            }
        }
        // Deletions go beyond changed content: here a file is gone from a folder that stays, and
        // on the next line a folder is gone with its file. In each row one of the two belongs to
        // the half not being restored and must stay deleted.
        QFile::remove(Home("UserConfig/Organization/Organization.xml"));
        QDir(Home("RS-BOX/Config/en")).removeRecursively();
        // The reference for whatever the restore has to leave alone: the media folders and the
        // whole of the other half.
        const auto changedMedia = Snapshot(m_home->path(), skipped);

        QVERIFY(Import(half, file));
        QCOMPARE(QRestoreAndBackup::ApplyStagedImport(), 0);

        const auto after = Snapshot(m_home->path(), skipped);
        for (auto it = after.cbegin(); it != after.cend(); ++it) {
            // An entry can be both media and covered, such as Config/Capture/shot.jpg, and then
            // media wins: it must keep the text "changed" instead of going back to "picture".
            const bool isMedia = std::any_of(media.begin(), media.end(),
                                             [&](const QString& m) { return it.key().startsWith(m); });
            const bool covered = std::any_of(folders.begin(), folders.end(),
                                             [&](const QString& f) { return it.key().startsWith(f); });
            // For a key it does not hold, value() gives an empty array. A file that the restore
            // put where it has no business is therefore compared with nothing, and fails if it has
            // content.
            if (isMedia || !covered)
                QCOMPARE(it.value(), changedMedia.value(it.key())); // left as it was before the restore
            else
                QCOMPARE(it.value(), all.value(it.key()));
        }
        // The loop above sees only what exists now and would miss an entry that did not come back.
        // This one goes the other way, from the old state to the new.
        for (auto it = all.cbegin(); it != all.cend(); ++it) {
            const bool covered = std::any_of(folders.begin(), folders.end(),
                                             [&](const QString& f) { return it.key().startsWith(f); });
            if (covered)
                QVERIFY2(after.contains(it.key()), qPrintable(it.key()));
        }
        // The staged files are gone once applied.
        QVERIFY(Snapshot(Home("Import")).isEmpty());
        // A start with nothing staged is a success too, and returns 0.
        QCOMPARE(QRestoreAndBackup::ApplyStagedImport(), 0);
    }

    // The check before a restore tells how far it is: from its thread, never backwards, up to
    // the whole file.
    void checkTellsItsProgress()
    {
        const QString file = m_outside + QStringLiteral("/progress.dedata");
        QCOMPARE(QRestoreAndBackup::BackupSystemData(file), 0);
        QVector<qint64> done;
        qint64 total = 0;
        QString reason;
        QStringList notes;
        // The last argument is the progress callback: done collects each byte count and total
        // keeps the latest size reported.
        QVERIFY2(QRestoreAndBackup::StageRestore(file, QRestoreAndBackup::DataHalf,
                                                 QRestoreAndBackup::RestoreEverything, QString(), &reason,
                                                 &notes,
                                                 [&](qint64 bytes, qint64 of) {
                                                     done << bytes;
                                                     total = of;
                                                 }),
                 qPrintable(reason));
        // An empty list counts as sorted and has no last element, so both checks below need at
        // least one report.
        QVERIFY(!done.isEmpty());
        QVERIFY(std::is_sorted(done.cbegin(), done.cend()));
        QCOMPARE(total, QFileInfo(file).size()); // format 2 reads the file once
        QCOMPARE(done.last(), total);

        // Putting it in place at the next start counts the entries placed.
        done.clear();
        // done is emptied first, because the byte counts of the staging check in front of the
        // entry counts would spoil the order checked below.
        QCOMPARE(QRestoreAndBackup::ApplyStagedImportWithProgress([&](qint64 entries, qint64 of) {
                     done << entries;
                     total = of;
                 }),
                 int(QRestoreAndBackup::RestoreApplied));
        // With more than one entry there is progress to tell between the start and the end.
        QVERIFY(total > 1);
        QVERIFY(std::is_sorted(done.cbegin(), done.cend()));
        // The first report comes before an entry is placed and the last one after all are: with
        // three entries the counts run from 0 up to 3.
        QCOMPARE(done.first(), 0);
        QCOMPARE(done.last(), total);
    }

    // The parent of the target is a regular file, so no file can be made below it. This holds even
    // for root, who could still write into a folder without write permission.
    void backupToAnUnwritablePlaceFails()
    {
        WriteFile(m_outside + QStringLiteral("/not-a-folder"), "file");
        const QString file = m_outside + QStringLiteral("/not-a-folder/backup.dedata");
        QVERIFY(QRestoreAndBackup::BackupSystemData(file) != 0);
        QVERIFY(!QFileInfo::exists(file));
    }

    // The kind picks the branch that builds the bad file in the test below. The reason is text
    // that must appear somewhere in the notice; it need not be the whole of it.
    void badFileIsRefusedAndNothingStaged_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("not an archive") << "garbage"
                                        << "is not a backup file";
        QTest::newRow("empty file") << "empty"
                                    << "is not a backup file";
        QTest::newRow("truncated") << "truncated"
                                   << "damaged or incomplete";
        // The byte in the middle of the file falls on a different part of the content when the
        // archive's size changes, so the row expects no more than the words "backup file".
        QTest::newRow("one byte changed") << "flipped"
                                          << "backup file";
        // The archive reader never looks at the gzip trailer (of a format 1 file).
        QTest::newRow("stream checksum changed") << "trailer"
                                                 << "damaged or incomplete";
        // zstd checks it as it unpacks (format 2).
        QTest::newRow("frame checksum changed") << "frame-checksum"
                                                << "damaged or incomplete";
        QTest::newRow("zstd frame without a checksum") << "no-frame-checksum"
                                                       << "damaged or incomplete";
        QTest::newRow("zstd window past 8 MiB") << "large-window"
                                                << "damaged or incomplete";
        QTest::newRow("content changed, manifest kept") << "tampered"
                                                        << "does not match its checksum";
        QTest::newRow("entry missing from the manifest") << "unlisted"
                                                         << "does not match its manifest";
        QTest::newRow("manifest lists a missing entry") << "missing"
                                                        << "does not match its manifest";
        QTest::newRow("no manifest") << "nomanifest"
                                     << "no valid manifest";
        QTest::newRow("newer format")
            << "newer"
            << "This file was made by a newer client (test). Update this client first.";
        QTest::newRow("newer settings")
            << "newer-settings"
            << "This file was made by a newer client (test). Update this client first.";
        QTest::newRow("gzip stream under a format 2 manifest") << "gzip-as-2"
                                                               << "no valid manifest";
        // The file in this row is a good backup. It is refused only because it is imported as the
        // other half.
        QTest::newRow("other half") << "otherhalf"
                                    << "is a platform configuration backup";
        QTest::newRow("absolute path") << "absolute"
                                       << "may not be restored";
        QTest::newRow("parent folder") << "dotdot"
                                       << "may not be restored";
        // The path is relative and stays inside the home, but it is not below Config, UserConfig
        // or UserData.
        QTest::newRow("outside the half's folders") << "otherroot"
                                                    << "may not be restored";
        QTest::newRow("symbolic link") << "symlink"
                                       << "may not be restored";
        QTest::newRow("hard link") << "hardlink"
                                   << "may not be restored";
        // This row and the next use settings files (.sde), which are JSON text and not archives.
        QTest::newRow("settings file not JSON") << "sde-garbage"
                                                << "is not valid";
        QTest::newRow("settings file unknown group") << "sde-group"
                                                     << "is not valid";
        QTest::newRow("missing file") << "nofile"
                                      << "cannot be read";
    }

    // An earlier staged restore stays as it was when a bad file comes.
    void badFileIsRefusedAndNothingStaged()
    {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        const QString good = m_outside + QStringLiteral("/good.dedata");
        QCOMPARE(QRestoreAndBackup::BackupSystemData(good), 0);
        // With a good restore already in the slot, the test can tell a refusal that leaves it
        // alone from one that clears or replaces it.
        QVERIFY(QRestoreAndBackup::CopyImportWaitDir(good));
        const QByteArray goodBytes = ReadFile(good);
        const QVector<ArchiveItem> goodItems = ReadArchive(good);
        // The entries without their manifest, as the base for the cases that add an entry and then
        // need a manifest made to match.
        QVector<ArchiveItem> content = goodItems;
        content.removeLast(); // the manifest is the last entry
        // Confirms that the entry taken off above was indeed the manifest.
        QCOMPARE(goodItems.last().path, QStringLiteral("manifest.json"));
        const ArchiveItem evilFile{QStringLiteral("evil.txt"), ArchiveItem::File, "evil"};

        QString bad = m_outside + QStringLiteral("/bad.dedata");
        // Works on its own copy of the items, as it appends to them. The manifest is made from the
        // very items written, so checksums and lists agree, and a refusal has to come from the odd
        // entry itself.
        const auto withManifest = [&](QVector<ArchiveItem> items) {
            items.append(ManifestFor(items, QStringLiteral("data")));
            return WriteArchive(bad, items);
        };
        if (kind == QLatin1String("garbage")) {
            WriteFile(bad, QByteArray(4096, 'x'));
        } else if (kind == QLatin1String("empty")) {
            WriteFile(bad, QByteArray());
        } else if (kind == QLatin1String("truncated")) {
            // The first half is untouched, so the file starts like a good backup and simply stops
            // too early.
            WriteFile(bad, goodBytes.left(goodBytes.size() / 2));
        } else if (kind == QLatin1String("flipped")) {
            QByteArray bytes = goodBytes;
            // Flips a single bit and keeps the file's size, so the length cannot give the change
            // away.
            bytes[bytes.size() / 2] = char(bytes.at(bytes.size() / 2) ^ 0x01);
            WriteFile(bad, bytes);
        } else if (kind == QLatin1String("trailer")) {
            QVERIFY(WriteArchive(bad, WithFormatVersion(goodItems, 1)));
            // This import succeeds and takes the slot. The helper takes its snapshot later, so it
            // compares against this staged restore.
            QVERIFY(QRestoreAndBackup::CopyImportWaitDir(bad)); // as written, it is good
            QByteArray bytes = ReadFile(bad);
            // A gzip file ends with eight bytes, four of checksum and four of length. In a file of
            // 1000 bytes the checksum starts at 992, and that byte is changed while the packed
            // data stays whole.
            const int crc = bytes.size() - 8; // CRC-32, then the length
            bytes[crc] = char(bytes.at(crc) ^ 0x01);
            WriteFile(bad, bytes);
        } else if (kind == QLatin1String("frame-checksum")) {
            QByteArray bytes = goodBytes;
            const int checksum = bytes.size() - 4; // the frame's last four bytes
            bytes[checksum] = char(bytes.at(checksum) ^ 0x01);
            WriteFile(bad, bytes);
        } else if (kind == QLatin1String("no-frame-checksum")) {
            // The same entries packed again with nothing damaged. Only the checksum at the frame's
            // end is left out, and that alone must be enough for a refusal.
            WriteFile(bad, Zstd(TarOf(goodItems), false));
        } else if (kind == QLatin1String("large-window")) {
            // The good archive, compressed in a stream whose size zstd is not told.
            ZSTD_CCtx* context = ZSTD_createCCtx();
            // The checksum stays on, so that the row fails for its window and not for the reason
            // of the row before.
            ZSTD_CCtx_setParameter(context, ZSTD_c_checksumFlag, 1);
            // A window log of 24 asks for 2^24 bytes, which is 16 MiB and twice the 8 MiB the row
            // is named for.
            ZSTD_CCtx_setParameter(context, ZSTD_c_windowLog, 24);
            const QByteArray tar = TarOf(goodItems);
            // Room for the worst case of compressing the whole tar. The bytes are uninitialised,
            // so the array is cut to sink.pos before it is written out.
            QByteArray out(int(ZSTD_compressBound(size_t(tar.size()))), Qt::Uninitialized);
            ZSTD_outBuffer sink{out.data(), size_t(out.size()), 0};
            // The input goes in as two parts. If the first call also ended the frame, zstd would
            // know the full size and could shrink the window to fit such a small input, and the
            // large window would never reach the header.
            ZSTD_inBuffer first{tar.constData(), size_t(tar.size() / 2), 0};
            ZSTD_compressStream2(context, &sink, &first, ZSTD_e_continue);
            // The size is what the first half left over, so an odd length loses no byte: 7 splits
            // into 3 and 4.
            ZSTD_inBuffer rest{tar.constData() + tar.size() / 2, size_t(tar.size() - tar.size() / 2), 0};
            // Zero means that the frame is complete and fully written; any other value would leave
            // a cut-off stream, which is refused for another reason.
            QCOMPARE(ZSTD_compressStream2(context, &sink, &rest, ZSTD_e_end), size_t(0));
            ZSTD_freeCCtx(context);
            out.resize(int(sink.pos));
            // Byte 5 follows the four magic bytes and the frame descriptor. Its upper five bits
            // hold the window log less 10, so 24 is stored as 14. The check shows that zstd kept
            // the window asked for.
            QCOMPARE(quint8(out.at(5)) >> 3, 24 - 10); // the window the frame asks for
            WriteFile(bad, out);
        } else if (kind == QLatin1String("tampered")) {
            QVector<ArchiveItem> items = goodItems;
            for (ArchiveItem& item : items) {
                // Index 2 of {"iLanguageID": 2} is the letter i, which becomes h. The file is
                // still valid JSON of the same length, so only the checksum in the kept manifest
                // can tell.
                if (item.path == QLatin1String("Config/NorConfig.json"))
                    item.data[2] = char(item.data.at(2) ^ 0x01);
            }
            QVERIFY(WriteArchive(bad, items));
        } else if (kind == QLatin1String("unlisted")) {
            QVector<ArchiveItem> items = goodItems;
            // Put in front, so the manifest stays the last entry and its place is no ground for a
            // refusal.
            items.insert(0, {QStringLiteral("UserData/extra.txt"), ArchiveItem::File, "extra"});
            QVERIFY(WriteArchive(bad, items));
        } else if (kind == QLatin1String("missing")) {
            QVector<ArchiveItem> items = goodItems;
            // The erase needs a match. MakeClientFolders writes client.db for each test, so the
            // backup holds it.
            items.erase(std::find_if(items.begin(), items.end(), [](const ArchiveItem& item) {
                return item.path == QLatin1String("UserData/client.db");
            }));
            QVERIFY(WriteArchive(bad, items));
        } else if (kind == QLatin1String("nomanifest")) {
            QVERIFY(WriteArchive(bad, content));
        } else if (kind == QLatin1String("gzip-as-2")) {
            QVERIFY(WriteArchive(bad, WithFormatVersion(goodItems, 1)));
            // Shows that the gzip file is accepted as long as its manifest says format 1. What is
            // refused below is the pairing of gzip with format 2.
            QVERIFY(QRestoreAndBackup::CopyImportWaitDir(bad)); // as format 1, it is good
            // The leading bytes 1f 8b mark a gzip stream, which proves that the file was packed
            // the way this row needs.
            QVERIFY(WriteArchive(bad, WithFormatVersion(goodItems, 2), Compression::Gzip) &&
                    ReadFile(bad).startsWith("\x1f\x8b"));
        } else if (kind == QLatin1String("newer") || kind == QLatin1String("newer-settings")) {
            QVector<ArchiveItem> items = content;
            // Starts from a manifest that matches the content, so the one version number raised
            // below is the only thing out of order.
            ArchiveItem manifest = ManifestFor(items, QStringLiteral("data"));
            QJsonObject object = QJsonDocument::fromJson(manifest.data).object();
            // 3 is above the format versions 1 and 2 that the other rows use. The same number goes
            // into settingsVersion in the second kind.
            object.insert(kind == QLatin1String("newer") ? QStringLiteral("formatVersion")
                                                         : QStringLiteral("settingsVersion"),
                          3);
            // object is a copy of the parsed text, so the change has to be written back into the
            // entry.
            manifest.data = QJsonDocument(object).toJson();
            items.append(manifest);
            QVERIFY(WriteArchive(bad, items));
        } else if (kind == QLatin1String("otherhalf")) {
            QVERIFY(QRestoreAndBackup::BackupPlatformConfigSystemData(bad) == 0);
        } else if (kind == QLatin1String("absolute")) {
            // The target is in the temporary home, where the test may write. If the path were
            // followed the file would really appear, and the check after the import would find it.
            QVERIFY(withManifest(content + QVector<ArchiveItem>{{m_home->path() + QStringLiteral("/evil.txt"),
                                                                 ArchiveItem::File, "evil"}}));
        } else if (kind == QLatin1String("dotdot")) {
            // The path begins with an allowed folder, so looking at its start is not enough. The
            // first .. leads from Config back to the home and the second to the folder above it,
            // where evil.txt is looked for below.
            QVERIFY(withManifest(content + QVector<ArchiveItem>{{QStringLiteral("Config/../../evil.txt"),
                                                                 ArchiveItem::File, "evil"}}));
        } else if (kind == QLatin1String("otherroot")) {
            QVERIFY(withManifest(content + QVector<ArchiveItem>{evilFile}));
        } else if (kind == QLatin1String("symlink")) {
            // For a link entry the data is the link's target. The entry's own path lies in an
            // allowed folder, so it is the type that must be refused.
            QVERIFY(withManifest(content + QVector<ArchiveItem>{{QStringLiteral("Config/link"),
                                                                 ArchiveItem::Symlink, "/etc/passwd"}}));
        } else if (kind == QLatin1String("hardlink")) {
            QVERIFY(withManifest(content + QVector<ArchiveItem>{{QStringLiteral("UserConfig/hard"),
                                                                 ArchiveItem::Hardlink, "/etc/passwd"}}));
        } else if (kind == QLatin1String("sde-garbage")) {
            bad = m_outside + QStringLiteral("/bad.sde");
            WriteFile(bad, "{ not json");
        } else if (kind == QLatin1String("sde-group")) {
            bad = m_outside + QStringLiteral("/bad.sde");
            // NorConfig is a known group and Passwords is not. One unknown group is enough to
            // refuse the whole file.
            WriteFile(bad, R"({"format": "Harrier-Desk settings", "formatVersion": 1,
                              "groups": {"NorConfig": {}, "Passwords": {}}})");
        } else if (kind == QLatin1String("nofile")) {
            // bad now names a file that was never written.
            bad = m_outside + QStringLiteral("/no-such-file.dedata");
        }
        RefusedWithNothingStaged(QStringLiteral("data"), bad, reason);
        QVERIFY(!QFileInfo::exists(m_home->path() + QStringLiteral("/../evil.txt")));
        QVERIFY(!QFileInfo::exists(m_home->path() + QStringLiteral("/evil.txt")));
        // Hidden entries are listed too, so a staging folder left behind, whose name starts with a
        // dot, would show. Only the slot of the restore staged earlier may remain.
        QVERIFY(QDir(Home("Import")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot) ==
                QStringList{QStringLiteral("Data")});
    }

    // The entries lie at the start, in the middle and at the end of the restore, so the rollback
    // has nothing, part or nearly all of it to undo.
    void stagedRestoreFailingIsRolledBack_data()
    {
        QTest::addColumn<QString>("failingEntry");
        QTest::newRow("first step") << "Config";
        QTest::newRow("half way") << "UserConfig/Organization/Organization.xml";
        QTest::newRow("last step") << "UserData/client.db";
    }

    // Whatever step fails, every file is as before the restore: changed ones back, new ones
    // and new folders gone, and the failed restore is not tried again.
    void stagedRestoreFailingIsRolledBack()
    {
        QFETCH(QString, failingEntry);
        const QString file = m_outside + QStringLiteral("/backup.dedata");
        QCOMPARE(QRestoreAndBackup::BackupSystemData(file), 0);
        // The changes give the restore each kind of work: files to replace, and a folder with its
        // file to make new. since.txt is not in the backup and has to survive as well.
        WriteFile(Home("Config/NorConfig.json"), R"({"iLanguageID": 3})");
        QDir(Home("UserConfig/Organization")).removeRecursively();
        WriteFile(Home("UserData/client.db"), "newer database");
        WriteFile(Home("UserData/since.txt"), "made after the backup");
        QVERIFY(QRestoreAndBackup::CopyImportWaitDir(file));
        // Unlike the test of a successful restore, this one leaves the settings history in the
        // snapshot: a restore that was rolled back must not add to it.
        const auto before = Snapshot(m_home->path(), {QStringLiteral("Import"), QStringLiteral("outside")});

        QStringList steps;
        // The hook is asked before an entry is put in place, and false makes that step fail. The
        // names are collected for the message below.
        StagedImport::SetStepCheck([&](const QString& entry) {
            steps << entry;
            return entry != failingEntry;
        });
        QVERIFY(QRestoreAndBackup::ApplyStagedImport() != 0);
        // Makes sure that the chosen entry was reached; otherwise a failure from some other cause
        // would pass for the one wanted.
        QVERIFY2(steps.contains(failingEntry), qPrintable(steps.join(QLatin1Char(' '))));
        QCOMPARE(Snapshot(m_home->path(), {QStringLiteral("Import"), QStringLiteral("outside")}), before);

        // Without the hook a restore that was still staged would now succeed and change the files.
        // The result 0 with the files as before shows that it was dropped.
        StagedImport::SetStepCheck({});
        QCOMPARE(QRestoreAndBackup::ApplyStagedImport(), 0);
        QCOMPARE(Snapshot(m_home->path(), {QStringLiteral("Import"), QStringLiteral("outside")}), before);
    }

    // The process ends half way through a restore (the seam throws, so nothing after the
    // step runs): the next start undoes what was done.
    void restoreCutOffIsUndoneAtNextStart()
    {
        const QString file = m_outside + QStringLiteral("/backup.dedata");
        QCOMPARE(QRestoreAndBackup::BackupSystemData(file), 0);
        WriteFile(Home("Config/NorConfig.json"), R"({"iLanguageID": 3})");
        QDir(Home("UserConfig/Organization")).removeRecursively();
        QVERIFY(QRestoreAndBackup::CopyImportWaitDir(file));
        // Taken after staging, so what is compared later is only what applying the restore did.
        const auto before = Snapshot(m_home->path(), {QStringLiteral("Import"), QStringLiteral("outside")});

        // A type of its own, so the catch below takes the test's own throw and no other exception.
        struct CutOff
        {
        };
        StagedImport::SetStepCheck([](const QString& entry) {
            if (entry == QLatin1String("UserConfig/Organization/Organization.xml"))
                throw CutOff();
            return true;
        });
        bool cutOff = false;
        try {
            QRestoreAndBackup::ApplyStagedImport();
        } catch (const CutOff&) {
            cutOff = true;
        }
        QVERIFY(cutOff);
        // The restore has to have changed something before it was cut off, or the undoing below
        // would prove nothing.
        QVERIFY(Snapshot(m_home->path(), {QStringLiteral("Import"), QStringLiteral("outside")}) != before);

        StagedImport::SetStepCheck({});
        // The second call plays the next start. It does not carry on with the half-done restore
        // but puts the previous files back, and it reports that with a result other than 0.
        QVERIFY(QRestoreAndBackup::ApplyStagedImport() != 0);
        QCOMPARE(Snapshot(m_home->path(), {QStringLiteral("Import"), QStringLiteral("outside")}), before);
        QVERIFY(Snapshot(Home("Import")).isEmpty());
    }

    // The three entries need different undoing: the previous file comes back, a new file is
    // deleted, and a new folder is removed.
    void cutOffRightAfterAStepIsUndoneAtNextStart_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::newRow("file that replaced one") << "Config/NorConfig.json";
        QTest::newRow("file that was new") << "UserConfig/Organization/Organization.xml";
        QTest::newRow("folder that was new") << "UserConfig/Organization";
    }

    // The process ends right after an entry was put in place, before anything else is written.
    void cutOffRightAfterAStepIsUndoneAtNextStart()
    {
        QFETCH(QString, entry);
        const QString file = m_outside + QStringLiteral("/backup.dedata");
        QCOMPARE(QRestoreAndBackup::BackupSystemData(file), 0);
        WriteFile(Home("Config/NorConfig.json"), R"({"iLanguageID": 3})");
        // Removing the folder makes it and its file new to the restore, as two of the rows need,
        // while NorConfig.json still has a previous version.
        QDir(Home("UserConfig/Organization")).removeRecursively();
        QVERIFY(QRestoreAndBackup::CopyImportWaitDir(file));
        const auto before = Snapshot(m_home->path(), {QStringLiteral("Import"), QStringLiteral("outside")});

        struct CutOff
        {
        };
        bool reached = false;
        // This hook runs after the entry is in place, whereas the step check runs before. An undo
        // must therefore cope with an entry that has already moved.
        StagedImport::SetAfterStepCheck([&](const QString& placed) {
            if (placed == entry) {
                reached = true;
                throw CutOff();
            }
            return true;
        });
        QVERIFY_EXCEPTION_THROWN(QRestoreAndBackup::ApplyStagedImport(), CutOff);
        QVERIFY(reached);
        StagedImport::SetAfterStepCheck({});
        // Undoing an interrupted restore has its own result, apart from a restore that was
        // applied.
        QCOMPARE(QRestoreAndBackup::ApplyStagedImport(), int(QRestoreAndBackup::RestoreRolledBack));
        QCOMPARE(Snapshot(m_home->path(), {QStringLiteral("Import"), QStringLiteral("outside")}), before);
        QVERIFY(Snapshot(Home("Import")).isEmpty());
    }

    // A previous file that cannot be put back (something else took its place) is said so,
    // and kept aside for the next start, which puts it back once it can.
    void previousFilesThatCannotAllBePutBackAreKept()
    {
        const QString file = m_outside + QStringLiteral("/backup.dedata");
        QCOMPARE(QRestoreAndBackup::BackupSystemData(file), 0);
        WriteFile(Home("Config/NorConfig.json"), R"({"iLanguageID": 3})");
        QVERIFY(QRestoreAndBackup::CopyImportWaitDir(file));
        const auto before = Snapshot(m_home->path(), {QStringLiteral("Import"), QStringLiteral("outside")});
        const QString blocker = Home("Config/NorConfig.json");
        // Waits for client.db, by which time the backup's NorConfig.json is in place and the
        // previous one is aside. The hook then puts a folder with a foreign file where
        // NorConfig.json was and returns false, so the rollback finds the place taken.
        StagedImport::SetAfterStepCheck([&](const QString& placed) {
            if (placed != QLatin1String("UserData/client.db"))
                return true;
            QFile::remove(blocker);
            WriteFile(blocker + QStringLiteral("/inside.txt"), "not ours");
            return false;
        });
        QCOMPARE(QRestoreAndBackup::ApplyStagedImport(), int(QRestoreAndBackup::RestoreNotAllPutBack));
        StagedImport::SetAfterStepCheck({});
        // The previous file, with language 3, waits in the slot's aside folder under the same
        // relative path.
        QCOMPARE(ReadFile(Home("Import/Data/aside/Config/NorConfig.json")),
                 QByteArray(R"({"iLanguageID": 3})"));

        // Clears the obstacle, as a user might between two starts.
        QVERIFY(QDir(blocker).removeRecursively());
        // Now the kept file can go back, so this start finishes the rollback and empties the
        // Import folder.
        QCOMPARE(QRestoreAndBackup::ApplyStagedImport(), int(QRestoreAndBackup::RestoreRolledBack));
        QCOMPARE(Snapshot(m_home->path(), {QStringLiteral("Import"), QStringLiteral("outside")}), before);
        QVERIFY(Snapshot(Home("Import")).isEmpty());
    }

    // The import folder on a disk of its own (a tmpfs): every file crosses file systems, so
    // it is copied whole and the original removed; a failed restore crosses back the same way.
    void restoreAcrossFileSystems()
    {
        if (::geteuid() != 0)
            QSKIP("mounting a tmpfs needs root");
        // A mount needs an existing folder to be mounted on.
        QVERIFY(QDir().mkpath(Home("Import")));
        // Root in a container may still be refused a mount, so a failure skips the test and does
        // not count against the library.
        if (QProcess::execute(QStringLiteral("mount"),
                              {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                               QStringLiteral("size=256m"), QStringLiteral("tmpfs"), Home("Import")}) != 0)
            QSKIP("no tmpfs can be mounted here");
        // Set up as soon as the mount exists, so a failed check further down unmounts it as well.
        // A folder still in use as a mount point could not be deleted with the temporary home.
        const auto unmount =
            qScopeGuard([this] { QProcess::execute(QStringLiteral("umount"), {Home("Import")}); });
        const QString file = m_outside + QStringLiteral("/backup.dedata");
        QCOMPARE(QRestoreAndBackup::BackupSystemData(file), 0);
        // The state that the successful restore at the end must reach; the snapshot further down
        // is the one that the failed restore must return to.
        const auto backedUp =
            Snapshot(m_home->path(), {QStringLiteral("Import"), QStringLiteral("outside"), kHistory});
        WriteFile(Home("Config/NorConfig.json"), R"({"iLanguageID": 3})");
        WriteFile(Home("UserData/client.db"), "newer database");
        QDir(Home("UserConfig/Organization")).removeRecursively();
        const auto before =
            Snapshot(m_home->path(), {QStringLiteral("Import"), QStringLiteral("outside"), kHistory});

        QVERIFY(QRestoreAndBackup::CopyImportWaitDir(file));
        // client.db comes late in the restore, so many files have crossed to the other file system
        // by then and must cross back.
        StagedImport::SetStepCheck(
            [](const QString& entry) { return entry != QLatin1String("UserData/client.db"); });
        QCOMPARE(QRestoreAndBackup::ApplyStagedImport(), int(QRestoreAndBackup::RestoreRolledBack));
        QCOMPARE(Snapshot(m_home->path(), {QStringLiteral("Import"), QStringLiteral("outside"), kHistory}),
                 before);

        StagedImport::SetStepCheck({});
        // A failed restore is dropped from the slot, so the same backup has to be staged again.
        QVERIFY(QRestoreAndBackup::CopyImportWaitDir(file));
        QCOMPARE(QRestoreAndBackup::ApplyStagedImport(), 0);
        // Besides the history's and the audit log's notes of the restored settings.
        QCOMPARE(Snapshot(m_home->path(), {QStringLiteral("Import"), QStringLiteral("outside"), kHistory,
                                           QStringLiteral("UserData/Log")}),
                 backedUp);
        QVERIFY(Snapshot(Home("Import")).isEmpty());
        struct stat info
        {
        };
        // lstat looks at the entry itself and does not follow a link.
        QCOMPARE(::lstat(QFile::encodeName(Home("UserData/client.db")).constData(), &info), 0);
        // A file copied across file systems is created anew and gets its permissions then, so the
        // copy must set 0600 itself. The mask drops the file type bits and keeps the permissions.
        QCOMPARE(int(info.st_mode & 07777), 0600);
    }

    // A restore cut off half way holds the previous files aside until a start puts them back:
    // a new import does not replace it before.
    void cutOffRestoreIsNotReplacedByANewImport()
    {
        const QString file = m_outside + QStringLiteral("/backup.dedata");
        QCOMPARE(QRestoreAndBackup::BackupSystemData(file), 0);
        WriteFile(Home("Config/NorConfig.json"), R"({"iLanguageID": 3})");
        QVERIFY(QRestoreAndBackup::CopyImportWaitDir(file));
        const auto before = Snapshot(m_home->path(), {QStringLiteral("Import"), QStringLiteral("outside")});
        struct CutOff
        {
        };
        // Cut off late in the restore, so that the slot already holds previous files aside.
        StagedImport::SetAfterStepCheck([](const QString& entry) {
            if (entry == QLatin1String("UserData/client.db"))
                throw CutOff();
            return true;
        });
        QVERIFY_EXCEPTION_THROWN(QRestoreAndBackup::ApplyStagedImport(), CutOff);
        StagedImport::SetAfterStepCheck({});
        // Includes the files held aside, which by now exist nowhere else.
        const auto cutOff = Snapshot(Home("Import"));

        QSignalSpy notices(LxSingleton<LxMessageNotify>::Instance(), &LxMessageNotify::SignalNotified);
        // Replacing the slot here would delete the previous files with it, so the import is
        // refused until a start has put them back.
        QVERIFY(!QRestoreAndBackup::CopyImportWaitDir(file));
        QCOMPARE(notices.count(), 1);
        QVERIFY(notices.first().at(2).toString().contains(QStringLiteral("cannot be staged")));
        QCOMPARE(Snapshot(Home("Import")), cutOff);
        // The refused import did no harm to the undo: the next start still finds all it needs.
        QCOMPARE(QRestoreAndBackup::ApplyStagedImport(), int(QRestoreAndBackup::RestoreRolledBack));
        QCOMPARE(Snapshot(m_home->path(), {QStringLiteral("Import"), QStringLiteral("outside")}), before);
    }

    // Each row puts a link at a place the client uses below Import. Rows with staged set to false
    // begin without an import, so the link is all there is.
    void linksInTheImportFolderAreNeverFollowed_data()
    {
        QTest::addColumn<bool>("staged");        // a real import is staged before the link is made
        QTest::addColumn<QString>("link");       // below the import folder, to a folder outside
        QTest::newRow("slot") << true << "Data"; // to a complete slot outside
        QTest::newRow("earlier slot") << false << "Data.old";
        QTest::newRow("staging folder") << false << ".incoming-x";
        QTest::newRow("finished slot") << false << ".finished-Data";
        QTest::newRow("aside folder") << true << "Data/aside";
        QTest::newRow("staged files") << true << "Data/files/Config";
    }

    // A start finds links where the client keeps its own folders: it removes the link,
    // moves nothing through it and deletes nothing it points to.
    void linksInTheImportFolderAreNeverFollowed()
    {
        QFETCH(bool, staged);
        QFETCH(QString, link);
        const QString victim = m_outside + QStringLiteral("/victim");
        // The number 9 occurs nowhere else in this test, so a file brought in through the link
        // would show in the home.
        WriteFile(victim + QStringLiteral("/NorConfig.json"), R"({"iLanguageID": 9})");
        WriteFile(victim + QStringLiteral("/sub/keep.txt"), "keep");
        if (staged) {
            const QString file = m_outside + QStringLiteral("/backup.dedata");
            QCOMPARE(QRestoreAndBackup::BackupSystemData(file), 0);
            QVERIFY(QRestoreAndBackup::CopyImportWaitDir(file));
        }
        const QString path = Home("Import/") + link;
        // Without a staged import there is no Import folder yet, and a link needs its parent
        // folder.
        QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
        // Moves the real slot outside and lets the link lead to it. What the link points to is
        // then a complete restore that would apply if it were followed. The victim folder goes
        // first, as a rename does not replace an existing folder.
        if (link == QLatin1String("Data"))
            QVERIFY(QDir(victim).removeRecursively() && QDir().rename(path, victim));
        // Clears the place for the link. After the move above nothing is there any more, and
        // removing a folder that does not exist still counts as success.
        QVERIFY(QDir(path).removeRecursively());
        QVERIFY(QFile::link(victim, path));
        // Taken after the possible move, so it describes what the link leads to now.
        const auto outside = Snapshot(victim);
        const auto before = Snapshot(m_home->path(), {QStringLiteral("Import"), QStringLiteral("outside")});

        const int result = QRestoreAndBackup::ApplyStagedImport();
        QCOMPARE(Snapshot(victim), outside);
        // isSymLink tells about the link itself, so this also catches one whose target is gone.
        QVERIFY(!QFileInfo(path).isSymLink());
        // The result may differ from row to row, as a real restore may still go through once the
        // link is removed. If it was not applied, the client's folders have to be untouched.
        if (result != QRestoreAndBackup::RestoreApplied)
            QCOMPARE(Snapshot(m_home->path(), {QStringLiteral("Import"), QStringLiteral("outside")}), before);
        QVERIFY(Snapshot(Home("Import")).isEmpty());
    }

    // Restored files are the owner's alone, and so are the folders a restore makes and the
    // import folder with what it holds.
    void restoredFilesAndFoldersAreTheOwnersAlone()
    {
        // Gives -1 when the path cannot be read, which equals no permission value, so a missing
        // file fails the comparison too.
        const auto mode = [](const QString& path) {
            struct stat info
            {
            };
            return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 07777) : -1;
        };
        // Under this mask new files and folders would normally be readable by others. The narrow
        // permissions checked below can then come only from the library, not from a strict mask in
        // the environment. The mask holds for the whole process, so the guard puts it back.
        const mode_t previous = ::umask(022);
        const auto restoreMask = qScopeGuard([previous] { ::umask(previous); });
        const QString file = m_outside + QStringLiteral("/backup.dedata");
        QCOMPARE(QRestoreAndBackup::BackupSystemData(file), 0);
        // Removed so that the restore has to make these folders itself. Config and UserData stay
        // and keep the permissions they had.
        QDir(Home("UserConfig")).removeRecursively();
        // A fresh Import folder has to be made under the mask set above.
        QDir(Home("Import")).removeRecursively();
        QVERIFY(QRestoreAndBackup::CopyImportWaitDir(file));
        QCOMPARE(mode(Home("Import")), 0700);
        QCOMPARE(mode(Home("Import/Data")), 0700);
        QCOMPARE(QRestoreAndBackup::ApplyStagedImport(), 0);

        for (const ArchiveItem& item : ReadArchive(file)) {
            // The manifest describes the archive and is not placed in the home.
            if (item.path == QLatin1String("manifest.json"))
                continue;
            const QString path = Home(item.path);
            if (item.type == ArchiveItem::Folder) {
                // Only the folders below UserConfig were made by this restore, so the others are
                // not checked.
                if (item.path.startsWith(QLatin1String("UserConfig")))
                    QVERIFY2(mode(path) == 0700, qPrintable(item.path));
            } else {
                QVERIFY2(mode(path) == 0600,
                         qPrintable(item.path + QStringLiteral(" %1").arg(mode(path), 0, 8)));
            }
        }
    }

    // While another client holds the import folder nothing is staged or applied, and what
    // was staged waits; once it is free again the import goes on.
    void importWaitsForAnotherImport()
    {
        const QString file = m_outside + QStringLiteral("/backup.dedata");
        QCOMPARE(QRestoreAndBackup::BackupSystemData(file), 0);
        WriteFile(Home("Config/NorConfig.json"), R"({"iLanguageID": 3})");
        QVERIFY(QRestoreAndBackup::CopyImportWaitDir(file));
        // Taken before the lock file exists, so it can be compared with the folder again once the
        // lock is released.
        const auto staged = Snapshot(Home("Import"));
        const auto before = Snapshot(m_home->path(), {QStringLiteral("Import"), QStringLiteral("outside")});

        // Plays the other client by taking the lock file in the Import folder. A second QLockFile
        // on the same path is refused within one process as well.
        QLockFile other(Home("Import/import.lock"));
        // A timeout of 0 makes a single attempt and does not wait.
        QVERIFY(other.tryLock(0));
        QSignalSpy notices(LxSingleton<LxMessageNotify>::Instance(), &LxMessageNotify::SignalNotified);
        QVERIFY(!QRestoreAndBackup::CopyImportWaitDir(file));
        QCOMPARE(notices.count(), 1);
        QCOMPARE(notices.first().at(2).toString(),
                 QStringLiteral("Another import is in progress; try again when it has finished."));
        // Busy has a result of its own, so a start can tell a restore that waits from one that
        // failed.
        QCOMPARE(QRestoreAndBackup::ApplyStagedImport(), int(QRestoreAndBackup::RestoreBusy));
        QCOMPARE(Snapshot(m_home->path(), {QStringLiteral("Import"), QStringLiteral("outside")}), before);
        other.unlock();
        // Releasing a QLockFile deletes its file, so the folder must match the earlier snapshot
        // exactly.
        QCOMPARE(Snapshot(Home("Import")), staged);

        QCOMPARE(QRestoreAndBackup::ApplyStagedImport(), 0);
        QCOMPARE(ReadFile(Home("Config/NorConfig.json")), QByteArray(R"({"iLanguageID": 2})"));
    }

    // A settings file carries no password and, restored, replaces the settings files while
    // the passwords kept on this PC stay.
    void settingsFileRoundTrip()
    {
        QSystem* store = QSystem::GetInstance();
        // The copy in the capture is made here, before the first change, and covers just the
        // SystemSettingsRecord part of the store. The guard assigns it back even when a check
        // fails, as other tests share the store.
        const auto restore = qScopeGuard([store, saved = SystemSettingsRecord(*store)] {
            static_cast<SystemSettingsRecord&>(*store) = saved;
        });
        // Three different texts, so that the search below can tell which password got into the
        // file.
        store->strSMTPPassword = QStringLiteral("mail-secret-1");
        store->strAttSMTPPassword = QStringLiteral("attendance-secret-2");
        store->strLanguagePackagePassword = QStringLiteral("package-secret-3");
        // The three plain settings end up in different files: the mail server in AlarmConfig.json,
        // the days in NorConfig.json and the record path in FileConfig.json. Each file is checked
        // after the restore.
        store->strSMTPServer = QStringLiteral("smtp.example.test");
        store->iJournalSaveDays = 77;
        store->strRecordPath = QStringLiteral("D:/Records");
        const QString file = m_outside + QStringLiteral("/settings.sde");
        QVERIFY(store->ExportSettingsFile(file));

        const QByteArray text = ReadFile(file);
        // Looks for each secret as plain text and as Base64, since an encoded password would be
        // just as readable.
        for (const char* secret : {"mail-secret-1", "attendance-secret-2", "package-secret-3"}) {
            QVERIFY(!text.contains(secret));
            QVERIFY(!text.contains(QByteArray(secret).toBase64()));
        }
        // Not even a setting's name may mention a password, in upper or lower case.
        QVERIFY(!text.toLower().contains("password"));

        // Gives the file on disk a different server, which the restore must replace, and a stored
        // password entry, which it must keep although the settings file does not have it.
        WriteFile(Home("Config/AlarmConfig.json"),
                  R"({"strSMTPServer": "old.example.test", "strSMTPPasswordFallback": "a2VwdA=="})");
        // The settings file is given to the platform configuration import, yet what it restores
        // are the files in Config.
        QVERIFY(QRestoreAndBackup::CopyImportPlatConfigWaitDir(file));
        QCOMPARE(QRestoreAndBackup::ApplyStagedImport(), 0);
        const QJsonObject alarm = QJsonDocument::fromJson(ReadFile(Home("Config/AlarmConfig.json"))).object();
        QCOMPARE(alarm.value(QStringLiteral("strSMTPServer")).toString(),
                 QStringLiteral("smtp.example.test"));
        QCOMPARE(alarm.value(QStringLiteral("strSMTPPasswordFallback")).toString(),
                 QStringLiteral("a2VwdA=="));
        const QJsonObject nor = QJsonDocument::fromJson(ReadFile(Home("Config/NorConfig.json"))).object();
        QCOMPARE(nor.value(QStringLiteral("iJournalSaveDays")).toInt(), 77);
        const QJsonObject paths = QJsonDocument::fromJson(ReadFile(Home("Config/FileConfig.json"))).object();
        QCOMPARE(paths.value(QStringLiteral("strRecordPath")).toString(), QStringLiteral("D:/Records"));
    }
};

// Runs the tests under a QCoreApplication, so no display is needed. The .moc file is included
// below because a Q_OBJECT class defined in a .cpp file needs its generated code in the same unit.
QTEST_GUILESS_MAIN(tst_QRestoreAndBackup)
#include "tst_QRestoreAndBackup.moc"
