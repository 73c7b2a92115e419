#pragma once

#include "IKestrelLogicObserver.h"
#include "SystemConfigUIExport.h"

#include <QMap>
#include <QMutex>
#include <QSemaphore>
#include <QString>
#include <QStringList>
#include <QThread>

#include <atomic>

class QTimer;

// Stops the local recorder service ("RS-BOX.exe" with its companion "Sentry.exe") before the
// client restarts after a restore: a recorder of version 30 or newer is powered off through
// the device SDK, an older one or one that cannot be reached has its processes ended. The
// outcome goes to the log only; callers wait for finished().
class SYSTEMCONFIGUI_EXPORT QCloseRSBOX : public QThread, public IKestrelLogicObserver
{
    Q_OBJECT
public:
    static constexpr int kRecorderDeviceType = 15;
    static constexpr int kPowerOffVersion = 30;
    static constexpr int kWaitForInfoMs = 3000;
    static constexpr int kPollMs = 300;

    explicit QCloseRSBOX(QObject* parent = nullptr);
    ~QCloseRSBOX() override;

    // Ends a running check (it logs "Be stoped.") and waits for it; resets the recorder record.
    void Stop();

    int OnLogicEvent(const KestrelLogicEvent& event) override;

signals:
    void SignalGetInfo();
    void SignalLogStr(QString text, int level);

private slots:
    void OnGetInfo();
    void OnTimer();
    void OnLog(QString text, int level);

protected:
    void run() override;

private:
    // The recorder device as the client's device list knows it.
    struct RecorderDevice
    {
        int iPort = -1;
        bool bOnline = false;
        QString strIP;
        QString strUserName;
        QString strPassword;
    };

    bool IsRecorderRunning();
    bool KillRecorderProcesses();
    void CloseRecorder();
    int QueryRecorderVersion();
    // Lets the waiting check go on; dropped when nothing waits (e.g. after its time-out).
    void ReleaseWaitingCheck();
    void ResetDevice();

    std::atomic_bool m_bStop{false};
    QSemaphore m_semaphore;
    std::atomic_bool m_bWaiting{false};
    QMutex m_killMutex;
    QTimer* m_timer = nullptr;
    QStringList m_localAddresses;

    RecorderDevice m_device;
    std::atomic_int m_iVersion{-1};
    std::atomic<qint64> m_iDeviceID{-1};
    std::atomic_bool m_bAddFailed{false};
    // The pending add request, and add answers that came before its number was known.
    QMutex m_addMutex;
    int m_iAddRequest = -1;
    QMap<int, qint64> m_earlyAddAnswers;
};
