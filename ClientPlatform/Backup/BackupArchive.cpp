#include "BackupArchive.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QSet>
#include <QtDebug>

#include <archive.h>
#include <archive_entry.h>
#include <zlib.h>

#include <memory>

#ifndef HARRIER_CLIENT_VERSION
#define HARRIER_CLIENT_VERSION "unknown"
#endif

using BackupLayout::Half;

namespace {

constexpr qint64 kChunk = 64 * 1024;
constexpr qint64 kMaxManifestSize = 64 * 1024 * 1024;

QString Tr(const char* text)
{
    return QCoreApplication::translate("QRestoreAndBackup", text);
}

struct ArchiveFree
{
    void operator()(archive* a) const { archive_write_free(a); }
};
struct ArchiveReadFree
{
    void operator()(archive* a) const { archive_read_free(a); }
};
struct EntryFree
{
    void operator()(archive_entry* e) const { archive_entry_free(e); }
};
using WriteArchive = std::unique_ptr<archive, ArchiveFree>;
using ReadArchive = std::unique_ptr<archive, ArchiveReadFree>;
using Entry = std::unique_ptr<archive_entry, EntryFree>;

struct SourceEntry
{
    QString path; // entry path
    QString source;
    bool folder = false;
};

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
void Collect(const QString& folder, const QString& entryPath, const QStringList& excluded,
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
                Collect(child.absoluteFilePath(), childPath, excluded, skipFile, out);
        } else if (child.isFile()) {
            if (!SamePath(QDir::cleanPath(child.absoluteFilePath()), skipFile))
                out->append({childPath, child.absoluteFilePath(), false});
        }
    }
}

la_ssize_t WriteToSaveFile(archive*, void* clientData, const void* buffer, size_t length)
{
    auto* file = static_cast<QSaveFile*>(clientData);
    const qint64 written = file->write(static_cast<const char*>(buffer), qint64(length));
    return written == qint64(length) ? la_ssize_t(written) : -1;
}

Entry NewEntry(const QString& path, bool folder, qint64 size, qint64 mtime)
{
    Entry entry(archive_entry_new());
    archive_entry_set_pathname_utf8(entry.get(), path.toUtf8().constData());
    archive_entry_set_filetype(entry.get(), folder ? AE_IFDIR : AE_IFREG);
    archive_entry_set_perm(entry.get(), folder ? 0755 : 0644);
    archive_entry_set_size(entry.get(), folder ? 0 : size);
    archive_entry_set_mtime(entry.get(), mtime, 0);
    return entry;
}

// Streams one file into the archive; false when it cannot be read whole.
bool WriteFileData(archive* a, const SourceEntry& item, QJsonObject* record, int* failure)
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
    }
    record->insert(QStringLiteral("size"), double(size));
    record->insert(QStringLiteral("sha256"), QString::fromLatin1(hash.result().toHex()));
    return true;
}

struct ManifestEntry
{
    bool folder = false;
    qint64 size = 0;
    QString sha256;
};

// Reads and checks the manifest; the reason is set on refusal.
bool ParseManifest(const QByteArray& data, Half half, QHash<QString, ManifestEntry>* entries, QString* reason,
                   const QString& fileName)
{
    const QJsonDocument doc = QJsonDocument::fromJson(data);
    const QJsonObject manifest = doc.object();
    const auto invalid = [&] {
        *reason = Tr("The backup file \"%1\" has no valid manifest.").arg(fileName);
        return false;
    };
    if (!doc.isObject() ||
        manifest.value(QStringLiteral("format")).toString() != QLatin1String(BackupLayout::kBackupFormat))
        return invalid();
    const int version = manifest.value(QStringLiteral("formatVersion")).toInt(0);
    if (version < 1)
        return invalid();
    if (version > BackupLayout::kBackupFormatVersion) {
        *reason = Tr("The backup file \"%1\" was made by a newer version of the client.").arg(fileName);
        return false;
    }
    Half stored;
    if (!BackupLayout::HalfFromName(manifest.value(QStringLiteral("half")).toString(), &stored))
        return invalid();
    if (stored != half) {
        *reason =
            half == Half::Data
                ? Tr("The file \"%1\" is a platform configuration backup, not a data backup.").arg(fileName)
                : Tr("The file \"%1\" is a data backup, not a platform configuration backup.").arg(fileName);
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

la_ssize_t ReadFromFile(archive*, void* clientData, const void** buffer)
{
    auto* state = static_cast<std::pair<QFile*, QByteArray>*>(clientData);
    state->second = state->first->read(kChunk);
    *buffer = state->second.constData();
    return state->second.isEmpty() && state->first->error() != QFileDevice::NoError
               ? -1
               : la_ssize_t(state->second.size());
}

QString EntryPathOf(archive_entry* entry)
{
    if (const char* utf8 = archive_entry_pathname_utf8(entry))
        return QString::fromUtf8(utf8);
    if (const char* raw = archive_entry_pathname(entry))
        return QString::fromLocal8Bit(raw);
    return QString();
}

// libarchive does not check the gzip trailer, so a changed byte that only alters tar header
// fields would pass the manifest: the whole stream must match its CRC-32 and length, with
// nothing after it.
bool GzipStreamIntact(QFile& input)
{
    if (!input.seek(0))
        return false;
    z_stream z{};
    if (inflateInit2(&z, 16 + MAX_WBITS) != Z_OK)
        return false;
    QByteArray in;
    QByteArray out(int(kChunk), Qt::Uninitialized);
    int status = Z_OK;
    while (status == Z_OK) {
        if (z.avail_in == 0) {
            in = input.read(kChunk);
            if (in.isEmpty())
                break;
            z.next_in = reinterpret_cast<Bytef*>(in.data());
            z.avail_in = uInt(in.size());
        }
        z.next_out = reinterpret_cast<Bytef*>(out.data());
        z.avail_out = uInt(out.size());
        status = inflate(&z, Z_NO_FLUSH);
    }
    const bool intact = status == Z_STREAM_END && z.avail_in == 0 && input.atEnd();
    inflateEnd(&z);
    return intact;
}

} // namespace

namespace BackupArchive {

int Write(Half half, const QString& file)
{
    const QString target = QDir::cleanPath(QFileInfo(file).absoluteFilePath());
    const QStringList excluded = BackupLayout::ExcludedFolders();
    QVector<SourceEntry> items;
    const QStringList roots = BackupLayout::Roots(half);
    for (const QString& root : roots) {
        const QFileInfo folder(BackupLayout::RootFolder(root));
        if (folder.isDir() && !folder.isSymLink() && !IsExcluded(folder, excluded))
            Collect(folder.absoluteFilePath(), root, excluded, target, &items);
    }

    QDir().mkpath(QFileInfo(target).absolutePath());
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly)) {
        qWarning("Backup: cannot write %s: %s", qUtf8Printable(target), qUtf8Printable(out.errorString()));
        return TargetNotWritable;
    }
    WriteArchive a(archive_write_new());
    archive_write_set_format_pax_restricted(a.get());
    archive_write_add_filter_gzip(a.get());
    archive_write_set_bytes_in_last_block(a.get(), 1);
    if (archive_write_open(a.get(), &out, nullptr, WriteToSaveFile, nullptr) != ARCHIVE_OK) {
        out.cancelWriting();
        return ArchiveFailed;
    }

    QJsonArray records;
    int failure = Written;
    for (const SourceEntry& item : items) {
        QJsonObject record{
            {QStringLiteral("path"), item.path},
            {QStringLiteral("type"), item.folder ? QStringLiteral("folder") : QStringLiteral("file")}};
        if (item.folder) {
            const Entry entry =
                NewEntry(item.path, true, 0, QFileInfo(item.source).lastModified().toSecsSinceEpoch());
            if (archive_write_header(a.get(), entry.get()) != ARCHIVE_OK)
                failure = ArchiveFailed;
        } else if (!WriteFileData(a.get(), item, &record, &failure)) {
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
    if (failure != Written) {
        out.cancelWriting();
        return failure;
    }
    return out.commit() ? Written : TargetNotWritable;
}

bool ExtractChecked(const QString& file, Half half, const QString& folder, QVector<BackupEntry>* entries,
                    QString* reason)
{
    const QString name = QFileInfo(file).fileName();
    QFile input(file);
    if (!input.open(QIODevice::ReadOnly)) {
        *reason = Tr("The file \"%1\" cannot be read.").arg(name);
        return false;
    }
    const auto damaged = [&] {
        *reason = Tr("The backup file \"%1\" is damaged or incomplete.").arg(name);
        return false;
    };
    std::pair<QFile*, QByteArray> state(&input, QByteArray());
    ReadArchive a(archive_read_new());
    archive_read_support_filter_gzip(a.get());
    archive_read_support_format_tar(a.get());
    if (archive_read_open(a.get(), &state, nullptr, ReadFromFile, nullptr) != ARCHIVE_OK) {
        *reason = Tr("The file \"%1\" is not a backup file.").arg(name);
        return false;
    }

    const QStringList roots = BackupLayout::Roots(half);
    const QStringList otherRoots =
        BackupLayout::Roots(half == Half::Data ? Half::PlatformConfig : Half::Data);
    QString otherHalfEntry;
    QHash<QString, ManifestEntry> found;
    QByteArray manifestData;
    bool manifestSeen = false;
    archive_entry* entry = nullptr;
    int status;
    while ((status = archive_read_next_header(a.get(), &entry)) == ARCHIVE_OK) {
        QString path = EntryPathOf(entry);
        const bool isFolder = archive_entry_filetype(entry) == AE_IFDIR;
        if (isFolder && path.endsWith(QLatin1Char('/')))
            path.chop(1);
        const bool plain = (isFolder || archive_entry_filetype(entry) == AE_IFREG) &&
                           !archive_entry_hardlink(entry) && !archive_entry_symlink(entry);
        if (path == QLatin1String(BackupLayout::kManifestName) && plain && !isFolder) {
            if (manifestSeen || archive_entry_size(entry) > kMaxManifestSize)
                return damaged();
            manifestSeen = true;
            char buffer[kChunk];
            la_ssize_t n;
            while ((n = archive_read_data(a.get(), buffer, sizeof buffer)) > 0)
                manifestData.append(buffer, int(n));
            if (n < 0)
                return damaged();
            continue;
        }
        // A backup of the other half is named as such once its manifest has been read.
        if (plain && BackupLayout::IsSafeEntryPath(path, otherRoots)) {
            if (otherHalfEntry.isEmpty())
                otherHalfEntry = path;
            continue;
        }
        if (!plain || !BackupLayout::IsSafeEntryPath(path, roots)) {
            *reason = Tr("The backup file \"%1\" holds an entry that may not be restored: \"%2\".")
                          .arg(name, path.isEmpty() ? QStringLiteral("?") : path);
            return false;
        }
        if (found.contains(path))
            return damaged();
        ManifestEntry seen;
        seen.folder = isFolder;
        const QString target = folder + QLatin1Char('/') + path;
        if (isFolder) {
            if (!QDir().mkpath(target))
                return damaged();
        } else {
            QDir().mkpath(QFileInfo(target).absolutePath());
            QFile out(target);
            if (!out.open(QIODevice::WriteOnly)) {
                *reason = Tr("The import cannot be staged in \"%1\".").arg(QDir::toNativeSeparators(folder));
                return false;
            }
            QCryptographicHash hash(QCryptographicHash::Sha256);
            char buffer[kChunk];
            la_ssize_t n;
            while ((n = archive_read_data(a.get(), buffer, sizeof buffer)) > 0) {
                hash.addData(buffer, int(n));
                seen.size += n;
                if (out.write(buffer, n) != n) {
                    *reason =
                        Tr("The import cannot be staged in \"%1\".").arg(QDir::toNativeSeparators(folder));
                    return false;
                }
            }
            if (n < 0)
                return damaged();
            seen.sha256 = QString::fromLatin1(hash.result().toHex());
        }
        found.insert(path, seen);
        entries->append({path, isFolder});
    }
    if (status != ARCHIVE_EOF && found.isEmpty() && otherHalfEntry.isEmpty() && !manifestSeen) {
        *reason = Tr("The file \"%1\" is not a backup file.").arg(name);
        return false;
    }
    if (status != ARCHIVE_EOF || !GzipStreamIntact(input))
        return damaged();
    if (!manifestSeen) {
        *reason = Tr("The backup file \"%1\" has no valid manifest.").arg(name);
        return false;
    }
    QHash<QString, ManifestEntry> listed;
    if (!ParseManifest(manifestData, half, &listed, reason, name))
        return false;
    if (!otherHalfEntry.isEmpty()) {
        *reason = Tr("The backup file \"%1\" holds an entry that may not be restored: \"%2\".")
                      .arg(name, otherHalfEntry);
        return false;
    }
    for (auto it = listed.cbegin(); it != listed.cend(); ++it) {
        const auto seen = found.constFind(it.key());
        if (seen == found.cend() || seen->folder != it->folder) {
            *reason = Tr("The backup file \"%1\" does not match its manifest: \"%2\".").arg(name, it.key());
            return false;
        }
        if (!it->folder && (seen->size != it->size || seen->sha256 != it->sha256)) {
            *reason = Tr("The backup file \"%1\" has been changed: \"%2\" does not match its checksum.")
                          .arg(name, it.key());
            return false;
        }
    }
    for (auto it = found.cbegin(); it != found.cend(); ++it) {
        if (!listed.contains(it.key())) {
            *reason = Tr("The backup file \"%1\" does not match its manifest: \"%2\".").arg(name, it.key());
            return false;
        }
    }
    return true;
}

} // namespace BackupArchive
