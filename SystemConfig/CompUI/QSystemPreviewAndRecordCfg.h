#pragma once

#include "ISystemConfigIO.h"
#include "PageBindings.h"
#include "SystemConfigUIExport.h"

#include <QWidget>

namespace Ui {
class QSystemPreviewAndRecordCfg;
}

// "Monitor Setting": live-view and recording defaults. The two TV-wall values travel between
// store and page in hidden controls.
class SYSTEMCONFIGUI_EXPORT QSystemPreviewAndRecordCfg : public QWidget, public ISystemConfigIO
{
    Q_OBJECT
public:
    explicit QSystemPreviewAndRecordCfg(QWidget* parent = nullptr);
    ~QSystemPreviewAndRecordCfg() override;

    bool Save() override;
    void Load() override;
    void SetDefault() override;
    bool IsModified() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FillLists();

    Ui::QSystemPreviewAndRecordCfg* ui;
    PageBindings m_bindings;
};
