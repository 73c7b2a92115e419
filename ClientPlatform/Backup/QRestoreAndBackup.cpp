/*
 * Gives the application its entry points for backup and restore and passes the work to the archive
 * writer and the staging code. A restore takes two steps: a staging call checks a file and sets it
 * aside, and ApplyStagedImport later puts it in place. ImportAndApply does both in one call.
 * Whatever is applied runs inside the settings history and the audit, which compare or record the
 * stored settings around it.
 */
#include "QRestoreAndBackup.h"

#include "BackupArchivePlugin.h"
#include "BackupCipher.h"
#include "OperatorNotice.h"
#include "RestorePreview.h"
#include "SafeFileIO.h"
#include "SettingsAudit.h"
#include "SettingsHistory.h"
#include "StagedImport.h"

#include <QFile>
#include <QtDebug>

#include <functional>
#include <memory>
#include <utility>

using BackupLayout::Half;

namespace {

// The notice reaches the GUI thread whichever thread the check ran on.
void TellOperator(const QString& text)
{
    qWarning("Restore: %s", qUtf8Printable(text));
    OperatorNotice::Tell(text);
}

// What an applied import or restore changed goes to the audit log: the settings files as they
// were and as they are, read without the store, which the start loads after a restore.
int Audited(SettingsAudit::Source source, const std::function<int()>& apply)
{
    // Has to be read before apply runs, since that may replace the very files it comes from.
    const SystemSettingsRecord before = SettingsAudit::StoredSettings();
    const int result = apply();
    // With any other result nothing is written to the audit log.
    if (result == QRestoreAndBackup::RestoreApplied)
        SettingsAudit::Append(source, before, SettingsAudit::StoredSettings());
    return result;
}

Half HalfOf(QRestoreAndBackup::BackupHalf half)
{
    return half == QRestoreAndBackup::DataHalf ? Half::Data : Half::PlatformConfig;
}

StagedImport::Opening OpeningOf(const QString& password, const QRestoreAndBackup::ProgressReport& report)
{
    StagedImport::Opening opening;
    opening.password = password;
    opening.progress.report = report;
    return opening;
}

// For callers that get only a yes or no: the reason for a refusal goes to the operator as a
// notice, and so do the notes of a file that was accepted.
bool Stage(const QString& file, Half half, const QString& password = QString())
{
    QString reason;
    QStringList notes;
    if (!StagedImport::Stage(file, half, &reason, &notes, OpeningOf(password, {}))) {
        TellOperator(reason);
        return false;
    }
    if (!notes.isEmpty())
        TellOperator(notes.join(QLatin1Char('\n')));
    return true;
}

} // namespace

// The writer's result is returned as a plain int without translation, so callers comparing it with
// this class's value depend on the two numbers being equal.
static_assert(int(QRestoreAndBackup::BackupNothingToBackUp) == int(BackupArchive::NothingToBackUp),
              "one number for an empty backup");

int QRestoreAndBackup::BackupSystemData(const QString& file)
{
    return BackupArchivePlugin::Write(Half::Data, file, QString());
}

int QRestoreAndBackup::BackupPlatformConfigSystemData(const QString& file)
{
    return BackupArchivePlugin::Write(Half::PlatformConfig, file, QString());
}

int QRestoreAndBackup::BackupSystemData(const QString& file, const QString& password)
{
    return BackupArchivePlugin::Write(Half::Data, file, password);
}

int QRestoreAndBackup::BackupPlatformConfigSystemData(const QString& file, const QString& password)
{
    return BackupArchivePlugin::Write(Half::PlatformConfig, file, password);
}

// Only stages the file; the client's data changes when ApplyStagedImport runs.
bool QRestoreAndBackup::CopyImportWaitDir(const QString& file)
{
    return Stage(file, Half::Data);
}

bool QRestoreAndBackup::CopyImportPlatConfigWaitDir(const QString& file)
{
    return Stage(file, Half::PlatformConfig);
}

bool QRestoreAndBackup::CopyImportWaitDir(const QString& file, const QString& password)
{
    return Stage(file, Half::Data, password);
}

bool QRestoreAndBackup::CopyImportPlatConfigWaitDir(const QString& file, const QString& password)
{
    return Stage(file, Half::PlatformConfig, password);
}

// Looks at the first 8 bytes only. True does not mean that the rest is whole, and false is also
// the answer for a file that cannot be opened.
bool QRestoreAndBackup::IsEncryptedBackup(const QString& file)
{
    QFile input;
    return SafeFileIO::OpenRegular(&input, file) == SafeFileIO::ReadStatus::Ok &&
           BackupCipher::HasMagic(input.read(BackupCipher::kMagicSize));
}

QRestoreAndBackup::ProgressReport QRestoreAndBackup::InWholePercent(std::function<void(int percent)> tell)
{
    // Shared, because copies of a std::function must all go on from the same last percent. It
    // starts at -1 so that the first report is passed on even when it is 0. There is no lock, so
    // reports must not come from two threads at once.
    auto shown = std::make_shared<int>(-1);
    return [tell = std::move(tell), shown](qint64 done, qint64 total) {
        // With a total of 3000, 30 done gives 1 and is told, 45 still gives 1 and is dropped, and
        // 60 gives 2. A total of 0 counts as complete, which also avoids dividing by zero.
        const int percent = total > 0 ? int(done * 100 / total) : 100;
        if (percent != std::exchange(*shown, percent))
            tell(percent);
    };
}

int QRestoreAndBackup::ApplyStagedImport()
{
    return ApplyStagedImportWithProgress(ProgressReport());
}

int QRestoreAndBackup::ApplyStagedImportWithProgress(const ProgressReport& report)
{
    BackupArchive::Progress progress;
    progress.report = report;
    // Most starts have nothing staged: the settings files are then not read.
    if (!StagedImport::HasStaged())
        return StagedImport::ApplyAll(progress);
    // The audit is the outer layer, so its picture of the old settings is taken before the history
    // or the restore does anything.
    return Audited(SettingsAudit::Source::Restore, [&progress] {
        return SettingsHistory::RecordStored(SettingsHistory::Source::Restore,
                                             [&progress] { return StagedImport::ApplyAll(progress); });
    });
}

// Handles the data half only and takes neither a password nor a progress report. The reason and
// the notes go back to the caller; no notice is shown from here.
int QRestoreAndBackup::ImportAndApply(const QString& file, QString* reason, QStringList* notes)
{
    return Audited(SettingsAudit::Source::Import, [&] {
        return SettingsHistory::RecordStored(SettingsHistory::Source::Import, [&] {
            return StagedImport::StageAndApply(file, Half::Data, reason, notes);
        });
    });
}

// Runs on the calling thread and returns the writer's result unchanged; BackupJob is the way to
// write without blocking.
int QRestoreAndBackup::WriteBackup(BackupHalf half, const QString& file, const QString& password,
                                   const ProgressReport& report)
{
    BackupArchive::Progress progress;
    progress.report = report;
    return BackupArchivePlugin::Write(HalfOf(half), file, password, progress);
}

// Unlike the CopyImport calls, this leaves it to the caller to show the reason and the notes. Any
// scope other than RestoreSettingsOnly restores everything.
bool QRestoreAndBackup::StageRestore(const QString& file, BackupHalf half, RestoreScope scope,
                                     const QString& password, QString* reason, QStringList* notes,
                                     const ProgressReport& report)
{
    return StagedImport::Stage(file, HalfOf(half),
                               scope == RestoreSettingsOnly ? StagedImport::Scope::SettingsOnly
                                                            : StagedImport::Scope::Everything,
                               reason, notes, OpeningOf(password, report));
}

// Checks the file as a restore would need it, but does not apply it. The preview is built while
// the checked content is still held by pending, which ends with this call; on false, *preview is
// left untouched.
bool QRestoreAndBackup::PreviewRestore(const QString& file, BackupHalf half, const QString& password,
                                       QJsonObject* preview, QString* reason, const ProgressReport& report)
{
    StagedImport::Pending pending;
    if (!pending.Check(file, HalfOf(half), reason, OpeningOf(password, report)))
        return false;
    *preview = RestorePreview::Of(pending).ToJson();
    return true;
}
