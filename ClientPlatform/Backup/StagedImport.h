#pragma once

#include "BackupArchive.h"
#include "HarrierDeskClientExport.h"

#include <functional>

// Imports wait in the import folder, one slot per half, until the client's next start puts
// them in place. A slot is complete only once its "import.json" is there.
namespace StagedImport {

// Checks the file (a backup of the half or a settings file) and replaces the half's slot
// with it; on refusal the reason is set and the slot is left as it was.
bool Stage(const QString& file, BackupLayout::Half half, QString* reason);

// Applies every complete slot; 0 when nothing was staged or all was applied, else non-zero
// after the replaced files of the failed slot were put back.
int ApplyAll();

// Test seam: called before each staged entry is put in place; returning false fails that
// step. An empty function removes the seam.
HDCLIENT_EXPORT void SetStepCheck(std::function<bool(const QString& entryPath)> check);

} // namespace StagedImport
