#pragma once

#include <QJsonObject>
#include <QString>

// The client's line protocol to a device: one JSON object per line each way, one request per
// connection. Blocking, so it may run on any thread, with or without an event loop.
namespace DeviceLink {

constexpr int kAnswerTimeoutMs = 1000;

// The device's answer; an empty object when it could not be reached or did not answer in time,
// and then *error says why.
QJsonObject Exchange(const QString& ip, int port, const QJsonObject& request,
                     int timeoutMs = kAnswerTimeoutMs, QString* error = nullptr);

// A request carrying the login it is made with.
QJsonObject Request(const QString& command, const QString& userName, const QString& password);

} // namespace DeviceLink
