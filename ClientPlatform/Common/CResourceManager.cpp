/*
 * Stores the last storage paths and clearing rules in one process-wide object, logs them, then
 * signals the change so that listeners can read the values back.
 */
#include "CResourceManager.h"

#include <QtDebug>

CResourceManager* CResourceManager::GetInstance()
{
    static CResourceManager instance;
    return &instance;
}

void CResourceManager::SynSystemGlobalDataCfg(const tagSysCirculateClear& circulateClear, bool bTimingClear,
                                              int iPicSaveDays, const tagSysGloalPath& paths)
{
    CResourceManager* manager = GetInstance();
    manager->m_circulateClear = circulateClear;
    manager->m_bTimingClear = bTimingClear;
    manager->m_iPicSaveDays = iPicSaveDays;
    manager->m_paths = paths;
    ++manager->m_syncCount;
    qInfo("Resource manager: pictures in \"%s\", records in \"%s\"; circulate clear %s at %d%%; "
          "timing clear %s after %d days",
          paths.strPicturePath.c_str(), paths.strRecordPath.c_str(),
          circulateClear.bCirculateClear ? "on" : "off", circulateClear.iCirculateClearPercent,
          bTimingClear ? "on" : "off", iPicSaveDays);
    // Comes after every field is stored, so a directly connected slot reads one consistent set. It
    // is sent even when the values are the same as before.
    emit manager->SignalGlobalDataChanged();
}
