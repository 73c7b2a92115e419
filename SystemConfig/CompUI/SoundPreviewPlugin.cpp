/*
 * Plays one sound file through QSound, behind a C entry found by name.
 */
#include "SoundPreview.h"

#include <QSound>

extern "C" Q_DECL_EXPORT QObject* HarrierDeskSoundPreview(const QString& path, QObject* parent)
{
    auto* sound = new QSound(path, parent);
    sound->play();
    return sound;
}
