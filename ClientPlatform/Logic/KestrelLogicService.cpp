/*
 * Keeps the managed devices in memory and in a JSON file, and runs slow device work on one worker
 * thread. Direct calls read or change the list under m_mutex; request methods draw a number, post
 * a task and return, and the task reports to the observers under m_observerMutex. Passwords go to
 * the credential store on the application's thread, with the JSON file as fallback. That hop
 * blocks, so it is made with m_mutex released: the application's thread may itself be waiting for
 * the list. Adding devices or clearing the list rewrites the whole file.
 */
#include "KestrelLogicService.h"

#include "CredentialStore.h"
#include "DeviceLink.h"
#include "QSystem.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMutexLocker>
#include <QSaveFile>
#include <QThread>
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

    // Sets the flag under the lock so that the waiting thread cannot miss it, then joins. Tasks
    // still queued are run first, so destruction can take as long as they do. It must not happen
    // on the queue's own thread, which cannot join itself.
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
                // The predicate covers a wake-up without work and a task posted before the wait
                // began.
                m_wake.wait(lock, [this] { return m_quit || !m_tasks.empty(); });
                // Reached with an empty queue only when quitting; with tasks left the loop goes
                // on, so what was posted before the quit is still carried out.
                if (m_tasks.empty())
                    return;
                task = std::move(m_tasks.front());
                m_tasks.pop_front();
            }
            // Run with the lock released, so a task, or an observer it calls, may post further
            // tasks without deadlock.
            task();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::function<void()>> m_tasks;
    bool m_quit = false;
    // Declared last on purpose: members are built in order, and Run uses the mutex, the condition,
    // the queue and the flag as soon as the thread starts.
    std::thread m_thread;
};

namespace {

// Device 7 has the key "Device/7". The key hangs on the id alone, so a reused id would meet the
// old device's password.
QString PasswordKey(qint64 id)
{
    return QStringLiteral("Device/%1").arg(id);
}

const QString kPasswordFallback = QStringLiteral("passwordFallback");

// The credential store library keeps its jobs on one thread, the application's, where the
// settings store uses it too; calls from the service's thread are carried out there.
CredentialStore::Status
OnAppThread(const std::function<CredentialStore::Status(const CredentialStore&)>& call)
{
    // Without an application object there is no thread to carry the call out, which callers treat
    // like a missing store.
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return CredentialStore::Status::Unavailable;
    const CredentialStore store;
    // A blocking queued call to the current thread would wait for itself forever, hence the direct
    // call.
    if (QThread::currentThread() == app->thread())
        return call(store);
    CredentialStore::Status status = CredentialStore::Status::Unavailable;
    // The caller sleeps until the application's event loop has run the lambda, which is why
    // capturing locals by reference works. Don't call this with m_mutex held: if the application's
    // thread were waiting for that mutex, neither could go on.
    QMetaObject::invokeMethod(
        app, [&] { status = call(store); }, Qt::BlockingQueuedConnection);
    return status;
}

// Keeps a device's password in the credential store; true when it must go into the file instead.
bool StorePassword(qint64 id, const QString& password)
{
    // An empty password is not stored anywhere; the list file records it as hasPassword false.
    if (password.isEmpty())
        return false;
    return OnAppThread([&](const CredentialStore& store) {
               return store.Write(PasswordKey(id), password);
           }) == CredentialStore::Status::Unavailable;
}

} // namespace

KestrelLogicService* KestrelLogicService::GetInstance()
{
    // Created on first use and not deleted here, so the worker thread is not joined during static
    // destruction.
    static KestrelLogicService* instance = new KestrelLogicService;
    return instance;
}

KestrelLogicService::KestrelLogicService() : m_queue(std::make_unique<KestrelServiceQueue>())
{
    ReloadDeviceList();
}

KestrelLogicService::~KestrelLogicService() = default;

QString KestrelLogicService::DeviceListPath()
{
    return QGetUserConfDirPath() + QStringLiteral("/LogicService/DeviceList.json");
}

// Takes the lock twice. The first time only reserves an id, since the password's key needs one;
// the password is then stored unlocked, and the device enters the list under the second lock. A
// concurrent add gets a different id.
qint64 KestrelLogicService::AddDevice(KestrelDevice device)
{
    {
        QMutexLocker lock(&m_mutex);
        device.iDeviceID = m_nextID++;
    }
    const bool passwordInFile = StorePassword(device.iDeviceID, device.strPassword);
    QMutexLocker lock(&m_mutex);
    m_devices.insert(device.iDeviceID, device);
    SaveListLocked(device.iDeviceID, passwordInFile);
    return device.iDeviceID;
}

void KestrelLogicService::RemoveAllDevices()
{
    // Ids are collected under the lock and their passwords removed after it, because each removal
    // may have to wait for the application's thread.
    QVector<qint64> withPassword;
    {
        QMutexLocker lock(&m_mutex);
        for (const KestrelDevice& device : qAsConst(m_devices)) {
            if (!device.strPassword.isEmpty())
                withPassword.append(device.iDeviceID);
        }
        m_devices.clear();
        // No device has id -1, so this marks "none changed". m_nextID is kept and saved: after
        // devices 1 to 3 are removed, the next one still gets 4.
        SaveListLocked(-1, false);
    }
    for (qint64 id : qAsConst(withPassword))
        OnAppThread([id](const CredentialStore& store) { return store.Remove(PasswordKey(id)); });
}

// A snapshot in ascending id order; a device may be gone by the time the caller uses its id.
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
    // A null pointer turns the call into a plain test for existence.
    if (device)
        *device = *it;
    return true;
}

void KestrelLogicService::ReloadDeviceList()
{
    qint64 nextID = 1;
    // Read before locking, as ReadList may wait for the application's thread to fetch passwords.
    // The file holds neither the online state nor the clock offset, so after a reload the devices
    // are offline with offset 0.
    QMap<qint64, KestrelDevice> devices = ReadList(&nextID);
    QMutexLocker lock(&m_mutex);
    m_devices = devices;
    m_nextID = nextID;
}

int KestrelLogicService::SetDeviceTime(qint64 id, const QDateTime& time)
{
    {
        QMutexLocker lock(&m_mutex);
        auto it = m_devices.find(id);
        if (it == m_devices.end() || !it->bOnline)
            return 1;
        // The clock is kept as its distance from the PC clock: setting 12:00:05 at 12:00:00 stores
        // 5000, and DeviceTime adds that to the current time on each call.
        it->iClockOffsetMs = QDateTime::currentDateTime().msecsTo(time);
    }
    // Emitted after the lock is released: m_mutex is not recursive, so a directly connected slot
    // that calls DeviceTime or GetDevice would otherwise block itself.
    emit SignalDeviceTimeSet(id, time);
    return 0;
}

int KestrelLogicService::SetAllDeviceTimeToPC(QVector<qint64>* failedIDs)
{
    int failed = 0;
    // Goes through a snapshot and takes the PC time afresh for each device. One removed meanwhile
    // counts as failed, yet DeviceLabels leaves it out, so the count can exceed the number of
    // labels.
    for (qint64 id : DeviceIDs()) {
        if (SetDeviceTime(id, QDateTime::currentDateTime()) == 0)
            continue;
        ++failed;
        if (failedIDs)
            failedIDs->append(id);
    }
    return failed;
}

QStringList KestrelLogicService::DeviceLabels(const QVector<qint64>& ids) const
{
    QStringList labels;
    for (qint64 id : ids) {
        KestrelDevice device;
        if (GetDevice(id, &device))
            labels << (device.strName.isEmpty() ? device.strIP : device.strName);
    }
    return labels;
}

// An unknown id gives an invalid QDateTime.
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
    // Null and repeated registrations are ignored, so an observer gets each event once and a
    // single unregister is enough.
    if (observer && !m_observers.contains(observer))
        m_observers.append(observer);
}

void KestrelLogicService::UnregisterObserver(IKestrelLogicObserver* observer)
{
    // From another thread this waits until a running delivery ends. From inside a handler the
    // recursive mutex lets it through at once.
    QMutexLocker lock(&m_observerMutex);
    m_observers.removeAll(observer);
}

void KestrelLogicService::Post(std::function<void()> task)
{
    m_queue->Post(std::move(task));
}

// Calls the observers one by one with m_observerMutex held. A handler must therefore not wait for
// another thread that is registering or unregistering.
void KestrelLogicService::Answer(const KestrelLogicEvent& event)
{
    QMutexLocker lock(&m_observerMutex);
    // An observer may unregister itself, or another one, from its handler.
    const QVector<IKestrelLogicObserver*> observers = m_observers;
    for (IKestrelLogicObserver* observer : observers) {
        // The loop runs over a copy, so this check drops observers that left during the delivery:
        // if A's handler unregisters B, B is still in the copy but is not called. One that
        // registers meanwhile first hears the next event.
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
    // Drawn before the task is posted so that the return value and the event carry the same
    // number. The worker may answer before the caller has seen it.
    const int request = NextRequestID();
    // The part decides only the event code; the XML written is the same for both.
    const int code = part == DeviceInfoPart::Data ? KestrelLogicEvent::kEventSaveDeviceInfo
                                                  : KestrelLogicEvent::kEventSavePlatformDeviceInfo;
    Post([this, request, code, file] {
        bool written = false;
        if (!m_failRequests) {
            QVector<KestrelDevice> devices;
            {
                QMutexLocker lock(&m_mutex);
                // Copied so that the list is not locked while the file is written.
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
                // QSaveFile replaces the target only on commit. After an XML error the commit is
                // skipped and an earlier file stays as it was.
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
    // The object has a private destructor, so the caller frees it with Release, not delete. Later
    // changes to the list don't reach it.
    return new KestrelDeviceObject(device);
}

// Blocks on the network, so the tasks call it on a copy with m_mutex released. True needs a
// "result" of 0; a missing one reads as -1. On success the device's type is updated, or kept when
// the answer names none.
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
    // Mutable because the task completes its own copy of the device: online state, type and id.
    Post([this, request, device, autoConnect]() mutable {
        KestrelLogicEvent event;
        event.iEventCode = KestrelLogicEvent::kEventAddDevice;
        event.iRequestID = request;
        // Ports 1 to 65535 pass. A rejected request uses up no device id and leaves the list
        // alone.
        if (m_failRequests || device.strIP.isEmpty() || device.iPort <= 0 || device.iPort > 65535) {
            event.iError = 1;
            Answer(event);
            return;
        }
        // A failed probe does not stop the add; the device is then listed as offline. Without
        // autoConnect it is also offline, with type 0.
        if (autoConnect)
            device.bOnline = ProbeDevice(&device);
        {
            QMutexLocker lock(&m_mutex);
            device.iDeviceID = m_nextID++;
        }
        const bool passwordInFile = StorePassword(device.iDeviceID, device.strPassword);
        bool saved = false;
        {
            QMutexLocker lock(&m_mutex);
            m_devices.insert(device.iDeviceID, device);
            saved = SaveListLocked(device.iDeviceID, passwordInFile);
            // The list in memory must match the file, so a device that could not be saved is taken
            // out again. Its id stays used.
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
        // The probe works on the copy, as holding the lock during network traffic would stall
        // other users of the list.
        const bool online = ProbeDevice(&device);
        {
            QMutexLocker lock(&m_mutex);
            // Looked up again, since the device may have been removed during the probe. Only the
            // two probed fields are written back, so a clock set meanwhile is kept.
            auto it = m_devices.find(id);
            if (it == m_devices.end())
                return;
            it->bOnline = online;
            it->iDeviceType = device.iDeviceType;
        }
        // Sent with m_mutex released, so that a handler can query the device list.
        NotifyStatus(id, online);
    });
    return request;
}

// Rebuilds the whole file from m_devices. Memory doesn't record which passwords live in the file,
// so those entries are first read from the present file and carried over.
bool KestrelLogicService::SaveListLocked(qint64 changedID, bool passwordInFile)
{
    // Passwords live in the credential store; the file keeps one (encoded) only when no store
    // could be reached.

    QJsonObject previous;
    {
        QFile in(DeviceListPath());
        if (in.open(QIODevice::ReadOnly))
            previous = QJsonDocument::fromJson(in.readAll()).object();
    }
    QMap<qint64, QString> fallbacks;
    for (const QJsonValue& value : previous.value(QStringLiteral("devices")).toArray()) {
        const QJsonObject entry = value.toObject();
        // Ids are stored as text; going through QVariant also accepts a number here.
        if (entry.contains(kPasswordFallback))
            fallbacks.insert(entry.value(QStringLiteral("id")).toVariant().toLongLong(),
                             entry.value(kPasswordFallback).toString());
    }

    QJsonArray devices;
    for (const KestrelDevice& device : qAsConst(m_devices)) {
        // Ids are written as text because a JSON number read as a double is exact only up to 2^53.
        // hasPassword tells ReadList to ask the credential store.
        QJsonObject entry{{QStringLiteral("id"), QString::number(device.iDeviceID)},
                          {QStringLiteral("type"), device.iDeviceType},
                          {QStringLiteral("name"), device.strName},
                          {QStringLiteral("ip"), device.strIP},
                          {QStringLiteral("port"), device.iPort},
                          {QStringLiteral("user"), device.strUserName},
                          {QStringLiteral("hasPassword"), !device.strPassword.isEmpty()}};
        // For the changed device passwordInFile alone decides, so a fallback left from before is
        // dropped once it is false. Other devices keep the one they had.
        if (device.iDeviceID == changedID) {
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
    // The old file is replaced only when open, write and commit all succeed; on failure it stays
    // in place and false lets RequestAddDevice undo its insert.
    if (!out.open(QIODevice::WriteOnly) || out.write(QJsonDocument(file).toJson()) < 0 || !out.commit()) {
        qWarning("Logic service: cannot write the device list %s", qPrintable(DeviceListPath()));
        return false;
    }
    return true;
}

// Builds the list without touching the members, so it needs no lock and must be called without
// m_mutex. A missing or unreadable file gives an empty list and a next id of 1.
QMap<qint64, KestrelDevice> KestrelLogicService::ReadList(qint64* nextID)
{
    QMap<qint64, KestrelDevice> devices;
    *nextID = 1;
    QFile in(DeviceListPath());
    if (!in.open(QIODevice::ReadOnly))
        return devices;
    const QJsonObject file = QJsonDocument::fromJson(in.readAll()).object();
    for (const QJsonValue& value : file.value(QStringLiteral("devices")).toArray()) {
        const QJsonObject entry = value.toObject();
        KestrelDevice device;
        device.iDeviceID = entry.value(QStringLiteral("id")).toString().toLongLong();
        // Text that is no number reads as 0 and is skipped; of entries with the same id the first
        // wins.
        if (device.iDeviceID <= 0 || devices.contains(device.iDeviceID))
            continue;
        device.iDeviceType = entry.value(QStringLiteral("type")).toInt();
        device.strName = entry.value(QStringLiteral("name")).toString();
        device.strIP = entry.value(QStringLiteral("ip")).toString();
        device.iPort = entry.value(QStringLiteral("port")).toInt();
        device.strUserName = entry.value(QStringLiteral("user")).toString();
        // The fallback in the file comes first; the credential store is asked only when there is
        // none and a password was recorded.
        if (entry.contains(kPasswordFallback)) {
            device.strPassword = QString::fromUtf8(
                QByteArray::fromBase64(entry.value(kPasswordFallback).toString().toLatin1()));
        } else if (entry.value(QStringLiteral("hasPassword")).toBool()) {
            const qint64 id = device.iDeviceID;
            QString* password = &device.strPassword;
            // Writing through the pointer works because this thread waits until the read is done.
            OnAppThread([id, password](const CredentialStore& store) {
                return store.Read(PasswordKey(id), password);
            });
        }
        // The next id ends up above every id read and not below the stored one: ids 2 and 5 with a
        // stored 3 give 6, with a stored 9 they give 9. Ids of removed devices thus stay unused.
        devices.insert(device.iDeviceID, device);
        *nextID = qMax(*nextID, device.iDeviceID + 1);
    }
    *nextID = qMax(*nextID, file.value(QStringLiteral("nextID")).toString().toLongLong());
    return devices;
}
