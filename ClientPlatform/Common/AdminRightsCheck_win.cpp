#include "AdminRightsCheck.h"

#include <QDir>
#include <QRegularExpression>
#include <QStringList>

namespace {

// Backslashes by hand, so that the rules read the same wherever they are built and tested.
QString NormalisedFolder(QString path)
{
    return QDir::cleanPath(path.replace(QLatin1Char('\\'), QLatin1Char('/')));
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
    // Users may create folders in a drive's root but not rely on writing files into it.
    static const QRegularExpression driveRoot(QStringLiteral("^[A-Za-z]:/?$"));
    return driveRoot.match(path).hasMatch();
}
