#pragma once

#include "HarrierDeskClientExport.h"

#include <QString>

class QFileDevice;

// Folders the client creates below its settings root hold settings and passwords: they are
// made for their owner alone (0700), as the files written there (0600).
HDCLIENT_EXPORT bool MakeOwnerOnlyPath(const QString& folder);
HDCLIENT_EXPORT bool SetOwnerOnly(QFileDevice& file);
// True when a stored folder (relative ones taken from the client's home) lies below the
// client's home, the links of its existing part resolved: a link below the home that leads
// out of it does not count.
HDCLIENT_EXPORT bool PathLiesBelowClientHome(const QString& stored);
