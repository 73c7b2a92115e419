#pragma once

#include "ISettingsRecordView.h"
#include "ISystemConfigIO.h"
#include "SystemConfigUIExport.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <memory>

class PageBindings;
namespace Ui {
class QSystemAttendance;
}
class QComboBox;
class QPushButton;

// "Data Management": when attendance data is extracted (up to five times a day, or once a
// week), the retention of pictures, recordings and the database, and the two clearing rules.
class SYSTEMCONFIGUI_EXPORT QSystemAttendance : public QWidget,
                                                public ISystemConfigIO,
                                                public ISettingsRecordView
{
    Q_OBJECT
public:
    explicit QSystemAttendance(QWidget* parent = nullptr);
    ~QSystemAttendance() override;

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
    void OnFormatCfgChanged();
    void OnEditChanged(QString strInput);
    void OnPeriodChanged();
    void OnTimeExtractClicked(bool bCheck);
    void OnTimeClearClicked(bool bCheck);
    void OnClearExpainClicked();
    void OnCirculateClearExplainClicked();
    void OnAddExtractTime();
    void OnDelExtractTime();
    void OnCheckExtractTime(QString);
    void OnAutoExpainClicked();

private:
    void FillLists();
    void ShowPeriodView();
    bool IsWeekly() const;
    bool IsExtracting() const;
    bool IsUnset(const QComboBox* list) const;
    // The lists whose times make up the schedule: the weekly time, or every shown daily one.
    QList<QComboBox*> ScheduleLists() const;
    QStringList ScheduleTimes() const;
    // Period, weekday and times as shown, in one list.
    QStringList ShownSchedule() const;
    bool CheckInput();

    Ui::QSystemAttendance* ui;
    QList<QComboBox*> m_dayTimes;     // dayTime1 .. dayTime5
    QList<QPushButton*> m_delButtons; // btnDel1 .. btnDel4; button i deletes dayTime i + 2
    std::unique_ptr<PageBindings> m_bindings;
    QStringList m_shownSchedule; // as the last Load or Save left it
};
