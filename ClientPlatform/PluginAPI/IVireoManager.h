#pragma once

#include "LxPluginAPI.h"

// Client services handed out by the "VireoPluginManager" plugin object. The module keeps
// what the accessors return in its host services table, by accessor number.
class LXPLUGIN_INTERFACE IVireoManager : public LxPluginAPI::IAbstractResourceManager
{
public:
    static constexpr int kAccessorCount = 64;

    // The service of one accessor, or none when the client does not offer it.
    virtual void* GetService(int accessor) const = 0;
};

namespace DeviceFuncLogical {

// Client services handed out by the "DeviceFunction" plugin object.
class LXPLUGIN_INTERFACE IDeviceFunctionManager : public LxPluginAPI::IAbstractResourceManager
{
public:
    virtual void* GetDeviceFunction() const = 0;
};

} // namespace DeviceFuncLogical
