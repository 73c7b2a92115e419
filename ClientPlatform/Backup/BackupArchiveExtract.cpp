// The check of a backup file before a restore. Format 1 (gzip) goes in two passes over its
// archive: the first reads every header and the manifest (the last entry) and unpacks nothing,
// so that nothing is written before the whole file is known to fit and to match its manifest;
// it stops as soon as the sizes in the headers add up past what may be unpacked. Then the gzip
// stream is checked whole, and the second pass unpacks, each file capped at its listed size and
// hashed as it is written. Format 2 (zstd) is read once: each entry is unpacked as soon as its
// header is known to be allowed and to fit (a refused file stages nothing, since the caller
// removes what was unpacked), its folders made only at the end, and the manifest and the
// checksums compared once the archive has been read; its zstd stream is checked whole beside
// that pass, on a thread of its own.
#include "BackupArchive.h"

#include "BackupArchiveSupport.h"
#include "BackupCipher.h"
#include "ClientPaths.h"
#include "QCommon.h"
#include "QSystem.h"
#include "SafeFileIO.h"
#include "SettingsFileFormat.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <zlib.h>
#include <zstd.h>

#include <atomic>
#include <memory>
#include <thread>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

using BackupArchive::Progress;
using BackupLayout::Half;
using namespace BackupArchiveSupport;

namespace {

constexpr qint64 kMiB = 1024 * 1024;
constexpr qint64 kMaxManifestSize = 64 * kMiB;
// Far more than the client's folders hold; a file with more entries is refused unread.
constexpr int kMaxEntries = 100000;
// Left free on the staging volume: the client goes on writing there while a restore waits.
constexpr qint64 kFreeSpaceMarginMiB = 64;
// What a tar stream may hold after its end marker: the padding of its last record.
constexpr qint64 kTarPadding = 64 * 1024;
// The largest zstd window a backup may ask of the reader (the client writes 2 MiB at its
// level): a larger one would make a crafted file cost the reader its memory.
constexpr int kMaxZstdWindowLog = 23;
// What the headers of one entry may take in a tar stream, its pax header with a long name
// included.
constexpr qint64 kMaxHeaderBytes = 16 * 1024;

// The operator's reasons for refusing a backup file; each names the file.
namespace Reason {

QString Unreadable(const QString& name)
{
    return QCoreApplication::translate("QRestoreAndBackup", "The file \"%1\" cannot be read.").arg(name);
}
QString NotRegular(const QString& name)
{
    return QCoreApplication::translate("QRestoreAndBackup", "The file \"%1\" is not a regular file.")
        .arg(name);
}
QString NotABackup(const QString& name)
{
    return QCoreApplication::translate("QRestoreAndBackup", "The file \"%1\" is not a backup file.")
        .arg(name);
}
QString Damaged(const QString& name)
{
    return QCoreApplication::translate("QRestoreAndBackup",
                                       "The backup file \"%1\" is damaged or incomplete.")
        .arg(name);
}
QString NoManifest(const QString& name)
{
    return QCoreApplication::translate("QRestoreAndBackup", "The backup file \"%1\" has no valid manifest.")
        .arg(name);
}
QString Newer(const QString& name, const QString& clientVersion)
{
    return QStringLiteral("\"%1\": ").arg(name) +
           QCoreApplication::translate("QRestoreAndBackup",
                                       "This file was made by a newer client (%1). Update this client first.")
               .arg(clientVersion);
}
QString OtherHalf(const QString& name, Half wanted)
{
    return wanted == Half::Data
               ? QCoreApplication::translate(
                     "QRestoreAndBackup",
                     "The file \"%1\" is a platform configuration backup, not a data backup.")
                     .arg(name)
               : QCoreApplication::translate(
                     "QRestoreAndBackup",
                     "The file \"%1\" is a data backup, not a platform configuration backup.")
                     .arg(name);
}
QString Forbidden(const QString& name, const QString& path)
{
    return QCoreApplication::translate(
               "QRestoreAndBackup", "The backup file \"%1\" holds an entry that may not be restored: \"%2\".")
        .arg(name, path.isEmpty() ? QStringLiteral("?") : path);
}
QString FileForFolder(const QString& name, const QString& path)
{
    return QCoreApplication::translate("QRestoreAndBackup",
                                       "The backup file \"%1\" holds a file where a folder belongs: \"%2\".")
        .arg(name, path);
}
QString Sparse(const QString& name, const QString& path)
{
    return QCoreApplication::translate("QRestoreAndBackup",
                                       "The backup file \"%1\" holds a sparse entry: \"%2\".")
        .arg(name, path);
}
QString TooManyEntries(const QString& name)
{
    return QCoreApplication::translate("QRestoreAndBackup",
                                       "The backup file \"%1\" holds more than %2 entries.")
        .arg(name)
        .arg(kMaxEntries);
}
QString TooLarge(const QString& name, qint64 limitMiB)
{
    return QCoreApplication::translate("QRestoreAndBackup",
                                       "The backup file \"%1\" unpacks to more than %2 MiB.")
        .arg(name)
        .arg(limitMiB);
}
QString NoRoom(const QString& name, const QString& folder)
{
    return QCoreApplication::translate(
               "QRestoreAndBackup",
               "There is not enough free space in \"%1\" to unpack the backup file \"%2\".")
        .arg(QDir::toNativeSeparators(folder), name);
}
QString Unlisted(const QString& name, const QString& path)
{
    return QCoreApplication::translate("QRestoreAndBackup",
                                       "The backup file \"%1\" does not match its manifest: \"%2\".")
        .arg(name, path);
}
QString Changed(const QString& name, const QString& path)
{
    return QCoreApplication::translate(
               "QRestoreAndBackup",
               "The backup file \"%1\" has been changed: \"%2\" does not match its checksum.")
        .arg(name, path);
}
QString NeedsPassword(const QString& name)
{
    return QCoreApplication::translate(
               "QRestoreAndBackup",
               "The backup file \"%1\" is encrypted; its password is needed to restore it.")
        .arg(name);
}
QString WrongPassword(const QString& name)
{
    return QCoreApplication::translate("QRestoreAndBackup",
                                       "The backup file \"%1\" cannot be opened with this password, or it "
                                       "was not made by this client.")
        .arg(name);
}
QString Tampered(const QString& name)
{
    return QCoreApplication::translate(
               "QRestoreAndBackup", "The encrypted backup file \"%1\" is damaged or has been tampered with.")
        .arg(name);
}
QString CannotStage(const QString& folder)
{
    return QCoreApplication::translate("QRestoreAndBackup", "The import cannot be staged in \"%1\".")
        .arg(QDir::toNativeSeparators(folder));
}
QString CannotUnpack(const QString& name, const QString& folder, const QString& error)
{
    return QCoreApplication::translate("QRestoreAndBackup",
                                       "The backup file \"%1\" cannot be unpacked into \"%2\": %3")
        .arg(name, QDir::toNativeSeparators(folder), error);
}

QString Stopped(const QString& name)
{
    return QCoreApplication::translate("QRestoreAndBackup",
                                       "The check of the file \"%1\" was stopped; nothing was restored.")
        .arg(name);
}

} // namespace Reason

struct ManifestEntry
{
    bool folder = false;
    qint64 size = 0;
    QString sha256;
};

// Reads and checks the manifest of an archive whose compression is libarchive's filter code
// given; the reason is set on refusal.
bool ParseManifest(const QByteArray& data, Half half, int compression, QHash<QString, ManifestEntry>* entries,
                   QString* reason, const QString& fileName)
{
    const QJsonDocument doc = QJsonDocument::fromJson(data);
    const QJsonObject manifest = doc.object();
    const auto invalid = [&] {
        *reason = Reason::NoManifest(fileName);
        return false;
    };
    if (!doc.isObject() ||
        manifest.value(QStringLiteral("format")).toString() != QLatin1String(BackupLayout::kBackupFormat))
        return invalid();
    const int version = manifest.value(QStringLiteral("formatVersion")).toInt(0);
    const int settingsVersion = SettingsFileFormat::SettingsVersionOf(manifest);
    if (version < 1 || settingsVersion < 1)
        return invalid();
    if (version > BackupLayout::kBackupFormatVersion ||
        settingsVersion > SettingsFileFormat::kSettingsVersion) {
        *reason = Reason::Newer(fileName, SettingsFileFormat::ShownClientVersion(manifest));
        return false;
    }
    // Each version has its one compression.
    const int expected =
        version == BackupLayout::kGzipFormatVersion ? ARCHIVE_FILTER_GZIP : ARCHIVE_FILTER_ZSTD;
    if (compression != expected)
        return invalid();
    Half stored;
    if (!BackupLayout::HalfFromName(manifest.value(QStringLiteral("half")).toString(), &stored))
        return invalid();
    if (stored != half) {
        *reason = Reason::OtherHalf(fileName, half);
        return false;
    }
    const QJsonValue list = manifest.value(QStringLiteral("entries"));
    if (!list.isArray())
        return invalid();
    const QJsonArray array = list.toArray();
    for (const QJsonValue& value : array) {
        const QJsonObject item = value.toObject();
        const QString path = item.value(QStringLiteral("path")).toString();
        const QString type = item.value(QStringLiteral("type")).toString();
        ManifestEntry entry;
        entry.folder = type == QLatin1String("folder");
        if (path.isEmpty() || (!entry.folder && type != QLatin1String("file")) || entries->contains(path))
            return invalid();
        if (!entry.folder) {
            entry.size = qint64(item.value(QStringLiteral("size")).toDouble(-1));
            entry.sha256 = item.value(QStringLiteral("sha256")).toString();
            if (entry.size < 0 || entry.sha256.size() != 64)
                return invalid();
        }
        entries->insert(path, entry);
    }
    return true;
}

QString EntryPathOf(archive_entry* entry)
{
    if (const char* utf8 = archive_entry_pathname_utf8(entry))
        return QString::fromUtf8(utf8);
    if (const char* raw = archive_entry_pathname(entry))
        return QString::fromLocal8Bit(raw);
    return QString();
}

// One archive entry as its header gives it.
struct Header
{
    QString path;
    bool folder = false;
    bool plain = false; // a folder or a regular file, not a link of either kind
    bool sparse = false;
    qint64 size = 0;

    Header() = default;
    explicit Header(archive_entry* entry)
        : path(EntryPathOf(entry)), folder(archive_entry_filetype(entry) == AE_IFDIR),
          sparse(archive_entry_sparse_count(entry) > 0), size(archive_entry_size(entry))
    {
        if (folder && path.endsWith(QLatin1Char('/')))
            path.chop(1);
        plain = (folder || archive_entry_filetype(entry) == AE_IFREG) && !archive_entry_hardlink(entry) &&
                !archive_entry_symlink(entry);
    }
    bool IsManifest() const { return plain && !folder && path == QLatin1String(BackupLayout::kManifestName); }
    bool operator==(const Header& other) const
    {
        return path == other.path && folder == other.folder && plain == other.plain &&
               sparse == other.sparse && size == other.size;
    }
};

// The archive stream of an open backup file: the file's bytes, or what the cipher opens them to.
class BackupStream
{
public:
    BackupStream(QFile* file, BackupCipher::Decryptor* cipher) : m_file(file), m_cipher(cipher) {}
    bool Rewind() { return m_cipher ? m_cipher->Rewind() : m_file->seek(0); }
    qint64 Read(char* buffer, qint64 max)
    {
        return m_cipher ? m_cipher->Read(buffer, max) : m_file->read(buffer, max);
    }
    QByteArray Read(qint64 max)
    {
        QByteArray bytes(int(max), Qt::Uninitialized);
        bytes.resize(int(qMax<qint64>(0, Read(bytes.data(), max))));
        return bytes;
    }
    // For the cipher, the stream ends only after its last chunk, with nothing after it.
    bool AtEnd()
    {
        char next;
        return m_cipher ? m_cipher->Read(&next, 1) == 0 : m_file->atEnd();
    }
    // Reads what is left; true when the stream ends whole there.
    bool DrainedWhole()
    {
        char buffer[4096];
        qint64 n;
        while ((n = Read(buffer, sizeof buffer)) > 0) {
        }
        return n == 0;
    }

private:
    QFile* m_file;
    BackupCipher::Decryptor* m_cipher;
};

// libarchive does not check the gzip trailer, so a changed byte that only alters tar header
// fields would pass the manifest: the whole stream must match its CRC-32 and length, with
// nothing after it. It may unpack to no more than maxBytes, what the archive itself took.
bool GzipStreamIntact(BackupStream& input, qint64 maxBytes)
{
    if (!input.Rewind())
        return false;
    z_stream z{};
    if (inflateInit2(&z, 16 + MAX_WBITS) != Z_OK)
        return false;
    QByteArray in;
    QByteArray out(int(kChunk), Qt::Uninitialized);
    qint64 unpacked = 0;
    int status = Z_OK;
    while (status == Z_OK && unpacked <= maxBytes) {
        if (z.avail_in == 0) {
            in = input.Read(kChunk);
            if (in.isEmpty())
                break;
            z.next_in = reinterpret_cast<Bytef*>(in.data());
            z.avail_in = uInt(in.size());
        }
        z.next_out = reinterpret_cast<Bytef*>(out.data());
        z.avail_out = uInt(out.size());
        status = inflate(&z, Z_NO_FLUSH);
        unpacked += out.size() - qint64(z.avail_out);
    }
    const bool intact = status == Z_STREAM_END && unpacked <= maxBytes && z.avail_in == 0 && input.AtEnd();
    inflateEnd(&z);
    return intact;
}

// The zstd stream of a format 2 file, checked on a thread of its own while the first pass
// reads the archive, from the same open file (pread leaves its offset alone): one frame that
// ends at the file's end, within the window this reader allows and matching the checksum of
// its content. It unpacks to no more than its bound, which the first pass lowers once it knows
// what the archive holds, and stops as soon as it is told to.
class ZstdStreamCheck
{
public:
    ZstdStreamCheck(QFile& input, qint64 bound) : m_input(input), m_bound(bound)
    {
#ifndef Q_OS_UNIX
        m_own.setFileName(input.fileName()); // no pread: a handle of its own
        m_own.open(QIODevice::ReadOnly);
#endif
        m_thread = std::thread([this] { m_intact = Run(); });
    }
    ~ZstdStreamCheck()
    {
        Stop();
    }
    ZstdStreamCheck(const ZstdStreamCheck&) = delete;
    ZstdStreamCheck& operator=(const ZstdStreamCheck&) = delete;

    void Stop()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
    }
    // Once it has run to the end: intact, and unpacked to no more than maxBytes.
    bool Intact(qint64 maxBytes)
    {
        m_bound = maxBytes; // past it, it stops at once
        if (m_thread.joinable())
            m_thread.join();
        return m_intact && m_unpacked <= maxBytes;
    }

private:
    bool Run()
    {
        const std::unique_ptr<ZSTD_DStream, size_t (*)(ZSTD_DStream*)> z(ZSTD_createDStream(),
                                                                         &ZSTD_freeDStream);
        if (!z || ZSTD_isError(ZSTD_DCtx_setParameter(z.get(), ZSTD_d_windowLogMax, kMaxZstdWindowLog)))
            return false;
        QByteArray in(int(kChunk), Qt::Uninitialized);
        QByteArray out(int(ZSTD_DStreamOutSize()), Qt::Uninitialized);
        qint64 offset = 0;
        size_t pending = 1; // 0 once the frame is whole
        ZSTD_inBuffer source{in.constData(), 0, 0};
        while (!m_stop && m_unpacked <= m_bound.load()) {
            if (pending == 0 && source.pos < source.size)
                return false; // more after the frame
            if (source.pos == source.size) {
                const qint64 n = ReadAt(in.data(), in.size(), offset);
                if (n < 0)
                    return false;
                if (n == 0)
                    break;
                offset += n;
                source = {in.constData(), size_t(n), 0};
            }
            if (pending == 0)
                return false; // another frame
            ZSTD_outBuffer sink{out.data(), size_t(out.size()), 0};
            pending = ZSTD_decompressStream(z.get(), &sink, &source);
            if (ZSTD_isError(pending))
                return false;
            m_unpacked += qint64(sink.pos);
        }
        return !m_stop && pending == 0 && m_unpacked > 0 && m_unpacked <= m_bound.load() &&
               source.pos == source.size;
    }

    qint64 ReadAt(char* data, qint64 size, qint64 offset)
    {
#ifdef Q_OS_UNIX
        return qint64(::pread(m_input.handle(), data, size_t(size), off_t(offset)));
#else
        return m_own.seek(offset) ? m_own.read(data, size) : -1;
#endif
    }

    QFile& m_input;
#ifndef Q_OS_UNIX
    QFile m_own;
#endif
    std::atomic<qint64> m_bound;
    std::atomic<bool> m_stop{false};
    qint64 m_unpacked = 0;
    bool m_intact = false;
    std::thread m_thread;
};

// The file's first zstd frame (its header, RFC 8878 3.1.1.1) carries the checksum of its
// content and asks for a window this reader allows; true for a file that is no zstd stream
// (the archive reader refuses those).
bool ZstdHeaderAllowed(const QByteArray& head)
{
    if (head.size() < 4 || !head.startsWith(QByteArray::fromHex("28b52ffd")))
        return true;
    if (head.size() < 6)
        return false;
    const auto descriptor = quint8(head.at(4));
    if (!(descriptor & 0x04))
        return false; // no content checksum: not made by the client
    const quint64 allowed = quint64(1) << kMaxZstdWindowLog;
    if (!(descriptor & 0x20)) {
        const auto window = quint8(head.at(5));
        const quint64 base = quint64(1) << (10 + (window >> 3));
        return base + base / 8 * (window & 7) <= allowed;
    }
    // One segment: the window is the content, whose size follows the dictionary's id.
    static const int kIdSizes[] = {0, 1, 2, 4};
    static const int kSizeSizes[] = {1, 2, 4, 8};
    const int at = 5 + kIdSizes[descriptor & 3];
    const int length = kSizeSizes[descriptor >> 6];
    if (head.size() < at + length)
        return false;
    quint64 size = 0;
    for (int i = length - 1; i >= 0; --i)
        size = (size << 8) | quint8(head.at(at + i));
    return (length == 2 ? size + 256 : size) <= allowed;
}

// The stream starts as a gzip or a zstd stream does.
bool StartsCompressed(const QByteArray& head)
{
    return head.startsWith("\x1f\x8b") || head.startsWith(QByteArray::fromHex("28b52ffd"));
}

// The archive of an open backup file, read from the stream's start.
class ArchiveReader
{
public:
    // pass 0 reads the headers (and in format 2 the data), pass 1 the data of format 1: what it
    // reads of the file is told as part of all the file's passes.
    // *stopped turns true when the progress asked to stop; the read then fails.
    ArchiveReader(BackupStream* stream, const QFile* file, const BackupArchive::Progress& progress, int pass,
                  const int* passes, bool* stopped)
        : m_stream(stream), m_file(file), m_progress(progress), m_base(pass * file->size()), m_passes(passes),
          m_stopped(stopped)
    {
    }
    bool Open()
    {
        if (!m_stream->Rewind())
            return false;
        m_archive.reset(archive_read_new());
        archive_read_support_filter_gzip(m_archive.get());
        archive_read_support_filter_zstd(m_archive.get());
        archive_read_support_format_tar(m_archive.get());
        return archive_read_open(m_archive.get(), this, nullptr, &ArchiveReader::Read, nullptr) == ARCHIVE_OK;
    }
    archive* get() const { return m_archive.get(); }

private:
    static la_ssize_t Read(archive*, void* self, const void** buffer)
    {
        auto* reader = static_cast<ArchiveReader*>(self);
        if (reader->m_progress.stop && reader->m_progress.stop()) {
            *reader->m_stopped = true;
            return -1;
        }
        reader->m_buffer.resize(int(kChunk));
        const qint64 n = reader->m_stream->Read(reader->m_buffer.data(), kChunk);
        *buffer = reader->m_buffer.constData();
        if (reader->m_progress.report)
            reader->m_progress.report(reader->m_base + reader->m_file->pos(),
                                      *reader->m_passes * reader->m_file->size());
        return n < 0 ? -1 : la_ssize_t(n);
    }

    BackupStream* m_stream;
    const QFile* m_file;
    const BackupArchive::Progress& m_progress;
    const qint64 m_base;
    const int* m_passes;
    bool* m_stopped;
    QByteArray m_buffer;
    ReadArchive m_archive;
};

class BackupCheck
{
public:
    BackupCheck(const QString& file, Half half, const QString& folder, QString* reason,
                const QString& password, const BackupArchive::Progress& progress)
        : m_file(file), m_name(QFileInfo(file).fileName()), m_half(half), m_folder(folder), m_reason(reason),
          m_password(password), m_progress(progress), m_roots(BackupLayout::Roots(half)),
          m_otherRoots(BackupLayout::Roots(half == Half::Data ? Half::PlatformConfig : Half::Data))
    {
    }

    bool Run(QVector<BackupEntry>* entries, QByteArray* manifest)
    {
        SetCap();
        const bool done = Open() && ReadHeaders(entries) && MatchManifest() &&
                          (m_unpackAsRead ? MatchChecksums() : Unpack(entries));
        if (done && manifest)
            *manifest = m_manifest;
        // A file read in one chunk tells its end here.
        if (done && m_progress.report)
            m_progress.report(m_passes * m_input.size(), m_passes * m_input.size());
        // Whatever the archive reader made of it, a chunk that does not open is the reason.
        if (!done && m_cipher && m_cipher->status() == BackupCipher::Status::Damaged)
            *m_reason = Reason::Tampered(m_name);
        return done;
    }

private:
    bool Refuse(const QString& reason)
    {
        // Whatever the stopped read then looked like, it was the operator's stop.
        *m_reason = m_stopped ? Reason::Stopped(m_name) : reason;
        return false;
    }

    bool Open()
    {
        switch (SafeFileIO::OpenRegular(&m_input, m_file)) {
        case SafeFileIO::ReadStatus::Ok:
            break;
        case SafeFileIO::ReadStatus::NotRegular:
            return Refuse(Reason::NotRegular(m_name));
        default:
            return Refuse(Reason::Unreadable(m_name));
        }
        if (!BackupCipher::HasMagic(m_input.peek(BackupCipher::kMagicSize)))
            return true;
        if (m_password.isEmpty())
            return Refuse(Reason::NeedsPassword(m_name));
        m_cipher.reset(new BackupCipher::Decryptor(&m_input));
        switch (m_cipher->Open(m_password)) {
        case BackupCipher::Status::Ok:
            m_stream = BackupStream(&m_input, m_cipher.get());
            return true;
        case BackupCipher::Status::WrongPassword:
            return Refuse(Reason::WrongPassword(m_name));
        case BackupCipher::Status::Damaged:
            return Refuse(Reason::Tampered(m_name));
        default:
            return Refuse(Reason::Unreadable(m_name));
        }
    }

    // At most the limit set for restores, and what the staging volume has free.
    void SetCap()
    {
        const qint64 limitMiB = QSystem::GetInstance()->iBackupMaxMiB;
        m_cap = limitMiB * kMiB;
        m_capReason = Reason::TooLarge(m_name, limitMiB);
        const qint64 freeMiB = QCommon::GetDiskFreeSpaceMB(m_folder);
        if (freeMiB >= 0 && freeMiB - kFreeSpaceMarginMiB < limitMiB) {
            m_cap = qMax<qint64>(0, freeMiB - kFreeSpaceMarginMiB) * kMiB;
            m_capReason = Reason::NoRoom(m_name, m_folder);
        }
    }

    // The first pass: every header, and the manifest's bytes, with nothing unpacked.
    bool ReadHeaders(QVector<BackupEntry>* entries)
    {
        // The stream's first bytes: the file's, or what the cipher opens them to.
        if (!m_stream.Rewind())
            return Refuse(Reason::Damaged(m_name));
        const QByteArray head = m_stream.Read(18);
        if (!ZstdHeaderAllowed(head))
            return Refuse(Reason::Damaged(m_name));
        // A compressed stream that gives no archive is a damaged backup, not some other file.
        const bool compressed = StartsCompressed(head);
        ArchiveReader reader(&m_stream, &m_input, m_progress, 0, &m_passes, &m_stopped);
        if (!reader.Open())
            return Refuse(compressed ? Reason::Damaged(m_name) : Reason::NotABackup(m_name));
        archive* a = reader.get();
        m_compression = archive_filter_code(a, 0);
        // The zstd stream is checked beside this pass, so that its data is unpacked once in the
        // time of the pass: the headers and the manifest can add no more than their caps to what
        // the files may unpack to.
        std::unique_ptr<ZstdStreamCheck> zstdCheck;
        if (m_compression == ARCHIVE_FILTER_ZSTD && !m_cipher)
            zstdCheck.reset(new ZstdStreamCheck(
                m_input, m_cap + kMaxManifestSize + qint64(kMaxEntries + 2) * kMaxHeaderBytes + kTarPadding));
        // Format 2 is unpacked in this pass, each entry once its header is known to be allowed
        // and to fit: its data is read once. What it unpacked is refused as a whole when the
        // manifest or a checksum then disagrees.
        m_unpackAsRead = m_compression == ARCHIVE_FILTER_ZSTD;
        m_passes = m_unpackAsRead ? 1 : 2;
        if (m_unpackAsRead && !MakeOwnerOnlyPath(m_folder))
            return Refuse(Reason::CannotStage(m_folder));
        archive_entry* entry = nullptr;
        qint64 total = 0;
        int count = 0;
        bool seen = false;
        int status;
        while ((status = archive_read_next_header(a, &entry)) == ARCHIVE_OK) {
            seen = true;
            const Header header(entry);
            if (++count > kMaxEntries)
                return Refuse(Reason::TooManyEntries(m_name));
            if (header.sparse)
                return Refuse(Reason::Sparse(m_name, header.path));
            if (header.size < 0)
                return Refuse(Reason::Damaged(m_name));
            if (header.IsManifest()) {
                if (m_manifestSeen || header.size > kMaxManifestSize || !ReadManifest(a))
                    return Refuse(Reason::Damaged(m_name));
                m_manifestSeen = true;
                continue;
            }
            // Checked before the data is skipped: skipping it unpacks it.
            if (header.size > m_cap - total)
                return Refuse(m_capReason);
            total += header.size;
            const int listedBefore = m_headers.size();
            if (!CheckEntry(header))
                return false;
            if (m_unpackAsRead && m_headers.size() > listedBefore) {
                if (!UnpackAsRead(a, header, entries))
                    return false;
            } else if (archive_read_data_skip(a) != ARCHIVE_OK) {
                return Refuse(Reason::Damaged(m_name));
            }
        }
        if (status != ARCHIVE_EOF)
            return Refuse(seen || compressed ? Reason::Damaged(m_name) : Reason::NotABackup(m_name));
        // An encrypted stream is whole only up to its last chunk: cut off or followed by more,
        // it is refused. Its chunks are authenticated, so its zstd frame is checked by the reader
        // alone (its window by the head above).
        if (!m_stream.DrainedWhole())
            return Refuse(Reason::Damaged(m_name));
        const qint64 tarBytes = archive_filter_bytes(a, 0) + kTarPadding;
        const bool intact = m_compression == ARCHIVE_FILTER_GZIP ? GzipStreamIntact(m_stream, tarBytes)
                            : zstdCheck                          ? zstdCheck->Intact(tarBytes)
                                        : m_cipher && m_compression == ARCHIVE_FILTER_ZSTD;
        if (!intact)
            return Refuse(compressed ? Reason::Damaged(m_name) : Reason::NotABackup(m_name));
        return true;
    }

    bool ReadManifest(archive* a)
    {
        char buffer[4096];
        la_ssize_t n;
        while ((n = archive_read_data(a, buffer, sizeof buffer)) > 0) {
            if (m_manifest.size() + n > kMaxManifestSize)
                return false;
            m_manifest.append(buffer, int(n));
        }
        return n == 0;
    }

    // What a header may be, before the manifest is known.
    bool CheckEntry(const Header& header)
    {
        // A backup of the other half is named as such once its manifest has been read.
        if (header.plain && BackupLayout::IsSafeEntryPath(header.path, m_otherRoots)) {
            if (m_otherHalfEntry.isEmpty())
                m_otherHalfEntry = header.path;
            return true;
        }
        if (!header.plain || !BackupLayout::IsSafeEntryPath(header.path, m_roots))
            return Refuse(Reason::Forbidden(m_name, header.path));
        // A root stands for a whole folder: restored as a file, it would replace all of it.
        if (!header.folder && m_roots.contains(header.path))
            return Refuse(Reason::FileForFolder(m_name, header.path));
        if (m_index.contains(header.path))
            return Refuse(Reason::Damaged(m_name));
        m_index.insert(header.path, m_headers.size());
        m_headers.append(header);
        return true;
    }

    // An entry of format 2 unpacked as the first pass reads it; a file takes what its header
    // says and its checksum is kept for the manifest.
    bool UnpackAsRead(archive* a, const Header& header, QVector<BackupEntry>* entries)
    {
        // A folder below a file would replace it: named as the manifest check would name it.
        for (int slash = header.path.indexOf(QLatin1Char('/')); slash > 0;
             slash = header.path.indexOf(QLatin1Char('/'), slash + 1)) {
            const auto above = m_index.constFind(header.path.left(slash));
            if (above != m_index.cend() && !m_headers.at(*above).folder)
                return Refuse(Reason::FileForFolder(m_name, header.path.left(slash)));
        }
        // Folders are made once all is known to be good: a file of many listed no files makes none.
        if (!header.folder) {
            QString sha256;
            if (!UnpackFile(a, header.path, m_folder + QLatin1Char('/') + header.path, header.size, &sha256))
                return false;
            m_unpackedSha256.insert(header.path, sha256);
        }
        entries->append({header.path, header.folder});
        return true;
    }

    // The checksums of what format 2 unpacked, against the manifest; then its folders.
    bool MatchChecksums()
    {
        for (const Header& header : qAsConst(m_headers)) {
            if (!header.folder && m_unpackedSha256.value(header.path) != m_listed.value(header.path).sha256)
                return Refuse(Reason::Changed(m_name, header.path));
        }
        for (const Header& header : qAsConst(m_headers)) {
            if (header.folder && !MakeOwnerOnlyPath(m_folder + QLatin1Char('/') + header.path))
                return Refuse(Reason::CannotStage(m_folder));
        }
        return true;
    }

    // Every header listed alike in the manifest, and every listed entry there.
    bool MatchManifest()
    {
        if (!m_manifestSeen)
            return Refuse(Reason::NoManifest(m_name));
        if (!ParseManifest(m_manifest, m_half, m_compression, &m_listed, m_reason, m_name))
            return false;
        if (!m_otherHalfEntry.isEmpty())
            return Refuse(Reason::Forbidden(m_name, m_otherHalfEntry));
        for (const Header& header : qAsConst(m_headers)) {
            const auto listed = m_listed.constFind(header.path);
            if (listed == m_listed.cend() || listed->folder != header.folder)
                return Refuse(Reason::Unlisted(m_name, header.path));
            if (!header.folder && listed->size != header.size)
                return Refuse(Reason::Changed(m_name, header.path));
            for (int slash = header.path.indexOf(QLatin1Char('/')); slash > 0;
                 slash = header.path.indexOf(QLatin1Char('/'), slash + 1)) {
                const auto above = m_index.constFind(header.path.left(slash));
                if (above != m_index.cend() && !m_headers.at(*above).folder)
                    return Refuse(Reason::FileForFolder(m_name, header.path.left(slash)));
            }
        }
        for (auto it = m_listed.cbegin(); it != m_listed.cend(); ++it) {
            if (!m_index.contains(it.key()))
                return Refuse(Reason::Unlisted(m_name, it.key()));
        }
        return true;
    }

    // The second pass: the entries the first one found, in the same order, unpacked.
    bool Unpack(QVector<BackupEntry>* entries)
    {
        ArchiveReader reader(&m_stream, &m_input, m_progress, 1, &m_passes, &m_stopped);
        if (!reader.Open())
            return Refuse(Reason::Damaged(m_name));
        if (!MakeOwnerOnlyPath(m_folder))
            return Refuse(Reason::CannotStage(m_folder));
        archive* a = reader.get();
        archive_entry* entry = nullptr;
        int next = 0;
        int status;
        while ((status = archive_read_next_header(a, &entry)) == ARCHIVE_OK) {
            const Header header(entry);
            if (header.IsManifest())
                continue;
            // The file changed since the first pass.
            if (next >= m_headers.size() || !(header == m_headers.at(next)))
                return Refuse(Reason::Damaged(m_name));
            ++next;
            const QString target = m_folder + QLatin1Char('/') + header.path;
            if (header.folder) {
                if (!MakeOwnerOnlyPath(target))
                    return Refuse(Reason::CannotStage(m_folder));
            } else {
                const ManifestEntry listed = m_listed.value(header.path);
                QString sha256;
                if (!UnpackFile(a, header.path, target, listed.size, &sha256))
                    return false;
                if (sha256 != listed.sha256)
                    return Refuse(Reason::Changed(m_name, header.path));
            }
            entries->append({header.path, header.folder});
        }
        if (status != ARCHIVE_EOF || next != m_headers.size())
            return Refuse(Reason::Damaged(m_name));
        return true;
    }

    // Unpacks a file of the expected size and gives its checksum.
    bool UnpackFile(archive* a, const QString& path, const QString& target, qint64 expected, QString* sha256)
    {
        if (!MakeOwnerOnlyPath(QFileInfo(target).absolutePath()))
            return Refuse(Reason::CannotStage(m_folder));
        QFile out(target);
        // Unbuffered, so that a refused write is seen at the call that made it.
        if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered) ||
            !SetOwnerOnly(out))
            return Refuse(Reason::CannotUnpack(m_name, m_folder, out.errorString()));
        m_hasher.Begin();
        qint64 written = 0;
        la_ssize_t n;
        for (;;) {
            QByteArray& buffer = m_hasher.Next();
            if ((n = archive_read_data(a, buffer.data(), size_t(buffer.size()))) <= 0)
                break;
            if (n > expected - written)
                return Refuse(Reason::Changed(m_name, path));
            m_hasher.Post(qint64(n));
            m_unpacked += n;
            if (!SafeFileIO::WriteAll(&out, buffer.constData(), n))
                return Refuse(Reason::CannotUnpack(m_name, m_folder, out.errorString()));
            written += n;
        }
        if (n < 0)
            return Refuse(Reason::Damaged(m_name));
        if (!SafeFileIO::SyncToDisk(&out))
            return Refuse(Reason::CannotUnpack(m_name, m_folder, out.errorString()));
        out.close();
        *sha256 = m_hasher.Finish();
        if (written != expected || sha256->isEmpty())
            return Refuse(Reason::Changed(m_name, path));
        return true;
    }

    const QString m_file;
    const QString m_name;
    const Half m_half;
    const QString m_folder;
    QString* const m_reason;
    const QString& m_password;
    const BackupArchive::Progress& m_progress;
    bool m_stopped = false; // the operator stopped the check
    const QStringList m_roots;
    const QStringList m_otherRoots;
    QFile m_input;
    std::unique_ptr<BackupCipher::Decryptor> m_cipher; // for an encrypted file
    BackupStream m_stream{&m_input, nullptr};
    qint64 m_cap = 0;
    QString m_capReason;
    QVector<Header> m_headers;   // in archive order, the manifest left out
    QHash<QString, int> m_index; // path -> place in m_headers
    QString m_otherHalfEntry;
    QByteArray m_manifest;
    bool m_manifestSeen = false;
    int m_compression = ARCHIVE_FILTER_NONE;
    bool m_unpackAsRead = false;
    int m_passes = 2;                         // how often the file is read: format 1 twice, format 2 once
    QHash<QString, QString> m_unpackedSha256; // path -> SHA-256 of what was unpacked
    // Bytes unpacked of those listed, for a progress of the whole.
    qint64 m_unpacked = 0;
    ChunkHasher m_hasher;
    QHash<QString, ManifestEntry> m_listed;
};

} // namespace

namespace BackupArchive {

bool ExtractChecked(const QString& file, Half half, const QString& folder, QVector<BackupEntry>* entries,
                    QString* reason, const QString& password)
{
    return ExtractCheckedWithProgress(file, half, folder, entries, reason, password, Progress(), nullptr);
}

bool ExtractCheckedWithProgress(const QString& file, Half half, const QString& folder,
                                QVector<BackupEntry>* entries, QString* reason, const QString& password,
                                const Progress& progress, QByteArray* manifest)
{
    return BackupCheck(file, half, folder, reason, password, progress).Run(entries, manifest);
}

} // namespace BackupArchive
