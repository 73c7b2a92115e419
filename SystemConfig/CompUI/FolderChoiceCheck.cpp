/*
 * Puts a chosen folder through two checks in turn, free space and then write rights; only the
 * second can turn it down.
 */
#include "FolderChoiceCheck.h"

#include "LxMessageBox.h"
#include "QCommon.h"
#include "QSystem.h"

namespace {

const qint64 kLowFreeSpaceMB = 1024;

} // namespace

bool AcceptChosenFolder(QWidget* parent, const QString& folder, const FolderChoiceTexts& texts)
{
    // -1: the volume cannot be read, which says nothing about its free space.
    const qint64 freeMB = QCommon::GetDiskFreeSpaceMB(folder);
    // 1023 MB warns, 1024 MB does not, and -1 skips the warning.
    if (freeMB >= 0 && freeMB < kLowFreeSpaceMB)
        LxMessageBox::ShowInformation(parent, texts.strTitle, texts.strLowSpace.arg(folder),
                                      LxMessageBox::Confirm);

    if (!QSystem::NeedModify(folder))
        return true;
    // Any answer other than Confirm refuses the folder.
    return LxMessageBox::ShowInformation(parent, texts.strTitle, texts.strNeedsAdmin.arg(folder),
                                         LxMessageBox::ConfirmCancel) == LxMessageBox::Confirm;
}
