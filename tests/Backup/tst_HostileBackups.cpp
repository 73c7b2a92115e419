// Backup files made to hurt, and disks that fill up: hostile archives built here with
// libarchive (links, roots that are files, bombs, lying sizes, bytes after the stream, too many
// entries, files that are no files) are refused with a reason and stage nothing; backups and
// restores that hit a file-size limit or a full tmpfs fail whole; what is written is the
// owner's alone.
#include "AutoBackupScheduler.h"
#include "BackupArchivePlugin.h"
#include "BackupTestSupport.h"
#include "ClientPlugin.h"
#include "LxMessageNotify.h"
#include "QCommon.h"
#include "QRestoreAndBackup.h"
#include "QSystem.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <memory>

#include <sys/mount.h>
#include <sys/stat.h>

using namespace BackupTest;

namespace {

// A 64-bit constant, so that sizes multiplied from it are computed in 64 bits.
constexpr qint64 kMiB = 1024 * 1024;

// Lower-case hex of 64 characters, the form in which the manifests built here list a file's
// checksum.
QString Sha256(const QByteArray& bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

// lstat() looks at a link itself and not at its target. The mask keeps the setuid, setgid and
// sticky bits, so a comparison with 0600 also fails when one of them is set. A path that can't be
// read gives -1, which equals no mode.
int ModeOf(const QString& path)
{
    struct stat info
    {
    };
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 07777) : -1;
}

// The fixed seed gives the same bytes for the same size in every run. Sizes must be multiples of
// 4, since only whole 32-bit words are filled, and must fit an int.
QByteArray RandomBytes(qint64 size)
{
    QByteArray bytes(int(size), Qt::Uninitialized);
    QRandomGenerator generator(7);
    generator.fillRange(reinterpret_cast<quint32*>(bytes.data()), bytes.size() / 4);
    return bytes;
}

// Entries written with libarchive as pax, compressed into a file as the client writes them in
// the format version (gzip for 1, zstd for 2), or left uncompressed in memory for a test to
// alter.
class ArchiveBuilder
{
public:
    // Compressed into the file; with an empty name, uncompressed into Bytes().
    explicit ArchiveBuilder(const QString& file = QString(), int format = 1)
        : m_archive(archive_write_new()), m_file(file), m_zstd(format >= 2)
    {
        // The restricted form of pax uses plain ustar headers where they suffice, which is what
        // SetHeaderSize() searches for.
        archive_write_set_format_pax_restricted(m_archive);
        if (file.isEmpty() || m_zstd) {
            // Zero turns blocking off: the tar bytes reach Collect() without padding to a block
            // size. zstd takes this path too, because Close() compresses the whole tar at once.
            archive_write_set_bytes_per_block(m_archive, 0);
            // libarchive keeps this pointer for its callback, so the builder must not be copied or
            // moved while the archive is open.
            m_ok =
                archive_write_open(m_archive, this, nullptr, &ArchiveBuilder::Collect, nullptr) == ARCHIVE_OK;
        } else {
            archive_write_add_filter_gzip(m_archive);
            // A last block of 1 byte means no padding, so the file ends where the gzip stream
            // ends. Padding would itself count as bytes after the stream, which the reader
            // refuses.
            archive_write_set_bytes_in_last_block(m_archive, 1);
            m_ok = archive_write_open_filename(m_archive, QFile::encodeName(file).constData()) == ARCHIVE_OK;
        }
    }
    // Freeing an archive that is still open closes it first, so Collect() may run once more here.
    // The members it appends to are still alive in the destructor's body.
    ~ArchiveBuilder() { archive_write_free(m_archive); }

    void File(const QString& path, const QByteArray& data) { Add(path, AE_IFREG, data.size(), data); }
    void Folder(const QString& path) { Add(path, AE_IFDIR, 0, QByteArray()); }
    // In libarchive a hard link is a regular entry with a link target, while a symbolic link has a
    // type of its own. Neither carries data.
    void Link(const QString& path, const QString& target, bool hard)
    {
        archive_entry* entry = NewEntry(path, hard ? AE_IFREG : AE_IFLNK, 0);
        if (hard)
            archive_entry_set_hardlink(entry, target.toUtf8().constData());
        else
            archive_entry_set_symlink(entry, target.toUtf8().constData());
        Finish(entry, QByteArray());
    }
    // A file of that apparent size holding one byte at its end.
    void Sparse(const QString& path, qint64 size)
    {
        archive_entry* entry = NewEntry(path, AE_IFREG, size);
        // The map names one region of 1 byte at the very end and leaves the rest as a hole. That
        // is how an entry of 100 GiB fits in a file below 1 KiB.
        archive_entry_sparse_add_entry(entry, size - 1, 1);
        Finish(entry, QByteArray("x"));
    }
    void Zeros(const QString& path, qint64 size)
    {
        archive_entry* entry = NewEntry(path, AE_IFREG, size);
        m_ok = m_ok && archive_write_header(m_archive, entry) == ARCHIVE_OK;
        archive_entry_free(entry);
        // One block is written again and again, so 256 MiB take 256 writes and only 1 MiB of
        // memory. A shorter rest is cut to size by qMin.
        const QByteArray zeros(int(kMiB), '\0');
        for (qint64 left = size; m_ok && left > 0; left -= zeros.size())
            m_ok = archive_write_data(m_archive, zeros.constData(),
                                      size_t(qMin<qint64>(left, zeros.size()))) > 0;
    }
    bool Close()
    {
        // The close stands before the && so that it runs even after a failed step. It also writes
        // the end of the archive, so the collected bytes are complete only from here on.
        m_ok = archive_write_close(m_archive) == ARCHIVE_OK && m_ok;
        // Without a file name the tar stays uncompressed in m_bytes whatever the format, for the
        // caller to alter and compress.
        if (m_ok && m_zstd && !m_file.isEmpty())
            WriteFile(m_file, Zstd(m_bytes));
        return m_ok;
    }
    const QByteArray& Bytes() const { return m_bytes; }

private:
    static la_ssize_t Collect(archive*, void* self, const void* buffer, size_t length)
    {
        static_cast<ArchiveBuilder*>(self)->m_bytes.append(static_cast<const char*>(buffer), int(length));
        // Returning the full length tells libarchive that everything was taken; a smaller number
        // would mean a partial write.
        return la_ssize_t(length);
    }
    // The caller owns the entry and must pass it to Finish() or free it.
    archive_entry* NewEntry(const QString& path, int type, qint64 size)
    {
        archive_entry* entry = archive_entry_new();
        archive_entry_set_pathname(entry, path.toUtf8().constData());
        archive_entry_set_filetype(entry, unsigned(type));
        // Wider than the client's own modes on purpose: restoredFilesAreTheOwnersAlone() uses them
        // to show that a restore does not take them over.
        archive_entry_set_perm(entry, type == AE_IFDIR ? 0755 : 0644);
        archive_entry_set_size(entry, size);
        return entry;
    }
    void Add(const QString& path, int type, qint64 size, const QByteArray& data)
    {
        Finish(NewEntry(path, type, size), data);
    }
    // Takes the entry over and frees it on every path. After a first failure m_ok stays false and
    // nothing more is written, so callers can add entries without checking and look only at what
    // Close() returns.
    void Finish(archive_entry* entry, const QByteArray& data)
    {
        m_ok = m_ok && archive_write_header(m_archive, entry) == ARCHIVE_OK;
        if (m_ok && !data.isEmpty())
            m_ok = archive_write_data(m_archive, data.constData(), size_t(data.size())) == data.size();
        archive_entry_free(entry);
    }

    // Owned; freed in the destructor.
    archive* m_archive;
    QString m_file;
    bool m_zstd = false;
    bool m_ok = false;
    // The collected tar. It stays empty when gzip output goes straight to a file.
    QByteArray m_bytes;
};

// Bytes gzip-compressed by libarchive, as one stream.
QByteArray Gzip(const QByteArray& bytes)
{
    // The raw format writes the data of one entry without any tar header, so what comes out is
    // nothing but the gzip stream of these bytes.
    QByteArray out;
    archive* a = archive_write_new();
    archive_write_set_format_raw(a);
    archive_write_add_filter_gzip(a);
    // With a callback as target the last block would otherwise be padded with zeros, which would
    // then follow the gzip stream.
    archive_write_set_bytes_in_last_block(a, 1);
    // A lambda without captures converts to the plain function pointer libarchive wants, so the
    // output array travels through the self pointer.
    const auto collect = [](archive*, void* self, const void* buffer, size_t length) -> la_ssize_t {
        static_cast<QByteArray*>(self)->append(static_cast<const char*>(buffer), int(length));
        return la_ssize_t(length);
    };
    archive_write_open(a, &out, nullptr, collect, nullptr);
    archive_entry* entry = archive_entry_new();
    // The raw format takes regular files only, so the type has to be set even though it is not
    // stored.
    archive_entry_set_filetype(entry, AE_IFREG);
    archive_entry_set_size(entry, bytes.size());
    archive_write_header(a, entry);
    archive_write_data(a, bytes.constData(), size_t(bytes.size()));
    archive_entry_free(entry);
    // The end of the gzip stream is written on closing, so the output is complete only after this
    // call.
    archive_write_close(a);
    archive_write_free(a);
    return out;
}

// Gives the ustar header of the entry a size of its own, with no data behind it: tar readers
// then take a hard link for a regular file of size 0 that still links elsewhere.
bool SetHeaderSize(QByteArray* tar, const QByteArray& path, int size)
{
    // Tar is made of 512-byte blocks with each header at the start of one, so stepping by 512
    // meets every header. Data blocks are looked at as well and passed over when they don't match.
    for (int at = 0; at + 512 <= tar->size(); at += 512) {
        // The name field starts the header. Comparing one byte more, the closing NUL, keeps a
        // longer name with the same beginning from matching. Byte 156 holds the type, where '1' is
        // a hard link.
        if (tar->mid(at, path.size() + 1) != path + '\0' || tar->at(at + 156) != '1')
            continue;
        // The size is text: 11 octal digits and a NUL in 12 bytes. 4096 is 10000 in octal and is
        // written as 00000010000.
        tar->replace(at + 124, 12, QByteArray::number(size, 8).rightJustified(11, '0') + '\0');
        // The header's checksum is defined with its own eight bytes counted as spaces, so they are
        // blanked before the sum is taken. A stale sum would make readers reject the header before
        // they look at the size.
        tar->replace(at + 148, 8, QByteArray(8, ' '));
        unsigned sum = 0;
        for (int i = 0; i < 512; ++i)
            sum += static_cast<unsigned char>(tar->at(at + i));
        // Six octal digits, a NUL and a space, the usual layout of this field.
        tar->replace(at + 148, 8, QByteArray::number(sum, 8).rightJustified(6, '0') + '\0' + ' ');
        return true;
    }
    // No hard link of that name was found and the tar is unchanged. The caller checks this, or the
    // case would run on an ordinary archive.
    return false;
}

// Bytes compressed as a backup of the format version is.
QByteArray Compressed(const QByteArray& bytes, int format)
{
    return format >= 2 ? Zstd(bytes) : Gzip(bytes);
}

// A manifest as the client writes it, listing what it is given.
class Manifest
{
public:
    // The default format 1 matches the default of ArchiveBuilder, so a backup made without naming
    // a format is gzip on both sides.
    explicit Manifest(const QString& half = QStringLiteral("data"), int format = 1)
        : m_half(half), m_format(format)
    {
    }
    // Adds to this object and returns it for chaining. A call on a named manifest therefore
    // changes it for good, which the cases use to extend the common list.
    Manifest& Folder(const QString& path)
    {
        m_entries.append(QJsonObject{{"path", path}, {"type", "folder"}});
        return *this;
    }
    // Lists the true size and checksum of the data, for entries that should agree with the
    // archive.
    Manifest& File(const QString& path, const QByteArray& data)
    {
        return File(path, data.size(), Sha256(data));
    }
    // Takes size and checksum as given, so a manifest can name a size of 100 GiB without anyone
    // holding that much data.
    Manifest& File(const QString& path, qint64 size, const QString& sha256)
    {
        // JSON numbers are doubles, exact for whole numbers up to 2^53, so even 100 GiB
        // (107374182400) is kept to the byte.
        m_entries.append(
            QJsonObject{{"path", path}, {"type", "file"}, {"size", double(size)}, {"sha256", sha256}});
        return *this;
    }
    int Format() const { return m_format; }
    QByteArray Bytes() const
    {
        // The entries stand in the order they were added. The manifest's own file is not among
        // them.
        return QJsonDocument(QJsonObject{{"format", "Harrier-Desk backup"},
                                         {"formatVersion", m_format},
                                         {"half", m_half},
                                         {"clientVersion", "test"},
                                         {"entries", m_entries}})
            .toJson();
    }

private:
    QString m_half;
    int m_format = 1;
    QJsonArray m_entries;
};

// A small tmpfs mounted for the test's life; invalid when the test may not mount (not root).
class Tmpfs
{
public:
    // The size is in mount syntax, such as "1m". Mounting can fail without breaking the test, so
    // callers ask IsMounted() and skip the case.
    Tmpfs(const QString& path, const QByteArray& size) : m_path(path)
    {
        QDir().mkpath(path);
        // Mode 0700 gives the new root of the mount to its owner alone, like the folder it covers.
        m_mounted = ::mount("tmpfs", QFile::encodeName(path).constData(), "tmpfs", 0,
                            ("size=" + size + ",mode=0700").constData()) == 0;
    }
    ~Tmpfs()
    {
        // The lazy unmount succeeds even when a file inside is still open. It has to happen before
        // the home folder is deleted, and it does: the object is local to a test and cleanup()
        // runs later.
        if (m_mounted)
            ::umount2(QFile::encodeName(m_path).constData(), MNT_DETACH);
    }
    bool IsMounted() const { return m_mounted; }

private:
    QString m_path;
    bool m_mounted = false;
};

// The starting values stand for a child that crashed or ran out of time: exit code -1 and no
// output. Cases check for more than a non-zero code, so that a crash does not pass as a refusal.
struct ChildRun
{
    int exitCode = -1;
    QString out;
    QString err;
};

// The helper in a process of its own, whose files may not grow past the limit; with
// failingFlush, every flush to the disk fails in it.
ChildRun RunChild(qint64 limit, const QStringList& arguments, bool failingFlush = false)
{
    // The limit and the failing flush hold for a whole process. Set in this one, they would also
    // hit the fixture's own files and the cases after it.
    QProcess child;
    if (failingFlush) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The library is preloaded into the child only; the environment of the test itself stays
        // as it is.
        environment.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(HARRIER_FSYNC_FAULT));
        // The fault library comes before the sanitizer's runtime in a sanitizer build.
        environment.insert(QStringLiteral("ASAN_OPTIONS"), environment.value(QStringLiteral("ASAN_OPTIONS")) +
                                                               QStringLiteral(":verify_asan_link_order=0"));
        child.setProcessEnvironment(environment);
    }
    // The limit is the first argument, then the command with its own arguments.
    child.start(QStringLiteral(HARRIER_HOSTILE_CHILD), QStringList{QString::number(limit)} + arguments);
    ChildRun run;
    // Two minutes are allowed. A child still running after that is killed when the QProcess goes
    // out of scope.
    if (!child.waitForFinished(120000) || child.exitStatus() != QProcess::NormalExit)
        return run;
    run.exitCode = child.exitCode();
    run.out = QString::fromLocal8Bit(child.readAllStandardOutput());
    run.err = QString::fromLocal8Bit(child.readAllStandardError());
    return run;
}

} // namespace

// init() gives each case a small fixture in a home of its own, and cleanup() takes it away. Most
// cases build a file or a disk that must fail, then check the reason given and that nothing was
// left behind.
class tst_HostileBackups : public QObject
{
    Q_OBJECT

private:
    QString m_base; // the test's own home, below which each case has one
    // Set in init() and deleted in cleanup(), so a case's files, staged ones included, are gone
    // before the next one starts.
    std::unique_ptr<QTemporaryDir> m_home;

    QString Home(const QString& relative) const { return m_home->filePath(relative); }
    QString Outside(const QString& name) const { return Home(QStringLiteral("outside/") + name); }

    // Everything below the import folder, hidden leftovers included.
    QStringList Staged() const
    {
        // The System flag adds FIFOs, sockets and dangling links, which Qt leaves out by default.
        // A missing import folder gives an empty list, the same as an empty one.
        QStringList found;
        QDirIterator it(Home(QStringLiteral("Import")),
                        QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            found << QDir(Home(QStringLiteral("Import"))).relativeFilePath(it.next());
        return found;
    }

    // Called without a password. Any half other than "data" means the platform configuration.
    bool Import(const QString& half, const QString& file)
    {
        return half == QLatin1String("data") ? QRestoreAndBackup::CopyImportWaitDir(file)
                                             : QRestoreAndBackup::CopyImportPlatConfigWaitDir(file);
    }

    // Refused with one notice naming the file and the reason, and nothing staged.
    void Refused(const QString& half, const QString& file, const QString& reason)
    {
        // The spy is created first, because the notice is sent while the import runs.
        QSignalSpy notices(LxSingleton<LxMessageNotify>::Instance(), &LxMessageNotify::SignalNotified);
        QVERIFY(!Import(half, file));
        QCOMPARE(notices.count(), 1);
        const QString text = notices.first().at(2).toString();
        QVERIFY2(text.contains(reason), qPrintable(text));
        QVERIFY2(text.contains(QFileInfo(file).fileName()), qPrintable(text));
        // The import folder must be completely empty, so a case that stages something on the way
        // has to remove it before coming here.
        QCOMPARE(Staged(), QStringList());
    }

    // Writes the items, then their manifest, as one backup file.
    static bool WriteBackup(const QString& file, const std::function<void(ArchiveBuilder&)>& items,
                            const Manifest& manifest)
    {
        // The format is taken from the manifest, so the compression and the version written inside
        // agree. A case that fails does so for its own reason and not over a mismatch of the two.
        ArchiveBuilder builder(file, manifest.Format());
        items(builder);
        builder.File(QStringLiteral("manifest.json"), manifest.Bytes());
        return builder.Close();
    }

private slots:
    void initTestCase()
    {
        QSystem::GetInstance(); // loaded once, before any fixture
        LoadedStore();
        // Read here, before init() points the same variable at a single case's folder. Without it
        // the system's temporary folder serves.
        m_base = qEnvironmentVariable("HARRIER_DESK_HOME", QDir::tempPath());
        QVERIFY(QDir().mkpath(m_base));
    }

    void init()
    {
        // QTemporaryDir replaces the six X with characters of its own, so the cases get different
        // folders below the same base.
        m_home.reset(new QTemporaryDir(m_base + QStringLiteral("/case-XXXXXX")));
        QVERIFY(m_home->isValid());
        qputenv("HARRIER_DESK_HOME", QFile::encodeName(m_home->path()));
        QSystem* store = QSystem::GetInstance();
        ResetStore();
        store->strBackupPath = Home(QStringLiteral("UserData/Backup"));
        store->strPlatConfigBackupPath = Home(QStringLiteral("UserData/BackupPlatConfig"));
        WriteFile(Home(QStringLiteral("Config/NorConfig.json")), R"({"iLanguageID": 2})");
        WriteFile(Home(QStringLiteral("UserData/client.db")), "database");
        WriteFile(Home(QStringLiteral("RS-BOX/Config/Lang.ini")), "[Lang]");
        // An empty name gives the folder "outside/" itself, where the backup files of the cases
        // go.
        QDir().mkpath(Outside(QString()));
    }

    void cleanup()
    {
        // An empty function takes away the free-space figure a case may have put in; left in place
        // it would decide the later cases too. cleanup() also runs after a failed or skipped case.
        QCommon::SetDiskFreeSpaceProvider({});
        m_home.reset();
    }

    void hostileBackupIsRefused_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("half");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<int>("format");
        // Plain C strings, so the table below is a constant array; test() turns them into the
        // QString columns when the rows are added.
        struct Row
        {
            const char* name;
            const char* kind;
            const char* half;
            const char* reason;
        };
        // A hard link is read as a regular file of size 0 that links elsewhere. Each file is
        // made in both formats: gzip (1) and zstd (2).
        const Row rows[] = {
            {"symbolic link, listed", "symlink", "data", "may not be restored"},
            {"hard link read as an empty file, listed", "hardlink", "data", "may not be restored"},
            {"data root UserData is a file", "root:UserData", "data",
             "a file where a folder belongs: \"UserData\""},
            {"data root Config is a file", "root:Config", "data",
             "a file where a folder belongs: \"Config\""},
            {"platform root is a file", "root:RS-BOX/Config", "platformConfig",
             "a file where a folder belongs: \"RS-BOX/Config\""},
            {"file above another entry", "file-above", "data",
             "a file where a folder belongs: \"UserData/db\""},
            {"sparse entry of 100 GiB", "sparse", "data", "sparse entry: \"UserData/sparse\""},
            {"zeros past the limit", "zeros-limit", "data", "unpacks to more than 64 MiB"},
            {"zeros past the free space", "zeros-space", "data", "There is not enough free space in"},
            {"header larger than listed", "lying-size", "data",
             "\"UserData/client.db\" does not match its checksum"},
            {"more entries than listed", "unlisted-many", "data", "does not match its manifest"},
            {"one entry many times", "duplicates", "data", "damaged or incomplete"},
            {"entries past the fixed cap", "too-many", "data", "holds more than 100000 entries"},
            {"bytes after the compressed stream", "trailing", "data", "damaged or incomplete"},
            {"second compressed stream", "second-stream", "data", "damaged or incomplete"},
            {"zeros after the archive, in the stream", "zeros-after-end", "data", "damaged or incomplete"},
            {"FIFO", "fifo", "data", "is not a regular file"},
            {"link to /dev/zero", "devzero", "data", "is not a regular file"},
            {"folder", "folder", "data", "is not a regular file"},
        };
        // 19 rows in two formats make 38 cases. The format is part of the row name, since names
        // must differ to run one of them alone.
        for (const int format : {1, 2}) {
            for (const Row& row : rows)
                QTest::newRow(
                    qPrintable(QStringLiteral("%1, format %2").arg(QLatin1String(row.name)).arg(format)))
                    << row.kind << row.half << row.reason << format;
        }
    }

    // Each is refused, names the file and the reason, and stages nothing; the bombs and the
    // files that are no files are refused before anything is unpacked or waited for.
    void hostileBackupIsRefused()
    {
        QFETCH(QString, kind);
        QFETCH(QString, half);
        QFETCH(QString, reason);
        QFETCH(int, format);
        QSystem* store = QSystem::GetInstance();
        const QString file = Outside(QStringLiteral("x.dedata"));
        const QByteArray db = "database";
        // Writes exactly what the manifest below lists. A case that adds one bad thing to both is
        // otherwise a valid backup, so the refusal can only come from that thing.
        const auto good = [&](ArchiveBuilder& b) {
            b.Folder(QStringLiteral("UserData"));
            b.File(QStringLiteral("UserData/client.db"), db);
        };
        // Belongs to this run alone, so the branches may add their own entries to it.
        Manifest listed(QStringLiteral("data"), format);
        listed.Folder(QStringLiteral("UserData")).File(QStringLiteral("UserData/client.db"), db);

        if (kind == QLatin1String("symlink")) {
            // The link is in the manifest as an empty file, so it can't be refused as an entry
            // that is not listed.
            QVERIFY(WriteBackup(
                file,
                [&](ArchiveBuilder& b) {
                    good(b);
                    b.Link(QStringLiteral("UserData/link"), QStringLiteral("/etc/passwd"), false);
                },
                listed.File(QStringLiteral("UserData/link"), QByteArray())));
        } else if (kind == QLatin1String("hardlink")) {
            // Built without a file name, because the header has to be altered in the plain tar
            // before it is compressed.
            ArchiveBuilder builder;
            good(builder);
            builder.Link(QStringLiteral("UserData/hard"), QStringLiteral("/etc/passwd"), true);
            builder.File(QStringLiteral("manifest.json"),
                         listed.File(QStringLiteral("UserData/hard"), QByteArray()).Bytes());
            QVERIFY(builder.Close());
            QByteArray tar = builder.Bytes();
            // The header now claims 4096 bytes, but no data follows it.
            QVERIFY(SetHeaderSize(&tar, "UserData/hard", 4096));
            WriteFile(file, Compressed(tar, format));
            // The reader's view of it: a regular file that links elsewhere.
            const QVector<ArchiveItem> items = ReadArchive(file);
            // The folder, the database, the link and the manifest. Reading the file back proves
            // that the altered header gives the entry this case is about; otherwise the refusal
            // could have another cause.
            QCOMPARE(items.size(), 4);
            QCOMPARE(items.at(2).path, QStringLiteral("UserData/hard"));
            QCOMPARE(items.at(2).type, ArchiveItem::File);
        } else if (kind.startsWith(QLatin1String("root:"))) {
            // Cuts off the five characters of "root:", so "root:RS-BOX/Config" leaves the path
            // "RS-BOX/Config".
            const QString root = kind.mid(5);
            Manifest manifest(half, format);
            // Archive and manifest agree on this one file. What is wrong is its path, where the
            // restore expects a folder.
            QVERIFY(WriteBackup(
                file, [&](ArchiveBuilder& b) { b.File(root, "not a folder"); },
                manifest.File(root, "not a folder")));
        } else if (kind == QLatin1String("file-above")) {
            // Both entries are listed and have the right checksum, but "UserData/db" would have to
            // be a file and a folder at once.
            QVERIFY(WriteBackup(
                file,
                [&](ArchiveBuilder& b) {
                    b.File(QStringLiteral("UserData/db"), db);
                    b.File(QStringLiteral("UserData/db/inner"), db);
                },
                Manifest(QStringLiteral("data"), format)
                    .File(QStringLiteral("UserData/db"), db)
                    .File(QStringLiteral("UserData/db/inner"), db)));
        } else if (kind == QLatin1String("sparse")) {
            // The LL suffix is needed: 100 << 30 does not fit in an int.
            const qint64 size = 100LL << 30;
            QVERIFY(WriteBackup(
                file, [&](ArchiveBuilder& b) { b.Sparse(QStringLiteral("UserData/sparse"), size); },
                Manifest(QStringLiteral("data"), format)
                    .File(QStringLiteral("UserData/sparse"), size, QString(64, QLatin1Char('0')))));
            // The small file shows that its size on disk says nothing about what it claims to
            // unpack to.
            QVERIFY(QFileInfo(file).size() < 1024);
        } else if (kind.startsWith(QLatin1String("zeros-"))) {
            // Refused on the sizes, before any checksum would be compared.
            const qint64 size = 256 * kMiB;
            const bool afterEnd = kind == QLatin1String("zeros-after-end");
            if (afterEnd) {
                ArchiveBuilder builder;
                good(builder);
                builder.File(QStringLiteral("manifest.json"), listed.Bytes());
                QVERIFY(builder.Close());
                // The zeros follow the end mark of the tar but are compressed along with it. A
                // reader that stops at the mark never sees them, so the whole stream has to be
                // read to its end to find them.
                WriteFile(file, Compressed(builder.Bytes() + QByteArray(int(4 * kMiB), '\0'), format));
            } else {
                // Made once: compressing the zeros is what takes time here.
                static QMap<int, QByteArray> bombs;
                // A reference to the slot of this format, empty the first time. The two rows that
                // use it differ only in the limit they set afterwards, so they can share the file.
                QByteArray& bomb = bombs[format];
                if (bomb.isEmpty()) {
                    QVERIFY(WriteBackup(
                        file, [&](ArchiveBuilder& b) { b.Zeros(QStringLiteral("UserData/zeros"), size); },
                        Manifest(QStringLiteral("data"), format)
                            .File(QStringLiteral("UserData/zeros"), size, QString(64, QLatin1Char('0')))));
                    bomb = ReadFile(file);
                }
                WriteFile(file, bomb);
                // 256 MiB of zeros shrink to less than 1 MiB, so the size of the backup file gives
                // no warning.
                QVERIFY(bomb.size() < 1024 * 1024);
            }
            // The entry of 256 MiB is four times this limit, while the small file itself stays far
            // below it.
            if (kind == QLatin1String("zeros-limit"))
                store->iBackupMaxMiB = 64;
            // The figure reported is too small for the entry, so the refusal does not depend on
            // the disk the test runs on.
            if (kind == QLatin1String("zeros-space"))
                QCommon::SetDiskFreeSpaceProvider([](const QString&) { return qint64(200); });
        } else if (kind == QLatin1String("lying-size")) {
            // The header says 4096 bytes while the manifest lists the 8 bytes of "database".
            QVERIFY(WriteBackup(
                file,
                [&](ArchiveBuilder& b) { b.File(QStringLiteral("UserData/client.db"), RandomBytes(4096)); },
                Manifest(QStringLiteral("data"), format).File(QStringLiteral("UserData/client.db"), db)));
        } else if (kind == QLatin1String("unlisted-many") || kind == QLatin1String("duplicates") ||
                   kind == QLatin1String("too-many")) {
            // 100001 folders are one more than the cap named in the reason; for the other two
            // kinds 1000 are enough.
            const int count = kind == QLatin1String("too-many") ? 100001 : 1000;
            QVERIFY(WriteBackup(
                file,
                [&](ArchiveBuilder& b) {
                    // "duplicates" writes one listed folder 1000 times. The other kinds write a
                    // new name each time, "UserData/f0", "UserData/f1" and so on, none of which is
                    // listed.
                    good(b);
                    for (int i = 0; i < count; ++i)
                        b.Folder(kind == QLatin1String("duplicates") ? QStringLiteral("UserData/again")
                                                                     : QStringLiteral("UserData/f%1").arg(i));
                },
                listed.Folder(QStringLiteral("UserData/again"))));
        } else if (kind == QLatin1String("trailing") || kind == QLatin1String("second-stream")) {
            // In format 2 the file comes from the client itself, so the check also covers the way
            // the client ends its own stream.
            if (format == 2)
                QCOMPARE(QRestoreAndBackup::BackupSystemData(file), 0);
            else
                QVERIFY(WriteBackup(file, good, listed));
            QVERIFY(Import(half, file)); // as written, it is good
            // The good import above has filled the folder, and Refused() expects it to be empty.
            QDir(Home(QStringLiteral("Import"))).removeRecursively();
            QFile append(file);
            QVERIFY(append.open(QIODevice::Append));
            // The second kind appends a valid stream of its own. Both gzip and zstd allow streams
            // to follow each other, so a decompressor may read on without an error and the reader
            // has to notice the extra one.
            append.write(kind == QLatin1String("trailing") ? QByteArray("trailing bytes")
                                                           : Compressed("more", format));
        } else if (kind == QLatin1String("fifo")) {
            // Opening a FIFO for reading normally waits until someone writes to it. Nobody does
            // here, so a reader that opened it in that way would hang the test.
            QCOMPARE(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);
        } else if (kind == QLatin1String("devzero")) {
            // Reading /dev/zero never comes to an end, so the kind of file has to be found out
            // before its contents are read.
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), file));
        } else if (kind == QLatin1String("folder")) {
            QVERIFY(QDir().mkpath(file));
        }
        // A kind that built its file without failing ends here, whatever it made.
        Refused(half, file, reason);
    }

    void restoredFilesAreTheOwnersAlone_data()
    {
        QTest::addColumn<bool>("madeByTheClient");
        QTest::newRow("backup made by the client") << true;
        QTest::newRow("backup whose entries are 0644 and 0755") << false;
    }

    // The backup file and the folder made for it, and everything a restore stages.
    void restoredFilesAreTheOwnersAlone()
    {
        QFETCH(bool, madeByTheClient);
        // The folder does not exist yet, so the client has to create it and its mode can be
        // checked as well.
        const QString file = Outside(QStringLiteral("new folder/backup.dedata"));
        if (madeByTheClient) {
            QCOMPARE(QRestoreAndBackup::BackupSystemData(file), 0);
            QCOMPARE(ModeOf(file), 0600);
            QCOMPARE(ModeOf(QFileInfo(file).absolutePath()), 0700);
        } else {
            QDir().mkpath(QFileInfo(file).absolutePath());
            // These entries get 0644 and 0755 from the builder, so a restore that applied the
            // modes in the archive would fail the check below.
            QVERIFY(WriteBackup(
                file,
                [](ArchiveBuilder& b) {
                    b.Folder(QStringLiteral("UserData"));
                    b.Folder(QStringLiteral("UserData/sub"));
                    b.File(QStringLiteral("UserData/sub/client.db"), "database");
                },
                Manifest()
                    .Folder(QStringLiteral("UserData"))
                    .Folder(QStringLiteral("UserData/sub"))
                    .File(QStringLiteral("UserData/sub/client.db"), "database")));
        }
        QVERIFY(QRestoreAndBackup::CopyImportWaitDir(file));
        const QString files = Home(QStringLiteral("Import/Data/files"));
        QDirIterator it(files, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                        QDirIterator::Subdirectories);
        int count = 0;
        while (it.hasNext()) {
            const QString path = it.next();
            ++count;
            // 0700 for folders and 0600 for files, compared in full, so a stray bit for the group
            // or for others fails.
            QVERIFY2(ModeOf(path) == (it.fileInfo().isDir() ? 0700 : 0600), qPrintable(path));
        }
        // Guards against a loop that found nothing and so checked nothing. The backup built here
        // stages exactly three: "UserData", "UserData/sub" and the database.
        QVERIFY(count >= 3);
        // The iterator lists what is below the folder but not the folder itself.
        QCOMPARE(ModeOf(files), 0700);
    }

    void backupOnAFullDisk_data()
    {
        QTest::addColumn<QString>("disk");
        QTest::addColumn<qint64>("limit"); // of the file size; -N: N bytes short of the whole backup
        QTest::addColumn<bool>("automatic");
        // The whole backup fits in a write buffer: nothing reaches the disk before the end.
        QTest::newRow("file-size limit 0") << "limit" << qint64(0) << false;
        // The limit lies 100 bytes below the size of the finished backup, so nearly all of it can
        // be written and the failure comes at the very end.
        QTest::newRow("file-size limit short of the last bytes") << "limit" << qint64(-100) << false;
        QTest::newRow("tmpfs full") << "tmpfs" << qint64(0) << false;
        // The fixture makes 2 MiB of random data for this row, so the limit is reached in the
        // middle of writing.
        QTest::newRow("file-size limit of a big backup") << "limit" << qint64(kMiB) << false;
        // The limit of 1 TiB is never reached here, which leaves the failing flush as the only
        // thing that goes wrong.
        QTest::newRow("flush to the disk fails") << "flush" << (qint64(1) << 40) << false;
        QTest::newRow("automatic, file-size limit 0") << "limit" << qint64(0) << true;
        QTest::newRow("automatic, file-size limit short of the last bytes")
            << "limit" << qint64(-100) << true;
        QTest::newRow("automatic, tmpfs full") << "tmpfs" << qint64(0) << true;
        QTest::newRow("automatic, flush to the disk fails") << "flush" << (qint64(1) << 40) << true;
    }

    // The disk refuses bytes: the backup fails and leaves no file, torn or empty, and an
    // automatic one prunes none of the ten kept.
    void backupOnAFullDisk()
    {
        QFETCH(QString, disk);
        QFETCH(qint64, limit);
        QFETCH(bool, automatic);
        // Random bytes hardly compress, so twice the limit is sure to pass it. The flush rows are
        // left out by the first condition: their limit of 1 TiB would ask for a file of 2 TiB.
        if (disk == QLatin1String("limit") && limit > 0)
            WriteFile(Home(QStringLiteral("UserData/client.db")), RandomBytes(2 * limit));
        const QString folder = Outside(QStringLiteral("backups"));
        std::unique_ptr<Tmpfs> tmpfs;
        if (disk == QLatin1String("tmpfs")) {
            // Held by a pointer so that it outlives this block and is unmounted when the test
            // function returns, also after a failed check.
            tmpfs.reset(new Tmpfs(folder, "1m"));
            if (!tmpfs->IsMounted())
                QSKIP("mounting a tmpfs needs root");
        }
        QDir().mkpath(folder);
        const QDateTime now = QDateTime::fromString(QStringLiteral("2026-12-23T09:30:00"), Qt::ISODate);
        QStringList kept;
        // For a manual backup the condition is false at once and no older files are made. Twelve
        // are more than the ten that are kept, so a run that pruned after its failure would remove
        // some and be noticed.
        for (int day = 1; automatic && day <= 12; ++day) {
            // Named by the scheduler's own function, so that it takes them for its own earlier
            // backups.
            kept << AutoBackupScheduler::BackupFileName(AutoBackupScheduler::Data,
                                                        QDateTime(QDate(2026, 11, day), QTime(8, 0, 5)));
            WriteFile(folder + QLatin1Char('/') + kept.last(), "older");
        }
        if (tmpfs) {
            // Filled to the last byte.
            QFile filler(folder + QStringLiteral("/filler"));
            // Unbuffered, so each write reports at once whether the disk took it. With a buffer
            // the loops would stop too late.
            QVERIFY(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
            const QByteArray chunk(4096, 'f');
            // Fills in blocks of 4096 bytes until one no longer fits whole; the loop after it uses
            // up the rest byte by byte.
            while (filler.write(chunk) == chunk.size()) {
            }
            while (filler.write("f", 1) == 1) {
            }
            // The filler is still there at the end, so it belongs to the names expected below.
            kept << QStringLiteral("filler");
        }
        const QString file = folder + QStringLiteral("/backup.dedata");

        int result = 0;
        // The file-size limit and the failing flush need the child process. The full tmpfs is an
        // ordinary folder to this one, so those rows run here.
        if (disk != QLatin1String("tmpfs")) {
            const bool flush = disk == QLatin1String("flush");
            const ChildRun run =
                automatic
                    ? RunChild(limit, {QStringLiteral("schedule"), folder, now.toString(Qt::ISODate)}, flush)
                    : RunChild(limit, {QStringLiteral("write"), QStringLiteral("data"), file}, flush);
            // The child prints the backup's result. toInt() gives 0 for empty or unreadable text,
            // so a child that crashed or said nothing fails here instead of passing for a failed
            // backup.
            QVERIFY2(run.out.trimmed().toInt() != 0, qPrintable(run.out + run.err));
            result = run.exitCode;
        } else if (automatic) {
            QSystem* store = QSystem::GetInstance();
            store->bAutoBackup = true;
            store->iBackupPeriod = 0;
            store->strBackupTime = QStringLiteral("08:00:00");
            store->strBackupPath = folder;
            AutoBackupScheduler scheduler;
            // Connected before Tick(), so that the signal can't be missed.
            QSignalSpy finished(&scheduler, &AutoBackupScheduler::SignalBackupFinished);
            // The backup is set for 08:00 and the clock passed in says 09:30, so one is due.
            QCOMPARE(scheduler.Tick(now), 1);
            // The backup finishes later, so the event loop has to run until the signal arrives,
            // for at most a minute.
            QVERIFY(finished.wait(60000));
            result = finished.first().at(2).toInt();
        } else {
            result = QRestoreAndBackup::BackupSystemData(file);
        }
        QVERIFY(result != 0);
        // entryList() below sorts by name, so the expected names are sorted as well.
        kept.sort();
        // Hidden files are listed too, so a temporary file left under a dotted name would show up.
        QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name),
                 kept);
    }

    void stagingOnAFullDisk_data()
    {
        QTest::addColumn<QString>("disk");
        QTest::addColumn<QString>("reason");
        QTest::newRow("file-size limit") << "limit"
                                         << "cannot be unpacked into";
        // Refused on the header before a byte is written, so the limit is never reached.
        QTest::newRow("header larger than listed, file-size limit") << "limit-lying"
                                                                    << "does not match its checksum";
        QTest::newRow("flush to the disk fails") << "flush"
                                                 << "cannot be unpacked into";
        // The free space is checked before unpacking, so an honest figure refuses the backup
        // early. The next row gets past that check with a false one and fails on the write itself.
        QTest::newRow("small tmpfs") << "tmpfs"
                                     << "There is not enough free space in";
        QTest::newRow("small tmpfs, its free space misreported") << "tmpfs-misreported"
                                                                 << "cannot be unpacked into";
    }

    // Staging a good backup fills the disk: refused with the reason, nothing staged.
    void stagingOnAFullDisk()
    {
        QFETCH(QString, disk);
        QFETCH(QString, reason);
        // 2 MiB of random data do not fit below a limit or a disk of 1 MiB, either packed or
        // unpacked.
        WriteFile(Home(QStringLiteral("UserData/client.db")), RandomBytes(2 * kMiB));
        const QString file = Outside(QStringLiteral("good.dedata"));
        if (disk == QLatin1String("limit-lying")) {
            // The header claims 2 MiB while the manifest lists 8 bytes.
            QVERIFY(WriteBackup(
                file,
                [](ArchiveBuilder& b) {
                    b.File(QStringLiteral("UserData/client.db"), RandomBytes(2 * kMiB));
                },
                Manifest().File(QStringLiteral("UserData/client.db"), "database")));
        } else {
            // Made here, without a limit and before the small disk is mounted, so the backup is
            // good and only staging it can fail.
            QCOMPARE(QRestoreAndBackup::BackupSystemData(file), 0);
        }
        // The prefix takes in "limit" and "limit-lying". These rows and the flush row run in the
        // child and end inside this block.
        if (disk.startsWith(QLatin1String("limit")) || disk == QLatin1String("flush")) {
            const bool flush = disk == QLatin1String("flush");
            const ChildRun run = RunChild(flush ? qint64(1) << 40 : kMiB,
                                          {QStringLiteral("stage"), QStringLiteral("data"), file}, flush);
            // Exactly 1, because a child that crashed or timed out is reported as -1.
            QCOMPARE(run.exitCode, 1);
            // The child has no window for a notice; the reason is read from its error output,
            // which must also name the file.
            QVERIFY2(run.err.contains(reason) && run.err.contains(QStringLiteral("good.dedata")),
                     qPrintable(run.err));
            QCOMPARE(Staged(), QStringList());
            return;
        }
        // Mounted over the import folder, so that only staging meets the small disk. The backup
        // file lies outside it.
        Tmpfs tmpfs(Home(QStringLiteral("Import")), "1m");
        if (!tmpfs.IsMounted())
            QSKIP("mounting a tmpfs needs root");
        // The figure is larger than what the mount really offers, so the check in advance passes
        // and the disk fills while unpacking.
        if (disk == QLatin1String("tmpfs-misreported"))
            QCommon::SetDiskFreeSpaceProvider([](const QString&) { return qint64(1024 * 1024); });
        Refused(QStringLiteral("data"), file, reason);
    }

    void sourceSwappedAfterTheListIsNotRead_data()
    {
        QTest::addColumn<QString>("swap");
        QTest::newRow("link to a file outside") << "link";
        QTest::newRow("FIFO") << "fifo";
    }

    // What a backup holds is listed on the GUI thread and read later on its own: a file swapped
    // for a link meanwhile is not read through it, a FIFO does not block the run.
    void sourceSwappedAfterTheListIsNotRead()
    {
        QFETCH(QString, swap);
        // The archiver is loaded directly because its two steps are separate calls, collect and
        // writeSources. Through the client's own backup call there would be no moment in between
        // to swap the file.
        const auto* plugin = ClientPlugin::LoadTableFrom<BackupArchivePlugin::Functions>(
            QStringLiteral(HARRIER_BACKUP_PLUGIN_DIR), HARRIER_BACKUP_ARCHIVE_PLUGIN,
            HARRIER_BACKUP_ARCHIVE_ENTRY, "Backup", "the backup archiver");
        QVERIFY(plugin);
        const QString file = Outside(QStringLiteral("swapped.dedata"));
        const BackupArchive::Sources sources = plugin->collect(BackupLayout::Half::Data, file);
        const QString victim = Home(QStringLiteral("UserData/client.db"));
        // If the database were not on the list, the swap would touch nothing and the case would
        // prove nothing.
        QVERIFY(
            std::any_of(sources.items.cbegin(), sources.items.cend(),
                        [&victim](const BackupArchive::SourceEntry& item) { return item.source == victim; }));
        WriteFile(Outside(QStringLiteral("secret")), "not the client's");
        // The path stays the same and only what lies behind it changes, so the list made earlier
        // still names it.
        QVERIFY(QFile::remove(victim));
        if (swap == QLatin1String("link"))
            QVERIFY(QFile::link(Outside(QStringLiteral("secret")), victim));
        else
            QCOMPARE(::mkfifo(QFile::encodeName(victim).constData(), 0600), 0);
        // Both swaps must end with this result. For the link it shows that the target was not
        // followed, and for the FIFO that opening it did not wait for a writer.
        QCOMPARE(plugin->writeSources(BackupLayout::Half::Data, sources, BackupArchive::Progress()),
                 int(BackupArchive::SourceNotReadable));
        // One unreadable source fails the whole backup, so no file may be left that looks complete
        // but lacks an entry.
        QVERIFY(!QFile::exists(file));
    }
};

// Needs an event loop for the scheduler's signals but no display, so a core application without a
// GUI is enough.
QTEST_GUILESS_MAIN(tst_HostileBackups)
#include "tst_HostileBackups.moc"
