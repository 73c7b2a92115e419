#include "QSystemAttendenceCfg.h"
#include "ui_QSystemAttendenceCfg.h"

#include "CommonFun.h"
#include "PageBindings.h"
#include "QSystem.h"
#include "QSystemMailHost.h"

#include <QComboBox>
#include <QIcon>

namespace {

using AttendanceMailHost = QSystemMailHost<QSystemAttendenceCfg>; // keeps the live attendance pages

enum Period
{
    Daily,
    Weekly,
    Monthly
};

// The attendance account: no send interval and no CA file of its own, so a test mail checks the
// server against the system's trust store.
QSystemMailFields attendanceMailFields()
{
    QSystem* s = QSystem::GetInstance();
    return {&s->bAttSMTPEnable,     &s->strAttSMTPServer, &s->iAttSMTPPort,        &s->strAttSMTPUser,
            &s->strAttSMTPPassword, &s->strAttSMTPSender, &s->lstAttSMTPReceivers, &s->iAttSMTPEncryptType};
}

// What the store keeps for a time or date list that names none: the record's default.
QString unsetText(QString QSystem::*member)
{
    return SystemSettingsRecord().*static_cast<QString SystemSettingsRecord::*>(member);
}

// Whether a stored time or date names none: the record's default, or the placeholder as this
// language shows it (as a file of an older client may hold it).
bool namesNone(const QComboBox* list, const QString& stored, const QString& unset)
{
    return stored == unset || stored == list->itemText(0);
}

// A list by position; a stored position the list does not have shows as the record's default,
// and counts as that in the change check.
PageBinding bindListIndex(QComboBox* list, int QSystem::*member)
{
    const int fallback = SystemSettingsRecord().*static_cast<int SystemSettingsRecord::*>(member);
    const auto shown = [=](int value) { return value >= 0 && value < list->count() ? value : fallback; };
    return MakeBinding(
        list, StoreField<int>(member), [=](int value) { list->setCurrentIndex(shown(value)); },
        [=] { return list->currentIndex(); },
        [=](int value) { return list->currentIndex() != shown(value); });
}

// A time or date list whose first entry, shown translated, names none. The store keeps that
// entry as the record's default text, whatever the language, so files of either language read back.
PageBinding bindListText(QComboBox* list, QString QSystem::*member)
{
    const QString unset = unsetText(member);
    return MakeBinding(
        list, StoreField<QString>(member),
        [=](const QString& value) {
            const int index = namesNone(list, value, unset)
                                  ? 0
                                  : list->findText(value, Qt::MatchExactly | Qt::MatchCaseSensitive);
            if (index >= 0)
                list->setCurrentIndex(index);
        },
        [=] { return list->currentIndex() <= 0 ? unset : list->currentText(); },
        [=](const QString& value) {
            return list->currentIndex() <= 0 ? !namesNone(list, value, unset) : list->currentText() != value;
        });
}

} // namespace

// One schedule row: the summary kind, the period, and the lists that name a time for each
// period, with the store fields they are kept in.
struct QSystemAttendenceCfg::ScheduleRow
{
    QComboBox* kind;
    QComboBox* period;
    QComboBox* dayTime;
    QComboBox* weekDate;
    QComboBox* weekTime;
    QComboBox* monthDate;
    QComboBox* monthTime;
    int QSystem::*iKind;
    int QSystem::*iPeriod;
    QString QSystem::*strDayTime;
    int QSystem::*iWeekDay;
    QString QSystem::*strWeekTime;
    QString QSystem::*strMonthDate;
    QString QSystem::*strMonthTime;

    QList<QComboBox*> Lists() const
    {
        return {kind, period, dayTime, weekDate, weekTime, monthDate, monthTime};
    }
    QList<QComboBox*> TimeLists() const { return {dayTime, weekDate, weekTime, monthDate, monthTime}; }

    QList<QComboBox*> PeriodLists(int chosen) const
    {
        switch (chosen) {
        case Daily:
            return {dayTime};
        case Weekly:
            return {weekDate, weekTime};
        case Monthly:
            return {monthDate, monthTime};
        default:
            return {};
        }
    }

    // Every list stored whatever the period, placeholders included; a stored position a list
    // does not have shows as the record's default.
    QVector<PageBinding> Bindings() const
    {
        return {bindListIndex(kind, iKind),           bindListIndex(period, iPeriod),
                bindListText(dayTime, strDayTime),    bindListIndex(weekDate, iWeekDay),
                bindListText(weekTime, strWeekTime),  bindListText(monthDate, strMonthDate),
                bindListText(monthTime, strMonthTime)};
    }

    // Shows the kind, the period and the time lists of the chosen period, or hides them all.
    void Show(bool show) const
    {
        kind->setVisible(show);
        period->setVisible(show);
        const QList<QComboBox*> chosen = PeriodLists(period->currentIndex());
        for (QComboBox* list : TimeLists())
            list->setVisible(show && chosen.contains(list));
    }

    void Reset() const
    {
        for (QComboBox* list : Lists())
            list->setCurrentIndex(0);
    }

    // The time the row names, or empty while one of its lists still shows its placeholder.
    QString SendingTime() const
    {
        const QList<QComboBox*> chosen = PeriodLists(period->currentIndex());
        QStringList parts{QString::number(period->currentIndex())};
        for (const QComboBox* list : chosen) {
            if (list->currentIndex() <= 0)
                return QString();
            parts << list->currentText();
        }
        return chosen.isEmpty() ? QString() : parts.join(QLatin1Char(' '));
    }

    // The period whose lists alone hold a stored choice and match the period shown, else -1.
    int StoredConsistentPeriod(const SystemSettingsRecord& record) const
    {
        const auto text = [&record](QString QSystem::*member) {
            return record.*static_cast<QString SystemSettingsRecord::*>(member);
        };
        const int weekDay = record.*static_cast<int SystemSettingsRecord::*>(iWeekDay);
        const QString noTime = unsetText(strDayTime);
        const QString noDate = unsetText(strMonthDate);
        const bool day = !namesNone(dayTime, text(strDayTime), noTime);
        const bool weekTimeNone = namesNone(weekTime, text(strWeekTime), noTime);
        const bool week = weekDay != 0 && !weekTimeNone;
        const bool weekUnset = weekDay == 0 && weekTimeNone;
        const bool monthDateNone = namesNone(monthDate, text(strMonthDate), noDate);
        const bool monthTimeNone = namesNone(monthTime, text(strMonthTime), noTime);
        const bool month = !monthDateNone && !monthTimeNone;
        const bool monthUnset = monthDateNone && monthTimeNone;
        int found = -1;
        if (day && weekUnset && monthUnset)
            found = Daily;
        else if (!day && week && monthUnset)
            found = Weekly;
        else if (!day && weekUnset && month)
            found = Monthly;
        return found == period->currentIndex() ? found : -1;
    }
};

QSystemAttendenceCfg::QSystemAttendenceCfg(QWidget* parent)
    : QWidget(parent), ui(new Ui::QSystemAttendenceCfg)
{
    ui->setupUi(this);
    m_rows = {
        {ui->cbSelectSummary1, ui->cbTimePeriod1, ui->cbDayTime1, ui->cbWeekDate1, ui->cbWeekTime1,
         ui->cbMonthDate1, ui->cbMonthTime1, &QSystem::iAttSummaryKind1, &QSystem::iAttSummaryPeriod1,
         &QSystem::strAttSummaryDayTime1, &QSystem::iAttSummaryWeekDay1, &QSystem::strAttSummaryWeekTime1,
         &QSystem::strAttSummaryMonthDate1, &QSystem::strAttSummaryMonthTime1},
        {ui->cbSelectSummary2, ui->cbTimePeriod2, ui->cbDayTime2, ui->cbWeekDate2, ui->cbWeekTime2,
         ui->cbMonthDate2, ui->cbMonthTime2, &QSystem::iAttSummaryKind2, &QSystem::iAttSummaryPeriod2,
         &QSystem::strAttSummaryDayTime2, &QSystem::iAttSummaryWeekDay2, &QSystem::strAttSummaryWeekTime2,
         &QSystem::strAttSummaryMonthDate2, &QSystem::strAttSummaryMonthTime2}};
    FillLists();

    m_schedule = std::make_unique<PageBindings>();
    for (const ScheduleRow& row : m_rows) {
        for (PageBinding& binding : row.Bindings())
            m_schedule->Add(std::move(binding));
        // Every list that takes part in the sending time, the period too, checks for a repeat.
        for (QComboBox* list : row.TimeLists() + QList<QComboBox*>{row.period})
            connect(list, &QComboBox::currentTextChanged, this, &QSystemAttendenceCfg::OnComBoxIndexChanged);
    }
    connect(ui->cbTimePeriod1, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &QSystemAttendenceCfg::OnTimePeriod1Changed);
    connect(ui->cbTimePeriod2, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &QSystemAttendenceCfg::OnTimePeriod2Changed);
    // The style sheet gives the receivers' add button its image by name; this one takes it here.
    ui->btnAddTime->setIcon(QIcon(
        UICommonMdl::CommonFun::GetSkinPath(QStringLiteral("SystemConfigUI"), QStringLiteral("add.svg"))));
    ui->btnAddTime->setFlat(true);
    connect(ui->btnAddTime, &QPushButton::clicked, this, &QSystemAttendenceCfg::OnAddTime);
    connect(ui->btnDelTime, &QPushButton::clicked, this, &QSystemAttendenceCfg::OnDelTime);
    // Toggled, not clicked: the container follows the box when Load sets it too.
    connect(ui->chkAttSummaryTime, &QCheckBox::toggled, this, &QSystemAttendenceCfg::OnAttSummaryTimeClicked);

    AttendanceMailHost::SetUp(this, ui->mailBlock, attendanceMailFields());

    ShownBy(ui->chkAttSummaryTime, &QSystem::bAttSummaryEnable);
    ShownBy(ui->radioPastMonth, &QSystem::iAttSummaryMonthRange);
    ShownBy(findChild<QWidget*>(QStringLiteral("edtReciver1")), &QSystem::lstAttSMTPReceivers);

    SetDefault();
    AttendanceMailHost::Enter(this);
}

QSystemAttendenceCfg::~QSystemAttendenceCfg()
{
    AttendanceMailHost::Leave(this);
    // A field losing the focus or a list emptied while the form is torn down must not reach this page.
    for (QWidget* control : findChildren<QWidget*>())
        control->disconnect(this);
    delete ui;
}

int QSystemAttendenceCfg::SMTPTestCallBack(int iCode, const char* szText, void* pUser)
{
    return AttendanceMailHost::ForwardResult(iCode, szText, pUser);
}

void QSystemAttendenceCfg::FillLists()
{
    for (const ScheduleRow& row : m_rows) {
        row.kind->addItems({tr("Daily Total"), tr("Monthly Summary")});
        row.period->addItems({tr("Every day"), tr("Every week"), tr("Every month")});
        for (QComboBox* list : {row.dayTime, row.weekTime, row.monthTime}) {
            list->addItem(tr("select time"), 0);
            for (int hour = 0; hour < 24; ++hour)
                list->addItem(QStringLiteral("%1:00").arg(hour, 2, 10, QLatin1Char('0')), hour + 1);
        }
        row.weekDate->addItems({tr("select weekday"), tr("SUN"), tr("MON"), tr("TUE"), tr("WED"), tr("THU"),
                                tr("FRI"), tr("SAT")});
        row.monthDate->addItem(tr("select date"), 0);
        for (int day = 1; day <= 31; ++day)
            row.monthDate->addItem(QStringLiteral("%1").arg(day, 2, 10, QLatin1Char('0')), day);
    }
}

void QSystemAttendenceCfg::SetDefault()
{
    m_bFilling = true;
    m_schedule->LoadDefaults();
    ui->radioPastMonth->setChecked(true);
    ui->chkAttSummaryTime->setChecked(false);
    m_bFilling = false;
    m_rows[0].Show(true);
    ShowSecondRow(false);
    OnAttSummaryTimeClicked(false);
}

void QSystemAttendenceCfg::ShowSecondRow(bool show)
{
    m_rows[1].Show(show);
    ui->label_10->setVisible(show);
    ui->btnDelTime->setVisible(show);
}

bool QSystemAttendenceCfg::SecondRowInUse() const
{
    return !ui->cbTimePeriod2->isHidden();
}

int QSystemAttendenceCfg::StoredMonthRange(const SystemSettingsRecord& record)
{
    return record.iAttSummaryMonthRange == 1 ? 1 : 2;
}

int QSystemAttendenceCfg::ShownMonthRange() const
{
    return !ui->radioPastMonth->isChecked() && ui->radioCurrentMonth->isChecked() ? 2 : 1;
}

void QSystemAttendenceCfg::Load()
{
    ui->mailBlock->Load();
    ShowSchedule(*QSystem::GetInstance());
}

void QSystemAttendenceCfg::LoadFrom(const SystemSettingsRecord& record)
{
    ui->mailBlock->LoadFrom(record);
    ShowSchedule(record);
}

void QSystemAttendenceCfg::ShowSchedule(const SystemSettingsRecord& record)
{
    ui->chkAttSummaryTime->setChecked(record.bAttSummaryEnable);

    // The schedule is loaded whatever the mail switch, so a save writes back what is stored.
    // Hidden lists are loaded too: every list is saved, whatever its row shows.
    m_bFilling = true;
    m_schedule->LoadKeepingSecrets(record);
    if (StoredMonthRange(record) == 1)
        ui->radioPastMonth->setChecked(true);
    else
        ui->radioCurrentMonth->setChecked(true);
    m_bFilling = false;
    m_rows[0].Show(true);
    ShowSecondRow(m_rows[1].StoredConsistentPeriod(record) >= 0);
}

void QSystemAttendenceCfg::SaveTo(SystemSettingsRecord& record) const
{
    ui->mailBlock->SaveTo(record);
    record.bAttSummaryEnable = ui->chkAttSummaryTime->isChecked();
    if (!record.bAttSummaryEnable)
        return; // the schedule keeps its stored values
    record.iAttSummaryMonthRange = ShownMonthRange();
    m_schedule->Save(record);
}

QString QSystemAttendenceCfg::ShownText(const SettingDeclaration& declaration,
                                        const SystemSettingsRecord& record) const
{
    if (declaration.key == QLatin1String("iAttSummaryMonthRange"))
        return (StoredMonthRange(record) == 1 ? ui->radioPastMonth : ui->radioCurrentMonth)->text();
    return QString();
}

bool QSystemAttendenceCfg::Save()
{
    ui->mailBlock->HandOverConfig();
    ui->mailBlock->NoticeIntervalChange();
    SaveTo(*QSystem::GetInstance());
    return true;
}

bool QSystemAttendenceCfg::IsModified()
{
    if (ui->mailBlock->IsModified())
        return true;
    const QSystem* store = QSystem::GetInstance();
    if (ui->chkAttSummaryTime->isChecked() != store->bAttSummaryEnable)
        return true;
    // With the summary off a save keeps the stored schedule, so the lists do not count.
    if (!ui->chkAttSummaryTime->isChecked())
        return false;
    return ShownMonthRange() != store->iAttSummaryMonthRange || m_schedule->Differs();
}

bool QSystemAttendenceCfg::Validate()
{
    return AttendanceMailHost::Validate(this, ui->mailBlock);
}

bool QSystemAttendenceCfg::CheckSMTPParam()
{
    return ui->mailBlock->CheckSMTPParam();
}

void QSystemAttendenceCfg::OnAddTime()
{
    if (SecondRowInUse()) {
        ui->mailBlock->ShowNotice(tr("The number of time reaches max."));
        return;
    }
    m_bFilling = true;
    m_rows[1].kind->setCurrentIndex(0);
    m_rows[1].period->setCurrentIndex(0);
    // A time kept in the hidden row must not make it repeat the first one.
    if (SendingTimesRepeat())
        ClearSendingTime(m_rows[1]);
    m_bFilling = false;
    ShowSecondRow(true);
}

void QSystemAttendenceCfg::OnDelTime()
{
    ShowSecondRow(false);
    m_bFilling = true;
    m_rows[1].Reset();
    m_bFilling = false;
}

bool QSystemAttendenceCfg::SendingTimesRepeat() const
{
    const QString first = m_rows[0].SendingTime();
    return !first.isEmpty() && first == m_rows[1].SendingTime();
}

void QSystemAttendenceCfg::ClearSendingTime(const ScheduleRow& row)
{
    for (QComboBox* list : row.PeriodLists(row.period->currentIndex()))
        list->setCurrentIndex(0);
}

void QSystemAttendenceCfg::OnComBoxIndexChanged(QString)
{
    auto* changed = qobject_cast<QComboBox*>(sender());
    if (m_bFilling || !changed || !SecondRowInUse() || !SendingTimesRepeat())
        return;
    ui->mailBlock->ShowNotice(tr("Time repeat,please select again!"));
    // Back to a placeholder, which names no time: the changed list, or the lists of a changed period.
    m_bFilling = true;
    for (const ScheduleRow& row : m_rows) {
        if (changed == row.period)
            ClearSendingTime(row);
    }
    if (m_rows[0].TimeLists().contains(changed) || m_rows[1].TimeLists().contains(changed))
        changed->setCurrentIndex(0);
    m_bFilling = false;
}

void QSystemAttendenceCfg::OnTimePeriod1Changed()
{
    m_rows[0].Show(true);
}

void QSystemAttendenceCfg::OnTimePeriod2Changed()
{
    m_rows[1].Show(SecondRowInUse());
}

void QSystemAttendenceCfg::OnAttSummaryTimeClicked(bool bCheck)
{
    ui->AttSummaryTimeContainer->setVisible(bCheck);
}
