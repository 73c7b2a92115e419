#pragma once

#include "HarrierDeskClientExport.h"

#include <QDateTime>
#include <QMap>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QVector>

// A device the client manages.
struct KestrelDevice
{
    qint64 iDeviceID = -1;
    int iDeviceType = 0;
    QString strName;
    QString strIP;
    int iPort = 0;
    QString strUserName;
    QString strPassword;
    bool bOnline = false;
    qint64 iClockOffsetMs = 0; // device clock minus PC clock
};

// Stand-in for the client's logic service: it holds the client's device list and carries out
// device operations. Safe to call from any thread.
class HDCLIENT_EXPORT KestrelLogicService : public QObject
{
    Q_OBJECT
public:
    static KestrelLogicService* GetInstance();

    qint64 AddDevice(KestrelDevice device); // the new device's id
    void RemoveAllDevices();
    QVector<qint64> DeviceIDs() const;
    bool GetDevice(qint64 id, KestrelDevice* device) const;

    // 0 when the device's clock now runs at the given time; non-zero for an unknown or offline device.
    int SetDeviceTime(qint64 id, const QDateTime& time);
    // Sets every device's clock to the PC time; the number of devices that could not be set.
    int SetAllDeviceTimeToPC();
    QDateTime DeviceTime(qint64 id) const;

signals:
    void SignalDeviceTimeSet(qint64 id, const QDateTime& time);

private:
    KestrelLogicService() = default;

    mutable QMutex m_mutex;
    QMap<qint64, KestrelDevice> m_devices;
    qint64 m_nextID = 1;
};
