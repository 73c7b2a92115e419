#pragma once

#include "SystemConfigHostServices.h"

#include <LxPluginAPI.h>

namespace SystemConfigUI {

class CSystemConfigWidget;

// The module's UI object: makes the one widget object and finds it by name.
class CSystemConfigUI : public LxPluginAPI::IAbstractUI
{
public:
    explicit CSystemConfigUI(const PluginList* plugins);
    ~CSystemConfigUI() override;

    LxPluginAPI::IAbstractWidget* CreateWidget() override;
    LxPluginAPI::IAbstractWidget* FindWidget(const QString& name) override;

private:
    const PluginList* m_plugins;
    QList<CSystemConfigWidget*> m_widgets;
};

} // namespace SystemConfigUI
