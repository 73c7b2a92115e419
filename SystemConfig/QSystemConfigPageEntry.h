#pragma once

#include <QString>
#include <QWidget>

#include <functional>

// One row of the dialog's page table. szHeader is untranslated; the dialog translates it in
// its own context when it builds the frame. create returns a new widget that also inherits
// ISystemConfigIO publicly.
struct QSystemConfigPageEntry
{
    QString strButtonName;
    const char* szHeader;
    std::function<QWidget*()> create;
    int iRequiredSolution = 0; // offered only while this UserExperienceCtrl::Solution is enabled; 0: always
};
