/*
 * Copies the settings record into the job field by field and returns at the first one that fails,
 * so the order of the checks decides which code a record with several problems gets. A refused job
 * is left partly filled. Receivers are appended, so the job must come in fresh. The TLS question
 * comes late because asking it loads the transport plugin.
 */
#include "MailRecordCheck.h"

#include <QFile>
#include <QRegularExpression>

#include "MailTransport.h"

#include <cstring>

namespace {

// A field filled to its last byte has no terminating zero, so the length is bounded by the field
// size.
QString FieldText(const char* field, size_t size)
{
    return QString::fromUtf8(field, int(strnlen(field, size)));
}

// What goes into an SMTP command or a header: no spaces, controls or angle brackets.
bool IsAddress(const QString& address)
{
    static const QRegularExpression pattern(QStringLiteral("^[^\\s<>()\\x00-\\x1f\\x7f,;\"]+$"));
    return pattern.match(address).hasMatch();
}

// Colons let IPv6 addresses through without brackets, which SendSmtpJob adds: "::1" passes,
// "[::1]" does not.
bool IsHostName(const QString& host)
{
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z0-9_.:-]+$"));
    return pattern.match(host).hasMatch();
}

} // namespace

int CheckMailRecord(const tagSMTPConfig& config, const std::string& caFile, bool verifyPeer, SmtpJob* job)
{
    job->server = FieldText(config.szServer, sizeof config.szServer).trimmed();
    job->port = config.iPort;
    if (job->server.isEmpty() || !IsHostName(job->server) || job->port < 1 || job->port > 65535)
        return 2;
    job->user = FieldText(config.szUser, sizeof config.szUser);
    job->password = FieldText(config.szPassword, sizeof config.szPassword);
    // Both or neither: a user without a password is refused, and so is a password without a user.
    if (job->user.trimmed().isEmpty() != job->password.isEmpty())
        return 3;
    // SendSmtpJob logs in whenever the user is not empty, so a name of only spaces has to become
    // empty.
    if (job->user.trimmed().isEmpty())
        job->user.clear();
    job->sender = FieldText(config.szSender, sizeof config.szSender).trimmed();
    if (!IsAddress(job->sender))
        return 4;
    // "a;b;" splits into "a", "b" and an empty entry, which is skipped.
    const QStringList receivers = FieldText(config.szReceivers, kSMTPReceiverBytes).split(QLatin1Char(';'));
    for (const QString& entry : receivers) {
        const QString receiver = entry.trimmed();
        if (receiver.isEmpty())
            continue;
        if (!IsAddress(receiver))
            return 5;
        job->receivers << receiver;
    }
    if (job->receivers.isEmpty())
        return 5;
    job->encryption = config.iEncryption;
    if (job->encryption < 0 || job->encryption > 2)
        return 1;
    const int tlsFailure = job->encryption == 2 ? 6 : 7;
    if (job->encryption != 0 && !MailTransportHasTls(job->encryption == 2 ? "smtps" : "smtp"))
        return tlsFailure;
    job->verifyPeer = verifyPeer;
    if (job->encryption != 0 && !caFile.empty()) {
        QFile file(QString::fromStdString(caFile));
        if (!file.open(QIODevice::ReadOnly))
            return tlsFailure;
        job->extraCa = file.readAll();
        if (!job->extraCa.contains("-----BEGIN CERTIFICATE-----"))
            return tlsFailure;
    }
    return 0;
}
