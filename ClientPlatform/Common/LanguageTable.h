#pragma once

#include "QSystem.h"

// The languages the client knows, in id order (id = position + 1), with what is installed
// below the program's language folder.
QVector<LanguageInfo> BuildLanguageTable(const QString& languagesDir);
