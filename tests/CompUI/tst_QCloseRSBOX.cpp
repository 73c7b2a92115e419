// The local recorder shutdown worker against real recorder-sim processes named "RS-BOX.exe"
// and "Sentry.exe", the logic service stand-in and its device SDK.
#include "KestrelDeviceSdk.h"
#include "KestrelLogicService.h"
#include "KtPrintLog.h"
#include "Logic/RecorderSim.h"
#include "ProcessList.h"
#include "QCloseRSBOX.h"
#include "QSystem.h"
#include "SystemConfigHostServices.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QSet>
#include <QtTest>

#include <unistd.h>

using SystemConfigUI::SystemConfigHostServices;

namespace {

// How the local recorder stands in the device list before the worker starts. With Absent,
// recorderIsClosed() skips ListRecorder(), so the run has to add the device itself. The value
// travels through an int column, hence the int(...) in the data rows.
enum Listed
{
    Online,
    Offline,
    Absent
};

// The worker's log texts in the order they were given, collected on this thread.
class LogCollector : public QObject
{
public:
    // The queued connection with this object as context runs the lambda in the thread that owns
    // the collector. So texts needs no lock, but a text arrives only once that thread handles its
    // events, and a test has to pump them before it compares.
    explicit LogCollector(QCloseRSBOX* worker)
    {
        connect(
            worker, &QCloseRSBOX::SignalLogStr, this, [this](const QString& text, int) { texts << text; },
            Qt::QueuedConnection);
    }
    QStringList texts;
};

// The texts that reach the client log.
const QStringList kErrorTexts{QStringLiteral("Err rsbox exist along!"),
                              QStringLiteral("ERR Close RS-BOX service failed!")};

// Gives the found texts in the order of kErrorTexts, once each, however often or in what order
// they stand in the log. A log file that can't be opened counts as no errors, which is the normal
// case after init() has removed it.
QStringList LoggedErrors()
{
    QFile file(ktl::KtPrintLog::LogFilePath());
    QStringList found;
    if (!file.open(QIODevice::ReadOnly))
        return found;
    const QString log = QString::fromUtf8(file.readAll());
    for (const QString& text : kErrorTexts) {
        if (log.contains(text))
            found << text;
    }
    return found;
}

// Lists a recorder at the loopback address, so the worker takes it for the local one. The type is
// a parameter because one row lists a different device type at that address.
qint64 ListRecorder(int port, int type, bool online, const QString& password = QStringLiteral("qorvu"))
{
    KestrelDevice device;
    device.iDeviceType = type;
    device.strName = QStringLiteral("RS-BOX");
    device.strIP = QStringLiteral("127.0.0.1");
    device.iPort = port;
    device.strUserName = QStringLiteral("admin");
    device.strPassword = password;
    device.bOnline = online;
    return KestrelLogicService::GetInstance()->AddDevice(device);
}

// Set by tests/Support/in-own-pid-namespace.sh: "1" in a PID namespace of its own, "0" not.
QByteArray OwnPidNamespace()
{
    return qgetenv("HARRIER_OWN_PID_NAMESPACE");
}

// Waits until the worker's run has ended and its last texts have arrived.
bool WaitFinished(QCloseRSBOX& worker)
{
    // Polls with qWait() instead of blocking in QThread::wait(), because the run queues requests
    // to this thread and could not go on while it sleeps. After 30 seconds the loop gives up and
    // the function returns false, so a hanging run fails the caller's QVERIFY.
    QDeadlineTimer deadline(30000);
    while (!worker.isFinished() && !deadline.hasExpired())
        QTest::qWait(20);
    // Delivers what the run queued for this thread, and what that in turn queued.
    for (int round = 0; round < 3; ++round)
        QCoreApplication::sendPostedEvents();
    return worker.isFinished();
}

} // namespace

class tst_QCloseRSBOX : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // The entries are filled in again before each test, since recorderIsClosed() and
        // withoutLogicServiceTheRunStops() put nullptr into one of them and leave it there.
        SystemConfigHostServices& services = SystemConfigHostServices::Instance();
        services.entries[SystemConfigHostServices::kLogicService] = KestrelLogicService::GetInstance();
        services.entries[SystemConfigHostServices::kDeviceConfigQuery] =
            KestrelDeviceSdk::GetInstance()->ConfigQuery();
        services.entries[SystemConfigHostServices::kDeviceConfigSet] =
            KestrelDeviceSdk::GetInstance()->ConfigSet();
        // Other runs start recorders beside this one. In a PID namespace of its own the worker
        // walks the whole list, as in the field; elsewhere it sees only the recorders we started.
        ProcessList::SetTestScope(OwnPidNamespace() == "1" ? 0 : QCoreApplication::applicationPid());
        KestrelLogicService::GetInstance()->RemoveAllDevices();
        KestrelLogicService::GetInstance()->SetFailRequests(false);
        // LoggedErrors() searches the whole file, so a text left by an earlier test would be
        // counted for the next one.
        QFile::remove(ktl::KtPrintLog::LogFilePath());
    }

    // Runs even when a QVERIFY has left the test early, so failing requests and a changed login
    // don't reach the next test. The settings store is one shared object; the three login fields
    // are put back from a default-constructed record.
    void cleanup()
    {
        KestrelLogicService::GetInstance()->SetFailRequests(false);
        QSystem* store = QSystem::GetInstance();
        const SystemSettingsRecord defaults;
        store->iRSBOXPort = defaults.iRSBOXPort;
        store->strRSBOXUserName = defaults.strRSBOXUserName;
        store->strRSBOXPassword = defaults.strRSBOXPassword;
    }

    // Runs without a credential store, so a changed password goes (encoded) into the file.
    void storedLoginKeepsItsPasswordOutOfTheFile_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("inFile");
        QTest::newRow("factory password") << "qorvu" << false;
        QTest::newRow("changed password") << "recorder-Pa55" << true;
    }

    void storedLoginKeepsItsPasswordOutOfTheFile()
    {
        QFETCH(QString, password);
        QFETCH(bool, inFile);
        QSystem* store = QSystem::GetInstance();
        store->iRSBOXPort = 40001;
        store->strRSBOXUserName = QStringLiteral("operator");
        store->strRSBOXPassword = password;
        // The first half checks the written bytes, the second half that LoadConfing() reads them
        // back.
        QVERIFY(store->WriteNorConfig());
        QFile file(QSystem::SettingsFilePath(QStringLiteral("NorConfig")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QVERIFY(bytes.contains("40001"));
        QVERIFY(bytes.contains("\"operator\""));
        // The fallback key is expected only for a changed password: the "qorvu" row wants it
        // absent, the "recorder-Pa55" row wants it present. The next check holds for both rows:
        // the password must not stand in the file as plain text.
        QCOMPARE(bytes.contains("strRSBOXPasswordFallback"), inFile);
        QVERIFY(!bytes.contains(password.toUtf8()));

        // Overwrites the port in memory, so that the 40001 compared below can only have come from
        // the file.
        store->iRSBOXPort = 1;
        QVERIFY(store->LoadConfing());
        QCOMPARE(store->iRSBOXPort, 40001);
    }

    // As root the test runs in a PID namespace of its own: the whole process list is this run.
    void onlyThisRunIsListed()
    {
        // Three outcomes: "1" goes on with the test, an unset variable as root fails because the
        // script was bypassed, and anything else is skipped, such as "0" or an unset variable
        // without root.
        if (OwnPidNamespace() != "1") {
            if (OwnPidNamespace().isEmpty() && geteuid() == 0)
                QFAIL("as root this test runs through tests/Support/in-own-pid-namespace.sh");
            QSKIP("no PID namespace of its own (needs root and unshare): the process list's test scope keeps "
                  "runs apart");
        }
        RecorderSim recorder;
        QVERIFY(recorder.Start({QStringLiteral("RS-BOX.exe")}));
        // Just the test process and its recorder may appear. The loop names a foreign process in
        // the failure message; the size check after it notices when one of the two is missing from
        // the list.
        const QSet<qint64> ours{QCoreApplication::applicationPid(), recorder.Pid()};
        const QVector<ProcessList::Entry> processes = ProcessList::Snapshot();
        for (const ProcessList::Entry& process : processes)
            QVERIFY2(ours.contains(process.iProcessID), qPrintable(process.strName));
        QCOMPARE(processes.size(), 2);
    }

    void nothingRunning()
    {
        QCloseRSBOX worker;
        LogCollector log(&worker);
        worker.start();
        QVERIFY(WaitFinished(worker));
        // With no recorder in the list the run ends after this one text and never gets as far as
        // the logic service.
        QCOMPARE(log.texts, QStringList{QStringLiteral("Is not running.")});
        QCOMPARE(LoggedErrors(), QStringList());
    }

    // Without a "Sentry.exe" beside it the recorder is not asked for its version or closed
    // politely: the run reports the error, ends the process and then finds nothing running.
    void recorderWithoutCompanionIsEnded()
    {
        RecorderSim recorder;
        QVERIFY(recorder.Start({QStringLiteral("RS-BOX.exe")}));
        QCloseRSBOX worker;
        LogCollector log(&worker);
        worker.start();
        QVERIFY(WaitFinished(worker));
        QCOMPARE(log.texts,
                 (QStringList{QStringLiteral("Err rsbox exist along!"), QStringLiteral("Is not running.")}));
        // Starts as true, the opposite of what is expected, so the check below fails unless
        // WaitEnded() really reports an abnormal end.
        bool normal = true;
        QVERIFY(recorder.WaitEnded(&normal));
        QVERIFY(!normal);
        QCOMPARE(LoggedErrors(), QStringList{QStringLiteral("Err rsbox exist along!")});
    }

    void recorderIsClosed_data()
    {
        // The texts in expected are compared whole and in order, so their spelling has to match
        // what the worker emits, oddities included. The poweredOff column tells a recorder that
        // shut itself down from one whose process was ended.
        QTest::addColumn<int>("version");
        QTest::addColumn<int>("listed");
        QTest::addColumn<int>("listedType");
        QTest::addColumn<QString>("listedPassword");
        QTest::addColumn<bool>("setService");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<bool>("poweredOff");

        // The port is known only after the recorder has started, so the rows carry %PORT and the
        // test puts the number in before comparing.
        const QString at = QStringLiteral("Local device ip: 127.0.0.1:%PORT.");
        const QString read = QStringLiteral("Get version successed.");
        const QString acquired = QStringLiteral("Device is exist and online.And version is acquired.");
        const QString newClosed = QStringLiteral("New version closed.");
        const QString oldClosed = QStringLiteral("Oleder version closed.");
        const QString offline = QStringLiteral("Device is exist but is not online.");
        const QString qorvu = QStringLiteral("qorvu");

        // This row and the next mark the border between the two ways of closing: version 30 gives
        // "New version closed." and a normal exit, version 29 gives "Oleder version closed." and
        // an ended process. A version of -1 falls on the old side.
        QTest::newRow("version 30 powered off")
            << 30 << int(Online) << 15 << qorvu << true << QStringList{at, read, acquired, newClosed} << true;
        QTest::newRow("version 29 ended") << 29 << int(Online) << 15 << qorvu << true
                                          << QStringList{at, read, acquired, oldClosed} << false;
        QTest::newRow("version -1 ended as old") << -1 << int(Online) << 15 << qorvu << true
                                                 << QStringList{at, read, acquired, oldClosed} << false;
        // The order of the texts differs from the online rows: there the version is read before
        // the device is reported as online, here the offline report comes first and the version
        // follows later.
        QTest::newRow("offline recorder polled")
            << 30 << int(Offline) << 15 << qorvu << true << QStringList{at, offline, read, newClosed} << true;
        QTest::newRow("unlisted recorder added with the stored login")
            << 30 << int(Absent) << 0 << qorvu << true
            << QStringList{QStringLiteral("Device is not exist."), read, newClosed} << true;
        // A device of type 12 at the loopback address is reported and passed over. The run still
        // has to find the real recorder and close it as in the first row.
        QTest::newRow("other device type at a local address")
            << 30 << int(Online) << 12 << qorvu << true
            << QStringList{QStringLiteral("Local device ip: 127.0.0.1 is not rs-box. Type: 12."), at, read,
                           acquired, newClosed}
            << true;
        // The version can be read, but the power-off can't be sent without the set service. The
        // run reports that and ends the process instead, so poweredOff is false. Among these rows
        // it is the one whose text must also reach the client log.
        QTest::newRow("no set service: ended")
            << 30 << int(Online) << 15 << qorvu << false
            << QStringList{at, read, acquired, QStringLiteral("ERR Close RS-BOX service failed!")} << false;
        // The wrong password makes the version request fail although the device is online. The run
        // stops there, yet the recorder must still be ended.
        QTest::newRow("version not read: ended")
            << 30 << int(Online) << 15 << QStringLiteral("wrong") << true
            << QStringList{at, QStringLiteral("Get version failed."),
                           QStringLiteral("Device is exist and online.But version is not acquired."),
                           QStringLiteral("Be stoped.")}
            << false;
    }

    void recorderIsClosed()
    {
        QFETCH(int, version);
        QFETCH(int, listed);
        QFETCH(int, listedType);
        QFETCH(QString, listedPassword);
        QFETCH(bool, setService);
        QFETCH(QStringList, expected);
        QFETCH(bool, poweredOff);

        // The stored login is not the factory one, so the unlisted case shows it is used.
        const QString password = QStringLiteral("stored-secret");
        RecorderSim recorder;
        RecorderSim::Options options{QStringLiteral("RS-BOX.exe"), version};
        options.strPassword = password;
        // Start() gives the port the recorder listens on, and zero makes the next check fail. The
        // recorder goes first because the companion is started with its process id.
        const int port = recorder.Start(options);
        QVERIFY(port);
        RecorderSim companion;
        QVERIFY(companion.Start({QStringLiteral("Sentry.exe"), version, true, recorder.Pid()}));

        QSystem* store = QSystem::GetInstance();
        store->iRSBOXPort = port;
        store->strRSBOXPassword = password;
        // A recorder elsewhere in the network comes first in the list and is not the local one.
        KestrelDevice remote;
        // The remote entry has the same port and is online too, so a worker that matched devices
        // by port alone would pick it. It is also the reason why the unlisted case ends with two
        // devices.
        remote.iDeviceType = 15;
        remote.strIP = QStringLiteral("192.0.2.10");
        remote.iPort = port;
        remote.bOnline = true;
        KestrelLogicService::GetInstance()->AddDevice(remote);
        // The listedPassword column matters only when it is "wrong"; with any other value the
        // recorder is listed with the stored password, which its simulator accepts.
        if (listed != Absent)
            ListRecorder(port, listedType, listed == Online,
                         listedPassword == QLatin1String("wrong") ? listedPassword : password);
        if (!setService)
            SystemConfigHostServices::Instance().entries[SystemConfigHostServices::kDeviceConfigSet] =
                nullptr;

        QCloseRSBOX worker;
        LogCollector log(&worker);
        worker.start();
        QVERIFY(WaitFinished(worker));
        QStringList texts;
        // Iterates over copies, because replace() changes the string in place and expected should
        // keep its placeholders.
        for (QString text : qAsConst(expected))
            texts << text.replace(QStringLiteral("%PORT"), QString::number(port));
        QCOMPARE(log.texts, texts);

        // Starts as the opposite of the expected result, so a value that WaitEnded() did not write
        // fails the comparison.
        bool normal = !poweredOff;
        QVERIFY(recorder.WaitEnded(&normal));
        QCOMPARE(normal, poweredOff);
        QVERIFY(companion.WaitEnded());
        QStringList errors;
        // Builds the expected errors by walking kErrorTexts, the same order LoggedErrors() uses,
        // so the two lists can be compared directly.
        for (const QString& text : kErrorTexts) {
            if (texts.contains(text))
                errors << text;
        }
        QCOMPARE(LoggedErrors(), errors);
        // The list holds the remote recorder and the one the run added, and the last id must be
        // the added one, with the loopback address and the port from the settings store.
        if (listed == Absent) {
            const QVector<qint64> ids = KestrelLogicService::GetInstance()->DeviceIDs();
            QCOMPARE(ids.size(), 2);
            KestrelDevice added;
            QVERIFY(KestrelLogicService::GetInstance()->GetDevice(ids.last(), &added));
            QCOMPARE(added.strIP, QStringLiteral("127.0.0.1"));
            QCOMPARE(added.iPort, port);
        }
    }

    void silentRecorderIsEndedAfterTheWait()
    {
        RecorderSim recorder;
        QVERIFY(recorder.Start({QStringLiteral("RS-BOX.exe"), 30, false}));
        RecorderSim companion;
        QVERIFY(companion.Start({QStringLiteral("Sentry.exe"), 30, false}));
        // Listed as offline and never answering, the recorder keeps the run waiting for a version
        // until its time limit passes; then both processes are ended.
        ListRecorder(recorder.Port(), 15, false);

        QCloseRSBOX worker;
        LogCollector log(&worker);
        worker.start();
        QVERIFY(WaitFinished(worker));
        QVERIFY2(log.texts.contains(QStringLiteral("Wait for more than 3 seconds!")),
                 qPrintable(log.texts.join('|')));
        // Running out of time must not be reported as a stop: that text belongs to runs that were
        // stopped or could not go on.
        QVERIFY(!log.texts.contains(QStringLiteral("Be stoped.")));
        bool normal = true;
        QVERIFY(recorder.WaitEnded(&normal));
        QVERIFY(!normal);
        QVERIFY(companion.WaitEnded(&normal));
        QVERIFY(!normal);
        // Nobody waits for the version any more: the recorder is not asked again.
        const int asked = log.texts.count(QStringLiteral("Get version failed."));
        QTest::qWait(1000);
        QCOMPARE(log.texts.count(QStringLiteral("Get version failed.")), asked);
    }

    void stopBeforeTheInfoRequestIsServed()
    {
        RecorderSim recorder;
        QVERIFY(recorder.Start({QStringLiteral("RS-BOX.exe")}));
        RecorderSim companion;
        QVERIFY(companion.Start({QStringLiteral("Sentry.exe")}));
        QCloseRSBOX worker;
        LogCollector log(&worker);
        worker.start();
        // The run's request for the device information is still queued when it is stopped.
        worker.Stop();
        QVERIFY(WaitFinished(worker));
        // A stopped run leaves this single text, and its queued request must not add a device
        // afterwards, though the recorder is unlisted.
        QCOMPARE(log.texts, QStringList{QStringLiteral("Be stoped.")});
        QVERIFY(KestrelLogicService::GetInstance()->DeviceIDs().isEmpty());
    }

    void restartEndsTheWaitingRun()
    {
        RecorderSim recorder;
        QVERIFY(recorder.Start({QStringLiteral("RS-BOX.exe"), 30, false}));
        RecorderSim companion;
        QVERIFY(companion.Start({QStringLiteral("Sentry.exe"), 30, false}));
        ListRecorder(recorder.Port(), 15, false);
        const QString waiting = QStringLiteral("Device is exist but is not online.");

        QCloseRSBOX worker;
        LogCollector log(&worker);
        worker.start();
        // The offline text shows that the run has reached its wait. Stopping earlier would test
        // the case of stopBeforeTheInfoRequestIsServed() instead.
        QTRY_VERIFY(log.texts.contains(waiting));
        QVERIFY(worker.isRunning());
        // As the page restarts a running worker.
        worker.Stop();
        worker.start();
        // A second offline text proves that the restarted run has reached the wait as well.
        QTRY_COMPARE(log.texts.count(waiting), 2);
        // The expected order is waiting, stopped, waiting. An index above 0 rules out both a
        // missing text (-1) and a stop before the first wait; the comparison with the last waiting
        // text puts the stop before the second run.
        const int stopped = log.texts.indexOf(QStringLiteral("Be stoped."));
        QVERIFY(stopped > 0);
        QVERIFY(stopped < log.texts.lastIndexOf(waiting));
        QVERIFY(!log.texts.contains(QStringLiteral("Wait for more than 3 seconds!")));
        // Both processes must survive the stop of the first run. The second run has not reached
        // its time limit yet, so it has not ended them either.
        QCOMPARE(recorder.Process().state(), QProcess::Running);
        QCOMPARE(companion.Process().state(), QProcess::Running);
        // The second run is still waiting here and is told to stop before the worker goes out of
        // scope.
        worker.Stop();
    }

    void failedAddStopsTheRun()
    {
        RecorderSim recorder;
        QVERIFY(recorder.Start({QStringLiteral("RS-BOX.exe")}));
        RecorderSim companion;
        QVERIFY(companion.Start({QStringLiteral("Sentry.exe")}));
        // The recorder is not listed, so the run must add it, and that request now fails.
        // cleanup() turns the failing off again.
        KestrelLogicService::GetInstance()->SetFailRequests(true);

        QCloseRSBOX worker;
        LogCollector log(&worker);
        worker.start();
        QVERIFY(WaitFinished(worker));
        QCOMPARE(log.texts,
                 (QStringList{QStringLiteral("Device is not exist."), QStringLiteral("Add device failed."),
                              QStringLiteral("Be stoped.")}));
        // A failed add ends the run without touching the recorder, unlike a version that can't be
        // read.
        QCOMPARE(recorder.Process().state(), QProcess::Running);
    }

    void withoutLogicServiceTheRunStops()
    {
        RecorderSim recorder;
        QVERIFY(recorder.Start({QStringLiteral("RS-BOX.exe")}));
        RecorderSim companion;
        QVERIFY(companion.Start({QStringLiteral("Sentry.exe")}));
        // Set after init() has filled the entries, so the run finds both processes but no service
        // to ask, and gives up with the one text.
        SystemConfigHostServices::Instance().entries[SystemConfigHostServices::kLogicService] = nullptr;

        QCloseRSBOX worker;
        LogCollector log(&worker);
        worker.start();
        QVERIFY(WaitFinished(worker));
        QCOMPARE(log.texts, QStringList{QStringLiteral("Be stoped.")});
    }
};

// The worker needs an event loop but no windows, so a QCoreApplication is enough. The moc include
// below is required because the class with Q_OBJECT is defined in this source file.
QTEST_GUILESS_MAIN(tst_QCloseRSBOX)
#include "tst_QCloseRSBOX.moc"
