#pragma once

#include <QString>
#include <QWidget>

#include <functional>

// One row of the dialog's page table, the one list of the pages: the dialog makes the page's
// navigation button (object name strButtonName) and its frame from it. szHeader is
// untranslated; the dialog translates it in its own context for the button and the frame's
// header. create returns a new widget that also inherits ISystemConfigIO publicly.
struct QSystemConfigPageEntry
{
    QString strButtonName;
    const char* szHeader;
    std::function<QWidget*()> create;
    int iRequiredSolution = 0; // offered only while this UserExperienceCtrl::Solution is enabled; 0: always
};
