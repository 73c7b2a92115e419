#include "SoundPreview.h"

#include "ClientPlugin.h"

namespace {

// The player beside the module, wherever the module was loaded from; loaded once.
SoundPreviewEntry Entry()
{
    static const auto entry = reinterpret_cast<SoundPreviewEntry>(ClientPlugin::ResolveEntry(
        LibraryDirectoryOf(reinterpret_cast<const void*>(&PlaySoundPreview)), HARRIER_SOUND_PREVIEW_PLUGIN,
        HARRIER_SOUND_PREVIEW_ENTRY, "Sound preview", "the player"));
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
