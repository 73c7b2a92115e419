// The data management page: extraction schedule, retention days and clearing rules.
#include "OperatorSeams.h"
#include "PageTestSupport.h"
#include "PendingNotices.h"
#include "QSystem.h"
#include "QSystemAttendance.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace {

using Page = QSystemAttendance;

// The page's notices word for word, spelling included, since the tests compare whole strings.
const QString kMaxTimes = QStringLiteral("The number of time reaches max.");
const QString kTimeRepeat = QStringLiteral("Time repeat,please select again!");
const QString kTimeEmpty = QStringLiteral("Extract time not empty!");
// Given while a number is typed. The check before saving uses different texts, one for each day
// field; see dayFieldsStayInRange_data().
const QString kDayRange =
    QStringLiteral("Time range of data storage should be within 1-365 days. Please re-inter.");

// Picked from the open list in one step: stepping through it would pass times already taken.
void chooseText(QComboBox* combo, const QString& text)
{
    // A text that is not in the list fails the test and leaves the selection alone. QVERIFY2
    // returns from this helper only, so the calling test still runs on to its next statement.
    const int index = combo->findText(text);
    QVERIFY2(index >= 0, qPrintable(text));
    combo->setCurrentIndex(index);
}

QComboBox* combo(QWidget* page, const QString& name)
{
    return child<QComboBox>(page, name);
}

// The rows are numbered from 1 to 5, as in "dayTime1".
QComboBox* dayTime(QWidget* page, int n)
{
    return combo(page, QStringLiteral("dayTime%1").arg(n));
}

// The daily times the page shows, in order.
QStringList shownTimes(QWidget* page)
{
    // Asks for the row's own hidden state, not for its visibility on screen. So the rows are still
    // listed while the container around them is hidden, which the "no extraction" case relies on.
    QStringList times;
    for (int n = 1; n <= 5; ++n) {
        if (!dayTime(page, n)->isHidden())
            times << dayTime(page, n)->currentText();
    }
    return times;
}

// Which delete buttons are shown, btnDel1 first.
QList<bool> shownDeleteButtons(QWidget* page)
{
    // There are four buttons for five rows, because the first row can't be deleted: btnDel1
    // belongs to dayTime2 and btnDel4 to dayTime5. Three shown times therefore give true, true,
    // false, false.
    QList<bool> shown;
    for (int n = 1; n <= 4; ++n)
        shown << !child<QPushButton>(page, QStringLiteral("btnDel%1").arg(n))->isHidden();
    return shown;
}

// The change is one click, which toggles the box, so expected has to be the opposite of the value
// stored before. With attendance extraction stored as on, for instance, the row expects false.
PageRow checkRow(const char* row, const char* name, std::function<QVariant()> field, QVariant expected,
                 bool compared = true)
{
    return {row, byName(name), {}, field, expected, compared, {}, [=](QWidget* page) { click(page, name); }};
}

// The day fields are shown with "Data Clear" only.
PageRow daysRow(const char* row, const char* name, std::function<QVariant()> field, int days)
{
    // Turns "Data Clear" on in the store before the page is used, because a hidden day field keeps
    // its stored days and the typed number would not be saved. The field shows the number as text
    // while the store holds an int, so both forms are given.
    return {row,
            byName(name),
            QString::number(days),
            field,
            days,
            true,
            [] { QSystem::GetInstance()->bTimingClear = true; },
            [=](QWidget* page) { retype(child<QLineEdit>(page, name), QString::number(days)); }};
}

// Like checkRow(), but the caller supplies the change, since some boxes can be reached only after
// another one has been set.
PageRow comboRow(const char* row, const char* name, std::function<void(QWidget*)> change,
                 std::function<QVariant()> field, QVariant expected, bool compared = true)
{
    return {row, byName(name), {}, field, expected, compared, {}, change};
}

// The store of every round trip: attendance extraction on, daily at 08:00 and 12:00.
void storeSchedule()
{
    // bindingRows() counts on these values: "a third daily time" expects 18:00 behind the two
    // times set here, and the period and weekday rows need a start other than the 1 and 3 they
    // select.
    QSystem* store = QSystem::GetInstance();
    store->bTimeExtract = true;
    store->iExtractPeriod = 0;
    store->iExtractWeekDay = 0;
    store->lstExtractTimes = QStringList{"08:00", "12:00"};
}

// Built twice, once for the row names and once in the test, which picks its row by index. The
// order must therefore be the same on each call. Every row changes one binding and names the
// stored value it should lead to.
QVector<PageRow> bindingRows()
{
    return {
        daysRow("database days", "lineDataEdit", storedField(&QSystem::iDatabaseSaveDays), 90),
        daysRow("picture days", "linePicEdit", storedField(&QSystem::iPicSaveDays), 30),
        checkRow("circulation clear", "chkCirculateClear", storedField(&QSystem::bCirculateClear), false),
        comboRow(
            "clear percentage", "comCirculateClearPercent",
            [](QWidget* page) { choose(combo(page, "comCirculateClearPercent"), 2); },
            storedField(&QSystem::iCirculateClearPercent), 10),
        checkRow("data clear", "chkTimingClear", storedField(&QSystem::bTimingClear), true),
        checkRow("attendance extraction", "chkTimeExtract", storedField(&QSystem::bTimeExtract), false),
        checkRow("access extraction", "chkTimeExtractACS", storedField(&QSystem::bTimeExtractACS), true),
        checkRow("pictures", "downPicCbx", storedField(&QSystem::bExtractPicture), true),
        checkRow("auto extraction", "chkAutoExtraction", storedField(&QSystem::bAutoExtraction), true),
        comboRow(
            "period", "cbTimeExtractPeriod",
            [](QWidget* page) { choose(combo(page, "cbTimeExtractPeriod"), 1); },
            storedField(&QSystem::iExtractPeriod), 1),
        comboRow(
            "weekday", "cbTimeExtractWeek",
            [](QWidget* page) {
                // The weekday box is shown only for the weekly period, so the period is switched
                // first.
                choose(combo(page, "cbTimeExtractPeriod"), 1);
                choose(combo(page, "cbTimeExtractWeek"), 3);
            },
            storedField(&QSystem::iExtractWeekDay), 3),
        comboRow(
            "weekly time", "weekTime",
            [](QWidget* page) {
                // Weekly extraction keeps a single time, so saving replaces the two daily times
                // with a list holding just 21:00.
                choose(combo(page, "cbTimeExtractPeriod"), 1);
                chooseText(combo(page, "weekTime"), "21:00");
            },
            storedField(&QSystem::lstExtractTimes), QStringList{"21:00"}),
        comboRow(
            "a third daily time", "dayTime3",
            [](QWidget* page) {
                // The stored schedule fills rows 1 and 2, so one press on the button brings up row
                // 3. Before that press the row is hidden and not part of the schedule.
                click(page, "btnAdd");
                chooseText(dayTime(page, 3), "18:00");
            },
            storedField(&QSystem::lstExtractTimes), QStringList{"08:00", "12:00", "18:00"}),
        // The body-temperature rows are hidden; the client sets them as the page does.
        comboRow(
            "zero clearing", "chkResetTemperCount",
            [](QWidget* page) { child<QCheckBox>(page, "chkResetTemperCount")->setChecked(true); },
            storedField(&QSystem::iResetTemperatureCount), 1, false),
        comboRow(
            "report mode", "comboReportMode",
            [](QWidget* page) { combo(page, "comboReportMode")->setCurrentIndex(2); },
            storedField(&QSystem::iReportMode), 2, false),
    };
}

} // namespace

class tst_QSystemAttendance : public QObject
{
    Q_OBJECT

private:
    // Its notices list is what the tests compare to see which messages the page gave and in what
    // order.
    OperatorSeams m_seams;

private slots:
    void init()
    {
        m_seams.Reset();
        // Assigns through the base class, so only the settings part of the shared store is put
        // back to defaults. The store stays the same object, and pointers to it remain valid.
        static_cast<SystemSettingsRecord&>(*QSystem::GetInstance()) = SystemSettingsRecord();
    }

    void cleanup() { DeletePendingNotices(); }

    void everyBindingRoundTrips_data() { addPageRows(bindingRows()); }

    void everyBindingRoundTrips()
    {
        QFETCH(int, row);
        // Must come before the round trip, because the rows' expected values build on this
        // schedule.
        storeSchedule();
        verifyRoundTrip<Page>(bindingRows().at(row));
        // None of these valid changes may raise a notice. A row that passed through a time already
        // taken would show up here.
        QCOMPARE(m_seams.notices, QStringList());
    }

    void loadShowsTheStoredSchedule_data()
    {
        // The daily column lists the rows that are not hidden, and weekly is the text in the
        // weekly box. That box is filled in the daily period too, from the first usable stored
        // time.
        QTest::addColumn<bool>("attendance");
        QTest::addColumn<bool>("access");
        QTest::addColumn<int>("period");
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<bool>("containerShown");
        QTest::addColumn<QStringList>("daily");
        QTest::addColumn<QList<bool>>("deleteButtons");
        QTest::addColumn<QString>("weekly");
        const QList<bool> none{false, false, false, false};
        // Three rows bring two delete buttons, for the second and third time.
        QTest::newRow("daily, three times")
            << true << false << 0 << QStringList{"08:00", "12:00", "18:00"} << true
            << QStringList{"08:00", "12:00", "18:00"} << QList<bool>{true, true, false, false} << "08:00";
        // The list is tidied on loading: "07:00:00" becomes "07:00", the empty entry and "Please
        // select" are dropped, and 23:00 moves up to row 2. That leaves two rows and one delete
        // button.
        QTest::newRow("daily, seconds cut, blanks skipped")
            << false << true << 0 << QStringList{"07:00:00", "", "Please select", "23:00"} << true
            << QStringList{"07:00", "23:00"} << QList<bool>{true, false, false, false} << "07:00";
        // Loading does not apply the rule against repeats. Both 08:00 rows stay and no notice
        // appears; the rule acts when the operator picks a time.
        QTest::newRow("daily, a repeat shown as stored")
            << true << false << 0 << QStringList{"08:00", "08:00"} << true << QStringList{"08:00", "08:00"}
            << QList<bool>{true, false, false, false} << "08:00";
        // An empty list still shows one row, so the operator has something to fill in.
        QTest::newRow("daily, none stored") << true << false << 0 << QStringList() << true
                                            << QStringList{"Please select"} << none << "Please select";
        // In the weekly period no daily row is shown at all, so the daily column is empty.
        QTest::newRow("weekly") << true << false << 1 << QStringList{"09:00"} << true << QStringList() << none
                                << "09:00";
        // When a longer list is left from the daily period, the weekly box takes the first time
        // and the rest stays out of sight.
        QTest::newRow("weekly, a daily list left over") << true << false << 1 << QStringList{"09:00", "10:00"}
                                                        << true << QStringList() << none << "09:00";
        // With both extractions off just the container is hidden. The row inside is filled as
        // usual, ready for when an extraction is turned on.
        QTest::newRow("no extraction") << false << false << 0 << QStringList{"08:00"} << false
                                       << QStringList{"08:00"} << none << "08:00";
    }

    void loadShowsTheStoredSchedule()
    {
        QFETCH(bool, attendance);
        QFETCH(bool, access);
        QFETCH(int, period);
        QFETCH(QStringList, stored);
        QFETCH(bool, containerShown);
        QFETCH(QStringList, daily);
        QFETCH(QList<bool>, deleteButtons);
        QFETCH(QString, weekly);
        QSystem* store = QSystem::GetInstance();
        store->bTimeExtract = attendance;
        store->bTimeExtractACS = access;
        store->iExtractPeriod = period;
        // Set in each case, including the daily ones, to show that the weekday box is filled while
        // it is hidden; 5 must appear as FRI.
        store->iExtractWeekDay = 5;
        store->lstExtractTimes = stored;
        QScopedPointer<Page> page(newLoadedPage<Page>());
        QCOMPARE(!child<QWidget>(page.data(), "timeExtractContainer")->isHidden(), containerShown);
        QCOMPARE(shownTimes(page.data()), daily);
        QCOMPARE(shownDeleteButtons(page.data()), deleteButtons);
        // The add button and the weekly boxes follow the period alone. Whether an extraction is on
        // affects the container, not these widgets.
        QCOMPARE(!child<QWidget>(page.data(), "btnAdd")->isHidden(), period == 0);
        QCOMPARE(!combo(page.data(), "weekTime")->isHidden(), period == 1);
        QCOMPARE(!combo(page.data(), "cbTimeExtractWeek")->isHidden(), period == 1);
        QCOMPARE(combo(page.data(), "cbTimeExtractWeek")->currentText(), QStringLiteral("FRI"));
        QCOMPARE(combo(page.data(), "weekTime")->currentText(), weekly);
        QCOMPARE(m_seams.notices, QStringList());
    }

    void fiveDailyTimesAtMost()
    {
        storeSchedule();
        // One stored time leaves room for four more, so the loop fills rows 2 to 5.
        QSystem::GetInstance()->lstExtractTimes = QStringList{"01:00"};
        QScopedPointer<Page> page(newLoadedPage<Page>());
        for (int n = 2; n <= 5; ++n) {
            click(page.data(), "btnAdd");
            QCOMPARE(dayTime(page.data(), n)->currentText(), QStringLiteral("Please select"));
            // Gives row n the time n o'clock, from 02:00 to 05:00. The times differ from one
            // another, so no repeat notice gets in the way.
            chooseText(dayTime(page.data(), n), QStringLiteral("0%1:00").arg(n));
        }
        QCOMPARE(m_seams.notices, QStringList());
        // The press for a sixth row gives the notice and leaves the five rows as they are; the
        // save afterwards still works.
        click(page.data(), "btnAdd");
        QCOMPARE(m_seams.notices, QStringList{kMaxTimes});
        QCOMPARE(shownTimes(page.data()), (QStringList{"01:00", "02:00", "03:00", "04:00", "05:00"}));
        QVERIFY(page->IsModified());
        QVERIFY(page->Save());
        QCOMPARE(QSystem::GetInstance()->lstExtractTimes,
                 (QStringList{"01:00", "02:00", "03:00", "04:00", "05:00"}));
    }

    void deletingATimeMovesTheLaterOnesUp_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QStringList>("left");
        // btnDel1 removes row 2, which held 12:00, and the two later times move up. btnDel3
        // removes row 4, where nothing is left to move.
        QTest::newRow("the second of four") << "btnDel1" << QStringList{"08:00", "18:00", "20:00"};
        QTest::newRow("the last of four") << "btnDel3" << QStringList{"08:00", "12:00", "18:00"};
    }

    void deletingATimeMovesTheLaterOnesUp()
    {
        QFETCH(QString, button);
        QFETCH(QStringList, left);
        storeSchedule();
        QSystem::GetInstance()->lstExtractTimes = QStringList{"08:00", "12:00", "18:00", "20:00"};
        QScopedPointer<Page> page(newLoadedPage<Page>());
        press(child<QPushButton>(page.data(), button));
        QCOMPARE(shownTimes(page.data()), left);
        // Three rows remain in both cases, so the expected buttons do not depend on which one was
        // deleted.
        QCOMPARE(shownDeleteButtons(page.data()), (QList<bool>{true, true, false, false}));
        // The hidden fourth box must not keep 20:00, or that time would come back with the next
        // added row.
        QCOMPARE(dayTime(page.data(), 4)->currentText(), QStringLiteral("Please select"));
        QCOMPARE(m_seams.notices, QStringList());
        QVERIFY(page->IsModified());
        QVERIFY(page->Save());
        QCOMPARE(QSystem::GetInstance()->lstExtractTimes, left);

        // The freed row comes back empty.
        click(page.data(), "btnAdd");
        QCOMPARE(shownTimes(page.data()), left + QStringList{"Please select"});
    }

    void aRepeatedTimeIsCleared()
    {
        storeSchedule();
        QScopedPointer<Page> page(newLoadedPage<Page>());
        // Row 1 already holds 08:00. Picking it in row 2 gives the notice and clears row 2; the
        // 12:00 it had before is not restored.
        chooseText(dayTime(page.data(), 2), QStringLiteral("08:00"));
        QCOMPARE(m_seams.notices, QStringList{kTimeRepeat});
        // The box is left with no entry selected, so its text is empty and not "Please select".
        // Validate() treats both as an unset time.
        QCOMPARE(dayTime(page.data(), 2)->currentText(), QString());
        QVERIFY(!page->Validate());
        QCOMPARE(m_seams.notices, (QStringList{kTimeRepeat, kTimeEmpty}));
        // Neither the pick nor the refused check writes to the store.
        QCOMPARE(QSystem::GetInstance()->lstExtractTimes, (QStringList{"08:00", "12:00"}));

        // Two new rows both on "Please select" are no repeat.
        m_seams.notices.clear();
        click(page.data(), "btnAdd");
        click(page.data(), "btnAdd");
        QCOMPARE(m_seams.notices, QStringList());
    }

    // An unset time stops the save with a notice, and nothing reaches the store.
    void anUnsetTimeStopsTheSave_data()
    {
        QTest::addColumn<int>("period");
        QTest::addColumn<QString>("box");
        QTest::newRow("weekly on \"Please select\"") << 1 << "chkTimeExtract";
        QTest::newRow("a new daily row left unset") << 0 << "chkTimeExtractACS";
    }

    void anUnsetTimeStopsTheSave()
    {
        QFETCH(int, period);
        QFETCH(QString, box);
        QSystem* store = QSystem::GetInstance();
        store->iExtractPeriod = period;
        // With no times stored, the weekly box and the first daily row both start on "Please
        // select", so either period has an unset time once an extraction is on.
        store->lstExtractTimes = QStringList();
        QScopedPointer<Page> page(newLoadedPage<Page>());
        // Both extractions start off, so pressing this box brings up the schedule that Validate()
        // then checks. The two cases use different boxes to cover either extraction.
        press(child<QCheckBox>(page.data(), box));
        QVERIFY(!child<QWidget>(page.data(), "timeExtractContainer")->isHidden());
        retype(child<QLineEdit>(page.data(), "linePicEdit"), "10");
        // Copies the settings part of the store, not the store object, as a picture of the values
        // before the check.
        const SystemSettingsRecord before = *store;
        QVERIFY(!page->Validate());
        QCOMPARE(m_seams.notices, QStringList{kTimeEmpty});
        QCOMPARE(store->bTimeExtract, before.bTimeExtract);
        QCOMPARE(store->bTimeExtractACS, before.bTimeExtractACS);
        QCOMPARE(store->iPicSaveDays, before.iPicSaveDays);
        // The refused changes stay on the page, so the operator can fill in the time and save
        // again.
        QVERIFY(page->IsModified());
    }

    void dayFieldsStayInRange_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("left");
        QTest::addColumn<QStringList>("notices");
        QTest::addColumn<bool>("saved");
        // These come from the check before saving and name the field; kDayRange comes while
        // typing. For 400 both are expected, in that order: typing empties the field and gives the
        // first, then the empty field is refused with the second.
        const QString dataRange = QStringLiteral("Data save time should be within 1-365 days.");
        const QString picRange = QStringLiteral("Pic save time should be within 1-365 days.");
        QTest::newRow("400 database days") << "lineDataEdit"
                                           << "400"
                                           << "" << QStringList{kDayRange, dataRange} << false;
        QTest::newRow("400 picture days") << "linePicEdit"
                                          << "400"
                                          << "" << QStringList{kDayRange, picRange} << false;
        // 366 and 365 are the two sides of the upper limit: the first empties the field, the
        // second is kept and saved.
        QTest::newRow("366 days") << "linePicEdit"
                                  << "366"
                                  << "" << QStringList{kDayRange, picRange} << false;
        QTest::newRow("365 days") << "lineDataEdit"
                                  << "365"
                                  << "365" << QStringList() << true;
        // Clearing the field is no range error while typing, so just the notice from the check
        // appears.
        QTest::newRow("an empty field") << "lineDataEdit"
                                        << ""
                                        << "" << QStringList{dataRange} << false;
        // The zero is not accepted as the first character but the 7 after it is, which leaves a
        // valid number and no notice.
        QTest::newRow("a leading zero is refused") << "linePicEdit"
                                                   << "07"
                                                   << "7" << QStringList() << true;
    }

    void dayFieldsStayInRange()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, left);
        QFETCH(QStringList, notices);
        QFETCH(bool, saved);
        // A day field that "Data Clear" hides is never refused, so it has to be shown for these
        // checks to mean anything.
        QSystem::GetInstance()->bTimingClear = true;
        QScopedPointer<Page> page(newLoadedPage<Page>());
        QLineEdit* days = child<QLineEdit>(page.data(), field);
        QCOMPARE(days->toolTip(), QStringLiteral("1-365 days"));
        retype(days, typed);
        QCOMPARE(days->text(), left);
        // The dialog asks before any page saves; a refused field takes the focus.
        QCOMPARE(page->Validate(), saved);
        // Compared before Save(), so the list holds what typing and Validate() gave and nothing
        // from the save.
        QCOMPARE(m_seams.notices, notices);
        if (!saved)
            QCOMPARE(page->focusWidget(), days);
        // Save() checks the fields itself and refuses the same input, even when it is called
        // without Validate().
        QCOMPARE(page->Save(), saved);
        const int stored = field == QLatin1String("lineDataEdit") ? QSystem::GetInstance()->iDatabaseSaveDays
                                                                  : QSystem::GetInstance()->iPicSaveDays;
        // 62 is the default number of days for both fields, so a refused save must leave it in the
        // store.
        QCOMPARE(stored, saved ? left.toInt() : 62);
    }

    void percentageFallsBackToFive_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("modified");
        // 1 and 10 are entries of the list and load unchanged. 7 is not, so the page shows 5%, and
        // because that differs from the stored 7 it counts as a change at once.
        QTest::newRow("1") << 1 << "1%" << false;
        QTest::newRow("10") << 10 << "10%" << false;
        QTest::newRow("7") << 7 << "5%" << true;
    }

    void percentageFallsBackToFive()
    {
        QFETCH(int, stored);
        QFETCH(QString, shown);
        QFETCH(bool, modified);
        QSystem::GetInstance()->iCirculateClearPercent = 10; // a first load leaves another entry selected
        QScopedPointer<Page> page(newLoadedPage<Page>());
        // The second Load() starts with 10% selected. For the stored 7 it must choose 5% itself
        // and not leave the earlier entry standing.
        QSystem::GetInstance()->iCirculateClearPercent = stored;
        page->Load();
        QCOMPARE(combo(page.data(), "comCirculateClearPercent")->currentText(), shown);
        QCOMPARE(page->IsModified(), modified);
        QVERIFY(page->Save());
        // chopped(1) drops the percent sign, so "10%" is compared as 10. In the fallback case the
        // save replaces the stored 7 with 5.
        QCOMPARE(QSystem::GetInstance()->iCirculateClearPercent, shown.chopped(1).toInt());
    }

    // Rows the operator added and then dropped with the dialog do not come back at the next open.
    void reloadDropsUnsavedTimes()
    {
        storeSchedule();
        QScopedPointer<Page> page(newLoadedPage<Page>());
        click(page.data(), "btnAdd");
        chooseText(dayTime(page.data(), 3), QStringLiteral("18:00"));
        // Changes the period and the weekly time as well, so the reload has to undo three edits:
        // the added row, the switch to weekly and the 22:00.
        choose(combo(page.data(), "cbTimeExtractPeriod"), 1);
        chooseText(combo(page.data(), "weekTime"), QStringLiteral("22:00"));
        QVERIFY(page->IsModified());
        page->Load();
        // Two daily rows show that the period is back to daily too, since the weekly period shows
        // none.
        QCOMPARE(shownTimes(page.data()), (QStringList{"08:00", "12:00"}));
        QCOMPARE(combo(page.data(), "weekTime")->currentText(), QStringLiteral("08:00"));
        QVERIFY(!page->IsModified());

        // An empty list gives Load() nothing to copy into the boxes. It still has to reset them,
        // otherwise the 22:00 picked next and the old daily rows would stay.
        QSystem::GetInstance()->lstExtractTimes.clear();
        chooseText(combo(page.data(), "weekTime"), QStringLiteral("22:00"));
        page->Load();
        QCOMPARE(combo(page.data(), "weekTime")->currentText(), QStringLiteral("Please select"));
        QCOMPARE(shownTimes(page.data()), QStringList{"Please select"});
    }

    // Turning the other extraction on or off leaves the daily times in place.
    void theOtherExtractionBoxKeepsTheTimes()
    {
        storeSchedule();
        QSystem::GetInstance()->lstExtractTimes = QStringList{"08:00", "12:00", "18:00"};
        QScopedPointer<Page> page(newLoadedPage<Page>());
        // Attendance extraction is already on, so the container stays shown and this click must
        // not rebuild the rows.
        click(page.data(), "chkTimeExtractACS");
        QCOMPARE(shownTimes(page.data()), (QStringList{"08:00", "12:00", "18:00"}));
        QVERIFY(page->Save());
        QCOMPARE(QSystem::GetInstance()->lstExtractTimes, (QStringList{"08:00", "12:00", "18:00"}));

        // Turns off both extractions in turn. The container is hidden once neither is on, and the
        // three times must still be there when one comes back.
        click(page.data(), "chkTimeExtractACS");
        click(page.data(), "chkTimeExtract");
        QVERIFY(child<QWidget>(page.data(), "timeExtractContainer")->isHidden());
        click(page.data(), "chkTimeExtract");
        QCOMPARE(shownTimes(page.data()), (QStringList{"08:00", "12:00", "18:00"}));
    }

    // A new schedule counts as a change while either extraction uses it, as the save stores it;
    // the stored times as Load shows them (seconds cut, blanks skipped) are no change.
    void scheduleChangesCountWithEitherExtraction_data()
    {
        QTest::addColumn<bool>("attendance");
        QTest::addColumn<bool>("access");
        QTest::addColumn<bool>("weekly");
        QTest::addColumn<QStringList>("stored");
        const QStringList daily{"08:00", "12:00"};
        // The cases cover each extraction alone and both together, because a comparison that
        // looked at the attendance box alone would miss changes made for access extraction.
        QTest::newRow("attendance extraction, daily") << true << false << false << daily;
        QTest::newRow("access extraction only, daily") << false << true << false << daily;
        QTest::newRow("access extraction only, weekly") << false << true << true << QStringList{"08:00"};
        QTest::newRow("both, daily") << true << true << false << daily;
        // The page shows 08:00 and 12:00 for this list. Compared text by text with the stored
        // entries that would look like a change, so the comparison has to use the tidied list.
        QTest::newRow("access extraction only, seconds and a blank stored")
            << false << true << false << QStringList{"08:00:00", "", "12:00"};
        QTest::newRow("attendance extraction, weekly, seconds stored")
            << true << false << true << QStringList{"08:00:00"};
    }

    void scheduleChangesCountWithEitherExtraction()
    {
        QFETCH(bool, attendance);
        QFETCH(bool, access);
        QFETCH(bool, weekly);
        QFETCH(QStringList, stored);
        storeSchedule();
        QSystem::GetInstance()->bTimeExtract = attendance;
        QSystem::GetInstance()->bTimeExtractACS = access;
        QSystem::GetInstance()->iExtractPeriod = weekly ? 1 : 0;
        QSystem::GetInstance()->lstExtractTimes = stored;
        QScopedPointer<Page> page(newLoadedPage<Page>());
        // Checked before any edit: opening the page must not ask the operator to save.
        QVERIFY(!page->IsModified());
        const QString time = QStringLiteral("13:00");
        // In the daily cases row 2 goes from 12:00 to 13:00. For the list with the blank entry
        // that is also row 2, since the blank takes up no row.
        chooseText(weekly ? combo(page.data(), "weekTime") : dayTime(page.data(), 2), time);
        QVERIFY(page->IsModified());
        QVERIFY(page->Validate());
        QVERIFY(page->Save());
        // After the save the page compares against the new stored values, so it no longer counts
        // as changed.
        QVERIFY(!page->IsModified());
        // Weekly saves the one time, daily saves both rows. Stored seconds are gone afterwards:
        // "08:00:00" comes back as "08:00".
        const QStringList saved = weekly ? QStringList{time} : QStringList{"08:00", time};
        QCOMPARE(QSystem::GetInstance()->lstExtractTimes, saved);
    }

    // A field "Data Clear" hides keeps its stored days and never refuses, whatever it was left
    // holding; shown again, it is checked as before.
    void aHiddenDayFieldKeepsItsStoredDays_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::newRow("picture days emptied by 400") << "linePicEdit"
                                                     << "400";
        QTest::newRow("database days emptied by 400") << "lineDataEdit"
                                                      << "400";
        QTest::newRow("picture days changed to 9") << "linePicEdit"
                                                   << "9";
    }

    void aHiddenDayFieldKeepsItsStoredDays()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QSystem* store = QSystem::GetInstance();
        store->bTimingClear = true;
        // The two values differ from each other and from the default of 62, so a mixed-up field or
        // a reset to the default would be noticed.
        store->iPicSaveDays = 40;
        store->iDatabaseSaveDays = 50;
        QScopedPointer<Page> page(newLoadedPage<Page>());
        QLineEdit* days = child<QLineEdit>(page.data(), field);
        // 400 empties the field and gives a notice, while 9 is accepted as a normal change. The
        // hidden field must ignore both.
        retype(days, typed);
        click(page.data(), "chkTimingClear");
        // The field may be hidden itself or through a widget around it. isHidden() sees just the
        // first case, isVisibleTo() covers the second as well.
        QVERIFY(days->isHidden() || !days->isVisibleTo(page.data()));
        // Drops the notice from typing 400, so the empty list expected below speaks for the check
        // and the save alone.
        m_seams.notices.clear();

        QVERIFY(page->Validate());
        QVERIFY(page->Save());
        QCOMPARE(m_seams.notices, QStringList());
        QVERIFY(!store->bTimingClear);
        // The 9 typed before hiding is not saved either: the stored 40 and 50 stay in all three
        // cases.
        QCOMPARE(store->iPicSaveDays, 40);
        QCOMPARE(store->iDatabaseSaveDays, 50);
        QVERIFY(!page->IsModified());

        // The save stored "Data Clear" as off, so turning it on is a change again, whatever the
        // field holds.
        click(page.data(), "chkTimingClear");
        QVERIFY(page->IsModified());
        // With 9 the shown field passes. With 400 typing had emptied it, and an empty field is
        // refused as soon as it counts again.
        QCOMPARE(page->Validate(), typed.toInt() <= 365);
    }

    void explanationsAndClearDaysToggle()
    {
        QScopedPointer<Page> page(newLoadedPage<Page>());
        // Pairs of a button and the label it toggles. Each label starts hidden, the first click
        // shows it and the second hides it again.
        const QList<QPair<const char*, const char*>> explanations{
            {"btnAutoExPlain", "labAutoExPlain"},
            {"btnCirculateClearExplain", "labCirculateClearExplain"},
            {"btnClearExplain", "labClearExplain"}};
        for (const auto& explanation : explanations) {
            QWidget* label = child<QLabel>(page.data(), explanation.second);
            QVERIFY(label->isHidden());
            click(page.data(), explanation.first);
            QVERIFY(!label->isHidden());
            click(page.data(), explanation.first);
            QVERIFY(label->isHidden());
        }
        // "Data Clear" is off by default, so the widget with the day fields starts hidden and one
        // click on the box shows it.
        QWidget* days = child<QWidget>(page.data(), "wgtTimingClear");
        QVERIFY(days->isHidden());
        click(page.data(), "chkTimingClear");
        QVERIFY(!days->isHidden());
        // The body-temperature widgets stay hidden on a page with default settings. Passing the
        // name as the message tells which one failed.
        for (const char* temper :
             {"label", "chkResetTemperCount", "label_2", "comboReportMode", "label_3", "label_7"})
            QVERIFY2(child<QWidget>(page.data(), temper)->isHidden(), temper);
    }
};

// The page is made of widgets, so this test needs the full application object and not the one
// without a GUI. The moc include below belongs to the Q_OBJECT class defined in this source file.
QTEST_MAIN(tst_QSystemAttendance)
#include "tst_QSystemAttendance.moc"
