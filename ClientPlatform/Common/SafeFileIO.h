#pragma once

#include "HarrierDeskClientExport.h"

#include <QByteArray>
#include <QString>

class QFile;
class QJsonObject;
class QFileDevice;
class QSaveFile;

// File access for paths that outside files reach (imports, restores, backups, language
// packages, the settings files): regular files only, never through a link, never blocking on
// a FIFO or a device, bounded sizes, and writes whose every byte is checked before anything
// is replaced. Files written are the owner's alone (0600), folders made 0700.
namespace SafeFileIO {

enum class ReadStatus
{
    Ok,
    Missing,
    NotRegular, // a link, a folder, a FIFO, a device...
    TooLarge,
    Unreadable
};

// What lstat says, without following a final link.
HDCLIENT_EXPORT bool IsRegularFile(const QString& path);
HDCLIENT_EXPORT bool IsRealFolder(const QString& path);
// Anything at all under the name, a dangling link included.
HDCLIENT_EXPORT bool Exists(const QString& path);

// Opens a regular file for reading (never a link, FIFO or device) on an already created
// QFile; the size is the file's at opening.
HDCLIENT_EXPORT ReadStatus OpenRegular(QFile* file, const QString& path);
// Reads a whole regular file of at most maxBytes, counting the bytes really read.
HDCLIENT_EXPORT ReadStatus ReadRegular(const QString& path, qint64 maxBytes, QByteArray* out);

// Reads a regular file of at most maxBytes holding one JSON object; false for anything else.
HDCLIENT_EXPORT bool ReadJsonObject(const QString& path, qint64 maxBytes, QJsonObject* out);

// Opens a save file for a checked write: unbuffered, so a refused write is seen at the call,
// and 0600. A link or special file at the name is removed first: it is replaced, never
// written through. A folder at the name fails.
HDCLIENT_EXPORT bool OpenForSave(QSaveFile* file);
// Writes all bytes or fails; the device's error is then set.
HDCLIENT_EXPORT bool WriteAll(QFileDevice* file, const char* data, qint64 size);
inline bool WriteAll(QFileDevice* file, const QByteArray& bytes)
{
    return WriteAll(file, bytes.constData(), bytes.size());
}
// Flushes to the disk and renames into place; false (the target untouched) when any of it
// fails.
HDCLIENT_EXPORT bool Commit(QSaveFile* file);
// OpenForSave, WriteAll and Commit in one.
HDCLIENT_EXPORT bool WriteWhole(const QString& path, const QByteArray& bytes);
// Flushes an open file to the disk; false when the disk refused any of it.
HDCLIENT_EXPORT bool SyncToDisk(QFileDevice* file);

// Removes a file or a folder tree with lstat semantics: a link is unlinked, never followed,
// so nothing outside the tree is touched. True when nothing is left under the name.
HDCLIENT_EXPORT bool RemoveTree(const QString& path);

} // namespace SafeFileIO
