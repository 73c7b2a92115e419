#pragma once

#include <QProcess>

// A process that does not outlive the client: where the platform allows it, the program is
// killed when the client ends, so no archiver is left running with a package password on its
// command line.
class ParentBoundProcess : public QProcess
{
public:
    explicit ParentBoundProcess(QObject* parent = nullptr);

protected:
    void setupChildProcess() override;

private:
    qint64 m_parentPid; // the client, as the child must find it
};
