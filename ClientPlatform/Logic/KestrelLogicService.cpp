#include "KestrelLogicService.h"

#include "CredentialStore.h"
#include "DeviceLink.h"
#include "QSystem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMutexLocker>
#include <QSaveFile>
#include <QXmlStreamWriter>
#include <QtDebug>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

// The service's own thread: runs posted tasks one after another, in order.
class KestrelServiceQueue
{
public:
    KestrelServiceQueue() : m_thread([this] { Run(); }) {}

    ~KestrelServiceQueue()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_quit = true;
        }
        m_wake.notify_one();
        m_thread.join();
    }

    void Post(std::function<void()> task)
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_tasks.push_back(std::move(task));
        }
        m_wake.notify_one();
    }

private:
    void Run()
    {
        for (;;) {
            std::function<void()> task;
            {
                std::unique_lock<std::mutex> lock(m_mutex);
                m_wake.wait(lock, [this] { return m_quit || !m_tasks.empty(); });
                if (m_tasks.empty())
                    return;
                task = std::move(m_tasks.front());
                m_tasks.pop_front();
            }
            task();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::function<void()>> m_tasks;
    bool m_quit = false;
    std::thread m_thread;
};

namespace {

QString PasswordKey(qint64 id)
{
    return QStringLiteral("Device/%1").arg(id);
}

const QString kPasswordFallback = QStringLiteral("passwordFallback");

} // namespace

KestrelLogicService* KestrelLogicService::GetInstance()
{
    static KestrelLogicService* instance = new KestrelLogicService;
    return instance;
}

KestrelLogicService::KestrelLogicService() : m_queue(std::make_unique<KestrelServiceQueue>())
{
    QMutexLocker lock(&m_mutex);
    LoadListLocked();
}

KestrelLogicService::~KestrelLogicService() = default;

QString KestrelLogicService::DeviceListPath()
{
    return QGetUserConfDirPath() + QStringLiteral("/LogicService/DeviceList.json");
}

qint64 KestrelLogicService::AddDevice(KestrelDevice device)
{
    QMutexLocker lock(&m_mutex);
    device.iDeviceID = m_nextID++;
    m_devices.insert(device.iDeviceID, device);
    SaveListLocked(&device);
    return device.iDeviceID;
}

void KestrelLogicService::RemoveAllDevices()
{
    QMutexLocker lock(&m_mutex);
    const CredentialStore store;
    for (const KestrelDevice& device : qAsConst(m_devices)) {
        if (!device.strPassword.isEmpty())
            store.Remove(PasswordKey(device.iDeviceID));
    }
    m_devices.clear();
    SaveListLocked(nullptr);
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

void KestrelLogicService::ReloadDeviceList()
{
    QMutexLocker lock(&m_mutex);
    LoadListLocked();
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

void KestrelLogicService::RegisterObserver(IKestrelLogicObserver* observer)
{
    QMutexLocker lock(&m_observerMutex);
    if (observer && !m_observers.contains(observer))
        m_observers.append(observer);
}

void KestrelLogicService::UnregisterObserver(IKestrelLogicObserver* observer)
{
    QMutexLocker lock(&m_observerMutex);
    m_observers.removeAll(observer);
}

void KestrelLogicService::Post(std::function<void()> task)
{
    m_queue->Post(std::move(task));
}

void KestrelLogicService::Answer(const KestrelLogicEvent& event)
{
    QMutexLocker lock(&m_observerMutex);
    // An observer may unregister itself, or another one, from its handler.
    const QVector<IKestrelLogicObserver*> observers = m_observers;
    for (IKestrelLogicObserver* observer : observers) {
        if (m_observers.contains(observer))
            observer->OnLogicEvent(event);
    }
}

void KestrelLogicService::NotifyStatus(qint64 id, bool online)
{
    QMutexLocker lock(&m_observerMutex);
    const QVector<IKestrelLogicObserver*> observers = m_observers;
    for (IKestrelLogicObserver* observer : observers) {
        if (m_observers.contains(observer))
            observer->OnDeviceStatusChanged(id, online);
    }
}

int KestrelLogicService::SaveDeviceInfo(const QString& file, DeviceInfoPart part)
{
    const int request = NextRequestID();
    const int code = part == DeviceInfoPart::Data ? KestrelLogicEvent::kEventSaveDeviceInfo
                                                  : KestrelLogicEvent::kEventSavePlatformDeviceInfo;
    Post([this, request, code, file] {
        bool written = false;
        if (!m_failRequests) {
            QVector<KestrelDevice> devices;
            {
                QMutexLocker lock(&m_mutex);
                devices = m_devices.values().toVector();
            }
            QDir().mkpath(QFileInfo(file).absolutePath());
            QSaveFile out(file);
            if (out.open(QIODevice::WriteOnly)) {
                QXmlStreamWriter xml(&out);
                xml.setAutoFormatting(true);
                xml.writeStartDocument();
                xml.writeStartElement(QStringLiteral("Organization"));
                for (const KestrelDevice& device : qAsConst(devices)) {
                    xml.writeStartElement(QStringLiteral("Device"));
                    xml.writeAttribute(QStringLiteral("id"), QString::number(device.iDeviceID));
                    xml.writeAttribute(QStringLiteral("type"), QString::number(device.iDeviceType));
                    xml.writeAttribute(QStringLiteral("name"), device.strName);
                    xml.writeAttribute(QStringLiteral("ip"), device.strIP);
                    xml.writeAttribute(QStringLiteral("port"), QString::number(device.iPort));
                    xml.writeAttribute(QStringLiteral("user"), device.strUserName);
                    xml.writeEndElement();
                }
                xml.writeEndElement();
                xml.writeEndDocument();
                written = !xml.hasError() && out.commit();
            }
        }
        KestrelLogicEvent event;
        event.iEventCode = code;
        event.iRequestID = request;
        event.iError = written ? 0 : 1;
        event.iResult = written ? 0 : 1;
        Answer(event);
    });
    return request;
}

int KestrelLogicService::GetDeviceIDList(QVector<qint64>* ids) const
{
    if (!ids)
        return 1;
    *ids = DeviceIDs();
    return 0;
}

KestrelDeviceObject* KestrelLogicService::GetDeviceObject(qint64 id) const
{
    KestrelDevice device;
    if (!GetDevice(id, &device))
        return nullptr;
    return new KestrelDeviceObject(device);
}

bool KestrelLogicService::ProbeDevice(KestrelDevice* device) const
{
    const QJsonObject answer = DeviceLink::Exchange(
        device->strIP, device->iPort,
        DeviceLink::Request(QStringLiteral("hello"), device->strUserName, device->strPassword));
    if (answer.value(QStringLiteral("result")).toInt(-1) != 0)
        return false;
    device->iDeviceType = answer.value(QStringLiteral("type")).toInt(device->iDeviceType);
    return true;
}

int KestrelLogicService::RequestAddDevice(int kind, const QString& name, const QString& address, int port,
                                          const QString& userName, const QString& password, int autoConnect,
                                          int reserved)
{
    Q_UNUSED(kind)
    Q_UNUSED(reserved)
    const int request = NextRequestID();
    KestrelDevice device;
    device.strName = name;
    device.strIP = address;
    device.iPort = port;
    device.strUserName = userName;
    device.strPassword = password;
    Post([this, request, device, autoConnect]() mutable {
        KestrelLogicEvent event;
        event.iEventCode = KestrelLogicEvent::kEventAddDevice;
        event.iRequestID = request;
        if (m_failRequests || device.strIP.isEmpty() || device.iPort <= 0 || device.iPort > 65535) {
            event.iError = 1;
            Answer(event);
            return;
        }
        if (autoConnect)
            device.bOnline = ProbeDevice(&device);
        bool saved = false;
        {
            QMutexLocker lock(&m_mutex);
            device.iDeviceID = m_nextID++;
            m_devices.insert(device.iDeviceID, device);
            saved = SaveListLocked(&device);
            if (!saved)
                m_devices.remove(device.iDeviceID);
        }
        event.iError = saved ? 0 : 1;
        event.iResult = saved ? device.iDeviceID : 0;
        Answer(event);
    });
    return request;
}

int KestrelLogicService::RequestConnectDevice(qint64 id)
{
    const int request = NextRequestID();
    Post([this, id] {
        KestrelDevice device;
        if (m_failRequests || !GetDevice(id, &device))
            return;
        const bool online = ProbeDevice(&device);
        {
            QMutexLocker lock(&m_mutex);
            auto it = m_devices.find(id);
            if (it == m_devices.end())
                return;
            it->bOnline = online;
            it->iDeviceType = device.iDeviceType;
        }
        NotifyStatus(id, online);
    });
    return request;
}

bool KestrelLogicService::SaveListLocked(const KestrelDevice* changed)
{
    // The password of the changed device goes to the credential store; the file keeps it only
    // (encoded) when no store can be reached.
    bool passwordInFile = false;
    if (changed && !changed->strPassword.isEmpty())
        passwordInFile = CredentialStore().Write(PasswordKey(changed->iDeviceID), changed->strPassword) ==
                         CredentialStore::Status::Unavailable;

    QJsonObject previous;
    {
        QFile in(DeviceListPath());
        if (in.open(QIODevice::ReadOnly))
            previous = QJsonDocument::fromJson(in.readAll()).object();
    }
    QMap<qint64, QString> fallbacks;
    for (const QJsonValue& value : previous.value(QStringLiteral("devices")).toArray()) {
        const QJsonObject entry = value.toObject();
        if (entry.contains(kPasswordFallback))
            fallbacks.insert(entry.value(QStringLiteral("id")).toVariant().toLongLong(),
                             entry.value(kPasswordFallback).toString());
    }

    QJsonArray devices;
    for (const KestrelDevice& device : qAsConst(m_devices)) {
        QJsonObject entry{{QStringLiteral("id"), QString::number(device.iDeviceID)},
                          {QStringLiteral("type"), device.iDeviceType},
                          {QStringLiteral("name"), device.strName},
                          {QStringLiteral("ip"), device.strIP},
                          {QStringLiteral("port"), device.iPort},
                          {QStringLiteral("user"), device.strUserName},
                          {QStringLiteral("hasPassword"), !device.strPassword.isEmpty()}};
        if (changed && device.iDeviceID == changed->iDeviceID) {
            if (passwordInFile)
                entry.insert(kPasswordFallback, QString::fromLatin1(device.strPassword.toUtf8().toBase64()));
        } else if (fallbacks.contains(device.iDeviceID)) {
            entry.insert(kPasswordFallback, fallbacks.value(device.iDeviceID));
        }
        devices.append(entry);
    }
    const QJsonObject file{{QStringLiteral("nextID"), QString::number(m_nextID)},
                           {QStringLiteral("devices"), devices}};
    QDir().mkpath(QFileInfo(DeviceListPath()).absolutePath());
    QSaveFile out(DeviceListPath());
    if (!out.open(QIODevice::WriteOnly) || out.write(QJsonDocument(file).toJson()) < 0 || !out.commit()) {
        qWarning("Logic service: cannot write the device list %s", qPrintable(DeviceListPath()));
        return false;
    }
    return true;
}

void KestrelLogicService::LoadListLocked()
{
    m_devices.clear();
    m_nextID = 1;
    QFile in(DeviceListPath());
    if (!in.open(QIODevice::ReadOnly))
        return;
    const QJsonObject file = QJsonDocument::fromJson(in.readAll()).object();
    const CredentialStore store;
    for (const QJsonValue& value : file.value(QStringLiteral("devices")).toArray()) {
        const QJsonObject entry = value.toObject();
        KestrelDevice device;
        device.iDeviceID = entry.value(QStringLiteral("id")).toString().toLongLong();
        if (device.iDeviceID <= 0 || m_devices.contains(device.iDeviceID))
            continue;
        device.iDeviceType = entry.value(QStringLiteral("type")).toInt();
        device.strName = entry.value(QStringLiteral("name")).toString();
        device.strIP = entry.value(QStringLiteral("ip")).toString();
        device.iPort = entry.value(QStringLiteral("port")).toInt();
        device.strUserName = entry.value(QStringLiteral("user")).toString();
        if (entry.contains(kPasswordFallback))
            device.strPassword = QString::fromUtf8(
                QByteArray::fromBase64(entry.value(kPasswordFallback).toString().toLatin1()));
        else if (entry.value(QStringLiteral("hasPassword")).toBool())
            store.Read(PasswordKey(device.iDeviceID), &device.strPassword);
        m_devices.insert(device.iDeviceID, device);
        m_nextID = qMax(m_nextID, device.iDeviceID + 1);
    }
    m_nextID = qMax(m_nextID, file.value(QStringLiteral("nextID")).toString().toLongLong());
}
