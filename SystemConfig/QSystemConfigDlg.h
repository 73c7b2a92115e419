#pragma once

#include "QSystemConfigPageEntry.h"
#include "SettingsChangeList.h"
#include "SystemConfigUIExport.h"

#include <LxDialog.h>

#include <QPointer>
#include <QString>
#include <QVector>

#include <variant>

class ISystemConfigIO;
class QPushButton;
class QSystemConfigPiece;
class QSystemConfigSkin;
class QTimer;
struct SettingDeclaration;
struct SystemSettingsRecord;
struct tagSMTPConfig;

namespace Ui {
class QSystemConfigView;
}

// The module's one window: every settings page in a section frame, stacked in one scroll
// area, with a navigation column that jumps to a page and follows the scroll position.
// Applies all pages at once and carries out what a save implies for the client.
class SYSTEMCONFIGUI_EXPORT QSystemConfigDlg : public LxDialog
{
    Q_OBJECT
public:
    // Builds the client's own pages.
    explicit QSystemConfigDlg(QWidget* parent = nullptr);
    // Builds the pages of the given table, in table order.
    QSystemConfigDlg(QWidget* parent, const QVector<QSystemConfigPageEntry>& pages);
    ~QSystemConfigDlg() override;

    // The client's page table.
    static QVector<QSystemConfigPageEntry> DefaultPages();

    void Init();
    void InitLayout();
    void InitDisplayPos();
    void AddPieceCfg(const QString& title, QWidget* page);
    int IndexToScrollValue(int index);
    int ScrollValueToIndex(int value);
    void SetBtnIndex(int index);
    bool CheckIsModified();
    void SwitchToEventCfg(int delayMs);
    void NotifyMainWgtClose();
    // True when nothing had to be written or the entry was written.
    bool UpdateAutoStartReg();
    void SynGlobalDataCfgToResourceMgr();
    void DetachComponent();
    // How long an apply runs before the busy bar shows; 0 shows it at once. A quick apply
    // ends before the bar would ever be painted, so making and showing it then is only cost.
    void SetBusyBarDelay(int ms);

    // Shows the values of `record` in every page, the passwords left as they are; nothing is
    // saved until Apply.
    void LoadRecord(const SystemSettingsRecord& record);
    // Every declared setting whose shown value differs from the store, page by page.
    QVector<SettingChange> PendingChanges() const;
    // The declared defaults into one page (by position) or every page, as "Restore Defaults" does.
    void RestoreDefaults(int pageIndex);
    void RestoreAllDefaults();
    // Shows a kept version in the pages (managed settings and passwords stay as they are, and the
    // operator is told which managed ones) and applies it as the operator's Apply does.
    bool RevertTo(const SystemSettingsRecord& record);

public slots:
    void open() override;

signals:
    void SgnOnSaveSystemCfg();

protected slots:
    void OnScroll(int value);
    void SetScrollValue(int value);
    void OnScrollFinished();
    void OnCancel();
    bool OnSave();
    bool OnApply();
    void OnMove();
    void OnSaveSystemConfig();
    void OnSettingsHistory();

protected:
    void customEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void OnCloseBtmClicked() override;

private:
    // Store values taken when an apply starts, one per row of the remembered-field table; the
    // save effects compare against them.
    using RememberedValue = std::variant<bool, int, QString>;

    void RememberValues();
    // The change list a record would give if the pages showed it, in the operator's words.
    QStringList ChangesIfShown(const SystemSettingsRecord& record);
    // The record with the values an administrator manages taken from the store.
    static SystemSettingsRecord WithManagedValues(const SystemSettingsRecord& record);
    // The managed settings whose value in the record differs from the store's.
    static QStringList ManagedKeysDiffering(const SystemSettingsRecord& record);
    void OnPoliciesApplied();
    // The name the pages show a setting by; empty when no page of this dialog shows it.
    QString SettingLabelOf(const SettingDeclaration& declaration) const;
    // Puts the store and the mail library back as an apply found them, and the settings files
    // and autostart entry that apply wrote.
    void PutBack(const SystemSettingsRecord& record, const tagSMTPConfig& mail);
    void CancelOrClose();
    void UpdateFillerHeight();
    void AskForRestart();
    void StartBusy();
    void ShowBusy();
    void EndBusy();
    QVector<SettingsChangeList::Page> ChangePages() const;
    void WatchEdits();
    // What the pages show for the store now counts as unchanged.
    void TakeChangeBaseline();
    void UpdateChanges();
    void ShowNoChanges();
    void ShowChanges(const QVector<SettingsChangeList::Found>& found);
    void OpenChangesView();
    void OnRestoreAllDefaults();

    Ui::QSystemConfigView* ui;
    QVector<QSystemConfigPageEntry> m_pageTable;
    QSystemConfigSkin* m_skin = nullptr;
    QVector<QPushButton*> m_buttons;
    QVector<QSystemConfigPiece*> m_pieces;
    QVector<ISystemConfigIO*> m_pages;
    int m_iScrollTarget = -1;
    QVector<RememberedValue> m_remembered;
    // Whether the last save effects persisted everything; an apply reports it.
    bool m_bPersisted = true;
    // Whether each settings file the last save effects reached was written, in writing order.
    QVector<bool> m_written;
    // A failed apply put the store back under the operator's edits, which pages that compare
    // with what they last saved no longer see; they count as changes until the next load.
    bool m_bUnapplied = false;
    QTimer* m_busyTimer = nullptr;
    int m_busyDelayMs = 300;
    bool m_busyShown = false;
    SettingsChangeList m_changeList;
    QTimer* m_changeTimer = nullptr;     // coalesces the edits of one event-loop pass
    QVector<QPointer<QWidget>> m_marked; // labels and navigation buttons marked as changed
};
