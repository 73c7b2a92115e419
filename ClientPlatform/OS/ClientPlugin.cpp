#include "ClientPlugin.h"

#include "ProgramLocation.h"

#include <QDir>
#include <QLibrary>
#include <QtDebug>

QFunctionPointer ClientPlugin::ResolveEntry(const char* fileName, const char* entry, const char* logPrefix,
                                            const char* what)
{
    // Not unloaded when it goes: the library keeps serving the table it handed out.
    QLibrary plugin(QDir(ClientLibraryDirectory()).filePath(QString::fromUtf8(fileName)));
    const QFunctionPointer function = plugin.resolve(entry);
    if (!function)
        qWarning("%s: cannot load %s: %s", logPrefix, what, qUtf8Printable(plugin.errorString()));
    return function;
}
