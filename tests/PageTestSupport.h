#pragma once

#include <QString>
#include <QWidget>

// A control of a page by its object name; a missing one ends the test run, since every later
// step would only fail less clearly.
template <typename T> T* child(QWidget* page, const QString& name)
{
    T* widget = page->findChild<T*>(name);
    if (!widget)
        qFatal("no widget %s", qPrintable(name));
    return widget;
}

// A page as the dialog hands it to the operator: built, then loaded from the store.
template <typename Page> Page* newLoadedPage()
{
    auto* page = new Page;
    page->Load();
    return page;
}
