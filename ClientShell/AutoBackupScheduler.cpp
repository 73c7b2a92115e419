#include "AutoBackupScheduler.h"

#include "BackupJob.h"
#include "QSystem.h"
#include "SafeFileIO.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTimer>
#include <QtDebug>

#include <algorithm>
#include <functional>

namespace {

const QString kTimeFormat = QStringLiteral("yyyyMMdd_hhmmss");

struct Schedule
{
    bool enabled;
    QString folder;
    int period;
    int weekDay;
    QString monthDay;
    QString time;
    bool encrypt;
    QString password; // from the credential store
};

Schedule StoredSchedule(AutoBackupScheduler::Half half)
{
    const QSystem* store = QSystem::GetInstance();
    if (half == AutoBackupScheduler::Data)
        return {store->bAutoBackup,    store->strBackupPath,     store->iBackupPeriod,
                store->iBackupWeekDay, store->strBackupMonthDay, store->strBackupTime,
                store->bEncryptBackup, store->strBackupPassword};
    return {store->bAutoBackupPlatConfig,       store->strPlatConfigBackupPath,
            store->iPlatConfigBackupPeriod,     store->iPlatConfigBackupWeekDay,
            store->strPlatConfigBackupMonthDay, store->strPlatConfigBackupTime,
            store->bEncryptPlatConfigBackup,    store->strPlatConfigBackupPassword};
}

QString Prefix(AutoBackupScheduler::Half half)
{
    return half == AutoBackupScheduler::Data ? QStringLiteral("AutoBackup_")
                                             : QStringLiteral("AutoBackupPlatConfig_");
}

QStringList AutoBackupsNewestFirst(AutoBackupScheduler::Half half, const QString& folder)
{
    QStringList names;
    const QStringList files = QDir(folder).entryList(QDir::Files, QDir::Name);
    for (const QString& name : files) {
        if (AutoBackupScheduler::TimeOfBackupFile(half, name).isValid())
            names << name;
    }
    std::sort(names.begin(), names.end(), std::greater<QString>()); // the names sort by time
    return names;
}

// A run cut off (killed, power lost) where the file system has no unnamed files leaves the
// backup's temporary "<name>.XXXXXX" beside it. Nobody else looks into this folder, so each run
// removes those of this half's earlier runs: regular files only, a link is left as it is.
void RemoveEarlierTemporaries(AutoBackupScheduler::Half half, const QString& file)
{
    static const QRegularExpression pattern(QStringLiteral("^(.+\\.dedata)\\.[A-Za-z0-9]{6}$"));
    const QString folder = QFileInfo(file).absolutePath();
    const QString current = QFileInfo(file).fileName();
    const QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : names) {
        const QRegularExpressionMatch match = pattern.match(name);
        if (!match.hasMatch() || !AutoBackupScheduler::TimeOfBackupFile(half, match.captured(1)).isValid() ||
            match.captured(1) >= current) // the names sort by time
            continue;
        const QString path = folder + QLatin1Char('/') + name;
        if (SafeFileIO::IsRegularFile(path))
            QFile::remove(path);
    }
}

// After a run: only a whole backup counts among the ten kept; what a failed run left under the
// name would push a good one out at the next prune.
int Prune(AutoBackupScheduler::Half half, const QString& file, bool existed, int result)
{
    if (result == 0 && !(SafeFileIO::IsRegularFile(file) && QFileInfo(file).size() > 0))
        result = 1;
    if (result != 0) {
        if (!existed && SafeFileIO::IsRegularFile(file))
            QFile::remove(file);
        return result; // a failed run never costs an older backup
    }
    const QString folder = QFileInfo(file).absolutePath();
    const QStringList names = AutoBackupsNewestFirst(half, folder);
    for (int i = AutoBackupScheduler::kKeep; i < names.size(); ++i)
        QFile::remove(folder + QLatin1Char('/') + names.at(i));
    return 0;
}

BackupLayout::Half LayoutHalf(AutoBackupScheduler::Half half)
{
    return half == AutoBackupScheduler::Data ? BackupLayout::Half::Data : BackupLayout::Half::PlatformConfig;
}

} // namespace

AutoBackupScheduler::~AutoBackupScheduler() = default;

AutoBackupScheduler::AutoBackupScheduler(QObject* parent) : QObject(parent), m_timer(new QTimer(this))
{
    connect(m_timer, &QTimer::timeout, this, [this] { Tick(QDateTime::currentDateTime()); });
}

void AutoBackupScheduler::Start(int tickMs)
{
    Tick(QDateTime::currentDateTime());
    m_timer->start(tickMs);
}

int AutoBackupScheduler::Tick(const QDateTime& now)
{
    int started = 0;
    for (const Half half : {Data, PlatformConfig}) {
        if (TickHalf(half, now))
            ++started;
    }
    return started;
}

bool AutoBackupScheduler::TickHalf(Half half, const QDateTime& now)
{
    QDateTime& attempted = m_attempted[half];
    const Schedule schedule = StoredSchedule(half);
    if (!schedule.enabled || schedule.folder.trimmed().isEmpty())
        return false;
    const QDateTime due =
        LatestScheduledTime(schedule.period, schedule.weekDay, schedule.monthDay, schedule.time, now);
    if (!due.isValid() || (attempted.isValid() && attempted >= due))
        return false;
    const QString folder = QGetAbsolutePath(schedule.folder);
    const QStringList done = AutoBackupsNewestFirst(half, folder);
    if (!done.isEmpty() && TimeOfBackupFile(half, done.first()) >= due)
        return false;

    std::unique_ptr<BackupJob>& job = m_jobs[half];
    if (job && job->IsRunning())
        return false; // the last one is still being written

    attempted = due;
    const QString file = folder + QLatin1Char('/') + BackupFileName(half, now);
    // Asked to encrypt without a password (none could be kept): no backup rather than a plain one.
    if (schedule.encrypt && schedule.password.isEmpty()) {
        qWarning("Automatic backup to %s not made: encryption is on and no backup password is stored",
                 qUtf8Printable(file));
        QMetaObject::invokeMethod(
            this, [this, half, file] { emit SignalBackupFinished(half, file, kNoPassword); },
            Qt::QueuedConnection);
        return true;
    }
    RemoveEarlierTemporaries(half, file);
    const bool existed = SafeFileIO::Exists(file);
    // What the backup holds is read here, from the store the GUI thread owns; the archive is
    // written on the job's thread, so the client stays responsive however large the data is.
    job.reset(new BackupJob(LayoutHalf(half), file, schedule.encrypt ? schedule.password : QString()));
    connect(job.get(), &BackupJob::SignalFinished, this, [this, half, file, existed](int written) {
        const int result = Prune(half, file, existed, written);
        if (result != 0)
            qWarning("Automatic backup to %s failed (%d)", qUtf8Printable(file), result);
        emit SignalBackupFinished(half, file, result);
    });
    job->Start();
    return true;
}

bool AutoBackupScheduler::IsRunning() const
{
    return std::any_of(std::begin(m_jobs), std::end(m_jobs),
                       [](const std::unique_ptr<BackupJob>& job) { return job && job->IsRunning(); });
}

QDateTime AutoBackupScheduler::LatestScheduledTime(int period, int weekDay, const QString& monthDay,
                                                   const QString& time, const QDateTime& now)
{
    const QTime at = QTime::fromString(time, QStringLiteral("hh:mm:ss"));
    if (!at.isValid())
        return QDateTime();
    const QDate today = now.date();
    switch (period) {
    case 0: {
        const QDateTime candidate(today, at);
        return candidate <= now ? candidate : QDateTime(today.addDays(-1), at);
    }
    case 1: {
        if (weekDay < 0 || weekDay > 6)
            return QDateTime();
        const int qtDay = weekDay == 0 ? 7 : weekDay; // Qt counts Monday 1 to Sunday 7
        QDate day = today.addDays(-((today.dayOfWeek() - qtDay + 7) % 7));
        if (QDateTime(day, at) > now)
            day = day.addDays(-7);
        return QDateTime(day, at);
    }
    case 2: {
        bool ok = false;
        const int wanted = monthDay.toInt(&ok);
        if (!ok || wanted < 1 || wanted > 31)
            return QDateTime();
        const auto inMonth = [wanted](const QDate& first) {
            return QDate(first.year(), first.month(), qMin(wanted, first.daysInMonth()));
        };
        const QDate thisMonth(today.year(), today.month(), 1);
        const QDateTime candidate(inMonth(thisMonth), at);
        return candidate <= now ? candidate : QDateTime(inMonth(thisMonth.addMonths(-1)), at);
    }
    default:
        return QDateTime();
    }
}

QString AutoBackupScheduler::BackupFileName(Half half, const QDateTime& at)
{
    return Prefix(half) + at.toString(kTimeFormat) + QStringLiteral(".dedata");
}

QDateTime AutoBackupScheduler::TimeOfBackupFile(Half half, const QString& fileName)
{
    static const QRegularExpression pattern(
        QStringLiteral("^(AutoBackup_|AutoBackupPlatConfig_)(\\d{8}_\\d{6})\\.dedata$"));
    const QRegularExpressionMatch match = pattern.match(fileName);
    if (!match.hasMatch() || match.captured(1) != Prefix(half))
        return QDateTime();
    return QDateTime::fromString(match.captured(2), kTimeFormat);
}
