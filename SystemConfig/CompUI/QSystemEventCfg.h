#pragma once

#include "ISettingsRecordView.h"
#include "ISystemConfigIO.h"
#include "SystemConfigUIExport.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <memory>

namespace Ui {
class QSystemEventCfg;
}
class PageBindings;
class QSystemFileEditor;
struct tagSMTPConfig;

// "Event": the alarm sound per event type (or one for all), its preview, and the alarm mail.
class SYSTEMCONFIGUI_EXPORT QSystemEventCfg : public QWidget,
                                              public ISystemConfigIO,
                                              public ISettingsRecordView
{
    Q_OBJECT
public:
    explicit QSystemEventCfg(QWidget* parent = nullptr);
    ~QSystemEventCfg() override;

    bool Save() override;
    void Load() override;
    void LoadFrom(const SystemSettingsRecord& record) override;
    void SaveTo(SystemSettingsRecord& record) const override;
    void SetDefault() override;
    bool IsModified() override;
    bool Validate() override;

    virtual bool CheckSMTPParam();

    void FillMailConfig(tagSMTPConfig& config);
    QStringList GetReceiverList() const;
    void ShowSetMailError(int code);
    // Registered with the mail library; may run on any thread and touches no widget.
    static int SMTPTestCallBack(int iCode, const char* szText, void* pUser);

signals:
    void SignalTestMailResult(QString message);

protected slots:
    void OnShowEventFilter();
    void OnPlayWavBtnClicked();
    void OnWavSelectionChanged();

private:
    void FillEventLists();
    void CreateWavEditors();
    QSystemFileEditor* NewWavEditor(const QString& soundDir);
    void UpdateWavEditor();
    void ShowSounds(const SystemSettingsRecord& record);
    void ShowWavEditor(int key);

    Ui::QSystemEventCfg* ui;
    std::unique_ptr<PageBindings> m_bindings;
    QMap<int, QSystemFileEditor*> m_wavEditors; // -1: the global sound; otherwise the sound slot
    QObject* m_previewSound = nullptr;
};
