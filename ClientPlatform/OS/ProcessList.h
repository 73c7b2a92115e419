#pragma once

#include "HarrierDeskClientExport.h"

#include <QString>
#include <QVector>

// The processes of this machine and ending one: a Linux and a Windows unit behind this header.
namespace ProcessList {

struct Entry
{
    qint64 iProcessID = 0;
    QString strName; // as the operating system reports it
};

// One walk over the running processes.
HDCLIENT_EXPORT QVector<Entry> Snapshot();

// A process opened for ending it.
class HDCLIENT_EXPORT Process
{
public:
    Process() = default;
    ~Process();
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    // False when the process is gone or may not be ended by us.
    bool Open(qint64 processID);
    // Ends the process at once, with exit code 0 where the system takes one.
    bool Terminate();
    bool Close();

private:
    qint64 m_processID = 0;
    qintptr m_handle = -1;
};

// Test seam: while set (non-zero), Snapshot lists only the children of that process, so tests
// that run side by side see only the processes they started.
HDCLIENT_EXPORT void SetTestScope(qint64 parentProcessID);

} // namespace ProcessList
