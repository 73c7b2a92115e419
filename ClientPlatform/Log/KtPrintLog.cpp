/*
 * Appends an entry to a single log file, opening and closing the file on each call. The entry is
 * built before the mutex is taken, so the lock covers just the file work and keeps entries from
 * different threads apart.
 */
#include "KtPrintLog.h"

#include "QSystem.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>

namespace ktl {

KtPrintLog* KtPrintLog::instance()
{
    static KtPrintLog log;
    return &log;
}

QString KtPrintLog::LogFilePath()
{
    // No separator is added here, so the folder path has to end in one.
    return QGetUserDataDirPath() + QStringLiteral("Log/HarrierDesk.log");
}

bool KtPrintLog::Log(const char* sourceFile, int line, const char* function, const char* tag, int level,
                     const QString& text)
{
    const QString entry =
        QStringLiteral("%1 [%2] %3:%4 %5 [%6] ")
            .arg(QDateTime::currentDateTime().toString(Qt::ISODateWithMs))
            .arg(level)
            .arg(QString::fromUtf8(sourceFile ? sourceFile : ""))
            .arg(line)
            .arg(QString::fromUtf8(function ? function : ""), QString::fromUtf8(tag ? tag : ""));
    // The text is appended after the arguments are filled in, so no "%1" in it is replaced.
    const QByteArray bytes = (entry + text).toUtf8() + '\n';

    QMutexLocker lock(&m_mutex);
    const QString path = LogFilePath();
    // The result is not checked because a missing folder makes the open below fail.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    return file.write(bytes) == bytes.size();
}

} // namespace ktl
