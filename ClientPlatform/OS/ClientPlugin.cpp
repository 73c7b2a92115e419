#include "ClientPlugin.h"

#include <QDir>
#include <QLibrary>
#include <QtDebug>

QFunctionPointer ClientPlugin::ResolveEntry(const QString& folder, const char* fileName, const char* entry,
                                            const char* logPrefix, const char* what)
{
    // Not unloaded when it goes: the library keeps serving what it handed out.
    QLibrary plugin(QDir(folder).filePath(QString::fromUtf8(fileName)));
    const QFunctionPointer function = plugin.resolve(entry);
    if (!function)
        qWarning("%s: cannot load %s: %s", logPrefix, what, qUtf8Printable(plugin.errorString()));
    return function;
}
