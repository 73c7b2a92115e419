#include "SettingsFile.h"

#include "ClientPaths.h"
#include "SafeFileIO.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QMutex>
#include <QSaveFile>
#include <QtDebug>

#ifdef Q_OS_UNIX
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// Larger than any settings file the store writes; a bigger one is not read at all.
constexpr qint64 kMaxSettingsFileSize = 16 * 1024 * 1024;

// Puts the whole new version beside its target. Only when every byte reached the file (the
// flush included: a buffered write reports success before the disk has refused it) may the
// caller commit it.
bool Stage(QSaveFile& file, const QByteArray& bytes)
{
    // A link at the name is replaced; a folder there is no settings file to replace.
    if (SafeFileIO::IsRealFolder(file.fileName()) || !SafeFileIO::OpenForSave(&file) ||
        !SafeFileIO::WriteAll(&file, bytes) || !file.flush() || file.error() != QFileDevice::NoError) {
        qWarning("Settings: cannot write %s: %s", qUtf8Printable(file.fileName()),
                 qUtf8Printable(file.errorString()));
        file.cancelWriting();
        return false;
    }
    return true;
}

bool Commit(QSaveFile& file)
{
    if (file.commit())
        return true;
    qWarning("Settings: cannot write %s: %s", qUtf8Printable(file.fileName()),
             qUtf8Printable(file.errorString()));
    return false;
}

// Temporary files a killed write left beside the file or its backup ("<name>.XXXXXX").
bool IsLeftoverOf(const QString& entry, const QString& name)
{
    static const QString kBackupTail = QStringLiteral(".bak.");
    if (!entry.startsWith(name))
        return false;
    const QStringRef tail = entry.midRef(name.size());
    return (tail.size() == 7 && tail.at(0) == QLatin1Char('.')) ||
           (tail.size() == kBackupTail.size() + 6 && tail.startsWith(kBackupTail));
}

void RemoveLeftovers(const QString& path)
{
    const QFileInfo info(path);
    const QString name = info.fileName();
#ifdef Q_OS_UNIX
    // Read straight from the folder: every write looks, and name filters would build a
    // regular expression and a file info per entry each time.
    const QByteArray folder = QFile::encodeName(info.absolutePath());
    DIR* listing = ::opendir(folder.constData());
    if (!listing)
        return;
    const int folderFd = ::dirfd(listing);
    while (const dirent* entry = ::readdir(listing)) {
        const QString entryName = QFile::decodeName(entry->d_name);
        if (!IsLeftoverOf(entryName, name))
            continue;
        struct stat entryInfo
        {
        };
        if (entry->d_type == DT_REG ||
            (entry->d_type == DT_UNKNOWN &&
             ::fstatat(folderFd, entry->d_name, &entryInfo, AT_SYMLINK_NOFOLLOW) == 0 &&
             S_ISREG(entryInfo.st_mode)))
            ::unlinkat(folderFd, entry->d_name, 0);
    }
    ::closedir(listing);
#else
    QDir folder = info.absoluteDir();
    const QStringList entries = folder.entryList(QDir::Files | QDir::Hidden);
    for (const QString& entry : entries) {
        if (IsLeftoverOf(entry, name))
            folder.remove(entry);
    }
#endif
}

// What this process last read as good or wrote, per file: a file still the same needs no
// second parse before it becomes the backup.
struct Stamp
{
    quint64 inode = 0;
    qint64 size = -1;
    qint64 mtimeNs = 0;
    uint mode = 0; // not compared: a new mode leaves the content as it was
    bool operator==(const Stamp& o) const
    {
        return inode == o.inode && size == o.size && mtimeNs == o.mtimeNs;
    }
};

QMutex g_stampsLock;
QHash<QString, Stamp> g_stamps;

bool StampOf(const QString& path, Stamp* stamp)
{
#ifdef Q_OS_UNIX
    struct stat info
    {
    };
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    stamp->inode = quint64(info.st_ino);
    stamp->size = qint64(info.st_size);
    stamp->mtimeNs = qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
    stamp->mode = uint(info.st_mode);
    return true;
#else
    Q_UNUSED(path);
    Q_UNUSED(stamp);
    return false;
#endif
}

void Remember(const QString& path)
{
    Stamp stamp;
    const bool known = StampOf(path, &stamp);
    const QMutexLocker lock(&g_stampsLock);
    if (known)
        g_stamps.insert(path, stamp);
    else
        g_stamps.remove(path);
}

bool Unchanged(const QString& path, uint* mode)
{
    Stamp now;
    if (!StampOf(path, &now))
        return false;
    *mode = now.mode;
    const QMutexLocker lock(&g_stampsLock);
    const auto found = g_stamps.constFind(path);
    return found != g_stamps.constEnd() && found.value() == now;
}

// Makes the file known to be good the backup as it is: renamed over the old backup in one
// step, which also frees the name, so that the new version takes it by a link without a
// rename of its own. Until then the loader finds the backup.
bool MoveToBackup(const QString& path, const QString& backup, uint mode)
{
#ifdef Q_OS_UNIX
    const QByteArray from = QFile::encodeName(path);
    // The backup is the owner's alone like every settings file.
    const uint ownerOnly = S_IRUSR | S_IWUSR;
    if ((mode & 07777) != ownerOnly && ::chmod(from.constData(), ownerOnly) != 0)
        return false;
    return ::rename(from.constData(), QFile::encodeName(backup).constData()) == 0;
#else
    Q_UNUSED(path);
    Q_UNUSED(backup);
    Q_UNUSED(mode);
    return false;
#endif
}

// The new version could not take the file's name: the previous one returns to it, kept as
// the backup as well.
void RestoreFromBackup(const QString& path, const QString& backup)
{
#ifdef Q_OS_UNIX
    if (::link(QFile::encodeName(backup).constData(), QFile::encodeName(path).constData()) != 0)
        qWarning("Settings: %s is only in its backup %s", qUtf8Printable(path), qUtf8Printable(backup));
#else
    Q_UNUSED(path);
    Q_UNUSED(backup);
#endif
}

} // namespace

SettingsFile::Parse SettingsFile::ParseFile(const QString& path, QJsonObject* out, QByteArray* raw) const
{
    QByteArray bytes;
    switch (SafeFileIO::ReadRegular(path, kMaxSettingsFileSize, &bytes)) {
    case SafeFileIO::ReadStatus::Ok:
        break;
    case SafeFileIO::ReadStatus::Missing:
        return Parse::Missing;
    case SafeFileIO::ReadStatus::Unreadable:
        return Parse::Unreadable;
    case SafeFileIO::ReadStatus::NotRegular: // a FIFO, a device, a link: never a settings file
        // A folder is left where it is, as the writer refuses to replace one.
        if (SafeFileIO::IsRealFolder(path))
            return Parse::Unreadable;
        [[fallthrough]];
    case SafeFileIO::ReadStatus::TooLarge:
        return Parse::Damaged;
    }
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject() ||
        (m_usable && !m_usable(document.object())))
        return Parse::Damaged;
    if (out)
        *out = document.object();
    if (raw)
        *raw = bytes;
    return Parse::Good;
}

SettingsFile::Outcome SettingsFile::Read(QJsonObject* out) const
{
    *out = QJsonObject();
    switch (ParseFile(m_path, out)) {
    case Parse::Good:
        Remember(m_path);
        return Outcome::Loaded;
    case Parse::Missing:
        // A backup without its file is what a damaged file moved aside leaves behind.
        if (!SafeFileIO::Exists(BackupPath()))
            return Outcome::Missing;
        qWarning("Settings: %s is missing", qUtf8Printable(m_path));
        break;
    case Parse::Damaged: {
        const QString aside = MoveAside();
        qWarning("Settings: %s is damaged; kept as %s", qUtf8Printable(m_path),
                 aside.isEmpty() ? "is (could not move it)" : qUtf8Printable(aside));
        break;
    }
    case Parse::Unreadable:
        qWarning("Settings: cannot read %s", qUtf8Printable(m_path));
        break;
    }
    if (ParseFile(BackupPath(), out) == Parse::Good) {
        qWarning("Settings: using the backup %s", qUtf8Printable(BackupPath()));
        return Outcome::FromBackup;
    }
    *out = QJsonObject();
    qWarning("Settings: no usable backup of %s; using defaults", qUtf8Printable(m_path));
    return Outcome::Unrecoverable;
}

bool SettingsFile::Write(const QJsonObject& object) const
{
    if (!MakeOwnerOnlyPath(QFileInfo(m_path).absolutePath())) {
        qWarning("Settings: cannot create the folder of %s", qUtf8Printable(m_path));
        return false;
    }
    // The new version is on disk in full before anything is replaced: a write that fails
    // changes neither the file nor its backup.
    QSaveFile file(m_path);
    if (!Stage(file, QJsonDocument(object).toJson(QJsonDocument::Indented)))
        return false;
    // Only a good file is worth keeping: a damaged one must not replace the last good backup.
    // One this process read or wrote and nobody changed since is kept as it is.
    QByteArray previous;
    uint mode = 0;
    const bool movedToBackup = Unchanged(m_path, &mode) && MoveToBackup(m_path, BackupPath(), mode);
    if (!movedToBackup && ParseFile(m_path, nullptr, &previous) == Parse::Good) {
        QSaveFile backup(BackupPath());
        if (!Stage(backup, previous) || !Commit(backup))
            qWarning("Settings: no backup of %s was kept", qUtf8Printable(m_path));
    }
    if (!Commit(file)) {
        if (movedToBackup)
            RestoreFromBackup(m_path, BackupPath());
        return false;
    }
    Remember(m_path);
    RemoveLeftovers(m_path);
    return true;
}

QString SettingsFile::MoveAside() const
{
    const QString stem = m_path + QStringLiteral(".corrupt-") +
                         QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss"));
    QString target = stem;
    // Two damaged files in one second must not overwrite each other.
    for (int n = 1; SafeFileIO::Exists(target); ++n)
        target = stem + QLatin1Char('-') + QString::number(n);
#ifdef Q_OS_UNIX
    // The name itself moves, whatever it is (a link, a FIFO); QFile would open it to copy.
    const bool moved =
        ::rename(QFile::encodeName(m_path).constData(), QFile::encodeName(target).constData()) == 0;
#else
    const bool moved = QFile::rename(m_path, target);
#endif
    return moved ? target : QString();
}
