#pragma once

#include "BackupArchive.h"
#include "HarrierDeskClientExport.h"

#include <QStringList>

#include <functional>

// Imports wait in the import folder, one slot per half, until the client's next start puts
// them in place. A slot is complete only once its "import.json" is there. Staging and
// applying hold the import folder's lock, so two clients never work on it at once.
namespace StagedImport {

// Checks the file (a backup of the half or a settings file) and replaces the half's slot
// with it; on refusal the reason is set and the slot is left as it was. notes, when given,
// gets what the operator should know of a staged file (settings dropped or kept). An encrypted
// backup is opened with the password; progress, when given, hears how far its check is.
bool Stage(const QString& file, BackupLayout::Half half, QString* reason, QStringList* notes = nullptr,
           const QString& password = QString(),
           const BackupArchive::Progress& progress = BackupArchive::Progress());

// Applies every complete slot; gives a QRestoreAndBackup::RestoreResult: RestoreApplied when
// nothing was staged or all was applied, RestoreUnreadable when a slot could not be read
// (nothing changed), RestoreRolledBack after the replaced files of a failed slot were put
// back, RestoreNotAllPutBack when some could not be (the slot stays for the next start to
// try again), RestoreBusy when another import held the lock (nothing applied; the slots stay).
// progress, when given, hears each slot's entries put in place (entries done of entries).
int ApplyAll(const BackupArchive::Progress& progress = BackupArchive::Progress());
// True when a slot is there for ApplyAll to put in place (complete or not).
bool HasStaged();

// Stage and ApplyAll with no other import in between: RestoreRefused (reason set) when the
// file was refused or another import runs, else what ApplyAll gives.
int StageAndApply(const QString& file, BackupLayout::Half half, QString* reason, QStringList* notes);

// Test seam: called before each staged entry is put in place; returning false fails that
// step. An empty function removes the seam.
HDCLIENT_EXPORT void SetStepCheck(std::function<bool(const QString& entryPath)> check);
// Test seam: called once a staged entry is in place, before the next step; returning false
// fails the apply there. An empty function removes the seam.
HDCLIENT_EXPORT void SetAfterStepCheck(std::function<bool(const QString& entryPath)> check);

} // namespace StagedImport
