/*
 * Reads, writes and deletes files by what stands at the name itself rather than at the end of a
 * link. Reads build on OpenRegular: ReadRegular adds the size limit and ReadJsonObject the
 * parsing. Writes need the order OpenForSave, WriteAll, Commit, which WriteWhole runs in one go; a
 * regular target keeps its old content until the rename in Commit. Deletion is recursive and also
 * clears a link out of the way of a save. No state is kept between calls.
 */
#include "SafeFileIO.h"

#include "ClientPaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QtDebug>

#ifdef Q_OS_UNIX
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#else
#include <io.h>
#endif

namespace {

constexpr qint64 kChunk = 64 * 1024;

#ifdef Q_OS_UNIX
bool Lstat(const QString& path, struct stat* info)
{
    return ::lstat(QFile::encodeName(path).constData(), info) == 0;
}

// Removes what a folder holds, through its descriptor, so that a folder swapped for a link
// half way is not followed.
bool RemoveChildren(int folderFd)
{
    // fdopendir takes over the descriptor, so closedir below closes it too; only when it fails
    // does the close here have to. The caller must not use folderFd afterwards.
    DIR* listing = ::fdopendir(folderFd);
    if (!listing) {
        ::close(folderFd);
        return false;
    }
    bool ok = true;
    while (const dirent* entry = ::readdir(listing)) {
        const char* name = entry->d_name;
        if (qstrcmp(name, ".") == 0 || qstrcmp(name, "..") == 0)
            continue;
        struct stat info
        {
        };
        if (::fstatat(folderFd, name, &info, AT_SYMLINK_NOFOLLOW) != 0)
            continue; // gone meanwhile
        if (S_ISDIR(info.st_mode)) {
            // O_NOFOLLOW makes this fail if the entry became a link since fstatat. The recursive
            // call closes child, and the folder must be emptied before unlinkat can remove it.
            const int child = ::openat(folderFd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (child < 0 || !RemoveChildren(child) || ::unlinkat(folderFd, name, AT_REMOVEDIR) != 0)
                ok = false;
        } else if (::unlinkat(folderFd, name, 0) != 0) {
            ok = false;
        }
    }
    ::closedir(listing);
    return ok;
}
#endif

} // namespace

namespace SafeFileIO {

bool IsRegularFile(const QString& path)
{
#ifdef Q_OS_UNIX
    struct stat info
    {
    };
    return Lstat(path, &info) && S_ISREG(info.st_mode);
#else
    const QFileInfo info(path);
    return info.isFile() && !info.isSymLink() && !info.isShortcut();
#endif
}

bool IsRealFolder(const QString& path)
{
#ifdef Q_OS_UNIX
    struct stat info
    {
    };
    return Lstat(path, &info) && S_ISDIR(info.st_mode);
#else
    const QFileInfo info(path);
    return info.isDir() && !info.isSymLink();
#endif
}

bool Exists(const QString& path)
{
#ifdef Q_OS_UNIX
    struct stat info
    {
    };
    return Lstat(path, &info);
#else
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
#endif
}

ReadStatus OpenRegular(QFile* file, const QString& path)
{
#ifdef Q_OS_UNIX
    // O_NONBLOCK: opening a FIFO must not wait for a writer; it is refused right after.
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    // With O_NOFOLLOW a final link fails with ELOOP, dangling or not, so it counts as NotRegular
    // and not as Missing.
    if (fd < 0)
        return errno == ENOENT  ? ReadStatus::Missing
               : errno == ELOOP ? ReadStatus::NotRegular
                                : ReadStatus::Unreadable;
    struct stat info
    {
    };
    // Asks the open descriptor, so the file checked is the file read even if the name is replaced
    // meanwhile. A folder opens without error and is refused here.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return ReadStatus::NotRegular;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    file->setFileName(path);
    if (!file->open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return ReadStatus::Unreadable;
    }
    return ReadStatus::Ok;
#else
    if (!Exists(path))
        return ReadStatus::Missing;
    if (!IsRegularFile(path))
        return ReadStatus::NotRegular;
    file->setFileName(path);
    return file->open(QIODevice::ReadOnly) ? ReadStatus::Ok : ReadStatus::Unreadable;
#endif
}

ReadStatus ReadRegular(const QString& path, qint64 maxBytes, QByteArray* out)
{
    out->clear();
    QFile file;
    const ReadStatus status = OpenRegular(&file, path);
    if (status != ReadStatus::Ok)
        return status;
    if (file.size() > maxBytes)
        return ReadStatus::TooLarge;
    // The size can change after the check: the bytes read are what counts.
    QByteArray bytes;
    for (;;) {
        // Asks for up to one byte beyond the limit, so an excess shows. With maxBytes 100 the
        // first request is 101 bytes: 100 bytes read leave a request of 1 that returns nothing,
        // which is Ok, while 101 bytes are TooLarge.
        const QByteArray chunk = file.read(qMin(kChunk, maxBytes + 1 - bytes.size()));
        if (chunk.isEmpty())
            break;
        bytes += chunk;
        if (bytes.size() > maxBytes)
            return ReadStatus::TooLarge;
    }
    // An empty chunk means the end or a read error; only the error state tells them apart, and
    // *out stays empty on failure.
    if (file.error() != QFileDevice::NoError)
        return ReadStatus::Unreadable;
    *out = bytes;
    return ReadStatus::Ok;
}

bool ReadJsonObject(const QString& path, qint64 maxBytes, QJsonObject* out)
{
    *out = QJsonObject();
    QByteArray bytes;
    if (ReadRegular(path, maxBytes, &bytes) != ReadStatus::Ok)
        return false;
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return false;
    *out = document.object();
    return true;
}

bool OpenForSave(QSaveFile* file)
{
    const QString path = file->fileName();
    // A folder at the name is never taken for a file nor removed.
    if (IsRealFolder(path))
        return false;
    // QSaveFile writes through a link to its target; the name itself is what is replaced.
    if (Exists(path) && !IsRegularFile(path)) {
        qWarning("Files: %s is not a regular file; it is replaced", qUtf8Printable(path));
        if (!RemoveTree(path))
            return false;
    }
    // The rights are narrowed before the first byte is written. If that fails the file is still
    // open, and WriteWhole cancels it.
    return file->open(QIODevice::WriteOnly | QIODevice::Unbuffered) && SetOwnerOnly(*file);
}

bool WriteAll(QFileDevice* file, const char* data, qint64 size)
{
    qint64 done = 0;
    while (done < size) {
        // A write may take less than asked: of 10 bytes 6 may go first, then the 4 from data + 6.
        // Zero counts as failure, or the loop might not end.
        const qint64 n = file->write(data + done, size - done);
        if (n <= 0)
            return false;
        done += n;
    }
    return file->error() == QFileDevice::NoError;
}

bool SyncToDisk(QFileDevice* file)
{
    // Qt's buffer has to reach the system before fsync or _commit, which know only what the system
    // holds.
    if (!file->flush() || file->error() != QFileDevice::NoError)
        return false;
#ifdef Q_OS_UNIX
    return ::fsync(file->handle()) == 0;
#else
    return ::_commit(file->handle()) == 0;
#endif
}

bool Commit(QSaveFile* file)
{
    // Qt 5's commit does not report a write refused at the final flush.
    if (!SyncToDisk(file)) {
        qWarning("Files: cannot write %s: %s", qUtf8Printable(file->fileName()),
                 qUtf8Printable(file->errorString()));
        file->cancelWriting();
        return false;
    }
    if (!file->commit()) {
        qWarning("Files: cannot write %s: %s", qUtf8Printable(file->fileName()),
                 qUtf8Printable(file->errorString()));
        return false;
    }
    return true;
}

bool WriteWhole(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    if (!OpenForSave(&file) || !WriteAll(&file, bytes)) {
        qWarning("Files: cannot write %s: %s", qUtf8Printable(path), qUtf8Printable(file.errorString()));
        file.cancelWriting();
        return false;
    }
    return Commit(&file);
}

bool RemoveTree(const QString& path)
{
#ifdef Q_OS_UNIX
    struct stat info
    {
    };
    if (!Lstat(path, &info))
        return true;
    const QByteArray name = QFile::encodeName(path);
    if (!S_ISDIR(info.st_mode))
        return ::unlink(name.constData()) == 0;
    const int fd = ::open(name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    // RemoveChildren closes fd on success and failure alike. rmdir takes only an empty folder, so
    // it comes last.
    return RemoveChildren(fd) && ::rmdir(name.constData()) == 0;
#else
    const QFileInfo info(path);
    // Links are tested first because isDir follows them. A missing name also lands here and counts
    // as removed.
    if (info.isSymLink() || info.isShortcut() || !info.isDir())
        return !Exists(path) || QFile::remove(path);
    const QFileInfoList children =
        QDir(path).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    bool ok = true;
    // The call stands left of && so that every child is tried even after one failed.
    for (const QFileInfo& child : children)
        ok = RemoveTree(child.filePath()) && ok;
    return ok && QDir().rmdir(path);
#endif
}

} // namespace SafeFileIO
