/*
 * Builds login requests and forwards exchanges to a function table loaded from a plugin. The table
 * is looked up at the first Exchange and the result is kept, so a failed load is not tried again
 * and later calls fail the same way.
 */
#include "DeviceLink.h"

#include "ClientPlugin.h"
#include "DeviceLinkTransport.h"

namespace DeviceLink {

namespace {

// The transport plugin, loaded once, beside the client library; nullptr when it cannot be.
const DeviceLinkTransport* Transport()
{
    static const DeviceLinkTransport* const transport = ClientPlugin::LoadTable<DeviceLinkTransport>(
        HARRIER_DEVICE_LINK_PLUGIN, HARRIER_DEVICE_LINK_ENTRY, "DeviceLink", "the device link");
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
    // error may be null; the empty object is then the caller's one sign of failure.
    if (error)
        *error = QStringLiteral("the client's device link library is missing");
    return {};
}

} // namespace DeviceLink
