#pragma once

#include "IVireoManager.h"

#include <array>

// The client's service manager as the shell offers it to its plugins.
class VireoPluginManager : public IVireoManager
{
public:
    static constexpr int kDeviceConfigQueryAccessor = 6;
    static constexpr int kDeviceConfigSetAccessor = 7;
    static constexpr int kLogicServiceAccessor = 10;

    VireoPluginManager();

    QString GetPluginName() const override;
    void* GetService(int accessor) const override;

    // The shell registers each service it runs under its accessor number.
    void SetService(int accessor, void* service);

private:
    std::array<void*, kAccessorCount> m_services;
};
