#include "QRestoreAndBackup.h"

#include "BackupArchivePlugin.h"
#include "OperatorNotice.h"
#include "SettingsAudit.h"
#include "SettingsHistory.h"
#include "StagedImport.h"

#include <QtDebug>

#include <functional>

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
    const SystemSettingsRecord before = SettingsAudit::StoredSettings();
    const int result = apply();
    if (result == QRestoreAndBackup::RestoreApplied)
        SettingsAudit::Append(source, before, SettingsAudit::StoredSettings());
    return result;
}

bool Stage(const QString& file, Half half)
{
    QString reason;
    QStringList notes;
    if (!StagedImport::Stage(file, half, &reason, &notes)) {
        TellOperator(reason);
        return false;
    }
    if (!notes.isEmpty())
        TellOperator(notes.join(QLatin1Char('\n')));
    return true;
}

} // namespace

static_assert(int(QRestoreAndBackup::BackupNothingToBackUp) == int(BackupArchive::NothingToBackUp),
              "one number for an empty backup");

int QRestoreAndBackup::BackupSystemData(const QString& file)
{
    return BackupArchivePlugin::Write(Half::Data, file);
}

int QRestoreAndBackup::BackupPlatformConfigSystemData(const QString& file)
{
    return BackupArchivePlugin::Write(Half::PlatformConfig, file);
}

bool QRestoreAndBackup::CopyImportWaitDir(const QString& file)
{
    return Stage(file, Half::Data);
}

bool QRestoreAndBackup::CopyImportPlatConfigWaitDir(const QString& file)
{
    return Stage(file, Half::PlatformConfig);
}

int QRestoreAndBackup::ApplyStagedImport()
{
    // Most starts have nothing staged: the settings files are then not read.
    if (!StagedImport::HasStaged())
        return StagedImport::ApplyAll();
    return Audited(SettingsAudit::Source::Restore, [] {
        return SettingsHistory::RecordStored(SettingsHistory::Source::Restore,
                                             [] { return StagedImport::ApplyAll(); });
    });
}

int QRestoreAndBackup::ImportAndApply(const QString& file, QString* reason, QStringList* notes)
{
    return Audited(SettingsAudit::Source::Import, [&] {
        return SettingsHistory::RecordStored(SettingsHistory::Source::Import, [&] {
            return StagedImport::StageAndApply(file, Half::Data, reason, notes);
        });
    });
}
