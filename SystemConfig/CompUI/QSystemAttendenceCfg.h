#pragma once

#include "ISettingsRecordView.h"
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

// "Attendence Setting": the mail account that sends attendance summaries, and when they are
// sent (up to two schedule rows, each daily, weekly or monthly).
class SYSTEMCONFIGUI_EXPORT QSystemAttendenceCfg : public QWidget,
                                                   public ISystemConfigIO,
                                                   public ISettingsRecordView
{
    Q_OBJECT
public:
    explicit QSystemAttendenceCfg(QWidget* parent = nullptr);
    ~QSystemAttendenceCfg() override;

    void Load() override;
    void LoadFrom(const SystemSettingsRecord& record) override;
    void SaveTo(SystemSettingsRecord& record) const override;
    QString ShownText(const SettingDeclaration& declaration,
                      const SystemSettingsRecord& record) const override;
    bool Save() override;
    bool IsModified() override;
    // The mail block's check of this page's account; true while its mail is off.
    bool Validate() override;
    void SetDefault() override;

    // The result of a test mail is carried from the mail library's thread by
    // SignalTestMailResult to the mail block.
    static int SMTPTestCallBack(int iCode, const char* szText, void* pUser);
    virtual bool CheckSMTPParam();

signals:
    void SignalTestMailResult(QString);

protected slots:
    void OnAddTime();
    void OnDelTime();
    void OnComBoxIndexChanged(QString);
    void OnTimePeriod1Changed();
    void OnTimePeriod2Changed();
    void OnAttSummaryTimeClicked(bool bCheck);

private:
    struct ScheduleRow;
    void FillLists();
    void ShowSecondRow(bool show);
    bool SecondRowInUse() const;
    // Both rows name the same sending time.
    bool SendingTimesRepeat() const;
    // The row's lists of its period back to their placeholders.
    void ClearSendingTime(const ScheduleRow& row);
    static int StoredMonthRange(const SystemSettingsRecord& record);
    void ShowSchedule(const SystemSettingsRecord& record);
    int ShownMonthRange() const;

    Ui::QSystemAttendenceCfg* ui;
    std::vector<ScheduleRow> m_rows; // row 1, row 2
    std::unique_ptr<PageBindings> m_schedule;
    bool m_bFilling = false; // lists set by the page itself, not by the operator
};
