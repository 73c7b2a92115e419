/*
 * Maps between the entry paths inside a backup and the folders on disk, and decides what stays out
 * of a backup. Roots lists the entry prefixes of a half and RootFolder gives the folder behind
 * each; IsSafeEntryPath and TargetOf both match a path against such prefixes. The exclusions and
 * the current settings are worked out from the settings store at each call, so they follow its
 * present values.
 */
#include "BackupLayout.h"

#include "QSystem.h"
#include "SettingsAudit.h"
#include "SettingsFields.h"
#include "SettingsHistory.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>

namespace BackupLayout {

QString HalfName(Half half)
{
    return half == Half::Data ? QStringLiteral("data") : QStringLiteral("platformConfig");
}

// The comparison is case-sensitive, and an unknown name leaves *half as it was.
bool HalfFromName(const QString& name, Half* half)
{
    if (name == HalfName(Half::Data))
        *half = Half::Data;
    else if (name == HalfName(Half::PlatformConfig))
        *half = Half::PlatformConfig;
    else
        return false;
    return true;
}

QStringList Roots(Half half)
{
    if (half == Half::Data)
        return {QStringLiteral("Config"), QStringLiteral("UserConfig"), QStringLiteral("UserData")};
    return {QStringLiteral("RS-BOX/Config")};
}

QString RootFolder(const QString& root)
{
    if (root == QLatin1String("Config"))
        return QDir::cleanPath(QgetConfBasePath());
    if (root == QLatin1String("UserConfig"))
        return QDir::cleanPath(QGetUserConfDirPath());
    if (root == QLatin1String("UserData"))
        return QDir::cleanPath(QGetUserDataDirPath());
    // This folder lies beside the configuration folder: with a base of /app/Config, cleanPath
    // turns the joined path into /app/RS-BOX/Config.
    if (root == QLatin1String("RS-BOX/Config"))
        return QDir::cleanPath(QgetConfBasePath() + QStringLiteral("/../RS-BOX/Config"));
    return QString();
}

bool IsSafeEntryPath(const QString& path, const QStringList& roots)
{
    if (path.isEmpty() || path.startsWith(QLatin1Char('/')) || path.contains(QLatin1Char('\\')) ||
        path.contains(QChar(0)) || (path.size() >= 2 && path.at(1) == QLatin1Char(':')))
        return false;
    const QStringList parts = path.split(QLatin1Char('/'));
    for (const QString& part : parts) {
        // An empty part comes from a doubled or a trailing slash, so "Config//a" and "Config/" are
        // both refused.
        if (part.isEmpty() || part == QLatin1String(".") || part == QLatin1String(".."))
            return false;
    }
    for (const QString& root : roots) {
        // The slash is part of the match: with the root "Config", "Config/a" passes and
        // "Configs/a" does not.
        if (path == root || path.startsWith(root + QLatin1Char('/')))
            return true;
    }
    return false;
}

// Swaps the root for its folder and keeps the rest, slash included: "UserData/a/b" becomes the
// UserData folder plus "/a/b". It does not look for ".." parts, so IsSafeEntryPath has to accept
// the path first. Empty when no root matches.
QString TargetOf(const QString& entryPath)
{
    for (const Half half : {Half::Data, Half::PlatformConfig}) {
        for (const QString& root : Roots(half)) {
            if (entryPath == root || entryPath.startsWith(root + QLatin1Char('/')))
                return RootFolder(root) + entryPath.mid(root.size());
        }
    }
    return QString();
}

QStringList ExcludedFolders()
{
    const QSystem* store = QSystem::GetInstance();
    const QStringList stored{store->strPicturePath,         store->strRecordPath,     store->strFacePicPath,
                             store->strHumanTraitPicPath,   store->strFaceGatherPath, store->strBackupPath,
                             store->strPlatConfigBackupPath};
    QStringList folders{QDir::cleanPath(QGetImportDirPath()), SettingsHistory::Folder()};
    for (const QString& path : stored) {
        // A path that was never set is blank and names no folder to leave out.
        if (!path.trimmed().isEmpty())
            folders << QGetAbsolutePath(path);
    }
    return folders;
}

bool IsExcludedFile(const QString& path)
{
    const QFileInfo file(path);
    const QFileInfo log(SettingsAudit::LogPath());
#ifdef Q_OS_WIN
    const Qt::CaseSensitivity cs = Qt::CaseInsensitive;
#else
    const Qt::CaseSensitivity cs = Qt::CaseSensitive;
#endif
    // Only the log's own folder counts, and the name is matched by its start: if the log were
    // "audit.log", "audit.log.1" beside it would be excluded too, but an "audit.log" in another
    // folder would not.
    return QDir::cleanPath(file.absolutePath()).compare(QDir::cleanPath(log.absolutePath()), cs) == 0 &&
           file.fileName().startsWith(log.fileName(), cs);
}

QVector<QPair<QString, QByteArray>> CurrentSettingsFiles()
{
    const QSystem* store = QSystem::GetInstance();
    QVector<QPair<QString, QByteArray>> files;
    for (const SettingsGroup group : {SettingsGroup::Normal, SettingsGroup::File, SettingsGroup::Alarm}) {
        // The entry path mirrors where the store keeps the file below its folder.
        const QString name = QFileInfo(QSystem::SettingsFilePath(SettingsGroupName(group))).fileName();
        files.append({QStringLiteral("Config/") + name, QJsonDocument(WriteGroup(*store, group)).toJson()});
    }
    return files;
}

} // namespace BackupLayout
