#include "KestrelLogicService.h"
#include "QSystem.h"

// The store's device-time call lives with the logic service it drives, so the store itself
// does not depend on the logic layer.
int QSystem::SetDeviceTimeAsLocalPCTime(QStringList* notSet)
{
    KestrelLogicService* logic = KestrelLogicService::GetInstance();
    QVector<qint64> failedIDs;
    const int failed = logic->SetAllDeviceTimeToPC(&failedIDs);
    if (notSet)
        *notSet = logic->DeviceLabels(failedIDs);
    return failed;
}
