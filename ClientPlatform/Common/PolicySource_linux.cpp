/*
 * Reads settings policies from JSON files below one root folder and gathers them into a
 * RawPolicies, together with the paths it turned down and why. Read and ReadFolder put the root,
 * then a level's folder, then each file through Untrusted before using it, and a folder that fails
 * is not listed. Files under recommended/ are read before those under managed/. WatchedPaths walks
 * the same tree without those checks. Nothing is kept between calls: each one looks at the disk
 * again.
 */
#include "PolicySource.h"

#include "SafeFileIO.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

#include <sys/stat.h>
#include <unistd.h>

namespace {

class Texts
{
    Q_DECLARE_TR_FUNCTIONS(SettingsPolicy)
};

using SettingsPolicy::Level;
using SettingsPolicy::RawPolicies;

const char* const kDefaultRoot = "/etc/harrier-desk/policies";

// The variable is for root alone (tests, a fleet's tools): an operator could otherwise point it
// at an empty folder and start the client free of every managed policy.
QString Root()
{
    const QString set = ::geteuid() == 0 ? qEnvironmentVariable("HARRIER_DESK_POLICY_DIR") : QString();
    // cleanPath also drops a trailing slash: with it, lstat would follow a link at the root, and
    // WatchedPaths would get the root itself as its parent.
    return set.isEmpty() ? QString::fromLatin1(kDefaultRoot) : QDir::cleanPath(set);
}

// Why a file or folder of policies cannot be trusted: only root may have put it there and
// only root may change it. Empty when it can.
QString Untrusted(const QString& path, bool folder, bool* missing = nullptr)
{
    struct stat info
    {
    };
    // lstat looks at a link itself; stat would report its target and the link test below could not
    // fire.
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0) {
        // Only ENOENT counts as missing. A folder that fails for another reason, such as EACCES,
        // is refused and not taken for a PC without policies.
        if (missing)
            *missing = errno == ENOENT;
        return errno == ENOENT ? Texts::tr("missing") : Texts::tr("cannot be read");
    }
    if (missing)
        *missing = false;
    if (S_ISLNK(info.st_mode))
        return Texts::tr("is a link");
    if (folder ? !S_ISDIR(info.st_mode) : !S_ISREG(info.st_mode))
        return folder ? Texts::tr("not a folder") : Texts::tr("not a regular file");
    if (info.st_uid != 0)
        return Texts::tr("not owned by root");
    // Mode 0644 passes; 0664 has the group's write bit and is refused, even if the group is
    // root's.
    if (info.st_mode & (S_IWGRP | S_IWOTH))
        return Texts::tr("writable by others than its owner");
    if (!folder && info.st_size > PolicySource::kMaxPolicyFileSize)
        return Texts::tr("larger than %1 KiB").arg(PolicySource::kMaxPolicyFileSize / 1024);
    return QString();
}

void ReadFile(const QString& path, Level level, RawPolicies* out)
{
    const QString untrusted = Untrusted(path, false);
    if (!untrusted.isEmpty()) {
        out->refused.append({path, QString(), untrusted});
        return;
    }
    QByteArray bytes;
    // The file may have changed since the lstat, so the reader gets the limit too. Missing is a
    // refusal here, as the file was listed just before.
    switch (SafeFileIO::ReadRegular(path, PolicySource::kMaxPolicyFileSize, &bytes)) {
    case SafeFileIO::ReadStatus::Ok:
        SettingsPolicy::ParseFile(path, bytes, level, SettingsPolicy::Scope::Machine, out);
        return;
    case SafeFileIO::ReadStatus::TooLarge:
        out->refused.append(
            {path, QString(), Texts::tr("larger than %1 KiB").arg(PolicySource::kMaxPolicyFileSize / 1024)});
        return;
    case SafeFileIO::ReadStatus::NotRegular:
        out->refused.append({path, QString(), Texts::tr("not a regular file")});
        return;
    case SafeFileIO::ReadStatus::Missing:
    case SafeFileIO::ReadStatus::Unreadable:
        out->refused.append({path, QString(), Texts::tr("cannot be read")});
        return;
    }
}

// The policy files of a folder, in name order (byte order, the same on every PC).
QStringList PolicyFiles(const QString& folder)
{
    // Folders and special files are listed too, so that one named x.json ends up as a refusal and
    // is not silently skipped.
    QStringList names =
        QDir(folder).entryList({QStringLiteral("*.json")},
                               QDir::Files | QDir::Hidden | QDir::System | QDir::Dirs | QDir::NoDotAndDotDot);
    std::sort(names.begin(), names.end(),
              [](const QString& a, const QString& b) { return QFile::encodeName(a) < QFile::encodeName(b); });
    return names;
}

// Returns false when the folder is missing (nothing listed then).
bool ReadLevel(const QString& folder, Level level, RawPolicies* out)
{
    bool missing = false;
    const QString untrusted = Untrusted(folder, true, &missing);
    // Untrusted returns a text for a missing folder as well, so this test has to come first or an
    // absent level would be refused.
    if (missing)
        return false;
    if (!untrusted.isEmpty()) {
        out->refused.append({folder, QString(), untrusted});
        // A refused folder still counts as present, so that ReadFolder does not fall back to the
        // files beside it.
        return true;
    }
    for (const QString& name : PolicyFiles(folder))
        ReadFile(QDir(folder).filePath(name), level, out);
    return true;
}

const char* const kManaged = "managed";
const char* const kRecommended = "recommended";

} // namespace

namespace PolicySource {

RawPolicies Read()
{
    RawPolicies raw;
    const QString root = Root();
    bool missing = false;
    const QString untrusted = Untrusted(root, true, &missing);
    if (missing)
        return raw;
    if (!untrusted.isEmpty()) {
        raw.refused.append({root, QString(), untrusted});
        return raw;
    }
    ReadLevel(QDir(root).filePath(QLatin1String(kRecommended)), Level::Recommended, &raw);
    ReadLevel(QDir(root).filePath(QLatin1String(kManaged)), Level::Managed, &raw);
    return raw;
}

QStringList WatchedPaths()
{
    const QString root = Root();
    // The parent is included so that the creation of a root that does not exist yet can be
    // noticed.
    QStringList paths{QFileInfo(root).absolutePath(), root};
    for (const char* level : {kManaged, kRecommended}) {
        const QString folder = QDir(root).filePath(QLatin1String(level));
        paths << folder;
        for (const QString& name : PolicyFiles(folder))
            paths << QDir(folder).filePath(name);
    }
    QStringList existing;
    for (const QString& path : qAsConst(paths)) {
        if (SafeFileIO::Exists(path))
            existing << path;
    }
    return existing;
}

RawPolicies ReadFolder(const QString& folder)
{
    RawPolicies raw;
    const QString root = QDir::cleanPath(QDir(folder).absolutePath());
    // No missing flag here: a folder named by the caller that does not exist is a refusal, while
    // Read takes an absent root for no policies.
    const QString untrusted = Untrusted(root, true);
    if (!untrusted.isEmpty()) {
        raw.refused.append({root, QString(), untrusted});
        return raw;
    }
    // Both calls must run, so their results are kept apart; joined with || the second would be
    // skipped once the first returned true.
    const bool hasRecommended =
        ReadLevel(QDir(root).filePath(QLatin1String(kRecommended)), Level::Recommended, &raw);
    const bool hasManaged = ReadLevel(QDir(root).filePath(QLatin1String(kManaged)), Level::Managed, &raw);
    if (!hasRecommended && !hasManaged) {
        const QStringList files = PolicyFiles(root);
        for (const QString& name : files)
            ReadFile(QDir(root).filePath(name), Level::Managed, &raw);
        if (files.isEmpty())
            raw.refused.append(
                {root, QString(), Texts::tr("holds neither managed/ nor recommended/ nor policy files")});
    }
    return raw;
}

} // namespace PolicySource
