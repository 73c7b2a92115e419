#pragma once

#include "ISystemConfigIO.h"
#include "SystemConfigUIExport.h"

#include <QString>
#include <QWidget>

#include <memory>
#include <vector>

namespace Ui {
class QSystemAttendenceCfg;
}
class PageBindings;
class QSystemMailBlock;

// "Attendence Setting": the mail account that sends attendance summaries, and when they are
// sent (up to two schedule rows, each daily, weekly or monthly).
class SYSTEMCONFIGUI_EXPORT QSystemAttendenceCfg : public QWidget, public ISystemConfigIO
{
    Q_OBJECT
public:
    explicit QSystemAttendenceCfg(QWidget* parent = nullptr);
    ~QSystemAttendenceCfg() override;

    void Load() override;
    bool Save() override;
    bool IsModified() override;
    // The mail block's check of this page's account; true while its mail is off.
    bool Validate() override;
    void SetDefault() override;

    // The result of a test mail is carried from the mail library's thread by
    // SignalTestMailResult to OnTestMailResult.
    static int SMTPTestCallBack(int iCode, const char* szText, void* pUser);
    virtual bool CheckSMTPParam();

signals:
    void SignalTestMailResult(QString);

protected slots:
    // Shared with the event page's slot set; this page plays no sounds.
    void OnShowEventFilter() {}
    void OnPlayWavBtnClicked() {}
    void OnWavSelectionChanged() {}
    void OnSMTPBtnClicked() { ToMailBlock(MailSlot::Switch); }
    void OnTestSMTP() { ToMailBlock(MailSlot::Test); }
    void OnAddReciver() { ToMailBlock(MailSlot::AddReceiver); }
    void OnDelReciver() { ToMailBlock(MailSlot::DeleteReceiver); }
    void OnTestMailResult(QString);
    void OnCheckReceiver() { ToMailBlock(MailSlot::CheckReceiver); }
    void OnAddTime();
    void OnDelTime();
    void OnComBoxIndexChanged(QString);
    void OnTimePeriod1Changed();
    void OnTimePeriod2Changed();
    void OnAttSummaryTimeClicked(bool bCheck);

private:
    struct ScheduleRow;
    // The mail block connects its controls to the slots above; they all end up in the block.
    enum class MailSlot
    {
        Switch,
        Test,
        AddReceiver,
        DeleteReceiver,
        CheckReceiver
    };

    void ToMailBlock(MailSlot slot);

    void FillLists();
    void ShowSecondRow(bool show);
    bool SecondRowInUse() const;
    // Both rows name the same sending time.
    bool SendingTimesRepeat() const;
    // The row's lists of its period back to their placeholders.
    void ClearSendingTime(const ScheduleRow& row);
    int StoredMonthRange() const;
    int ShownMonthRange() const;

    Ui::QSystemAttendenceCfg* ui;
    std::vector<ScheduleRow> m_rows; // row 1, row 2
    std::unique_ptr<PageBindings> m_schedule;
    QSystemMailBlock* m_mail = nullptr;
    bool m_bFilling = false; // lists set by the page itself, not by the operator
};
