#include "LxDir.h"

#include "ProgramLocation.h"

#include <QDir>

QString LxDir::GetCurrentPath()
{
    // Integrators (and tests) may keep the shipped files elsewhere.
    const QString relocated = qEnvironmentVariable("HARRIER_DESK_PROGRAM_DIR");
    if (!relocated.isEmpty())
        return QDir::cleanPath(QDir(relocated).absolutePath());
    const QString libraryDir = ClientLibraryDirectory();
    // The build tree keeps the shipped files beside the library; an installation keeps them
    // in the data folder.
    const QString programDir = QDir(libraryDir).exists(QStringLiteral("Skins"))
                                   ? libraryDir
                                   : libraryDir + QStringLiteral("/../share/HarrierDesk");
    const QString canonical = QDir(programDir).canonicalPath();
    return canonical.isEmpty() ? QDir::cleanPath(programDir) : canonical;
}
