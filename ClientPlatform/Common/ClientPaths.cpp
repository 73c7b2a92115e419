// The client's directories and the path helpers of the settings store.
#include "ClientPaths.h"

#include "AdminRightsCheck.h"
#include "FunctionSeam.h"
#include "LxDir.h"
#include "QSystem.h"

#include <QDir>
#include <QFile>
#include <QFileDevice>
#include <QFileInfo>
#include <QStandardPaths>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <sys/types.h>
#endif

namespace {

// The provider is built on first use, so it is ready even for a caller that runs during static
// initialisation.
FunctionSeam<bool(const QString&)>& NeedModifyProvider()
{
    static FunctionSeam<bool(const QString&)> provider;
    return provider;
}

// The path with the links of its existing part resolved.
QString ResolvedPath(const QString& path)
{
    // Walks up to the nearest existing ancestor and keeps the missing names. With /home/a/link
    // leading to /data, /home/a/link/new/x stops at /home/a/link and gives /data/new/x.
    QString existing = QDir::cleanPath(path);
    QStringList rest;
    while (!QFileInfo::exists(existing)) {
        const QFileInfo info(existing);
        // A root is its own parent; without this a missing root, such as an absent drive, would
        // loop forever.
        if (info.path() == existing)
            break;
        rest.prepend(info.fileName());
        existing = info.path();
    }
    // Empty when nothing on the path exists; the cleaned path is then used with its links
    // unresolved.
    const QString canonical = QFileInfo(existing).canonicalFilePath();
    if (canonical.isEmpty())
        return QDir::cleanPath(path);
    return rest.isEmpty() ? canonical : canonical + QLatin1Char('/') + rest.join(QLatin1Char('/'));
}

} // namespace

bool PathLiesBelowClientHome(const QString& stored)
{
    if (stored.trimmed().isEmpty())
        return false;
#ifdef Q_OS_WIN
    const Qt::CaseSensitivity sensitivity = Qt::CaseInsensitive;
#else
    const Qt::CaseSensitivity sensitivity = Qt::CaseSensitive;
#endif
    const QString home = ResolvedPath(QGetClientHomePath());
    // Both sides are resolved, so a home that is itself reached through a link still matches. The
    // added slash keeps out a sibling such as Harrier-Desk2, and also the home folder itself.
    return ResolvedPath(QGetAbsolutePath(stored)).startsWith(home + QLatin1Char('/'), sensitivity);
}

bool MakeOwnerOnlyPath(const QString& folder)
{
    const QString path = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    if (QFileInfo(path).isDir())
        return true;
    // Only the folders made here are restricted; existing ones keep what their owner chose.
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    // Parents come first because mkdir makes one level only. The recursion ends below the root:
    // for /a the slash is at 0.
    if (slash > 0 && !MakeOwnerOnlyPath(path.left(slash)))
        return false;
#ifdef Q_OS_UNIX
    // The mode is given at creation, so the folder never exists with wider rights, not even
    // briefly.
    if (::mkdir(QFile::encodeName(path).constData(), 0700) == 0)
        return true;
#else
    if (QDir().mkdir(path))
        return true;
#endif
    return QFileInfo(path).isDir(); // made meanwhile by someone else
}

bool SetOwnerOnly(QFileDevice& file)
{
    return file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

QString QGetClientHomePath()
{
    // Read at every call so that a test or the shell's --home can move the whole client.
    const QString home = qEnvironmentVariable("HARRIER_DESK_HOME");
    if (!home.isEmpty())
        return QDir::cleanPath(QDir::fromNativeSeparators(home));
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/Harrier-Desk");
}

QString QgetConfBasePath()
{
    return QGetClientHomePath() + QStringLiteral("/Config");
}

// Ends in a slash, unlike the other folders here, so a file name can be appended directly.
QString QGetUserDataDirPath()
{
    return QGetClientHomePath() + QStringLiteral("/UserData/");
}

QString QGetUserConfDirPath()
{
    return QGetClientHomePath() + QStringLiteral("/UserConfig");
}

QString QGetImportDirPath()
{
    return QGetClientHomePath() + QStringLiteral("/Import");
}

QString QGetSoundDirPath()
{
    return LxDir::GetCurrentPath() + QStringLiteral("/Sounds");
}

QString QGetAbsolutePath(const QString& path)
{
    const QString normalised = QDir::fromNativeSeparators(path);
    if (QDir::isAbsolutePath(normalised))
        return QDir::cleanPath(normalised);
    return QDir::cleanPath(QGetClientHomePath() + QLatin1Char('/') + normalised);
}

QString QSystem::ResolveSoundPath(const QString& storedPath)
{
    if (storedPath.isEmpty() || QDir::isAbsolutePath(QDir::fromNativeSeparators(storedPath)))
        return storedPath;
    return QDir::cleanPath(QGetSoundDirPath() + QLatin1Char('/') + QDir::fromNativeSeparators(storedPath));
}

// Reverses ResolveSoundPath for files below the sound folder; other paths come back exactly as
// given, not normalised.
QString QSystem::MakeRelativeSoundPath(const QString& path)
{
    const QString normalised = QDir::cleanPath(QDir::fromNativeSeparators(path));
    if (path.isEmpty() || !QDir::isAbsolutePath(normalised))
        return path;
    const QString soundDir = QDir::cleanPath(QGetSoundDirPath());
#ifdef Q_OS_WIN
    const Qt::CaseSensitivity cs = Qt::CaseInsensitive;
#else
    const Qt::CaseSensitivity cs = Qt::CaseSensitive;
#endif
    if (!normalised.startsWith(soundDir + QLatin1Char('/'), cs))
        return path;
    // Skips the folder and its slash: with /opt/app/Sounds (15 characters),
    // /opt/app/Sounds/a/b.wav is cut at 16 and gives a/b.wav.
    return normalised.mid(soundDir.size() + 1);
}

bool QSystem::NeedModify(const QString& path)
{
    // A provider set in place gets the path as asked; only the fallback makes it absolute first.
    return NeedModifyProvider().CallOr(
        [](const QString& asked) { return PathNeedsAdminRights(QGetAbsolutePath(asked)); }, path);
}

void QSystem::SetNeedModifyProvider(std::function<bool(const QString& path)> provider)
{
    NeedModifyProvider().Set(std::move(provider));
}

QString QSystem::SettingsFilePath(const QString& group)
{
    return QgetConfBasePath() + QLatin1Char('/') + group + QStringLiteral(".json");
}
