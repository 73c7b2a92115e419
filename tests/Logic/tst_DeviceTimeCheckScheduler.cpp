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
    // Each row is a pair of ticks. The check fires when its time lies after the previous tick and
    // not after the current one: with 08:00:00, ticks at 07:59:50 and 08:00:00 fire, but 08:00:00
    // and 08:00:20 do not, so a time hit exactly is not reported twice.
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
        // The due time belongs to the new day here: 00:00:05 lies between 23:59:55 and 00:00:15,
        // although as a bare time of day it is smaller than the previous tick.
        QTest::newRow("across midnight") << true << "00:00:05" << QDateTime(day, QTime(23, 59, 55))
                                         << QDateTime(day.addDays(1), QTime(0, 0, 15)) << true;
        QTest::newRow("switched off") << false << "08:00:00" << QDateTime(day, QTime(7, 59, 50))
                                      << QDateTime(day, QTime(8, 0, 10)) << false;
        // Stepping back over 08:00:00 is not a crossing; time has to move forward between the
        // ticks.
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
        // The scheduler is handed no settings directly. It works from this shared store, which has
        // to be filled before the ticks.
        store->bAutoCheckTime = enabled;
        store->strAutoCheckTime = checkTime;

        KestrelLogicService* logic = KestrelLogicService::GetInstance();
        logic->RemoveAllDevices();
        KestrelDevice device;
        device.bOnline = true;
        // An hour, 3600000 ms, is far above the 5000 ms limit used below, so a small offset
        // afterwards shows that the check set the clock.
        device.iClockOffsetMs = 3600 * 1000;
        const qint64 id = logic->AddDevice(device);

        DeviceTimeCheckScheduler scheduler;
        QSignalSpy checked(&scheduler, &DeviceTimeCheckScheduler::SignalChecked);
        // Supplies the earlier moment only. The spy already listens, so a check fired by this
        // first tick would break the count.
        scheduler.Tick(previous);
        QCOMPARE(scheduler.Tick(now), fires);
        QCOMPARE(checked.count(), fires ? 1 : 0);
        KestrelDevice after;
        QVERIFY(logic->GetDevice(id, &after));
        // Works both ways: the offset must be small when the check fired and must still be large
        // when it did not.
        QCOMPARE(qAbs(after.iClockOffsetMs) < 5000, fires);
        logic->RemoveAllDevices();
    }

    void namesTheDevicesWhoseClockWasNotSet_data()
    {
        // Devices as "name|address|online"; the names the check reports.
        QTest::addColumn<QStringList>("devices");
        QTest::addColumn<QStringList>("notSet");
        QTest::newRow("every clock set")
            << QStringList{"Gate|10.0.0.1|1", "Lobby|10.0.0.2|1"} << QStringList();
        QTest::newRow("one offline") << QStringList{"Gate|10.0.0.1|1", "Lobby|10.0.0.2|0"}
                                     << QStringList{"Lobby"};
        // A device without a name is reported by its address instead.
        QTest::newRow("offline, without a name")
            << QStringList{"|10.0.0.7|0", "Gate|10.0.0.1|1"} << QStringList{"10.0.0.7"};
        QTest::newRow("all offline") << QStringList{"Gate|10.0.0.1|0", "Lobby|10.0.0.2|0"}
                                     << QStringList{"Gate", "Lobby"};
    }

    void namesTheDevicesWhoseClockWasNotSet()
    {
        QFETCH(QStringList, devices);
        QFETCH(QStringList, notSet);
        QSystem* store = QSystem::GetInstance();
        store->bAutoCheckTime = true;
        store->strAutoCheckTime = QStringLiteral("08:00:00");
        KestrelLogicService* logic = KestrelLogicService::GetInstance();
        logic->RemoveAllDevices();
        for (const QString& row : devices) {
            // split() keeps empty parts, so a row that starts with the separator still gives
            // three: an empty name, the address and the online flag.
            const QStringList parts = row.split(QLatin1Char('|'));
            KestrelDevice device;
            device.strName = parts.at(0);
            device.strIP = parts.at(1);
            device.bOnline = parts.at(2) == QLatin1String("1");
            logic->AddDevice(device);
        }

        DeviceTimeCheckScheduler scheduler;
        QSignalSpy checked(&scheduler, &DeviceTimeCheckScheduler::SignalChecked);
        QSignalSpy notSetSpy(&scheduler, &DeviceTimeCheckScheduler::SignalDeviceTimeNotSet);
        const QDate day(2026, 12, 22);
        scheduler.Tick(QDateTime(day, QTime(7, 59, 50)));
        QVERIFY(scheduler.Tick(QDateTime(day, QTime(8, 0, 10))));
        // Cleared before the comparisons, because a failing QCOMPARE returns from the method at
        // once and the service instance is shared.
        logic->RemoveAllDevices();

        QCOMPARE(checked.count(), 1);
        // The finished check reports how many clocks were not set, 0 included, while the list of
        // names is signalled only when it has entries.
        QCOMPARE(checked.first().at(0).toInt(), notSet.size());
        QCOMPARE(notSetSpy.count(), notSet.isEmpty() ? 0 : 1);
        if (!notSet.isEmpty())
            QCOMPARE(notSetSpy.first().at(0).toStringList(), notSet);
    }
};

QTEST_GUILESS_MAIN(tst_DeviceTimeCheckScheduler)
#include "tst_DeviceTimeCheckScheduler.moc"
