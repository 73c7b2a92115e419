#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The test mail as it goes on the wire: headers and a short body, CRLF line ends, the
// body dot-stuffing left to libcurl.
QByteArray BuildTestMail(const QString& sender, const QStringList& receivers, const QString& server);
