#pragma once

#include "HarrierDeskClientExport.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <functional>

// The client's backup library: backup files (*.dedata) of the client's data and of the
// platform configuration, settings files (*.sde), and restores staged in the import folder
// and put in place at the client's next start.
class HDCLIENT_EXPORT QRestoreAndBackup
{
public:
    // What putting a staged import in place gave; non-zero is a failure.
    enum RestoreResult
    {
        RestoreApplied = 0,       // nothing was staged, or everything was put in place
        RestoreUnreadable = 1,    // a staged import could not be read; nothing was changed
        RestoreRolledBack = 2,    // it failed and every replaced file was put back
        RestoreNotAllPutBack = 3, // it failed and some replaced files could not be put back:
                                  // the configuration may be mixed (tried again at the next start)
        RestoreBusy = 4,          // another import held the import folder; nothing was applied
        RestoreRefused = 5,       // ImportAndApply: the file was refused, nothing was staged
    };

    // The two halves of a backup: the client's data, the platform configuration.
    enum BackupHalf
    {
        DataHalf = 0,
        PlatformConfigHalf = 1,
    };
    // What a restore puts in place: everything the file holds, or only its settings files,
    // leaving user data and platform files as they are.
    enum RestoreScope
    {
        RestoreEverything = 0,
        RestoreSettingsOnly = 1,
    };
    // What a backup gives besides 0 (success) and its other failures.
    enum BackupResult
    {
        BackupNothingToBackUp = 4, // the half's folders hold no file: no file is written
    };

    // Writes the client's settings, user configuration and user data (never recordings,
    // pictures or backups) into one backup file. 0 on success. The settings are always in it:
    // those never saved are written as the store holds them now.
    static int BackupSystemData(const QString& file);
    // Writes the platform configuration folder into one backup file. 0 on success;
    // BackupNothingToBackUp when the folder holds no file.
    static int BackupPlatformConfigSystemData(const QString& file);
    // The same, encrypted with the password when it is not empty: the file then holds nothing
    // readable without it, and a lost password cannot be recovered.
    static int BackupSystemData(const QString& file, const QString& password);
    static int BackupPlatformConfigSystemData(const QString& file, const QString& password);

    // Check a data backup (or a settings file) and stage it for the next start; false, with
    // a notice saying why, when the file is refused (also while another import runs). A
    // refused file stages nothing. What the operator should know of a staged file (settings
    // dropped or kept) comes as one notice.
    static bool CopyImportWaitDir(const QString& file);
    // The same for a platform configuration backup (or a settings file).
    static bool CopyImportPlatConfigWaitDir(const QString& file);
    // The same, an encrypted backup opened with the password: a wrong password and a damaged
    // or changed file are refused, each with its own notice, and nothing is staged.
    static bool CopyImportWaitDir(const QString& file, const QString& password);
    static bool CopyImportPlatConfigWaitDir(const QString& file, const QString& password);
    // True when the file starts as an encrypted backup does, so its password is needed.
    static bool IsEncryptedBackup(const QString& file);
    // What a long run calls, from its thread, to tell how far it is: bytes done of bytes to do
    // (a restore put in place at start: entries).
    using ProgressReport = std::function<void(qint64 done, qint64 total)>;
    // A report that tells each whole percent once, so that a long run does not flood its reader.
    static ProgressReport InWholePercent(std::function<void(int percent)> tell);

    // Puts a staged import in place; called before the settings store is loaded. Gives a
    // RestoreResult: 0 when nothing was staged or everything was applied, non-zero when it
    // failed (RestoreRolledBack, RestoreNotAllPutBack, RestoreUnreadable) or waited in vain
    // for another import (RestoreBusy).
    static int ApplyStagedImport();
    // The same, telling from its thread how far it is: for each half, entries put in place of
    // the entries it holds.
    static int ApplyStagedImportWithProgress(const ProgressReport& report);

    // A settings file (or data backup) checked, staged and put in place at once, with no
    // other import in between. RestoreRefused with the reason when the file is refused or
    // another import runs; else what ApplyStagedImport gives. notes gets what the operator
    // should know of the file put in place.
    static int ImportAndApply(const QString& file, QString* reason, QStringList* notes);

    // BackupSystemData or BackupPlatformConfigSystemData; password is the one an encrypted
    // backup takes (empty for none).
    static int WriteBackup(BackupHalf half, const QString& file, const QString& password,
                           const ProgressReport& report = {});
    // Checks a backup of the half (or a settings file) and stages it for the next start, all
    // of it or only its settings; false with the reason, and nothing staged, on refusal. No
    // notice: the caller tells the operator. notes gets what the operator should know.
    static bool StageRestore(const QString& file, BackupHalf half, RestoreScope scope,
                             const QString& password, QString* reason, QStringList* notes,
                             const ProgressReport& report = {});
    // Checks the file as a restore does and describes what restoring it would change, as
    // RestorePreview::ToJson gives it; stages nothing. False with the reason on refusal.
    static bool PreviewRestore(const QString& file, BackupHalf half, const QString& password,
                               QJsonObject* preview, QString* reason, const ProgressReport& report = {});
};
