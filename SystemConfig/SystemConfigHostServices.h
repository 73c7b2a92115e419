#pragma once

#include "SystemConfigUIExport.h"

#include <QList>

#include <array>

namespace LxPluginAPI {
class IAbstractResourceManager;
}

namespace SystemConfigUI {

using PluginList = QList<LxPluginAPI::IAbstractResourceManager*>;

// The client services the module's pages use, resolved from the client's plugin objects.
// One table for the whole module.
struct SYSTEMCONFIGUI_EXPORT SystemConfigHostServices
{
    static constexpr int kEntryCount = 64;
    static constexpr int kDeviceConfigQuery = 6;
    static constexpr int kDeviceConfigSet = 7;
    static constexpr int kLogicService = 10;
    // The entry that tells whether the table still has to be resolved.
    static constexpr int kProbeEntry = 60;
    // The one entry that comes from the "DeviceFunction" plugin.
    static constexpr int kDeviceFunction = 63;

    std::array<void*, kEntryCount> entries{};
    bool bFilled = false;

    static SystemConfigHostServices& Instance();

    // Resolves every entry from the plugin list; entries whose plugin is missing stay empty.
    static void Fill(const PluginList& plugins);
    static bool IsEmpty() { return !Instance().entries[kProbeEntry]; }
    static void* Entry(int index);

    static void* LogicService() { return Entry(kLogicService); }
    static void* DeviceConfigQuery() { return Entry(kDeviceConfigQuery); }
    static void* DeviceConfigSet() { return Entry(kDeviceConfigSet); }
};

} // namespace SystemConfigUI
