#pragma once

#include "HarrierDeskClientExport.h"

#include <QSet>

// Which optional solutions of the client are enabled, and the user-experience plan.
class HDCLIENT_EXPORT UserExperienceCtrl
{
public:
    // The optional solutions, by the numbers the client has always used for them.
    enum Solution : int
    {
        MonitorSolution = 3, // live preview and recording: the "Monitor Setting" page
    };

    static UserExperienceCtrl* GetInstance();

    bool SolutionEnable(int n) const;
    void SetSolutionEnable(int n, bool on);
    void ShowExperiencePlan();

private:
    UserExperienceCtrl() = default;
    QSet<int> m_disabled; // every solution is enabled unless switched off
};
