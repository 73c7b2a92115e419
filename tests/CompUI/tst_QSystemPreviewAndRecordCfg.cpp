// The monitor page: live-view and recording defaults, their fallbacks and change rules.
#include "PageTestSupport.h"
#include "QSystem.h"
#include "QSystemPreviewAndRecordCfg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QtTest>

namespace {

using Page = QSystemPreviewAndRecordCfg;

QComboBox* combo(QWidget* page, const char* name)
{
    return child<QComboBox>(page, QString::fromLatin1(name));
}

QCheckBox* check(QWidget* page, const char* name)
{
    return child<QCheckBox>(page, QString::fromLatin1(name));
}

QLineEdit* recordEdit(QWidget* page)
{
    return child<QLineEdit>(page, QStringLiteral("editLocalRecordTime"));
}

QStringList itemTexts(QComboBox* list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->itemText(i);
    return texts;
}

// The third slot stays empty and the last holds a lambda that picks the entry as the operator
// would. The expected value is what the store holds afterwards, not the index. The lambda copies
// only the name pointer, so callers must pass string literals or something that lives as long as
// the row.
PageRow comboRow(const char* row, const char* name, int index, std::function<QVariant()> field,
                 QVariant expected)
{
    return {row,      byName(name), {}, field,
            expected, true,         {}, [=](QWidget* page) { choose(combo(page, name), index); }};
}

// The expected value is the state after one tick from the starting one: false for
// "chkShowIVSRule", which starts checked, and true for "chkResumeLast", which starts unchecked.
PageRow checkRow(const char* row, const char* name, std::function<QVariant()> field, QVariant expected)
{
    return {row,      byName(name), {}, field,
            expected, true,         {}, [=](QWidget* page) { tick(check(page, name)); }};
}

// Called once to register the rows and again inside the test, which picks its row by index, so the
// order must be the same in each call.
QVector<PageRow> bindingRows()
{
    // Indexes count from zero: replay entry 4 is "30Minutes", stored as 1800 seconds, and 45 typed
    // minutes are stored as 45 * 60 = 2700. Unticking "chkDefaultMain" stores stream type 1.
    return {
        comboRow("stream type", "comboStreamType", 2, storedField(&QSystem::iDefaultStreamType), 2),
        comboRow("replay time", "comboReplayTime", 4, storedField(&QSystem::iInstantReplayTime), 1800),
        comboRow("device tree", "comboDevTreeType", 1, storedField(&QSystem::iDeviceTreeType), 1),
        comboRow("decode type", "comboDecodeType", 1, storedField(&QSystem::iDecodeType), 1),
        checkRow("show IVS rule", "chkShowIVSRule", storedField(&QSystem::bShowIVSRule), false),
        checkRow("resume last preview", "chkResumeLast", storedField(&QSystem::bResumeLastPreview), true),
        checkRow("save device tree selection", "chkAutoSave", storedField(&QSystem::bSaveDeviceTreeSelection),
                 true),
        {"local record time",
         byName("editLocalRecordTime"),
         "45",
         storedField(&QSystem::iLocalRecordTime),
         45 * 60,
         true,
         {},
         [](QWidget* page) { retype(recordEdit(page), QStringLiteral("45")); }},
        // The TV-wall controls are never shown; the client sets them as the page does.
        {"TV-wall mode",
         byName("rdTour"),
         true,
         storedField(&QSystem::iTVWallMode),
         1,
         true,
         {},
         [](QWidget* page) { child<QRadioButton>(page, "rdTour")->setChecked(true); }},
        {"TV-wall main stream",
         byName("chkDefaultMain"),
         false,
         storedField(&QSystem::iTVWallStreamType),
         1,
         true,
         {},
         [](QWidget* page) { check(page, "chkDefaultMain")->setChecked(false); }},
    };
}

} // namespace

class tst_QSystemPreviewAndRecordCfg : public QObject
{
    Q_OBJECT

private slots:
    // Assigning through the base reference resets just the SystemSettingsRecord part of the
    // singleton to its defaults. It runs before each data row, so values a test saves there do not
    // reach the next one.
    void init() { static_cast<SystemSettingsRecord&>(*QSystem::GetInstance()) = SystemSettingsRecord(); }

    void everyBindingRoundTrips_data() { addPageRows(bindingRows()); }

    void everyBindingRoundTrips()
    {
        QFETCH(int, row);
        verifyRoundTrip<Page>(bindingRows().at(row));
    }

    void constructionFillsListsAndSetsDefaults()
    {
        QSystem::GetInstance()->iInstantReplayTime = 3600; // a page that is not loaded ignores the store
        Page page;
        QCOMPARE(itemTexts(combo(&page, "comboReplayTime")),
                 (QStringList{"1Minutes", "5Minutes", "10Minutes", "15Minutes", "30Minutes", "60Minutes"}));
        // The stored length comes from the seconds held as item data, while the operator sees the
        // text. Both lists are checked in the same order, so a label cannot drift from its value.
        QList<int> seconds;
        for (int i = 0; i < combo(&page, "comboReplayTime")->count(); ++i)
            seconds << combo(&page, "comboReplayTime")->itemData(i).toInt();
        QCOMPARE(seconds, (QList<int>{60, 300, 600, 900, 1800, 3600}));
        QCOMPARE(itemTexts(combo(&page, "comboStreamType")),
                 (QStringList{"Auto Stream Type", "Main Stream", "Assist Stream"}));
        QCOMPARE(itemTexts(combo(&page, "comboDecodeType")), (QStringList{"Soft Decode", "Hardware Decode"}));
        QCOMPARE(itemTexts(combo(&page, "comboDevTreeType")),
                 (QStringList{"Device Tree(By Device)", "Region Tree(By Channel)"}));
        QCOMPARE(combo(&page, "comboDevTreeType")->itemData(1).toInt(), 1);

        // Entry 1 is "5Minutes"; had the page read the store, the 3600 set above would have
        // selected entry 5.
        QCOMPARE(combo(&page, "comboReplayTime")->currentIndex(), 1);
        QCOMPARE(combo(&page, "comboStreamType")->currentIndex(), 0);
        QCOMPARE(recordEdit(&page)->text(), QStringLiteral("30"));
        QCOMPARE(recordEdit(&page)->toolTip(), QStringLiteral("1-9999 Minutes"));
        QVERIFY(check(&page, "chkShowIVSRule")->isChecked());
        QVERIFY(!check(&page, "chkResumeLast")->isChecked());
        QVERIFY(check(&page, "chkDefaultMain")->isChecked());
        QVERIFY(child<QRadioButton>(&page, "rdTiled")->isChecked());

        // isVisible is false for every child of a window that is not shown, so the check of the
        // hidden controls proves something only after this. The stream type list serves as the
        // counter-check.
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        for (const char* hidden : {"label_4", "rdTiled", "rdTour", "chkDefaultMain"})
            QVERIFY2(!child<QWidget>(&page, hidden)->isVisible(), hidden);
        QVERIFY(combo(&page, "comboStreamType")->isVisible());
    }

    // A stored length that is not one of the entries shows the next longer one (the last beyond
    // the list) and counts as a change until saved.
    void replayTimeFallsBackToTheNextEntry_data()
    {
        QTest::addColumn<int>("storedSeconds");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("modified");
        // 120 lies between the entries 60 and 300, so 300 is shown, and showing something other
        // than the stored value counts as modified. Likewise 1801 just passes 1800 and lands on
        // 3600, while 7200 exceeds the last entry and is shown as that one.
        QTest::newRow("120 s") << 120 << "5Minutes" << true;
        QTest::newRow("an entry") << 900 << "15Minutes" << false;
        QTest::newRow("shortest") << 1 << "1Minutes" << true;
        QTest::newRow("just above 30 minutes") << 1801 << "60Minutes" << true;
        QTest::newRow("7200 s") << 7200 << "60Minutes" << true;
    }

    void replayTimeFallsBackToTheNextEntry()
    {
        QFETCH(int, storedSeconds);
        QFETCH(QString, shown);
        QFETCH(bool, modified);
        QSystem::GetInstance()->iInstantReplayTime = storedSeconds;
        QScopedPointer<Page> page(newLoadedPage<Page>());
        QCOMPARE(combo(page.data(), "comboReplayTime")->currentText(), shown);
        QCOMPARE(page->IsModified(), modified);
        QVERIFY(page->Save());
        // Saving writes the seconds of the shown entry: a stored 120 becomes 300, and 900 stays
        // 900. Page and store then agree, so the page no longer counts as modified.
        QCOMPARE(QSystem::GetInstance()->iInstantReplayTime,
                 combo(page.data(), "comboReplayTime")->currentData().toInt());
        QVERIFY(!page->IsModified());
    }

    // Out-of-range stored values show a fallback and count as a change, so a save repairs them.
    void outOfRangeValuesFallBack_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("saved");
        QTest::newRow("stream type 5") << "stream" << 5 << 0;
        QTest::newRow("stream type -1") << "stream" << -1 << 0;
        QTest::newRow("decode type 2") << "decode" << 2 << 0;
        QTest::newRow("TV-wall mode 2") << "tvwall" << 2 << 0;
        // Unlike the other rows this one ends as 1, the value that an unticked "chkDefaultMain"
        // stores.
        QTest::newRow("TV-wall stream type 7") << "tvstream" << 7 << 1;
        QTest::newRow("device tree 9") << "tree" << 9 << 0;
    }

    void outOfRangeValuesFallBack()
    {
        QFETCH(QString, field);
        QFETCH(int, stored);
        QFETCH(int, saved);
        QSystem* store = QSystem::GetInstance();
        // Lets a data row name a store field by text. Each name used in the rows must be a key
        // here: value() gives a null pointer for an unknown one, and the next statement
        // dereferences it.
        const QMap<QString, int*> fields{{"stream", &store->iDefaultStreamType},
                                         {"decode", &store->iDecodeType},
                                         {"tvwall", &store->iTVWallMode},
                                         {"tvstream", &store->iTVWallStreamType},
                                         {"tree", &store->iDeviceTreeType}};
        *fields.value(field) = stored;
        QScopedPointer<Page> page(newLoadedPage<Page>());
        // These four controls are checked in every row, since the fields a row leaves alone hold
        // defaults that show the same as the fallback. The TV-wall stream type has no control
        // check here and is covered by the saved value below.
        QCOMPARE(combo(page.data(), "comboStreamType")->currentText(), QStringLiteral("Auto Stream Type"));
        QCOMPARE(combo(page.data(), "comboDecodeType")->currentText(), QStringLiteral("Soft Decode"));
        QVERIFY(child<QRadioButton>(page.data(), "rdTiled")->isChecked()); // as the defaults left it
        QCOMPARE(combo(page.data(), "comboDevTreeType")->currentIndex(), 0);
        // The page shows a valid value while the store still holds the bad one, hence modified
        // although nobody touched a control.
        QVERIFY(page->IsModified());
        QVERIFY(page->Save());
        QCOMPARE(*fields.value(field), saved);
        QVERIFY(!page->IsModified());
    }

    // The record length is edited in whole minutes: seconds are cut on loading.
    void recordTimeInWholeMinutes()
    {
        QSystem::GetInstance()->iLocalRecordTime = 90;
        QScopedPointer<Page> page(newLoadedPage<Page>());
        QCOMPARE(recordEdit(page.data())->text(), QStringLiteral("1"));
        // 90 / 60 gives 1, and the lost 30 seconds do not count as a change. A save writes the
        // shown minutes back all the same, so the store goes from 90 to 60.
        QVERIFY(!page->IsModified());
        QVERIFY(page->Save());
        QCOMPARE(QSystem::GetInstance()->iLocalRecordTime, 60);
    }

    // "1-9999 Minutes": one to four digits, no leading zero.
    void recordTimeTyping_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("savedSeconds");
        QTest::newRow("a single digit") << "5"
                                        << "5" << 300;
        QTest::newRow("four digits") << "9999"
                                     << "9999" << 9999 * 60;
        // Characters are accepted or refused one at a time: "12345" keeps "1234", which is 74040
        // seconds, and "1a2" loses only the letter, leaving 12 minutes or 720 seconds.
        QTest::newRow("a fifth digit is refused") << "12345"
                                                  << "1234" << 1234 * 60;
        QTest::newRow("a leading zero is refused") << "07"
                                                   << "7" << 7 * 60;
        QTest::newRow("letters are refused") << "1a2"
                                             << "12" << 12 * 60;
    }

    void recordTimeTyping()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(int, savedSeconds);
        Page page;
        page.Load();
        page.show();
        // Keyboard focus belongs to the active window; without this wait, hasFocus and the
        // focus-loss handling below would not be reliable.
        QVERIFY(QTest::qWaitForWindowActive(&page));
        QLineEdit* edit = recordEdit(&page);
        edit->setFocus();
        retype(edit, typed);
        combo(&page, "comboDecodeType")->setFocus(); // the field loses the focus
        QVERIFY(!edit->hasFocus());
        QCOMPARE(edit->text(), shown);
        QVERIFY(page.IsModified());
        QVERIFY(page.Save());
        QCOMPARE(QSystem::GetInstance()->iLocalRecordTime, savedSeconds);
    }

    // An emptied field stands for the stored length: the focus loss puts it back, and a save
    // before that keeps the stored length instead of writing 0.
    void emptiedRecordTimeKeepsTheStoredLength()
    {
        // 20 minutes differs from the page's default of 30, so putting back the default instead of
        // the stored length would be noticed.
        QSystem::GetInstance()->iLocalRecordTime = 20 * 60;
        Page page;
        page.Load();
        page.show();
        QVERIFY(QTest::qWaitForWindowActive(&page));
        QLineEdit* edit = recordEdit(&page);
        edit->setFocus();
        retype(edit, QString());
        QCOMPARE(edit->text(), QString());
        // The field is still empty and still focused here: it counts as unchanged, and the save
        // right after must leave 1200 seconds in the store. Moving the focus first would refill
        // the field and hide this case.
        QVERIFY(!page.IsModified());
        QVERIFY(page.Save());
        QCOMPARE(QSystem::GetInstance()->iLocalRecordTime, 20 * 60);

        combo(&page, "comboDecodeType")->setFocus();
        QCOMPARE(edit->text(), QStringLiteral("20"));
        QVERIFY(!page.IsModified());
    }
};

QTEST_MAIN(tst_QSystemPreviewAndRecordCfg)
#include "tst_QSystemPreviewAndRecordCfg.moc"
