#pragma once

#include "LxDialog.h"
#include "RestorePreview.h"
#include "SystemConfigUIExport.h"

#include <functional>

class QListWidget;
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
    // Shows the dialog modally; QDialog::Accepted when "Restore" was pressed.
    int Ask();

    // Test seam: while set, Ask shows the dialog without a loop of its own and returns what the
    // responder gives, once it has acted on the dialog as the operator would.
    using Responder = std::function<int(QRestorePreviewDlg* dialog)>;
    static void SetResponder(Responder responder);

private:
    void ShowFacts(const RestorePreview& preview);
    void ShowChanges(QListWidget* list, const QVector<RestoreSettingChange>& changes);
    QString ValueText(const QJsonValue& value) const;

    Ui::QRestorePreviewDlg* ui;
    QWidget* m_labelsFrom;
};
