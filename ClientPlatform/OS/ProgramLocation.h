#pragma once

#include <QString>

// The folder holding the client library itself (not the running executable).
QString ClientLibraryDirectory();
