// The automatic backups: when a schedule is due, the backup it makes, and the ten it keeps.
#include "AutoBackupScheduler.h"
#include "BackupJob.h"
#include "BackupTestSupport.h"
#include "QRestoreAndBackup.h"
#include "QSystem.h"

#include <QRandomGenerator>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace BackupTest;

// Runs the automatic backups against a temporary client home and a clock the cases supply
// themselves, so due times do not depend on the day the tests run. Before each case and data row
// the shared settings store is put back and pointed at a new home. The cases then switch a
// schedule on, pass a time to Tick, wait for the finish signal and look at the files left behind.
// The finish signal arrives through the event loop, so its results may be read only after the
// wait. The last case drives a single backup job without the scheduler.
class tst_AutoBackupScheduler : public QObject
{
    Q_OBJECT

private:
    // Owns the home folder on disk: replacing or destroying the object deletes the folder with
    // everything the case wrote.
    std::unique_ptr<QTemporaryDir> m_home;

    // The text carries no zone, so the result is local time; text that is not ISO 8601 gives an
    // invalid QDateTime.
    static QDateTime At(const char* text) { return QDateTime::fromString(QLatin1String(text), Qt::ISODate); }

    QString DataFolder() const { return m_home->filePath(QStringLiteral("UserData/Backup")); }
    QString PlatFolder() const { return m_home->filePath(QStringLiteral("UserData/BackupPlatConfig")); }

private slots:
    // QTest runs this before the first init, so the copy is taken while no case has changed a
    // setting yet.
    void initTestCase() { LoadedStore(); }

    // QTest calls this before every test function and again before every data row, so rows cannot
    // see each other's files either.
    void init()
    {
        m_home.reset(new QTemporaryDir);
        qputenv("HARRIER_DESK_HOME", m_home->path().toLocal8Bit());
        QSystem* store = QSystem::GetInstance();
        // Has to come before the paths below: it overwrites the whole settings record and would
        // undo them.
        ResetStore();
        store->strBackupPath = DataFolder();
        store->strPlatConfigBackupPath = PlatFolder();
        store->strRecordPath = m_home->filePath(QStringLiteral("Record"));
        // One source file for each half: dueBackupRuns looks for this one in a data backup and for
        // Lang.ini in a platform config backup.
        WriteFile(m_home->filePath(QStringLiteral("Config/NorConfig.json")), "{}");
        WriteFile(m_home->filePath(QStringLiteral("RS-BOX/Config/Lang.ini")), "[Lang]");
    }

    void latestScheduledTime_data()
    {
        // The rows use period 0 for daily, 1 for weekly and 2 for monthly. Week days count from 0
        // for Sunday to 6 for Saturday, and the month day is text.
        QTest::addColumn<int>("period");
        QTest::addColumn<int>("weekDay");
        QTest::addColumn<QString>("monthDay");
        QTest::addColumn<QString>("time");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QDateTime>("expected");
        // 2026-12-23 is a Wednesday.
        QTest::newRow("daily, time passed")
            << 0 << 0 << "1"
            << "08:00:00" << At("2026-12-23T09:00:00") << At("2026-12-23T08:00:00");
        // The boundary belongs to the schedule: a time that equals now has already come.
        QTest::newRow("daily, exactly now")
            << 0 << 0 << "1"
            << "08:00:00" << At("2026-12-23T08:00:00") << At("2026-12-23T08:00:00");
        // One second early, so the latest time is still the one of the day before.
        QTest::newRow("daily, not yet")
            << 0 << 0 << "1"
            << "08:00:00" << At("2026-12-23T07:59:59") << At("2026-12-22T08:00:00");
        QTest::newRow("weekly, today passed")
            << 1 << 3 << "1"
            << "08:00:00" << At("2026-12-23T09:00:00") << At("2026-12-23T08:00:00");
        // Day 3 is today, but 08:00 is still ahead at 07:00, so the result goes back a full week,
        // from the 23rd to the 16th.
        QTest::newRow("weekly, today not yet")
            << 1 << 3 << "1"
            << "08:00:00" << At("2026-12-23T07:00:00") << At("2026-12-16T08:00:00");
        // From Wednesday the 23rd back to Sunday is three days. Qt's own dayOfWeek numbers Sunday
        // 7, so this row guards the conversion from 0.
        QTest::newRow("weekly, Sunday")
            << 1 << 0 << "1"
            << "08:00:00" << At("2026-12-23T09:00:00") << At("2026-12-20T08:00:00");
        QTest::newRow("weekly, Saturday")
            << 1 << 6 << "1"
            << "08:00:00" << At("2026-12-23T09:00:00") << At("2026-12-19T08:00:00");
        QTest::newRow("monthly, this month")
            << 2 << 0 << "15"
            << "08:00:00" << At("2026-12-23T09:00:00") << At("2026-12-15T08:00:00");
        // 28 December is still ahead on the 23rd, so the month before counts.
        QTest::newRow("monthly, last month")
            << 2 << 0 << "28"
            << "08:00:00" << At("2026-12-23T09:00:00") << At("2026-11-28T08:00:00");
        // 31 March is still ahead on the 10th, and February 2027 has 28 days, so the day is cut to
        // the month's last one instead of the month being skipped.
        QTest::newRow("monthly, 31st in a short month")
            << 2 << 0 << "31"
            << "08:00:00" << At("2027-03-10T09:00:00") << At("2027-02-28T08:00:00");
        // Going back from January must change the year as well as the month.
        QTest::newRow("monthly, over new year")
            << 2 << 0 << "31"
            << "08:00:00" << At("2027-01-05T09:00:00") << At("2026-12-31T08:00:00");
        // Settings that name no valid time give an invalid QDateTime; this row and the next two
        // spoil one field each.
        QTest::newRow("bad time") << 0 << 0 << "1"
                                  << "8 o'clock" << At("2026-12-23T09:00:00") << QDateTime();
        QTest::newRow("bad period") << 3 << 0 << "1"
                                    << "08:00:00" << At("2026-12-23T09:00:00") << QDateTime();
        QTest::newRow("bad month day") << 2 << 0 << "32"
                                       << "08:00:00" << At("2026-12-23T09:00:00") << QDateTime();
    }

    void latestScheduledTime()
    {
        QFETCH(int, period);
        QFETCH(int, weekDay);
        QFETCH(QString, monthDay);
        QFETCH(QString, time);
        QFETCH(QDateTime, now);
        QFETCH(QDateTime, expected);
        // Now is an argument, so the calculation is tested without a scheduler or the real clock.
        QCOMPARE(AutoBackupScheduler::LatestScheduledTime(period, weekDay, monthDay, time, now), expected);
    }

    void dueBackupRuns_data()
    {
        QTest::addColumn<int>("half");
        QTest::newRow("data") << int(AutoBackupScheduler::Data);
        QTest::newRow("platform config") << int(AutoBackupScheduler::PlatformConfig);
    }

    // A passed time makes a real backup named after now, once; older automatic backups
    // beyond the newest ten go, other files in the folder stay.
    void dueBackupRuns()
    {
        QFETCH(int, half);
        QSystem* store = QSystem::GetInstance();
        const bool data = half == AutoBackupScheduler::Data;
        (data ? store->bAutoBackup : store->bAutoBackupPlatConfig) = true;
        (data ? store->strBackupTime : store->strPlatConfigBackupTime) = QStringLiteral("08:00:00");
        const QString folder = data ? DataFolder() : PlatFolder();
        // Names come from the scheduler's own function, so the seeded files count as automatic
        // backups when it looks for older ones.
        const auto name = [half](const char* at) {
            return AutoBackupScheduler::BackupFileName(AutoBackupScheduler::Half(half), At(at));
        };
        QStringList old;
        // Twelve older backups, 1 to 12 November, two more than are kept even before the new one
        // is made.
        for (int day = 1; day <= 12; ++day) {
            old << name(qPrintable(QStringLiteral("2026-11-%1T08:00:05").arg(day, 2, 10, QLatin1Char('0'))));
            WriteFile(folder + QLatin1Char('/') + old.last(), "older");
        }
        // Lies in the same folder without an automatic backup's name, so the clean-up must pass it
        // over.
        WriteFile(folder + QStringLiteral("/manual.dedata"), "manual backup");

        AutoBackupScheduler scheduler;
        // The signal carries the half, the file's path and the result, in that order; 0 means
        // success.
        QSignalSpy finished(&scheduler, &AutoBackupScheduler::SignalBackupFinished);
        const QDateTime now = At("2026-12-23T09:30:00");
        // Tick returns how many backups it started, not how they ended.
        QCOMPARE(scheduler.Tick(now), 1);
        QVERIFY(finished.wait(60000));
        const QString made = folder + QLatin1Char('/') + name("2026-12-23T09:30:00");
        QCOMPARE(finished.first().at(0).toInt(), half);
        QCOMPARE(finished.first().at(1).toString(), made);
        QCOMPARE(finished.first().at(2).toInt(), 0);
        const auto items = ReadArchive(made);
        QVERIFY(std::any_of(items.begin(), items.end(), [data](const ArchiveItem& item) {
            return item.path ==
                   (data ? QLatin1String("Config/NorConfig.json") : QLatin1String("RS-BOX/Config/Lang.ini"));
        }));

        // Twelve old and one new make thirteen; keeping ten drops the three oldest, so 4 to 12
        // November stay beside the new one.
        QStringList expected = old.mid(3);
        expected << name("2026-12-23T09:30:00") << QStringLiteral("manual.dedata");
        // The folder is listed by name, so the expected names need the same order.
        expected.sort();
        QCOMPARE(QDir(folder).entryList(QDir::Files, QDir::Name), expected);

        // Done for this time: later ticks, and a fresh scheduler as at the next start, wait
        // for the next one.
        QCOMPARE(scheduler.Tick(now.addSecs(60)), 0);
        AutoBackupScheduler nextStart;
        QSignalSpy nextFinished(&nextStart, &AutoBackupScheduler::SignalBackupFinished);
        // This scheduler shares no state with the first, so it can only know of the finished
        // backup from what lies outside the object.
        QCOMPARE(nextStart.Tick(now.addSecs(3600)), 0);
        // The next day's time, reached to the second, is due again.
        QCOMPARE(nextStart.Tick(At("2026-12-24T08:00:00")), 1);
        QVERIFY(nextFinished.wait(60000));
        QCOMPARE(nextFinished.first().at(2).toInt(), 0);
    }

    void encryptedBackup_data()
    {
        QTest::addColumn<int>("half");
        QTest::addColumn<QString>("password"); // the stored one
        QTest::newRow("data") << int(AutoBackupScheduler::Data) << QStringLiteral("stored data secret");
        QTest::newRow("platform config")
            << int(AutoBackupScheduler::PlatformConfig) << QStringLiteral("stored platform secret");
        QTest::newRow("data, no stored password") << int(AutoBackupScheduler::Data) << QString();
        QTest::newRow("platform config, no stored password")
            << int(AutoBackupScheduler::PlatformConfig) << QString();
    }

    // With encryption on, the backup is sealed with the stored password and opens only with it;
    // with no password stored there is no backup at all, never a plain one.
    void encryptedBackup()
    {
        QFETCH(int, half);
        QFETCH(QString, password);
        QSystem* store = QSystem::GetInstance();
        const bool data = half == AutoBackupScheduler::Data;
        (data ? store->bAutoBackup : store->bAutoBackupPlatConfig) = true;
        (data ? store->bEncryptBackup : store->bEncryptPlatConfigBackup) = true;
        (data ? store->strBackupPassword : store->strPlatConfigBackupPassword) = password;
        // The other half's password is not this one's.
        (data ? store->strPlatConfigBackupPassword : store->strBackupPassword) = QStringLiteral("other half");
        const QString folder = data ? DataFolder() : PlatFolder();

        AutoBackupScheduler scheduler;
        QSignalSpy finished(&scheduler, &AutoBackupScheduler::SignalBackupFinished);
        const QDateTime now = At("2026-12-23T09:30:00");
        // Counts as started even without a stored password; that failure shows only in the
        // signal's result.
        QCOMPARE(scheduler.Tick(now), 1);
        QVERIFY(finished.wait(60000));
        const QString made = folder + QLatin1Char('/') +
                             AutoBackupScheduler::BackupFileName(AutoBackupScheduler::Half(half), now);
        if (password.isEmpty()) {
            QCOMPARE(finished.first().at(2).toInt(), AutoBackupScheduler::kNoPassword);
            // Hidden files are listed too, so an unfinished file left behind would also fail the
            // case.
            QVERIFY(QDir(folder).entryList(QDir::Files | QDir::Hidden).isEmpty());
            return;
        }
        QCOMPARE(finished.first().at(2).toInt(), 0);
        QVERIFY(QRestoreAndBackup::IsEncryptedBackup(made));
        // The unary plus turns each lambda into a plain function pointer, which gives both
        // branches one common type. That works only while the lambdas capture nothing.
        const auto stage =
            data ? +[](const QString& file,
                       const QString& with) { return QRestoreAndBackup::CopyImportWaitDir(file, with); }
                 : +[](const QString& file, const QString& with) {
                       return QRestoreAndBackup::CopyImportPlatConfigWaitDir(file, with);
                   };
        // Tries the password stored for the other half, so a scheduler that mixed up the two would
        // be noticed here.
        QVERIFY(!stage(made, QStringLiteral("other half")));
        QVERIFY(stage(made, password));
    }

    void nothingDue_data()
    {
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QString>("newest"); // the newest automatic backup already there
        QTest::newRow("switched off") << false << QString();
        QTest::newRow("done since the time") << true << "2026-12-23T08:00:01";
    }

    void nothingDue()
    {
        QFETCH(bool, enabled);
        QFETCH(QString, newest);
        QSystem* store = QSystem::GetInstance();
        store->bAutoBackup = enabled;
        // Neither period nor time is set in this case: they are the loaded store's, and the name
        // written here has to be later than the time they give.
        if (!newest.isEmpty())
            WriteFile(DataFolder() + QLatin1Char('/') +
                          AutoBackupScheduler::BackupFileName(AutoBackupScheduler::Data,
                                                              QDateTime::fromString(newest, Qt::ISODate)),
                      "done");
        // Covers the whole home with file contents, so the comparison after the tick notices any
        // file added, changed or removed.
        const auto before = Snapshot(m_home->path());
        AutoBackupScheduler scheduler;
        QCOMPARE(scheduler.Tick(At("2026-12-23T09:30:00")), 0);
        QCOMPARE(Snapshot(m_home->path()), before);
    }

    // Missed several times while the client was off: one backup at the next start.
    void missedTimesAreCaughtUpOnce()
    {
        QSystem* store = QSystem::GetInstance();
        store->bAutoBackup = true;
        WriteFile(
            DataFolder() + QLatin1Char('/') +
                AutoBackupScheduler::BackupFileName(AutoBackupScheduler::Data, At("2026-12-18T08:00:02")),
            "last before the client was off");
        AutoBackupScheduler scheduler;
        QSignalSpy finished(&scheduler, &AutoBackupScheduler::SignalBackupFinished);
        QCOMPARE(scheduler.Tick(At("2026-12-23T10:00:00")), 1);
        QVERIFY(finished.wait(60000));
        // Twenty seconds later the missed days must not be made up one by one.
        QCOMPARE(scheduler.Tick(At("2026-12-23T10:00:20")), 0);
        // The older file written above and the single new backup.
        QCOMPARE(QDir(DataFolder()).entryList(QDir::Files).size(), 2);
    }

    // The archive is written off the GUI thread: Tick returns at once, and a client that quits
    // while the backup is still being written leaves nothing under its name or beside it.
    void quitWhileWritingLeavesNoFile()
    {
        // 64 MiB of random bytes hardly compress, which keeps the write going long enough to be
        // caught running; the fixed seed makes each run use the same data.
        QByteArray noise(64 * 1024 * 1024, Qt::Uninitialized);
        QRandomGenerator(11).fillRange(reinterpret_cast<quint32*>(noise.data()), noise.size() / 4);
        WriteFile(m_home->filePath(QStringLiteral("UserData/large.log")), noise);
        QSystem::GetInstance()->bAutoBackup = true;
        {
            // The inner block ends the scheduler's life while its backup is running, which stands
            // for the client quitting.
            AutoBackupScheduler scheduler;
            QCOMPARE(scheduler.Tick(At("2026-12-23T10:00:00")), 1);
            QVERIFY(scheduler.IsRunning());
            // A tick while it runs does not start a second one.
            QCOMPARE(scheduler.Tick(At("2026-12-24T10:00:00")), 0);
        }
        // Hidden entries and folders are listed as well, so a partial file under another name
        // would be seen.
        QCOMPARE(QDir(DataFolder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList());
    }

    // A job whose write is done but whose end is not yet signalled still runs: a second start
    // (a tick's new job) cannot come between, and the end is signalled once, for its own run.
    void aJobRunsUntilItsEndIsSignalled()
    {
        const QString file = DataFolder() + QStringLiteral("/job.dedata");
        BackupJob job(BackupLayout::Half::Data, file);
        QSignalSpy finished(&job, &BackupJob::SignalFinished);
        QVERIFY(job.Start());
        // Blocks this thread without running its event loop, so the queued end cannot be delivered
        // before the checks below.
        job.Wait(); // written, the end still queued
        QVERIFY(job.IsRunning());
        QVERIFY(!job.Start());
        // Runs the event loop, which delivers the queued end; only after that does the job count
        // as over.
        QVERIFY(finished.wait(60000));
        QCOMPARE(finished.count(), 1);
        QCOMPARE(finished.first().at(0).toInt(), 0);
        QVERIFY(!job.IsRunning());
        QVERIFY(QFile::exists(file));
    }
};

// Creates a QCoreApplication, which gives the signal waits an event loop without needing a
// display.
QTEST_GUILESS_MAIN(tst_AutoBackupScheduler)
#include "tst_AutoBackupScheduler.moc"
