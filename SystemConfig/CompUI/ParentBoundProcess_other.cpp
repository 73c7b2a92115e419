#include "ParentBoundProcess.h"

#include <QCoreApplication>

ParentBoundProcess::ParentBoundProcess(QObject* parent)
    : QProcess(parent), m_parentPid(QCoreApplication::applicationPid())
{
}

// No parent-death signal here; the program ends on its own.
void ParentBoundProcess::setupChildProcess()
{
    Q_UNUSED(m_parentPid);
}
