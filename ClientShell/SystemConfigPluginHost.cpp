/*
 * Finds the configuration module in a short list of folders, starts it and fetches its dialog
 * through the module's UI object. Load has to succeed before Dialog can give anything but null.
 * The host keeps the plugin pointer and releases the plugin when it is destroyed.
 */
#include "SystemConfigPluginHost.h"

#include "LxPluginAPI.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDir>

SystemConfigPluginHost::SystemConfigPluginHost() = default;

SystemConfigPluginHost::~SystemConfigPluginHost()
{
    if (m_plugin)
        m_plugin->Release();
    // The library stays loaded: the dialog the client owns still runs its code.
}

QStringList SystemConfigPluginHost::PluginCandidates()
{
    const QString appDir = QCoreApplication::applicationDirPath();
    // Build tree and Windows layout first, then the installed Unix layout.
    return {QDir(appDir).filePath(QStringLiteral("plugins/SystemConfigUI")),
            QDir(appDir).filePath(QStringLiteral("../lib/SystemConfigUI")),
            QDir(appDir).filePath(QStringLiteral("../lib64/SystemConfigUI"))};
}

bool SystemConfigPluginHost::Load(LxPluginAPI::IAbstractResourceManager* services)
{
    QStringList errors;
    // The first library that loads decides. Errors are gathered from each failed candidate, so the
    // final text has one entry for each place tried.
    for (const QString& candidate : PluginCandidates()) {
        m_loader.setFileName(candidate);
        if (QObject* instance = m_loader.instance()) {
            m_plugin = qobject_cast<LxPluginAPI::IClientUIPluginAPI*>(instance);
            // A library that loads but has the wrong interface ends the search; later candidates
            // are not tried.
            if (!m_plugin) {
                m_error = QStringLiteral("%1 is not a client UI plugin").arg(m_loader.fileName());
                return false;
            }
            // The services go in first, so they are in the module's list before its UI object is
            // made with a pointer to that list.
            m_plugin->AddPlugin(services);
            m_plugin->Initialize();
            m_plugin->Start();
            m_plugin->CreateUI();
            return true;
        }
        errors << m_loader.errorString();
    }
    m_error = errors.join(QLatin1Char('\n'));
    return false;
}

QDialog* SystemConfigPluginHost::Dialog()
{
    if (!m_plugin || !m_plugin->GetUI())
        return nullptr;
    LxPluginAPI::IAbstractUI* ui = m_plugin->GetUI();
    // Look before creating: the module makes one widget only, and a second CreateWidget would
    // return null.
    LxPluginAPI::IAbstractWidget* widget = ui->FindWidget(QStringLiteral("SystemConfigUI"));
    if (!widget)
        widget = ui->CreateWidget();
    return widget ? qobject_cast<QDialog*>(widget->GetWidget()) : nullptr;
}
