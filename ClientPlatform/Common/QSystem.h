#pragma once

#include "HarrierDeskClientExport.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>
#include <string>

// One language the client knows; its 1-based position in the table is its id.
struct LanguageInfo
{
    unsigned char bInstalled = 0;
    QString strLanguageName; // as a package file names it: lang_<name>.dedata
    QString strDisplayName;  // as the language lists show it
};

// The client's settings, one plain record. Default member values are the client's defaults.
struct HDCLIENT_EXPORT SystemSettingsRecord
{
    static constexpr int kEventWavSlots = 139;

    SystemSettingsRecord();

    // General
    bool bAutoCheckTime = false;
    QString strAutoCheckTime = QStringLiteral("08:00:00");
    bool bAutoStart = false;
    int iLanguageID = 1;
    int iDefaultLanguageID = 1;
    int iJournalSaveDays = 30;
    QString strDateFormat = QStringLiteral("yyyy/MM/dd");
    int iTimeFormat = 0;
    int iNetAbility = 5;
    QString strSkin = QStringLiteral("White");
    int iExperiencePlan = 0;
    bool bShowFloatWindow = false;
    int iMaximumBehaviour = 1;
    int iInitialPage = 0;
    int iCloseAction = 0;
    int bDontRemind = 0;
    // Restart pending; kept in memory only.
    bool bLanguageChanged = false;
    bool bSkinChanged = false;
    QVector<LanguageInfo> vecLanguageInfo;
    // Language packages: the archiver started by name, and the packages' password (never logged or shown).
#ifdef Q_OS_WIN
    QString strLanguageArchiver = QStringLiteral("7z.exe");
#else
    QString strLanguageArchiver = QStringLiteral("7z");
#endif
    QString strLanguagePackagePassword = QStringLiteral("qomfix71539468");
    int iLanguagePackageMaxMiB = 256; // largest unpacked size of a language package

    // Live view and recording
    int iDefaultStreamType = 0;
    int iInstantReplayTime = 300;
    int iLocalRecordTime = 1800;
    int iDeviceTreeType = 0;
    int iDecodeType = 0;
    bool bResumeLastPreview = false;
    bool bShowIVSRule = true;
    bool bSaveDeviceTreeSelection = false;
    int iTVWallMode = 0;
    int iTVWallStreamType = 0;

    // Alarm sounds
    bool bAlarmWavLoop = false;
    bool bGlobalWav = false;
    QString strGlobalWavPath;
    QStringList strEventWavPath; // kEventWavSlots entries, index = sound slot

    // Alarm mail
    bool bSMTPEnable = false;
    QString strSMTPServer;
    int iSMTPPort = 25;
    QString strSMTPUser;
    QString strSMTPPassword;
    QString strSMTPSender;
    QStringList lstSMTPReceivers = QStringList{QString()};
    int iSMTPEncryptType = 1;
    int iSMTPSendInterval = 60;
    QString strSMTPCAFile;              // extra CA certificates (PEM) for TLS mail; empty for none
    bool bSMTPVerifyCertificate = true; // off only for a private server without a trusted certificate

    // Storage paths
    QString strPicturePath;
    QString strRecordPath;
    QString strFacePicPath;
    QString strHumanTraitPicPath;
    QString strFaceGatherPath;

    // Data management
    bool bTimeExtract = false;
    bool bTimeExtractACS = false;
    bool bExtractPicture = false;
    int iExtractPeriod = 0;
    int iExtractWeekDay = 0;
    QStringList lstExtractTimes;
    bool bAutoExtraction = false;
    bool bCirculateClear = true;
    int iCirculateClearPercent = 5;
    bool bTimingClear = false;
    int iPicSaveDays = 62;
    int iDatabaseSaveDays = 62;
    int iReportMode = 0;
    int iResetTemperatureCount = 0;

    // Attendance summary mail
    bool bAttSMTPEnable = false;
    QString strAttSMTPServer;
    int iAttSMTPPort = 25;
    QString strAttSMTPUser;
    QString strAttSMTPPassword;
    QString strAttSMTPSender;
    QStringList lstAttSMTPReceivers = QStringList{QString()};
    int iAttSMTPEncryptType = 1;
    bool bAttSummaryEnable = false;
    int iAttSummaryMonthRange = 1;
    int iAttSummaryKind1 = 0;
    int iAttSummaryKind2 = 0;
    int iAttSummaryPeriod1 = 0;
    int iAttSummaryPeriod2 = 0;
    QString strAttSummaryDayTime1 = QStringLiteral("select time");
    QString strAttSummaryDayTime2 = QStringLiteral("select time");
    int iAttSummaryWeekDay1 = 0;
    int iAttSummaryWeekDay2 = 0;
    QString strAttSummaryWeekTime1 = QStringLiteral("select time");
    QString strAttSummaryWeekTime2 = QStringLiteral("select time");
    QString strAttSummaryMonthDate1 = QStringLiteral("select date");
    QString strAttSummaryMonthDate2 = QStringLiteral("select date");
    QString strAttSummaryMonthTime1 = QStringLiteral("select time");
    QString strAttSummaryMonthTime2 = QStringLiteral("select time");

    // Backup
    bool bAutoBackup = false;
    QString strBackupPath;
    int iBackupPeriod = 0;
    int iBackupWeekDay = 0;
    QString strBackupMonthDay = QStringLiteral("1");
    QString strBackupTime = QStringLiteral("08:00:00");
    bool bAutoBackupPlatConfig = false;
    QString strPlatConfigBackupPath;
    int iPlatConfigBackupPeriod = 0;
    int iPlatConfigBackupWeekDay = 0;
    QString strPlatConfigBackupMonthDay = QStringLiteral("1");
    QString strPlatConfigBackupTime = QStringLiteral("08:00:00");
    int iBackupMaxMiB = 4096; // largest unpacked size of a backup a restore accepts
    // Encrypted backups of each half; the automatic ones use the password kept in the credential
    // store (never in a settings file), a manual one the password typed for it.
    bool bEncryptBackup = false;
    QString strBackupPassword;
    bool bEncryptPlatConfigBackup = false;
    QString strPlatConfigBackupPassword;
    // Login to the local recorder when the device list has none; the password is in the credential store.
    int iRSBOXPort = 37777;
    QString strRSBOXUserName = QStringLiteral("admin");
    QString strRSBOXPassword = QStringLiteral("qorvu");
};

// The process-wide settings store. Pages assign fields directly; nothing reaches disk until
// one of the Write...Config operations runs.
class HDCLIENT_EXPORT QSystem : public SystemSettingsRecord
{
public:
    static QSystem* GetInstance();

    // Persist one group of fields each; true when the file was written.
    bool WriteNorConfig();
    bool WriteFileConfig();
    bool WriteAlarmConfig();
    // Reload every group from disk; missing or bad values take their defaults.
    bool LoadConfing();
    // What the loads so far have to tell the operator (a damaged file replaced by its backup,
    // or by defaults), each text once; the list is emptied.
    static QStringList TakeLoadNotices();
    bool ExportSettingsFile(const QString& file); // the groups without passwords, as one *.sde file

    int getLanguageIDByName(const std::string& displayName) const; // 0 when unknown
    std::string getLanguageNameByID(int id) const;                 // UTF-8 display name, empty when unknown
    // Switches the client's language data to an installed language: 0 on success, 1 unknown
    // language, 2 not installed, 3 the record cannot be written.
    int ImportLangChangeDB(int id);
    static QString LanguageDatabasePath();
    // Sets every device's clock to the PC time; the number of devices that could not be set,
    // named in notSet when given.
    int SetDeviceTimeAsLocalPCTime(QStringList* notSet = nullptr);

    static QString MakeRelativeSoundPath(const QString& path);
    // The file a stored sound path names: relative paths lie in the sound folder.
    static QString ResolveSoundPath(const QString& storedPath);
    static bool NeedModify(const QString& path);
    // Test seam: replaces the administrator-rights check while set; an empty function restores it.
    static void SetNeedModifyProvider(std::function<bool(const QString& path)> provider);

    // Where a setting's value comes from since the last load, as SettingsPolicy::SourceName
    // gives it: "default", "recommended", "user" or "managed"; empty for an unknown key.
    QString SettingSourceOf(const QString& key) const;
    // True when an administrator's managed policy sets the key: the store holds the policy's
    // value (a write puts it back when a page changed it), and the writes keep the operator's
    // own in the settings file.
    bool IsManagedSetting(const QString& key) const;
    // Lays the policies in force now over the store again, without reading the settings
    // files: what the operator set, also since the load, stays. True when a value changed.
    bool ReloadPolicies();
    // True when the policies of the last load or ReloadPolicies had entries refused.
    bool HasRefusedPolicies() const;

    // Where the settings files live (below QgetConfBasePath()).
    static QString SettingsFilePath(const QString& group);

private:
    QSystem();
};

// Directories of the client. The writable ones derive from one root: $HARRIER_DESK_HOME when
// set, else the per-user application-data location.
HDCLIENT_EXPORT QString QGetClientHomePath();
HDCLIENT_EXPORT QString QgetConfBasePath();
HDCLIENT_EXPORT QString QGetUserDataDirPath(); // ends with "/"
HDCLIENT_EXPORT QString QGetUserConfDirPath();
HDCLIENT_EXPORT QString QGetImportDirPath();
HDCLIENT_EXPORT QString QGetSoundDirPath();
HDCLIENT_EXPORT QString QGetAbsolutePath(const QString& path); // relative paths are taken from the root
