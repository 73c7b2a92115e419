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
    // Gives the whole application the toolkit's style sheet of the current skin
    // (<skin>/LXGUI/LXGUI.qss), so toolkit widgets look the same in every module; false when
    // the skin has none.
    static bool ApplyToolkitStyleSheet();
};

} // namespace UICommonMdl
