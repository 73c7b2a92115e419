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
    // Gives the whole application the toolkit's colours of the current skin
    // (<skin>/LXGUI/palette.ini: [Active] and [Disabled] roles, "Role=#rrggbb") as its palette,
    // so every widget draws in the skin without a style sheet of its own; false when the skin
    // has none. The edges of the controls are drawn in its Mid colour (LxSkinStyle).
    static bool ApplyToolkitSkin();
};

} // namespace UICommonMdl
