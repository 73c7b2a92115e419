# Sources of the module frame; public headers are installed flat.
set(SYSTEMCONFIG_PUBLIC_HEADERS
    SystemConfigUIExport.h
    ISystemConfigIO.h
    QSystemConfigPageEntry.h
    QSystemConfigPiece.h
    QSystemConfigDlg.h
    SystemConfigHostServices.h)
set(SYSTEMCONFIG_PRIVATE_HEADERS QRunWithWait.h)
set(SYSTEMCONFIG_SOURCES
    ${SYSTEMCONFIG_PRIVATE_HEADERS}
    QSystemConfigPiece.cpp QSystemConfigPiece.ui
    QSystemConfigDlg.cpp QSystemConfigView.ui
    QSystemConfigSkin.h QSystemConfigSkin.cpp
    QSystemConfigSearch.h QSystemConfigSearch.cpp
    SystemConfigHostServices.cpp
    CSystemConfigUIPlugin.h CSystemConfigUIPlugin.cpp SystemConfigUI.json
    CSystemConfigUI.h CSystemConfigUI.cpp
    CSystemConfigWidget.h CSystemConfigWidget.cpp)
