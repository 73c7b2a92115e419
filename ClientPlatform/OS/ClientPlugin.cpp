/*
 * Fetches a plugin's entry function by name and checks the two numbers at the start of the table
 * it hands out, logging a warning under the caller's prefix when either step fails.
 */
#include "ClientPlugin.h"

#include <QDir>
#include <QLibrary>
#include <QtDebug>

QFunctionPointer ClientPlugin::ResolveEntry(const QString& folder, const char* fileName, const char* entry,
                                            const char* logPrefix, const char* what)
{
    // Not unloaded when it goes: the library keeps serving what it handed out.
    QLibrary plugin(QDir(folder).filePath(QString::fromUtf8(fileName)));
    // Loads the library first if needed, so null stands for a missing file as well as a missing
    // entry.
    const QFunctionPointer function = plugin.resolve(entry);
    if (!function)
        qWarning("%s: cannot load %s: %s", logPrefix, what, qUtf8Printable(plugin.errorString()));
    return function;
}

bool ClientPlugin::TableFits(const quint32* header, quint32 version, quint32 size, const char* logPrefix,
                             const char* what)
{
    if (!header) {
        qWarning("%s: cannot load %s: its entry gave no table", logPrefix, what);
        return false;
    }
    // Both must match exactly: a table of 40 bytes is refused where 48 are wanted, even at the
    // same version.
    if (header[0] == version && header[1] == size)
        return true;
    qWarning("%s: cannot load %s: its table is version %u of %u bytes, this client needs version %u of %u "
             "bytes",
             logPrefix, what, header[0], header[1], version, size);
    return false;
}
