#pragma once

#include <QString>
#include <QtGlobal>

// One answer or notice of the client's logic service.
struct KestrelLogicEvent
{
    int iEventCode = 0;  // what is answered, e.g. kEventAddDevice
    int iRequestID = -1; // the number the request returned; -1 for notices nobody asked for
    int iError = 0;      // 0 when the request was carried out
    qint64 iResult = 0;  // the answer's value: a new device id, a result code, ...

    static constexpr int kEventSaveDeviceInfo = 1003;         // device information, data half
    static constexpr int kEventAddDevice = 1019;              // result: the new device's id
    static constexpr int kEventSavePlatformDeviceInfo = 1310; // device information, platform half
};

// Receives the logic service's answers. They arrive on the service's own thread.
class IKestrelLogicObserver
{
public:
    virtual ~IKestrelLogicObserver() = default;

    virtual int OnLogicEvent(const KestrelLogicEvent& event) = 0;
    // A device came online or went offline.
    virtual int OnDeviceStatusChanged(qint64 deviceID, bool online)
    {
        Q_UNUSED(deviceID)
        Q_UNUSED(online)
        return 0;
    }
};
