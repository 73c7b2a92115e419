// The attendance summary page: its mail account (the mail block's second host) and the
// two-row sending schedule.
#include "ClientTranslations.h"
#include "LxMessageBox.h"
#include "OperatorSeams.h"
#include "PageTestSupport.h"
#include "PendingNotices.h"
#include "QSystem.h"
#include "QSystemAttendenceCfg.h"
#include "QSystemConfigDlg.h"
#include "QSystemEventCfg.h"
#include "SmtpTestServer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTranslator>
#include <QtTest>

namespace {

using Page = QSystemAttendenceCfg;

// Compared with the recorded notices word for word, so a change to the page's wording has to be
// repeated here.
const QString kMaxTimes = QStringLiteral("The number of time reaches max.");
const QString kTimeRepeat = QStringLiteral("Time repeat,please select again!");

// Passes the name on to the shared child lookup, fixing the type to QComboBox, so that the tests
// can build names such as "cbDayTime" plus a row number.
QComboBox* list(QWidget* page, const QString& name)
{
    return child<QComboBox>(page, name);
}

// Picked from the open list, as the operator does.
void pick(QWidget* page, const QString& name, const QString& text)
{
    // findText matches the whole entry and gives -1 when it is missing. A failed QVERIFY2 here
    // marks the test as failed but returns from this helper alone, so the calling test runs on.
    QComboBox* combo = list(page, name);
    const int index = combo->findText(text);
    QVERIFY2(index >= 0, qPrintable(text));
    // Setting the index a list already has emits no change signal. A test that wants the page to
    // react must therefore pick an entry other than the current one. Hidden lists can be picked
    // from in the same way.
    combo->setCurrentIndex(index);
}

// The lists of a schedule row the page does not hide, by object name.
QStringList shownLists(QWidget* page, int row)
{
    // isHidden reports a list's own hidden flag, not that of its parents. The lists of row 1
    // therefore count as shown even while the container around them is hidden or the page has no
    // window on screen. isVisible would be false in those cases.
    QStringList shown;
    // The result follows this order, so the expected lists in the tests must name kind, period,
    // day, week and month lists in the same sequence.
    for (const char* stem : {"cbSelectSummary", "cbTimePeriod", "cbDayTime", "cbWeekDate", "cbWeekTime",
                             "cbMonthDate", "cbMonthTime"}) {
        const QString name = QLatin1String(stem) + QString::number(row);
        if (!list(page, name)->isHidden())
            shown << name;
    }
    return shown;
}

// What a freshly added second row shows: its kind, its period and the one list that a daily time
// needs.
const QStringList kDailyRow2{"cbSelectSummary2", "cbTimePeriod2", "cbDayTime2"};

// Mail on with a complete account; summaries on, row 1 daily at 07:00, row 2 unused.
void storeAccountAndSchedule()
{
    // The cast assigns the record part of the singleton alone. It puts the settings back to their
    // defaults, so nothing an earlier test stored is carried into the next one.
    static_cast<SystemSettingsRecord&>(*QSystem::GetInstance()) = SystemSettingsRecord();
    QSystem* store = QSystem::GetInstance();
    store->bAttSMTPEnable = true;
    store->strAttSMTPServer = QStringLiteral("mail.example.com");
    store->iAttSMTPPort = 587;
    store->strAttSMTPUser = QStringLiteral("alice");
    store->strAttSMTPPassword = QStringLiteral("secret");
    store->strAttSMTPSender = QStringLiteral("hr@example.com");
    store->lstAttSMTPReceivers = QStringList{QStringLiteral("boss@example.com")};
    store->iAttSMTPEncryptType = 1;
    store->bAttSummaryEnable = true;
    // A period is stored as its position in the period list: 0 is "Every day", 1 is "Every week"
    // and 2 is "Every month".
    store->iAttSummaryPeriod1 = 0;
    store->strAttSummaryDayTime1 = QStringLiteral("07:00");
}

// Row 2 weekly, on Monday at 09:00.
void storeWeeklySecondRow()
{
    QSystem* store = QSystem::GetInstance();
    // Kind 1 and period 1 both differ from position 0. Round trips that pick "Daily Total" or
    // "Every day" for row 2 therefore make a real change from this state.
    store->iAttSummaryKind2 = 1;
    store->iAttSummaryPeriod2 = 1;
    // Position 0 of the weekday list is its placeholder, so the stored number runs one ahead of a
    // count from zero: MON is 2, FRI is 6 and SAT is 7.
    store->iAttSummaryWeekDay2 = 2;
    store->strAttSummaryWeekTime2 = QStringLiteral("09:00");
}

// The schedule as stored, every field of both rows.
QVariantList storedSchedule()
{
    // A schedule field left out here could be altered by a save without scheduleSurvivesASave
    // noticing, so a new field has to be added to this list as well.
    const QSystem* s = QSystem::GetInstance();
    return {s->bAttSummaryEnable,       s->iAttSummaryMonthRange,   s->iAttSummaryKind1,
            s->iAttSummaryKind2,        s->iAttSummaryPeriod1,      s->iAttSummaryPeriod2,
            s->strAttSummaryDayTime1,   s->strAttSummaryDayTime2,   s->iAttSummaryWeekDay1,
            s->iAttSummaryWeekDay2,     s->strAttSummaryWeekTime1,  s->strAttSummaryWeekTime2,
            s->strAttSummaryMonthDate1, s->strAttSummaryMonthDate2, s->strAttSummaryMonthTime1,
            s->strAttSummaryMonthTime2};
}

// Builds one line of the round trip table. The stored value is passed as a function, so it can be
// read after the save and not when the table is built. Since compared stands before prepare, a
// line that needs a prepare step has to spell out true first.
PageRow row(const char* name, const char* control, QVariant value, std::function<QVariant()> stored,
            QVariant expected, bool compared = true, std::function<void()> prepare = {})
{
    return {name, byName(control), value, stored, expected, compared, prepare};
}

// Every control the page saves, mail and schedule, rows 1 and 2, hidden lists too.
QVector<PageRow> pageRows()
{
    // The members differ in type (bool, int, QString, QStringList), so the lambda is generic and
    // lets storedField wrap whichever member it is given.
    const auto field = [](auto member) { return storedField(member); };
    // The third column is what the operator enters and the fifth is what the store must then hold.
    // Times and month dates keep their text, while weekday, kind, period and encryption become
    // numbers: "FRI" gives 6 and "SSL" gives 2. Some lines prepare the store first, either to move
    // it off the expected value (past month goes from 2 to 1) or to give row 2 a weekly schedule.
    return {
        row("mail", "chkSMTP", false, field(&QSystem::bAttSMTPEnable), false),
        row("server", "edtServer", "smtp.example.net", field(&QSystem::strAttSMTPServer), "smtp.example.net"),
        row("port", "edtPort", "2525", field(&QSystem::iAttSMTPPort), 2525),
        row("user", "edtUser", "carol", field(&QSystem::strAttSMTPUser), "carol"),
        row("password", "edtPwd", "other", field(&QSystem::strAttSMTPPassword), "other"),
        row("sender", "edtSender", "carol@example.net", field(&QSystem::strAttSMTPSender),
            "carol@example.net"),
        row("encryption", "cmbEncryptStyle", "SSL", field(&QSystem::iAttSMTPEncryptType), 2),
        row("receiver", "edtReciver1", "dave@example.net", field(&QSystem::lstAttSMTPReceivers),
            QStringList{"dave@example.net"}),
        row("summaries", "chkAttSummaryTime", false, field(&QSystem::bAttSummaryEnable), false),
        row("current month", "radioCurrentMonth", true, field(&QSystem::iAttSummaryMonthRange), 2),
        row("past month", "radioPastMonth", true, field(&QSystem::iAttSummaryMonthRange), 1, true,
            [] { QSystem::GetInstance()->iAttSummaryMonthRange = 2; }),
        row("kind 1", "cbSelectSummary1", "Monthly Summary", field(&QSystem::iAttSummaryKind1), 1),
        row("period 1", "cbTimePeriod1", "Every month", field(&QSystem::iAttSummaryPeriod1), 2),
        row("day time 1", "cbDayTime1", "23:00", field(&QSystem::strAttSummaryDayTime1), "23:00"),
        row("weekday 1", "cbWeekDate1", "FRI", field(&QSystem::iAttSummaryWeekDay1), 6),
        row("week time 1", "cbWeekTime1", "09:00", field(&QSystem::strAttSummaryWeekTime1), "09:00"),
        row("month date 1", "cbMonthDate1", "15", field(&QSystem::strAttSummaryMonthDate1), "15"),
        row("month time 1", "cbMonthTime1", "10:00", field(&QSystem::strAttSummaryMonthTime1), "10:00"),
        row("kind 2", "cbSelectSummary2", "Daily Total", field(&QSystem::iAttSummaryKind2), 0, true,
            storeWeeklySecondRow),
        row("period 2", "cbTimePeriod2", "Every day", field(&QSystem::iAttSummaryPeriod2), 0, true,
            storeWeeklySecondRow),
        row("day time 2", "cbDayTime2", "18:00", field(&QSystem::strAttSummaryDayTime2), "18:00"),
        row("weekday 2", "cbWeekDate2", "SAT", field(&QSystem::iAttSummaryWeekDay2), 7, true,
            storeWeeklySecondRow),
        row("week time 2", "cbWeekTime2", "11:00", field(&QSystem::strAttSummaryWeekTime2), "11:00", true,
            storeWeeklySecondRow),
        row("month date 2", "cbMonthDate2", "31", field(&QSystem::strAttSummaryMonthDate2), "31"),
        row("month time 2", "cbMonthTime2", "00:00", field(&QSystem::strAttSummaryMonthTime2), "00:00"),
    };
}

} // namespace

// QtTest runs the private slots as tests, apart from init, cleanup and the _data slots that fill
// the tables. The tests share the QSystem singleton and m_seams, so both are reset before a test
// starts.
class tst_QSystemAttendenceCfg : public QObject
{
    Q_OBJECT

private:
    // Stands in for the operator: it records the notices and the message box texts, and holds the
    // answers that a test has queued for the boxes.
    OperatorSeams m_seams;

private slots:
    // Runs before each test and also before each data row. The tests compare the whole list of
    // notices, so one left over from an earlier row would make the next one fail.
    void init()
    {
        m_seams.Reset();
        storeAccountAndSchedule();
    }

    // QtTest calls this after a test even when a failed check made it return early, so pending
    // notices do not reach the next test.
    void cleanup() { DeletePendingNotices(); }

    void everyFieldRoundTrips_data() { addPageRows(pageRows()); }

    void everyFieldRoundTrips()
    {
        // The data table carries an index alone, and pageRows is built again here to find the
        // line. It must therefore return the same lines in the same order on both calls.
        QFETCH(int, row);
        verifyRoundTrip<Page>(pageRows().at(row));
        // Entering a single value must raise no message. The times in the table are chosen to fit
        // this: 18:00 in row 2, for example, does not meet the 07:00 of row 1.
        QCOMPARE(m_seams.notices, QStringList());
    }

    // The dialog offers the page after Data Management, under its own button and header.
    void theDialogOffersThePage()
    {
        const QVector<QSystemConfigPageEntry> pages = QSystemConfigDlg::DefaultPages();
        // Stays -1 when Data Management is not found. Otherwise it is the position right after
        // that entry, so at least 1.
        int index = -1;
        for (int i = 0; i < pages.size(); ++i) {
            if (pages.at(i).strButtonName == QLatin1String("btnDataManagement"))
                index = i + 1;
        }
        // The upper bound fails the test when Data Management is the last entry, before pages.at
        // could be asked for a position past the end.
        QVERIFY(index > 0 && index < pages.size());
        const QSystemConfigPageEntry& entry = pages.at(index);
        QCOMPARE(entry.strButtonName, QStringLiteral("btnAttendenceConfig"));
        QCOMPARE(QLatin1String(entry.szHeader), QLatin1String("Attendence Setting"));
        QCOMPARE(entry.iRequiredSolution, 0);
        // The page is created without being given a parent here, so the scoped pointer has to
        // delete it.
        QScopedPointer<QWidget> page(entry.create());
        QVERIFY(qobject_cast<Page*>(page.data()));
    }

    void formAndLists()
    {
        Page page; // not loaded: what the form starts with
        QCOMPARE(child<QCheckBox>(&page, "chkSMTP")->text(),
                 QStringLiteral("Attendance Summary SMTP Setting"));
        // findChild gives null for a name the form does not have, and here the missing control is
        // the expected result.
        QVERIFY(!page.findChild<QLineEdit*>(QStringLiteral("edtInterval")));
        QCOMPARE(child<QLineEdit>(&page, "edtPwd")->echoMode(), QLineEdit::Password);
        QComboBox* time = list(&page, "cbMonthTime2");
        // One placeholder and 24 hours make 25 entries. The hour stands at its own number plus
        // one, so 23:00 is entry 24 and carries 24 as its data.
        QCOMPARE(time->count(), 25);
        QCOMPARE(time->itemText(0), QStringLiteral("select time"));
        QCOMPARE(time->itemData(0).toInt(), 0);
        QCOMPARE(time->itemText(24), QStringLiteral("23:00"));
        QCOMPARE(time->itemData(24).toInt(), 24);
        QComboBox* date = list(&page, "cbMonthDate1");
        // One placeholder and 31 days make 32 entries, so a day's position equals its number: "01"
        // is entry 1 and the last day carries 31.
        QCOMPARE(date->count(), 32);
        QCOMPARE(date->itemText(1), QStringLiteral("01"));
        QCOMPARE(date->itemData(31).toInt(), 31);
        QCOMPARE(list(&page, "cbWeekDate2")->itemText(7), QStringLiteral("SAT"));
        QCOMPARE(list(&page, "cbTimePeriod1")->count(), 3);
        // These lists count as shown although their container is hidden, as checked below, because
        // shownLists looks at the flag of the list itself.
        QCOMPARE(shownLists(&page, 1), (QStringList{"cbSelectSummary1", "cbTimePeriod1", "cbDayTime1"}));
        QCOMPARE(shownLists(&page, 2), QStringList());
        QVERIFY(child<QPushButton>(&page, "btnDelTime")->isHidden());
        QVERIFY(child<QWidget>(&page, "AttSummaryTimeContainer")->isHidden());
    }

    // The block's controls on this page reach the block: the switch, the receiver rows and
    // their repeat check.
    void mailControlsWorkOnThisPage()
    {
        QScopedPointer<Page> page(newLoadedPage<Page>());
        QWidget* mail = child<QWidget>(page.data(), "wndSMTP");
        QLineEdit* second = child<QLineEdit>(page.data(), "edtReciver2");
        QVERIFY(!mail->isHidden());
        // A check box reacts to clicks on its indicator and label alone. The point near the left
        // edge hits the indicator, whereas the middle of a wide box could miss both. Mail is on in
        // the stored account, so this click switches it off.
        QTest::mouseClick(child<QCheckBox>(page.data(), "chkSMTP"), Qt::LeftButton, Qt::NoModifier,
                          QPoint(8, 8));
        QVERIFY(mail->isHidden());
        QVERIFY(second->isHidden());
        // The block stays hidden during the following steps. The checks still work because
        // isHidden tells whether the second receiver row itself was hidden.
        click(page.data(), "btnAdd");
        QVERIFY(!second->isHidden());
        second->setText(QStringLiteral("boss@example.com"));
        // setText does not emit editingFinished, so the signal is sent by hand to start the repeat
        // check. Row 1 already holds the same address from the stored account.
        emit second->editingFinished();
        QCOMPARE(m_seams.notices, QStringList{"Receiver repeat,please enter again!"});
        QCOMPARE(second->text(), QString());
        // Deleting the first of two rows leaves a single row, so the controls of the second one
        // must go away.
        click(page.data(), "btnDel1");
        QVERIFY(second->isHidden());
    }

    // The stored schedule is shown and kept whatever the mail switch: a save right after
    // loading leaves every schedule field as it was.
    void scheduleSurvivesASave_data()
    {
        QTest::addColumn<bool>("mail");
        QTest::newRow("mail off") << false;
        QTest::newRow("mail on") << true;
    }

    void scheduleSurvivesASave()
    {
        QFETCH(bool, mail);
        QSystem* store = QSystem::GetInstance();
        store->bAttSMTPEnable = mail;
        // Row 1 becomes monthly but keeps the daily 07:00 stored by init. The page does not show
        // that leftover time, yet the save has to preserve it as well.
        store->iAttSummaryMonthRange = 2;
        store->iAttSummaryKind1 = 1;
        store->iAttSummaryPeriod1 = 2;
        store->strAttSummaryMonthDate1 = QStringLiteral("28");
        store->strAttSummaryMonthTime1 = QStringLiteral("06:00");
        storeWeeklySecondRow();
        // Taken before the page exists, so a change made by loading would be caught along with one
        // made by saving.
        const QVariantList stored = storedSchedule();

        QScopedPointer<Page> page(newLoadedPage<Page>());
        // Filling the controls from the store must not count as an edit by the operator.
        QVERIFY(!page->IsModified());
        QVERIFY(child<QRadioButton>(page.data(), "radioCurrentMonth")->isChecked());
        QCOMPARE(list(page.data(), "cbMonthDate1")->currentText(), QStringLiteral("28"));
        QCOMPARE(shownLists(page.data(), 1),
                 (QStringList{"cbSelectSummary1", "cbTimePeriod1", "cbMonthDate1", "cbMonthTime1"}));
        QCOMPARE(shownLists(page.data(), 2),
                 (QStringList{"cbSelectSummary2", "cbTimePeriod2", "cbWeekDate2", "cbWeekTime2"}));
        QCOMPARE(list(page.data(), "cbWeekDate2")->currentText(), QStringLiteral("MON"));
        QVERIFY(page->Save());
        QCOMPARE(storedSchedule(), stored);
    }

    // Row 2 is offered only when its stored lists name one period alone, and that is its period.
    void secondRowShownForOnePeriodAlone_data()
    {
        QTest::addColumn<int>("period");
        QTest::addColumn<QString>("dayTime");
        QTest::addColumn<int>("weekDay");
        QTest::addColumn<QString>("weekTime");
        QTest::addColumn<QString>("monthDate");
        QTest::addColumn<QString>("monthTime");
        QTest::addColumn<QStringList>("shown");
        // The placeholders' texts are what the store holds for "nothing chosen". For the weekday
        // the same meaning is stored as 0.
        const QString t = QStringLiteral("select time");
        const QString d = QStringLiteral("select date");
        QTest::newRow("daily") << 0 << "20:00" << 0 << t << d << t << kDailyRow2;
        QTest::newRow("weekly") << 1 << t << 3 << "20:00" << d << t
                                << QStringList{"cbSelectSummary2", "cbTimePeriod2", "cbWeekDate2",
                                               "cbWeekTime2"};
        QTest::newRow("monthly") << 2 << t << 0 << t << "05"
                                 << "20:00"
                                 << QStringList{"cbSelectSummary2", "cbTimePeriod2", "cbMonthDate2",
                                                "cbMonthTime2"};
        // From here on the row stays hidden: no time at all, a time that belongs to another period
        // than the stored one, times for two periods, or half of a weekly or monthly time. A
        // weekday or a month date without its hour names no sending time.
        QTest::newRow("nothing chosen") << 0 << t << 0 << t << d << t << QStringList();
        QTest::newRow("daily time, weekly period") << 1 << "20:00" << 0 << t << d << t << QStringList();
        QTest::newRow("daily and weekly") << 0 << "20:00" << 3 << "20:00" << d << t << QStringList();
        QTest::newRow("weekday without time") << 1 << t << 3 << t << d << t << QStringList();
        QTest::newRow("month date without time") << 2 << t << 0 << t << "05" << t << QStringList();
    }

    void secondRowShownForOnePeriodAlone()
    {
        QFETCH(int, period);
        QFETCH(QString, dayTime);
        QFETCH(int, weekDay);
        QFETCH(QString, weekTime);
        QFETCH(QString, monthDate);
        QFETCH(QString, monthTime);
        QFETCH(QStringList, shown);
        // The lists of all three periods are set, not just those of the stored period, because the
        // page weighs them together when it decides whether to show row 2.
        QSystem* store = QSystem::GetInstance();
        store->iAttSummaryPeriod2 = period;
        store->strAttSummaryDayTime2 = dayTime;
        store->iAttSummaryWeekDay2 = weekDay;
        store->strAttSummaryWeekTime2 = weekTime;
        store->strAttSummaryMonthDate2 = monthDate;
        store->strAttSummaryMonthTime2 = monthTime;
        QScopedPointer<Page> page(newLoadedPage<Page>());
        QCOMPARE(shownLists(page.data(), 2), shown);
        // The delete button goes with row 2: it is hidden exactly when the row shows no lists.
        QCOMPARE(child<QPushButton>(page.data(), "btnDelTime")->isHidden(), shown.isEmpty());
        // Holds for the hidden rows too. Leftover values that the page chooses not to show are no
        // change.
        QVERIFY(!page->IsModified());
    }

    // A period shows the lists that name its time, on either row.
    void periodShowsItsLists_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("period");
        QTest::addColumn<QStringList>("lists");
        for (int row : {1, 2}) {
            const QString n = QString::number(row);
            // The kind and period lists stay in view whatever the period. Only the lists after
            // them change: one for a daily time, two for a weekly or monthly one.
            const QStringList head{"cbSelectSummary" + n, "cbTimePeriod" + n};
            QTest::addRow("row %d weekly", row)
                << row << "Every week" << head + QStringList{"cbWeekDate" + n, "cbWeekTime" + n};
            QTest::addRow("row %d monthly", row)
                << row << "Every month" << head + QStringList{"cbMonthDate" + n, "cbMonthTime" + n};
            QTest::addRow("row %d daily", row) << row << "Every day" << head + QStringList{"cbDayTime" + n};
        }
    }

    void periodShowsItsLists()
    {
        QFETCH(int, row);
        QFETCH(QString, period);
        QFETCH(QStringList, lists);
        QScopedPointer<Page> page(newLoadedPage<Page>());
        // Row 2 has to be added before its lists can be shown. For the cases on row 1 the extra
        // row makes no difference.
        click(page.data(), "btnAddTime");
        // Both rows start as daily, so picking "Every day" straight away would emit no signal and
        // prove nothing. Going through "Every month" makes the daily case a real change. In the
        // monthly case this first pick does the work and the second changes nothing.
        pick(page.data(), QStringLiteral("cbTimePeriod%1").arg(row), QStringLiteral("Every month"));
        pick(page.data(), QStringLiteral("cbTimePeriod%1").arg(row), period);
        QCOMPARE(shownLists(page.data(), row), lists);
        QCOMPARE(m_seams.notices, QStringList());
    }

    void addAndDeleteTheSecondRow()
    {
        QScopedPointer<Page> page(newLoadedPage<Page>());
        QWidget* del = child<QPushButton>(page.data(), "btnDelTime");
        // Left on other entries by an earlier add and delete, as a fresh row must not be.
        list(page.data(), "cbSelectSummary2")->setCurrentIndex(1);
        // Row 2 is still hidden here, but its lists can be set. The add below must bring both back
        // to position 0.
        list(page.data(), "cbTimePeriod2")->setCurrentIndex(2);

        click(page.data(), "btnAddTime");
        QCOMPARE(shownLists(page.data(), 2), kDailyRow2);
        QVERIFY(!del->isHidden());
        QCOMPARE(list(page.data(), "cbSelectSummary2")->currentIndex(), 0);
        QCOMPARE(list(page.data(), "cbTimePeriod2")->currentIndex(), 0);
        QVERIFY(m_seams.notices.isEmpty());

        // With both rows in use, a further add is answered with a notice and leaves the second row
        // as it is.
        click(page.data(), "btnAddTime");
        QCOMPARE(m_seams.notices, QStringList{kMaxTimes});
        QCOMPARE(shownLists(page.data(), 2), kDailyRow2);

        pick(page.data(), "cbTimePeriod2", "Every week");
        pick(page.data(), "cbWeekDate2", "TUE");
        pick(page.data(), "cbWeekTime2", "13:00");
        QVERIFY(page->IsModified());
        QTest::mouseClick(child<QPushButton>(page.data(), "btnDelTime"), Qt::LeftButton);
        QCOMPARE(shownLists(page.data(), 2), QStringList());
        QVERIFY(del->isHidden());
        // Deleting clears the lists of every period, not just the weekly ones in use, so no old
        // time stays behind in a hidden list.
        for (const char* name : {"cbSelectSummary2", "cbTimePeriod2", "cbDayTime2", "cbWeekDate2",
                                 "cbWeekTime2", "cbMonthDate2", "cbMonthTime2"})
            QCOMPARE(list(page.data(), name)->currentIndex(), 0);
        // The stored second row was unused, so after the delete the page matches the store again.
        // Having been edited in between does not keep it modified.
        QVERIFY(!page->IsModified());
        QCOMPARE(m_seams.notices, QStringList{kMaxTimes});
    }

    // Both rows naming the same sending time: the operator is told and the changed list
    // goes back to naming none.
    void repeatedTimeIsRefused_data()
    {
        QTest::addColumn<QString>("period");
        QTest::addColumn<QStringList>("firstRow");  // list, entry, ... for row 1
        QTest::addColumn<QStringList>("secondRow"); // the same for row 2; its last list is the changed one
        QTest::addColumn<bool>("repeat");
        QTest::newRow("daily, same hour") << "Every day" << QStringList{"cbDayTime1", "08:00"}
                                          << QStringList{"cbDayTime2", "08:00"} << true;
        QTest::newRow("daily, other hour") << "Every day" << QStringList{"cbDayTime1", "08:00"}
                                           << QStringList{"cbDayTime2", "09:00"} << false;
        // The weekday alone does not make a repeat: MON stands in both rows before row 2 gets its
        // hour. The notice comes with the hour, which is the list that is cleared.
        QTest::newRow("weekly, same day and hour")
            << "Every week" << QStringList{"cbWeekDate1", "MON", "cbWeekTime1", "08:00"}
            << QStringList{"cbWeekDate2", "MON", "cbWeekTime2", "08:00"} << true;
        QTest::newRow("weekly, other day")
            << "Every week" << QStringList{"cbWeekDate1", "MON", "cbWeekTime1", "08:00"}
            << QStringList{"cbWeekDate2", "TUE", "cbWeekTime2", "08:00"} << false;
        // Here the hour is picked before the date, so the repeat is completed by the date list.
        // The check has to work from whichever list is changed last.
        QTest::newRow("monthly, same date and hour")
            << "Every month" << QStringList{"cbMonthTime1", "08:00", "cbMonthDate1", "02"}
            << QStringList{"cbMonthTime2", "08:00", "cbMonthDate2", "02"} << true;
    }

    void repeatedTimeIsRefused()
    {
        QFETCH(QString, period);
        QFETCH(QStringList, firstRow);
        QFETCH(QStringList, secondRow);
        QFETCH(bool, repeat);
        QScopedPointer<Page> page(newLoadedPage<Page>());
        click(page.data(), "btnAddTime");
        // While both rows still show placeholders for the new period, the same period in both is
        // no repeat. One notice too many here would fail the comparison below.
        pick(page.data(), "cbTimePeriod1", period);
        pick(page.data(), "cbTimePeriod2", period);
        // The list names stand at even positions with their entries right after them, so the loop
        // moves in steps of two and the tables need an even number of items.
        for (int i = 0; i < firstRow.size(); i += 2)
            pick(page.data(), firstRow.at(i), firstRow.at(i + 1));
        for (int i = 0; i < secondRow.size(); i += 2)
            pick(page.data(), secondRow.at(i), secondRow.at(i + 1));
        QCOMPARE(m_seams.notices, repeat ? QStringList{kTimeRepeat} : QStringList());
        // The last pair is the change that decides the case, so its list name is the item before
        // the last. After a refusal the list must show its entry 0, otherwise the entry that was
        // picked.
        const QComboBox* changed = list(page.data(), secondRow.at(secondRow.size() - 2));
        QCOMPARE(changed->currentText(), repeat ? changed->itemText(0) : secondRow.last());
    }

    // A row's period takes part in its sending time: changing it, or adding the row, never
    // leaves both rows at the same time. Steps are list, entry, ... in the operator's order.
    void periodChangeChecksTheRepeat_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<bool>("repeat");
        QTest::addColumn<QStringList>("cleared"); // lists back at their placeholder
        // Row 2 leaves the daily period first, so its day list can take 10:00 without a repeat
        // while it is weekly. The return to "Every day" then puts both rows at 10:00, which gives
        // one notice and clears the day list of row 2.
        QTest::newRow("row 2 to daily onto row 1's hour")
            << QStringList{"cbDayTime1", "10:00", "cbTimePeriod2", "Every week",
                           "cbDayTime2", "10:00", "cbTimePeriod2", "Every day"}
            << true << QStringList{"cbDayTime2"};
        // The row whose period changed is the one that is cleared. Row 1 steps aside to daily
        // while row 2 takes MON at 10:00, and on its return to weekly it loses both its weekday
        // and its hour.
        QTest::newRow("row 1 to weekly onto row 2's day and hour")
            << QStringList{"cbTimePeriod1", "Every week", "cbWeekDate1",   "MON",
                           "cbWeekTime1",   "10:00",      "cbTimePeriod1", "Every day",
                           "cbTimePeriod2", "Every week", "cbWeekDate2",   "MON",
                           "cbWeekTime2",   "10:00",      "cbTimePeriod1", "Every week"}
            << true << QStringList{"cbWeekDate1", "cbWeekTime1"};
        QTest::newRow("row 2 to monthly onto row 1's date and hour")
            << QStringList{"cbTimePeriod1", "Every month", "cbMonthDate1",  "05",
                           "cbMonthTime1",  "10:00",       "cbTimePeriod2", "Every month",
                           "cbMonthDate2",  "05",          "cbTimePeriod2", "Every day",
                           "cbMonthTime2",  "10:00",       "cbTimePeriod2", "Every month"}
            << true << QStringList{"cbMonthDate2", "cbMonthTime2"};
        QTest::newRow("row 2 to daily at another hour")
            << QStringList{"cbDayTime1", "10:00", "cbTimePeriod2", "Every week",
                           "cbDayTime2", "11:00", "cbTimePeriod2", "Every day"}
            << false << QStringList();
        // A daily 10:00 and a 10:00 on the 05th are not treated as a repeat. Two rows are compared
        // only when their periods are the same.
        QTest::newRow("same hour, other periods")
            << QStringList{"cbDayTime1",   "10:00", "cbTimePeriod2", "Every month",
                           "cbMonthDate2", "05",    "cbMonthTime2",  "10:00"}
            << false << QStringList();
    }

    void periodChangeChecksTheRepeat()
    {
        QFETCH(QStringList, steps);
        QFETCH(bool, repeat);
        QFETCH(QStringList, cleared);
        QScopedPointer<Page> page(newLoadedPage<Page>());
        click(page.data(), "btnAddTime");
        for (int i = 0; i < steps.size(); i += 2)
            pick(page.data(), steps.at(i), steps.at(i + 1));
        // The whole list is compared, so a repeat must be reported once, by the last step, and the
        // steps leading up to it must stay silent.
        QCOMPARE(m_seams.notices, repeat ? QStringList{kTimeRepeat} : QStringList());
        // The loop checks nothing in the cases without a repeat, where the list is empty. The name
        // is passed as the message because a bare failed index would not tell which list it was.
        for (const QString& name : cleared)
            QVERIFY2(list(page.data(), name)->currentIndex() == 0, qPrintable(name));
    }

    // Row 2 kept hidden with a daily hour of row 1 in its lists: adding it offers no repeat.
    void addedRowDoesNotRepeatTheFirst()
    {
        // Row 2 is stored as weekly but holds a daily hour, so it is not shown. Adding it turns it
        // daily, which would put it at 10:00 together with row 1 if the old hour were kept.
        QSystem* store = QSystem::GetInstance();
        store->strAttSummaryDayTime1 = QStringLiteral("10:00");
        store->iAttSummaryPeriod2 = 1;
        store->strAttSummaryDayTime2 = QStringLiteral("10:00");
        QScopedPointer<Page> page(newLoadedPage<Page>());
        QCOMPARE(shownLists(page.data(), 2), QStringList());
        click(page.data(), "btnAddTime");
        QCOMPARE(shownLists(page.data(), 2), kDailyRow2);
        QCOMPARE(list(page.data(), "cbDayTime2")->currentIndex(), 0);
        QVERIFY(page->Save());
        // A list left at its placeholder is saved as the placeholder's text, and that is how the
        // store says that no time was chosen.
        QCOMPARE(store->strAttSummaryDayTime2, QStringLiteral("select time"));
        QCOMPARE(m_seams.notices, QStringList());
    }

    // A stored position a list does not have shows the record's default, with its time list,
    // and is no change until the operator makes one.
    void positionOutsideAListFallsBack_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("period");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("shown");
        const QStringList daily1{"cbSelectSummary1", "cbTimePeriod1", "cbDayTime1"};
        // The period list has the positions 0 to 2. The rows try a value far beyond it, one below
        // zero, and 3 as the first position past its end.
        QTest::newRow("row 1 period 7") << 1 << 7 << 0 << daily1;
        QTest::newRow("row 1 period -1") << 1 << -1 << 0 << daily1;
        QTest::newRow("row 1 period 3, kind 2") << 1 << 3 << 2 << daily1;
        QTest::newRow("row 2 period 7") << 2 << 7 << 0 << kDailyRow2;
        QTest::newRow("row 2 period -1, kind -1") << 2 << -1 << -1 << kDailyRow2;
    }

    void positionOutsideAListFallsBack()
    {
        QFETCH(int, row);
        QFETCH(int, period);
        QFETCH(int, kind);
        QFETCH(QStringList, shown);
        QSystem* store = QSystem::GetInstance();
        (row == 1 ? store->iAttSummaryPeriod1 : store->iAttSummaryPeriod2) = period;
        (row == 1 ? store->iAttSummaryKind1 : store->iAttSummaryKind2) = kind;
        store->strAttSummaryDayTime2 = QStringLiteral("20:00"); // row 2 names a daily time alone
        QScopedPointer<Page> page(newLoadedPage<Page>());
        // The lists' names end in the row number, so the same checks serve either row.
        const QString n = QString::number(row);
        QCOMPARE(list(page.data(), "cbTimePeriod" + n)->currentText(), QStringLiteral("Every day"));
        QCOMPARE(list(page.data(), "cbSelectSummary" + n)->currentText(), QStringLiteral("Daily Total"));
        QCOMPARE(shownLists(page.data(), row), shown);
        // The store still holds the value outside the list while the page shows position 0. That
        // difference must not be taken for an edit.
        QVERIFY(!page->IsModified());
        // 21:00 differs from the stored hours of both rows, 07:00 and 20:00, so it is a real
        // change and no repeat. Saving it also writes the positions shown, which replaces the
        // stored ones with 0.
        pick(page.data(), "cbDayTime" + n, "21:00");
        QVERIFY(page->Save());
        QCOMPARE(row == 1 ? store->iAttSummaryPeriod1 : store->iAttSummaryPeriod2, 0);
        QCOMPARE(row == 1 ? store->iAttSummaryKind1 : store->iAttSummaryKind2, 0);
    }

    // In Chinese the lists' placeholders are Chinese, and the store keeps them as before
    // ("select time", "select date"), so files of either language load in the other; a
    // placeholder stored as shown in Chinese names no time either.
    void placeholdersShownTranslatedStoredAsBefore()
    {
        QTranslator chinese;
        QVERIFY(chinese.load(UICommonMdl::ClientTranslations::FilePath(QStringLiteral("zh_CN"))));
        // Installed before the page is created, so that its lists are filled with the Chinese
        // texts.
        QCoreApplication::installTranslator(&chinese);
        // A failed check returns from the test at once, and the guard removes the translator even
        // then. Otherwise later tests, which look for the English texts, would fail as well.
        const auto restore = qScopeGuard([&] { QCoreApplication::removeTranslator(&chinese); });
        QSystem* store = QSystem::GetInstance();
        store->iAttSummaryPeriod1 = 2; // monthly, nothing chosen yet
        // Row 1 gets one placeholder in each language. Both have to be read as no time chosen,
        // whatever language the page runs in.
        store->strAttSummaryDayTime1 = QStringLiteral("select time");
        store->strAttSummaryMonthTime1 = QStringLiteral("选择时间");
        store->strAttSummaryMonthDate2 = QStringLiteral("07");
        store->strAttSummaryMonthTime2 = QStringLiteral("08:00");
        store->iAttSummaryPeriod2 = 2;
        QScopedPointer<Page> page(newLoadedPage<Page>());
        QComboBox* date = list(page.data(), "cbMonthDate1");
        QComboBox* time = list(page.data(), "cbMonthTime1");
        QCOMPARE(date->itemText(0), QStringLiteral("选择日期"));
        QCOMPARE(time->itemText(0), QStringLiteral("选择时间"));
        QCOMPARE(date->currentIndex(), 0);
        QCOMPARE(time->currentIndex(), 0);
        QCOMPARE(list(page.data(), "cbMonthDate2")->currentText(), QStringLiteral("07"));
        QCOMPARE(shownLists(page.data(), 2),
                 (QStringList{"cbSelectSummary2", "cbTimePeriod2", "cbMonthDate2", "cbMonthTime2"}));
        // The Chinese placeholder in the store differs as text from the one that would be saved,
        // but both mean the same, so loading it is no change.
        QVERIFY(!page->IsModified());

        pick(page.data(), "cbMonthDate1", "09");
        // pick searches the shown texts, so the placeholder has to be given in Chinese here. The
        // save must still write it as "select date".
        pick(page.data(), "cbMonthDate2", QStringLiteral("选择日期"));
        QVERIFY(page->IsModified());
        QVERIFY(page->Save());
        QCOMPARE(store->strAttSummaryMonthDate1, QStringLiteral("09"));
        // This list was not touched after loading. The save nevertheless turns the stored Chinese
        // placeholder into the English one.
        QCOMPARE(store->strAttSummaryMonthTime1, QStringLiteral("select time"));
        QCOMPARE(store->strAttSummaryMonthDate2, QStringLiteral("select date"));
        QCOMPARE(store->strAttSummaryDayTime2, QStringLiteral("select time"));
        QVERIFY(!page->IsModified());
    }

    // Loading and deleting set the lists without a repeat notice, even onto the same time.
    void pageOwnChangesRaiseNoRepeat()
    {
        QSystem* store = QSystem::GetInstance();
        store->strAttSummaryDayTime1 = QStringLiteral("select time");
        store->strAttSummaryDayTime2 = QStringLiteral("select time");
        QScopedPointer<Page> page(newLoadedPage<Page>());
        click(page.data(), "btnAddTime");
        pick(page.data(), "cbDayTime2", "08:00");
        // The store is changed behind the page, so that Load has to set row 1 to 08:00 while row 2
        // already shows that hour. If loading ran the operator's repeat check, it would report one
        // here.
        store->strAttSummaryDayTime1 = QStringLiteral("08:00");
        store->strAttSummaryDayTime2 = QStringLiteral("08:00");
        page->Load();
        // Clearing the lists of row 2 changes them as well, from 08:00 to the placeholder, and
        // that must be just as silent.
        QTest::mouseClick(child<QPushButton>(page.data(), "btnDelTime"), Qt::LeftButton);
        QCOMPARE(m_seams.notices, QStringList());
    }

    // With summaries off a save keeps the stored schedule, and the lists do not count as a change.
    void summariesOffKeepTheSchedule()
    {
        QScopedPointer<Page> page(newLoadedPage<Page>());
        QWidget* container = child<QWidget>(page.data(), "AttSummaryTimeContainer");
        QVERIFY(!container->isHidden());
        QTest::mouseClick(child<QCheckBox>(page.data(), "chkAttSummaryTime"), Qt::LeftButton, Qt::NoModifier,
                          QPoint(8, 8));
        QVERIFY(container->isHidden());
        // The list can still be set inside its hidden container. The save has to drop this 22:00:
        // it writes the switch as off and leaves 07:00 in the store.
        pick(page.data(), "cbDayTime1", "22:00");
        QVERIFY(page->Save());
        QCOMPARE(QSystem::GetInstance()->bAttSummaryEnable, false);
        QCOMPARE(QSystem::GetInstance()->strAttSummaryDayTime1, QStringLiteral("07:00"));
        QVERIFY(!page->IsModified());
    }

    // Validation is the mail block's, on this page's account; nothing to check while mail is off.
    void validateChecksTheAccount_data()
    {
        QTest::addColumn<bool>("mail");
        QTest::addColumn<QString>("server");
        QTest::addColumn<int>("encryption");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QStringList>("notices");
        QTest::addColumn<QStringList>("boxes");
        const QStringList question{"Mail is not encrypted, whether to continue to save?"};
        // The same empty server is refused in the next row. The only thing that lets it pass here
        // is that mail is off.
        QTest::newRow("mail off, empty server")
            << false << "" << 0 << 0 << true << QStringList() << QStringList();
        QTest::newRow("empty server")
            << true << "" << 1 << 0 << false << QStringList{"Server name can not be empty!"} << QStringList();
        QTest::newRow("encrypted") << true << "smtp.example.com" << 2 << 0 << true << QStringList()
                                   << QStringList();
        // The same unencrypted account is used twice, so the outcome depends on the answer alone:
        // confirming accepts it and cancelling refuses it, with no notice either way.
        QTest::newRow("unencrypted, confirmed")
            << true << "smtp.example.com" << 0 << int(LxMessageBox::Confirm) << true << QStringList()
            << question;
        QTest::newRow("unencrypted, cancelled")
            << true << "smtp.example.com" << 0 << int(LxMessageBox::Cancel) << false << QStringList()
            << question;
    }

    void validateChecksTheAccount()
    {
        QFETCH(bool, mail);
        QFETCH(QString, server);
        QFETCH(int, encryption);
        QFETCH(int, answer);
        QFETCH(bool, accepted);
        QFETCH(QStringList, notices);
        QFETCH(QStringList, boxes);
        QSystem* store = QSystem::GetInstance();
        store->bAttSMTPEnable = mail;
        store->strAttSMTPServer = server;
        store->iAttSMTPEncryptType = encryption;
        QScopedPointer<Page> page(newLoadedPage<Page>());
        // Queued before Validate is called, because the question is asked and answered during that
        // call. Rows that expect no box queue an answer too, and the check on the box texts shows
        // that nothing was asked.
        m_seams.answers << answer;
        QCOMPARE(page->Validate(), accepted);
        QCOMPARE(m_seams.notices, notices);
        QCOMPARE(m_seams.BoxTexts(), boxes);
    }

    // A real test mail from this page reaches the server and reports to this page alone; one
    // started from the event page never reaches this page.
    void testMailReportsToItsOwnPage()
    {
        SmtpTestServer server;
        QVERIFY(server.Start(SmtpTestServer::Plain, QStringLiteral("alice"), QStringLiteral("s3cret")));
        QSystem* store = QSystem::GetInstance();
        store->strAttSMTPServer = QStringLiteral("127.0.0.1");
        store->iAttSMTPPort = server.Port();
        // The account stored by init has another password than the one the server was started
        // with, so it is replaced here. The user name already matches.
        store->strAttSMTPPassword = QStringLiteral("s3cret");
        store->iAttSMTPEncryptType = 0;
        // The event page has its own account for the same server. Its sender and receiver differ
        // from those of the attendance page, so a message that arrives shows which page it came
        // from.
        store->bSMTPEnable = true;
        store->strSMTPServer = QStringLiteral("127.0.0.1");
        store->iSMTPPort = server.Port();
        store->strSMTPUser = QStringLiteral("alice");
        store->strSMTPPassword = QStringLiteral("s3cret");
        store->strSMTPSender = QStringLiteral("alarm@example.com");
        store->lstSMTPReceivers = QStringList{QStringLiteral("guard@example.com")};
        store->iSMTPEncryptType = 0;

        QScopedPointer<QSystemEventCfg> event(newLoadedPage<QSystemEventCfg>());
        QScopedPointer<Page> attendance(newLoadedPage<Page>());
        QScopedPointer<Page> other(newLoadedPage<Page>()); // a second attendance page stays silent too
        // The spies are in place before the first click, so no result can be emitted unseen.
        QSignalSpy eventResults(event.data(), &QSystemEventCfg::SignalTestMailResult);
        QSignalSpy attendanceResults(attendance.data(), &Page::SignalTestMailResult);
        QSignalSpy otherResults(other.data(), &Page::SignalTestMailResult);

        click(attendance.data(), "btnTest");
        // The mail is sent while the event loop runs. The macro keeps processing events until the
        // notice appears, for at most 60 seconds, where a plain comparison would fail at once.
        QTRY_COMPARE_WITH_TIMEOUT(m_seams.notices, QStringList{"Email test successful!"}, 60000);
        QCOMPARE(attendanceResults.count(), 1);
        QVERIFY(server.WaitForMessages(1, 10000));
        QCOMPARE(server.Messages().at(0).from, QStringLiteral("hr@example.com"));
        QCOMPARE(server.Messages().at(0).to, QStringList{"boss@example.com"});

        click(event.data(), "btnTest");
        QTRY_COMPARE_WITH_TIMEOUT(eventResults.count(), 1, 60000);
        QVERIFY(server.WaitForMessages(2, 10000));
        QCOMPARE(server.Messages().at(1).from, QStringLiteral("alarm@example.com"));
        // Gives signals that are still queued the chance to arrive. Without it a result sent to
        // the wrong page could come in after the counts were checked.
        QCoreApplication::processEvents();
        QCOMPARE(attendanceResults.count(), 1);
        QCOMPARE(otherResults.count(), 0);
        // The second notice belongs to the event page's own test, so two in all means that no
        // other page reported either result.
        QCOMPARE(m_seams.notices, (QStringList{"Email test successful!", "Email test successful!"}));
        QVERIFY(!attendance->IsModified());
    }
};

// Supplies main with the application object that widgets need. The test class is declared in a
// source file, so its generated moc code has to be included below it.
QTEST_MAIN(tst_QSystemAttendenceCfg)
#include "tst_QSystemAttendenceCfg.moc"
