#pragma once

#include "HarrierDeskClientExport.h"

#include <QEvent>
#include <QString>

// The client's queries to its open windows (event type 1001).
class HDCLIENT_EXPORT LxCustomEvent : public QEvent
{
public:
    static constexpr int kType = 1001;
    enum SubCode
    {
        QueryQuit = 100,      // may the client quit? a window with unsaved work writes why into pStr
        CollectRecover = 106, // which windows reopen at the next start? a window stores a recovery object
    };

    LxCustomEvent(int subCode, int param = 0, QString* str = nullptr, void** out = nullptr);

    int iSubCode;
    int iParam;
    QString* pStr;
    void** ppOut;
};
