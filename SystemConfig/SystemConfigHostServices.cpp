/*
 * Fills one table of untyped service pointers, shared by the module, from the plugin list and
 * hands them out by index. Fill has to run before Entry can return anything but null; callers must
 * know the type behind each index.
 */
#include "SystemConfigHostServices.h"

#include <IVireoManager.h>
#include <LxPluginAPI.h>

namespace SystemConfigUI {

namespace {

LxPluginAPI::IAbstractResourceManager* FindPlugin(const PluginList& plugins, const QString& name)
{
    for (LxPluginAPI::IAbstractResourceManager* plugin : plugins) {
        if (plugin && plugin->GetPluginName() == name)
            return plugin;
    }
    return nullptr;
}

} // namespace

SystemConfigHostServices& SystemConfigHostServices::Instance()
{
    static SystemConfigHostServices table;
    return table;
}

void SystemConfigHostServices::Fill(const PluginList& plugins)
{
    SystemConfigHostServices& table = Instance();
    auto* manager = dynamic_cast<IVireoManager*>(FindPlugin(plugins, QStringLiteral("VireoPluginManager")));
    auto* deviceFunction = dynamic_cast<DeviceFuncLogical::IDeviceFunctionManager*>(
        FindPlugin(plugins, QStringLiteral("DeviceFunction")));
    // Each slot is written on each call, with null when its plugin is absent or has another type,
    // so a second Fill leaves no pointer from the first.
    for (int i = 0; i < kEntryCount; ++i) {
        if (i == kDeviceFunction)
            table.entries[size_t(i)] = deviceFunction ? deviceFunction->GetDeviceFunction() : nullptr;
        else
            table.entries[size_t(i)] = manager ? manager->GetService(i) : nullptr;
    }
    table.bFilled = true;
}

void* SystemConfigHostServices::Entry(int index)
{
    if (index < 0 || index >= kEntryCount)
        return nullptr;
    return Instance().entries[size_t(index)];
}

} // namespace SystemConfigUI
