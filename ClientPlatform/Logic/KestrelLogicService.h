#pragma once

#include "HarrierDeskClientExport.h"
#include "IKestrelLogicObserver.h"

#include <QDateTime>
#include <QMap>
#include <QMutex>
#include <QObject>
#include <QRecursiveMutex>
#include <QString>
#include <QStringList>
#include <QVector>

#include <atomic>
#include <functional>
#include <memory>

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

// One device as the service hands it out: a copy taken at the request, released by the caller.
class HDCLIENT_EXPORT KestrelDeviceObject
{
public:
    explicit KestrelDeviceObject(KestrelDevice device) : m_device(std::move(device)) {}

    qint64 GetDeviceID() const { return m_device.iDeviceID; }
    int GetDeviceType() const { return m_device.iDeviceType; }
    QString GetName() const { return m_device.strName; }
    QString GetIP() const { return m_device.strIP; }
    int GetPort() const { return m_device.iPort; }
    QString GetUserName() const { return m_device.strUserName; }
    QString GetPassword() const { return m_device.strPassword; }
    bool IsOnline() const { return m_device.bOnline; }
    void Release() { delete this; }

private:
    ~KestrelDeviceObject() = default;

    KestrelDevice m_device;
};

class KestrelServiceQueue;

// Stand-in for the client's logic service: it holds the client's device list (kept in a file
// below the user configuration folder) and carries out device operations. Requests that answer
// later return a request number and answer the registered observers on the service's own
// thread. Safe to call from any thread.
class HDCLIENT_EXPORT KestrelLogicService : public QObject
{
    Q_OBJECT
public:
    enum class DeviceInfoPart
    {
        Data,          // answered with kEventSaveDeviceInfo
        PlatformConfig // answered with kEventSavePlatformDeviceInfo
    };

    static KestrelLogicService* GetInstance();
    static QString DeviceListPath();

    qint64 AddDevice(KestrelDevice device); // the new device's id
    void RemoveAllDevices();
    QVector<qint64> DeviceIDs() const;
    bool GetDevice(qint64 id, KestrelDevice* device) const;
    // Reads the device list file again, e.g. after a restore put another one in place.
    void ReloadDeviceList();

    // 0 when the device's clock now runs at the given time; non-zero for an unknown or offline device.
    int SetDeviceTime(qint64 id, const QDateTime& time);
    // Sets every device's clock to the PC time; the number of devices that could not be set,
    // their ids in failedIDs when given.
    int SetAllDeviceTimeToPC(QVector<qint64>* failedIDs = nullptr);
    // How the operator knows these devices: the name, or the address of an unnamed one. Ids no
    // longer in the list are left out.
    QStringList DeviceLabels(const QVector<qint64>& ids) const;
    QDateTime DeviceTime(qint64 id) const;

    // Observers must unregister before they go; unregistering waits for an answer being
    // delivered to them.
    void RegisterObserver(IKestrelLogicObserver* observer);
    void UnregisterObserver(IKestrelLogicObserver* observer);

    // Writes the device list (without passwords) to an XML file; the answer's result is 0 when written.
    int SaveDeviceInfo(const QString& file, DeviceInfoPart part);
    int GetDeviceIDList(QVector<qint64>* ids) const;       // 0 on success
    KestrelDeviceObject* GetDeviceObject(qint64 id) const; // none for an unknown id
    // Adds a device; the answer kEventAddDevice carries the new id, or an error. With
    // autoConnect the device is asked for its login at once.
    int RequestAddDevice(int kind, const QString& name, const QString& address, int port,
                         const QString& userName, const QString& password, int autoConnect, int reserved);
    // Logs in to a device; observers hear of it through OnDeviceStatusChanged.
    int RequestConnectDevice(qint64 id);

    // Test seam: while set, every request is answered with an error.
    void SetFailRequests(bool fail) { m_failRequests = fail; }

signals:
    void SignalDeviceTimeSet(qint64 id, const QDateTime& time);

private:
    KestrelLogicService();
    ~KestrelLogicService() override;

    int NextRequestID() { return m_nextRequestID.fetch_add(1); }
    void Post(std::function<void()> task);
    void Answer(const KestrelLogicEvent& event);
    void NotifyStatus(qint64 id, bool online);
    bool ProbeDevice(KestrelDevice* device) const;
    // m_mutex held; the changed device's password goes into the file when passwordInFile.
    bool SaveListLocked(qint64 changedID, bool passwordInFile);
    static QMap<qint64, KestrelDevice> ReadList(qint64* nextID);

    mutable QMutex m_mutex;
    QMap<qint64, KestrelDevice> m_devices;
    qint64 m_nextID = 1;

    QRecursiveMutex m_observerMutex; // held while an answer is delivered
    QVector<IKestrelLogicObserver*> m_observers;

    std::atomic_int m_nextRequestID{1};
    std::atomic_bool m_failRequests{false};
    std::unique_ptr<KestrelServiceQueue> m_queue;
};
