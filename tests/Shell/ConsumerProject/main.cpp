// A client that links the module directly instead of loading it as a plugin.
#include <LxDir.h>
#include <QRestoreAndBackup.h>
#include <QSystem.h>
#include <QSystemConfigDlg.h>
#include <SettingsDeclarations.h>
// Page headers stand on their own in the installed package.
#include <QSystemAttendance.h>
#include <QSystemAttendenceCfg.h>
#include <QSystemFilepathCfg.h>
#include <QSystemPreviewAndRecordCfg.h>
#include <QSystemRestoreBackup.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <cstdio>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QSystemConfigDlg dialog;
    dialog.InitDisplayPos();
    dialog.open();
    QCoreApplication::processEvents();
    const bool shipped = QDir(LxDir::GetCurrentPath()).exists(QStringLiteral("Skins"));
    // The archiver is a plugin beside the installed client library, loaded with the first backup.
    QTemporaryDir backups;
    const bool backedUp =
        QRestoreAndBackup::BackupSystemData(backups.filePath(QStringLiteral("backup.dedata"))) == 0;
    // The pages the dialog built have named the controls that show the settings.
    int shown = 0;
    for (const SettingDeclaration& setting : SettingsDeclarations())
        shown += setting.control.isEmpty() ? 0 : 1;
    std::printf("dialog %s, program folder %s, backup %s, %d settings shown\n",
                qPrintable(dialog.objectName()), shipped ? "found" : "missing",
                backedUp ? "written" : "failed", shown);
    return shipped && backedUp && QSystem::GetInstance() ? 0 : 1;
}
