#pragma once

#include "HarrierDeskClientExport.h"

#include <QObject>

#include <string>

struct tagSysGloalPath
{
    std::string strPicturePath; // UTF-8
    std::string strRecordPath;  // UTF-8
};

struct tagSysCirculateClear
{
    bool bCirculateClear = false;
    int iCirculateClearPercent = 0;
};

// The client's resource manager: it applies storage paths and clearing rules to the recorder
// and picture stores. It keeps the last values it was given.
class HDCLIENT_EXPORT CResourceManager : public QObject
{
    Q_OBJECT
public:
    static CResourceManager* GetInstance();

    static void SynSystemGlobalDataCfg(const tagSysCirculateClear& circulateClear, bool bTimingClear,
                                       int iPicSaveDays, const tagSysGloalPath& paths);

    tagSysGloalPath LastPaths() const { return m_paths; }
    tagSysCirculateClear LastCirculateClear() const { return m_circulateClear; }
    bool LastTimingClear() const { return m_bTimingClear; }
    int LastPicSaveDays() const { return m_iPicSaveDays; }
    int SyncCount() const { return m_syncCount; }

signals:
    void SignalGlobalDataChanged();

private:
    CResourceManager() = default;
    tagSysGloalPath m_paths;
    tagSysCirculateClear m_circulateClear;
    bool m_bTimingClear = false;
    int m_iPicSaveDays = 0;
    int m_syncCount = 0;
};
