#pragma once

#include "HarrierDeskClientExport.h"

#include <QString>

// The client's display names of its alarm types.
class HDCLIENT_EXPORT AlarmSchemeCommon
{
public:
    static QString GetAlarmNameByType(int iAlarmType, bool bFlag, int iParam);
};
