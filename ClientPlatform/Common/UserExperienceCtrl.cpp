/*
 * Keeps the switched-off solution numbers in one process-wide object; a number that was never
 * switched off counts as enabled, and nothing here saves the set.
 */
#include "UserExperienceCtrl.h"

#include <QtDebug>

UserExperienceCtrl* UserExperienceCtrl::GetInstance()
{
    static UserExperienceCtrl instance;
    return &instance;
}

bool UserExperienceCtrl::SolutionEnable(int n) const
{
    return !m_disabled.contains(n);
}

void UserExperienceCtrl::SetSolutionEnable(int n, bool on)
{
    if (on)
        m_disabled.remove(n);
    else
        m_disabled.insert(n);
}

void UserExperienceCtrl::ShowExperiencePlan()
{
    qInfo("User experience plan: the client collects no usage data; there is nothing to show");
}
