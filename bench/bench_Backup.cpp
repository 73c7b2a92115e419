// One backup operation timed in a process of its own, with the memory it took over the
// process's idle size; scripts/bench.sh runs it against tar and prints the figures.
//   bench_Backup make-data HOME MIB       the settings files and a user-data folder of about
//                                         MIB MiB below HOME
//   bench_Backup backup HOME FILE FORMAT  our data backup of HOME in format 1 or 2
//   bench_Backup check HOME FILE          our check (and unpacking into HOME/Import/bench,
//                                         which must not be there) before a restore
// backup and check print "<milliseconds> <peak RSS over idle, MiB>".
#include "BackupArchive.h"
#include "QSystem.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTextStream>

#include <cstdio>

namespace {

constexpr qint64 kMiB = 1024 * 1024;

// VmRSS or VmHWM of this process, in KiB.
qint64 StatusKiB(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(int(qstrlen(field))).trimmed().split(' ').value(0).toLongLong();
    }
    return 0;
}

bool WriteBytes(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// Logs: time-stamped lines of a few kinds with numbers in them.
QByteArray LogText(QRandomGenerator& random, qint64 size)
{
    static const char* const kinds[] = {"INFO  device", "WARN  stream", "INFO  login", "ERROR decode",
                                        "INFO  alarm"};
    static const char* const texts[] = {"connected from 192.168.1.%1 port %2", "frame %1 late by %2 ms",
                                        "operator %1 logged in from console %2", "bad slice %1 in GOP %2",
                                        "motion on channel %1, level %2"};
    QByteArray out;
    out.reserve(int(size + 256));
    qint64 second = 1766000000;
    while (out.size() < size) {
        second += random.bounded(5);
        const int kind = int(random.bounded(5));
        out += QDateTime::fromSecsSinceEpoch(second, Qt::UTC).toString(Qt::ISODate).toLatin1() + ' ' +
               kinds[kind] + ' ' +
               QString::fromLatin1(texts[kind])
                   .arg(random.bounded(254) + 1)
                   .arg(random.bounded(100000))
                   .toLatin1() +
               '\n';
    }
    return out;
}

// Attendance records: one CSV line per person and punch.
QByteArray AttendanceCsv(QRandomGenerator& random, qint64 size)
{
    QByteArray out = "id,name,department,date,in,out,device,status\n";
    out.reserve(int(size + 256));
    static const char* const departments[] = {"Production", "Logistics", "Office", "Security"};
    int day = 0;
    while (out.size() < size) {
        ++day;
        for (int person = 1; person <= 400 && out.size() < size; ++person) {
            const int in = 7 * 60 + int(random.bounded(90));
            const int outMinute = 16 * 60 + int(random.bounded(180));
            out += QStringLiteral("%1,Employee %2,%3,2026-%4-%5,%6:%7,%8:%9,Gate-%10,%11\n")
                       .arg(100000 + person)
                       .arg(person)
                       .arg(QLatin1String(departments[person % 4]))
                       .arg(1 + (day / 28) % 12, 2, 10, QLatin1Char('0'))
                       .arg(1 + day % 28, 2, 10, QLatin1Char('0'))
                       .arg(in / 60, 2, 10, QLatin1Char('0'))
                       .arg(in % 60, 2, 10, QLatin1Char('0'))
                       .arg(outMinute / 60, 2, 10, QLatin1Char('0'))
                       .arg(outMinute % 60, 2, 10, QLatin1Char('0'))
                       .arg(1 + person % 6)
                       .arg(in > 8 * 60 ? QStringLiteral("late") : QStringLiteral("ok"))
                       .toLatin1();
        }
    }
    return out;
}

// Pictures that are already compressed: bytes that no compressor can shrink.
QByteArray PictureBytes(QRandomGenerator& random, qint64 size)
{
    QByteArray out(int(size), Qt::Uninitialized);
    random.fillRange(reinterpret_cast<quint32*>(out.data()), int(size / 4));
    return out;
}

// About mib MiB: 45 % logs, 40 % attendance data, 15 % pictures, in files of 1-8 MiB.
int MakeData(const QString& home, qint64 mib)
{
    QRandomGenerator random(23);
    const qint64 total = mib * kMiB;
    qint64 written = 0;
    int n = 0;
    while (written < total) {
        const qint64 size = qMin<qint64>(total - written, (1 + random.bounded(8)) * kMiB);
        const int kind = int(random.bounded(100));
        QString path;
        QByteArray bytes;
        if (kind < 45) {
            path = QStringLiteral("UserData/Log/client-%1.log").arg(n);
            bytes = LogText(random, size);
        } else if (kind < 85) {
            path = QStringLiteral("UserData/Attendance/records-%1.csv").arg(n);
            bytes = AttendanceCsv(random, size);
        } else {
            path = QStringLiteral("UserConfig/FaceLib/person-%1.jpg").arg(n);
            bytes = PictureBytes(random, size);
        }
        if (!WriteBytes(home + QLatin1Char('/') + path, bytes))
            return 1;
        written += bytes.size();
        ++n;
    }
    std::printf("%d files, %.1f MiB\n", n, double(written) / kMiB);
    return 0;
}

void Report(qint64 ms, qint64 idleKiB)
{
    std::printf("%lld %.1f\n", static_cast<long long>(ms), double(StatusKiB("VmHWM:") - idleKiB) / 1024.0);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() >= 4 && args.at(1) == QLatin1String("make-data")) {
        qputenv("HARRIER_DESK_HOME", QFile::encodeName(args.at(2)));
        QSystem* store = QSystem::GetInstance(); // and its settings files, as a client keeps them
        if (!store->WriteNorConfig() || !store->WriteFileConfig() || !store->WriteAlarmConfig())
            return 1;
        return MakeData(args.at(2), args.at(3).toLongLong());
    }
    if (args.size() < 4)
        return 2;
    qputenv("HARRIER_DESK_HOME", QFile::encodeName(args.at(2)));
    QSystem::GetInstance(); // the store, as a running client has it
    const qint64 idle = StatusKiB("VmRSS:");
    QElapsedTimer timer;
    if (args.at(1) == QLatin1String("backup") && args.size() >= 5) {
        timer.start();
        const int result =
            BackupArchive::Write(BackupLayout::Half::Data, args.at(3), QString(), args.at(4).toInt());
        Report(timer.elapsed(), idle);
        return result;
    }
    if (args.at(1) == QLatin1String("check")) {
        // Left for the caller to remove, as a restore leaves it staged.
        const QString folder = args.at(2) + QStringLiteral("/Import/bench");
        QVector<BackupEntry> entries;
        QString reason;
        timer.start();
        const bool ok = BackupArchive::ExtractChecked(args.at(3), BackupLayout::Half::Data, folder, &entries,
                                                      &reason, QString());
        Report(timer.elapsed(), idle);
        if (!ok)
            std::fprintf(stderr, "%s\n", qUtf8Printable(reason));
        return ok ? 0 : 1;
    }
    return 2;
}
