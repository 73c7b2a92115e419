#pragma once

#include "HarrierDeskClientExport.h"

#include <QString>

// The folder of the library or program that holds the given code address; empty when unknown.
HDCLIENT_EXPORT QString LibraryDirectoryOf(const void* address);
// The folder holding the client library itself (not the running executable).
QString ClientLibraryDirectory();
