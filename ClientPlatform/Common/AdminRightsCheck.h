#pragma once

#include <QString>

// True when a user without administrator rights may not write at the absolute path.
// One unit per operating system.
bool PathNeedsAdminRights(const QString& absolutePath);
