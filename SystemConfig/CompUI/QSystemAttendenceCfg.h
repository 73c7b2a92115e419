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

    bool Save() override;
    void Load() override;
    void SetDefault() override;
    bool IsModified() override;
    bool Validate() override;

    virtual bool CheckSMTPParam();
    // Registered with the mail library; may run on any thread and touches no widget.
    static int SMTPTestCallBack(int iCode, const char* szText, void* pUser);

signals:
    void SignalTestMailResult(QString message);

protected slots:
    void OnShowEventFilter();
    void OnPlayWavBtnClicked();
    void OnWavSelectionChanged();
    void OnSMTPBtnClicked();
    void OnTestSMTP();
    void OnAddReciver();
    void OnDelReciver();
    void OnTestMailResult(QString message);
    void OnCheckReceiver();
    void OnAddTime();
    void OnDelTime();
    void OnComBoxIndexChanged(QString text);
    void OnTimePeriod1Changed();
    void OnTimePeriod2Changed();
    void OnAttSummaryTimeClicked(bool bCheck);

private:
    struct ScheduleRow;

    void FillLists();
    void ShowSecondRow(bool show);
    bool SecondRowInUse() const;
    int StoredMonthRange() const;
    int ShownMonthRange() const;

    Ui::QSystemAttendenceCfg* ui;
    std::vector<ScheduleRow> m_rows; // row 1, row 2
    std::unique_ptr<PageBindings> m_schedule;
    QSystemMailBlock* m_mail = nullptr;
    bool m_bFilling = false; // lists set by the page itself, not by the operator
};
