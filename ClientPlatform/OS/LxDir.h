#pragma once

#include "HarrierDeskClientExport.h"

#include <QString>

class HDCLIENT_EXPORT LxDir
{
public:
    // The client's program folder: what ships with the program (skins, sounds, languages,
    // RS-BOX/Config). Found from where the client library lives, so every program linking it
    // sees the same folder.
    static QString GetCurrentPath();
};
