#pragma once

#include "QSystem.h"

// The languages the client knows, in id order (id = position + 1), with what is installed
// below the program's language folder.
QVector<LanguageInfo> BuildLanguageTable(const QString& languagesDir);
// The locale of a known language's folder name ("Cn" -> "zh_CN", without regard to case) or
// of the locale itself; empty when unknown.
QString KnownLanguageLocale(const QString& languageName);
