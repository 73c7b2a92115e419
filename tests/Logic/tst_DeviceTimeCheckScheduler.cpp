// The daily device-time check fires once when its time of day is crossed, only while enabled.
#include "DeviceTimeCheckScheduler.h"
#include "KestrelLogicService.h"
#include "QSystem.h"

#include <QSignalSpy>
#include <QtTest>

class tst_DeviceTimeCheckScheduler : public QObject
{
    Q_OBJECT

private slots:
    void firesWhenTheCheckTimeIsCrossed_data()
    {
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QString>("checkTime");
        QTest::addColumn<QDateTime>("previous");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<bool>("fires");
        const QDate day(2026, 12, 22);
        QTest::newRow("crossed") << true << "08:00:00" << QDateTime(day, QTime(7, 59, 50))
                                 << QDateTime(day, QTime(8, 0, 10)) << true;
        QTest::newRow("exactly now") << true << "08:00:00" << QDateTime(day, QTime(7, 59, 50))
                                     << QDateTime(day, QTime(8, 0, 0)) << true;
        QTest::newRow("already past at the previous tick")
            << true << "08:00:00" << QDateTime(day, QTime(8, 0, 0)) << QDateTime(day, QTime(8, 0, 20))
            << false;
        QTest::newRow("not yet") << true << "08:00:00" << QDateTime(day, QTime(7, 0, 0))
                                 << QDateTime(day, QTime(7, 0, 20)) << false;
        QTest::newRow("across midnight") << true << "00:00:05" << QDateTime(day, QTime(23, 59, 55))
                                         << QDateTime(day.addDays(1), QTime(0, 0, 15)) << true;
        QTest::newRow("switched off") << false << "08:00:00" << QDateTime(day, QTime(7, 59, 50))
                                      << QDateTime(day, QTime(8, 0, 10)) << false;
        QTest::newRow("clock went back") << true << "08:00:00" << QDateTime(day, QTime(8, 0, 10))
                                         << QDateTime(day, QTime(7, 59, 50)) << false;
    }

    void firesWhenTheCheckTimeIsCrossed()
    {
        QFETCH(bool, enabled);
        QFETCH(QString, checkTime);
        QFETCH(QDateTime, previous);
        QFETCH(QDateTime, now);
        QFETCH(bool, fires);
        QSystem* store = QSystem::GetInstance();
        store->bAutoCheckTime = enabled;
        store->strAutoCheckTime = checkTime;

        KestrelLogicService* logic = KestrelLogicService::GetInstance();
        logic->RemoveAllDevices();
        KestrelDevice device;
        device.bOnline = true;
        device.iClockOffsetMs = 3600 * 1000;
        const qint64 id = logic->AddDevice(device);

        DeviceTimeCheckScheduler scheduler;
        QSignalSpy checked(&scheduler, &DeviceTimeCheckScheduler::SignalChecked);
        scheduler.Tick(previous);
        QCOMPARE(scheduler.Tick(now), fires);
        QCOMPARE(checked.count(), fires ? 1 : 0);
        KestrelDevice after;
        QVERIFY(logic->GetDevice(id, &after));
        QCOMPARE(qAbs(after.iClockOffsetMs) < 5000, fires);
        logic->RemoveAllDevices();
    }
};

QTEST_GUILESS_MAIN(tst_DeviceTimeCheckScheduler)
#include "tst_DeviceTimeCheckScheduler.moc"
