#pragma once

#include <QJsonObject>
#include <QString>

// The part of the device link that talks over TCP (QtNetwork, and Kerberos and GSSAPI below
// it). It is a plugin of the client library, loaded with the first exchange with a device: most
// starts reach no device, and those libraries are a part of the client's memory.
struct DeviceLinkTransport
{
    // What the loader checks first: a changed table gets a new kVersion.
    static constexpr quint32 kVersion = 1;
    quint32 version;
    quint32 size;
    QJsonObject (*exchange)(const QString& ip, int port, const QJsonObject& request, int timeoutMs,
                            QString* error);
};

// The plugin's file and its one entry, which hands out the table.
#define HARRIER_DEVICE_LINK_ENTRY "HarrierDeskDeviceLinkTransport"
#define HARRIER_DEVICE_LINK_PLUGIN "HarrierDeskDeviceLink"
