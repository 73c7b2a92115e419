#include "ShellMessageFilter.h"

#include <QString>
#include <QtGlobal>

namespace ShellMessageFilter {

namespace {

QtMessageHandler g_next = nullptr;

// Said by QPlatformWindow for platforms without a window manager (offscreen, minimal).
bool IsPlatformNoise(QtMsgType type, const QString& message)
{
    return type == QtWarningMsg &&
           message == QLatin1String("This plugin does not support propagateSizeHints()");
}

void Filter(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (IsPlatformNoise(type, message) || !g_next)
        return;
    g_next(type, context, message);
}

} // namespace

void Install()
{
    g_next = qInstallMessageHandler(&Filter);
}

} // namespace ShellMessageFilter
