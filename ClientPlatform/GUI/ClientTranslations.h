#pragma once

#include "HarrierDeskClientExport.h"

#include <QString>

class QCoreApplication;

namespace UICommonMdl {

// The client's texts in the operator's language: <program folder>/translations/HarrierDesk_<locale>.qm
// plus Qt's own texts for that locale. Installed once at start, before any window is built.
class HDCLIENT_EXPORT ClientTranslations
{
public:
    // The Qt locale name of a language folder name ("Cn" -> "zh_CN"); empty when unknown.
    static QString LocaleOf(const QString& languageName);
    // The language folder name of a settings-store language id; empty when unknown.
    static QString LanguageNameOf(int languageId);
    static QString FilePath(const QString& locale);
    // Installs the translators of the language; false when the client has no file for it
    // (the source texts then stay, which are English).
    static bool Install(QCoreApplication* app, const QString& languageName);
};

} // namespace UICommonMdl
