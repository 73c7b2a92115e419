#pragma once

#include <QObject>
#include <QString>

// The event page's sound preview. QtMultimedia and the sound server's library below it are a
// plugin of the module, loaded with the first preview: most runs play none.
using SoundPreviewEntry = QObject* (*)(const QString& path, QObject* parent);
#define HARRIER_SOUND_PREVIEW_ENTRY "HarrierDeskSoundPreview"
#define HARRIER_SOUND_PREVIEW_PLUGIN "HarrierDeskSound"

// Starts playing the file once; the returned sound belongs to parent. Null when the plugin
// cannot be loaded, which leaves the preview silent as a missing file does.
QObject* PlaySoundPreview(const QString& path, QObject* parent);
// Stops a sound PlaySoundPreview returned.
void StopSoundPreview(QObject* sound);
