/*
 * Builds the test mail as one byte array: header lines, a blank line, then the translated body.
 * SendSmtpJob hands these bytes to libcurl and announces their size as the upload size. Sender and
 * receivers are placed between angle brackets unchanged, so they must have passed CheckMailRecord
 * first.
 */
#include "MailMessage.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QLocale>
#include <QUuid>

namespace {

// Header text outside ASCII goes as an RFC 2047 encoded word.
QByteArray HeaderText(const QString& text)
{
    // One byte of 0x80 or more encodes the whole text, otherwise it goes out unchanged: "ü" is C3
    // BC and becomes "=?UTF-8?B?w7w=?=".
    const QByteArray utf8 = text.toUtf8();
    for (const char c : utf8) {
        if (static_cast<unsigned char>(c) >= 0x80)
            return "=?UTF-8?B?" + utf8.toBase64() + "?=";
    }
    return utf8;
}

// RFC 5322 date, always in English whatever the client's language.
QByteArray MailDate()
{
    const QDateTime now = QDateTime::currentDateTime();
    // In minutes, with the sign written separately so that both divisions work on the absolute
    // value: -12600 seconds give -210, written as "-0330".
    const int offset = now.offsetFromUtc() / 60;
    const QString zone = QStringLiteral("%1%2%3")
                             .arg(offset < 0 ? QLatin1Char('-') : QLatin1Char('+'))
                             .arg(qAbs(offset) / 60, 2, 10, QLatin1Char('0'))
                             .arg(qAbs(offset) % 60, 2, 10, QLatin1Char('0'));
    return QLocale::c().toString(now, QStringLiteral("ddd, dd MMM yyyy HH:mm:ss ")).toLatin1() +
           zone.toLatin1();
}

} // namespace

QByteArray BuildTestMail(const QString& sender, const QStringList& receivers, const QString& server)
{
    const QString subject = QCoreApplication::translate("NetApp", "Harrier-Desk test mail");
    const QString body =
        QCoreApplication::translate(
            "NetApp", "This is a test mail from Harrier-Desk. The alarm mail settings for server %1 work.")
            .arg(server);
    // The part after the last @; a sender without one gets a name under the reserved .invalid
    // domain.
    const QByteArray domain = sender.contains(QLatin1Char('@'))
                                  ? sender.section(QLatin1Char('@'), -1).toUtf8()
                                  : QByteArray("harrier-desk.invalid");

    QByteArray mail;
    mail += "Date: " + MailDate() + "\r\n";
    mail += "Message-ID: <" + QUuid::createUuid().toByteArray(QUuid::WithoutBraces) + "@" + domain + ">\r\n";
    mail += "From: <" + sender.toUtf8() + ">\r\n";
    QByteArrayList to;
    for (const QString& receiver : receivers)
        to << "<" + receiver.toUtf8() + ">";
    mail += "To: " + to.join(", ") + "\r\n";
    mail += "Subject: " + HeaderText(subject) + "\r\n";
    mail += "MIME-Version: 1.0\r\n";
    mail += "Content-Type: text/plain; charset=UTF-8\r\n";
    mail += "Content-Transfer-Encoding: 8bit\r\n";
    // The empty line ends the headers; without it the body would be read as more of them.
    mail += "\r\n";
    mail += body.toUtf8() + "\r\n";
    return mail;
}
