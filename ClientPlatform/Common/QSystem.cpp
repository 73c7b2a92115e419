#include "QSystem.h"

#include "LanguageTable.h"
#include "LxDir.h"
#include "SettingsFields.h"
#include "SettingsFile.h"

#include <QtDebug>

namespace {

const QString kDefaultSound = QStringLiteral("alarm.wav");

bool WriteGroupFile(const SystemSettingsRecord& record, SettingsGroup group)
{
    return SettingsFile(QSystem::SettingsFilePath(SettingsGroupName(group))).Write(WriteGroup(record, group));
}

// True when the group's file was read as stored (or there was none yet).
bool LoadGroupFile(SystemSettingsRecord& record, SettingsGroup group)
{
    const SettingsFile file(QSystem::SettingsFilePath(SettingsGroupName(group)));
    QJsonObject stored;
    const SettingsFile::Outcome outcome = file.Read(&stored);
    ResetGroup(record, group);
    const QStringList rejected = ReadGroup(record, group, stored);
    if (!rejected.isEmpty())
        qWarning("Settings: %s: bad values replaced by their defaults: %s", qUtf8Printable(file.Path()),
                 qUtf8Printable(rejected.join(QStringLiteral(", "))));
    return outcome == SettingsFile::Outcome::Loaded || outcome == SettingsFile::Outcome::Missing;
}

} // namespace

SystemSettingsRecord::SystemSettingsRecord()
    : strGlobalWavPath(kDefaultSound),
      strEventWavPath(QVector<QString>(kEventWavSlots, kDefaultSound).toList()),
      strPicturePath(QGetAbsolutePath(QStringLiteral("Capture"))), strRecordPath(QStringLiteral("Record")),
      strFacePicPath(QStringLiteral("FacePictures")),
      strHumanTraitPicPath(QStringLiteral("HumanTraitPictures")),
      strFaceGatherPath(QStringLiteral("FaceGather")),
      strBackupPath(QGetUserDataDirPath() + QStringLiteral("Backup")),
      strPlatConfigBackupPath(QGetUserDataDirPath() + QStringLiteral("BackupPlatConfig"))
{
}

QSystem::QSystem()
{
    LoadConfing();
}

QSystem* QSystem::GetInstance()
{
    static QSystem instance;
    return &instance;
}

bool QSystem::WriteNorConfig()
{
    return WriteGroupFile(*this, SettingsGroup::Normal);
}

bool QSystem::WriteFileConfig()
{
    return WriteGroupFile(*this, SettingsGroup::File);
}

bool QSystem::WriteAlarmConfig()
{
    return WriteGroupFile(*this, SettingsGroup::Alarm);
}

bool QSystem::LoadConfing()
{
    // Every group is loaded even when an earlier one was damaged.
    bool clean = LoadGroupFile(*this, SettingsGroup::Normal);
    clean = LoadGroupFile(*this, SettingsGroup::File) && clean;
    clean = LoadGroupFile(*this, SettingsGroup::Alarm) && clean;
    vecLanguageInfo = BuildLanguageTable(LxDir::GetCurrentPath() + QStringLiteral("/Languages"));
    return clean;
}

int QSystem::getLanguageIDByName(const std::string& displayName) const
{
    const QString name = QString::fromStdString(displayName);
    for (int i = 0; i < vecLanguageInfo.size(); ++i) {
        if (vecLanguageInfo.at(i).strDisplayName == name)
            return i + 1;
    }
    return 0;
}

std::string QSystem::getLanguageNameByID(int id) const
{
    if (id < 1 || id > vecLanguageInfo.size())
        return std::string();
    return vecLanguageInfo.at(id - 1).strDisplayName.toStdString();
}

int QSystem::ImportLangChangeDB(int id)
{
    // The client's database service arrives with a later change; until then say so, never fake success.
    qWarning("Settings: the language database service is not available; language %d not applied", id);
    return -1;
}

int QSystem::SetDeviceTimeAsLocalPCTime()
{
    // The device service arrives with a later change; until then say so, never fake success.
    qWarning("Settings: the device time service is not available; device clocks were not set");
    return -1;
}
