#include "BackupJob.h"

#include "BackupArchivePlugin.h"
#include "QRestoreAndBackup.h"

#include <QMetaObject>

#include <atomic>
#include <thread>

struct BackupJob::Run
{
    std::thread thread;
    std::atomic<bool> stop{false};
    std::atomic<bool> running{false};
};

BackupJob::BackupJob(BackupLayout::Half half, const QString& file, const QString& password, QObject* parent)
    : QObject(parent), m_half(half), m_file(file), m_password(password)
{
}

BackupJob::~BackupJob()
{
    Cancel();
    Wait();
}

bool BackupJob::IsRunning() const
{
    return m_run && m_run->running;
}

bool BackupJob::Start()
{
    if (IsRunning())
        return false;
    Wait(); // a finished run's thread is joined before the next one starts
    m_run.reset(new Run);
    m_run->running = true;
    // Read here, on the store's thread; the writer gets only the file list.
    BackupArchive::Sources sources = BackupArchivePlugin::Collect(m_half, m_file);
    sources.password = m_password;
    Run* run = m_run.get();
    const BackupLayout::Half half = m_half;
    m_run->thread = std::thread([this, run, half, sources] {
        BackupArchive::Progress progress;
        progress.report = QRestoreAndBackup::InWholePercent([this](int percent) {
            QMetaObject::invokeMethod(
                this, [this, percent] { emit SignalProgress(percent); }, Qt::QueuedConnection);
        });
        progress.stop = [run] { return run->stop.load(); };
        const int result = BackupArchivePlugin::WriteSources(half, sources, progress);
        // The job runs until its end is handled on its own thread: a new Start, or the job's
        // end, can then never come between the write and the signal that tells of it.
        QMetaObject::invokeMethod(
            this,
            [this, run, result] {
                Wait();
                run->running = false;
                emit SignalFinished(result);
            },
            Qt::QueuedConnection);
    });
    return true;
}

void BackupJob::Cancel()
{
    if (m_run)
        m_run->stop = true;
}

void BackupJob::Wait()
{
    if (m_run && m_run->thread.joinable())
        m_run->thread.join();
}
