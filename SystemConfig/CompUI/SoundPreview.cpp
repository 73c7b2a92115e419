#include "SoundPreview.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QtDebug>

#ifdef Q_OS_UNIX
#include <dlfcn.h>
#endif

namespace {

// The plugin lies beside the module, wherever the module was loaded from.
QString ModuleDirectory()
{
#ifdef Q_OS_UNIX
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&PlaySoundPreview), &info) != 0 && info.dli_fname)
        return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).canonicalPath();
#endif
    return QCoreApplication::applicationDirPath();
}

SoundPreviewEntry Entry()
{
    static const SoundPreviewEntry entry = []() -> SoundPreviewEntry {
        QLibrary plugin(QDir(ModuleDirectory()).filePath(QStringLiteral(HARRIER_SOUND_PREVIEW_PLUGIN)));
        const auto found = reinterpret_cast<SoundPreviewEntry>(plugin.resolve(HARRIER_SOUND_PREVIEW_ENTRY));
        if (!found)
            qWarning("Sound preview: cannot load the player: %s", qUtf8Printable(plugin.errorString()));
        return found;
    }();
    return entry;
}

} // namespace

QObject* PlaySoundPreview(const QString& path, QObject* parent)
{
    const SoundPreviewEntry entry = Entry();
    return entry ? entry(path, parent) : nullptr;
}

void StopSoundPreview(QObject* sound)
{
    if (sound)
        QMetaObject::invokeMethod(sound, "stop", Qt::DirectConnection);
}
