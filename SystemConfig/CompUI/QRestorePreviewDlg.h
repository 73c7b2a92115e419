#pragma once

#include "LxDialog.h"
#include "RestorePreview.h"
#include "SystemConfigUIExport.h"

namespace Ui {
class QRestorePreviewDlg;
}

// Shown once a restore's file is checked and before anything is staged: what the file holds,
// the settings that change ("Setting: now → in the file", a password only as changed), and
// whether to put in place only the settings or everything. Accepted by "Restore".
class SYSTEMCONFIGUI_EXPORT QRestorePreviewDlg : public LxDialog
{
    Q_OBJECT
public:
    // labelsFrom: where the pages that show the settings are, for their labels; a setting no
    // page there shows is named by its key.
    QRestorePreviewDlg(const RestorePreview& preview, QWidget* labelsFrom, QWidget* parent = nullptr);
    ~QRestorePreviewDlg() override;

    bool SettingsOnly() const;

private:
    void ShowFacts(const RestorePreview& preview);
    QString ChangeLine(const RestoreSettingChange& change) const;
    QString ValueText(const QJsonValue& value) const;

    Ui::QRestorePreviewDlg* ui;
    QWidget* m_labelsFrom;
};
