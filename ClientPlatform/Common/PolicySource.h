#pragma once

#include "HarrierDeskClientExport.h"
#include "SettingsPolicy.h"

#include <QString>
#include <QStringList>

// Where an administrator puts the client's policies; one unit per operating system.
// Linux: JSON files in /etc/harrier-desk/policies/managed/ and .../recommended/ (or, for a
// process of root, in $HARRIER_DESK_POLICY_DIR/managed/ and /recommended/), read in name order. Each file and
// folder must be owned by root, writable by nobody else and no link; a file is at most
// kMaxPolicyFileSize. Windows: HKLM, then HKCU, \Software\Policies\Harrier-Desk\Harrier-Desk
// (managed) and its subkey Recommended.
namespace PolicySource {

constexpr qint64 kMaxPolicyFileSize = 1024 * 1024;

// Windows: the key of the managed policies below HKLM and HKCU, and its subkey of the
// recommended ones. The Group Policy templates write there.
inline constexpr char kRegistryKey[] = "Software\\Policies\\Harrier-Desk\\Harrier-Desk";
inline constexpr char kRecommendedSubkey[] = "Recommended";

// The policies in place, unchecked; what could not be read is listed as refused. No policies
// at all (no folder, no key) is no refusal.
HDCLIENT_EXPORT SettingsPolicy::RawPolicies Read();

// A folder laid out as the Linux one (managed/ and recommended/), or holding policy files
// itself (taken as managed), with the same rules; for checking files before they are put in
// place. A missing folder, or one with no policy file, is refused.
HDCLIENT_EXPORT SettingsPolicy::RawPolicies ReadFolder(const QString& folder);

// The folders and files to watch for a change of the policies (a folder not there yet is
// watched through its parent); empty where the policies are no files.
HDCLIENT_EXPORT QStringList WatchedPaths();

} // namespace PolicySource
