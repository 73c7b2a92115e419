#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// The client shell (HARRIER_SHELL_PATH, set by the test's build) run as a process to its end.
struct ShellRun
{
    int exitCode = -1; // -1 when the shell crashed or did not end
    QString out;
    QString err;
};

inline ShellRun RunClientShell(const QStringList& arguments,
                               const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment())
{
    QProcess shell;
    shell.setProcessEnvironment(env);
    shell.start(QStringLiteral(HARRIER_SHELL_PATH), arguments);
    ShellRun run;
    if (!shell.waitForFinished(120000)) {
        shell.kill();
        shell.waitForFinished();
        run.err = QStringLiteral("the shell did not end");
        return run;
    }
    run.exitCode = shell.exitStatus() == QProcess::NormalExit ? shell.exitCode() : -1;
    run.out = QString::fromLocal8Bit(shell.readAllStandardOutput());
    run.err = QString::fromLocal8Bit(shell.readAllStandardError());
    return run;
}
