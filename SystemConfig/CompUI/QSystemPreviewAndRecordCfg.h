/*
 * Declares a settings page that can be loaded from and saved to the store or any other settings
 * record. Its state sits in the controls, and the bindings carry values between them and a record.
 */
#pragma once

#include "ISettingsRecordView.h"
#include "ISystemConfigIO.h"
#include "SystemConfigUIExport.h"

#include <QWidget>

#include <memory>

class PageBindings;
namespace Ui {
class QSystemPreviewAndRecordCfg;
}

// "Monitor Setting": live-view and recording defaults. The two TV-wall values travel between
// store and page in hidden controls.
class SYSTEMCONFIGUI_EXPORT QSystemPreviewAndRecordCfg : public QWidget,
                                                         public ISystemConfigIO,
                                                         public ISettingsRecordView
{
    Q_OBJECT
public:
    explicit QSystemPreviewAndRecordCfg(QWidget* parent = nullptr);
    // Defined in the source file, where PageBindings is complete; the unique_ptr below could not
    // delete it here.
    ~QSystemPreviewAndRecordCfg() override;

    bool Save() override;
    void Load() override;
    void LoadFrom(const SystemSettingsRecord& record) override;
    void SaveTo(SystemSettingsRecord& record) const override;
    void SetDefault() override;
    bool IsModified() override;

protected:
    // Watches the record length field for the loss of focus.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FillLists();

    Ui::QSystemPreviewAndRecordCfg* ui;
    // Holds pointers to the controls of the form, so it is filled only after the form is set up.
    std::unique_ptr<PageBindings> m_bindings;
};
