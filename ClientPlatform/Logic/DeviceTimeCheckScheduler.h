#pragma once

#include "HarrierDeskClientExport.h"

#include <QDateTime>
#include <QObject>
#include <QStringList>

class QTimer;

// Sets the devices' clocks to the PC time once a day at the stored check time, while the
// daily check is switched on. The settings are read at every tick, so a saved change takes
// effect without a restart.
class HDCLIENT_EXPORT DeviceTimeCheckScheduler : public QObject
{
    Q_OBJECT
public:
    explicit DeviceTimeCheckScheduler(QObject* parent = nullptr);

    void Start(int tickMs = 20000);
    // Runs the check when the day's check time lies after the previous tick and not after now.
    bool Tick(const QDateTime& now);

signals:
    void SignalChecked(int failedDevices);
    // After a check in which some clocks could not be set: those devices, by name (the
    // address when a device has none).
    void SignalDeviceTimeNotSet(const QStringList& deviceNames);

private:
    void SetAllDeviceClocks();

    QTimer* m_timer = nullptr;
    QDateTime m_lastTick;
};
