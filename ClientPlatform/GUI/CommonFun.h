#pragma once

#include "HarrierDeskClientExport.h"

#include <QString>

namespace UICommonMdl {

class HDCLIENT_EXPORT CommonFun
{
public:
    // <program folder>/Skins/<current skin>/<module>/<file>
    static QString GetSkinPath(const QString& module, const QString& file);
    // Reads a style sheet; false when it is missing or unreadable.
    static bool loadStyleSheet(const QString& path, QString& styleSheet);
};

} // namespace UICommonMdl
