// Encrypted backups on real folders: both halves restored with their password, a wrong
// password and every kind of damage refused with their own notice and nothing staged, no plain
// name in the file, and headers that ask the reader for absurd work refused before it.
#include "BackupCipher.h"
#include "BackupTestSupport.h"
#include "LxMessageNotify.h"
#include "LxSingleton.h"
#include "QRestoreAndBackup.h"
#include "QSystem.h"

#include <QBuffer>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include <sodium.h>

#include <memory>

using namespace BackupTest;

namespace {

// The two passwords differ in one word only, and this one holds characters outside ASCII, so a
// conversion that loses them on the way to the cipher would show.
const QString kPassword = QStringLiteral("Correct horse 电池 staple");
const QString kWrongPassword = QStringLiteral("Correct horse battery staple");
// Fragments of the three refusal notices. Refused() looks for one of them in the text shown, so a
// case proves which refusal happened and not merely that there was one.
const QString kWrongPasswordText = QStringLiteral("cannot be opened with this password");
const QString kTamperedText = QStringLiteral("is damaged or has been tampered with");
const QString kNeedsPasswordText = QStringLiteral("its password is needed");

// Where the parts of the header lie (BackupCipher.h).
constexpr int kOpsLimitAt = 12;
// The two costs lie side by side as 64-bit little-endian numbers: opslimit in bytes 12 to 19,
// memlimit in bytes 20 to 27.
constexpr int kMemLimitAt = 20;
constexpr int kChecksumSize = 16;

// The generator fills whole 32-bit words, so the size must be a multiple of 4; up to three bytes
// at the end would otherwise stay uninitialized. 300 * 1024 bytes are 76800 words.
QByteArray RandomBytes(int size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator::global()->fillRange(reinterpret_cast<quint32*>(bytes.data()), size / 4);
    return bytes;
}

// The header's checksum made again, as a writer that means harm would.
void Reseal(QByteArray* file)
{
    // The checksum fills the last 16 bytes of the header and covers all the header bytes before
    // them, so input and output do not overlap. It takes no key: whoever changes a field can make
    // it match again.
    crypto_generichash(reinterpret_cast<unsigned char*>(file->data()) + BackupCipher::kHeaderSize -
                           kChecksumSize,
                       kChecksumSize, reinterpret_cast<const unsigned char*>(file->constData()),
                       BackupCipher::kHeaderSize - kChecksumSize, nullptr, 0);
}

// XOR with 0x40 turns over one bit, so the byte is sure to change whatever it held. The offset
// must lie inside the array.
void Flip(QByteArray* bytes, qint64 at)
{
    (*bytes)[int(at)] = char((*bytes)[int(at)] ^ 0x40);
}

} // namespace

// Each case runs in a home folder of its own, made by init(), and works on real files there. The
// cases go through the client's own backup and import calls, and use the cipher classes directly
// only for streams the client would not write.
class tst_EncryptedBackups : public QObject
{
    Q_OBJECT

private:
    // Replaced in init(), which also deletes the folder of the case before; the last one goes with
    // the test object.
    std::unique_ptr<QTemporaryDir> m_home;
    QString m_file; // the encrypted data backup of the fixture

    QString Home(const QString& relative) const { return m_home->filePath(relative); }

    // "data" picks the data half and any other text the platform configuration. The result is 0
    // when the backup was written.
    static int Backup(const QString& half, const QString& file, const QString& password)
    {
        return half == QLatin1String("data")
                   ? QRestoreAndBackup::BackupSystemData(file, password)
                   : QRestoreAndBackup::BackupPlatformConfigSystemData(file, password);
    }
    // This only stages the backup in the import folder. The live files change later, when
    // ApplyStagedImport() runs.
    static bool Import(const QString& half, const QString& file, const QString& password)
    {
        return half == QLatin1String("data") ? QRestoreAndBackup::CopyImportWaitDir(file, password)
                                             : QRestoreAndBackup::CopyImportPlatConfigWaitDir(file, password);
    }

    // Refused with one notice holding the text and the file's name; the import folder as it was.
    void Refused(const QString& half, const QString& file, const QString& password, const QString& text)
    {
        // The spy has to exist before the import runs, or the notice would be missed.
        QSignalSpy notices(LxSingleton<LxMessageNotify>::Instance(), &LxMessageNotify::SignalNotified);
        // Taken before the attempt and compared after it, so the check also holds when an earlier
        // restore is already staged.
        const auto staged = Snapshot(Home("Import"));
        QVERIFY(!Import(half, file, password));
        QCOMPARE(notices.count(), 1);
        // The text shown to the user is the third argument of the signal.
        const QString told = notices.first().at(2).toString();
        QVERIFY2(told.contains(text), qPrintable(told));
        QVERIFY2(told.contains(QFileInfo(file).fileName()), qPrintable(told));
        QCOMPARE(Snapshot(Home("Import")), staged);
    }

private slots:
    void initTestCase()
    {
        LoadedStore();
        // sodium_init() gives 0 the first time and 1 when the library was already set up; only a
        // negative value is a failure. Reseal() calls libsodium directly, so the cases can't leave
        // this to the cipher.
        QVERIFY(sodium_init() >= 0);
    }

    void init()
    {
        m_home.reset(new QTemporaryDir);
        QVERIFY(m_home->isValid());
        // Set before anything is written or backed up, so that the client works below the
        // temporary folder and not in a real home.
        qputenv("HARRIER_DESK_HOME", m_home->path().toLocal8Bit());
        ResetStore();
        QSystem* store = QSystem::GetInstance();
        store->strBackupPath = Home("UserData/Backup");
        store->strPlatConfigBackupPath = Home("UserData/BackupPlatConfig");
        WriteFile(Home("Config/NorConfig.json"), R"({"iLanguageID": 2})");
        WriteFile(Home("UserConfig/Organization/Organization.xml"),
                  "<Organization><Device id=\"1\"/></Organization>");
        // Random, so the compressed archive spans several chunks of the cipher.
        WriteFile(Home("UserData/attendance.db"), RandomBytes(300 * 1024));
        WriteFile(Home("RS-BOX/Config/Lang.ini"), "[Lang]\nname=English\n");
        // Random and large for the same reason as the database: the platform half must also fill
        // more than two sealed chunks for roundTrip().
        WriteFile(Home("RS-BOX/Config/faces.bin"), RandomBytes(200 * 1024));
        // Backup files go into a folder beside the ones being backed up, so that they are no part
        // of what is compared.
        QDir().mkpath(Home("outside"));
        m_file = Home("outside/backup.dedata");
    }

    void roundTrip_data()
    {
        QTest::addColumn<QString>("half");
        QTest::addColumn<QStringList>("names"); // entry names that must not show in the file
        // Besides file names the list holds text from inside the files: "Harrier-Desk backup"
        // stands in the manifest, and "English" in the next row comes from Lang.ini.
        QTest::newRow("data") << QStringLiteral("data")
                              << QStringList{QStringLiteral("manifest.json"), QStringLiteral("NorConfig"),
                                             QStringLiteral("Organization"), QStringLiteral("attendance.db"),
                                             QStringLiteral("Harrier-Desk backup")};
        QTest::newRow("platform config")
            << QStringLiteral("platformConfig")
            << QStringList{QStringLiteral("manifest.json"), QStringLiteral("Lang.ini"),
                           QStringLiteral("faces.bin"), QStringLiteral("English")};
    }

    // Backed up with a password, changed, restored with it: as it was. The file shows no name
    // of what it holds, and without its password it stages nothing.
    void roundTrip()
    {
        QFETCH(QString, half);
        QFETCH(QStringList, names);
        // Taken before the backup, as the state the restore has to bring back.
        const auto backedUp = CoveredSnapshot(m_home->path());
        QCOMPARE(Backup(half, m_file, kPassword), 0);
        const QByteArray bytes = ReadFile(m_file);
        QVERIFY(BackupCipher::HasMagic(bytes));
        QVERIFY(QRestoreAndBackup::IsEncryptedBackup(m_file));
        // More than the header and two full sealed chunks, so the stream has at least three chunks
        // and reading it crosses chunk borders.
        QVERIFY(bytes.size() > BackupCipher::kHeaderSize + 2 * BackupCipher::kSealedChunk);
        for (const QString& name : names) {
            QVERIFY2(!bytes.contains(name.toUtf8()), qPrintable(name));
        }
        QVERIFY(!bytes.contains(kPassword.toUtf8()));
        QVERIFY(ReadArchive(m_file).isEmpty()); // no archive reader sees one in it

        // With an empty password the notice asks for one, instead of calling it wrong.
        Refused(half, m_file, QString(), kNeedsPasswordText);
        for (const QString& folder :
             {QStringLiteral("Config"), QStringLiteral("UserConfig"), QStringLiteral("RS-BOX")}) {
            // A key that names a folder is passed over; only files are overwritten. Without this
            // change a restore that did nothing would pass the comparison below.
            for (const QString& path : Snapshot(Home(folder)).keys()) {
                if (QFileInfo(Home(folder + QLatin1Char('/') + path)).isFile())
                    WriteFile(Home(folder + QLatin1Char('/') + path), "changed");
            }
        }
        QVERIFY(Import(half, m_file, kPassword));
        QCOMPARE(QRestoreAndBackup::ApplyStagedImport(), 0);
        // Only the half that was restored can match again, since the other one still holds
        // "changed". For the data half RS-BOX is left out, for the platform half nothing but
        // RS-BOX is kept.
        QMap<QString, QMap<QString, QByteArray>> covered = backedUp;
        if (half == QLatin1String("data"))
            covered.remove(QStringLiteral("RS-BOX"));
        else
            covered = {{QStringLiteral("RS-BOX"), backedUp.value(QStringLiteral("RS-BOX"))}};
        // Compared with an empty string instead of a bool, so a failure prints what was not
        // restored.
        QCOMPARE(FirstNotRestored(m_home->path(), covered), QString());
    }

    // A backup without a password stays as it was: not encrypted, restored without one.
    void plainBackupUnchanged()
    {
        QCOMPARE(QRestoreAndBackup::BackupSystemData(m_file), 0);
        QVERIFY(!QRestoreAndBackup::IsEncryptedBackup(m_file));
        QVERIFY(!ReadArchive(m_file).isEmpty());
        // A password given for a plain file is no obstacle: what the file is decides whether one
        // is used.
        QVERIFY(QRestoreAndBackup::CopyImportWaitDir(m_file, kPassword));
    }

    void wrongPasswordRefused_data()
    {
        QTest::addColumn<QString>("half");
        QTest::addColumn<QString>("password");
        QTest::newRow("data, another password") << QStringLiteral("data") << kWrongPassword;
        // One space at the end is enough to make it another password, so the input may not be
        // trimmed on its way to the key.
        QTest::newRow("data, one character more") << QStringLiteral("data") << kPassword + QLatin1Char(' ');
        QTest::newRow("platform config") << QStringLiteral("platformConfig") << kWrongPassword;
    }

    void wrongPasswordRefused()
    {
        QFETCH(QString, half);
        QFETCH(QString, password);
        QCOMPARE(Backup(half, m_file, kPassword), 0);
        // An earlier staged restore stays as it was.
        const QString earlier = Home("outside/earlier.dedata");
        // This earlier backup is plain and gets staged first, so Refused() compares a filled
        // import folder and would notice a failed import that clears it.
        QCOMPARE(Backup(half, earlier, QString()), 0);
        QVERIFY(Import(half, earlier, QString()));
        Refused(half, m_file, password, kWrongPasswordText);
    }

    void damagedOrTamperedRefused_data()
    {
        QTest::addColumn<QString>("damage");
        for (const char* damage :
             {"cut in the middle", "last byte cut", "cut after the header", "header salt", "header memlimit",
              "header checksum", "first chunk", "middle chunk", "last chunk", "last chunk dropped",
              "last chunk tagged as a message", "bytes appended", "chunks swapped"})
            QTest::newRow(damage) << QString::fromLatin1(damage);
    }

    // Each is refused as damaged, never as a wrong password, and stages nothing.
    void damagedOrTamperedRefused()
    {
        QFETCH(QString, damage);
        QCOMPARE(QRestoreAndBackup::BackupSystemData(m_file, kPassword), 0);
        QByteArray bytes = ReadFile(m_file);
        // Division rounded up, because the last chunk may be shorter. With chunks of 100 bytes and
        // 250 bytes after the header it gives (250 + 99) / 100 = 3.
        const qint64 chunks = (bytes.size() - BackupCipher::kHeaderSize + BackupCipher::kSealedChunk - 1) /
                              BackupCipher::kSealedChunk;
        // With fewer than three, the first, middle and last chunk would not be different ones and
        // some rows would test the same damage.
        QVERIFY(chunks >= 3);
        // In the example of 250 bytes the last chunk starts 200 bytes after the header.
        const qint64 lastChunkAt = BackupCipher::kHeaderSize + (chunks - 1) * BackupCipher::kSealedChunk;
        const qint64 middleChunkAt = BackupCipher::kHeaderSize + BackupCipher::kSealedChunk;
        if (damage == QLatin1String("cut in the middle")) {
            bytes.truncate(bytes.size() / 2);
        } else if (damage == QLatin1String("last byte cut")) {
            bytes.chop(1);
        } else if (damage == QLatin1String("cut after the header")) {
            // The header stays whole and its checksum still matches; what is missing is the entire
            // stream behind it.
            bytes.truncate(BackupCipher::kHeaderSize);
        } else if (damage == QLatin1String("header salt")) {
            // Byte 30 lies behind the two costs. The header is not resealed here, so its checksum
            // no longer agrees.
            Flip(&bytes, 30);
        } else if (damage == QLatin1String("header memlimit")) {
            // The second byte of a little-endian number: the flipped bit changes the memory limit
            // by 16384.
            Flip(&bytes, kMemLimitAt + 1);
        } else if (damage == QLatin1String("header checksum")) {
            // The last byte of the header belongs to the checksum, so here the fields are right
            // and the checksum is wrong.
            Flip(&bytes, BackupCipher::kHeaderSize - 1);
        } else if (damage == QLatin1String("first chunk")) {
            Flip(&bytes, BackupCipher::kHeaderSize + 100);
        } else if (damage == QLatin1String("middle chunk")) {
            Flip(&bytes, middleChunkAt + 5000);
        } else if (damage == QLatin1String("last chunk")) {
            Flip(&bytes, bytes.size() - 3);
        } else if (damage == QLatin1String("last chunk dropped")) {
            // The cut falls exactly on a chunk border. Each chunk left is intact, and only the
            // missing end gives the damage away.
            bytes.truncate(int(lastChunkAt));
        } else if (damage == QLatin1String("last chunk tagged as a message")) {
            // A whole stream whose last chunk is not the end: the FINAL tag is missing.
            QByteArray plain;
            QBuffer sealed;
            sealed.setData(bytes);
            sealed.open(QIODevice::ReadOnly);
            // The decryptor reads from the buffer through a pointer, so the buffer has to outlive
            // it.
            BackupCipher::Decryptor decryptor(&sealed);
            QCOMPARE(decryptor.Open(kPassword), BackupCipher::Status::Ok);
            char buffer[4096];
            qint64 n;
            while ((n = decryptor.Read(buffer, sizeof buffer)) > 0)
                plain.append(buffer, int(n));
            // Read() gives 0 at a proper end. The loop also stops on a negative value, and this
            // tells the two apart.
            QCOMPARE(n, qint64(0));
            QByteArray unfinished;
            // The encryptor hands its output to this function piece by piece; true tells it to go
            // on.
            BackupCipher::Encryptor encryptor([&](const char* data, qint64 size) {
                unfinished.append(data, int(size));
                return true;
            });
            QVERIFY(encryptor.Start(kPassword));
            QVERIFY(encryptor.Write(plain.constData(), plain.size()));
            bytes = unfinished; // sealed up to the last whole chunk, never finished
            QVERIFY(bytes.size() > BackupCipher::kHeaderSize);
        } else if (damage == QLatin1String("bytes appended")) {
            bytes.append("more");
        } else if (damage == QLatin1String("chunks swapped")) {
            // Both chunks are copied before either is overwritten. They have the same size, so the
            // second offset still holds after the first replacement. Each chunk is intact in
            // itself and only the order is wrong.
            const QByteArray first = bytes.mid(BackupCipher::kHeaderSize, int(BackupCipher::kSealedChunk));
            const QByteArray second = bytes.mid(int(middleChunkAt), int(BackupCipher::kSealedChunk));
            bytes.replace(BackupCipher::kHeaderSize, first.size(), second);
            bytes.replace(int(middleChunkAt), second.size(), first);
        }
        const QString bad = Home("outside/bad.dedata");
        WriteFile(bad, bytes);
        Refused(QStringLiteral("data"), bad, kPassword, kTamperedText);
    }

    void hostileHeaderRefused_data()
    {
        QTest::addColumn<int>("at");
        QTest::addColumn<quint64>("value");
        QTest::newRow("memlimit 1 TiB") << kMemLimitAt << (quint64(1) << 40);
        // The bound itself is allowed, as costWithinTheBoundsOpens() shows for memory, so one more
        // is the smallest value to refuse.
        QTest::newRow("memlimit just past the bound") << kMemLimitAt << BackupCipher::kMaxMemLimit + 1;
        QTest::newRow("memlimit below Argon2's least") << kMemLimitAt << quint64(1024);
        QTest::newRow("opslimit 2^63") << kOpsLimitAt << (quint64(1) << 63);
        QTest::newRow("opslimit just past the bound") << kOpsLimitAt << BackupCipher::kMaxOpsLimit + 1;
        QTest::newRow("opslimit 0") << kOpsLimitAt << quint64(0);
    }

    // A header made whole again around an absurd cost is refused as damaged before a key is
    // derived: an unbounded reader would allocate it (or fail for lack of memory) and then
    // call the password wrong.
    void hostileHeaderRefused()
    {
        QFETCH(int, at);
        QFETCH(quint64, value);
        QCOMPARE(QRestoreAndBackup::BackupSystemData(m_file, kPassword), 0);
        QByteArray bytes = ReadFile(m_file);
        // Overwrites the eight bytes of the field and leaves the rest of the header as the client
        // wrote it.
        qToLittleEndian<quint64>(value, bytes.data() + at);
        // Without this the checksum would refuse the file first, and the bounds would never be
        // tested.
        Reseal(&bytes);
        const QString bad = Home("outside/hostile.dedata");
        WriteFile(bad, bytes);
        Refused(QStringLiteral("data"), bad, kPassword, kTamperedText);
    }

    // The reader takes the cost a file names within the bounds; a lower one than this
    // client writes with opens too.
    void costWithinTheBoundsOpens_data()
    {
        QTest::addColumn<quint64>("opsLimit");
        QTest::addColumn<quint64>("memLimit");
        QTest::newRow("the least") << quint64(crypto_pwhash_OPSLIMIT_MIN)
                                   << quint64(crypto_pwhash_MEMLIMIT_MIN);
        // One pass keeps the case quick while the memory stands exactly at the bound.
        QTest::newRow("the most memory") << quint64(1) << BackupCipher::kMaxMemLimit;
    }

    void costWithinTheBoundsOpens()
    {
        QFETCH(quint64, opsLimit);
        QFETCH(quint64, memLimit);
        QByteArray sealed;
        BackupCipher::Encryptor encryptor([&](const char* data, qint64 size) {
            sealed.append(data, int(size));
            return true;
        });
        QVERIFY(encryptor.Start(kPassword, opsLimit, memLimit));
        QVERIFY(encryptor.Write("stream", 6));
        QVERIFY(encryptor.Finish());
        // The buffer refers to the sealed bytes without copying them, so it is opened only after
        // the encryptor has finished writing.
        QBuffer input(&sealed);
        input.open(QIODevice::ReadOnly);
        BackupCipher::Decryptor decryptor(&input);
        QCOMPARE(decryptor.Open(kPassword), BackupCipher::Status::Ok);
        char buffer[16];
        QCOMPARE(decryptor.Read(buffer, sizeof buffer), qint64(6));
        QCOMPARE(QByteArray(buffer, 6), QByteArray("stream"));
        // The second read finds the end of the stream: 0 and no error, so the last chunk was
        // accepted as the final one.
        QCOMPARE(decryptor.Read(buffer, sizeof buffer), qint64(0));
    }

    // Encryption is a layer below the archive checks: a hostile archive sealed with the right
    // password is refused for what it holds.
    void hostileArchiveInsideRefused()
    {
        const QString plain = Home("outside/plain.dedata");
        QVector<ArchiveItem> items{{QStringLiteral("Config"), ArchiveItem::Folder, {}},
                                   {QStringLiteral("Config/link"), ArchiveItem::Symlink, "/etc/passwd"}};
        // The manifest lists the link too. The archive therefore agrees with its manifest, and the
        // link itself is the only reason left to refuse it.
        items.append(ManifestFor(items, QStringLiteral("data")));
        QVERIFY(WriteArchive(plain, items));
        const QByteArray archive = ReadFile(plain);
        QByteArray sealed;
        // Sealed by hand with the right password, so decryption succeeds and the refusal has to
        // come from the archive checks.
        BackupCipher::Encryptor encryptor([&](const char* data, qint64 size) {
            sealed.append(data, int(size));
            return true;
        });
        QVERIFY(encryptor.Start(kPassword));
        QVERIFY(encryptor.Write(archive.constData(), archive.size()));
        QVERIFY(encryptor.Finish());
        WriteFile(m_file, sealed);
        Refused(QStringLiteral("data"), m_file, kPassword, QStringLiteral("may not be restored"));
    }
};

// The class with Q_OBJECT is defined in this .cpp, so the code moc generates for it is included
// below.
QTEST_MAIN(tst_EncryptedBackups)
#include "tst_EncryptedBackups.moc"
