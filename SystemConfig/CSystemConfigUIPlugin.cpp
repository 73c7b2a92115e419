/*
 * Gives the host the module's entry points: it collects the host's service managers, makes the UI
 * object on CreateUI and tears both down on Release.
 */
#include "CSystemConfigUIPlugin.h"

#include "CSystemConfigUI.h"

namespace SystemConfigUI {

CSystemConfigUIPlugin::~CSystemConfigUIPlugin()
{
    Release();
}

QString CSystemConfigUIPlugin::GetPluginName() const
{
    return QStringLiteral("SystemConfigUI");
}

QString CSystemConfigUIPlugin::GetPluginVersion() const
{
    return QString();
}

bool CSystemConfigUIPlugin::AddPlugin(LxPluginAPI::IAbstractResourceManager* plugin)
{
    // The same manager is listed once; a repeat returns false and changes nothing.
    if (m_plugins.contains(plugin))
        return false;
    m_plugins.append(plugin);
    return true;
}

bool CSystemConfigUIPlugin::Initialize()
{
    return true;
}

bool CSystemConfigUIPlugin::Start()
{
    return true;
}

void CSystemConfigUIPlugin::Stop() {}

void CSystemConfigUIPlugin::CreateUI()
{
    if (!m_ui)
        m_ui = new CSystemConfigUI(&m_plugins);
}

// The widgets go with the UI object; the dialogs they made belong to the client.
void CSystemConfigUIPlugin::Release()
{
    // The UI object holds a pointer to the list, so it goes before the list is cleared. The null
    // lets the destructor call this again after the host's own Release.
    delete m_ui;
    m_ui = nullptr;
    m_plugins.clear();
}

LxPluginAPI::IAbstractUI* CSystemConfigUIPlugin::GetUI()
{
    return m_ui;
}

} // namespace SystemConfigUI
