#include "SettingsFields.h"

#include <QJsonArray>
#include <QTime>

#include <algorithm>
#include <cmath>
#include <limits>
#include <type_traits>
#include <vector>

namespace {

using Check = std::function<bool(const QVariant&)>;

Check InRange(int lo, int hi)
{
    return [lo, hi](const QVariant& v) { return v.toInt() >= lo && v.toInt() <= hi; };
}

Check OneOf(std::vector<int> allowed)
{
    return [allowed](const QVariant& v) {
        return std::find(allowed.begin(), allowed.end(), v.toInt()) != allowed.end();
    };
}

Check TextOneOf(QStringList allowed)
{
    return [allowed](const QVariant& v) { return allowed.contains(v.toString()); };
}

Check NotEmpty()
{
    return [](const QVariant& v) { return !v.toString().trimmed().isEmpty(); };
}

bool IsTime(const QString& text, const QString& format)
{
    return QTime::fromString(text, format).isValid();
}

Check TimeText(const QString& format)
{
    return [format](const QVariant& v) { return IsTime(v.toString(), format); };
}

Check DayOfMonthText()
{
    return [](const QVariant& v) {
        bool ok = false;
        const int day = v.toString().toInt(&ok);
        return ok && day >= 1 && day <= 31;
    };
}

// The mail pages have five receiver rows; an empty list is kept as one empty entry.
Check ReceiverList()
{
    return [](const QVariant& v) {
        const int count = v.toStringList().size();
        return count >= 1 && count <= 5;
    };
}

Check ExtractTimes()
{
    return [](const QVariant& v) {
        const QStringList times = v.toStringList();
        return times.size() <= 5 && std::all_of(times.begin(), times.end(), [](const QString& t) {
                   return IsTime(t, QStringLiteral("hh:mm"));
               });
    };
}

constexpr int kLanguageCount = 7; // entries of the language table
constexpr int kMaxLocalRecordSeconds = 9999 * 60;
constexpr int kMaxInstantReplaySeconds = 24 * 3600;

SettingsField LocalOnly(SettingsField field);
SettingsField FolderBelowHome(SettingsField field);

#define FIELD(group, name, ...)                                                                              \
    SettingsField                                                                                            \
    {                                                                                                        \
        SettingsGroup::group, #name, &SystemSettingsRecord::name, __VA_ARGS__                                \
    }

std::vector<SettingsField> BuildTable()
{
    const Check anyValue;
    const Check boolInt = OneOf({0, 1});
    const Check dayTime = TimeText(QStringLiteral("hh:mm:ss"));
    const Check period3 = InRange(0, 2);
    const Check weekDay = InRange(0, 6);
    const Check port = InRange(1, 65535);
    const Check encryption = InRange(0, 2);
    const Check language = InRange(1, kLanguageCount);

    return {
        // General
        FIELD(Normal, bAutoCheckTime, anyValue),
        FIELD(Normal, strAutoCheckTime, dayTime),
        FIELD(Normal, bAutoStart, anyValue),
        FIELD(Normal, iLanguageID, language),
        FIELD(Normal, iDefaultLanguageID, language),
        FIELD(Normal, iJournalSaveDays, InRange(1, 9999)),
        FIELD(Normal, strDateFormat, anyValue), // a translated list text
        FIELD(Normal, iTimeFormat, boolInt),
        FIELD(Normal, iNetAbility, OneOf({0, 4, 5})),
        FIELD(Normal, strSkin, TextOneOf({QStringLiteral("White"), QStringLiteral("DustyBlue")})),
        FIELD(Normal, iExperiencePlan, InRange(0, std::numeric_limits<int>::max())),
        FIELD(Normal, bShowFloatWindow, anyValue),
        FIELD(Normal, iMaximumBehaviour, boolInt),
        FIELD(Normal, iInitialPage, OneOf({0, 4})),
        FIELD(Normal, iCloseAction, boolInt),
        FIELD(Normal, bDontRemind, boolInt),
        LocalOnly(FIELD(Normal, strLanguageArchiver, NotEmpty())),
        FIELD(Normal, strLanguagePackagePassword, NotEmpty()),
        FIELD(Normal, iLanguagePackageMaxMiB, InRange(1, 1024 * 1024)),

        // Live view and recording
        FIELD(Normal, iDefaultStreamType, period3),
        // The monitor page shows an unlisted replay time as the next larger entry, and may save
        // an empty record length as 0: both are values the client keeps.
        FIELD(Normal, iInstantReplayTime, InRange(1, kMaxInstantReplaySeconds)),
        FIELD(Normal, iLocalRecordTime, InRange(0, kMaxLocalRecordSeconds)),
        FIELD(Normal, iDeviceTreeType, boolInt),
        FIELD(Normal, iDecodeType, boolInt),
        FIELD(Normal, bResumeLastPreview, anyValue),
        FIELD(Normal, bShowIVSRule, anyValue),
        FIELD(Normal, bSaveDeviceTreeSelection, anyValue),
        FIELD(Normal, iTVWallMode, boolInt),
        FIELD(Normal, iTVWallStreamType, boolInt),

        // Data management
        FIELD(Normal, bTimeExtract, anyValue),
        FIELD(Normal, bTimeExtractACS, anyValue),
        FIELD(Normal, bExtractPicture, anyValue),
        FIELD(Normal, iExtractPeriod, boolInt),
        FIELD(Normal, iExtractWeekDay, weekDay),
        FIELD(Normal, lstExtractTimes, ExtractTimes()),
        FIELD(Normal, bAutoExtraction, anyValue),
        FIELD(Normal, bCirculateClear, anyValue),
        FIELD(Normal, iCirculateClearPercent, OneOf({1, 5, 10})),
        FIELD(Normal, bTimingClear, anyValue),
        FIELD(Normal, iPicSaveDays, InRange(1, 365)),
        FIELD(Normal, iDatabaseSaveDays, InRange(1, 365)),
        FIELD(Normal, iReportMode, period3),
        FIELD(Normal, iResetTemperCount, boolInt),

        // Attendance summary mail; its password goes to the credential store (SecretSettings).
        FIELD(Normal, bAttSMTPEnable, anyValue),
        FIELD(Normal, strAttSMTPServer, anyValue),
        FIELD(Normal, iAttSMTPPort, port),
        FIELD(Normal, strAttSMTPUser, anyValue),
        FIELD(Normal, strAttSMTPSender, anyValue),
        FIELD(Normal, lstAttSMTPReceivers, ReceiverList()),
        FIELD(Normal, iAttSMTPEncryptType, encryption),
        FIELD(Normal, bAttSummaryEnable, anyValue),
        FIELD(Normal, iAttSummaryMonthRange, OneOf({1, 2})),
        FIELD(Normal, iAttSummaryKind1, boolInt),
        FIELD(Normal, iAttSummaryKind2, boolInt),
        FIELD(Normal, iAttSummaryPeriod1, period3),
        FIELD(Normal, iAttSummaryPeriod2, period3),
        FIELD(Normal, strAttSummaryDayTime1, anyValue), // translated list texts from here on
        FIELD(Normal, strAttSummaryDayTime2, anyValue),
        FIELD(Normal, iAttSummaryWeekDay1, InRange(0, 7)), // 0 is "select weekday"
        FIELD(Normal, iAttSummaryWeekDay2, InRange(0, 7)),
        FIELD(Normal, strAttSummaryWeekTime1, anyValue),
        FIELD(Normal, strAttSummaryWeekTime2, anyValue),
        FIELD(Normal, strAttSummaryMonthDate1, anyValue),
        FIELD(Normal, strAttSummaryMonthDate2, anyValue),
        FIELD(Normal, strAttSummaryMonthTime1, anyValue),
        FIELD(Normal, strAttSummaryMonthTime2, anyValue),

        // Backup
        FIELD(Normal, bAutoBackup, anyValue),
        FolderBelowHome(FIELD(Normal, strBackupPath, anyValue)),
        FIELD(Normal, iBackupPeriod, period3),
        FIELD(Normal, iBackupWeekDay, weekDay),
        FIELD(Normal, strBackupMonthDay, DayOfMonthText()),
        FIELD(Normal, strBackupTime, dayTime),
        FIELD(Normal, bAutoBackupPlatConfig, anyValue),
        FolderBelowHome(FIELD(Normal, strPlatConfigBackupPath, anyValue)),
        FIELD(Normal, iPlatConfigBackupPeriod, period3),
        FIELD(Normal, iPlatConfigBackupWeekDay, weekDay),
        FIELD(Normal, strPlatConfigBackupMonthDay, DayOfMonthText()),
        FIELD(Normal, strPlatConfigBackupTime, dayTime),
        FIELD(Normal, iBackupMaxMiB, InRange(1, 1024 * 1024)),
        FIELD(Normal, iRSBOXPort, port), // strRSBOXPassword: credential store (SecretSettings)
        FIELD(Normal, strRSBOXUserName, anyValue),

        // Storage paths
        FIELD(File, strPicturePath, anyValue),
        FIELD(File, strRecordPath, anyValue),
        FIELD(File, strFacePicPath, anyValue),
        FIELD(File, strHumanTraitPicPath, anyValue),
        FIELD(File, strFaceGatherPath, anyValue),

        // Alarm sounds
        FIELD(Alarm, bAlarmWavLoop, anyValue),
        FIELD(Alarm, bGlobalWav, anyValue),
        FIELD(Alarm, strGlobalWavPath, anyValue),
        FIELD(Alarm, strEventWavPath, anyValue, SystemSettingsRecord::kEventWavSlots),

        // Alarm mail; its password goes to the credential store (SecretSettings).
        FIELD(Alarm, bSMTPEnable, anyValue),
        FIELD(Alarm, strSMTPServer, anyValue),
        FIELD(Alarm, iSMTPPort, port),
        FIELD(Alarm, strSMTPUser, anyValue),
        FIELD(Alarm, strSMTPSender, anyValue),
        FIELD(Alarm, lstSMTPReceivers, ReceiverList()),
        FIELD(Alarm, iSMTPEncryptType, encryption),
        FIELD(Alarm, iSMTPSendInterval, InRange(10, 3600)),
        FIELD(Alarm, strSMTPCAFile, anyValue),
        FIELD(Alarm, bSMTPVerifyCertificate, anyValue),
    };
}

#undef FIELD

SettingsField LocalOnly(SettingsField field)
{
    field.localOnly = true;
    return field;
}

SettingsField FolderBelowHome(SettingsField field)
{
    field.folderBelowHome = true;
    return field;
}

bool FromJson(const QJsonValue& json, bool& out)
{
    if (!json.isBool())
        return false;
    out = json.toBool();
    return true;
}

bool FromJson(const QJsonValue& json, int& out)
{
    if (!json.isDouble())
        return false;
    const double d = json.toDouble();
    if (std::floor(d) != d || d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max())
        return false;
    out = static_cast<int>(d);
    return true;
}

bool FromJson(const QJsonValue& json, QString& out)
{
    if (!json.isString())
        return false;
    out = json.toString();
    return true;
}

bool FromJson(const QJsonValue& json, QStringList& out)
{
    if (!json.isArray())
        return false;
    QStringList list;
    for (const QJsonValue& item : json.toArray()) {
        if (!item.isString())
            return false;
        list.append(item.toString());
    }
    out = list;
    return true;
}

QJsonValue ToJson(bool value)
{
    return value;
}
QJsonValue ToJson(int value)
{
    return value;
}
QJsonValue ToJson(const QString& value)
{
    return value;
}
QJsonValue ToJson(const QStringList& value)
{
    return QJsonArray::fromStringList(value);
}

// The bounds every field has, then the field's own check.
bool Accepts(const SettingsField& field, const QVariant& value)
{
    if (value.userType() == QMetaType::QString && value.toString().size() > kMaxSettingsTextLength)
        return false;
    if (value.userType() == QMetaType::QStringList) {
        const QStringList list = value.toStringList();
        if (list.size() > kMaxSettingsListEntries ||
            std::any_of(list.begin(), list.end(),
                        [](const QString& entry) { return entry.size() > kMaxSettingsTextLength; }))
            return false;
    }
    return !field.isValid || field.isValid(value);
}

// A slot list keeps its length; each entry stands or falls on its own.
bool ReadSlotList(const SettingsField& field, const QJsonValue& json, const QStringList& defaults,
                  QStringList& out)
{
    const QJsonArray stored = json.toArray();
    bool allGood = json.isArray() && stored.size() == field.fixedCount;
    out = defaults;
    for (int i = 0; i < field.fixedCount; ++i) {
        QString entry;
        if (i < stored.size() && FromJson(stored.at(i), entry) && Accepts(field, entry))
            out[i] = entry;
        else
            allGood = false;
    }
    return allGood;
}

} // namespace

QString SettingsGroupName(SettingsGroup group)
{
    switch (group) {
    case SettingsGroup::Normal:
        return QStringLiteral("NorConfig");
    case SettingsGroup::File:
        return QStringLiteral("FileConfig");
    case SettingsGroup::Alarm:
        return QStringLiteral("AlarmConfig");
    }
    return QString();
}

const std::vector<SettingsField>& SettingsFieldTable()
{
    static const std::vector<SettingsField> table = BuildTable();
    return table;
}

void ResetGroup(SystemSettingsRecord& record, SettingsGroup group)
{
    const SystemSettingsRecord defaults;
    for (const SettingsField& field : SettingsFieldTable()) {
        if (field.group != group)
            continue;
        std::visit([&](auto member) { record.*member = defaults.*member; }, field.member);
    }
}

QStringList ReadGroup(SystemSettingsRecord& record, SettingsGroup group, const QJsonObject& stored)
{
    const SystemSettingsRecord defaults;
    QStringList rejected;
    for (const SettingsField& field : SettingsFieldTable()) {
        if (field.group != group)
            continue;
        const QJsonValue json = stored.value(QLatin1String(field.key));
        std::visit(
            [&](auto member) {
                using Value = std::decay_t<decltype(record.*member)>;
                Value value{};
                bool good = false;
                if constexpr (std::is_same_v<Value, QStringList>) {
                    if (field.fixedCount > 0) {
                        good = ReadSlotList(field, json, defaults.*member, value);
                        record.*member = value;
                        if (!good && !json.isUndefined())
                            rejected.append(QLatin1String(field.key));
                        return;
                    }
                }
                good = FromJson(json, value) && Accepts(field, QVariant::fromValue(value));
                record.*member = good ? value : defaults.*member;
                if (!good && !json.isUndefined())
                    rejected.append(QLatin1String(field.key));
            },
            field.member);
    }
    return rejected;
}

bool AcceptsAnyField(SettingsGroup group, const QJsonObject& stored)
{
    for (const SettingsField& field : SettingsFieldTable()) {
        const QJsonValue json = stored.value(QLatin1String(field.key));
        if (field.group != group || json.isUndefined())
            continue;
        const bool good = std::visit(
            [&](auto member) {
                using Value = std::decay_t<decltype(SystemSettingsRecord().*member)>;
                Value value{};
                if constexpr (std::is_same_v<Value, QStringList>) {
                    if (field.fixedCount > 0)
                        return ReadSlotList(field, json, QVector<QString>(field.fixedCount).toList(), value);
                }
                return FromJson(json, value) && Accepts(field, QVariant::fromValue(value));
            },
            field.member);
        if (good)
            return true;
    }
    return false;
}

const SettingsField* FindSettingsField(SettingsGroup group, const QString& key)
{
    for (const SettingsField& field : SettingsFieldTable()) {
        if (field.group == group && key == QLatin1String(field.key))
            return &field;
    }
    return nullptr;
}

CheckedGroup CheckGroup(SettingsGroup group, const QJsonObject& incoming)
{
    CheckedGroup checked;
    SystemSettingsRecord record;
    checked.refused = ReadGroup(record, group, incoming);
    const QJsonObject written = WriteGroup(record, group);
    for (auto it = incoming.begin(); it != incoming.end(); ++it) {
        if (!FindSettingsField(group, it.key()))
            checked.unknown.append(it.key());
        else if (!checked.refused.contains(it.key()))
            checked.accepted.insert(it.key(), written.value(it.key()));
    }
    return checked;
}

QJsonObject WriteGroup(const SystemSettingsRecord& record, SettingsGroup group)
{
    QJsonObject object;
    for (const SettingsField& field : SettingsFieldTable()) {
        if (field.group != group)
            continue;
        std::visit([&](auto member) { object.insert(QLatin1String(field.key), ToJson(record.*member)); },
                   field.member);
    }
    return object;
}
