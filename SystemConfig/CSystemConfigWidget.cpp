/*
 * Gives the client one lazily made configuration dialog and the texts that describe it. The host
 * services are shared by all instances and filled from the plugin list, first on construction and
 * again on a widget request while they are still empty.
 */
#include "CSystemConfigWidget.h"

#include "QSystemConfigDlg.h"

namespace SystemConfigUI {

// The list is kept by pointer and read again in GetWidget, so it must outlive this object.
CSystemConfigWidget::CSystemConfigWidget(const PluginList* plugins) : m_plugins(plugins)
{
    if (!SystemConfigHostServices::Instance().bFilled)
        SystemConfigHostServices::Fill(*m_plugins);
}

CSystemConfigWidget::~CSystemConfigWidget()
{
    // Null when no dialog was made or the client has already destroyed it.
    if (m_dialog)
        m_dialog->DetachComponent();
}

QString CSystemConfigWidget::GetName() const
{
    return QStringLiteral("SystemConfigUI");
}

QWidget* CSystemConfigWidget::GetWidget()
{
    // The client may register its services after the first widget was made.
    if (SystemConfigHostServices::IsEmpty())
        SystemConfigHostServices::Fill(*m_plugins);
    // The guarded pointer resets itself when the dialog is destroyed, so the next request builds a
    // new one.
    if (!m_dialog) {
        m_pDialog = new QSystemConfigDlg(nullptr);
        m_dialog = m_pDialog;
        m_dialog->InitDisplayPos();
    }
    return m_dialog.data();
}

QString CSystemConfigWidget::GetTitle() const
{
    return QObject::tr("SYSTEM_CFG-MODULE");
}

QIcon CSystemConfigWidget::GetIcon() const
{
    return QIcon();
}

QString CSystemConfigWidget::GetDescription() const
{
    return QString();
}

QString CSystemConfigWidget::GetGroupName() const
{
    return QString();
}

QString CSystemConfigWidget::GetToolTip() const
{
    return QString();
}

QString CSystemConfigWidget::GetShortcut() const
{
    return QString();
}

QIcon CSystemConfigWidget::GetHoverIcon() const
{
    return QIcon();
}

QString CSystemConfigWidget::GetStyleName() const
{
    return QString();
}

QIcon CSystemConfigWidget::GetPressedIcon() const
{
    return QIcon();
}

QVariant CSystemConfigWidget::GetProperty() const
{
    return QVariant();
}

bool CSystemConfigWidget::IsWidgetExist() const
{
    return !m_dialog.isNull();
}

} // namespace SystemConfigUI
