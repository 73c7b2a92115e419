#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

class QProcess;

// A real SMTP server on 127.0.0.1 for tests (aiosmtpd run by the system's Python), with a
// self-signed certificate for 127.0.0.1 made in a temporary folder.
class SmtpTestServer
{
public:
    enum Mode
    {
        Plain,          // SMTP with AUTH required
        StartTls,       // STARTTLS required before AUTH
        ImplicitTls,    // TLS from the first byte, AUTH required
        PlainNoAuth,    // offers no AUTH, takes mail without login
        NoStartTls,     // SMTP with AUTH, offers no STARTTLS
        Silent,         // accepts connections and never answers: no greeting, no TLS handshake
        StuckAfterData, // like Plain, but never answers the final "." of a message
        StuckAtQuit     // like Plain, but never answers QUIT
    };
    struct Mail
    {
        QString from;
        QStringList to;
        QByteArray data;
    };

    SmtpTestServer();
    ~SmtpTestServer();
    SmtpTestServer(const SmtpTestServer&) = delete;
    SmtpTestServer& operator=(const SmtpTestServer&) = delete;

    // Before Start: the server answers a message's data only after ReleaseDataReply, so a
    // client is known to be waiting for it.
    void SetHoldDataReply(bool hold) { m_holdDataReply = hold; }
    bool Start(Mode mode, const QString& user, const QString& password);
    void ReleaseDataReply();
    quint16 Port() const;
    QString CertificatePath() const;
    QList<Mail> Messages() const;
    bool WaitForMessages(int count, int timeoutMs);
    // Connections the server has taken, and those that have ended, whichever side closed them.
    bool WaitForOpenedConnections(int count, int timeoutMs);
    int ClosedConnections() const;
    bool WaitForClosedConnections(int count, int timeoutMs);
    void Stop();

private:
    bool MakeCertificate();
    void Drain() const;
    template <typename Done> bool WaitFor(Done done, int timeoutMs);

    QTemporaryDir m_dir;
    std::unique_ptr<QProcess> m_process;
    quint16 m_port = 0;
    bool m_holdDataReply = false;
    mutable QByteArray m_pending;
    mutable QList<Mail> m_messages;
    mutable int m_opened = 0;
    mutable int m_closed = 0;
};
