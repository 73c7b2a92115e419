// Each kind of page binding on its own: what Load shows, what Save stores, when Differs
// reports a change; and the table's three loops, with a row left out of the comparison.
#include "PageBindings.h"
#include "QSystemFileEditor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimeEdit>
#include <QtTest>

// Ties a real Qt control to a variable through one bind function, then changes one side at a time
// so that each check shows which side moved. The usual round is load, no difference, edit the
// control, difference, save, no difference again. Slots with a _data twin run once for each row of
// that twin and pull its columns by name with QFETCH. Later cases put rows into a PageBindings
// table and drive them together through Load, Save and Differs. The last case works on the shared
// QSystem instance instead of a local variable, so what it writes outlives the case.
class tst_PageBindings : public QObject
{
    Q_OBJECT

private slots:
    void checkBox()
    {
        QCheckBox box;
        bool field = true;
        // The row works through these two addresses, so the box and the field must outlive it;
        // declaring it last gives that order.
        const PageBinding row = bindCheck(&box, &field);
        row.load();
        QVERIFY(box.isChecked());
        QVERIFY(!row.differs());
        box.setChecked(false);
        QVERIFY(row.differs());
        row.save();
        QCOMPARE(field, false);
        QVERIFY(!row.differs());
        // This time the variable moves and the box stays. The difference shows only if the field
        // is read anew on each call, not remembered from the last load or save.
        field = true;
        QVERIFY(row.differs());
    }

    // Any stored value but 0 checks the box; the box stores 1 or 0.
    void checkBoxOfAnIntFlag_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<bool>("checked");
        QTest::newRow("0") << 0 << false;
        QTest::newRow("1") << 1 << true;
        QTest::newRow("5") << 5 << true;
    }

    void checkBoxOfAnIntFlag()
    {
        QFETCH(int, stored);
        QFETCH(bool, checked);
        QCheckBox box;
        // Starting from the opposite state makes the next check prove that load set the box.
        box.setChecked(!checked);
        int field = stored;
        const PageBinding row = bindCheckInt(&box, &field);
        row.load();
        QCOMPARE(box.isChecked(), checked);
        // For 5 the box is checked and must count as equal, although a save would write 1: the
        // comparison is of on and off, not of numbers.
        QVERIFY(!row.differs());
        // Saving an untouched box still rewrites the field, so 5 becomes 1 here.
        row.save();
        QCOMPARE(field, checked ? 1 : 0);
        box.setChecked(!checked);
        QVERIFY(row.differs());
        row.save();
        QCOMPARE(field, checked ? 0 : 1);
    }

    void comboByIndex()
    {
        QComboBox combo;
        combo.addItems({"a", "b", "c"});
        // A filled combo starts at entry 0, so showing entry 2 takes a real load.
        int field = 2;
        const PageBinding row = bindComboIndex(&combo, &field);
        row.load();
        QCOMPARE(combo.currentIndex(), 2);
        QVERIFY(!row.differs());
        combo.setCurrentIndex(1);
        QVERIFY(row.differs());
        row.save();
        QCOMPARE(field, 1);
        QVERIFY(!row.differs());
    }

    void comboByData_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("shownIndex");
        QTest::addColumn<bool>("differs");
        QTest::newRow("known value") << 4 << 1 << false;
        // No entry carries 7, so load leaves entry 2, selected beforehand. Its data is 5, and 5
        // against 7 is a difference until something is saved.
        QTest::newRow("unknown value keeps the selection") << 7 << 2 << true;
    }

    void comboByData()
    {
        QFETCH(int, stored);
        QFETCH(int, shownIndex);
        QFETCH(bool, differs);
        QComboBox combo;
        combo.addItem("low", 0);
        combo.addItem("medium", 4);
        combo.addItem("high", 5);
        // Entry 2 is neither the combo's initial entry nor the one that holds 4, so a selection
        // that moved can be told from one that stayed.
        combo.setCurrentIndex(2);
        int field = stored;
        const PageBinding row = bindComboData(&combo, &field);
        row.load();
        QCOMPARE(combo.currentIndex(), shownIndex);
        QCOMPARE(row.differs(), differs);
        combo.setCurrentIndex(0);
        QVERIFY(row.differs());
        row.save();
        QCOMPARE(field, 0);
        QVERIFY(!row.differs());
    }

    // Without a current entry there is nothing to compare.
    void comboByDataWithoutCurrentEntry()
    {
        QComboBox combo;
        combo.addItem("medium", 4);
        combo.setCurrentIndex(-1);
        // With no current entry the combo's data is an invalid value, which converts to 0. As 9 is
        // not 0, a plain comparison would report a change the user never made.
        int field = 9;
        QVERIFY(!bindComboData(&combo, &field).differs());
    }

    void comboByText()
    {
        QComboBox combo;
        combo.addItems({"yyyy/MM/dd", "MM/dd/yyyy", "dd/MM/yyyy"});
        QString field = QStringLiteral("dd/MM/yyyy");
        const PageBinding row = bindComboText(&combo, &field);
        row.load();
        QCOMPARE(combo.currentIndex(), 2);
        QVERIFY(!row.differs());
        // Matched exactly and case-sensitively; no match keeps the selection.
        combo.setCurrentIndex(0);
        field = QStringLiteral("DD/MM/YYYY");
        row.load();
        QCOMPARE(combo.currentIndex(), 0);
        QVERIFY(row.differs());
        combo.setCurrentIndex(1);
        row.save();
        QCOMPARE(field, QStringLiteral("MM/dd/yyyy"));
        QVERIFY(!row.differs());
    }

    void text()
    {
        QLineEdit edit;
        QString field = QStringLiteral("mail.example.com");
        const PageBinding row = bindText(&edit, &field);
        row.load();
        QCOMPARE(edit.text(), field);
        QVERIFY(!row.differs());
        edit.setText(QStringLiteral("other"));
        QVERIFY(row.differs());
        row.save();
        QCOMPARE(field, QStringLiteral("other"));
        QVERIFY(!row.differs());
    }

    // Compared with what Load or Save left in the field, not with the store, which may fill in
    // the stored value behind the page.
    void typedText()
    {
        QLineEdit edit;
        QString field = QStringLiteral("secret");
        const PageBinding row = bindTypedText(&edit, &field);
        row.load();
        QCOMPARE(edit.text(), field);
        // Only the variable changes here, and unlike in the other text binding that must not count
        // as an edit.
        field = QStringLiteral("from the keyring");
        QVERIFY(!row.differs());
        edit.setText(QStringLiteral("secret2"));
        QVERIFY(row.differs());
        // Typing the loaded text again takes the difference back, so content is compared and not a
        // flag that the field was touched.
        edit.setText(QStringLiteral("secret"));
        QVERIFY(!row.differs());
        edit.setText(QStringLiteral("typed"));
        // Save moves the reference text to "typed"; the load further down moves it again, to "put
        // back".
        row.save();
        QCOMPARE(field, QStringLiteral("typed"));
        QVERIFY(!row.differs());
        field = QStringLiteral("put back");
        row.load();
        QCOMPARE(edit.text(), QStringLiteral("put back"));
        QVERIFY(!row.differs());
    }

    void intText_data()
    {
        QTest::addColumn<int>("scale");
        QTest::addColumn<int>("stored");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("saved");
        QTest::newRow("plain") << 1 << 587 << "587"
                               << "25" << 25;
        // The scale divides on load and multiplies on save: 1800 / 60 shows 30, and 45 * 60 stores
        // 2700.
        QTest::newRow("seconds as minutes") << 60 << 1800 << "30"
                                            << "45" << 2700;
        QTest::newRow("empty field") << 1 << 30 << "30"
                                     << "" << 0;
    }

    void intText()
    {
        QFETCH(int, scale);
        QFETCH(int, stored);
        QFETCH(QString, shown);
        QFETCH(QString, typed);
        QFETCH(int, saved);
        QLineEdit edit;
        int field = stored;
        const PageBinding row = bindIntText(&edit, &field, scale);
        row.load();
        QCOMPARE(edit.text(), shown);
        QVERIFY(!row.differs());
        edit.setText(typed);
        QVERIFY(row.differs());
        row.save();
        QCOMPARE(field, saved);
        // In the empty row the control still holds "" while the field is 0. The two count as equal
        // only because the text is compared as a number.
        QVERIFY(!row.differs());
    }

    void time_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QTime>("shown");
        QTest::addColumn<QString>("saved"); // after a minute is added
        // The null format selects the call without a format argument, which has to behave as
        // hh:mm:ss.
        QTest::newRow("default format") << QString() << "13:45:10" << QTime(13, 45, 10) << "13:46:10";
        QTest::newRow("hours and minutes") << "hh:mm"
                                           << "07:05" << QTime(7, 5) << "07:06";
    }

    void time()
    {
        QFETCH(QString, format);
        QFETCH(QString, stored);
        QFETCH(QTime, shown);
        QFETCH(QString, saved);
        QTimeEdit edit;
        edit.setDisplayFormat(QStringLiteral("hh:mm:ss"));
        QString field = stored;
        const PageBinding row = format.isEmpty() ? bindTime(&edit, &field) : bindTime(&edit, &field, format);
        row.load();
        QCOMPARE(edit.time(), shown);
        QVERIFY(!row.differs());
        // A whole minute is added so that the change survives in hh:mm as well, where a few
        // seconds would be lost on saving.
        edit.setTime(shown.addSecs(60));
        QVERIFY(row.differs());
        row.save();
        QCOMPARE(field, saved);
        QVERIFY(!row.differs());
        // Compared to the second: a stored time one second off differs.
        field = shown.addSecs(61).toString(format.isEmpty() ? QStringLiteral("hh:mm:ss") : format);
        // With seconds, 13:46:11 in the field differs from 13:46:10 in the control. With hh:mm,
        // 07:06:01 is written as 07:06, the extra second is gone and nothing differs.
        QCOMPARE(row.differs(), format.isEmpty());
    }

    void radioPair()
    {
        // Radio buttons exclude each other only among siblings, so both need this parent; it also
        // deletes them.
        QWidget group;
        auto* on = new QRadioButton(&group);
        auto* off = new QRadioButton(&group);
        bool field = true;
        const PageBinding row = bindRadioPair(on, off, &field);
        row.load();
        QVERIFY(on->isChecked());
        QVERIFY(!row.differs());
        field = false;
        QVERIFY(row.differs());
        // Loading false has to check the second button; merely unchecking the first would leave an
        // exclusive pair as it was.
        row.load();
        QVERIFY(off->isChecked());
        QVERIFY(!on->isChecked());
        on->setChecked(true);
        QVERIFY(row.differs());
        row.save();
        QCOMPARE(field, true);
        QVERIFY(!row.differs());
    }

    void path()
    {
        QSystemFileEditor editor;
        QString field = QStringLiteral("/srv/pictures");
        const PageBinding row = bindPath(&editor, &field);
        row.load();
        QCOMPARE(editor.Text(), field);
        QVERIFY(!row.differs());
        editor.SetText(QStringLiteral("/srv/other"));
        QVERIFY(row.differs());
        row.save();
        QCOMPARE(field, QStringLiteral("/srv/other"));
        QVERIFY(!row.differs());
    }

    // Load and Save run every row; Differs counts every row but the one left out of it.
    void tableRunsEveryRow()
    {
        QLineEdit server, password, port;
        QString serverField = QStringLiteral("a"), passwordField = QStringLiteral("p");
        int portField = 25;
        // The uncompared row sits between two compared ones, so skipping it must not end the loop
        // early.
        const PageBindings table{bindText(&server, &serverField),
                                 bindText(&password, &passwordField).NotCompared(),
                                 bindIntText(&port, &portField)};
        QCOMPARE(table.Count(), 3);
        table.Load();
        QCOMPARE(server.text(), QStringLiteral("a"));
        QCOMPARE(password.text(), QStringLiteral("p"));
        QCOMPARE(port.text(), QStringLiteral("25"));
        QVERIFY(!table.Differs());

        // An edit to the uncompared row alone stays unreported, yet the Save below still stores
        // "q".
        password.setText(QStringLiteral("q"));
        QVERIFY(!table.Differs());
        port.setText(QStringLiteral("587"));
        QVERIFY(table.Differs());
        server.setText(QStringLiteral("b"));
        table.Save();
        QCOMPARE(serverField, QStringLiteral("b"));
        QCOMPARE(passwordField, QStringLiteral("q"));
        QCOMPARE(portField, 587);
        QVERIFY(!table.Differs());
        // Now only the first row differs, where earlier the last one did: one compared row is
        // enough, whatever its place.
        server.setText(QStringLiteral("c"));
        QVERIFY(table.Differs());
    }

    // A row shown only with its section: hidden, it is neither saved nor compared, wherever
    // the hiding happens between the control and the page; it is always loaded.
    void hiddenRowKeepsTheStoredValue_data()
    {
        QTest::addColumn<bool>("hideSection");
        QTest::addColumn<bool>("hideControl");
        QTest::addColumn<bool>("hidden");
        QTest::newRow("shown") << false << false << false;
        QTest::newRow("section hidden") << true << false << true;
        QTest::newRow("control hidden") << false << true << true;
    }

    void hiddenRowKeepsTheStoredValue()
    {
        QFETCH(bool, hideSection);
        QFETCH(bool, hideControl);
        QFETCH(bool, hidden);
        QWidget page; // never shown: the page's own view of its controls decides
        auto* section = new QWidget(&page);
        auto* days = new QLineEdit(section);
        // Declared after the page, this edit is destroyed first and leaves its parent. In the
        // other order the page would try to delete an object on the stack.
        QLineEdit other(&page);
        int daysField = 62;
        QString otherField = QStringLiteral("a");
        // Only the first row depends on being shown; the second is the control sample and must be
        // saved in each case.
        const PageBindings table{bindIntText(days, &daysField).WhileShown(&page),
                                 bindText(&other, &otherField)};
        table.Load();
        QCOMPARE(days->text(), QStringLiteral("62"));
        // Hiding comes after Load, so visibility has to be looked up when Differs and Save run,
        // not when the table is built.
        section->setHidden(hideSection);
        days->setHidden(hideControl);

        // An empty edit reads as 0 against the stored 62, so a row that takes part must differ and
        // then save 0.
        days->clear();
        QCOMPARE(table.Differs(), !hidden);
        other.setText(QStringLiteral("b"));
        table.Save();
        QCOMPARE(daysField, hidden ? 62 : 0);
        QCOMPARE(otherField, QStringLiteral("b"));
        // Nothing differs for two reasons: a shown row has just stored 0, while a hidden one still
        // has "" against 62 but is skipped.
        QVERIFY(!table.Differs());

        daysField = 30;
        table.Load();
        QCOMPARE(days->text(), QStringLiteral("30"));
        // Both calls only undo the hiding, as the page itself stays off screen. The row must then
        // take part again, with 31 against 30.
        section->show();
        days->show();
        days->setText(QStringLiteral("31"));
        QVERIFY(table.Differs());
    }

    void rowAddedLaterTakesPart()
    {
        QCheckBox box;
        bool field = false;
        PageBindings table;
        table.Add(bindCheck(&box, &field));
        // Changed after Add and before Load, so the checked box proves that the table reads the
        // variable at load time.
        field = true;
        table.Load();
        QVERIFY(box.isChecked());
        box.setChecked(false);
        QVERIFY(table.Differs());
    }

    // A field of the store singleton, named by its member.
    void storeMember()
    {
        QSystem* store = QSystem::GetInstance();
        store->iJournalSaveDays = 45;
        QLineEdit edit;
        // No object is passed, only the member; the checks through the store pointer show that the
        // binding reaches the same instance.
        const PageBinding row = bindIntText(&edit, &QSystem::iJournalSaveDays);
        row.load();
        QCOMPARE(edit.text(), QStringLiteral("45"));
        edit.setText(QStringLiteral("90"));
        // The 90 stays in the shared instance, so a case added later must set this member itself
        // before relying on it.
        row.save();
        QCOMPARE(store->iJournalSaveDays, 90);
    }
};

// Widgets need an application object, which this macro creates before running the slots. The moc
// include follows because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(tst_PageBindings)
#include "tst_PageBindings.moc"
