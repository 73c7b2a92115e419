/*
 * Declares the object Qt's plugin loader creates for this library: the metadata exports it, and
 * the interface declaration lets a qobject_cast reach the client's plugin API. It holds a plugin
 * list and a pointer to one UI object.
 */
#pragma once

#include "SystemConfigHostServices.h"

#include <LxPluginAPI.h>

#include <QObject>

namespace SystemConfigUI {

class CSystemConfigUI;

// The object the client's plugin loader finds in the library.
class CSystemConfigUIPlugin : public QObject, public LxPluginAPI::IClientUIPluginAPI
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.qt-project.Qt.QStyleFactoryInterface" FILE "SystemConfigUI.json")
    Q_INTERFACES(LxPluginAPI::IClientUIPluginAPI)
public:
    CSystemConfigUIPlugin() = default;
    ~CSystemConfigUIPlugin() override;

    QString GetPluginName() const override;
    QString GetPluginVersion() const override;
    bool AddPlugin(LxPluginAPI::IAbstractResourceManager* plugin) override;
    bool Initialize() override;
    bool Start() override;
    void Stop() override;
    void CreateUI() override;
    void Release() override;
    LxPluginAPI::IAbstractUI* GetUI() override;

private:
    PluginList m_plugins;
    // Starts null, as the defaulted constructor sets nothing else.
    CSystemConfigUI* m_ui = nullptr;
};

} // namespace SystemConfigUI
