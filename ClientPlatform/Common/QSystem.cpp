#include "QSystem.h"

#include "ClientPaths.h"
#include "KestrelLogicService.h"
#include "LanguageTable.h"
#include "LxDir.h"
#include "SecretSettings.h"
#include "SettingsFields.h"
#include "SettingsFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QtDebug>

namespace {

const QString kDefaultSound = QStringLiteral("alarm.wav");

bool WriteGroupFile(const SystemSettingsRecord& record, SettingsGroup group)
{
    QJsonObject object = WriteGroup(record, group);
    SecretSettings::Write(record, group, &object);
    return SettingsFile(QSystem::SettingsFilePath(SettingsGroupName(group))).Write(object);
}

// True when the group's file was read as stored (or there was none yet). The object read,
// which may come from the backup, is handed back for the passwords kept in it.
bool LoadGroupFile(SystemSettingsRecord& record, SettingsGroup group, QJsonObject* read = nullptr)
{
    const SettingsFile file(QSystem::SettingsFilePath(SettingsGroupName(group)));
    QJsonObject stored;
    const SettingsFile::Outcome outcome = file.Read(&stored);
    if (read)
        *read = stored;
    ResetGroup(record, group);
    const QStringList rejected = ReadGroup(record, group, stored);
    if (!rejected.isEmpty())
        qWarning("Settings: %s: bad values replaced by their defaults: %s", qUtf8Printable(file.Path()),
                 qUtf8Printable(rejected.join(QStringLiteral(", "))));
    return outcome == SettingsFile::Outcome::Loaded || outcome == SettingsFile::Outcome::Missing;
}

// The recorder reads its language files below the settings root; the program ships the
// originals, which are copied once and then left to the client.
void SeedRecorderLanguageFiles()
{
    const QDir shipped(LxDir::GetCurrentPath() + QStringLiteral("/RS-BOX/Config"));
    const QDir seeded(QDir::cleanPath(QgetConfBasePath() + QStringLiteral("/../RS-BOX/Config")));
    const auto languages = shipped.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& language : languages) {
        const QString target = seeded.filePath(language + QStringLiteral("/Lang.ini"));
        if (QFileInfo::exists(target) ||
            !QFileInfo::exists(shipped.filePath(language + QStringLiteral("/Lang.ini"))))
            continue;
        MakeOwnerOnlyPath(QFileInfo(target).absolutePath());
        QFile::copy(shipped.filePath(language + QStringLiteral("/Lang.ini")), target);
    }
}

bool LoadStore(QSystem& store, QJsonObject* normal, QJsonObject* alarm)
{
    // Every group is loaded even when an earlier one was damaged.
    bool clean = LoadGroupFile(store, SettingsGroup::Normal, normal);
    clean = LoadGroupFile(store, SettingsGroup::File) && clean;
    clean = LoadGroupFile(store, SettingsGroup::Alarm, alarm) && clean;
    store.vecLanguageInfo = BuildLanguageTable(LxDir::GetCurrentPath() + QStringLiteral("/Languages"));
    SeedRecorderLanguageFiles();
    return clean;
}

} // namespace

SystemSettingsRecord::SystemSettingsRecord()
    : strGlobalWavPath(kDefaultSound),
      strEventWavPath(QVector<QString>(kEventWavSlots, kDefaultSound).toList()),
      strPicturePath(QGetAbsolutePath(QStringLiteral("Capture"))),
      strRecordPath(QGetAbsolutePath(QStringLiteral("Record"))),
      strFacePicPath(QGetAbsolutePath(QStringLiteral("FacePictures"))),
      strHumanTraitPicPath(QGetAbsolutePath(QStringLiteral("HumanTraitPictures"))),
      strFaceGatherPath(QGetAbsolutePath(QStringLiteral("FaceGather"))),
      strBackupPath(QGetUserDataDirPath() + QStringLiteral("Backup")),
      strPlatConfigBackupPath(QGetUserDataDirPath() + QStringLiteral("BackupPlatConfig"))
{
}

QSystem::QSystem()
{
    QJsonObject normal;
    QJsonObject alarm;
    LoadStore(*this, &normal, &alarm);
    // Only here: a reload keeps the passwords in memory, and may run off the GUI thread.
    SecretSettings::Load(*this, normal, alarm);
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
    return LoadStore(*this, nullptr, nullptr);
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
    // The client's language data follows the record below the settings root.
    if (id < 1 || id > vecLanguageInfo.size())
        return 1;
    const LanguageInfo& language = vecLanguageInfo[id - 1];
    const QDir folder(LxDir::GetCurrentPath() + QStringLiteral("/Languages/") + language.strLanguageName);
    if (folder.entryList(QDir::Files).isEmpty())
        return 2;
    MakeOwnerOnlyPath(QgetConfBasePath());
    QSaveFile file(LanguageDatabasePath());
    const QJsonObject record{{QStringLiteral("languageId"), id},
                             {QStringLiteral("languageName"), language.strLanguageName},
                             {QStringLiteral("folder"), folder.absolutePath()}};
    if (!file.open(QIODevice::WriteOnly) || file.write(QJsonDocument(record).toJson()) < 0 || !file.commit())
        return 3;
    return 0;
}

QString QSystem::LanguageDatabasePath()
{
    return QgetConfBasePath() + QStringLiteral("/LanguageDB.json");
}

int QSystem::SetDeviceTimeAsLocalPCTime(QStringList* notSet)
{
    KestrelLogicService* logic = KestrelLogicService::GetInstance();
    QVector<qint64> failedIDs;
    const int failed = logic->SetAllDeviceTimeToPC(&failedIDs);
    if (notSet)
        *notSet = logic->DeviceLabels(failedIDs);
    return failed;
}
