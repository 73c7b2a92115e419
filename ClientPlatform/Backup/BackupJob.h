#pragma once

#include "BackupLayout.h"
#include "HarrierDeskClientExport.h"

#include <QObject>
#include <QString>

#include <memory>

// One backup of a half, written off the calling thread. What it holds is found at Start, on
// the thread that owns the settings store (the GUI thread); the archive is then written on a
// thread of its own, which touches neither the store nor any widget. Progress and the end are
// signalled on the job's thread. Destroying a running job stops it and waits: a stopped
// backup leaves nothing under its name.
class HDCLIENT_EXPORT BackupJob : public QObject
{
    Q_OBJECT
public:
    // An empty password writes the backup as it is; any other encrypts it.
    BackupJob(BackupLayout::Half half, const QString& file, const QString& password = QString(),
              QObject* parent = nullptr);
    ~BackupJob() override;

    BackupLayout::Half Half() const { return m_half; }
    QString File() const { return m_file; }
    bool IsRunning() const;

    // False when it already runs.
    bool Start();
    // Asks a running backup to stop; it then finishes with BackupArchive::Cancelled.
    void Cancel();
    // Blocks until a running backup has finished; its signals come when control returns to the
    // event loop.
    void Wait();

signals:
    // Whole percent steps only, so a large backup does not flood the event loop.
    void SignalProgress(int percent);
    // A BackupArchive::WriteResult: 0 when the file was written.
    void SignalFinished(int result);

private:
    struct Run;
    const BackupLayout::Half m_half;
    const QString m_file;
    const QString m_password;
    std::unique_ptr<Run> m_run;
};
