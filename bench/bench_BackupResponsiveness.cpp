// How long the GUI thread's event loop stops while an automatic backup of 340 MB of user data
// runs: the scheduler (archive written on its own thread) against the same backup written on
// the GUI thread, in one run. A 1 ms timer ticks throughout; the figure is the largest gap
// between two of its ticks beyond its interval.
//   bench_BackupResponsiveness [MiB]
#include "AutoBackupScheduler.h"
#include "QRestoreAndBackup.h"
#include "QSystem.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

// Logs and attendance rows (text that compresses well) and some pictures (that do not).
void WriteUserData(const QString& folder, qint64 mib)
{
    QDir().mkpath(folder + QStringLiteral("/Log"));
    QRandomGenerator random(42);
    const qint64 total = mib * 1024 * 1024;
    qint64 written = 0;
    for (int file = 0; written < total; ++file) {
        QByteArray bytes;
        const qint64 size = std::min<qint64>(8 * 1024 * 1024, total - written);
        bytes.reserve(int(size));
        if (file % 5 == 4) {
            bytes.resize(int(size));
            random.fillRange(reinterpret_cast<quint32*>(bytes.data()), int(size / 4));
        } else {
            while (bytes.size() < size)
                bytes += QStringLiteral("2026-12-%1 08:%2:%3,camera %4,person %5,temperature 36.%6,ok\n")
                             .arg(random.bounded(1, 29))
                             .arg(random.bounded(60))
                             .arg(random.bounded(60))
                             .arg(random.bounded(64))
                             .arg(random.bounded(5000))
                             .arg(random.bounded(10))
                             .toLatin1();
            bytes.truncate(int(size));
        }
        QFile out(folder + QStringLiteral("/Log/part%1.log").arg(file));
        if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size())
            std::fprintf(stderr, "cannot write %s\n", qPrintable(out.fileName()));
        written += size;
    }
}

struct Figures
{
    double runMs = 0;
    double largestStopMs = 0;
};

// Runs start() inside the event loop, with the 1 ms timer ticking, until done() is called.
Figures Measure(const std::function<void(const std::function<void()>& done)>& start)
{
    QEventLoop loop;
    QElapsedTimer clock;
    qint64 last = 0;
    qint64 largest = 0;
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        largest = std::max(largest, now - last);
        last = now;
    });
    clock.start();
    tick.start(1);
    QTimer::singleShot(20, [&] { start([&loop] { loop.quit(); }); });
    loop.exec();
    Figures figures;
    figures.runMs = double(clock.nsecsElapsed()) / 1e6 - 20;
    figures.largestStopMs = std::max(0.0, double(largest) / 1e6 - 1);
    return figures;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const qint64 mib = argc > 1 ? QByteArray(argv[1]).toLongLong() : 340;
    QTemporaryDir home;
    qputenv("HARRIER_DESK_HOME", home.path().toLocal8Bit());
    QSystem* store = QSystem::GetInstance();
    const QString folder = home.filePath(QStringLiteral("backups"));
    QDir().mkpath(folder);
    store->strBackupPath = folder;
    store->strRecordPath = home.filePath(QStringLiteral("Record"));
    store->bAutoBackup = true;
    store->iBackupPeriod = 0;
    store->strBackupTime = QStringLiteral("08:00:00");
    QDir().mkpath(home.filePath(QStringLiteral("Config")));
    WriteUserData(home.filePath(QStringLiteral("UserData")), mib);

    AutoBackupScheduler scheduler;
    int result = -1;
    QObject::connect(&scheduler, &AutoBackupScheduler::SignalBackupFinished,
                     [&result](int, const QString&, int finished) { result = finished; });
    const Figures worker = Measure([&](const std::function<void()>& done) {
        QObject::connect(&scheduler, &AutoBackupScheduler::SignalBackupFinished, done);
        scheduler.Tick(QDateTime::fromString(QStringLiteral("2026-12-23T09:00:00"), Qt::ISODate));
    });
    const Figures gui = Measure([&](const std::function<void()>& done) {
        QRestoreAndBackup::BackupSystemData(folder + QStringLiteral("/on-gui-thread.dedata"));
        done();
    });
    std::printf("automatic backup of %lld MiB of user data (result %d)\n\n", mib, result);
    std::printf("| figure | automatic backup (own thread) | same backup on the GUI thread |\n");
    std::printf("|---|---:|---:|\n");
    std::printf("| backup run | %.0f ms | %.0f ms |\n", worker.runMs, gui.runMs);
    std::printf("| largest stop of the event loop | %.1f ms | %.0f ms |\n", worker.largestStopMs,
                gui.largestStopMs);
    return result == 0 ? 0 : 1;
}
