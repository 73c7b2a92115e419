// The settings loader on arbitrary files: a settings file of each group, or a settings file
// (*.sde) staged and put in place as a restore does. Whatever was read, the store must save,
// and what it saved must load back as it was.
#include "FuzzSupport.h"
#include "QRestoreAndBackup.h"
#include "QSystem.h"

#include <cstdint>

namespace {

const QStringList kGroups{QStringLiteral("NorConfig"), QStringLiteral("FileConfig"),
                          QStringLiteral("AlarmConfig")};

QByteArray SavedFiles()
{
    QByteArray all;
    for (const QString& group : kGroups)
        all += FuzzSupport::ReadFile(QSystem::SettingsFilePath(group)) + '\0';
    return all;
}

bool SaveStore()
{
    QSystem* store = QSystem::GetInstance();
    return store->WriteNorConfig() && store->WriteFileConfig() && store->WriteAlarmConfig();
}

} // namespace

// First byte: 0-2 the group file the rest is written to, 3 a settings file to restore.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace FuzzSupport;
    Start();
    if (size < 1)
        return 0;
    const int target = data[0] % 4;
    const QByteArray bytes(reinterpret_cast<const char*>(data + 1), int(size - 1));
    QDir(QgetConfBasePath()).removeRecursively();
    QDir(QGetImportDirPath()).removeRecursively();

    if (target < 3) {
        WriteFile(QSystem::SettingsFilePath(kGroups.at(target)), bytes);
    } else {
        const QString input = WriteInput(QStringLiteral("input.sde"), bytes);
        if (QRestoreAndBackup::CopyImportWaitDir(input))
            Check(QRestoreAndBackup::ApplyStagedImport() == 0, "a checked settings file is put in place");
        else
            Check(IsEmptyFolder(QGetImportDirPath()), "a refused settings file stages nothing");
    }

    QSystem* store = QSystem::GetInstance();
    store->LoadConfing();
    Check(SaveStore(), "what was loaded can be saved");
    const QByteArray saved = SavedFiles();
    Check(store->LoadConfing(), "what was saved loads without damage");
    Check(SaveStore(), "the reloaded store can be saved");
    Check(SavedFiles() == saved, "what was saved loads back unchanged");
    return 0;
}
