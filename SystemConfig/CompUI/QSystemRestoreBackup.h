#pragma once

#include "IKestrelLogicObserver.h"
#include "ISettingsRecordView.h"
#include "ISystemConfigIO.h"
#include "SystemConfigUIExport.h"

#include <QMutex>
#include <QPointer>
#include <QString>
#include <QVector>
#include <QWidget>

#include <memory>

class KestrelLogicService;
class PageBindings;
class QCloseRSBOX;
class WaitingWidget;
namespace Ui {
class QSystemRestoreBackup;
}

// "Restore and Backup": two halves of the same shape, the client's data and the platform
// configuration, each with a backup folder, a manual backup, encryption with a password, an
// automatic backup schedule and a restore. A manual backup first has the logic service write
// the device information; a restore stages the file, stops the local recorder service and
// restarts the client. An encrypted manual backup asks for its password twice, a restore of an
// encrypted file once; automatic backups use the password kept in the credential store.
class SYSTEMCONFIGUI_EXPORT QSystemRestoreBackup : public QWidget,
                                                   public ISystemConfigIO,
                                                   public ISettingsRecordView,
                                                   public IKestrelLogicObserver
{
    Q_OBJECT
public:
    explicit QSystemRestoreBackup(QWidget* parent = nullptr);
    ~QSystemRestoreBackup() override;

    bool Save() override;
    void Load() override;
    void LoadFrom(const SystemSettingsRecord& record) override;
    void SaveTo(SystemSettingsRecord& record) const override;
    void SetDefault() override;
    bool IsModified() override;
    bool Validate() override;

    // Answers of the logic service, on its thread.
    int OnLogicEvent(const KestrelLogicEvent& event) override;

signals:
    void SignalUpdateSaveStatus(bool bStatus, QString str);
    void SignalSendMessage(QString str);
    void SignalUpdatePlatformConfigSaveStatus(bool bStatus, QString str);
    // A restore is staged and the recorder stopped: the client restarts. The dialog holding
    // the page takes it up; a page without one asks its top window itself.
    void SignalRestartForRestore();

protected slots:
    void OnExport();
    void OnImport();
    void OnUpdateSaveStatus(bool bStatus, QString str);
    void OnRsboxClosed();
    void OnSendMessage(QString str);
    void OnPeriodChanged();
    void OnShowPeriodSetFilter();
    void OnBackupPathChanged();
    void OnExportPlatConfig();
    void OnImportPlatConfig();
    void OnUpdatePlatformConfigSaveStatus(bool bStatus, QString str);
    void OnShowPeriodSetFilterPlatConfig();
    void OnPeriodChangedPlatConfig();
    void OnBackupPlatConfigPathChanged();

private:
    struct BackupHalf;

    void Show(const SystemSettingsRecord& record, bool withSecrets);
    void ConnectPath(const BackupHalf& half);
    void DisconnectPath(const BackupHalf& half);
    void ShowUnchecked(BackupHalf& half, const QString& folder);
    void ShowPeriodView(const BackupHalf& half);
    void ShowEncryption(const BackupHalf& half);
    void CheckFolderChange(BackupHalf& half);
    void Export(BackupHalf& half);
    void UpdateSaveStatus(BackupHalf& half, bool bStatus, const QString& str);
    void Import(BackupHalf& half);
    void DeliverAnswer(const KestrelLogicEvent& event);

    Ui::QSystemRestoreBackup* ui;
    std::unique_ptr<BackupHalf> m_data;
    std::unique_ptr<BackupHalf> m_platConfig;
    std::unique_ptr<PageBindings> m_bindings;
    KestrelLogicService* m_logic = nullptr; // the service this page is registered with
    int m_iPendingExports = 0;
    QString m_strLastDir; // where the next file dialog starts

    // The last device-information request. Its answer may come before the request returns
    // its number; such answers wait in m_earlyAnswers.
    QMutex m_requestMutex;
    int m_iRequestID = -1;
    bool m_bRequesting = false;
    QVector<KestrelLogicEvent> m_earlyAnswers;

    QCloseRSBOX* m_worker = nullptr;    // made at the first restore
    WaitingWidget* m_waiting = nullptr; // likewise
    QPointer<QWidget> m_waitHost;       // disabled while the recorder is being stopped
};
