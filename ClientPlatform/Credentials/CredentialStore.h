#pragma once

#include "HarrierDeskClientExport.h"

#include <QString>

// Secrets in the platform's credential store (Secret Service, Keychain, Credential
// Manager) under one service name. Each call waits for its job in a local event loop.
class HDCLIENT_EXPORT CredentialStore
{
public:
    enum class Status
    {
        Ok,
        NotFound,   // the store answered but holds nothing under the key
        Unavailable // no store could be reached, or it refused
    };

    explicit CredentialStore(QString service = QStringLiteral("Harrier-Desk"));

    Status Read(const QString& key, QString* secret) const;
    Status Write(const QString& key, const QString& secret) const;
    Status Remove(const QString& key) const;

    // Test seam: while set, every call answers Unavailable without reaching the platform, as
    // when the client starts before the platform's secret service.
    static void SetUnreachable(bool unreachable);

private:
    QString m_service;
};
