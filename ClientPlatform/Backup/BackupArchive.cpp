#include "BackupArchive.h"

#include "BackupArchiveSupport.h"
#include "BackupCipher.h"
#include "ClientPaths.h"
#include "SafeFileIO.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QtDebug>

#ifndef HARRIER_CLIENT_VERSION
#define HARRIER_CLIENT_VERSION "unknown"
#endif

using BackupArchive::Progress;
using BackupArchive::SourceEntry;
using BackupArchive::Sources;
using BackupLayout::Half;
using namespace BackupArchiveSupport;

namespace {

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
    out->append({entryPath, folder, true});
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
                out->append({childPath, child.absoluteFilePath(), false});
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

la_ssize_t WriteToTarget(archive*, void* clientData, const void* buffer, size_t length)
{
    auto* target = static_cast<Target*>(clientData);
    const char* data = static_cast<const char*>(buffer);
    const bool written =
        target->cipher ? target->cipher->Write(data, qint64(length)) : target->ToFile(data, qint64(length));
    return written ? la_ssize_t(length) : -1;
}

// The cipher's last chunk, tagged as the end, once libarchive has written everything.
int CloseTarget(archive*, void* clientData)
{
    auto* target = static_cast<Target*>(clientData);
    return !target->cipher || target->cipher->Finish() ? ARCHIVE_OK : ARCHIVE_FATAL;
}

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

// Streams one file into the archive; false when it cannot be read whole or the run stops.
bool WriteFileData(archive* a, const SourceEntry& item, QJsonObject* record, int* failure, Tally* tally)
{
    QFile source(item.source);
    if (!source.open(QIODevice::ReadOnly)) {
        *failure = BackupArchive::SourceNotReadable;
        return false;
    }
    const qint64 size = source.size();
    const Entry entry = NewEntry(item.path, false, size, QFileInfo(source).lastModified().toSecsSinceEpoch());
    if (archive_write_header(a, entry.get()) != ARCHIVE_OK) {
        *failure = BackupArchive::ArchiveFailed;
        return false;
    }
    QCryptographicHash hash(QCryptographicHash::Sha256);
    qint64 left = size;
    while (left > 0) {
        const QByteArray chunk = source.read(qMin(left, kChunk));
        if (chunk.isEmpty()) {
            *failure = BackupArchive::SourceNotReadable; // shrank while being read
            return false;
        }
        hash.addData(chunk);
        if (archive_write_data(a, chunk.constData(), size_t(chunk.size())) != chunk.size()) {
            *failure = BackupArchive::ArchiveFailed;
            return false;
        }
        left -= chunk.size();
        if (!tally->Add(chunk.size())) {
            *failure = BackupArchive::Cancelled;
            return false;
        }
    }
    record->insert(QStringLiteral("size"), double(size));
    record->insert(QStringLiteral("sha256"), QString::fromLatin1(hash.result().toHex()));
    return true;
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
    for (const SourceEntry& item : qAsConst(sources.items)) {
        if (!item.folder)
            sources.bytes += QFileInfo(item.source).size();
    }
    return sources;
}

int Write(Half half, const QString& file, const QString& password)
{
    Sources sources = Collect(half, file);
    sources.password = password;
    return WriteSources(half, sources, Progress());
}

int WriteSources(Half half, const Sources& sources, const Progress& progress)
{
    const QString& target = sources.target;
    const QVector<SourceEntry>& items = sources.items;

    QSaveFile out(target);
    if (!MakeOwnerOnlyPath(QFileInfo(target).absolutePath()) || !SafeFileIO::OpenForSave(&out)) {
        qWarning("Backup: cannot write %s: %s", qUtf8Printable(target), qUtf8Printable(out.errorString()));
        return TargetNotWritable;
    }
    Target sink;
    sink.file = &out;
    sink.password = &sources.password;
    WriteArchive a(archive_write_new());
    archive_write_set_format_pax_restricted(a.get());
    archive_write_add_filter_gzip(a.get());
    archive_write_set_bytes_in_last_block(a.get(), 1);
    if (archive_write_open(a.get(), &sink, OpenTarget, WriteToTarget, CloseTarget) != ARCHIVE_OK) {
        out.cancelWriting();
        return sink.failed ? TargetNotWritable : ArchiveFailed;
    }

    QJsonArray records;
    int failure = Written;
    Tally tally(progress, sources.bytes);
    for (const SourceEntry& item : items) {
        QJsonObject record{
            {QStringLiteral("path"), item.path},
            {QStringLiteral("type"), item.folder ? QStringLiteral("folder") : QStringLiteral("file")}};
        if (item.folder) {
            const Entry entry =
                NewEntry(item.path, true, 0, QFileInfo(item.source).lastModified().toSecsSinceEpoch());
            if (archive_write_header(a.get(), entry.get()) != ARCHIVE_OK)
                failure = ArchiveFailed;
        } else if (!WriteFileData(a.get(), item, &record, &failure, &tally) && failure != Cancelled) {
            qWarning("Backup: cannot store %s", qUtf8Printable(item.source));
        }
        if (failure != Written)
            break;
        records.append(record);
    }
    if (failure == Written) {
        const QJsonObject manifest{
            {QStringLiteral("format"), QLatin1String(BackupLayout::kBackupFormat)},
            {QStringLiteral("formatVersion"), BackupLayout::kBackupFormatVersion},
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
