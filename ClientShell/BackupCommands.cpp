/*
 * Carries out the one-shot backup commands by handing the work to QRestoreAndBackup and turning
 * its outcome into an exit code and a text for the operator. Backup, Restore and Preview make the
 * given path absolute, pass a progress report that writes to standard error, and fill message on
 * success as well as on failure. ReadPasswordFile stands apart: it yields a password as plain
 * text, the form in which the other three take it.
 */
#include "BackupCommands.h"

#include "SafeFileIO.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>

#include <cstdio>
#include <memory>
#include <utility>

namespace {

// A password file holds one line; anything longer is no password file.
constexpr qint64 kMaxPasswordFileSize = 64 * 1024;

// The texts of this unit, in the backup commands' translation context.
struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(BackupCommands)
};

// A relative name is resolved against the current directory, so the operator reads the full place
// that was used.
QString Native(const QString& file)
{
    return QDir::toNativeSeparators(QFileInfo(file).absoluteFilePath());
}

// How far a long step is, on standard error in whole percent, for scripts and a console.
QRestoreAndBackup::ProgressReport ConsoleProgress(const QString& step)
{
    // The step is captured by copy because the returned callback outlives the reference passed in.
    // Step "Checking" at 40 prints "Checking: 40 %".
    return QRestoreAndBackup::InWholePercent([step](int percent) {
        std::fprintf(stderr, "%s\n", qUtf8Printable(Texts::tr("%1: %2 %").arg(step).arg(percent)));
    });
}

} // namespace

namespace BackupCommands {

int Backup(QRestoreAndBackup::BackupHalf half, const QString& file, const QString& password, QString* message)
{
    const QString path = QFileInfo(file).absoluteFilePath();
    // Every non-zero result ends in the same text and exit code 1; the value itself goes no
    // further.
    const int result =
        QRestoreAndBackup::WriteBackup(half, path, password, ConsoleProgress(Texts::tr("Backing up")));
    if (result == 0) {
        *message = Texts::tr("Backup written to \"%1\".").arg(Native(path));
        return 0;
    }
    *message = Texts::tr("The backup \"%1\" could not be written.").arg(Native(path));
    return 1;
}

int Restore(const QString& file, QRestoreAndBackup::BackupHalf half, QRestoreAndBackup::RestoreScope scope,
            const QString& password, QString* message)
{
    QString reason;
    QStringList notes;
    // reason is used only when staging fails, notes only when it succeeds.
    if (!QRestoreAndBackup::StageRestore(QFileInfo(file).absoluteFilePath(), half, scope, password, &reason,
                                         &notes, ConsoleProgress(Texts::tr("Checking")))) {
        *message = reason;
        return 1;
    }
    // The outcome goes in front of the notes, so two notes make a message of three lines.
    notes.prepend(
        scope == QRestoreAndBackup::RestoreSettingsOnly
            ? Texts::tr("The settings of \"%1\" are put in place at the next start.").arg(Native(file))
            : Texts::tr("The restore of \"%1\" is put in place at the next start.").arg(Native(file)));
    *message = notes.join(QLatin1Char('\n'));
    return 0;
}

int Preview(const QString& file, QRestoreAndBackup::BackupHalf half, const QString& password,
            QString* message)
{
    // On success the object becomes indented JSON; trimmed() drops the line end that toJson puts
    // after it.
    QJsonObject preview;
    QString reason;
    if (!QRestoreAndBackup::PreviewRestore(QFileInfo(file).absoluteFilePath(), half, password, &preview,
                                           &reason, ConsoleProgress(Texts::tr("Checking")))) {
        *message = reason;
        return 1;
    }
    *message = QString::fromUtf8(QJsonDocument(preview).toJson(QJsonDocument::Indented)).trimmed();
    return 0;
}

bool ReadPasswordFile(const QString& file, QString* password, QString* message)
{
    QByteArray bytes;
    if (SafeFileIO::ReadRegular(file, kMaxPasswordFileSize, &bytes) != SafeFileIO::ReadStatus::Ok) {
        *message = Texts::tr("The password file \"%1\" cannot be read.").arg(Native(file));
        return false;
    }
    // Without a line feed the whole content is the password.
    const int end = bytes.indexOf('\n');
    QByteArray line = end < 0 ? bytes : bytes.left(end);
    // A file saved with Windows line ends gives the same password: "abc\r\n" yields "abc". Spaces
    // are kept.
    if (line.endsWith('\r'))
        line.chop(1);
    // An empty password means none to the backup commands, so an empty first line is refused, even
    // when later lines hold text.
    if (line.isEmpty()) {
        *message = Texts::tr("The password file \"%1\" holds no password.").arg(Native(file));
        return false;
    }
    *password = QString::fromUtf8(line);
    return true;
}

} // namespace BackupCommands
