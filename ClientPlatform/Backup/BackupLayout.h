#pragma once

#include "HarrierDeskClientExport.h"

#include <QByteArray>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVector>

// What each half of a backup holds and where its entries belong on disk. Exported for the
// backup plugin.
namespace BackupLayout {

enum class Half
{
    Data,
    PlatformConfig
};

HDCLIENT_EXPORT QString HalfName(Half half); // as the manifest names it
HDCLIENT_EXPORT bool HalfFromName(const QString& name, Half* half);

// Entry roots of a half ("Config", "UserConfig", ...), each standing for one folder.
HDCLIENT_EXPORT QStringList Roots(Half half);
// The folder an entry root stands for; empty for an unknown root.
HDCLIENT_EXPORT QString RootFolder(const QString& root);

// True when an entry path is relative, clean ("a/b", no "." or ".." part, no empty part, no
// backslash, no drive) and lies below one of the half's roots or is the root itself.
HDCLIENT_EXPORT bool IsSafeEntryPath(const QString& path, const QStringList& roots);
// Where an entry of a safe path goes below the client's folders.
HDCLIENT_EXPORT QString TargetOf(const QString& entryPath);

// Folders never written into a backup, wherever they are: recordings, pictures, the backup
// folders and the import folder. Absolute, cleaned.
HDCLIENT_EXPORT QStringList ExcludedFolders();
// Files never written into a backup: the settings audit log and its older files, which a
// restore must never replace with an older copy.
HDCLIENT_EXPORT bool IsExcludedFile(const QString& path);

// The settings files of the data half ("Config/NorConfig.json", ...) as the store would write
// them now, without passwords (those stay in the credential store): what a backup holds for
// a settings file that is not on disk, as on a client that has never saved its settings.
HDCLIENT_EXPORT QVector<QPair<QString, QByteArray>> CurrentSettingsFiles();

const char* const kManifestName = "manifest.json";
const char* const kBackupFormat = "Harrier-Desk backup";
// 1: gzip-compressed; 2: zstd-compressed, the one written. Both are read.
constexpr int kGzipFormatVersion = 1;
constexpr int kZstdFormatVersion = 2;
constexpr int kBackupFormatVersion = kZstdFormatVersion;

} // namespace BackupLayout
