/*
 * Keeps a fixed table of unowned service pointers, indexed by accessor number; numbers out of
 * range are ignored when set and give null when read.
 */
#include "VireoPluginManager.h"

VireoPluginManager::VireoPluginManager()
{
    // Accessors nobody registered must read as null.
    m_services.fill(nullptr);
}

QString VireoPluginManager::GetPluginName() const
{
    return QStringLiteral("VireoPluginManager");
}

void* VireoPluginManager::GetService(int accessor) const
{
    return accessor >= 0 && accessor < kAccessorCount ? m_services[size_t(accessor)] : nullptr;
}

void VireoPluginManager::SetService(int accessor, void* service)
{
    if (accessor >= 0 && accessor < kAccessorCount)
        m_services[size_t(accessor)] = service;
}
