/*
 * Holds the table that describes each stored setting and the code that checks, reads and writes
 * settings as JSON by walking it. BuildTable makes a row from a group, a record member and a Rule,
 * and wrapper functions add flags such as secret or a slot count. On the way in, an object is
 * upgraded by SettingsMigration, FromJson settles the type, Accepts settles the bounds and the
 * row's own check, and the value lands in the record or its default does. On the way out,
 * WriteGroup turns the fields back into JSON under the same keys. Two cached tables exist: the
 * full one, and one without the secret rows, which group reading and writing use, so passwords
 * stay out of both.
 */
#include "SettingsFields.h"

#include "SettingsMigration.h"

#include <QJsonArray>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <limits>
#include <type_traits>
#include <vector>

namespace {

using Check = std::function<bool(const QVariant&)>;

// What a row may take: a range or choices as data (the check is made from them), or a check.
struct Rule
{
    // Left empty when any value of the right type will do; Accepts then applies just the general
    // length limits.
    Check check;
    bool ranged = false;
    int minimum = 0;
    int maximum = 0;
    QVariantList choices{};
    int minEntries = 0;
    int maxEntries = 0;
    QString pattern{};
};

// Both ends are allowed: InRange(10, 3600) takes 10 and 3600 but not 9 or 3601. The bounds are
// kept twice, in the check and as data, so that documentation and pages show the same limits the
// reader enforces.
Rule InRange(int lo, int hi)
{
    Rule rule{[lo, hi](const QVariant& v) { return v.toInt() >= lo && v.toInt() <= hi; }};
    rule.ranged = true;
    rule.minimum = lo;
    rule.maximum = hi;
    return rule;
}

Rule OneOf(std::vector<int> allowed)
{
    // The list is captured by value because the check lives on in the table long after this call
    // returns. The values need not be adjacent: with {0, 4, 5} a stored 3 is refused rather than
    // rounded to 4.
    Rule rule{[allowed](const QVariant& v) {
        return std::find(allowed.begin(), allowed.end(), v.toInt()) != allowed.end();
    }};
    for (int value : allowed)
        rule.choices.append(value);
    return rule;
}

Rule TextOneOf(QStringList allowed)
{
    // The comparison is exact and case-sensitive, so "White" is taken and "white" is refused.
    Rule rule{[allowed](const QVariant& v) { return allowed.contains(v.toString()); }};
    for (const QString& value : allowed)
        rule.choices.append(value);
    return rule;
}

// Whether the whole text matches the pattern (as the schema's "^(?:pattern)$" does).
bool WhollyMatches(const QRegularExpression& whole, const QString& text)
{
    return whole.match(text).hasMatch();
}

QRegularExpression Whole(const QString& pattern)
{
    // anchoredPattern puts the pattern in a group before anchoring it. Without the group, the
    // anchors in "0?[1-9]|[12][0-9]|3[01]" would bind to the outer alternatives only, and "123"
    // could pass through the middle one. The Unicode option makes \s and \S follow Unicode, so a
    // no-break space counts as white space.
    return QRegularExpression(QRegularExpression::anchoredPattern(pattern),
                              QRegularExpression::UseUnicodePropertiesOption);
}

// A text that matches the pattern as a whole; the pattern is data, the schema carries it too.
Rule TextMatching(const QString& pattern)
{
    // Compiled once here and shared by the check's copies, not built again for each value tested.
    const QRegularExpression whole = Whole(pattern);
    Rule rule{[whole](const QVariant& v) { return WhollyMatches(whole, v.toString()); }};
    rule.pattern = pattern;
    return rule;
}

// A list of so many entries, each matching the pattern when there is one.
Rule ListOf(int minEntries, int maxEntries, const QString& pattern = QString())
{
    // With an empty pattern this expression is never used: the check then looks at the number of
    // entries alone. Both bounds are included.
    const QRegularExpression whole = Whole(pattern);
    Rule rule{[=](const QVariant& v) {
        const QStringList entries = v.toStringList();
        return entries.size() >= minEntries && entries.size() <= maxEntries &&
               (pattern.isEmpty() || std::all_of(entries.begin(), entries.end(), [&whole](const QString& e) {
                    return WhollyMatches(whole, e);
                }));
    }};
    rule.minEntries = minEntries;
    rule.maxEntries = maxEntries;
    rule.pattern = pattern;
    return rule;
}

// Two digits are required for the hour: "09:05" and "23:59" match, "9:05" and "24:00" do not.
const QString kHourMinute = QStringLiteral("([01][0-9]|2[0-3]):[0-5][0-9]");

// Needs at least one character that is not white space: "  a b" passes, an empty text or "   "
// does not. The tail is [\s\S]* because a dot would stop at a line break.
Rule NotEmpty()
{
    return TextMatching(QStringLiteral("\\s*\\S[\\s\\S]*"));
}

// "hh:mm:ss"
Rule DayTimeText()
{
    // Adds the seconds to the shared hour and minute pattern: "07:30:00" passes, "07:30" does not.
    return TextMatching(kHourMinute + QStringLiteral(":[0-5][0-9]"));
}

// A leading zero is optional: "7", "07" and "31" pass, while "0", "00" and "32" are refused. The
// length of the actual month plays no part, so "31" is valid for a backup that also runs in
// shorter months.
Rule DayOfMonthText()
{
    return TextMatching(QStringLiteral("0?[1-9]|[12][0-9]|3[01]"));
}

// The mail pages have five receiver rows; an empty list is kept as one empty entry.
Rule ReceiverList()
{
    // No pattern is given, so the entries are not checked as mail addresses. The minimum is 1,
    // which means an array without entries is refused and [""] is the stored form of "no
    // receiver".
    return ListOf(1, 5);
}

// Unlike the receivers, an empty list is valid here. When entries are present, each must be hh:mm,
// so one bad time refuses the whole list.
Rule ExtractTimes()
{
    return ListOf(0, 5, kHourMinute);
}

// Upper bound of both language settings, whose IDs start at 1. It has to grow with the language
// table, or the new language's ID is refused on reading and the setting falls back to its default.
constexpr int kLanguageCount = 7; // entries of the language table
// 9999 minutes in seconds, 599940.
constexpr int kMaxLocalRecordSeconds = 9999 * 60;
constexpr int kMaxInstantReplaySeconds = 24 * 3600;

// Copies the rule into a new row. Flags, unit and slot count keep the defaults of SettingsField
// until one of the wrappers below sets them.
SettingsField Field(SettingsGroup group, const char* key, SettingsMember member, const Rule& rule,
                    const char* description)
{
    SettingsField field{group, key, member, rule.check};
    field.ranged = rule.ranged;
    field.minimum = rule.minimum;
    field.maximum = rule.maximum;
    field.choices = rule.choices;
    field.minEntries = rule.minEntries;
    field.maxEntries = rule.maxEntries;
    field.pattern = rule.pattern;
    field.description = description;
    return field;
}

// Flags of a row, written around it.
SettingsField LocalOnly(SettingsField field)
{
    // The wrappers take the row by value and return it, so they can be nested in any order, as in
    // FileOnly(LocalOnly(FIELD(...))). This flag only marks the row: the reading functions here do
    // not look at it, so code that takes a settings file from outside must do so itself.
    field.localOnly = true;
    return field;
}

SettingsField FolderBelowHome(SettingsField field)
{
    // Like localOnly, a mark for other code: the check in the row does not test where the folder
    // lies.
    field.folderBelowHome = true;
    return field;
}

SettingsField NeedsRestart(SettingsField field)
{
    field.needsRestart = true;
    return field;
}

SettingsField Secret(SettingsField field)
{
    // This flag changes what happens here: SettingsFieldTable leaves the row out, so the password
    // is neither read from nor written to a group's JSON. A new password field without it would be
    // stored in clear text with the other settings.
    field.secret = true;
    return field;
}

SettingsField FileOnly(SettingsField field)
{
    // Keeps UnboundSettings from reporting the setting as shown by no control.
    field.fileOnly = true;
    return field;
}

// A count above 0 makes ReadGroup judge the entries one by one instead of accepting or refusing
// the list as a whole. The record's default list must have at least this many entries, since
// ReadSlotList writes into a copy of it by index.
SettingsField Slots(SettingsField field, int count)
{
    field.fixedCount = count;
    return field;
}

// The unit describes the number and converts nothing: a stored 90 in seconds stays 90.
SettingsField In(SettingsField field, SettingUnit unit)
{
    field.unit = unit;
    return field;
}

// Descriptions are written as QT_TRANSLATE_NOOP("SettingsDeclarations", "..."): the policy
// templates and the settings reference carry them in each language the client ships.
#define FIELD(group, name, rule, description)                                                                \
    Field(SettingsGroup::group, #name, &SystemSettingsRecord::name, rule, description)

// FIELD makes the key from the member's name, so renaming a member of the record also renames its
// key in the settings files. Values stored under the old key are then not found unless
// SettingsMigration maps them. The row order is the order in which declarations are listed, and a
// new stored setting needs a row here to be read or written at all.
std::vector<SettingsField> BuildTable()
{
    // A default Rule has no check, so the type and the general length limits are all that is
    // tested. Settings that hold translated list texts use it, because their valid values depend
    // on the language.
    const Rule anyValue;
    // For settings kept as a number with two states. Being a JSON number, such a value is written
    // 0 or 1, whereas a real bool field takes true or false.
    const Rule boolInt = OneOf({0, 1});
    const Rule dayTime = DayTimeText();
    const Rule period3 = InRange(0, 2);
    const Rule weekDay = InRange(0, 6);
    const Rule port = InRange(1, 65535);
    const Rule encryption = InRange(0, 2);
    // IDs run from 1 to 7; 0 is refused.
    const Rule language = InRange(1, kLanguageCount);
    const Rule saveDays = InRange(1, 365);

    // The innermost call makes the row and the outer ones refine it. For example, In(FIELD(Normal,
    // iJournalSaveDays, InRange(1, 9999), ...), SettingUnit::Days) gives an Int row with the key
    // "iJournalSaveDays", limits 1 and 9999 and the unit Days. When a range is narrowed, values
    // stored earlier outside it are replaced by the default on the next read.
    return {
        // General
        FIELD(Normal, bAutoCheckTime, anyValue,
              QT_TRANSLATE_NOOP("SettingsDeclarations", "Set the devices' clocks to the PC time once a day")),
        FIELD(Normal, strAutoCheckTime, dayTime,
              QT_TRANSLATE_NOOP("SettingsDeclarations", "Time of day of the device-time check (hh:mm:ss)")),
        FIELD(Normal, bAutoStart, anyValue,
              QT_TRANSLATE_NOOP("SettingsDeclarations", "Start the client when the operator logs in")),
        NeedsRestart(FIELD(Normal, iLanguageID, language,
                           QT_TRANSLATE_NOOP("SettingsDeclarations", "Language of the client (2: Chinese)"))),
        FileOnly(FIELD(Normal, iDefaultLanguageID, language,
                       QT_TRANSLATE_NOOP("SettingsDeclarations", "Language the client was installed in"))),
        In(FIELD(Normal, iJournalSaveDays, InRange(1, 9999),
                 QT_TRANSLATE_NOOP("SettingsDeclarations", "Days the client keeps its journal")),
           SettingUnit::Days),
        // A translated list text.
        FIELD(Normal, strDateFormat, anyValue,
              QT_TRANSLATE_NOOP("SettingsDeclarations", "Date format, as the list shows it")),
        FIELD(Normal, iTimeFormat, boolInt,
              QT_TRANSLATE_NOOP("SettingsDeclarations", "Time format: 0 for 24 hours, 1 for 12 hours")),
        FIELD(Normal, iNetAbility, OneOf({0, 4, 5}),
              QT_TRANSLATE_NOOP("SettingsDeclarations", "Network capacity: 0 low, 4 medium, 5 high")),
        NeedsRestart(FIELD(Normal, strSkin, TextOneOf({QStringLiteral("White"), QStringLiteral("DustyBlue")}),
                           QT_TRANSLATE_NOOP("SettingsDeclarations", "Skin of the client"))),
        FIELD(Normal, iExperiencePlan, InRange(0, std::numeric_limits<int>::max()),
              QT_TRANSLATE_NOOP("SettingsDeclarations", "Joined the user experience plan (above 0)")),
        FIELD(Normal, bShowFloatWindow, anyValue,
              QT_TRANSLATE_NOOP("SettingsDeclarations", "Show the floating window")),
        FIELD(Normal, iMaximumBehaviour, boolInt,
              QT_TRANSLATE_NOOP("SettingsDeclarations", "Maximise to: 0 full screen, 1 maximised window")),
        FIELD(
            Normal, iInitialPage, OneOf({0, 4}),
            QT_TRANSLATE_NOOP("SettingsDeclarations", "Page at start: 0 the default page, 4 the last page")),
        FIELD(Normal, iCloseAction, boolInt,
              QT_TRANSLATE_NOOP("SettingsDeclarations", "Closing the main window: 0 to the tray, 1 exits")),
        FIELD(Normal, bDontRemind, boolInt,
              QT_TRANSLATE_NOOP("SettingsDeclarations", "Close without asking (0 or 1)")),
        FileOnly(LocalOnly(
            FIELD(Normal, strLanguageArchiver, NotEmpty(),
                  QT_TRANSLATE_NOOP("SettingsDeclarations",
                                    "Archiver that unpacks language packages, found on the search path")))),
        FileOnly(FIELD(Normal, strLanguagePackagePassword, NotEmpty(),
                       QT_TRANSLATE_NOOP("SettingsDeclarations", "Password of language packages"))),
        FileOnly(In(
            FIELD(Normal, iLanguagePackageMaxMiB, InRange(1, 1024 * 1024),
                  QT_TRANSLATE_NOOP("SettingsDeclarations", "Largest unpacked size of a language package")),
            SettingUnit::MiB)),

        // Live view and recording
        FIELD(Normal, iDefaultStreamType, period3,
              QT_TRANSLATE_NOOP("SettingsDeclarations", "Stream opened by live view")),
        // The monitor page shows an unlisted replay time as the next larger entry, and may save
        // an empty record length as 0: both are values the client keeps.
        In(FIELD(Normal, iInstantReplayTime, InRange(1, kMaxInstantReplaySeconds),
                 QT_TRANSLATE_NOOP("SettingsDeclarations", "Length of an instant replay")),
           SettingUnit::Seconds),
        In(FIELD(Normal, iLocalRecordTime, InRange(0, kMaxLocalRecordSeconds),
                 QT_TRANSLATE_NOOP("SettingsDeclarations", "Length of a local recording")),
           SettingUnit::Seconds),
        FIELD(Normal, iDeviceTreeType, boolInt,
              QT_TRANSLATE_NOOP("SettingsDeclarations", "Kind of device tree shown")),
        FIELD(Normal, iDecodeType, boolInt,
              QT_TRANSLATE_NOOP("SettingsDeclarations", "Decoding used by live view")),
        FIELD(Normal, bResumeLastPreview, anyValue,
              QT_TRANSLATE_NOOP("SettingsDeclarations", "Resume the last live view at start")),
        FIELD(Normal, bShowIVSRule, anyValue,
              QT_TRANSLATE_NOOP("SettingsDeclarations", "Show the video-analysis rules in live view")),
        FIELD(Normal, bSaveDeviceTreeSelection, anyValue,
              QT_TRANSLATE_NOOP("SettingsDeclarations", "Keep the device tree's selection")),
        FIELD(Normal, iTVWallMode, boolInt,
              QT_TRANSLATE_NOOP("SettingsDeclarations", "Video wall mode: tiled or tour")),
        FIELD(Normal, iTVWallStreamType, boolInt,
              QT_TRANSLATE_NOOP("SettingsDeclarations", "Stream the video wall opens")),

        // Data management
        FIELD(Normal, bTimeExtract, anyValue,
              QT_TRANSLATE_NOOP("SettingsDeclarations", "Extract attendance records on a schedule")),
        FIELD(Normal, bTimeExtractACS, anyValue,
              QT_TRANSLATE_NOOP("SettingsDeclarations", "Extract access-control records on a schedule")),
        FIELD(Normal, bExtractPicture, anyValue,
              QT_TRANSLATE_NOOP("SettingsDeclarations", "Extract the pictures with the records")),
        FIELD(Normal, iExtractPeriod, boolInt,
              QT_TRANSLATE_NOOP("SettingsDeclarations", "Extraction every day (0) or every week (1)")),
        FIELD(Normal, iExtractWeekDay, weekDay,
              QT_TRANSLATE_NOOP("SettingsDeclarations", "Weekday of a weekly extraction (0 Sunday)")),
        FIELD(Normal, lstExtractTimes, ExtractTimes(),
              QT_TRANSLATE_NOOP("SettingsDeclarations", "Times of day of the extraction (hh:mm, up to 5)")),
        FIELD(Normal, bAutoExtraction, anyValue,
              QT_TRANSLATE_NOOP("SettingsDeclarations", "Extract automatically")),
        FIELD(Normal, bCirculateClear, anyValue,
              QT_TRANSLATE_NOOP("SettingsDeclarations", "Clear the oldest data when the disk is full")),
        FIELD(Normal, iCirculateClearPercent, OneOf({1, 5, 10}),
              QT_TRANSLATE_NOOP("SettingsDeclarations", "Share of the data cleared, in percent")),
        FIELD(Normal, bTimingClear, anyValue,
              QT_TRANSLATE_NOOP("SettingsDeclarations", "Clear data older than the days below")),
        In(FIELD(Normal, iPicSaveDays, saveDays,
                 QT_TRANSLATE_NOOP("SettingsDeclarations", "Days pictures are kept")),
           SettingUnit::Days),
        In(FIELD(Normal, iDatabaseSaveDays, saveDays,
                 QT_TRANSLATE_NOOP("SettingsDeclarations", "Days database records are kept")),
           SettingUnit::Days),
        FIELD(Normal, iReportMode, period3,
              QT_TRANSLATE_NOOP("SettingsDeclarations", "Temperature records reported")),
        FIELD(Normal, iResetTemperatureCount, boolInt,
              QT_TRANSLATE_NOOP("SettingsDeclarations", "Reset the temperature count (1)")),

        // Attendance summary mail; its password goes to the credential store (SecretSettings).
        FIELD(Normal, bAttSMTPEnable, anyValue,
              QT_TRANSLATE_NOOP("SettingsDeclarations", "Send attendance summaries by mail")),
        FIELD(Normal, strAttSMTPServer, anyValue,
              QT_TRANSLATE_NOOP("SettingsDeclarations", "Mail server of the attendance summaries")),
        FIELD(Normal, iAttSMTPPort, port,
              QT_TRANSLATE_NOOP("SettingsDeclarations", "Port of that mail server")),
        FIELD(Normal, strAttSMTPUser, anyValue,
              QT_TRANSLATE_NOOP("SettingsDeclarations", "Login at that mail server")),
        Secret(FIELD(Normal, strAttSMTPPassword, anyValue,
                     QT_TRANSLATE_NOOP("SettingsDeclarations", "Password at that mail server"))),
        FIELD(Normal, strAttSMTPSender, anyValue,
              QT_TRANSLATE_NOOP("SettingsDeclarations", "Sender address of the summaries")),
        FIELD(Normal, lstAttSMTPReceivers, ReceiverList(),
              QT_TRANSLATE_NOOP("SettingsDeclarations", "Receivers of the summaries (up to 5)")),
        FIELD(Normal, iAttSMTPEncryptType, encryption,
              QT_TRANSLATE_NOOP("SettingsDeclarations", "Encryption of the mail connection")),
        FIELD(Normal, bAttSummaryEnable, anyValue,
              QT_TRANSLATE_NOOP("SettingsDeclarations", "Send attendance summaries")),
        FIELD(Normal, iAttSummaryMonthRange, OneOf({1, 2}),
              QT_TRANSLATE_NOOP("SettingsDeclarations", "Months a summary covers")),
        FIELD(Normal, iAttSummaryKind1, boolInt,
              QT_TRANSLATE_NOOP("SettingsDeclarations", "Kind of the first summary")),
        FIELD(Normal, iAttSummaryKind2, boolInt,
              QT_TRANSLATE_NOOP("SettingsDeclarations", "Kind of the second summary")),
        FIELD(Normal, iAttSummaryPeriod1, period3,
              QT_TRANSLATE_NOOP("SettingsDeclarations", "First summary every day, week or month")),
        FIELD(Normal, iAttSummaryPeriod2, period3,
              QT_TRANSLATE_NOOP("SettingsDeclarations", "Second summary every day, week or month")),
        // Translated list texts from here on.
        FIELD(Normal, strAttSummaryDayTime1, anyValue,
              QT_TRANSLATE_NOOP("SettingsDeclarations", "Time of the first daily summary")),
        FIELD(Normal, strAttSummaryDayTime2, anyValue,
              QT_TRANSLATE_NOOP("SettingsDeclarations", "Time of the second daily summary")),
        FIELD(Normal, iAttSummaryWeekDay1, InRange(0, 7),
              QT_TRANSLATE_NOOP("SettingsDeclarations", "Weekday of the first weekly summary (0: none)")),
        FIELD(Normal, iAttSummaryWeekDay2, InRange(0, 7),
              QT_TRANSLATE_NOOP("SettingsDeclarations", "Weekday of the second weekly summary (0: none)")),
        FIELD(Normal, strAttSummaryWeekTime1, anyValue,
              QT_TRANSLATE_NOOP("SettingsDeclarations", "Time of the first weekly summary")),
        FIELD(Normal, strAttSummaryWeekTime2, anyValue,
              QT_TRANSLATE_NOOP("SettingsDeclarations", "Time of the second weekly summary")),
        FIELD(Normal, strAttSummaryMonthDate1, anyValue,
              QT_TRANSLATE_NOOP("SettingsDeclarations", "Day of the first monthly summary")),
        FIELD(Normal, strAttSummaryMonthDate2, anyValue,
              QT_TRANSLATE_NOOP("SettingsDeclarations", "Day of the second monthly summary")),
        FIELD(Normal, strAttSummaryMonthTime1, anyValue,
              QT_TRANSLATE_NOOP("SettingsDeclarations", "Time of the first monthly summary")),
        FIELD(Normal, strAttSummaryMonthTime2, anyValue,
              QT_TRANSLATE_NOOP("SettingsDeclarations", "Time of the second monthly summary")),

        // Backup
        FIELD(Normal, bAutoBackup, anyValue,
              QT_TRANSLATE_NOOP("SettingsDeclarations", "Back up the client's data on a schedule")),
        FolderBelowHome(FIELD(Normal, strBackupPath, anyValue,
                              QT_TRANSLATE_NOOP("SettingsDeclarations", "Folder of the data backups"))),
        FIELD(Normal, iBackupPeriod, period3,
              QT_TRANSLATE_NOOP("SettingsDeclarations", "Data backup every day, week or month")),
        FIELD(Normal, iBackupWeekDay, weekDay,
              QT_TRANSLATE_NOOP("SettingsDeclarations", "Weekday of a weekly data backup")),
        FIELD(Normal, strBackupMonthDay, DayOfMonthText(),
              QT_TRANSLATE_NOOP("SettingsDeclarations", "Day of a monthly data backup (1-31)")),
        FIELD(Normal, strBackupTime, dayTime,
              QT_TRANSLATE_NOOP("SettingsDeclarations", "Time of day of the data backup (hh:mm:ss)")),
        FIELD(Normal, bAutoBackupPlatConfig, anyValue,
              QT_TRANSLATE_NOOP("SettingsDeclarations", "Back up the platform configuration on a schedule")),
        FolderBelowHome(
            FIELD(Normal, strPlatConfigBackupPath, anyValue,
                  QT_TRANSLATE_NOOP("SettingsDeclarations", "Folder of the platform configuration backups"))),
        FIELD(Normal, iPlatConfigBackupPeriod, period3,
              QT_TRANSLATE_NOOP("SettingsDeclarations", "Platform backup every day, week or month")),
        FIELD(Normal, iPlatConfigBackupWeekDay, weekDay,
              QT_TRANSLATE_NOOP("SettingsDeclarations", "Weekday of a weekly platform backup")),
        FIELD(Normal, strPlatConfigBackupMonthDay, DayOfMonthText(),
              QT_TRANSLATE_NOOP("SettingsDeclarations", "Day of a monthly platform backup (1-31)")),
        FIELD(Normal, strPlatConfigBackupTime, dayTime,
              QT_TRANSLATE_NOOP("SettingsDeclarations", "Time of day of the platform backup (hh:mm:ss)")),
        // Encrypted backups; the passwords go to the credential store only (SecretSettings).
        FIELD(Normal, bEncryptBackup, anyValue,
              QT_TRANSLATE_NOOP("SettingsDeclarations", "Encrypt the data backups with a password")),
        Secret(FIELD(Normal, strBackupPassword, anyValue,
                     QT_TRANSLATE_NOOP("SettingsDeclarations", "Password of the automatic data backups"))),
        FIELD(Normal, bEncryptPlatConfigBackup, anyValue,
              QT_TRANSLATE_NOOP("SettingsDeclarations",
                                "Encrypt the platform configuration backups with a password")),
        Secret(
            FIELD(Normal, strPlatConfigBackupPassword, anyValue,
                  QT_TRANSLATE_NOOP("SettingsDeclarations", "Password of the automatic platform backups"))),
        FileOnly(In(FIELD(Normal, iBackupMaxMiB, InRange(1, 1024 * 1024),
                          QT_TRANSLATE_NOOP("SettingsDeclarations",
                                            "Largest unpacked size of a backup a restore accepts")),
                    SettingUnit::MiB)),
        FileOnly(FIELD(Normal, iRSBOXPort, port,
                       QT_TRANSLATE_NOOP("SettingsDeclarations",
                                         "Port of the local recorder when the device list has none"))),
        FileOnly(FIELD(Normal, strRSBOXUserName, anyValue,
                       QT_TRANSLATE_NOOP("SettingsDeclarations", "Login of the local recorder"))),
        FileOnly(Secret(FIELD(Normal, strRSBOXPassword, anyValue,
                              QT_TRANSLATE_NOOP("SettingsDeclarations", "Password of the local recorder")))),

        // Storage paths
        FIELD(File, strPicturePath, anyValue,
              QT_TRANSLATE_NOOP("SettingsDeclarations", "Folder of snapshots")),
        FIELD(File, strRecordPath, anyValue,
              QT_TRANSLATE_NOOP("SettingsDeclarations", "Folder of recordings")),
        FIELD(File, strFacePicPath, anyValue,
              QT_TRANSLATE_NOOP("SettingsDeclarations", "Folder of face pictures")),
        FIELD(File, strHumanTraitPicPath, anyValue,
              QT_TRANSLATE_NOOP("SettingsDeclarations", "Folder of human-trait pictures")),
        FIELD(File, strFaceGatherPath, anyValue,
              QT_TRANSLATE_NOOP("SettingsDeclarations", "Folder of gathered faces")),

        // Alarm sounds
        FIELD(Alarm, bAlarmWavLoop, anyValue,
              QT_TRANSLATE_NOOP("SettingsDeclarations", "Repeat alarm sounds")),
        FIELD(Alarm, bGlobalWav, anyValue,
              QT_TRANSLATE_NOOP("SettingsDeclarations", "One sound for every alarm")),
        FIELD(Alarm, strGlobalWavPath, anyValue, QT_TRANSLATE_NOOP("SettingsDeclarations", "That sound")),
        Slots(FIELD(Alarm, strEventWavPath, anyValue,
                    QT_TRANSLATE_NOOP("SettingsDeclarations",
                                      "The sound of each alarm kind, one entry per kind")),
              SystemSettingsRecord::kEventWavSlots),

        // Alarm mail; its password goes to the credential store (SecretSettings).
        FIELD(Alarm, bSMTPEnable, anyValue, QT_TRANSLATE_NOOP("SettingsDeclarations", "Send alarms by mail")),
        FIELD(Alarm, strSMTPServer, anyValue,
              QT_TRANSLATE_NOOP("SettingsDeclarations", "Mail server of the alarm mail")),
        FIELD(Alarm, iSMTPPort, port, QT_TRANSLATE_NOOP("SettingsDeclarations", "Port of that mail server")),
        FIELD(Alarm, strSMTPUser, anyValue,
              QT_TRANSLATE_NOOP("SettingsDeclarations", "Login at that mail server")),
        Secret(FIELD(Alarm, strSMTPPassword, anyValue,
                     QT_TRANSLATE_NOOP("SettingsDeclarations", "Password at that mail server"))),
        FIELD(Alarm, strSMTPSender, anyValue,
              QT_TRANSLATE_NOOP("SettingsDeclarations", "Sender address of the alarm mail")),
        FIELD(Alarm, lstSMTPReceivers, ReceiverList(),
              QT_TRANSLATE_NOOP("SettingsDeclarations", "Receivers of the alarm mail (up to 5)")),
        FIELD(Alarm, iSMTPEncryptType, encryption,
              QT_TRANSLATE_NOOP("SettingsDeclarations", "Encryption of the mail connection")),
        In(FIELD(Alarm, iSMTPSendInterval, InRange(10, 3600),
                 QT_TRANSLATE_NOOP("SettingsDeclarations", "Least time between two alarm mails")),
           SettingUnit::Seconds),
        FileOnly(FIELD(
            Alarm, strSMTPCAFile, anyValue,
            QT_TRANSLATE_NOOP("SettingsDeclarations", "An extra CA certificate (PEM) for the mail server"))),
        FileOnly(FIELD(Alarm, bSMTPVerifyCertificate, anyValue,
                       QT_TRANSLATE_NOOP("SettingsDeclarations", "Verify the mail server's certificate"))),
    };
}

#undef FIELD

// The overloads are picked by the type of the record member, and none converts between JSON types:
// a 1 is no bool and "25" is no int. On failure the output keeps its old value.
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
    // JSON numbers arrive as doubles. 25.0 is a whole number and passes, 2.5 does not. The range
    // is tested before the cast because converting a double that does not fit an int is undefined
    // behaviour: 3000000000 must be turned away here.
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
    // Collected in a local list first, so that an item of the wrong type, as in ["a", 5], leaves
    // the output untouched instead of half filled.
    QStringList list;
    for (const QJsonValue& item : json.toArray()) {
        if (!item.isString())
            return false;
        list.append(item.toString());
    }
    out = list;
    return true;
}

// The counterparts of FromJson, one for each member type. A new type in SettingsMember needs both
// overloads, or the visits below do not compile.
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
    // size() counts UTF-16 units, so a character outside the basic plane counts as two.
    if (value.userType() == QMetaType::QString && value.toString().size() > kMaxSettingsTextLength)
        return false;
    if (value.userType() == QMetaType::QStringList) {
        const QStringList list = value.toStringList();
        // Limits both the number of entries and the length of each one, also for lists whose row
        // has no rule.
        if (list.size() > kMaxSettingsListEntries ||
            std::any_of(list.begin(), list.end(),
                        [](const QString& entry) { return entry.size() > kMaxSettingsTextLength; }))
            return false;
    }
    // An empty check must be tested for first, since calling an empty std::function throws.
    return !field.isValid || field.isValid(value);
}

// A slot list keeps its length; each entry stands or falls on its own.
bool ReadSlotList(const SettingsField& field, const QJsonValue& json, const QStringList& defaults,
                  QStringList& out)
{
    // toArray() gives an empty array for anything else, so a missing or mistyped value needs no
    // separate path: each slot keeps its default and the result is false.
    const QJsonArray stored = json.toArray();
    bool allGood = json.isArray() && stored.size() == field.fixedCount;
    // With three slots and the stored value ["a.wav", 5], the result is "a.wav" followed by the
    // defaults of the second and third slot, and false is returned. An array that is too long
    // fills the slots but also returns false, and its surplus entries are ignored.
    out = defaults;
    for (int i = 0; i < field.fixedCount; ++i) {
        QString entry;
        // The row's check receives a single text here, not the list. A rule for a slot list must
        // therefore be one for a text, such as TextMatching, and not ListOf.
        if (i < stored.size() && FromJson(stored.at(i), entry) && Accepts(field, entry))
            out[i] = entry;
        else
            allGood = false;
    }
    return allGood;
}

} // namespace

// These names are the keys of the groups in an exported settings file and part of what identifies
// a declaration, so changing one cuts the link to files already written.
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
    // Reached only by a value outside the enum, and gives a null string.
    return QString();
}

const std::vector<SettingsField>& SettingsDeclarationTable()
{
    // Built once and then constant, so the row pointers that FindDeclaredField hands out stay
    // valid for the life of the program.
    static const std::vector<SettingsField> table = BuildTable();
    return table;
}

// Holds copies of the rows that are not secret. Positions and addresses therefore differ from
// those in the full table: an index or row pointer from one must not be used with the other.
const std::vector<SettingsField>& SettingsFieldTable()
{
    static const std::vector<SettingsField> stored = [] {
        std::vector<SettingsField> fields;
        for (const SettingsField& field : SettingsDeclarationTable()) {
            if (!field.secret)
                fields.push_back(field);
        }
        return fields;
    }();
    return stored;
}

// Puts the group's stored fields back to their defaults. Passwords in the record keep their
// values, because their rows are not in the table walked here.
void ResetGroup(SystemSettingsRecord& record, SettingsGroup group)
{
    const SystemSettingsRecord defaults;
    for (const SettingsField& field : SettingsFieldTable()) {
        if (field.group != group)
            continue;
        std::visit([&](auto member) { record.*member = defaults.*member; }, field.member);
    }
}

// Sets each stored field of the group, so nothing the record held there before survives: a field
// gets the file's value if that is accepted and otherwise the default. Returns the keys that were
// present but not accepted, named as they are after the upgrade. An empty object thus resets the
// group and reports nothing.
QStringList ReadGroup(SystemSettingsRecord& record, SettingsGroup group, const QJsonObject& file)
{
    const QJsonObject stored = SettingsMigration::Upgrade(group, file);
    const SystemSettingsRecord defaults;
    QStringList rejected;
    for (const SettingsField& field : SettingsFieldTable()) {
        if (field.group != group)
            continue;
        // A missing key gives an undefined value, which is normal for a file from before the
        // setting existed and is not reported. A JSON null is not undefined, so it counts as a
        // rejected value.
        const QJsonValue json = stored.value(QLatin1String(field.key));
        std::visit(
            [&](auto member) {
                using Value = std::decay_t<decltype(record.*member)>;
                Value value{};
                bool good = false;
                // Slot lists exist only for this type, and ReadSlotList takes a QStringList, so
                // the branch must be left out at compile time for the other members.
                if constexpr (std::is_same_v<Value, QStringList>) {
                    if (field.fixedCount > 0) {
                        good = ReadSlotList(field, json, defaults.*member, value);
                        // Stored even when the list is reported as rejected: the good entries are
                        // kept and only the bad ones become defaults.
                        record.*member = value;
                        if (!good && !json.isUndefined())
                            rejected.append(QLatin1String(field.key));
                        // Leaves the lambda, not ReadGroup; the loop goes on with the next field.
                        return;
                    }
                }
                // The check parses the value for its verdict only, so it is parsed again here to
                // obtain it. For example, an iSMTPSendInterval of 5 is a valid int but below 10:
                // the record gets the default and the key is reported.
                good = CheckFieldValue(field, json) == FieldCheck::Accepted && FromJson(json, value);
                record.*member = good ? value : defaults.*member;
                if (!good && !json.isUndefined())
                    rejected.append(QLatin1String(field.key));
            },
            field.member);
    }
    return rejected;
}

// Tells whether an object holds at least one usable setting of the group. ReadGroup cannot answer
// this, as it fills in defaults and succeeds for an empty object too. Password keys do not count,
// and a slot list counts only when each of its entries is good.
bool AcceptsAnyField(SettingsGroup group, const QJsonObject& file)
{
    const QJsonObject stored = SettingsMigration::Upgrade(group, file);
    for (const SettingsField& field : SettingsFieldTable()) {
        const QJsonValue json = stored.value(QLatin1String(field.key));
        if (field.group == group && !json.isUndefined() &&
            CheckFieldValue(field, json) == FieldCheck::Accepted)
            return true;
    }
    return false;
}

// Tells a value of the wrong JSON type from one of the right type that breaks a rule: for a port,
// "25" is WrongType and 0 is Refused. Nothing is stored.
FieldCheck CheckFieldValue(const SettingsField& field, const QJsonValue& json)
{
    return std::visit(
        [&](auto member) {
            using Value = std::decay_t<decltype(SystemSettingsRecord().*member)>;
            // The type is tested first, for slot lists as well. A list with a non-text item is
            // therefore WrongType here, although ReadGroup, which calls ReadSlotList directly,
            // still keeps its good entries.
            Value value{};
            if (!FromJson(json, value))
                return FieldCheck::WrongType;
            if constexpr (std::is_same_v<Value, QStringList>) {
                // Only the verdict is wanted, so a list of empty texts stands in for the defaults
                // and the result in value is dropped. It needs fixedCount entries because
                // ReadSlotList assigns by index.
                if (field.fixedCount > 0)
                    return ReadSlotList(field, json, QVector<QString>(field.fixedCount).toList(), value)
                               ? FieldCheck::Accepted
                               : FieldCheck::Refused;
            }
            return Accepts(field, QVariant::fromValue(value)) ? FieldCheck::Accepted : FieldCheck::Refused;
        },
        field.member);
}

// Unlike ReadGroup, this leaves the record alone when the value is not accepted, so the current
// setting stays instead of the default. A slot list must be good in full; it is not merged entry
// by entry. The JSON is taken as it is, without an upgrade.
bool ReadField(SystemSettingsRecord& record, const SettingsField& field, const QJsonValue& json)
{
    if (CheckFieldValue(field, json) != FieldCheck::Accepted)
        return false;
    std::visit(
        [&](auto member) {
            using Value = std::decay_t<decltype(record.*member)>;
            Value value{};
            // The result can be ignored, because Accepted already means that this same conversion
            // works.
            FromJson(json, value);
            record.*member = value;
        },
        field.member);
    return true;
}

// Works for any row, secret ones included: for those it returns the password's text, so a caller
// that logs or exports must look at field.secret first.
QJsonValue FieldJson(const SystemSettingsRecord& record, const SettingsField& field)
{
    return std::visit([&](auto member) { return ToJson(record.*member); }, field.member);
}

SettingType FieldType(const SettingsField& field)
{
    // The type is taken from the member pointer, so a row cannot state one that differs from the
    // record. The last branch takes whatever is left, which means a new member type needs a branch
    // of its own, or it would be listed as a TextList.
    return std::visit(
        [](auto member) {
            using Value = std::decay_t<decltype(SystemSettingsRecord().*member)>;
            if constexpr (std::is_same_v<Value, bool>)
                return SettingType::Bool;
            else if constexpr (std::is_same_v<Value, int>)
                return SettingType::Int;
            else if constexpr (std::is_same_v<Value, QString>)
                return SettingType::Text;
            else
                return SettingType::TextList;
        },
        field.member);
}

// Searches the full table, so passwords are found too. The key alone is enough because it is the
// name of a record member, and those are unique across the groups. Null when there is no such key.
const SettingsField* FindDeclaredField(const QString& key)
{
    for (const SettingsField& field : SettingsDeclarationTable()) {
        if (key == QLatin1String(field.key))
            return &field;
    }
    return nullptr;
}

// The group must match as well, so a key placed under the wrong group is not found. Password keys
// give null too.
const SettingsField* FindSettingsField(SettingsGroup group, const QString& key)
{
    for (const SettingsField& field : SettingsFieldTable()) {
        if (field.group == group && key == QLatin1String(field.key))
            return &field;
    }
    return nullptr;
}

// Sorts the keys of an incoming group into accepted, refused and unknown without touching the live
// settings. For the alarm group, {"iSMTPPort": 25, "iSMTPSendInterval": 5, "foo": 1} gives the
// port as accepted, the interval as refused and "foo" as unknown. A password key ends up as
// unknown, since the table searched does not hold it.
CheckedGroup CheckGroup(SettingsGroup group, const QJsonObject& file)
{
    // Upgraded here so that the loop below sees current key names. ReadGroup upgrades its argument
    // again, so an object that is already up to date has to pass through Upgrade unchanged.
    const QJsonObject incoming = SettingsMigration::Upgrade(group, file);
    CheckedGroup checked;
    // A scratch record: the values are read into it and written out again, so what is accepted has
    // the form WriteGroup would store.
    SystemSettingsRecord record;
    checked.refused = ReadGroup(record, group, incoming);
    const QJsonObject written = WriteGroup(record, group);
    // Walks the incoming keys, not the written ones. The written object holds the whole group,
    // with defaults for what was missing, and those defaults must not pass for values the file
    // supplied.
    for (auto it = incoming.begin(); it != incoming.end(); ++it) {
        if (!FindSettingsField(group, it.key()))
            checked.unknown.append(it.key());
        else if (!checked.refused.contains(it.key()))
            checked.accepted.insert(it.key(), written.value(it.key()));
    }
    return checked;
}

// Writes each stored field of the group, including those at their default, so the result describes
// the group completely and ReadGroup can rebuild it. Password rows are not in this table, so their
// texts never get into the object.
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
