// Test helper for tst_HostileBackups and the kill suite (tst_SettingsKill): one backup operation in a process
// of its own whose files may not grow past a limit, as on a full disk (SIGXFSZ ignored, so a write past it
// fails).
//   hostile_backup_child <limit bytes> write <data|platformConfig> <file>
//   hostile_backup_child <limit bytes> stage <data|platformConfig> <file>
//   hostile_backup_child <limit bytes> schedule <backup folder> <now, ISO 8601>
// A limit of -N is N bytes short of the size of a backup of the data made first, unlimited.
// Prints the result on stdout; the exit code is 0 on success. The client's home comes from
// $HARRIER_DESK_HOME.
#include "AutoBackupScheduler.h"
#include "QRestoreAndBackup.h"
#include "QSystem.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <csignal>
#include <cstdio>
#include <cstdlib>

#include <sys/resource.h>

namespace {

void LimitFileSize(const QByteArray& bytes, const QString& near)
{
    qint64 size = bytes.toLongLong();
    if (size < 0) {
        const QString probe = near + QStringLiteral(".probe");
        if (QRestoreAndBackup::BackupSystemData(probe) != 0)
            std::exit(102);
        size += QFileInfo(probe).size();
        QFile::remove(probe);
    }
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = rlim_t(size);
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
        std::perror("setrlimit");
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 5)
        return 100;
    const QByteArray command = argv[2];
    const bool data = qstrcmp(argv[3], "data") == 0;
    const QString file = QString::fromLocal8Bit(argv[4]);
    QSystem* store = QSystem::GetInstance(); // loaded before the limit, as at a start
    int result = 100;
    if (command == "write") {
        LimitFileSize(argv[1], file);
        result = data ? QRestoreAndBackup::BackupSystemData(file)
                      : QRestoreAndBackup::BackupPlatformConfigSystemData(file);
    } else if (command == "stage") {
        LimitFileSize(argv[1], file);
        result = (data ? QRestoreAndBackup::CopyImportWaitDir(file)
                       : QRestoreAndBackup::CopyImportPlatConfigWaitDir(file))
                     ? 0
                     : 1;
    } else if (command == "schedule") {
        store->bAutoBackup = true;
        store->bAutoBackupPlatConfig = false;
        store->iBackupPeriod = 0;
        store->strBackupTime = QStringLiteral("08:00:00");
        store->strBackupPath = QString::fromLocal8Bit(argv[3]);
        AutoBackupScheduler scheduler;
        bool done = false;
        QObject::connect(&scheduler, &AutoBackupScheduler::SignalBackupFinished,
                         [&result, &done](int, const QString&, int finished) {
                             result = finished;
                             done = true;
                         });
        LimitFileSize(argv[1], store->strBackupPath + QStringLiteral("/size"));
        if (scheduler.Tick(QDateTime::fromString(file, Qt::ISODate)) != 1)
            return 101;
        // The backup is written on a thread of its own; its end comes through the event loop.
        while (!done)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    std::printf("%d\n", result);
    return result;
}
