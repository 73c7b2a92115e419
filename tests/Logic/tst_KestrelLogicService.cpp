// The logic service stand-in answers on its own thread, keeps its device list in a file, and its
// device SDK talks to a real recorder-sim.
#include "KestrelDeviceSdk.h"
#include "KestrelLogicService.h"
#include "QSystem.h"
#include "RecorderSim.h"

#include <QFile>
#include <QMutex>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

namespace {

// Keeps what the service reports so that a test can look it up later. Events arrive on the
// service's thread while the test thread polls, so each method holds the mutex. Events stay
// stored, which means an answer that arrives before the test has its request number is not missed.
class EventCollector : public IKestrelLogicObserver
{
public:
    int OnLogicEvent(const KestrelLogicEvent& event) override
    {
        QMutexLocker lock(&m_mutex);
        m_events.append(event);
        // Filled together with m_events, so the same index gives an event and the thread that
        // delivered it.
        m_threads.append(QThread::currentThread());
        return 0;
    }

    int OnDeviceStatusChanged(qint64 deviceID, bool online) override
    {
        QMutexLocker lock(&m_mutex);
        m_status.append({deviceID, online});
        return 0;
    }

    // Returns the first event for the request, copied out under the lock. Either output may be
    // null; when nothing matches, both are left untouched, and false just means that no answer has
    // come yet.
    bool Find(int request, KestrelLogicEvent* event = nullptr, QThread** thread = nullptr)
    {
        QMutexLocker lock(&m_mutex);
        for (int i = 0; i < m_events.size(); ++i) {
            if (m_events.at(i).iRequestID != request)
                continue;
            if (event)
                *event = m_events.at(i);
            if (thread)
                *thread = m_threads.at(i);
            return true;
        }
        return false;
    }

    int EventCount()
    {
        QMutexLocker lock(&m_mutex);
        return m_events.size();
    }

    // Gives the first status reported for the device, not the latest. The output must not be null
    // and is written only on a match.
    bool Status(qint64 id, bool* online)
    {
        QMutexLocker lock(&m_mutex);
        for (const auto& status : qAsConst(m_status)) {
            if (status.first == id) {
                *online = status.second;
                return true;
            }
        }
        return false;
    }

private:
    QMutex m_mutex;
    QVector<KestrelLogicEvent> m_events;
    QVector<QThread*> m_threads;
    QVector<QPair<qint64, bool>> m_status;
};

// Registered for one test, unregistered whatever way the test ends.
struct Registered
{
    // Declare it after the observer: locals are destroyed in reverse order, so the observer is
    // unregistered while it still exists.
    explicit Registered(EventCollector* observer) : observer(observer)
    {
        KestrelLogicService::GetInstance()->RegisterObserver(observer);
    }
    ~Registered() { KestrelLogicService::GetInstance()->UnregisterObserver(observer); }
    EventCollector* observer;
};

// An unreadable file gives an empty array, on which a check that something is absent would pass.
// The tests therefore also check for text that must be present.
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The default password equals the one RecorderSim starts with, so a login succeeds unless a test
// passes another. The port is handed in because a simulator reports its own when it starts.
KestrelDevice LocalDevice(int port, const QString& password = QStringLiteral("qorvu"))
{
    KestrelDevice device;
    device.iDeviceType = 15;
    device.strName = QStringLiteral("recorder");
    device.strIP = QStringLiteral("127.0.0.1");
    device.iPort = port;
    device.strUserName = QStringLiteral("admin");
    device.strPassword = password;
    return device;
}

} // namespace

class tst_KestrelLogicService : public QObject
{
    Q_OBJECT

private slots:
    // The tests share one service instance. The failure switch is reset before each, since a test
    // that turns it on does not turn it off itself.
    void init()
    {
        KestrelLogicService::GetInstance()->SetFailRequests(false);
        KestrelLogicService::GetInstance()->RemoveAllDevices();
    }

    void deviceInfoIsAnsweredOnTheServiceThread_data()
    {
        QTest::addColumn<int>("part");
        QTest::addColumn<int>("code");
        QTest::newRow("data") << int(KestrelLogicService::DeviceInfoPart::Data) << 1003;
        QTest::newRow("platform config") << int(KestrelLogicService::DeviceInfoPart::PlatformConfig) << 1310;
    }

    void deviceInfoIsAnsweredOnTheServiceThread()
    {
        QFETCH(int, part);
        QFETCH(int, code);
        KestrelLogicService* logic = KestrelLogicService::GetInstance();
        logic->AddDevice(LocalDevice(37777, QStringLiteral("device-secret")));
        EventCollector events;
        Registered registered(&events);
        const QString file = QGetUserConfDirPath() + QStringLiteral("/Organization/Organization.xml");
        // A file from an earlier row is removed, so the content checked below was written by this
        // request.
        QFile::remove(file);

        const int request = logic->SaveDeviceInfo(file, KestrelLogicService::DeviceInfoPart(part));
        QTRY_VERIFY(events.Find(request));
        KestrelLogicEvent event;
        QThread* thread = nullptr;
        QVERIFY(events.Find(request, &event, &thread));
        QCOMPARE(event.iEventCode, code);
        QCOMPARE(event.iError, 0);
        QCOMPARE(event.iResult, qint64(0));
        QVERIFY(thread != QThread::currentThread());
        const QByteArray xml = ReadAll(file);
        QVERIFY(xml.contains("ip=\"127.0.0.1\""));
        QVERIFY(xml.contains("port=\"37777\""));
        QVERIFY(!xml.contains("device-secret"));
    }

    void deviceInfoFailureIsAnswered_data()
    {
        QTest::addColumn<bool>("failSeam");
        QTest::addColumn<bool>("blockedFolder");
        QTest::newRow("service fails") << true << false;
        QTest::newRow("folder cannot be made") << false << true;
    }

    void deviceInfoFailureIsAnswered()
    {
        QFETCH(bool, failSeam);
        QFETCH(bool, blockedFolder);
        KestrelLogicService* logic = KestrelLogicService::GetInstance();
        QTemporaryDir dir;
        QString file = dir.filePath(QStringLiteral("Organization.xml"));
        if (blockedFolder) {
            // A regular file takes the place of a parent folder, so the folders under it cannot be
            // created. Opening it for writing creates it, and its destructor closes it at the end
            // of the block.
            QFile plain(dir.filePath(QStringLiteral("plain")));
            QVERIFY(plain.open(QIODevice::WriteOnly));
            file = dir.filePath(QStringLiteral("plain/Organization/Organization.xml"));
        }
        logic->SetFailRequests(failSeam);
        EventCollector events;
        Registered registered(&events);

        const int request = logic->SaveDeviceInfo(file, KestrelLogicService::DeviceInfoPart::Data);
        QTRY_VERIFY(events.Find(request));
        KestrelLogicEvent event;
        QVERIFY(events.Find(request, &event));
        QCOMPARE(event.iEventCode, 1003);
        QVERIFY(event.iError != 0);
        QVERIFY(event.iResult != 0);
        // A failed request must leave no file under the target name, even where the folder itself
        // was writable, as in the first row.
        QVERIFY(!QFile::exists(file));
    }

    void unregisteredObserversHearNothing()
    {
        KestrelLogicService* logic = KestrelLogicService::GetInstance();
        EventCollector gone;
        EventCollector staying;
        // This observer proves that the event went out; without it, a count of zero could merely
        // mean that nothing had been sent yet.
        Registered registered(&staying);
        logic->RegisterObserver(&gone);
        logic->UnregisterObserver(&gone);
        const int request = logic->SaveDeviceInfo(QGetUserConfDirPath() + QStringLiteral("/info.xml"),
                                                  KestrelLogicService::DeviceInfoPart::Data);
        QTRY_VERIFY(staying.Find(request));
        QCOMPARE(gone.EventCount(), 0);
    }

    void observerUnregisteredByAnotherHearsNothing()
    {
        // The first observer's handler unregisters the second before it would be told.
        struct Unregistering : EventCollector
        {
            IKestrelLogicObserver* other = nullptr;
            int OnLogicEvent(const KestrelLogicEvent& event) override
            {
                // Runs inside the service's delivery, on its thread. To pass, the service has to
                // accept the call there without blocking and must not go on to tell the observer
                // just removed.
                KestrelLogicService::GetInstance()->UnregisterObserver(other);
                // Recorded after the unregistering, so once the test finds the event in the first
                // observer, that call has already been made.
                return EventCollector::OnLogicEvent(event);
            }
        };
        KestrelLogicService* logic = KestrelLogicService::GetInstance();
        Unregistering first;
        EventCollector second;
        // Set before registering, as the handler reads it on the service's thread.
        first.other = &second;
        Registered registered(&first);
        logic->RegisterObserver(&second);
        const int request = logic->SaveDeviceInfo(QGetUserConfDirPath() + QStringLiteral("/info.xml"),
                                                  KestrelLogicService::DeviceInfoPart::Data);
        QTRY_VERIFY(first.Find(request));
        QCOMPARE(second.EventCount(), 0);
    }

    void addedDeviceIsAnsweredAndKept()
    {
        RecorderSim sim;
        // Empty options give no name, version 30 and an answering simulator. Start() returns the
        // port, so 0, its failure value, fails the check.
        QVERIFY(sim.Start({}));
        KestrelLogicService* logic = KestrelLogicService::GetInstance();
        EventCollector events;
        Registered registered(&events);

        const int request =
            logic->RequestAddDevice(1, QStringLiteral("127.0.0.1"), QStringLiteral("127.0.0.1"), sim.Port(),
                                    QStringLiteral("admin"), QStringLiteral("qorvu"), 1, 0);
        QTRY_VERIFY(events.Find(request));
        KestrelLogicEvent event;
        QVERIFY(events.Find(request, &event));
        QCOMPARE(event.iEventCode, 1019);
        QCOMPARE(event.iError, 0);
        const qint64 id = event.iResult;
        QVector<qint64> ids;
        QCOMPARE(logic->GetDeviceIDList(&ids), 0);
        QCOMPARE(ids, QVector<qint64>{id});

        // The device list survives a new start of the service, the password not in the clear.
        logic->ReloadDeviceList();
        KestrelDeviceObject* device = logic->GetDeviceObject(id);
        QVERIFY(device);
        // Everything is copied out and the object released before the first comparison: a failing
        // QCOMPARE returns at once and would skip Release().
        const int type = device->GetDeviceType();
        const QString ip = device->GetIP();
        const int port = device->GetPort();
        const QString user = device->GetUserName();
        const QString password = device->GetPassword();
        device->Release();
        QCOMPARE(type, 15); // learnt from the device when it was connected
        QCOMPARE(ip, QStringLiteral("127.0.0.1"));
        QCOMPARE(port, sim.Port());
        QCOMPARE(user, QStringLiteral("admin"));
        QCOMPARE(password, QStringLiteral("qorvu"));
        QVERIFY(KestrelLogicService::DeviceListPath().startsWith(QGetUserConfDirPath()));
        const QByteArray list = ReadAll(KestrelLogicService::DeviceListPath());
        QVERIFY(list.contains("127.0.0.1"));
        // The file must not show the password, yet GetPassword() gave the original back after the
        // reload, so the stored form has to be reversible.
        QVERIFY(!list.contains("qorvu"));
        QVERIFY(!logic->GetDeviceObject(id + 1));
    }

    // A refused add still gets its answer under the usual code 1019, with the failure in iError,
    // and must not leave a device behind. No simulator is started, as the failure switch is on.
    void failedAddIsAnsweredWithAnError()
    {
        KestrelLogicService* logic = KestrelLogicService::GetInstance();
        logic->SetFailRequests(true);
        EventCollector events;
        Registered registered(&events);
        const int request =
            logic->RequestAddDevice(1, QStringLiteral("127.0.0.1"), QStringLiteral("127.0.0.1"), 37777,
                                    QStringLiteral("admin"), QStringLiteral("qorvu"), 1, 0);
        QTRY_VERIFY(events.Find(request));
        KestrelLogicEvent event;
        QVERIFY(events.Find(request, &event));
        QCOMPARE(event.iEventCode, 1019);
        QVERIFY(event.iError != 0);
        QVERIFY(logic->DeviceIDs().isEmpty());
    }

    void connectingAskesTheDevice_data()
    {
        QTest::addColumn<bool>("answers");
        QTest::addColumn<QString>("password");
        QTest::newRow("answers") << true << "qorvu";
        QTest::newRow("silent") << false << "qorvu";
        QTest::newRow("wrong login") << true << "wrong";
    }

    void connectingAskesTheDevice()
    {
        QFETCH(bool, answers);
        QFETCH(QString, password);
        RecorderSim sim;
        RecorderSim::Options options;
        options.bAnswer = answers;
        QVERIFY(sim.Start(options));
        KestrelLogicService* logic = KestrelLogicService::GetInstance();
        const qint64 id = logic->AddDevice(LocalDevice(sim.Port(), password));
        EventCollector events;
        Registered registered(&events);

        logic->RequestConnectDevice(id);
        bool online = false;
        // Status reports carry the device ID, not a request number. QTRY_VERIFY gives up after
        // five seconds, so a silent device has to be reported offline within that time.
        QTRY_VERIFY(events.Status(id, &online));
        const bool expected = answers && password == QLatin1String("qorvu");
        QCOMPARE(online, expected);
        KestrelDevice device;
        QVERIFY(logic->GetDevice(id, &device));
        QCOMPARE(device.bOnline, expected);
    }

    void sdkReadsTheRecorderVersion_data()
    {
        QTest::addColumn<int>("version");
        QTest::addColumn<bool>("answers");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("known");
        QTest::addColumn<int>("result");
        QTest::newRow("version 30") << 30 << true << "qorvu" << true << int(KestrelDeviceSdk::kOk);
        // A recorder can really answer -1, the same value iVersion holds after a failure, so only
        // the result code tells the two apart.
        QTest::newRow("version -1") << -1 << true << "qorvu" << true << int(KestrelDeviceSdk::kOk);
        QTest::newRow("wrong login") << 30 << true << "wrong" << true << int(KestrelDeviceSdk::kRefused);
        QTest::newRow("silent") << 30 << false << "qorvu" << true << int(KestrelDeviceSdk::kNoAnswer);
        QTest::newRow("unknown device")
            << 30 << true << "qorvu" << false << int(KestrelDeviceSdk::kUnknownDevice);
    }

    void sdkReadsTheRecorderVersion()
    {
        QFETCH(int, version);
        QFETCH(bool, answers);
        QFETCH(QString, password);
        QFETCH(bool, known);
        QFETCH(int, result);
        RecorderSim sim;
        RecorderSim::Options options;
        options.iVersion = version;
        options.bAnswer = answers;
        QVERIFY(sim.Start(options));
        const qint64 id = KestrelLogicService::GetInstance()->AddDevice(LocalDevice(sim.Port(), password));

        // The query names the device by ID alone, so the SDK has to get address and login from the
        // service's list. Adding 100 gives an ID that is not there, as only one device was added.
        VqSdk::DevConfig_Device config(known ? id : id + 100, true);
        QCOMPARE(config.iKind, 2);
        QCOMPARE(KestrelDeviceSdk::GetInstance()->ConfigQuery()->GetDevConfig(&config), result);
        QCOMPARE(config.iErrorCode, result);
        QCOMPARE(config.iVersion, result == KestrelDeviceSdk::kOk ? version : -1);
    }

    void deviceIDFieldHoldsEveryID_data()
    {
        QTest::addColumn<qint64>("id");
        QTest::newRow("one") << qint64(1);
        QTest::newRow("largest") << std::numeric_limits<qint64>::max();
        // The longest case: the sign and 19 digits make 20 characters, so the field needs 21 bytes
        // with its terminating zero.
        QTest::newRow("smallest") << std::numeric_limits<qint64>::min();
    }

    void deviceIDFieldHoldsEveryID()
    {
        QFETCH(qint64, id);
        const VqSdk::DevConfig_Device config(id, true);
        QCOMPARE(config.DeviceID(), id);
        QCOMPARE(QByteArray(config.szDeviceID), QByteArray::number(id));
    }

    void sdkPowersTheRecorderOff_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<int>("result");
        QTest::newRow("right login") << "qorvu" << int(KestrelDeviceSdk::kOk);
        QTest::newRow("wrong login") << "wrong" << int(KestrelDeviceSdk::kRefused);
    }

    void sdkPowersTheRecorderOff()
    {
        QFETCH(QString, password);
        QFETCH(int, result);
        RecorderSim sim;
        QVERIFY(sim.Start({QStringLiteral("RS-BOX.exe")}));
        // This login carries address, port and user itself, so no device has to be added to the
        // service first.
        const VqSdk::DevLogin_Info login(-1, QStringLiteral("127.0.0.1"), sim.Port(), QStringLiteral("admin"),
                                         password, 0, 0);
        VqSdk::DevConfigEx_RSBOXPowerOff powerOff(login, true);
        QCOMPARE(powerOff.iMainCommand, 65);
        QCOMPARE(powerOff.iSubCommand, 2);
        QCOMPARE(KestrelDeviceSdk::GetInstance()->ConfigSet()->SetDevConfigEx(&powerOff), result);
        // A refused login must leave the recorder running. The test ends here, and the RecorderSim
        // destructor kills the process.
        if (result != KestrelDeviceSdk::kOk) {
            QCOMPARE(sim.Process().state(), QProcess::Running);
            return;
        }
        bool normal = false;
        // Waits up to ten seconds. A crash or a nonzero exit code also ends the process, so normal
        // is checked separately to prove an orderly power-off.
        QVERIFY(sim.WaitEnded(&normal));
        QVERIFY(normal);
    }
};

QTEST_GUILESS_MAIN(tst_KestrelLogicService)
#include "tst_KestrelLogicService.moc"
