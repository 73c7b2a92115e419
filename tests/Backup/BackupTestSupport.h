#pragma once

// Folder snapshots and hand-made archives for the backup tests.
#include <QByteArray>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVector>

#include "QSystem.h"

#include <archive.h>
#include <archive_entry.h>
#include <zstd.h>

namespace BackupTest {

// The store as the test process loaded it, taken at the first call (initTestCase), and put
// back before each case, so that no case sees the settings another one set.
inline const SystemSettingsRecord& LoadedStore()
{
    static const SystemSettingsRecord loaded = *QSystem::GetInstance();
    return loaded;
}

inline void ResetStore()
{
    static_cast<SystemSettingsRecord&>(*QSystem::GetInstance()) = LoadedStore();
}

// Every file and folder below a folder, by relative path; folders map to "<folder>", links
// to "<link>". Relative paths starting with one of the skipped prefixes are left out.
inline QMap<QString, QByteArray> Snapshot(const QString& root, const QStringList& skipped = {})
{
    QMap<QString, QByteArray> tree;
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString relative = QDir(root).relativeFilePath(path);
        if (std::any_of(skipped.begin(), skipped.end(),
                        [&](const QString& prefix) { return relative.startsWith(prefix); }))
            continue;
        const QFileInfo info(path);
        if (info.isSymLink()) {
            tree.insert(relative, "<link>");
        } else if (info.isDir()) {
            tree.insert(relative, "<folder>");
        } else {
            QFile file(path);
            file.open(QIODevice::ReadOnly);
            tree.insert(relative, file.readAll());
        }
    }
    return tree;
}

// Snapshots of the folders a backup covers, below a client home.
inline QMap<QString, QMap<QString, QByteArray>> CoveredSnapshot(const QString& home)
{
    QMap<QString, QMap<QString, QByteArray>> folders;
    for (const QString& folder :
         {QStringLiteral("Config"), QStringLiteral("UserConfig"), QStringLiteral("RS-BOX")})
        folders.insert(folder, Snapshot(home + QLatin1Char('/') + folder));
    return folders;
}

// The first entry below the home that is not as CoveredSnapshot took it; empty when all are.
// Config may hold more: the store keeps a backup copy of a file it writes.
inline QString FirstNotRestored(const QString& home, const QMap<QString, QMap<QString, QByteArray>>& backedUp)
{
    for (auto folder = backedUp.cbegin(); folder != backedUp.cend(); ++folder) {
        const QMap<QString, QByteArray> now = Snapshot(home + QLatin1Char('/') + folder.key());
        for (auto it = folder->cbegin(); it != folder->cend(); ++it) {
            if (now.value(it.key()) != it.value())
                return folder.key() + QLatin1Char('/') + it.key();
        }
        if (folder.key() != QLatin1String("Config") && now.keys() != folder->keys())
            return folder.key() + QStringLiteral(" holds other entries");
    }
    return QString();
}

inline void WriteFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(bytes);
}

inline QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

struct ArchiveItem
{
    enum Type
    {
        File,
        Folder,
        Symlink,
        Hardlink
    };
    QString path;
    Type type = File;
    QByteArray data; // file contents, or the link's target
};

// Every entry of an archive as libarchive reads it.
inline QVector<ArchiveItem> ReadArchive(const QString& file)
{
    QVector<ArchiveItem> items;
    archive* a = archive_read_new();
    archive_read_support_filter_all(a);
    archive_read_support_format_all(a);
    if (archive_read_open_filename(a, QFile::encodeName(file).constData(), 10240) == ARCHIVE_OK) {
        archive_entry* entry = nullptr;
        while (archive_read_next_header(a, &entry) == ARCHIVE_OK) {
            ArchiveItem item;
            item.path = QString::fromUtf8(archive_entry_pathname(entry));
            item.type = archive_entry_filetype(entry) == AE_IFDIR ? ArchiveItem::Folder : ArchiveItem::File;
            char buffer[8192];
            la_ssize_t n;
            while ((n = archive_read_data(a, buffer, sizeof buffer)) > 0)
                item.data.append(buffer, int(n));
            items.append(item);
        }
    }
    archive_read_free(a);
    return items;
}

// The format version the items' manifest names; 1 without one.
inline int FormatVersionOf(const QVector<ArchiveItem>& items)
{
    for (const ArchiveItem& item : items) {
        if (item.path == QLatin1String("manifest.json"))
            return QJsonDocument::fromJson(item.data)
                .object()
                .value(QStringLiteral("formatVersion"))
                .toInt(1);
    }
    return 1;
}

// The items with their manifest made to name the format version.
inline QVector<ArchiveItem> WithFormatVersion(QVector<ArchiveItem> items, int version)
{
    for (ArchiveItem& item : items) {
        if (item.path != QLatin1String("manifest.json"))
            continue;
        QJsonObject manifest = QJsonDocument::fromJson(item.data).object();
        manifest.insert(QStringLiteral("formatVersion"), version);
        item.data = QJsonDocument(manifest).toJson();
    }
    return items;
}

// Bytes compressed as the client compresses format 2: one zstd frame with its content's checksum.
inline QByteArray Zstd(const QByteArray& bytes, bool checksum = true)
{
    QByteArray out(int(ZSTD_compressBound(size_t(bytes.size()))), Qt::Uninitialized);
    ZSTD_CCtx* context = ZSTD_createCCtx();
    ZSTD_CCtx_setParameter(context, ZSTD_c_checksumFlag, checksum ? 1 : 0);
    const size_t size =
        ZSTD_compress2(context, out.data(), size_t(out.size()), bytes.constData(), size_t(bytes.size()));
    ZSTD_freeCCtx(context);
    out.resize(ZSTD_isError(size) ? 0 : int(size));
    return out;
}

enum class Compression
{
    AsManifest, // zstd when the manifest names format version 2 or later, else gzip
    Gzip,
    Zstd,
    None
};

// Writes a pax archive of the items as the client's backups are made; with no compression,
// into tar when given, else into the file.
inline bool WriteArchive(const QString& file, const QVector<ArchiveItem>& items,
                         Compression compression = Compression::AsManifest, QByteArray* tarOut = nullptr)
{
    const bool zstd = compression == Compression::Zstd ||
                      (compression == Compression::AsManifest && FormatVersionOf(items) >= 2);
    const bool gzip = !zstd && compression != Compression::None;
    archive* a = archive_write_new();
    archive_write_set_format_pax_restricted(a);
    QByteArray tar; // for zstd, which libarchive writes without the checksum the client adds
    const auto collect = [](archive*, void* self, const void* buffer, size_t length) -> la_ssize_t {
        static_cast<QByteArray*>(self)->append(static_cast<const char*>(buffer), int(length));
        return la_ssize_t(length);
    };
    if (gzip)
        archive_write_add_filter_gzip(a);
    else
        archive_write_set_bytes_per_block(a, 0);
    bool ok = (gzip ? archive_write_open_filename(a, QFile::encodeName(file).constData())
                    : archive_write_open(a, &tar, nullptr, collect, nullptr)) == ARCHIVE_OK;
    for (const ArchiveItem& item : items) {
        if (!ok)
            break;
        archive_entry* entry = archive_entry_new();
        archive_entry_set_pathname(entry, item.path.toUtf8().constData());
        archive_entry_set_perm(entry, 0644);
        switch (item.type) {
        case ArchiveItem::File:
            archive_entry_set_filetype(entry, AE_IFREG);
            archive_entry_set_size(entry, item.data.size());
            break;
        case ArchiveItem::Folder:
            archive_entry_set_filetype(entry, AE_IFDIR);
            break;
        case ArchiveItem::Symlink:
            archive_entry_set_filetype(entry, AE_IFLNK);
            archive_entry_set_symlink(entry, item.data.constData());
            break;
        case ArchiveItem::Hardlink:
            archive_entry_set_filetype(entry, AE_IFREG);
            archive_entry_set_hardlink(entry, item.data.constData());
            break;
        }
        ok = archive_write_header(a, entry) == ARCHIVE_OK;
        if (ok && item.type == ArchiveItem::File && !item.data.isEmpty())
            ok = archive_write_data(a, item.data.constData(), size_t(item.data.size())) == item.data.size();
        archive_entry_free(entry);
    }
    ok = archive_write_close(a) == ARCHIVE_OK && ok;
    archive_write_free(a);
    if (!gzip && ok) {
        const QByteArray bytes = zstd ? Zstd(tar) : tar;
        if (tarOut && !zstd) {
            *tarOut = bytes;
            return true;
        }
        QFile out(file);
        ok = !bytes.isEmpty() && out.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
             out.write(bytes) == bytes.size();
    }
    return ok;
}

// The items as an uncompressed pax archive.
inline QByteArray TarOf(const QVector<ArchiveItem>& items)
{
    QByteArray tar;
    WriteArchive(QString(), items, Compression::None, &tar);
    return tar;
}

// A manifest that lists the items truthfully, so only the entry checks can refuse them.
inline ArchiveItem ManifestFor(const QVector<ArchiveItem>& items, const QString& half)
{
    QJsonArray entries;
    for (const ArchiveItem& item : items) {
        QString path = item.path;
        if (path.endsWith(QLatin1Char('/')))
            path.chop(1); // as the archive reader gives folders
        QJsonObject record{{QStringLiteral("path"), path}};
        if (item.type == ArchiveItem::Folder) {
            record.insert(QStringLiteral("type"), QStringLiteral("folder"));
        } else {
            record.insert(QStringLiteral("type"), QStringLiteral("file"));
            record.insert(QStringLiteral("size"), item.type == ArchiveItem::File ? item.data.size() : 0);
            const QByteArray content = item.type == ArchiveItem::File ? item.data : QByteArray();
            record.insert(
                QStringLiteral("sha256"),
                QString::fromLatin1(QCryptographicHash::hash(content, QCryptographicHash::Sha256).toHex()));
        }
        entries.append(record);
    }
    const QJsonObject manifest{{QStringLiteral("format"), QStringLiteral("Harrier-Desk backup")},
                               {QStringLiteral("formatVersion"), 1},
                               {QStringLiteral("half"), half},
                               {QStringLiteral("clientVersion"), QStringLiteral("test")},
                               {QStringLiteral("entries"), entries}};
    return {QStringLiteral("manifest.json"), ArchiveItem::File, QJsonDocument(manifest).toJson()};
}

} // namespace BackupTest
