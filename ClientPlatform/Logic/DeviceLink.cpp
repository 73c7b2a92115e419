#include "DeviceLink.h"

#include "DeviceLinkTransport.h"
#include "ProgramLocation.h"

#include <QDir>
#include <QLibrary>
#include <QtDebug>

namespace DeviceLink {

namespace {

// The transport plugin, loaded once, beside the client library; nullptr when it cannot be.
const DeviceLinkTransport* Transport()
{
    static const DeviceLinkTransport* const transport = []() -> const DeviceLinkTransport* {
        QLibrary plugin(QDir(ClientLibraryDirectory()).filePath(QStringLiteral(HARRIER_DEVICE_LINK_PLUGIN)));
        const auto entry =
            reinterpret_cast<DeviceLinkTransportEntry>(plugin.resolve(HARRIER_DEVICE_LINK_ENTRY));
        if (!entry) {
            qWarning("DeviceLink: cannot load the device link: %s", qUtf8Printable(plugin.errorString()));
            return nullptr;
        }
        return entry();
    }();
    return transport;
}

} // namespace

QJsonObject Request(const QString& command, const QString& userName, const QString& password)
{
    return QJsonObject{{QStringLiteral("cmd"), command},
                       {QStringLiteral("user"), userName},
                       {QStringLiteral("password"), password}};
}

QJsonObject Exchange(const QString& ip, int port, const QJsonObject& request, int timeoutMs, QString* error)
{
    if (const DeviceLinkTransport* transport = Transport())
        return transport->exchange(ip, port, request, timeoutMs, error);
    if (error)
        *error = QStringLiteral("the client's device link library is missing");
    return {};
}

} // namespace DeviceLink
