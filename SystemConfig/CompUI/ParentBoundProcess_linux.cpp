#include "ParentBoundProcess.h"

#include <QCoreApplication>

#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

ParentBoundProcess::ParentBoundProcess(QObject* parent)
    : QProcess(parent), m_parentPid(QCoreApplication::applicationPid())
{
}

// Runs in the forked child before the program starts: only async-signal-safe calls here.
void ParentBoundProcess::setupChildProcess()
{
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // The client may have died between the fork and the line above.
    if (getppid() != static_cast<pid_t>(m_parentPid))
        _exit(127);
}
