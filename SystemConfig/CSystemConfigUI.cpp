/*
 * Makes the module's single widget object on request, finds it again by name and owns it until
 * destroyed.
 */
#include "CSystemConfigUI.h"

#include "CSystemConfigWidget.h"

namespace SystemConfigUI {

CSystemConfigUI::CSystemConfigUI(const PluginList* plugins) : m_plugins(plugins) {}

CSystemConfigUI::~CSystemConfigUI()
{
    qDeleteAll(m_widgets);
}

LxPluginAPI::IAbstractWidget* CSystemConfigUI::CreateWidget()
{
    // A second call gives null, not the existing widget; callers get that one through FindWidget.
    if (!m_widgets.isEmpty())
        return nullptr;
    auto* widget = new CSystemConfigWidget(m_plugins);
    m_widgets.append(widget);
    return widget;
}

LxPluginAPI::IAbstractWidget* CSystemConfigUI::FindWidget(const QString& name)
{
    for (CSystemConfigWidget* widget : qAsConst(m_widgets)) {
        if (widget->GetName() == name)
            return widget;
    }
    return nullptr;
}

} // namespace SystemConfigUI
