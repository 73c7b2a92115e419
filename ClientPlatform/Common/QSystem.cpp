#include "QSystem.h"

#include "ClientPaths.h"
#include "LanguageTable.h"
#include "LxDir.h"
#include "SafeFileIO.h"
#include "SecretSettings.h"
#include "SettingsFields.h"
#include "SettingsMigration.h"
#include "SettingsFile.h"
#include "SettingsPolicy.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QtDebug>

#include <utility>

namespace {

const QString kDefaultSound = QStringLiteral("alarm.wav");

// A file in which no field is good is no settings file of this group: it counts as damaged,
// so that its backup is loaded instead of defaults.
SettingsFile GroupFile(SettingsGroup group)
{
    return SettingsFile(QSystem::SettingsFilePath(SettingsGroupName(group)),
                        [group](const QJsonObject& stored) { return AcceptsAnyField(group, stored); });
}

// How each setting was layered at the last load: the value underneath a managed policy and
// where it came from. A write keeps that value for a managed key, and lists the keys the
// operator has not set (SettingsPolicy.h).
struct Layer
{
    SettingsPolicy::Source underneathSource = SettingsPolicy::Source::User;
    QJsonValue underneath;
    bool managed = false;
    QJsonValue managedValue;
};

QMutex g_layersLock;
QHash<QString, Layer> g_layers;
bool g_policiesRefused = false; // by the last policies laid over the store

void LayPolicies(SystemSettingsRecord& record, SettingsGroup group, const QJsonObject& stored,
                 const QStringList& rejected, const SettingsPolicy::Policies& policies)
{
    const QStringList inherited = SettingsPolicy::InheritedKeys(group, stored);
    const SystemSettingsRecord defaults;
    const QMutexLocker lock(&g_layersLock);
    for (const SettingsField& field : SettingsFieldTable()) {
        if (field.group != group)
            continue;
        const QString key = QLatin1String(field.key);
        // A slot list with some bad entries keeps its good ones.
        const bool operatorSet = stored.contains(key) && !inherited.contains(key) &&
                                 (!rejected.contains(key) || field.fixedCount > 0);
        const SettingsPolicy::Layered layered = SettingsPolicy::Resolve(
            FieldJson(defaults, field), policies.Recommended(key),
            operatorSet ? FieldJson(record, field) : QJsonValue(QJsonValue::Undefined),
            policies.Managed(key));
        ReadField(record, field, layered.value);
        g_layers.insert(key, {layered.underneathSource, layered.underneath,
                              layered.source == SettingsPolicy::Source::Managed, layered.value});
    }
}

void KeepOperatorValues(SettingsGroup group, QJsonObject* object)
{
    QStringList inherited;
    const QMutexLocker lock(&g_layersLock);
    for (const SettingsField& field : SettingsFieldTable()) {
        const QString key = QLatin1String(field.key);
        const auto layer = g_layers.constFind(key);
        if (field.group != group || layer == g_layers.constEnd())
            continue;
        if (layer->managed)
            object->insert(key, layer->underneath);
        if (layer->underneathSource != SettingsPolicy::Source::User &&
            object->value(key) == layer->underneath)
            inherited << key;
    }
    SettingsPolicy::SetInheritedKeys(object, inherited);
}

// A page may have written into a managed field: the store goes on holding the policy's value.
void KeepManagedValues(SystemSettingsRecord& record, SettingsGroup group)
{
    const QMutexLocker lock(&g_layersLock);
    for (const SettingsField& field : SettingsFieldTable()) {
        const auto layer = g_layers.constFind(QLatin1String(field.key));
        if (field.group == group && layer != g_layers.constEnd() && layer->managed)
            ReadField(record, field, layer->managedValue);
    }
}

bool WriteGroupFile(const SystemSettingsRecord& record, SettingsGroup group)
{
    QJsonObject object = WriteGroup(record, group);
    KeepOperatorValues(group, &object);
    SecretSettings::Write(record, group, &object);
    return GroupFile(group).Write(object);
}

// What the loads had to tell the operator, until the client shows it.
QMutex g_noticesLock;
QStringList g_loadNotices;

void AddLoadNotice(SettingsFile::Outcome outcome, const QString& path)
{
    QString text;
    if (outcome == SettingsFile::Outcome::FromBackup)
        text = QCoreApplication::translate(
            "QSystem", "The settings file \"%1\" was damaged or missing; the last good copy was loaded.");
    else if (outcome == SettingsFile::Outcome::Unrecoverable)
        text = QCoreApplication::translate("QSystem",
                                           "The settings file \"%1\" could not be read; defaults are used.");
    else
        return;
    text = text.arg(QDir::toNativeSeparators(path));
    const QMutexLocker lock(&g_noticesLock);
    if (!g_loadNotices.contains(text))
        g_loadNotices.append(text);
}

// True when the group's file was read as stored (or there was none yet). The object read,
// which may come from the backup, is handed back for the passwords kept in it.
bool LoadGroupFile(SystemSettingsRecord& record, SettingsGroup group,
                   const SettingsPolicy::Policies& policies, QJsonObject* read = nullptr)
{
    const SettingsFile file = GroupFile(group);
    QJsonObject stored;
    const SettingsFile::Outcome outcome = file.Read(&stored);
    AddLoadNotice(outcome, file.Path());
    if (read)
        *read = stored;
    ResetGroup(record, group);
    const QStringList rejected = ReadGroup(record, group, stored);
    if (!rejected.isEmpty())
        qWarning("Settings: %s: bad values replaced by their defaults: %s", qUtf8Printable(file.Path()),
                 qUtf8Printable(rejected.join(QStringLiteral(", "))));
    // Whether the operator set a setting is told by the file as this version names its keys.
    LayPolicies(record, group, SettingsMigration::Upgrade(group, stored), rejected, policies);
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
    const SettingsPolicy::Policies policies = SettingsPolicy::InForce();
    for (const SettingsPolicy::Refusal& refusal : policies.refused)
        qWarning("Settings: policy refused: %s", qUtf8Printable(SettingsPolicy::Describe(refusal)));
    {
        const QMutexLocker lock(&g_layersLock);
        g_policiesRefused = !policies.refused.isEmpty();
    }
    // Every group is loaded even when an earlier one was damaged.
    bool clean = LoadGroupFile(store, SettingsGroup::Normal, policies, normal);
    clean = LoadGroupFile(store, SettingsGroup::File, policies) && clean;
    clean = LoadGroupFile(store, SettingsGroup::Alarm, policies, alarm) && clean;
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
    const bool written = WriteGroupFile(*this, SettingsGroup::Normal);
    KeepManagedValues(*this, SettingsGroup::Normal);
    return written;
}

bool QSystem::WriteFileConfig()
{
    const bool written = WriteGroupFile(*this, SettingsGroup::File);
    KeepManagedValues(*this, SettingsGroup::File);
    return written;
}

bool QSystem::WriteAlarmConfig()
{
    const bool written = WriteGroupFile(*this, SettingsGroup::Alarm);
    KeepManagedValues(*this, SettingsGroup::Alarm);
    return written;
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
    const QJsonObject record{{QStringLiteral("languageId"), id},
                             {QStringLiteral("languageName"), language.strLanguageName},
                             {QStringLiteral("folder"), folder.absolutePath()}};
    // A folder at the record's name is no record to replace.
    if (!MakeOwnerOnlyPath(QgetConfBasePath()) || SafeFileIO::IsRealFolder(LanguageDatabasePath()) ||
        !SafeFileIO::WriteWhole(LanguageDatabasePath(), QJsonDocument(record).toJson()))
        return 3;
    return 0;
}

QStringList QSystem::TakeLoadNotices()
{
    const QMutexLocker lock(&g_noticesLock);
    return std::exchange(g_loadNotices, QStringList());
}

QString QSystem::LanguageDatabasePath()
{
    return QgetConfBasePath() + QStringLiteral("/LanguageDB.json");
}

QString QSystem::SettingSourceOf(const QString& key) const
{
    const SettingsField* field = FindDeclaredField(key);
    if (!field)
        return QString();
    const SystemSettingsRecord defaults;
    if (field->secret)
        return SettingsPolicy::SourceName(FieldJson(*this, *field) == FieldJson(defaults, *field)
                                              ? SettingsPolicy::Source::Default
                                              : SettingsPolicy::Source::User);
    const QMutexLocker lock(&g_layersLock);
    const auto layer = g_layers.constFind(key);
    if (layer == g_layers.constEnd())
        return SettingsPolicy::SourceName(SettingsPolicy::Source::User);
    if (layer->managed)
        return SettingsPolicy::SourceName(SettingsPolicy::Source::Managed);
    // A value the operator changed since the load is the operator's.
    return SettingsPolicy::SourceName(FieldJson(*this, *field) == layer->underneath
                                          ? layer->underneathSource
                                          : SettingsPolicy::Source::User);
}

bool QSystem::IsManagedSetting(const QString& key) const
{
    const QMutexLocker lock(&g_layersLock);
    const auto layer = g_layers.constFind(key);
    return layer != g_layers.constEnd() && layer->managed;
}

bool QSystem::HasRefusedPolicies() const
{
    const QMutexLocker lock(&g_layersLock);
    return g_policiesRefused;
}

bool QSystem::ReloadPolicies()
{
    const SettingsPolicy::Policies policies = SettingsPolicy::InForce();
    const SystemSettingsRecord defaults;
    bool changed = false;
    const QMutexLocker lock(&g_layersLock);
    g_policiesRefused = !policies.refused.isEmpty();
    for (const SettingsField& field : SettingsFieldTable()) {
        const QString key = QLatin1String(field.key);
        const auto layer = g_layers.find(key);
        if (layer == g_layers.end())
            continue;
        const QJsonValue current = FieldJson(*this, field);
        QJsonValue operatorValue(QJsonValue::Undefined);
        if (layer->underneathSource == SettingsPolicy::Source::User)
            operatorValue = layer->underneath;
        else if (!layer->managed && current != layer->underneath)
            operatorValue = current;
        const SettingsPolicy::Layered layered = SettingsPolicy::Resolve(
            FieldJson(defaults, field), policies.Recommended(key), operatorValue, policies.Managed(key));
        if (current != layered.value) {
            ReadField(*this, field, layered.value);
            changed = true;
        }
        *layer = {layered.underneathSource, layered.underneath,
                  layered.source == SettingsPolicy::Source::Managed, layered.value};
    }
    return changed;
}
