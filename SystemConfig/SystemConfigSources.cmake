# Sources of the module frame; public headers are installed flat.
set(SYSTEMCONFIG_PUBLIC_HEADERS
    SystemConfigUIExport.h
    ISystemConfigIO.h
    ISettingsRecordView.h
    SettingsChangeList.h
    QSystemConfigPageEntry.h
    QSystemConfigPiece.h
    QSystemConfigDlg.h
    SystemConfigHostServices.h)
set(SYSTEMCONFIG_PRIVATE_HEADERS QRunWithWait.h)
set(SYSTEMCONFIG_SOURCES
    ${SYSTEMCONFIG_PRIVATE_HEADERS}
    QSystemConfigPiece.cpp QSystemConfigPiece.ui
    QSystemConfigDlg.cpp QSystemConfigView.ui
    SettingsChangeList.cpp
    QSettingsChangesView.h QSettingsChangesView.cpp QSettingsChangesView.ui
    QSystemConfigSkin.h QSystemConfigSkin.cpp
    SettingLabel.h SettingLabel.cpp
    QSystemPolicyLocks.h QSystemPolicyLocks.cpp
    QSystemConfigSearch.h QSystemConfigSearch.cpp
    SystemConfigHostServices.cpp
    CSystemConfigUIPlugin.h CSystemConfigUIPlugin.cpp SystemConfigUI.json
    CSystemConfigUI.h CSystemConfigUI.cpp
    CSystemConfigWidget.h CSystemConfigWidget.cpp)
