/*
 * Drives the mail library against local test servers and checks both ways it answers: the return
 * value of SMTP_Test(), where non-zero means that no test was started, and the result handed to
 * the callback later. The two use separate code series: 4 is a bad sender when returned, but a
 * refused login when called back. Most tests go through RunTest(), which sets the record,
 * registers an Inbox and waits. Settings outlast a single test, so cleanup() resets the TLS
 * options and the time limit, and the first two tests depend on the declaration order in which Qt
 * Test runs them.
 */
#include "MailTestRecord.h"
#include "NetApp.h"
#include "SmtpTestServer.h"
#include "SmtpTransfer.h"

#include <QTcpServer>
#include <QtTest>

#include <cstring>

namespace {

// Listening on port 0 lets the system pick a free port; once the probe is closed, a connection to
// that port is refused.
quint16 ClosedPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}

constexpr int kResultTimeoutMs = 75000; // above the library's own 60 s limit

} // namespace

// Lets the enum be stored in a QVariant, which addColumn and QFETCH need.
Q_DECLARE_METATYPE(SmtpTestServer::Mode)

class tst_NetApp : public QObject
{
    Q_OBJECT

private:
    // Runs one test against the record; its one result, or a code below -1000 when it
    // did not start or gave no result.
    static Result RunTest(const tagSMTPConfig& config, int timeoutMs = kResultTimeoutMs)
    {
        Inbox inbox;
        SMTP_SetMailConfig(&config, true);
        SMTP_AddMessageCallBack(&Inbox::CallBack, &inbox, true);
        const int started = SMTP_Test();
        // The wait is skipped when SMTP_Test() refuses, since no result follows then.
        const bool answered = started == 0 && QTest::qWaitFor([&] { return inbox.Count() > 0; }, timeoutMs);
        // The inbox lives on this stack frame, so it is unregistered before either return.
        SMTP_AddMessageCallBack(&Inbox::CallBack, &inbox, false);
        // A refusal with 3 gives -2003, and a started test without a result in time gives -2000,
        // so neither passes for a code of the library.
        if (!answered)
            return {-2000 - started, QString()};
        QTest::qWait(50); // a second result would be a fault
        // Two results give -1002, which fails the caller's comparison even if the first one was
        // right.
        return inbox.Count() == 1 ? inbox.First() : Result{-1000 - inbox.Count(), QString()};
    }

private slots:
    void cleanup()
    {
        // Runs after each data row, also a failed one, so that a CA file, switched-off
        // verification or the 1 s limit does not reach the next.
        SMTP_SetTlsOptions("", true);
        SetSmtpTimeLimit(std::chrono::seconds(60));
    }

    void recordBeforeAnySettingsIsZero()
    {
        // Runs first: nothing set yet.
        tagSMTPConfig config;
        // Filled with a non-zero pattern first, so the zeros found below must have been written by
        // the call.
        std::memset(&config, 0xAB, sizeof config);
        QCOMPARE(SMTP_GetMailConfig(&config), 0);
        const tagSMTPConfig zero{};
        QVERIFY(std::memcmp(&config, &zero, sizeof config) == 0);
        QCOMPARE(SMTP_Test(), 1);
    }

    // libcurl and the TLS library come with the first test mail, not with the client library:
    // a client that sends none never holds them. Runs before any test mail.
    void curlIsLoadedWithTheFirstTestMail()
    {
        // The maps file names each library mapped into this process, so the name shows up once
        // libcurl is loaded.
        const auto loaded = [] {
            QFile maps(QStringLiteral("/proc/self/maps"));
            return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libcurl");
        };
        if (!QFileInfo::exists(QStringLiteral("/proc/self/maps")))
            QSKIP("no /proc on this platform");
        const tagSMTPConfig record = Record(2525, 1);
        QCOMPARE(SMTP_SetMailConfig(&record, true), 0);
        QVERIFY(!loaded());
        // Only the start counts here. No inbox is registered yet, so the result goes nowhere,
        // however the attempt ends.
        QCOMPARE(SMTP_Test(), 0);
        QVERIFY(loaded());
    }

    void getReturnsTheRecordLastSet()
    {
        tagSMTPConfig first = Record(2525, 1);
        Put(first.szPassword, sizeof first.szPassword,
            QStringLiteral("abcdefghijklmnopqrstuvwxyz012345")); // fills the field
        SMTP_SetMailConfig(&first, false);
        tagSMTPConfig out;
        QCOMPARE(SMTP_GetMailConfig(&out), 0);
        // Compares the whole record: the password has no terminator inside its field, so copying
        // it as a C string would not be enough.
        QVERIFY(std::memcmp(&out, &first, sizeof out) == 0);
    }

    void recordProblemsAreReportedAtOnce_data()
    {
        // Each row replaces one field of a valid record by value. The expected code names the
        // group at fault: 2 server or port, 3 login, 4 sender, 5 receivers, 6 and 7 the CA file.
        QTest::addColumn<QByteArray>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("encryption");
        QTest::addColumn<int>("code");
        QTest::newRow("no server") << QByteArray("server") << QString() << 0 << 2;
        QTest::newRow("server with a path") << QByteArray("server") << QStringLiteral("host/x?y") << 0 << 2;
        QTest::newRow("port 0") << QByteArray("port") << QStringLiteral("0") << 0 << 2;
        QTest::newRow("port too high") << QByteArray("port") << QStringLiteral("65536") << 0 << 2;
        // User and password belong together: leaving out either one gives 3.
        QTest::newRow("user without password") << QByteArray("password") << QString() << 0 << 3;
        QTest::newRow("password without user") << QByteArray("user") << QString() << 0 << 3;
        QTest::newRow("no sender") << QByteArray("sender") << QString() << 0 << 4;
        // SMTP commands end at a line break, so the rest of this sender would reach the server as
        // a command of its own.
        QTest::newRow("sender with a line break")
            << QByteArray("sender") << QStringLiteral("a@b\r\nRCPT TO:<x@y>") << 0 << 4;
        // Separators alone hold no address, so the list counts as empty.
        QTest::newRow("no receiver") << QByteArray("receivers") << QStringLiteral(";;") << 0 << 5;
        // One bad entry refuses the whole list, although a@b stands before it.
        QTest::newRow("receiver with brackets")
            << QByteArray("receivers") << QStringLiteral("a@b;<c@d>;") << 0 << 5;
        // The same missing file gives 6 with encryption 2 and 7 with encryption 1.
        QTest::newRow("implicit TLS, CA file missing")
            << QByteArray("ca") << QStringLiteral("/nonexistent.pem") << 2 << 6;
        QTest::newRow("STARTTLS, CA file missing")
            << QByteArray("ca") << QStringLiteral("/nonexistent.pem") << 1 << 7;
    }

    void recordProblemsAreReportedAtOnce()
    {
        QFETCH(QByteArray, field);
        QFETCH(QString, value);
        QFETCH(int, encryption);
        QFETCH(int, code);
        tagSMTPConfig config = Record(2525, encryption);
        const auto clear = [&](char* f, size_t size) {
            std::memset(f, 0, size);
            Put(f, size, value);
        };
        if (field == "server")
            clear(config.szServer, sizeof config.szServer);
        else if (field == "port")
            config.iPort = value.toInt();
        else if (field == "user")
            clear(config.szUser, sizeof config.szUser);
        else if (field == "password")
            clear(config.szPassword, sizeof config.szPassword);
        else if (field == "sender")
            clear(config.szSender, sizeof config.szSender);
        else if (field == "receivers")
            clear(config.szReceivers, sizeof config.szReceivers);
        else if (field == "ca")
            SMTP_SetTlsOptions(value.toUtf8().constData(), true);
        Inbox inbox;
        SMTP_SetMailConfig(&config, true);
        SMTP_AddMessageCallBack(&Inbox::CallBack, &inbox, true);
        QCOMPARE(SMTP_Test(), code);
        SMTP_AddMessageCallBack(&Inbox::CallBack, &inbox, false);
        // A refused record is reported by the return value alone; the callback stays silent.
        QCOMPARE(inbox.Count(), 0);
    }

    void sendsTheTestMail_data()
    {
        QTest::addColumn<SmtpTestServer::Mode>("mode");
        QTest::addColumn<int>("encryption");
        QTest::addColumn<bool>("verify");
        QTest::newRow("plain") << SmtpTestServer::Plain << 0 << true;
        QTest::newRow("STARTTLS") << SmtpTestServer::StartTls << 1 << true;
        QTest::newRow("implicit TLS") << SmtpTestServer::ImplicitTls << 2 << true;
        QTest::newRow("implicit TLS, verification off") << SmtpTestServer::ImplicitTls << 2 << false;
    }

    void sendsTheTestMail()
    {
        QFETCH(SmtpTestServer::Mode, mode);
        QFETCH(int, encryption);
        QFETCH(bool, verify);
        SmtpTestServer server;
        QVERIFY(server.Start(mode, kUser, kPassword));
        // Verification off needs no CA; otherwise the test's certificate is the extra CA.
        SMTP_SetTlsOptions(verify ? server.CertificatePath().toUtf8().constData() : "", verify);

        const Result result = RunTest(Record(server.Port(), encryption));
        QCOMPARE(result.code, 0);
        QVERIFY(server.WaitForMessages(1, 10000));
        const SmtpTestServer::Mail mail = server.Messages().first();
        QCOMPARE(mail.from, kSender);
        // The semicolon list must arrive as separate envelope recipients, in the same order.
        QCOMPARE(mail.to, kReceivers);

        const int split = mail.data.indexOf("\r\n\r\n");
        QVERIFY(split > 0);
        // The first blank line ends the headers. Keeping 2 bytes of it leaves the last header its
        // CRLF, so the searches for whole lines below can match that one too.
        const QByteArray headers = mail.data.left(split + 2);
        // With each CRLF pair removed, a line feed that remains was a bare one. The copy keeps
        // headers intact, as replace() works in place.
        QVERIFY(!QByteArray(headers).replace("\r\n", "").contains('\n')); // CRLF only
        QVERIFY(headers.contains("\r\nFrom: <desk@example.com>\r\n"));
        QVERIFY(headers.contains("\r\nTo: <guard@example.com>, <chief@example.org>\r\n"));
        // The first header has no CRLF in front of it, hence the separate startsWith().
        for (const char* name : {"Date: ", "Message-ID: <", "Subject: "})
            QVERIFY2(headers.startsWith(name) || headers.contains(QByteArray("\r\n") + name), name);
        // "Date: " is 6 characters long; the value runs from there to the next carriage return.
        QVERIFY(QDateTime::fromString(
                    QString::fromLatin1(headers.mid(headers.indexOf("Date: ") + 6).split('\r').first()),
                    Qt::RFC2822Date)
                    .isValid());
        // The body starts at split + 4, so it must be longer than 2 bytes: a lone CRLF does not
        // count.
        QVERIFY(mail.data.size() > split + 6); // a body
    }

    void failuresAreReported_data()
    {
        QTest::addColumn<SmtpTestServer::Mode>("mode");
        QTest::addColumn<int>("encryption");
        QTest::addColumn<bool>("trustCertificate");
        QTest::addColumn<QString>("password");
        QTest::addColumn<int>("code");
        const QString wrong = QStringLiteral("wrong");
        QTest::newRow("plain, wrong password") << SmtpTestServer::Plain << 0 << true << wrong << 4;
        QTest::newRow("STARTTLS, wrong password") << SmtpTestServer::StartTls << 1 << true << wrong << 4;
        QTest::newRow("implicit TLS, wrong password")
            << SmtpTestServer::ImplicitTls << 2 << true << wrong << 4;
        QTest::newRow("STARTTLS, untrusted certificate")
            << SmtpTestServer::StartTls << 1 << false << kPassword << 5;
        QTest::newRow("implicit TLS, untrusted certificate")
            << SmtpTestServer::ImplicitTls << 2 << false << kPassword << 5;
        // Never sent in the clear instead.
        QTest::newRow("STARTTLS not offered") << SmtpTestServer::NoStartTls << 1 << true << kPassword << 5;
        // Never sent without the login instead.
        QTest::newRow("login not offered") << SmtpTestServer::PlainNoAuth << 0 << true << kPassword << 1;
    }

    void failuresAreReported()
    {
        QFETCH(SmtpTestServer::Mode, mode);
        QFETCH(int, encryption);
        QFETCH(bool, trustCertificate);
        QFETCH(QString, password);
        QFETCH(int, code);
        SmtpTestServer server;
        QVERIFY(server.Start(mode, kUser, kPassword));
        // Without the server's certificate as extra CA, verification has nothing to trust it by,
        // and the TLS rows must end with 5.
        SMTP_SetTlsOptions(trustCertificate ? server.CertificatePath().toUtf8().constData() : "", true);

        QCOMPARE(RunTest(Record(server.Port(), encryption, password)).code, code);
        // Gives a mail that was sent despite the reported failure 500 ms to show up.
        QVERIFY(!server.WaitForMessages(1, 500));
    }

    void connectionRefused_data()
    {
        QTest::addColumn<int>("encryption");
        QTest::newRow("plain") << 0;
        QTest::newRow("implicit TLS") << 2;
    }

    void connectionRefused()
    {
        QFETCH(int, encryption);
        // A refused connection gives 2, the code that a time-out gives as well.
        QCOMPARE(RunTest(Record(ClosedPort(), encryption)).code, 2);
    }

    // A server that stops answering in any phase ends the test within the time limit. The
    // limit is shortened to 1 s; a result after more than 12 s means a phase escaped it
    // (libcurl's own bounds are 15 s for the connection and 120 s for a reply).
    void timeLimitCoversEveryPhase_data()
    {
        QTest::addColumn<SmtpTestServer::Mode>("mode");
        QTest::addColumn<int>("encryption");
        // Mails the server holds at the end; this tells a stop before the mail data from one after
        // it.
        QTest::addColumn<int>("messages");
        QTest::addColumn<int>("code");
        QTest::newRow("no greeting") << SmtpTestServer::Silent << 0 << 0 << 2;
        QTest::newRow("no TLS handshake") << SmtpTestServer::Silent << 2 << 0 << 2;
        // The server has the mail, but without its reply the library cannot count it as accepted:
        // one message, yet code 2.
        QTest::newRow("no reply to the final dot") << SmtpTestServer::StuckAfterData << 0 << 1 << 2;
        // The mail was taken: a server that hangs on the good-bye does not make it a failure.
        QTest::newRow("no reply to QUIT") << SmtpTestServer::StuckAtQuit << 0 << 1 << 0;
    }

    void timeLimitCoversEveryPhase()
    {
        QFETCH(SmtpTestServer::Mode, mode);
        QFETCH(int, encryption);
        QFETCH(int, messages);
        QFETCH(int, code);
        SmtpTestServer server;
        QVERIFY(server.Start(mode, kUser, kPassword));
        SMTP_SetTlsOptions("", false);
        SetSmtpTimeLimit(std::chrono::seconds(1));
        // If the limit misses a phase, no result comes within 12 s and RunTest() returns -2000,
        // which matches no row.
        const Result result = RunTest(Record(server.Port(), encryption), 12000);
        QCOMPARE(result.code, code);
        QCOMPARE(server.Messages().size(), messages); // the phase the server stopped in
        // The library hung up; it does not leave the line to the server.
        QVERIFY(server.WaitForClosedConnections(1, 10000));
    }

    void resultGoesOnlyToTheHostThatStartedTheTest()
    {
        SmtpTestServer server;
        QVERIFY(server.Start(SmtpTestServer::Plain, kUser, kPassword));
        Inbox starter;
        Inbox later;
        const tagSMTPConfig config = Record(server.Port(), 0);
        SMTP_SetMailConfig(&config, true);
        SMTP_AddMessageCallBack(&Inbox::CallBack, &starter, true);
        QCOMPARE(SMTP_Test(), 0);
        // Another host takes over the library while the mail is on its way.
        SMTP_AddMessageCallBack(&Inbox::CallBack, &later, true);
        // Points to a closed port: if the running mail picked up this record, the starter would
        // get 2 instead of 0.
        tagSMTPConfig other = Record(ClosedPort(), 0);
        SMTP_SetMailConfig(&other, true);

        QTRY_COMPARE_WITH_TIMEOUT(starter.Count(), 1, kResultTimeoutMs);
        QCOMPARE(starter.First().code, 0);
        QVERIFY(server.WaitForMessages(1, 10000));
        // Checked only after the starter has its result; earlier, an empty inbox would prove
        // nothing.
        QCOMPARE(later.Count(), 0);
        // Both inboxes are local, so both are unregistered before they go.
        SMTP_AddMessageCallBack(&Inbox::CallBack, &starter, false);
        SMTP_AddMessageCallBack(&Inbox::CallBack, &later, false);
    }
};

QTEST_GUILESS_MAIN(tst_NetApp)
#include "tst_NetApp.moc"
