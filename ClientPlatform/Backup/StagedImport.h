#pragma once

#include "BackupArchive.h"
#include "HarrierDeskClientExport.h"

#include <QJsonObject>
#include <QStringList>

#include <functional>
#include <memory>

// Imports wait in the import folder, one slot per half, until the client's next start puts
// them in place. A slot is complete only once its "import.json" is there. Staging and
// applying hold the import folder's lock, so two clients never work on it at once.
namespace StagedImport {

// How a backup file is opened and checked: the password of an encrypted one (empty for none),
// and who hears how far the check is.
struct Opening
{
    QString password;
    BackupArchive::Progress progress;
};

// Checks the file (a backup of the half or a settings file) and replaces the half's slot
// with it; on refusal the reason is set and the slot is left as it was. notes, when given,
// gets what the operator should know of a staged file (settings dropped or kept).
HDCLIENT_EXPORT bool Stage(const QString& file, BackupLayout::Half half, QString* reason,
                           QStringList* notes = nullptr, const Opening& opening = Opening());

// What a restore puts in place: everything the file holds, or only its settings files
// (the files directly in "Config"), leaving user data and platform files as they are.
enum class Scope
{
    Everything,
    SettingsOnly
};

// Stage for the given scope.
HDCLIENT_EXPORT bool Stage(const QString& file, BackupLayout::Half half, Scope scope, QString* reason,
                           QStringList* notes = nullptr, const Opening& opening = Opening());

// A file checked and unpacked in the import folder, holding the folder's lock until it is
// staged or this goes (then what it unpacked is removed): what a restore would put in place
// can be looked at before anything is staged. A client killed meanwhile leaves nothing the
// next start keeps.
class HDCLIENT_EXPORT Pending
{
public:
    Pending();
    ~Pending();
    Pending(const Pending&) = delete;
    Pending& operator=(const Pending&) = delete;

    // Checks the file as Stage does; false with the reason on refusal (also while another
    // import runs), and nothing is held.
    bool Check(const QString& file, BackupLayout::Half half, QString* reason,
               const Opening& opening = Opening());
    bool IsChecked() const;
    QString File() const;
    BackupLayout::Half CheckedHalf() const;
    bool IsSettingsFile() const;
    // Where the checked entries lie, each by its entry path below this folder.
    QString FilesFolder() const;
    const QVector<BackupEntry>& Entries() const;
    // What the operator should know of the file (settings dropped or kept).
    QStringList Notes() const;
    // The checked backup's manifest (empty for a settings file).
    QByteArray Manifest() const;
    // The file's value of each setting an administrator manages that it would have changed; the
    // staged files keep this PC's value.
    QJsonObject ManagedInFile() const;
    // True when the scope would put something in place.
    bool Holds(Scope scope) const;
    // Makes the checked file the half's staged import for the scope. Afterwards, staged or
    // not, nothing is held.
    bool Stage(Scope scope, QString* reason);

private:
    struct Private;
    std::unique_ptr<Private> d;
};

// Applies every complete slot; gives a QRestoreAndBackup::RestoreResult: RestoreApplied when
// nothing was staged or all was applied, RestoreUnreadable when a slot could not be read
// (nothing changed), RestoreRolledBack after the replaced files of a failed slot were put
// back, RestoreNotAllPutBack when some could not be (the slot stays for the next start to
// try again), RestoreBusy when another import held the lock (nothing applied; the slots stay).
// progress, when given, hears each slot's entries put in place (entries done of entries).
HDCLIENT_EXPORT int ApplyAll(const BackupArchive::Progress& progress = BackupArchive::Progress());
// True when a slot is there for ApplyAll to put in place (complete or not).
HDCLIENT_EXPORT bool HasStaged();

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
