/*
 * Settings page for timed record extraction and for clearing old data. Most fields go through
 * m_bindings, which loads, saves and compares them against the settings record. The extraction
 * schedule (period, weekday, times) is handled by hand, because it is stored only while an
 * extraction is switched on. Whether a time list is hidden is part of the state: a shown one
 * belongs to the daily schedule, a hidden one is free. Load and Save keep a copy of the schedule
 * as shown, and IsModified compares with it.
 */
#include "QSystemAttendance.h"
#include "ui_QSystemAttendance.h"

#include "PageBindings.h"

#include "LxMessageNotify.h"
#include "LxSingleton.h"
#include "QSystem.h"

#include <QSignalBlocker>
#include <QStyle>

namespace {

// Stored times are cut to this length to match the list entries: "08:00:00" becomes "08:00".
const int kTimeLength = 5; // "HH:MM"

void notify(const QString& text)
{
    LxSingleton<LxMessageNotify>::Instance()->AddTextNotification(text);
}

// The clearing percentage: a stored value that is not offered shows the declared default.
PageBinding bindPercent(QComboBox* combo, StoreField<int> field)
{
    // A freshly constructed record supplies the declared default.
    const int kDefaultPercent = SystemSettingsRecord().iCirculateClearPercent;
    return MakeBinding(
        combo, field,
        [=](int value) {
            // The lookup goes by the entry's data, not its text. A stored 7 is not among 1, 5 and
            // 10, so findData gives -1 and the default is selected; the compare function below
            // then reports a difference.
            const int index = combo->findData(value);
            combo->setCurrentIndex(index >= 0 ? index : combo->findData(kDefaultPercent));
        },
        [=] { return combo->currentIndex() >= 0 ? combo->currentData().toInt() : kDefaultPercent; },
        [=](int value) { return combo->currentData().toInt() != value; });
}

// "Zero Clearing" stands for the stored 1 only.
PageBinding bindResetCount(QCheckBox* box, StoreField<int> field)
{
    // A stored 2 leaves the box clear and does not count as a change, but saving writes 0.
    PageBinding binding = MakeBinding(
        box, field, [=](int value) { box->setChecked(value == 1); }, [=] { return box->isChecked() ? 1 : 0; },
        [=](int value) { return box->isChecked() != (value == 1); });
    // Descriptions follow the same rule as the box, so a stored 2 reads as off.
    binding.describe = [=](const SystemSettingsRecord& record) { return OnOffText(field.In(record) == 1); };
    return binding;
}

} // namespace

QSystemAttendance::QSystemAttendance(QWidget* parent) : QWidget(parent), ui(new Ui::QSystemAttendance)
{
    ui->setupUi(this);

    // The two lists are offset by one: delete button i belongs to time list i + 1, as the first
    // time has no delete button. The add, delete and show code relies on this order.
    m_dayTimes = {ui->dayTime1, ui->dayTime2, ui->dayTime3, ui->dayTime4, ui->dayTime5};
    m_delButtons = {ui->btnDel1, ui->btnDel2, ui->btnDel3, ui->btnDel4};
    connect(ui->btnAdd, &QPushButton::clicked, this, &QSystemAttendance::OnAddExtractTime);
    for (QPushButton* button : qAsConst(m_delButtons))
        connect(button, &QPushButton::clicked, this, &QSystemAttendance::OnDelExtractTime);

    // Every list gets the same entries in the same order, which lets OnDelExtractTime copy an
    // index from one to the next. Hour 8 becomes "08:00" with data 9, since 0 stands for the
    // placeholder.
    for (QComboBox* list : m_dayTimes + QList<QComboBox*>{ui->weekTime}) {
        list->addItem(tr("Please select"), 0);
        for (int hour = 0; hour < 24; ++hour)
            list->addItem(QStringLiteral("%1:00").arg(hour, 2, 10, QLatin1Char('0')), hour + 1);
    }
    // Connected after filling, so adding the entries does not start the repeat check. The weekly
    // list is left out, as a single time cannot repeat.
    for (QComboBox* list : qAsConst(m_dayTimes)) {
        list->setCurrentIndex(0);
        connect(list, &QComboBox::currentTextChanged, this, &QSystemAttendance::OnCheckExtractTime);
    }

    FillLists();
    connect(ui->cbTimeExtractPeriod, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &QSystemAttendance::OnPeriodChanged);
    // Unlike toggled, clicked is not emitted by setChecked, so loading does not reach these slots;
    // LoadFrom sets the visibility itself.
    connect(ui->chkTimeExtract, &QCheckBox::clicked, this, &QSystemAttendance::OnTimeExtractClicked);
    connect(ui->chkTimeExtractACS, &QCheckBox::clicked, this, &QSystemAttendance::OnTimeExtractClicked);
    connect(ui->chkTimingClear, &QCheckBox::clicked, this, &QSystemAttendance::OnTimeClearClicked);
    connect(ui->btnClearExplain, &QPushButton::clicked, this, &QSystemAttendance::OnClearExpainClicked);
    connect(ui->btnCirculateClearExplain, &QPushButton::clicked, this,
            &QSystemAttendance::OnCirculateClearExplainClicked);
    connect(ui->btnAutoExPlain, &QPushButton::clicked, this, &QSystemAttendance::OnAutoExpainClicked);
    const QIcon explain = style()->standardIcon(QStyle::SP_MessageBoxQuestion);
    for (QPushButton* button : {ui->btnClearExplain, ui->btnCirculateClearExplain, ui->btnAutoExPlain})
        button->setIcon(explain);

    ui->comboReportMode->addItems(
        {tr("Over Temper Record"), tr("Over Temper Record No Mask Record"), tr("All Temper Records")});
    // The number is the entry's data, which bindPercent searches and stores; the text is for
    // display only.
    ui->comCirculateClearPercent->addItem(tr("1%"), 1);
    ui->comCirculateClearPercent->addItem(tr("5%"), 5);
    ui->comCirculateClearPercent->addItem(tr("10%"), 10);
    // The body-temperature rows are not offered.
    for (QWidget* temper : {static_cast<QWidget*>(ui->label), static_cast<QWidget*>(ui->chkResetTemperCount),
                            static_cast<QWidget*>(ui->label_2), static_cast<QWidget*>(ui->comboReportMode),
                            static_cast<QWidget*>(ui->label_3), static_cast<QWidget*>(ui->label_7)}) {
        // The rows are hidden and taken out of the layout but not deleted, because two of them are
        // still bound below.
        temper->hide();
        ui->gridTemper->removeWidget(temper);
    }

    // Built after the percentage list has its entries, because loading the defaults looks the
    // value up among them.
    m_bindings.reset(new PageBindings{
        // Shown only with "Data Clear"; while hidden they keep the stored days.
        bindRangedInt(ui->lineDataEdit, &QSystem::iDatabaseSaveDays).WhileShown(this),
        bindRangedInt(ui->linePicEdit, &QSystem::iPicSaveDays).WhileShown(this),
        bindCheck(ui->chkCirculateClear, &QSystem::bCirculateClear),
        bindPercent(ui->comCirculateClearPercent, &QSystem::iCirculateClearPercent),
        bindCheck(ui->chkTimingClear, &QSystem::bTimingClear),
        bindCheck(ui->chkTimeExtract, &QSystem::bTimeExtract),
        bindCheck(ui->chkTimeExtractACS, &QSystem::bTimeExtractACS),
        bindCheck(ui->downPicCbx, &QSystem::bExtractPicture),
        bindCheck(ui->chkAutoExtraction, &QSystem::bAutoExtraction),
        // Not part of the change check: the temperature rows are hidden.
        bindResetCount(ui->chkResetTemperCount, &QSystem::iResetTemperatureCount).NotCompared(),
        bindComboIndex(ui->comboReportMode, &QSystem::iReportMode).NotCompared(),
    });

    // Too large a number is refused while typing; one that is too small is caught only by
    // CheckInput, since it may be the start of a longer one.
    for (QLineEdit* days :
         {static_cast<QLineEdit*>(ui->lineDataEdit), static_cast<QLineEdit*>(ui->linePicEdit)})
        connect(days, &QLineEdit::textChanged, this, &QSystemAttendance::OnEditChanged);

    // The schedule has no entry in m_bindings, so its settings are tied to their widgets here, all
    // the daily times to the first list.
    ShownBy(ui->cbTimeExtractPeriod, &QSystem::iExtractPeriod);
    ShownBy(ui->cbTimeExtractWeek, &QSystem::iExtractWeekDay);
    ShownBy(ui->dayTime1, &QSystem::lstExtractTimes);

    SetDefault();
    ui->wgtTimingClear->setVisible(ui->chkTimingClear->isChecked());
}

QSystemAttendance::~QSystemAttendance()
{
    delete ui;
}

void QSystemAttendance::FillLists()
{
    // The index is what gets stored: 0 is daily and 1 weekly, as IsWeekly and ShowPeriodView
    // expect. Keep the order. The weekdays below likewise run from Sunday as 0 to Saturday as 6.
    ui->cbTimeExtractPeriod->addItems({tr("Every day"), tr("Every week")});
    ui->cbTimeExtractWeek->addItems(
        {tr("SUN"), tr("MON"), tr("TUE"), tr("WED"), tr("THU"), tr("FRI"), tr("SAT")});
}

// Resets the bound fields only; the schedule lists keep what they show.
void QSystemAttendance::SetDefault()
{
    m_bindings->LoadDefaults();
}

bool QSystemAttendance::IsWeekly() const
{
    return ui->cbTimeExtractPeriod->currentIndex() == 1;
}

// Both extractions share one schedule, so it is in use as soon as either is on.
bool QSystemAttendance::IsExtracting() const
{
    return ui->chkTimeExtract->isChecked() || ui->chkTimeExtractACS->isChecked();
}

// An empty text is what OnCheckExtractTime leaves after a repeated time, so it counts as unset
// like the placeholder.
bool QSystemAttendance::IsUnset(const QComboBox* list) const
{
    return list->currentText().isEmpty() || list->currentText() == tr("Please select");
}

// Every day shows the first time, the add button and each further time in use; every week the
// weekday and its one time. Rows in use stay, so a click elsewhere never drops a time.
void QSystemAttendance::ShowPeriodView()
{
    // Everything is hidden first and the chosen period then shows its own rows; with no period
    // selected, nothing comes back.
    ui->cbTimeExtractWeek->hide();
    ui->weekTime->hide();
    ui->btnAdd->hide();
    for (QPushButton* button : qAsConst(m_delButtons))
        button->hide();
    for (QComboBox* list : qAsConst(m_dayTimes))
        list->hide();

    const int period = ui->cbTimeExtractPeriod->currentIndex();
    if (period == 0) {
        ui->btnAdd->show();
        ui->dayTime1->show();
        // A row that was added but still shows the placeholder is hidden again here. The list at
        // index 2 brings back delete button 1.
        for (int i = 1; i < m_dayTimes.size(); ++i) {
            if (IsUnset(m_dayTimes.at(i)))
                continue;
            m_dayTimes.at(i)->show();
            m_delButtons.at(i - 1)->show();
        }
    } else if (period == 1) {
        ui->cbTimeExtractWeek->show();
        ui->weekTime->show();
    }
}

void QSystemAttendance::Load()
{
    LoadFrom(*QSystem::GetInstance());
    // Taken from the widgets after loading, not from the record, so times shortened or skipped on
    // the way in do not count as changes.
    m_shownSchedule = ShownSchedule();
}

// Fills the widgets without renewing m_shownSchedule, so a record other than the stored one shows
// up in IsModified.
void QSystemAttendance::LoadFrom(const SystemSettingsRecord& record)
{
    m_bindings->LoadKeepingSecrets(record);
    ui->wgtTimingClear->setVisible(ui->chkTimingClear->isChecked());

    // This can already trigger OnPeriodChanged while the old times are still in the lists; the
    // ShowPeriodView call further down settles the rows once the new ones are in.
    ui->cbTimeExtractPeriod->setCurrentIndex(record.iExtractPeriod);
    ui->cbTimeExtractWeek->setCurrentIndex(record.iExtractWeekDay);
    // Times not stored are cleared first, so an entry dropped earlier never comes back.
    ui->weekTime->setCurrentIndex(0);
    if (!record.lstExtractTimes.isEmpty())
        ui->weekTime->setCurrentText(record.lstExtractTimes.first().left(kTimeLength));
    // Stored times are not checked for repeats again.
    for (QComboBox* list : qAsConst(m_dayTimes)) {
        // Signals stay blocked until all lists are filled, which keeps OnCheckExtractTime out of
        // the loading.
        list->blockSignals(true);
        list->setCurrentIndex(0);
    }
    int next = 0;
    for (const QString& time : record.lstExtractTimes) {
        // There are five lists, so further stored times are not shown.
        if (next == m_dayTimes.size())
            break;
        if (time.isEmpty() || time == tr("Please select"))
            continue;
        // The position advances only for a time that is used: a blank followed by "08:00:00" and
        // "12:00:00" fills the first and second lists.
        m_dayTimes.at(next++)->setCurrentText(time.left(kTimeLength));
    }
    for (QComboBox* list : qAsConst(m_dayTimes))
        list->blockSignals(false);
    // Needs the times in place, because it decides by their content which rows to show.
    ShowPeriodView();
    ui->timeExtractContainer->setVisible(IsExtracting());
}

void QSystemAttendance::OnFormatCfgChanged() {}

void QSystemAttendance::OnEditChanged(QString strInput)
{
    auto* field = qobject_cast<QLineEdit*>(sender());
    const PageBinding* binding = m_bindings->Find(field);
    // The limit comes from the field's declaration: with a maximum of 365, 366 is refused and 365
    // stays. Empty text converts to 0 and passes.
    if (!field || !binding || !binding->declaration || strInput.toInt() <= binding->declaration->maximum)
        return;
    notify(tr("Time range of data storage should be within 1-365 days. Please re-inter."));
    // Clearing emits textChanged again; the empty text passes the check above, so this does not
    // repeat.
    field->clear();
}

void QSystemAttendance::OnPeriodChanged()
{
    // With both extractions off the whole block is hidden, and OnTimeExtractClicked arranges the
    // rows when one is switched on.
    if (IsExtracting() && sender() == ui->cbTimeExtractPeriod)
        ShowPeriodView();
}

void QSystemAttendance::OnTimeExtractClicked(bool)
{
    // Hides the block only when both boxes are off. The lists keep their times, so switching one
    // on again brings them back.
    if (!IsExtracting()) {
        ui->timeExtractContainer->hide();
        return;
    }
    ui->timeExtractContainer->show();
    ShowPeriodView();
}

void QSystemAttendance::OnTimeClearClicked(bool bCheck)
{
    ui->wgtTimingClear->setVisible(bCheck);
}

void QSystemAttendance::OnClearExpainClicked()
{
    // isHidden looks at the label's own state rather than at its parents, so the toggle does not
    // depend on whether the page is visible.
    ui->labClearExplain->setVisible(ui->labClearExplain->isHidden());
}

void QSystemAttendance::OnCirculateClearExplainClicked()
{
    ui->labCirculateClearExplain->setVisible(ui->labCirculateClearExplain->isHidden());
}

void QSystemAttendance::OnAutoExpainClicked()
{
    ui->labAutoExPlain->setVisible(ui->labAutoExPlain->isHidden());
}

void QSystemAttendance::OnAddExtractTime()
{
    // The first hidden delete button marks a free row. With two times shown, button 0 is visible,
    // so button 1 and the list at index 2 appear. Once all four are visible, the maximum of five
    // times is reached.
    for (int i = 0; i < m_delButtons.size(); ++i) {
        if (!m_delButtons.at(i)->isHidden())
            continue;
        m_delButtons.at(i)->show();
        QComboBox* list = m_dayTimes.at(i + 1);
        const QSignalBlocker blocker(list);
        list->setCurrentIndex(0);
        list->show();
        return;
    }
    notify(tr("The number of time reaches max."));
}

void QSystemAttendance::OnDelExtractTime()
{
    const int button = m_delButtons.indexOf(qobject_cast<QPushButton*>(sender()));
    if (button < 0)
        return;
    // The shown lists from the deleted one on; each takes the time of the next, the last goes.
    QList<QComboBox*> shown;
    // With 08:00, 10:00 and 12:00 shown, deleting the second moves 12:00 into its list, then
    // resets and hides the third. The remaining times keep their order.
    for (int i = button + 1; i < m_dayTimes.size(); ++i) {
        if (!m_dayTimes.at(i)->isHidden())
            shown << m_dayTimes.at(i);
    }
    if (shown.isEmpty())
        return;
    for (int i = 0; i + 1 < shown.size(); ++i) {
        // While times move up, two lists briefly hold the same one; without the blocker the repeat
        // check would report it and clear the list.
        const QSignalBlocker blocker(shown.at(i));
        shown.at(i)->setCurrentIndex(shown.at(i + 1)->currentIndex());
    }
    QComboBox* last = shown.last();
    {
        const QSignalBlocker blocker(last);
        last->setCurrentIndex(0);
    }
    last->hide();
    m_delButtons.at(m_dayTimes.indexOf(last) - 1)->hide();
}

void QSystemAttendance::OnCheckExtractTime(QString text)
{
    // The empty text has to be ignored: selecting index -1 further down emits this signal again,
    // and the return here ends it.
    auto* changed = qobject_cast<QComboBox*>(sender());
    if (!changed || text.isEmpty())
        return;
    for (QComboBox* other : qAsConst(m_dayTimes)) {
        if (other->isHidden())
            break;
        // Unset lists are skipped, so several rows may show the placeholder at once.
        if (other == changed || other->currentText() != text || IsUnset(other))
            continue;
        notify(tr("Time repeat,please select again!"));
        changed->setCurrentIndex(-1); // an empty text, which the save refuses
        changed->setFocus();
        return;
    }
}

// These are the lists whose times are checked, stored and compared: the one weekly list, or the
// daily ones in use. Unset lists are included, so that CheckInput can refuse them.
QList<QComboBox*> QSystemAttendance::ScheduleLists() const
{
    if (IsWeekly())
        return {ui->weekTime};
    QList<QComboBox*> lists;
    for (QComboBox* list : m_dayTimes) {
        // Tests the list's own hidden state, so rows still count while the page or the block
        // around them is not visible.
        if (!list->isHidden())
            lists << list;
    }
    return lists;
}

QStringList QSystemAttendance::ScheduleTimes() const
{
    QStringList times;
    const QList<QComboBox*> lists = ScheduleLists();
    for (const QComboBox* list : lists)
        times << list->currentText();
    return times;
}

// Stops at the first problem, names it and puts the focus on the field concerned. Times are
// checked only while an extraction is on, as they are not stored otherwise.
bool QSystemAttendance::CheckInput()
{
    if (IsExtracting()) {
        const QList<QComboBox*> lists = ScheduleLists();
        for (QComboBox* list : lists) {
            if (IsUnset(list)) {
                notify(tr("Extract time not empty!"));
                list->setFocus();
                return false;
            }
        }
    }
    // A hidden field keeps its stored days, so it never refuses.
    if (!m_bindings->InRange(ui->lineDataEdit)) {
        // The range in the message is the field's tooltip, so that text must fit after "within".
        notify(tr("Data save time should be within %1.").arg(ui->lineDataEdit->toolTip()));
        ui->lineDataEdit->setFocus();
        return false;
    }
    if (!m_bindings->InRange(ui->linePicEdit)) {
        notify(tr("Pic save time should be within %1.").arg(ui->linePicEdit->toolTip()));
        ui->linePicEdit->setFocus();
        return false;
    }
    return true;
}

bool QSystemAttendance::Validate()
{
    return CheckInput();
}

bool QSystemAttendance::Save()
{
    // The dialog validates first; a caller that did not is refused here before anything is stored.
    if (!CheckInput())
        return false;
    SaveTo(*QSystem::GetInstance());
    // With both extractions off the stored schedule was not touched, so the copy stays too;
    // switching one on later still compares with the right state.
    if (IsExtracting())
        m_shownSchedule = ShownSchedule();
    return true;
}

// Checks nothing itself; Save runs CheckInput before calling it.
void QSystemAttendance::SaveTo(SystemSettingsRecord& record) const
{
    m_bindings->Save(record);
    // The schedule is stored only while an extraction uses it.
    if (IsExtracting()) {
        record.iExtractWeekDay = ui->cbTimeExtractWeek->currentIndex();
        record.iExtractPeriod = ui->cbTimeExtractPeriod->currentIndex();
        // Replaces the whole list: a weekly schedule leaves just its one time, and the daily ones
        // stored before are gone.
        record.lstExtractTimes = ScheduleTimes();
    }
}

QString QSystemAttendance::ShownText(const SettingDeclaration& declaration,
                                     const SystemSettingsRecord& record) const
{
    // An index outside the list is shown as its number, so a stored weekday of 9 reads "9".
    const auto entry = [](const QComboBox* list, int index) {
        return index >= 0 && index < list->count() ? list->itemText(index) : QString::number(index);
    };
    if (declaration.key == QLatin1String("iExtractPeriod"))
        return entry(ui->cbTimeExtractPeriod, record.iExtractPeriod);
    if (declaration.key == QLatin1String("iExtractWeekDay"))
        return entry(ui->cbTimeExtractWeek, record.iExtractWeekDay);
    // Other settings, the extraction times among them, get an empty text.
    return QString();
}

bool QSystemAttendance::IsModified()
{
    if (m_bindings->Differs())
        return true;
    // The schedule counts while either extraction uses it, as Save stores it then; once both
    // are off, their boxes already differ from the store. It is compared with what Load or Save
    // left shown, since Load cuts seconds and skips blanks of the stored times.
    return IsExtracting() && ShownSchedule() != m_shownSchedule;
}

QStringList QSystemAttendance::ShownSchedule() const
{
    // Period and weekday come first at fixed places, followed by the times: daily, Sunday, 08:00
    // gives "0", "0", "08:00". Adding, removing or reordering a time therefore makes the lists
    // differ.
    return QStringList{QString::number(ui->cbTimeExtractPeriod->currentIndex()),
                       QString::number(ui->cbTimeExtractWeek->currentIndex())} +
           ScheduleTimes();
}
