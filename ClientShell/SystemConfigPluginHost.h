#pragma once

#include <QPluginLoader>
#include <QString>

class QDialog;

namespace LxPluginAPI {
class IAbstractResourceManager;
class IClientUIPluginAPI;
} // namespace LxPluginAPI

// Loads the system-configuration module with Qt's plugin loader and hands out its dialog.
class SystemConfigPluginHost
{
public:
    SystemConfigPluginHost();
    ~SystemConfigPluginHost();

    // Looks in the shell's plugin folders; false with ErrorString() when it cannot load.
    bool Load(LxPluginAPI::IAbstractResourceManager* services);
    QString ErrorString() const { return m_error; }

    // The module's dialog, created on first request; the caller owns it.
    QDialog* Dialog();

    static QStringList PluginCandidates();

private:
    QPluginLoader m_loader;
    LxPluginAPI::IClientUIPluginAPI* m_plugin = nullptr;
    QString m_error;
};
