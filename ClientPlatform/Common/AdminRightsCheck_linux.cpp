#include "AdminRightsCheck.h"

#include <QDir>
#include <QFileInfo>

bool PathNeedsAdminRights(const QString& absolutePath)
{
    // The folder may not exist yet; whoever creates it needs write access to its nearest ancestor.
    QString probe = QDir::cleanPath(absolutePath);
    while (!QFileInfo::exists(probe)) {
        const QString parent = QFileInfo(probe).path();
        if (parent == probe)
            return true;
        probe = parent;
    }
    // Entries are made in a folder only with write and search rights on it; a file holds none.
    const QFileInfo folder(probe);
    return !folder.isDir() || !folder.isWritable() || !folder.isExecutable();
}
