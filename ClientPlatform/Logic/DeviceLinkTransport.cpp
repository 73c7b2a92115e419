/*
 * Sends one compact JSON line over a new TCP connection and parses the line that comes back.
 * Connecting, writing and reading share one time budget, and a failure at any step returns an
 * empty object with the reason in error.
 */
#include "DeviceLinkTransport.h"

#include <QElapsedTimer>
#include <QHostAddress>
#include <QJsonDocument>
#include <QTcpSocket>

namespace {

void SetError(QString* error, const QString& text)
{
    if (error)
        *error = text;
}

QJsonObject Exchange(const QString& ip, int port, const QJsonObject& request, int timeoutMs, QString* error)
{
    // This parses numeric addresses without a lookup, so a host name is refused as a bad address.
    const QHostAddress address(ip);
    if (address.isNull() || port <= 0 || port > 65535) {
        SetError(error, QStringLiteral("bad address %1:%2").arg(ip).arg(port));
        return {};
    }
    QElapsedTimer clock;
    clock.start();
    // With 1000 ms allowed and 300 spent connecting, 700 remain. The floor of 0 matters because Qt
    // waits without limit on -1.
    const auto left = [&] { return qMax(0, timeoutMs - int(clock.elapsed())); };

    QTcpSocket socket;
    socket.connectToHost(address, quint16(port));
    if (!socket.waitForConnected(left())) {
        SetError(error, socket.errorString());
        return {};
    }
    socket.write(QJsonDocument(request).toJson(QJsonDocument::Compact) + '\n');
    if (!socket.waitForBytesWritten(left())) {
        SetError(error, socket.errorString());
        return {};
    }
    // An answer may arrive in pieces, so reading goes on until a whole line is buffered.
    while (!socket.canReadLine()) {
        if (left() == 0 || !socket.waitForReadyRead(left())) {
            SetError(error, QStringLiteral("no answer"));
            return {};
        }
    }
    const QJsonDocument answer = QJsonDocument::fromJson(socket.readLine());
    if (!answer.isObject()) {
        SetError(error, QStringLiteral("unreadable answer"));
        return {};
    }
    return answer.object();
}

} // namespace

extern "C" Q_DECL_EXPORT const DeviceLinkTransport* HarrierDeskDeviceLinkTransport()
{
    static const DeviceLinkTransport transport{DeviceLinkTransport::kVersion, sizeof(DeviceLinkTransport),
                                               &Exchange};
    return &transport;
}
