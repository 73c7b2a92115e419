/*
 * Runs a Python SMTP server script as a child process and talks to it over its standard streams.
 * Start makes a fresh certificate, launches the script and reads a first line that names the port;
 * after that the child's output is a log of lines for connections and mails. Drain turns those
 * lines into counters and messages, and since the getters and the waits call it, the log is parsed
 * on demand. Stop ends the child but keeps what was collected, so totals run on when the same
 * object is started again.
 */
#include "SmtpTestServer.h"

#include <QDeadlineTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QtDebug>

namespace {

// The word the script gets after --mode.
const char* modeName(SmtpTestServer::Mode mode)
{
    switch (mode) {
    case SmtpTestServer::Plain:
        return "plain";
    case SmtpTestServer::StartTls:
        return "starttls";
    case SmtpTestServer::ImplicitTls:
        return "implicit";
    case SmtpTestServer::PlainNoAuth:
        return "plain-noauth";
    case SmtpTestServer::NoStartTls:
        return "nostarttls";
    case SmtpTestServer::Silent:
        return "silent";
    case SmtpTestServer::StuckAfterData:
        return "stuck-after-data";
    case SmtpTestServer::StuckAtQuit:
        return "stuck-at-quit";
    }
    // Reached only by a value outside the enum. The switch has no default label, so a compiler can
    // warn when a new mode is left out.
    return "plain";
}

} // namespace

// Defined here and not in the header, which only forward-declares QProcess: unique_ptr needs the
// full type to delete it.
SmtpTestServer::SmtpTestServer() = default;

SmtpTestServer::~SmtpTestServer()
{
    // Ends the child while m_dir, which holds its certificate and key, still exists; members are
    // destroyed after this body.
    Stop();
}

bool SmtpTestServer::MakeCertificate()
{
    QProcess openssl;
    // With both channels merged, the readAll in the warning below also carries what openssl wrote
    // to its error stream.
    openssl.setProcessChannelMode(QProcess::MergedChannels);
    // -nodes leaves the key without a passphrase, so nothing has to prompt for one. The address is
    // also given as a subjectAltName, where TLS clients look for the host they connected to.
    openssl.start(QStringLiteral("openssl"),
                  {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                   QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                   QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"),
                   QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"),
                   QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-addext"),
                   QStringLiteral("subjectAltName=IP:127.0.0.1,DNS:localhost"), QStringLiteral("-keyout"),
                   m_dir.filePath(QStringLiteral("key.pem")), QStringLiteral("-out"), CertificatePath()});
    // waitForFinished also returns false when openssl could not be started, so a machine without
    // it ends up here too.
    if (!openssl.waitForFinished(30000) || openssl.exitStatus() != QProcess::NormalExit ||
        openssl.exitCode() != 0) {
        qWarning() << "SmtpTestServer: openssl failed:" << openssl.readAll();
        return false;
    }
    return true;
}

bool SmtpTestServer::Start(Mode mode, const QString& user, const QString& password)
{
    Stop();
    if (!m_dir.isValid() || !MakeCertificate())
        return false;
    m_process = std::make_unique<QProcess>();
    // Only the error stream is passed on to the test's own; standard output stays readable here
    // because it carries the protocol lines.
    m_process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QStringList arguments{QStringLiteral(HARRIER_SMTP_TEST_SERVER_SCRIPT),
                          QStringLiteral("--mode"),
                          QString::fromLatin1(modeName(mode)),
                          QStringLiteral("--user"),
                          user,
                          QStringLiteral("--password"),
                          password,
                          QStringLiteral("--cert"),
                          CertificatePath(),
                          QStringLiteral("--key"),
                          m_dir.filePath(QStringLiteral("key.pem"))};
    if (m_holdDataReply)
        arguments << QStringLiteral("--hold-data");
    m_process->start(QStringLiteral("/usr/bin/python3"), arguments);
    if (!m_process->waitForStarted(10000)) {
        qWarning() << "SmtpTestServer: python3 did not start:" << m_process->errorString();
        Stop();
        return false;
    }
    const QDeadlineTimer deadline(20000);
    // Waits for a whole line, since the first chunk may end in the middle of it. One deadline
    // covers all rounds, so output arriving in pieces does not extend the 20 seconds.
    while (!m_process->canReadLine()) {
        if (deadline.hasExpired() || !m_process->waitForReadyRead(int(deadline.remainingTime()))) {
            qWarning() << "SmtpTestServer: the server did not report its port";
            Stop();
            return false;
        }
    }
    const QByteArray line = m_process->readLine().trimmed();
    if (!line.startsWith("PORT ")) {
        qWarning() << "SmtpTestServer: unexpected first line" << line;
        Stop();
        return false;
    }
    // "PORT 40213" gives "40213" from position 5 on, so 40213. Text that is no number gives 0,
    // which Start reports as a failure.
    m_port = quint16(line.mid(5).toUInt());
    return m_port != 0;
}

void SmtpTestServer::ReleaseDataReply()
{
    if (m_process) {
        m_process->write("RELEASE\n");
        // Pushes the line out now; otherwise it would stay in QProcess's buffer until an event
        // loop runs.
        m_process->waitForBytesWritten(5000);
    }
}

quint16 SmtpTestServer::Port() const
{
    return m_port;
}

QString SmtpTestServer::CertificatePath() const
{
    return m_dir.filePath(QStringLiteral("cert.pem"));
}

// Const so that the getters can call it, which is why the fields it fills are mutable. It takes
// only what has already arrived and does not wait.
void SmtpTestServer::Drain() const
{
    if (!m_process)
        return;
    // Output can stop in the middle of a line, so it is collected first and cut at line ends.
    // "OPEN\nCLO" counts one opened connection and leaves "CLO" for the next call to complete.
    m_pending += m_process->readAllStandardOutput();
    int end;
    while ((end = m_pending.indexOf('\n')) >= 0) {
        const QByteArray line = m_pending.left(end).trimmed();
        m_pending.remove(0, end + 1);
        if (line == "OPEN")
            ++m_opened;
        if (line == "CLOSED")
            ++m_closed;
        if (!line.startsWith("MAIL "))
            continue;
        const QJsonObject record = QJsonDocument::fromJson(line.mid(5)).object();
        Mail mail;
        mail.from = record.value(QStringLiteral("from")).toString();
        const QJsonArray to = record.value(QStringLiteral("to")).toArray();
        for (const QJsonValue& receiver : to)
            mail.to << receiver.toString();
        // The message travels as base64 inside the JSON, so line breaks and raw bytes in it cannot
        // break the one-line record.
        mail.data = QByteArray::fromBase64(record.value(QStringLiteral("data")).toString().toLatin1());
        m_messages << mail;
    }
}

QList<SmtpTestServer::Mail> SmtpTestServer::Messages() const
{
    Drain();
    return m_messages;
}

int SmtpTestServer::ClosedConnections() const
{
    Drain();
    return m_closed;
}

// Drains before the first check, so a condition already met succeeds even with a timeout of 0. It
// blocks the thread without running its event loop: a client that needs that loop makes no
// progress meanwhile.
template <typename Done> bool SmtpTestServer::WaitFor(Done done, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    Drain();
    while (!done()) {
        if (!m_process || deadline.hasExpired())
            return false;
        // At least 1 ms, because the time left may reach 0 after the check above, and a deadline
        // without end reports -1, which QProcess would take as waiting forever.
        m_process->waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime())));
        Drain();
    }
    return true;
}

bool SmtpTestServer::WaitForMessages(int count, int timeoutMs)
{
    // Counts from the object's construction, not from this call: to wait for one more mail, pass
    // the number already there plus one.
    return WaitFor([&] { return m_messages.size() >= count; }, timeoutMs);
}

bool SmtpTestServer::WaitForOpenedConnections(int count, int timeoutMs)
{
    return WaitFor([&] { return m_opened >= count; }, timeoutMs);
}

bool SmtpTestServer::WaitForClosedConnections(int count, int timeoutMs)
{
    return WaitFor([&] { return m_closed >= count; }, timeoutMs);
}

void SmtpTestServer::Stop()
{
    if (!m_process)
        return;
    Drain();
    // The end of its input is the child's signal to finish; it is killed only if it has not done
    // so after 5 seconds.
    m_process->closeWriteChannel();
    if (!m_process->waitForFinished(5000)) {
        m_process->kill();
        m_process->waitForFinished(5000);
    }
    // Picks up lines written while the child was ending. This must come before the reset, since
    // Drain does nothing without a process.
    Drain();
    m_process.reset();
    m_port = 0;
}
