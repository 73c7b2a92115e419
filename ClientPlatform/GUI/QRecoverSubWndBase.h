#pragma once

#include "HarrierDeskClientExport.h"

#include <QString>

// What the client needs to reopen a window at its next start.
class HDCLIENT_EXPORT QRecoverSubWndBase
{
public:
    QRecoverSubWndBase(int param, int moduleIndex, const QString& name, bool visible);
    virtual ~QRecoverSubWndBase();

    int Param() const { return m_param; }
    int ModuleIndex() const { return m_moduleIndex; }
    QString Name() const { return m_name; }
    bool Visible() const { return m_visible; }

private:
    int m_param;
    int m_moduleIndex;
    QString m_name;
    bool m_visible;
};
