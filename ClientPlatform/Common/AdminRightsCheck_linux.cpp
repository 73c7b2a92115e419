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
    return !QFileInfo(probe).isWritable();
}
