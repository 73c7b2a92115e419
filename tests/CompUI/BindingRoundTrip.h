#pragma once

#include "PageTestSupport.h"
#include "QSystem.h"

#include <QVariant>
#include <QtTest>

#include <functional>
#include <memory>

// One control–field pair of a page, walked through change, save and reload. A binding left out
// of Load, Save or IsModified fails one of the steps.
template <typename Page> struct BindingRow
{
    std::function<void(Page*)> change;    // as the operator changes the control
    std::function<QVariant()> field;      // the stored value
    QVariant expected;                    // the stored value after the save
    std::function<QVariant(Page*)> shown; // what the control shows
    bool bCompared = true;                // false: the page's change check leaves it out
};

// A store field as a row reads it.
template <typename T> std::function<QVariant()> StoredValue(T SystemSettingsRecord::*field)
{
    return [field] { return QVariant::fromValue(QSystem::GetInstance()->*field); };
}

// Change, expect modified, save, expect unmodified and the field written, then a fresh page
// loads the value back. The store must hold other values than `row` sets before the call.
template <typename Page> void CheckBindingRoundTrip(const BindingRow<Page>& row)
{
    std::unique_ptr<Page> page(newLoadedPage<Page>());
    QVERIFY2(!page->IsModified(), "modified right after loading");
    const QVariant before = row.field();
    QVERIFY2(before != row.expected, "the store already holds the value the row sets");
    row.change(page.get());
    QCOMPARE(page->IsModified(), row.bCompared);
    QCOMPARE(row.field(), before); // nothing is stored before the save
    QVERIFY(page->Save());
    QVERIFY2(!page->IsModified(), "still modified after saving");
    QCOMPARE(row.field(), row.expected);

    std::unique_ptr<Page> fresh(newLoadedPage<Page>());
    QCOMPARE(row.shown(fresh.get()), row.shown(page.get()));
    QVERIFY2(!fresh->IsModified(), "a freshly loaded page differs from the store");
}
