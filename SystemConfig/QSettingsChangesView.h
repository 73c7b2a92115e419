#pragma once

#include <QDialog>
#include <QStringList>

namespace Ui {
class QSettingsChangesView;
}

// The list of what an apply would change, one line a setting, opened from "Changes (N)".
class QSettingsChangesView : public QDialog
{
    Q_OBJECT
public:
    explicit QSettingsChangesView(QWidget* parent = nullptr);
    ~QSettingsChangesView() override;

    void SetLines(const QStringList& lines);

private:
    Ui::QSettingsChangesView* ui;
};
