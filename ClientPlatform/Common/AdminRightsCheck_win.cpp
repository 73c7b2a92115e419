#include "AdminRightsCheck.h"

#include <QDir>
#include <QStringList>

namespace {

QString NormalisedFolder(const QString& path)
{
    return QDir::cleanPath(QDir::fromNativeSeparators(path));
}

bool IsAtOrBelow(const QString& path, const QString& folder)
{
    if (folder.isEmpty())
        return false;
    return path.compare(folder, Qt::CaseInsensitive) == 0 ||
           path.startsWith(folder + QLatin1Char('/'), Qt::CaseInsensitive);
}

} // namespace

bool PathNeedsAdminRights(const QString& absolutePath)
{
    const QString path = NormalisedFolder(absolutePath);
    const QStringList protectedFolders{NormalisedFolder(qEnvironmentVariable("ProgramFiles")),
                                       NormalisedFolder(qEnvironmentVariable("ProgramFiles(x86)")),
                                       NormalisedFolder(qEnvironmentVariable("ProgramW6432")),
                                       NormalisedFolder(qEnvironmentVariable("SystemRoot")),
                                       NormalisedFolder(qEnvironmentVariable("windir"))};
    for (const QString& folder : protectedFolders) {
        if (IsAtOrBelow(path, folder))
            return true;
    }
    // Users may create folders in the drive's root but not write files into it.
    QString systemDrive = qEnvironmentVariable("SystemDrive", QStringLiteral("C:"));
    if (!systemDrive.endsWith(QLatin1Char('/')))
        systemDrive += QLatin1Char('/');
    return path.compare(systemDrive, Qt::CaseInsensitive) == 0 ||
           path.compare(systemDrive.left(systemDrive.size() - 1), Qt::CaseInsensitive) == 0;
}
