#pragma once

#include "QCommon.h"
#include "QSystem.h"
#include "QSystemFileEditor.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QRadioButton>
#include <QString>
#include <QTimeEdit>
#include <QVariant>
#include <QVector>
#include <QWidget>
#include <QtTest>

#include <functional>

// A control of a page by its object name; a missing one ends the test run, since every later
// step would only fail less clearly.
template <typename T> T* child(QWidget* page, const QString& name)
{
    T* widget = page->findChild<T*>(name);
    if (!widget)
        qFatal("no widget %s", qPrintable(name));
    return widget;
}

// ---- The operator's hands ------------------------------------------------------------------

// The text replaced as typed: the field takes the focus, its text is selected and deleted.
inline void retype(QLineEdit* edit, const QString& text)
{
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

// The operator steps through a closed list with the arrow keys.
inline void choose(QComboBox* combo, int index)
{
    for (int step = 0; step < 50 && combo->currentIndex() < index; ++step)
        QTest::keyClick(combo, Qt::Key_Down);
    for (int step = 0; step < 50 && combo->currentIndex() > index; ++step)
        QTest::keyClick(combo, Qt::Key_Up);
    QCOMPARE(combo->currentIndex(), index);
}

// A check box or radio button is clicked near its left edge, where its indicator is however
// wide it is laid out; any other button in its middle.
inline void press(QAbstractButton* button)
{
    if (qobject_cast<QCheckBox*>(button) || qobject_cast<QRadioButton*>(button))
        QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier,
                          QPoint(qMin(8, button->width() / 2), button->height() / 2));
    else
        QTest::mouseClick(button, Qt::LeftButton);
}

inline void tick(QCheckBox* box)
{
    press(box);
}

// A button of a page by its object name.
inline void click(QWidget* page, const QString& name)
{
    press(child<QAbstractButton>(page, name));
}

// ---- The client around a page ----------------------------------------------------------------

// The store as a first start finds it: no settings files, the defaults loaded.
inline QSystem* resetStore()
{
    QDir(QgetConfBasePath()).removeRecursively();
    QSystem* store = QSystem::GetInstance();
    store->LoadConfing();
    return store;
}

// The free-space and rights checks of folders back to the real ones.
inline void resetPathSeams()
{
    QCommon::SetDiskFreeSpaceProvider({});
    QSystem::SetNeedModifyProvider({});
}

// What a page says of a folder the operator chose, where it checks the free space and the
// rights of the folder.
inline QString lowSpace(const QString& path)
{
    return QStringLiteral("Path \"%1\" Not enough free storage space please change the path").arg(path);
}

inline QString rightsQuestion(const QString& path)
{
    return QStringLiteral(
               "Path \"%1\" may be not valid for non-admin windows users. Are you sure to accept it?")
        .arg(path);
}

// A page as the dialog hands it to the operator: built, then loaded from the store.
template <typename Page> Page* newLoadedPage()
{
    auto* page = new Page;
    page->Load();
    return page;
}

// ---- Round trips through a page's bindings -------------------------------------------------
//
// One control–field pair of a page, walked by verifyRoundTrip: the operator changes the
// control, the page reports the change (unless the row is left out of the comparison), stores
// nothing yet, saves it into the field, stops reporting it, and a fresh page loads it again.
struct PageRow
{
    const char* name;
    std::function<QWidget*(QWidget* page)> control; // finds the control, bringing it into view
    QVariant value;                     // what the control shows once changed (set by setControlValue
                                        // unless `change` is given; with `change`, may stay empty)
    std::function<QVariant()> stored;   // the store field, read back
    QVariant expected;                  // what the field holds after Save
    bool compared = true;               // false: a row the change check leaves out
    std::function<void()> prepare = {}; // store values the row starts from
    std::function<void(QWidget* page)> change = {}; // the operator's own way to change the control
};

// A store field as a row reads it back.
template <typename T, typename Record> std::function<QVariant()> storedField(T Record::*field)
{
    return [field] { return QVariant::fromValue(QSystem::GetInstance()->*field); };
}

// A control by its object name.
inline std::function<QWidget*(QWidget*)> byName(const char* name)
{
    return [name](QWidget* page) { return child<QWidget>(page, QLatin1String(name)); };
}

// What the operator sees in a control: a check box or radio button as bool, a list by its
// current text, a line edit or path editor by its text, a time edit by its time.
inline QVariant controlValue(QWidget* control)
{
    if (auto* button = qobject_cast<QAbstractButton*>(control))
        return button->isChecked();
    if (auto* combo = qobject_cast<QComboBox*>(control))
        return combo->currentText();
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        return edit->text();
    if (auto* time = qobject_cast<QTimeEdit*>(control))
        return time->time();
    if (auto* editor = qobject_cast<QSystemFileEditor*>(control))
        return editor->Text();
    qFatal("no value for %s", control->metaObject()->className());
    return {};
}

inline void setControlValue(QWidget* control, const QVariant& value)
{
    if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        // Checking a radio button unchecks its siblings; unchecking one leaves its group
        // without a choice.
        const bool exclusive = button->autoExclusive();
        if (!value.toBool())
            button->setAutoExclusive(false);
        button->setChecked(value.toBool());
        button->setAutoExclusive(exclusive);
    } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
        combo->setCurrentIndex(combo->findText(value.toString()));
    } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        edit->setText(value.toString());
    } else if (auto* time = qobject_cast<QTimeEdit*>(control)) {
        time->setTime(value.toTime());
    } else if (auto* editor = qobject_cast<QSystemFileEditor*>(control)) {
        editor->SetText(value.toString());
    } else {
        qFatal("cannot set %s", control->metaObject()->className());
    }
}

// The rows as the test's data, one test row each.
inline void addPageRows(const QVector<PageRow>& rows)
{
    QTest::addColumn<int>("row");
    for (int i = 0; i < rows.size(); ++i)
        QTest::newRow(rows[i].name) << i;
}

// Fails when the row's field is missing from the page's Load, Save or change check.
template <typename Page> void verifyRoundTrip(const PageRow& row)
{
    if (row.prepare)
        row.prepare();
    QScopedPointer<Page> page(newLoadedPage<Page>());
    QVERIFY2(!page->IsModified(), "modified right after Load");
    const QVariant storedBefore = row.stored();
    QVERIFY2(storedBefore != row.expected, "the store holds the row's value already");
    QWidget* control = row.control(page.data());
    const QVariant before = controlValue(control);
    if (row.change)
        row.change(page.data());
    else
        setControlValue(control, row.value);
    const QVariant shown = controlValue(control);
    if (!row.change || row.value.isValid())
        QCOMPARE(shown, row.value);
    QVERIFY2(shown != before, "the row's value is shown already, so the row shows nothing");
    QCOMPARE(page->IsModified(), row.compared);
    QVERIFY2(row.stored() == storedBefore, "stored before Save");

    QVERIFY(page->Save());
    QVERIFY2(!page->IsModified(), "still modified after Save");
    QCOMPARE(row.stored(), row.expected);

    // A fresh page showing something else first, so only Load can bring the value back.
    QScopedPointer<Page> fresh(new Page);
    setControlValue(row.control(fresh.data()), before);
    fresh->Load();
    QCOMPARE(controlValue(row.control(fresh.data())), shown);
    QVERIFY2(!fresh->IsModified(), "modified right after Load");
}
