#pragma once

#include "ISettingsRecordView.h"
#include "ISystemConfigIO.h"
#include "SystemConfigUIExport.h"

#include <QMutex>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <memory>
#include <string>

namespace Ui {
class QSystemBasicSettings;
}
class PageBindings;

// The task argument of a language package import.
struct unZipFileStruct
{
    QString strFilePath; // full path of the package file
    int iLanguageID = 0; // 1-based position in the language table
};

// "Basic Setting": general behaviour of the client, the device-time check and the language
// package import.
class SYSTEMCONFIGUI_EXPORT QSystemBasicSettings : public QWidget,
                                                   public ISystemConfigIO,
                                                   public ISettingsRecordView
{
    Q_OBJECT
public:
    explicit QSystemBasicSettings(QWidget* parent = nullptr);
    ~QSystemBasicSettings() override;

    bool Save() override;
    void Load() override;
    void LoadFrom(const SystemSettingsRecord& record) override;
    void SaveTo(SystemSettingsRecord& record) const override;
    QString ShownText(const SettingDeclaration& declaration,
                      const SystemSettingsRecord& record) const override;
    void SetDefault() override;
    bool IsModified() override;
    bool Validate() override;

protected slots:
    void OnCorrentingTime();
    void OnChkStateChanged();
    void OnClickUserExperience();
    void OnClickImportPkg();
    void ImportPkgAndChangeLan(unZipFileStruct& unZipFile);
    int getLanguageID();
    std::string getLanguageName(int iLanID);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool ConfirmDeviceTimeChange();
    void FillLanguageLists();
    void SelectStoredLanguage();
    void SelectLanguage(int languageId);
    QString SkinNameOfSelection() const;
    bool MaximumBehaviourDiffers() const;
    bool CopyLanguageFile(int languageId);

    Ui::QSystemBasicSettings* ui;
    std::unique_ptr<PageBindings> m_bindings;
    QMutex m_timeCheckMutex;
    QString m_strPackageDir;
    bool bPackageImported = false;
    int m_loadedLanguageIndex = -1; // recorded by Load and by a successful Save
    // Outcome of the import task, read on the GUI thread once the task has finished.
    struct ImportOutcome
    {
        bool bSucceeded = false;
        QString strError;
    };
    ImportOutcome m_importOutcome;
    // Taken from the store on the GUI thread before the task starts; the task reads only these.
    struct ImportInput
    {
        QString strArchiver;
        QString strPassword;
        qint64 maxUnpackedBytes = 0;
        bool bSwitchDatabase = false;
    };
    ImportInput m_importInput;
    int m_shownLanguageID = 0; // the language shown when the import started
};
