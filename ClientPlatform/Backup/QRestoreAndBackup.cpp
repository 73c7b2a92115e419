#include "QRestoreAndBackup.h"

#include "BackupArchivePlugin.h"
#include "OperatorNotice.h"
#include "RestorePreview.h"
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

Half HalfOf(QRestoreAndBackup::BackupHalf half)
{
    return half == QRestoreAndBackup::DataHalf ? Half::Data : Half::PlatformConfig;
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

int QRestoreAndBackup::WriteBackup(BackupHalf half, const QString& file, const QString& password)
{
    Q_UNUSED(password);
    return BackupArchivePlugin::Write(HalfOf(half), file);
}

bool QRestoreAndBackup::StageRestore(const QString& file, BackupHalf half, RestoreScope scope,
                                     const QString& password, QString* reason, QStringList* notes)
{
    Q_UNUSED(password);
    return StagedImport::Stage(file, HalfOf(half),
                               scope == RestoreSettingsOnly ? StagedImport::Scope::SettingsOnly
                                                            : StagedImport::Scope::Everything,
                               reason, notes);
}

bool QRestoreAndBackup::PreviewRestore(const QString& file, BackupHalf half, const QString& password,
                                       QJsonObject* preview, QString* reason)
{
    Q_UNUSED(password);
    StagedImport::Pending pending;
    if (!pending.Check(file, HalfOf(half), reason))
        return false;
    *preview = RestorePreview::Of(pending).ToJson();
    return true;
}
