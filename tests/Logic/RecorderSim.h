#pragma once

// A recorder-sim run by a test: started under a process name, ended with the test's process
// and killed when the object goes, so a failing test leaves no recorder behind.
#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

#include <memory>

class RecorderSim
{
public:
    struct Options
    {
        QString strName;
        int iVersion = 30;
        bool bAnswer = true;
        qint64 iFollow = 0; // end with this process, as the recorder's companion does
        QString strPassword = QStringLiteral("qorvu");
    };

    ~RecorderSim()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }

    // Starts it and waits until it serves; the port it listens on, or 0.
    int Start(const Options& options)
    {
        QStringList arguments{QStringLiteral("--parent"), QString::number(QCoreApplication::applicationPid()),
                              QStringLiteral("--version"), QString::number(options.iVersion)};
        if (!options.strName.isEmpty())
            arguments << QStringLiteral("--name") << options.strName;
        if (!options.bAnswer)
            arguments << QStringLiteral("--no-answer");
        if (options.iFollow)
            arguments << QStringLiteral("--follow") << QString::number(options.iFollow);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("RECORDER_SIM_PASSWORD"), options.strPassword);
        m_process.setProcessEnvironment(environment);
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(QStringLiteral(RECORDER_SIM), arguments);
        if (!m_process.waitForStarted(10000))
            return 0;
        while (!m_process.canReadLine()) {
            if (!m_process.waitForReadyRead(10000))
                return 0;
        }
        const QList<QByteArray> ready = m_process.readLine().trimmed().split(' ');
        m_iPort = ready.size() == 2 && ready.at(0) == "ready" ? ready.at(1).toInt() : 0;
        return m_iPort;
    }

    qint64 Pid() const { return m_process.processId(); }
    int Port() const { return m_iPort; }
    QProcess& Process() { return m_process; }

    // Waits for it to end; true when it ended by itself (powered off), false when killed.
    bool WaitEnded(bool* normal = nullptr)
    {
        if (m_process.state() != QProcess::NotRunning && !m_process.waitForFinished(10000))
            return false;
        if (normal)
            *normal = m_process.exitStatus() == QProcess::NormalExit && m_process.exitCode() == 0;
        return true;
    }

private:
    QProcess m_process;
    int m_iPort = 0;
};
