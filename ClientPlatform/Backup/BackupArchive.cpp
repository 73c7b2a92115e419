#include "BackupArchive.h"

#include "BackupArchiveSupport.h"
#include "BackupCipher.h"
#include "ClientPaths.h"
#include "SafeFileIO.h"
#include "SettingsFileFormat.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QThread>
#include <QtDebug>

#include <zstd.h>

#include <algorithm>
#include <cstring>

#ifndef HARRIER_CLIENT_VERSION
#define HARRIER_CLIENT_VERSION "unknown"
#endif

using BackupArchive::SourceEntry;
using BackupArchive::Sources;
using BackupLayout::Half;
using namespace BackupArchiveSupport;

namespace {

// Format 2's compressor: zstd's default level, on up to eight worker threads, each compressing
// jobs of 1 MiB. Small jobs keep its buffers (about 4 MiB a thread) well under 64 MiB in all,
// at the speed of zstd's own default jobs.
constexpr int kZstdLevel = 3;
constexpr int kMaxZstdThreads = 8;
constexpr int kZstdJobSize = 1024 * 1024;

bool SamePath(const QString& a, const QString& b)
{
#ifdef Q_OS_WIN
    return a.compare(b, Qt::CaseInsensitive) == 0;
#else
    return a == b;
#endif
}

bool IsExcluded(const QFileInfo& info, const QStringList& excluded)
{
    const QString path = QDir::cleanPath(info.absoluteFilePath());
    const QString canonical = info.canonicalFilePath();
    for (const QString& folder : excluded) {
        if (SamePath(path, folder) || (!canonical.isEmpty() && SamePath(canonical, folder)))
            return true;
    }
    return false;
}

// Links are never followed or stored: a restore would refuse them.
void CollectFolder(const QString& folder, const QString& entryPath, const QStringList& excluded,
                   const QString& skipFile, QVector<SourceEntry>* out)
{
    out->append({entryPath, folder, true, QByteArray(), 0});
    const QFileInfoList children = QDir(folder).entryInfoList(
        QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
    for (const QFileInfo& child : children) {
        const QString childPath = entryPath + QLatin1Char('/') + child.fileName();
        if (child.isSymLink() || child.fileName().contains(QLatin1Char('\\'))) {
            qWarning("Backup: %s left out (link or unportable name)", qUtf8Printable(child.filePath()));
            continue;
        }
        if (child.isDir()) {
            if (!IsExcluded(child, excluded))
                CollectFolder(child.absoluteFilePath(), childPath, excluded, skipFile, out);
        } else if (child.isFile()) {
            if (!SamePath(QDir::cleanPath(child.absoluteFilePath()), skipFile) &&
                !BackupLayout::IsExcludedFile(child.absoluteFilePath()))
                out->append({childPath, child.absoluteFilePath(), false, QByteArray(), child.size()});
        }
    }
}

// The backup file being written, through the cipher when a password is given; a refused
// write is remembered, since libarchive reports it only as a failure of whatever call comes
// after.
struct Target
{
    QSaveFile* file = nullptr;
    const QString* password = nullptr; // empty: the archive is written as it is
    bool failed = false;
    std::unique_ptr<BackupCipher::Encryptor> cipher;

    bool ToFile(const char* data, qint64 size)
    {
        if (!SafeFileIO::WriteAll(file, data, size))
            failed = true;
        return !failed;
    }
};

// The cipher's header goes first, before any byte of the archive.
int OpenTarget(archive*, void* clientData)
{
    auto* target = static_cast<Target*>(clientData);
    if (target->password->isEmpty())
        return ARCHIVE_OK;
    target->cipher.reset(new BackupCipher::Encryptor(
        [target](const char* data, qint64 size) { return target->ToFile(data, size); }));
    return target->cipher->Start(*target->password) ? ARCHIVE_OK : ARCHIVE_FATAL;
}

// The one place bytes reach the file, in both formats.
la_ssize_t WriteToTarget(archive*, void* clientData, const void* buffer, size_t length)
{
    auto* target = static_cast<Target*>(clientData);
    const char* data = static_cast<const char*>(buffer);
    const bool written =
        target->cipher ? target->cipher->Write(data, qint64(length)) : target->ToFile(data, qint64(length));
    return written ? la_ssize_t(length) : -1;
}

// The cipher's last chunk, tagged as the end, once everything else has been written.
int CloseTarget(archive*, void* clientData)
{
    auto* target = static_cast<Target*>(clientData);
    return !target->cipher || target->cipher->Finish() ? ARCHIVE_OK : ARCHIVE_FATAL;
}

// Format 2: the tar stream libarchive makes, compressed by libzstd on its worker threads into
// one frame that carries the checksum of its content, and handed to the target as libarchive's
// own compressed output would be.
class ZstdStage
{
public:
    explicit ZstdStage(Target* target)
        : m_target(target), m_context(ZSTD_createCCtx()), m_out(int(ZSTD_CStreamOutSize()), Qt::Uninitialized)
    {
        const int threads = qBound(1, QThread::idealThreadCount(), kMaxZstdThreads);
        m_ok = m_context && Set(ZSTD_c_compressionLevel, kZstdLevel) && Set(ZSTD_c_checksumFlag, 1);
        // A libzstd built without threads compresses on this one.
        if (m_ok && threads > 1 && Set(ZSTD_c_nbWorkers, threads))
            m_ok = Set(ZSTD_c_jobSize, kZstdJobSize);
    }
    ~ZstdStage() { ZSTD_freeCCtx(m_context); }
    ZstdStage(const ZstdStage&) = delete;
    ZstdStage& operator=(const ZstdStage&) = delete;

    bool IsReady() const { return m_ok; }

    // libarchive's output callback.
    static la_ssize_t Write(archive*, void* self, const void* buffer, size_t length)
    {
        auto* stage = static_cast<ZstdStage*>(self);
        return stage->Pump(buffer, length, ZSTD_e_continue) ? la_ssize_t(length) : -1;
    }
    // Ends the frame once the archive is closed.
    bool Finish() { return Pump(nullptr, 0, ZSTD_e_end); }

private:
    bool Set(ZSTD_cParameter parameter, int value)
    {
        return !ZSTD_isError(ZSTD_CCtx_setParameter(m_context, parameter, value));
    }

    bool Pump(const void* data, size_t length, ZSTD_EndDirective mode)
    {
        ZSTD_inBuffer in{data, length, 0};
        for (;;) {
            ZSTD_outBuffer out{m_out.data(), size_t(m_out.size()), 0};
            const size_t left = ZSTD_compressStream2(m_context, &out, &in, mode);
            if (ZSTD_isError(left)) {
                qWarning("Backup: zstd: %s", ZSTD_getErrorName(left));
                return false;
            }
            if (out.pos > 0 && WriteToTarget(nullptr, m_target, out.dst, out.pos) < 0)
                return false;
            if (mode == ZSTD_e_end ? left == 0 : in.pos == in.size)
                return true;
        }
    }

    Target* m_target;
    ZSTD_CCtx* m_context;
    QByteArray m_out;
    bool m_ok = false;
};

Entry NewEntry(const QString& path, bool folder, qint64 size, qint64 mtime)
{
    Entry entry(archive_entry_new());
    archive_entry_set_pathname_utf8(entry.get(), path.toUtf8().constData());
    archive_entry_set_filetype(entry.get(), folder ? AE_IFDIR : AE_IFREG);
    archive_entry_set_perm(entry.get(), folder ? 0700 : 0600); // as the client keeps them
    archive_entry_set_size(entry.get(), folder ? 0 : size);
    archive_entry_set_mtime(entry.get(), mtime, 0);
    return entry;
}

// Counts the bytes stored across the files of one backup, tells them and asks whether to stop.
class Tally
{
public:
    Tally(const BackupArchive::Progress& progress, qint64 total) : m_progress(progress), m_total(total) {}
    // False when the run is to stop.
    bool Add(qint64 bytes)
    {
        m_done += bytes;
        if (m_progress.report)
            m_progress.report(m_done, qMax(m_total, m_done));
        return !(m_progress.stop && m_progress.stop());
    }

private:
    const BackupArchive::Progress& m_progress;
    const qint64 m_total;
    qint64 m_done = 0;
};

// Streams one file into the archive, reading it once; false when it cannot be read whole or the
// run stops.
bool WriteFileData(archive* a, const SourceEntry& item, ChunkHasher* hasher, QJsonObject* record,
                   Tally* tally, int* failure)
{
    // The list was made before, on another thread: what is now under a name may have changed.
    // A link is not followed and a FIFO does not block the run.
    QFile source;
    const bool fromMemory = item.source.isEmpty();
    if (!fromMemory && SafeFileIO::OpenRegular(&source, item.source) != SafeFileIO::ReadStatus::Ok) {
        *failure = BackupArchive::SourceNotReadable;
        return false;
    }
    const qint64 size = fromMemory ? item.data.size() : source.size();
    const qint64 mtime = fromMemory ? QDateTime::currentSecsSinceEpoch()
                                    : source.fileTime(QFileDevice::FileModificationTime).toSecsSinceEpoch();
    const Entry entry = NewEntry(item.path, false, size, mtime);
    if (archive_write_header(a, entry.get()) != ARCHIVE_OK) {
        *failure = BackupArchive::ArchiveFailed;
        return false;
    }
    hasher->Begin();
    for (qint64 at = 0; at < size;) {
        QByteArray& buffer = hasher->Next();
        const qint64 n = fromMemory ? qMin<qint64>(size - at, buffer.size())
                                    : source.read(buffer.data(), qMin<qint64>(size - at, buffer.size()));
        if (n <= 0) {
            *failure = BackupArchive::SourceNotReadable; // shrank while being read
            return false;
        }
        if (fromMemory)
            memcpy(buffer.data(), item.data.constData() + at, size_t(n));
        hasher->Post(n);
        if (archive_write_data(a, buffer.constData(), size_t(n)) != n) {
            *failure = BackupArchive::ArchiveFailed;
            return false;
        }
        at += n;
        if (!tally->Add(n)) {
            *failure = BackupArchive::Cancelled;
            return false;
        }
    }
    const QString sha256 = hasher->Finish();
    if (sha256.isEmpty()) {
        *failure = BackupArchive::ArchiveFailed;
        return false;
    }
    record->insert(QStringLiteral("size"), double(size));
    record->insert(QStringLiteral("sha256"), sha256);
    return true;
}

// The settings files a data backup holds, those not found on disk as the store has them now.
void AddCurrentSettings(QVector<SourceEntry>* items)
{
    const auto has = [&](const QString& path) {
        return std::any_of(items->cbegin(), items->cend(),
                           [&](const SourceEntry& e) { return e.path == path; });
    };
    const QString root = QStringLiteral("Config");
    if (!has(root))
        items->prepend({root, QString(), true, QByteArray(), 0});
    for (const auto& file : BackupLayout::CurrentSettingsFiles()) {
        if (!has(file.first)) {
            qInfo("Backup: %s written from the settings as they are", qUtf8Printable(file.first));
            items->insert(1, {file.first, QString(), false, file.second, file.second.size()});
        }
    }
}

} // namespace

namespace BackupArchive {

Sources Collect(Half half, const QString& file)
{
    Sources sources;
    sources.target = QDir::cleanPath(QFileInfo(file).absoluteFilePath());
    const QStringList excluded = BackupLayout::ExcludedFolders();
    const QStringList roots = BackupLayout::Roots(half);
    for (const QString& root : roots) {
        const QFileInfo folder(BackupLayout::RootFolder(root));
        if (folder.isDir() && !folder.isSymLink() && !IsExcluded(folder, excluded))
            CollectFolder(folder.absoluteFilePath(), root, excluded, sources.target, &sources.items);
    }
    if (half == Half::Data)
        AddCurrentSettings(&sources.items);
    for (const SourceEntry& item : qAsConst(sources.items))
        sources.bytes += item.size;
    return sources;
}

int Write(Half half, const QString& file, const QString& password, int formatVersion)
{
    Sources sources = Collect(half, file);
    sources.password = password;
    sources.formatVersion = formatVersion;
    return WriteSources(half, sources, Progress());
}

int WriteSources(Half half, const Sources& sources, const Progress& progress)
{
    const QString& target = sources.target;
    const QVector<SourceEntry>& items = sources.items;
    const int formatVersion = sources.formatVersion;
    // Folders alone restore nothing: such a backup is refused rather than reported as made.
    if (std::none_of(items.cbegin(), items.cend(), [](const SourceEntry& e) { return !e.folder; })) {
        qWarning("Backup: %s not written: nothing to back up", qUtf8Printable(target));
        return NothingToBackUp;
    }

    QSaveFile out(target);
    if (!MakeOwnerOnlyPath(QFileInfo(target).absolutePath()) || !SafeFileIO::OpenForSave(&out)) {
        qWarning("Backup: cannot write %s: %s", qUtf8Printable(target), qUtf8Printable(out.errorString()));
        return TargetNotWritable;
    }
    Target sink;
    sink.file = &out;
    sink.password = &sources.password;
    const bool gzip = formatVersion == BackupLayout::kGzipFormatVersion;
    ZstdStage zstd(&sink);
    WriteArchive a(archive_write_new());
    archive_write_set_format_pax_restricted(a.get());
    if (gzip) {
        archive_write_add_filter_gzip(a.get());
        archive_write_set_bytes_in_last_block(a.get(), 1);
    } else {
        archive_write_set_bytes_per_block(a.get(), 0); // straight on to the compressor
    }
    // Format 2 opens and closes the target (the cipher's header and end) itself, around the
    // compressor.
    if ((!gzip && (!zstd.IsReady() || OpenTarget(nullptr, &sink) != ARCHIVE_OK)) ||
        (gzip ? archive_write_open(a.get(), &sink, OpenTarget, WriteToTarget, CloseTarget)
              : archive_write_open(a.get(), &zstd, nullptr, &ZstdStage::Write, nullptr)) != ARCHIVE_OK) {
        out.cancelWriting();
        return sink.failed ? TargetNotWritable : ArchiveFailed;
    }

    QJsonArray records;
    int failure = Written;
    ChunkHasher hasher;
    Tally tally(progress, sources.bytes);
    for (const SourceEntry& item : items) {
        QJsonObject record{
            {QStringLiteral("path"), item.path},
            {QStringLiteral("type"), item.folder ? QStringLiteral("folder") : QStringLiteral("file")}};
        if (item.folder) {
            const qint64 mtime = item.source.isEmpty()
                                     ? QDateTime::currentSecsSinceEpoch()
                                     : QFileInfo(item.source).lastModified().toSecsSinceEpoch();
            const Entry entry = NewEntry(item.path, true, 0, mtime);
            if (archive_write_header(a.get(), entry.get()) != ARCHIVE_OK)
                failure = ArchiveFailed;
        } else if (!WriteFileData(a.get(), item, &hasher, &record, &tally, &failure) &&
                   failure != Cancelled) {
            qWarning("Backup: cannot store %s", qUtf8Printable(item.source));
        }
        if (failure != Written)
            break;
        records.append(record);
    }
    if (failure == Written) {
        const QJsonObject manifest{
            {QStringLiteral("format"), QLatin1String(BackupLayout::kBackupFormat)},
            {QStringLiteral("formatVersion"), formatVersion},
            {QLatin1String(SettingsFileFormat::kSettingsVersionKey), SettingsFileFormat::kSettingsVersion},
            {QStringLiteral("half"), BackupLayout::HalfName(half)},
            {QStringLiteral("clientVersion"), QStringLiteral(HARRIER_CLIENT_VERSION)},
            {QStringLiteral("created"), QDateTime::currentDateTimeUtc().toString(Qt::ISODate)},
            {QStringLiteral("entries"), records}};
        const QByteArray data = QJsonDocument(manifest).toJson();
        const Entry entry = NewEntry(QLatin1String(BackupLayout::kManifestName), false, data.size(),
                                     QDateTime::currentSecsSinceEpoch());
        if (archive_write_header(a.get(), entry.get()) != ARCHIVE_OK ||
            archive_write_data(a.get(), data.constData(), size_t(data.size())) != data.size())
            failure = ArchiveFailed;
    }
    if (archive_write_close(a.get()) != ARCHIVE_OK && failure == Written)
        failure = ArchiveFailed;
    if (!gzip && failure == Written && (!zstd.Finish() || CloseTarget(nullptr, &sink) != ARCHIVE_OK))
        failure = ArchiveFailed;
    if (sink.failed)
        failure = TargetNotWritable; // the disk refused bytes, whatever libarchive made of it
    if (failure != Written) {
        qWarning("Backup: %s not written (%d): %s", qUtf8Printable(target), failure,
                 qUtf8Printable(out.errorString()));
        out.cancelWriting();
        return failure;
    }
    // Every byte has reached the file; it takes the name only once it is on the disk.
    return SafeFileIO::Commit(&out) ? Written : TargetNotWritable;
}

} // namespace BackupArchive
