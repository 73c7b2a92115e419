#pragma once

#include "SystemConfigHostServices.h"

#include <LxPluginAPI.h>

#include <QObject>
#include <QPointer>

class QSystemConfigDlg;

namespace SystemConfigUI {

// Hands the client the configuration dialog, creating it on request. The client owns the
// dialog; this object never deletes it.
class CSystemConfigWidget : public QObject, public LxPluginAPI::IAbstractWidget
{
    Q_OBJECT
public:
    explicit CSystemConfigWidget(const PluginList* plugins);
    ~CSystemConfigWidget() override;

    QString GetName() const override;
    QWidget* GetWidget() override;
    QString GetTitle() const override;
    QIcon GetIcon() const override;
    QString GetDescription() const override;
    QString GetGroupName() const override;
    QString GetToolTip() const override;
    QString GetShortcut() const override;
    QIcon GetHoverIcon() const override;
    QString GetStyleName() const override;
    QIcon GetPressedIcon() const override;
    QVariant GetProperty() const override;
    bool IsWidgetExist() const override;

private:
    const PluginList* m_plugins;
    QPointer<QSystemConfigDlg> m_dialog;
    QSystemConfigDlg* m_pDialog = nullptr;
};

} // namespace SystemConfigUI
