// The process list reports names as the kernel keeps them and ends processes it opened.
#include "ProcessList.h"
#include "RecorderSim.h"

#include <QFile>
#include <QtTest>

#include <csignal>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Takes a new snapshot on each call, so QTRY_VERIFY can poll it. The name is written only when the
// process is found; on false it keeps its old value.
bool Listed(qint64 pid, QString* name = nullptr)
{
    const QVector<ProcessList::Entry> processes = ProcessList::Snapshot();
    for (const ProcessList::Entry& process : processes) {
        if (process.iProcessID != pid)
            continue;
        if (name)
            *name = process.strName;
        return true;
    }
    return false;
}

} // namespace

class tst_ProcessList : public QObject
{
    Q_OBJECT

private slots:
    // Runs even when a check fails midway, so the scope set by testScopeListsOnlyOurChildren does
    // not reach the tests after it.
    void cleanup() { ProcessList::SetTestScope(0); }

    void listsTheNameTheKernelKeeps_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("listed");
        QTest::newRow("recorder") << "RS-BOX.exe"
                                  << "RS-BOX.exe";
        QTest::newRow("companion") << "Sentry.exe"
                                   << "Sentry.exe";
        // Linux keeps a process name in 16 bytes with the final zero: "RS-BOX.exe" is 10 bytes and
        // "-with" adds 5, which makes 15.
        QTest::newRow("cut to 15 bytes") << "RS-BOX.exe-with-a-long-tail"
                                         << "RS-BOX.exe-with";
        // /proc/PID/stat puts the name in parentheses, so a reader that stopped at the first ")"
        // would get "a (b".
        QTest::newRow("spaces and parenthesis") << "a (b) c"
                                                << "a (b) c";
    }

    void listsTheNameTheKernelKeeps()
    {
        QFETCH(QString, name);
        QFETCH(QString, listed);
        RecorderSim sim;
        QVERIFY(sim.Start({name}));
        QString seen;
        QVERIFY(Listed(sim.Pid(), &seen));
        QCOMPARE(seen, listed);
        QVERIFY(Listed(QCoreApplication::applicationPid()));
    }

    void testScopeListsOnlyOurChildren()
    {
        RecorderSim sim;
        QVERIFY(sim.Start({QStringLiteral("Sentry.exe")}));
        ProcessList::SetTestScope(QCoreApplication::applicationPid());
        QVERIFY(Listed(sim.Pid()));
        // The test is not its own child, so the scope hides it, while the test above finds it with
        // no scope set.
        QVERIFY(!Listed(QCoreApplication::applicationPid()));
    }

    void endsAnOpenedProcess()
    {
        RecorderSim sim;
        QVERIFY(sim.Start({QStringLiteral("RS-BOX.exe")}));
        ProcessList::Process process;
        QVERIFY(process.Open(sim.Pid()));
        QVERIFY(process.Terminate());
        QVERIFY(process.Close());
        // Starts as true so that the false checked below must come from WaitEnded(). QProcess
        // reports a process ended by a signal as CrashExit.
        bool normal = true;
        QVERIFY(sim.WaitEnded(&normal));
        QVERIFY(!normal);
        QCOMPARE(sim.Process().exitStatus(), QProcess::CrashExit);
    }

    void endedProcessesAreNeitherListedNorOpened()
    {
        RecorderSim sim;
        QVERIFY(sim.Start({QStringLiteral("RS-BOX.exe")}));
        const qint64 pid = sim.Pid();
        {
            ProcessList::Process process;
            QVERIFY(process.Open(pid));
            QVERIFY(process.Terminate());
        }
        // Until its parent collects it the process is a zombie: ended, so not listed.
        QTRY_VERIFY(!Listed(pid));
        QVERIFY(sim.WaitEnded());
        // An object whose Open() failed holds no process, so Terminate() and Close() must report
        // false too.
        ProcessList::Process gone;
        QVERIFY(!gone.Open(pid));
        QVERIFY(!gone.Terminate());
        QVERIFY(!gone.Close());
    }

    // A child nobody collects stays a zombie: ended, and so not listed as running.
    void zombiesAreNotListed()
    {
        // Forked directly because QProcess collects its children by itself, which would remove the
        // zombie this test needs.
        const pid_t child = fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            prctl(PR_SET_NAME, "RS-BOX.exe", 0, 0, 0);
            // The child is a copy of the test program and must never leave this loop, or it would
            // run the remaining tests a second time. pause() returns after a handled signal, hence
            // the loop.
            for (;;)
                pause();
        }
        QTRY_VERIFY(Listed(child));
        QCOMPARE(::kill(child, SIGKILL), 0);
        siginfo_t info{};
        // Waits for the end without collecting it.
        QCOMPARE(waitid(P_PID, id_t(child), &info, WEXITED | WNOWAIT), 0);
        // The answer is stored and the child collected before the check, because a failing QVERIFY
        // returns at once and would leave the zombie behind.
        const bool listed = Listed(child);
        waitpid(child, nullptr, 0);
        QVERIFY(!listed);
    }
};

QTEST_GUILESS_MAIN(tst_ProcessList)
#include "tst_ProcessList.moc"
