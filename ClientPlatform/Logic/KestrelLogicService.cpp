#include "KestrelLogicService.h"

#include <QCoreApplication>
#include <QMutexLocker>

KestrelLogicService* KestrelLogicService::GetInstance()
{
    static KestrelLogicService* instance = new KestrelLogicService;
    return instance;
}

qint64 KestrelLogicService::AddDevice(KestrelDevice device)
{
    QMutexLocker lock(&m_mutex);
    device.iDeviceID = m_nextID++;
    m_devices.insert(device.iDeviceID, device);
    return device.iDeviceID;
}

void KestrelLogicService::RemoveAllDevices()
{
    QMutexLocker lock(&m_mutex);
    m_devices.clear();
}

QVector<qint64> KestrelLogicService::DeviceIDs() const
{
    QMutexLocker lock(&m_mutex);
    return m_devices.keys().toVector();
}

bool KestrelLogicService::GetDevice(qint64 id, KestrelDevice* device) const
{
    QMutexLocker lock(&m_mutex);
    const auto it = m_devices.constFind(id);
    if (it == m_devices.constEnd())
        return false;
    if (device)
        *device = *it;
    return true;
}

int KestrelLogicService::SetDeviceTime(qint64 id, const QDateTime& time)
{
    {
        QMutexLocker lock(&m_mutex);
        auto it = m_devices.find(id);
        if (it == m_devices.end() || !it->bOnline)
            return 1;
        it->iClockOffsetMs = QDateTime::currentDateTime().msecsTo(time);
    }
    emit SignalDeviceTimeSet(id, time);
    return 0;
}

int KestrelLogicService::SetAllDeviceTimeToPC()
{
    int failed = 0;
    for (qint64 id : DeviceIDs()) {
        if (SetDeviceTime(id, QDateTime::currentDateTime()) != 0)
            ++failed;
    }
    return failed;
}

QDateTime KestrelLogicService::DeviceTime(qint64 id) const
{
    QMutexLocker lock(&m_mutex);
    const auto it = m_devices.constFind(id);
    return it == m_devices.constEnd() ? QDateTime()
                                      : QDateTime::currentDateTime().addMSecs(it->iClockOffsetMs);
}
