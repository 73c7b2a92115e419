#pragma once

#include "SystemConfigUIExport.h"

#include <LxDialog.h>
#include <SettingsHistory.h>

#include <QString>
#include <QVector>

#include <functional>

struct SystemSettingsRecord;

namespace Ui {
class QSettingsHistoryDlg;
}

// The kept versions of the settings, the newest first: when, from what (an apply, an import, a
// restore) and which settings differed. "Revert to This Version" reads the chosen one, shows what
// it would change and, once the operator agrees, hands it to the caller to apply.
class SYSTEMCONFIGUI_EXPORT QSettingsHistoryDlg : public LxDialog
{
    Q_OBJECT
public:
    // The name a page shows for a setting, by its key; empty when no page shows it.
    using LabelOf = std::function<QString(const QString& key)>;
    // What applying a version would change, a line per setting the pages show.
    using ChangesOf = std::function<QStringList(const SystemSettingsRecord& version)>;
    // Applies the settings of a version as the operator would; true once applied.
    using Apply = std::function<bool(const SystemSettingsRecord& version)>;

    QSettingsHistoryDlg(LabelOf labelOf, ChangesOf changesOf, Apply apply, QWidget* parent = nullptr);
    ~QSettingsHistoryDlg() override;

    // Lists the versions again, the newest chosen.
    void Reload();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private slots:
    void OnCurrentChanged();
    void OnRevert();

private:
    const SettingsHistory::Entry* CurrentEntry() const;
    QString NameOf(const QString& key) const;

    Ui::QSettingsHistoryDlg* ui;
    LabelOf m_labelOf;
    ChangesOf m_changesOf;
    Apply m_apply;
    QVector<SettingsHistory::Entry> m_entries; // the newest first, as listed
};
