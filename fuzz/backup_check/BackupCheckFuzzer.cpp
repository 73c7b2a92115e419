// The backup file check on arbitrary bytes: a refused file stages nothing; an accepted one
// stages only safe entries, each listed in the staged description, the half's roots as
// folders, no more than the unpack limit, all of it its owner's alone, and can be put in place.
// The limit is kept small, so that bombs in the seeds are refused and not unpacked.
#include "FuzzSupport.h"
#include "QRestoreAndBackup.h"
#include "QSystem.h"

#include <QDirIterator>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include <cstdint>

#include <sys/stat.h>

namespace {

constexpr int kMaxMiB = 16;

int ModeOf(const QString& path)
{
    struct stat info
    {
    };
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 07777) : -1;
}

bool IsCleanRelative(const QString& path)
{
    if (path.isEmpty() || path.startsWith(QLatin1Char('/')) || path.contains(QLatin1Char('\\')) ||
        path.contains(QChar(0)))
        return false;
    const QStringList parts = path.split(QLatin1Char('/'));
    for (const QString& part : parts) {
        if (part.isEmpty() || part == QLatin1String(".") || part == QLatin1String(".."))
            return false;
    }
    return true;
}

void CheckStagedSlot(const QString& slot, const QStringList& roots)
{
    using namespace FuzzSupport;
    const QJsonObject description =
        QJsonDocument::fromJson(ReadFile(slot + QStringLiteral("/import.json"))).object();
    const QJsonArray entries = description.value(QStringLiteral("entries")).toArray();
    Check(!entries.isEmpty(), "an accepted file stages entries");
    QSet<QString> listed;
    for (const QJsonValue& value : entries) {
        const QString path = value.toObject().value(QStringLiteral("path")).toString();
        Check(IsCleanRelative(path), "staged entry paths are clean and relative");
        bool underRoot = false;
        for (const QString& root : roots)
            underRoot = underRoot || path == root || path.startsWith(root + QLatin1Char('/'));
        Check(underRoot, "staged entries lie below the half's roots");
        listed.insert(path);
        // The folders on the way to an entry ("RS-BOX" of "RS-BOX/Config") are staged too.
        for (int slash = path.indexOf(QLatin1Char('/')); slash > 0;
             slash = path.indexOf(QLatin1Char('/'), slash + 1))
            listed.insert(path.left(slash));
    }
    // Nothing lies in the slot that its description does not name.
    const QString files = slot + QStringLiteral("/files");
    QDirIterator it(files, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    qint64 unpacked = 0;
    while (it.hasNext()) {
        const QString full = it.next();
        const QString path = QDir(files).relativeFilePath(full);
        Check(!it.fileInfo().isSymLink(), "no link is staged");
        Check(listed.contains(path), "every staged file is listed");
        if (roots.contains(path))
            Check(it.fileInfo().isDir(), "a root is staged as a folder");
        if (it.fileInfo().isDir()) {
            Check(ModeOf(full) == 0700, "staged folders are 0700");
        } else {
            Check(ModeOf(full) == 0600, "staged files are 0600");
            unpacked += it.fileInfo().size();
        }
    }
    Check(unpacked <= qint64(kMaxMiB) * 1024 * 1024, "no more than the limit is unpacked");
}

} // namespace

// First byte: bit 0 the half (data, platform configuration), bit 1 the kind of file (backup
// file, settings file); the rest is the file.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace FuzzSupport;
    Start();
    QSystem::GetInstance()->iBackupMaxMiB = kMaxMiB;
    if (size < 1)
        return 0;
    const bool platform = data[0] & 1;
    const bool settingsFile = data[0] & 2;
    const QByteArray bytes(reinterpret_cast<const char*>(data + 1), int(size - 1));
    const QString import = QDir::cleanPath(QGetImportDirPath());
    QDir(import).removeRecursively();
    const QString input =
        WriteInput(settingsFile ? QStringLiteral("input.sde") : QStringLiteral("input.dedata"), bytes);

    const bool accepted = platform ? QRestoreAndBackup::CopyImportPlatConfigWaitDir(input)
                                   : QRestoreAndBackup::CopyImportWaitDir(input);
    if (!accepted) {
        Check(IsEmptyFolder(import), "a refused file stages nothing");
        return 0;
    }
    const QStringList roots =
        platform && !settingsFile
            ? QStringList{QStringLiteral("RS-BOX/Config")}
            : QStringList{QStringLiteral("Config"), QStringLiteral("UserConfig"), QStringLiteral("UserData")};
    CheckStagedSlot(import + (platform ? QStringLiteral("/PlatConfig") : QStringLiteral("/Data")), roots);
    Check(QRestoreAndBackup::ApplyStagedImport() == 0, "an accepted file is put in place");
    Check(IsEmptyFolder(import), "an applied import leaves nothing staged");
    return 0;
}
