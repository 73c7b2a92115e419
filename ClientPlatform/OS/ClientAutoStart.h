#pragma once

#include "HarrierDeskClientExport.h"

#include <QString>

// Starting the client with the user's session: the Run key on Windows, an XDG autostart
// entry elsewhere. Both are named "Harrier-Desk".
class HDCLIENT_EXPORT ClientAutoStart
{
public:
    // Writes the entry for the given executable (on) or clears it (off); true on success.
    static bool Write(bool on, const QString& executablePath);
    // Whether an entry is in place.
    static bool IsWritten();
    // Where the entry lives: the registry path, or the path of the desktop file.
    static QString Location();
};
