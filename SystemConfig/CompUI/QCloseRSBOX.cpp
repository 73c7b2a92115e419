/*
 * Shuts down the RS-BOX recorder on this machine, by a power-off command through the device SDK or
 * by ending its processes. run() works on the new thread, passes the device lookup to the object's
 * own thread through SignalGetInfo and blocks on m_semaphore. OnGetInfo, helped by OnTimer while
 * the device is still being added or connected, reads the version and then releases the semaphore,
 * after which CloseRecorder picks the way to close. Stop releases the same semaphore with m_bStop
 * set, which ends the run early. Values that cross the threads are atomics, guarded by m_addMutex,
 * or written before the release.
 */
#include "QCloseRSBOX.h"

#include "KestrelLogicService.h"
#include "KtPrintLog.h"
#include "LocalAddresses.h"
#include "ProcessList.h"
#include "QSystem.h"
#include "SystemConfigHostServices.h"
#include "VqSdk.h"

#include <QMutexLocker>
#include <QTimer>

using SystemConfigUI::SystemConfigHostServices;

namespace {

// Both names are matched with contains(), so a longer process name that includes one of them
// matches as well.
const QString kRecorderProcess = QStringLiteral("RS-BOX.exe");
const QString kCompanionProcess = QStringLiteral("Sentry.exe");
const QString kLocalHost = QStringLiteral("127.0.0.1");

KestrelLogicService* LogicService()
{
    return static_cast<KestrelLogicService*>(SystemConfigHostServices::LogicService());
}

} // namespace

// The object belongs to the thread that creates it, so signals emitted in run() are queued and
// their slots execute there, not in the worker.
QCloseRSBOX::QCloseRSBOX(QObject* parent) : QThread(parent), m_timer(new QTimer(this))
{
    m_localAddresses << kLocalHost;
    m_localAddresses << LocalAddresses::IPv4();
    if (KestrelLogicService* logic = LogicService())
        logic->RegisterObserver(this);
    connect(this, &QCloseRSBOX::SignalLogStr, this, &QCloseRSBOX::OnLog);
    connect(this, &QCloseRSBOX::SignalGetInfo, this, &QCloseRSBOX::OnGetInfo);
    connect(m_timer, &QTimer::timeout, this, &QCloseRSBOX::OnTimer);
}

QCloseRSBOX::~QCloseRSBOX()
{
    // A QThread must not be destroyed while it runs, so Stop below waits for run() to return.
    if (KestrelLogicService* logic = LogicService())
        logic->UnregisterObserver(this);
    Stop();
}

void QCloseRSBOX::Stop()
{
    // The flag is set before the release, so run() sees it as soon as it wakes. It is cleared only
    // at the end, once wait() has returned. Call this from the object's own thread, where m_timer
    // lives, and not from run().
    if (isRunning()) {
        m_bStop = true;
        m_semaphore.release();
        wait();
    }
    // A release the ended run did not take must not let the next run go on unasked.
    m_semaphore.tryAcquire(m_semaphore.available());
    m_bWaiting = false;
    m_timer->stop();
    ResetDevice();
    m_bStop = false;
}

// Here -1 means not known yet: no version read, no device ID, no add request sent. Stop calls this
// after the worker has ended, so nothing reads m_device meanwhile.
void QCloseRSBOX::ResetDevice()
{
    m_device = RecorderDevice();
    m_iVersion = -1;
    m_iDeviceID = -1;
    m_bAddFailed = false;
    QMutexLocker lock(&m_addMutex);
    m_iAddRequest = -1;
    m_earlyAddAnswers.clear();
}

void QCloseRSBOX::ReleaseWaitingCheck()
{
    // The exchange lets one caller win: of two calls during the same wait, the second finds false
    // and adds no extra release.
    if (m_bWaiting.exchange(false))
        m_semaphore.release();
}

void QCloseRSBOX::run()
{
    // False also covers a recorder without its companion, which IsRecorderRunning has already
    // ended by itself.
    if (!IsRecorderRunning()) {
        emit SignalLogStr(QStringLiteral("Is not running."), 1);
        return;
    }
    // Must be set before the signal goes out, because OnGetInfo returns at once when nobody waits.
    m_bWaiting = true;
    emit SignalGetInfo();
    // The 3000 ms cover the lookup, a possible add or connect, and the version query together.
    bool acquired = m_semaphore.tryAcquire(1, kWaitForInfoMs);
    // The GUI side let the check go on just as the wait ran out: its release is on the way.
    if (!acquired && !m_bWaiting.exchange(false)) {
        m_semaphore.acquire();
        acquired = true;
    }
    // Stop releases the semaphore without touching this flag, so it is cleared here for that case.
    m_bWaiting = false;
    // Checked before the time-out, so a stopped run leaves the processes alone.
    if (m_bStop) {
        emit SignalLogStr(QStringLiteral("Be stoped."), 1);
        return;
    }
    if (!acquired) {
        KillRecorderProcesses();
        emit SignalLogStr(QStringLiteral("Wait for more than 3 seconds!"), 1);
        return;
    }
    CloseRecorder();
}

// The companion decides the result. Both running, or the companion alone, gives true; neither
// gives false; the recorder alone is ended here and gives false, so run() has nothing left to do.
bool QCloseRSBOX::IsRecorderRunning()
{
    bool recorder = false;
    bool companion = false;
    const QVector<ProcessList::Entry> processes = ProcessList::Snapshot();
    for (const ProcessList::Entry& process : processes) {
        if (process.strName.contains(kRecorderProcess))
            recorder = true;
        else if (process.strName.contains(kCompanionProcess))
            companion = true;
    }
    if (recorder && !companion) {
        KillRecorderProcesses();
        emit SignalLogStr(QStringLiteral("Err rsbox exist along!"), 0);
        return false;
    }
    return companion;
}

bool QCloseRSBOX::KillRecorderProcesses()
{
    // The worker calls this from run() and the object's thread from OnGetInfo, so the lock keeps
    // the two passes apart.
    QMutexLocker lock(&m_killMutex);
    bool opened = false;
    QStringList errors;
    const QVector<ProcessList::Entry> processes = ProcessList::Snapshot();
    for (const ProcessList::Entry& entry : processes) {
        if (!entry.strName.contains(kRecorderProcess) && !entry.strName.contains(kCompanionProcess))
            continue;
        ProcessList::Process process;
        if (!process.Open(entry.iProcessID))
            continue;
        // The result tells that at least one process could be opened, not that it ended; failures
        // are only reported through the log signal.
        opened = true;
        if (!process.Terminate())
            errors << QStringLiteral("Err close %1 failed!").arg(entry.strName);
        if (!process.Close())
            errors << QStringLiteral("Err close %1 failed!").arg(entry.strName);
    }
    for (const QString& error : qAsConst(errors))
        emit SignalLogStr(error, 0);
    return opened;
}

void QCloseRSBOX::OnGetInfo()
{
    // The run was stopped before this request came through: nobody waits for the answer.
    if (!m_bWaiting)
        return;
    m_timer->stop();
    // Stop may be called from here although it waits for the worker: run() is blocked on the
    // semaphore, which Stop releases first.
    KestrelLogicService* logic = LogicService();
    if (!logic) {
        Stop();
        return;
    }
    QVector<qint64> ids;
    if (logic->GetDeviceIDList(&ids) != 0) {
        Stop();
        return;
    }
    bool found = false;
    int type = 0;
    for (qint64 id : qAsConst(ids)) {
        KestrelDeviceObject* device = logic->GetDeviceObject(id);
        if (!device)
            continue;
        const int deviceType = device->GetDeviceType();
        const QString ip = device->GetIP();
        const int port = device->GetPort();
        const QString userName = device->GetUserName();
        const QString password = device->GetPassword();
        const bool online = device->IsOnline();
        // All fields are copied out before this, since the device object is not used once
        // released.
        device->Release();
        if (!m_localAddresses.contains(ip))
            continue;
        m_iDeviceID = id;
        m_device.iPort = port;
        m_device.strIP = ip;
        m_device.strUserName = userName;
        m_device.strPassword = password;
        m_device.bOnline = online;
        type = deviceType;
        found = true;
        break;
    }

    // No local device is registered, so one is added with the saved port and login; without a
    // device ID the version cannot be queried.
    if (!found) {
        emit SignalLogStr(QStringLiteral("Device is not exist."), 1);
        const QSystem* store = QSystem::GetInstance();
        m_device.iPort = store->iRSBOXPort;
        m_device.strIP = kLocalHost;
        m_device.strUserName = store->strRSBOXUserName;
        m_device.strPassword = store->strRSBOXPassword;
        const int request = logic->RequestAddDevice(1, m_device.strIP, m_device.strIP, m_device.iPort,
                                                    m_device.strUserName, m_device.strPassword, 1, 0);
        {
            // The answer can arrive before the request number is known. If request 7 is answered
            // early, OnLogicEvent keeps it under 7 and the device ID is picked up here; kept
            // answers to other requests are dropped.
            QMutexLocker lock(&m_addMutex);
            m_iAddRequest = request;
            const auto early = m_earlyAddAnswers.constFind(request);
            if (early != m_earlyAddAnswers.constEnd())
                m_iDeviceID = *early;
            m_earlyAddAnswers.clear();
        }
        m_timer->start(kPollMs);
        return;
    }

    if (type != kRecorderDeviceType)
        emit SignalLogStr(QStringLiteral("Local device ip: %1 is not rs-box. Type: %2.")
                              .arg(m_device.strIP, QString::number(type)),
                          1);
    emit SignalLogStr(
        QStringLiteral("Local device ip: %1:%2.").arg(m_device.strIP, QString::number(m_device.iPort)), 1);
    if (m_device.bOnline) {
        if (QueryRecorderVersion() == 0) {
            emit SignalLogStr(QStringLiteral("Device is exist and online.And version is acquired."), 1);
            ReleaseWaitingCheck();
        } else {
            emit SignalLogStr(QStringLiteral("Device is exist and online.But version is not acquired."), 1);
            // The processes are ended before Stop, because a stopped run() returns without closing
            // anything.
            KillRecorderProcesses();
            Stop();
        }
        return;
    }
    emit SignalLogStr(QStringLiteral("Device is exist but is not online."), 1);
    // The ID is known already, so OnTimer queries the version on each tick until the connection
    // lets it succeed.
    logic->RequestConnectDevice(m_iDeviceID);
    m_timer->start(kPollMs);
}

int QCloseRSBOX::OnLogicEvent(const KestrelLogicEvent& event)
{
    if (event.iEventCode != KestrelLogicEvent::kEventAddDevice)
        return 0;
    if (event.iError != 0) {
        // Only noted here; OnTimer sees it on its next tick and stops the check.
        m_bAddFailed = true;
        return 0;
    }
    // Holding the lock over the test and the store keeps OnGetInfo from setting the request number
    // in between, which would lose the answer.
    QMutexLocker lock(&m_addMutex);
    if (m_iAddRequest == -1)
        m_earlyAddAnswers.insert(event.iRequestID, event.iResult); // the request has not returned yet
    else if (event.iRequestID == m_iAddRequest)
        m_iDeviceID = event.iResult;
    return 0;
}

void QCloseRSBOX::OnTimer()
{
    if (m_bAddFailed) {
        emit SignalLogStr(QStringLiteral("Add device failed."), 1);
        m_timer->stop();
        Stop();
        return;
    }
    // After the wait ran out the recorder's processes are ended; asking it on only blocks this thread.
    if (!m_bWaiting) {
        m_timer->stop();
        return;
    }
    // While the ID is -1 the add answer is still due, and a failed query is simply tried again 300
    // ms later.
    if (m_iDeviceID != -1 && QueryRecorderVersion() == 0) {
        m_timer->stop();
        ReleaseWaitingCheck();
    }
}

// Returns 0 on success, -1 without a query interface, or else the SDK's result. m_iVersion changes
// only on success.
int QCloseRSBOX::QueryRecorderVersion()
{
    auto* query = static_cast<VqSdk::IDevConfigQuery*>(SystemConfigHostServices::DeviceConfigQuery());
    if (!query)
        return -1;
    VqSdk::DevConfig_Device config(m_iDeviceID, true);
    const int result = query->GetDevConfig(&config);
    if (result != 0) {
        emit SignalLogStr(QStringLiteral("Get version failed."), 1);
        return result;
    }
    emit SignalLogStr(QStringLiteral("Get version successed."), 1);
    m_iVersion = config.iVersion;
    return 0;
}

void QCloseRSBOX::CloseRecorder()
{
    // Version 30 takes the power-off command, 29 has its processes ended. OnGetInfo or OnTimer
    // filled m_device and m_iVersion before the release that let the worker get here.
    if (m_iVersion >= kPowerOffVersion) {
        const VqSdk::DevLogin_Info login(m_iDeviceID, m_device.strIP, m_device.iPort, m_device.strUserName,
                                         m_device.strPassword, 0, 0);
        VqSdk::DevConfigEx_RSBOXPowerOff powerOff(login, true);
        auto* set = static_cast<VqSdk::IDevConfigSet*>(SystemConfigHostServices::DeviceConfigSet());
        // A missing interface counts as a failed command, so the processes are ended in that case
        // too.
        const int result = set ? set->SetDevConfigEx(&powerOff) : -1;
        if (result != 0) {
            KillRecorderProcesses();
            emit SignalLogStr(QStringLiteral("ERR Close RS-BOX service failed!"), 0);
        } else {
            emit SignalLogStr(QStringLiteral("New version closed."), 1);
        }
        return;
    }
    KillRecorderProcesses();
    emit SignalLogStr(QStringLiteral("Oleder version closed."), 1);
}

void QCloseRSBOX::OnLog(QString text, int level)
{
    // Level 0 marks errors and is the only level written; progress messages sent with 1 are
    // dropped here.
    if (level != 0)
        return;
    ktl::KtPrintLog::instance()->Log("SystemConfig\\CompUI\\QSystemRestoreBackup", 1461, "QCloseRSBOX::OnLog",
                                     "", 6, text);
}
