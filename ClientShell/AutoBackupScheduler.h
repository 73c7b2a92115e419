#pragma once

#include <QDateTime>
#include <QObject>

#include <memory>

class BackupJob;
class QTimer;

// Runs the automatic backups of both halves from the stored schedules: every day, week or
// month at the stored time, into the half's backup folder, keeping the newest ten of each.
// A scheduled time without an automatic backup since then is caught up once, so a client
// that was not running at that time backs up at its next start. The settings are read at
// every tick, so a saved change takes effect without a restart. A backup is written off the GUI
// thread; destroying the scheduler stops a running one, which then leaves no file. A half set
// to encrypt its backups is sealed with its stored password; without one no backup is made.
class AutoBackupScheduler : public QObject
{
    Q_OBJECT
public:
    enum Half
    {
        Data = 0,
        PlatformConfig = 1
    };
    static constexpr int kKeep = 10;
    // The result of a backup not made because it is to be encrypted and no password is stored.
    static constexpr int kNoPassword = 100;

    explicit AutoBackupScheduler(QObject* parent = nullptr);
    ~AutoBackupScheduler() override;

    // Ticks at once, then every tickMs.
    void Start(int tickMs = 20000);
    // Starts the backups that are due; the number started. Each one's result is signalled when
    // it has been written. A half whose last backup is still being written is not started again.
    int Tick(const QDateTime& now);
    bool IsRunning() const;

    // The latest scheduled time not after now; invalid when the schedule is not understood.
    // period 0 every day, 1 every week (weekDay 0 Sunday to 6 Saturday), 2 every month (on
    // monthDay, or the month's last day when it is shorter).
    static QDateTime LatestScheduledTime(int period, int weekDay, const QString& monthDay,
                                         const QString& time, const QDateTime& now);
    // The name of an automatic backup made at that time, and the time back from such a name.
    static QString BackupFileName(Half half, const QDateTime& at);
    static QDateTime TimeOfBackupFile(Half half, const QString& fileName);

signals:
    void SignalBackupFinished(int half, const QString& file, int result);

private:
    bool TickHalf(Half half, const QDateTime& now);

    QTimer* m_timer = nullptr;
    // The scheduled time last tried for each half, so a failing backup is not retried at every
    // tick.
    QDateTime m_attempted[2];
    std::unique_ptr<BackupJob> m_jobs[2];
};
