// Test mails sent through the event page's "Email Test" button to a real SMTP server on this
// machine, with and without TLS, and the notice the operator sees for each outcome.
#include "LxMessageBox.h"
#include "LxMessageNotify.h"
#include "OperatorSeams.h"
#include "PendingNotices.h"
#include "QSystem.h"
#include "QSystemEventCfg.h"
#include "SmtpTestServer.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <atomic>

namespace {

// Set once the event page has dropped a result for a page that is gone; the mail library
// logs from its own thread.
std::atomic_bool droppedResult{false};
// Null until qInstallMessageHandler has returned, so a message logged in that short gap is still
// matched but not passed on. Atomic because the mail library's thread reads it while the test's
// thread stores it.
std::atomic<QtMessageHandler> previousHandler{nullptr};

// Both ends of the text must match, so other messages of the event page, or another component's
// "dropped", do not set the flag. Matching or not, the message then goes on to the previous
// handler, so the test log still shows it.
void noticeDroppedResults(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.startsWith(QLatin1String("QSystemEventCfg:")) && message.endsWith(QLatin1String("dropped")))
        droppedResult = true;
    if (const QtMessageHandler previous = previousHandler)
        previous(type, context, message);
}

// Fills the singleton store with an account whose user and password equal those the tests start
// SmtpTestServer with. Encryption is set to 0 here, so a test that wants another type has to set
// it after this call.
void storeMailAccount(quint16 port)
{
    QSystem* store = QSystem::GetInstance();
    store->bSMTPEnable = true;
    store->strSMTPServer = QStringLiteral("127.0.0.1");
    store->iSMTPPort = port;
    store->strSMTPUser = QStringLiteral("alice");
    store->strSMTPPassword = QStringLiteral("s3cret");
    store->strSMTPSender = QStringLiteral("alarm@desk.example");
    store->lstSMTPReceivers = QStringList{QStringLiteral("bob@example.com")};
    store->iSMTPEncryptType = 0;
}

} // namespace

class tst_QSystemMailTest : public QObject
{
    Q_OBJECT

private:
    OperatorSeams m_seams;

    static QLineEdit* edit(QWidget* page, const char* name)
    {
        return page->findChild<QLineEdit*>(QLatin1String(name));
    }

private slots:
    // Qt Test runs this before each data row, so notices recorded by one row do not count in the
    // next. The tests write straight into the singleton store, hence the LoadConfing call.
    void init()
    {
        m_seams.Reset();
        QSystem::GetInstance()->LoadConfing();
    }

    void cleanup() { DeletePendingNotices(); }

    // The library refuses the record at once: the operator hears why, and no result follows.
    void immediateFailureReachesTheOperator_data()
    {
        QTest::addColumn<int>("encryption");
        QTest::addColumn<QString>("caFile");
        QTest::addColumn<QString>("notice");
        QTest::newRow("STARTTLS, CA file missing") << 1 << "/nonexistent/ca.pem"
                                                   << "Failed to set email TLS encryption!";
        QTest::newRow("TLS, CA file missing") << 2 << "/nonexistent/ca.pem"
                                              << "Failed to set email SSL encryption!";
    }

    void immediateFailureReachesTheOperator()
    {
        QFETCH(int, encryption);
        QFETCH(QString, caFile);
        QFETCH(QString, notice);
        storeMailAccount(2525);
        QSystem* store = QSystem::GetInstance();
        store->iSMTPEncryptType = encryption;
        store->strSMTPCAFile = caFile;
        QSystemEventCfg page;
        page.Load();
        QTest::mouseClick(page.findChild<QPushButton*>(QStringLiteral("btnTest")), Qt::LeftButton);
        // Compared straight after the click with no waiting, so the notice must be raised during
        // the click itself. The second comparison, after queued events have run, would catch a
        // later result added to the list.
        QCOMPARE(m_seams.notices, QStringList{notice});
        QCoreApplication::processEvents();
        QCOMPARE(m_seams.notices, QStringList{notice});
    }

    // The page is closed while the server still holds its answer: the result is dropped.
    void resultForAClosedPageIsDropped()
    {
        SmtpTestServer server;
        // Set before the server starts, so the answer to the mail data cannot go out before the
        // page is deleted.
        server.SetHoldDataReply(true);
        QVERIFY(server.Start(SmtpTestServer::Plain, QStringLiteral("alice"), QStringLiteral("s3cret")));
        storeMailAccount(server.Port());

        auto* page = new QSystemEventCfg;
        page->Load();
        QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("btnTest")), Qt::LeftButton);
        QVERIFY(server.WaitForMessages(1, 60000)); // the library now waits for the server's answer
        delete page;

        // Order matters: the flag is cleared, then the handler installed, and only then is the
        // answer released. Releasing earlier could let the message pass before anyone listens, and
        // clearing later could wipe out a hit.
        droppedResult = false;
        previousHandler = qInstallMessageHandler(noticeDroppedResults);
        server.ReleaseDataReply();
        QTRY_VERIFY_WITH_TIMEOUT(droppedResult, 60000);
        qInstallMessageHandler(previousHandler);
        QCoreApplication::processEvents();
        QVERIFY(m_seams.notices.isEmpty());
    }

    // Each row pairs a server mode with the client's encryption number: Plain with 0, StartTls
    // with 1, ImplicitTls with 2. The three failing rows each differ from a working one in a
    // single input: the typed password, the running server, or the trust in its certificate.
    void testMailReportsItsOutcome_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("encryption");
        QTest::addColumn<bool>("trustServer");
        QTest::addColumn<QString>("typedPassword");
        QTest::addColumn<bool>("serverRunning");
        QTest::addColumn<QString>("notice");
        const QString ok = QStringLiteral("Email test successful!");
        QTest::newRow("plain") << int(SmtpTestServer::Plain) << 0 << false << "s3cret" << true << ok;
        QTest::newRow("starttls") << int(SmtpTestServer::StartTls) << 1 << true << "s3cret" << true << ok;
        QTest::newRow("implicit tls")
            << int(SmtpTestServer::ImplicitTls) << 2 << true << "s3cret" << true << ok;
        QTest::newRow("wrong password")
            << int(SmtpTestServer::Plain) << 0 << false << "wrong" << true << "Invalid Password!";
        QTest::newRow("connection refused")
            << int(SmtpTestServer::Plain) << 0 << false << "s3cret" << false << "Failed to connect!";
        QTest::newRow("untrusted certificate")
            << int(SmtpTestServer::StartTls) << 1 << false << "s3cret" << true << "SSLUnauthorized!";
    }

    void testMailReportsItsOutcome()
    {
        QFETCH(int, mode);
        QFETCH(int, encryption);
        QFETCH(bool, trustServer);
        QFETCH(QString, typedPassword);
        QFETCH(bool, serverRunning);
        QFETCH(QString, notice);

        SmtpTestServer server;
        // The server expects "s3cret" in every row, while typedPassword goes only into the store;
        // with "wrong" the two differ and the login is refused.
        QVERIFY(server.Start(SmtpTestServer::Mode(mode), QStringLiteral("alice"), QStringLiteral("s3cret")));
        // Read while the server runs, because the refused row still needs the number of a port
        // that has just been closed.
        const quint16 port = server.Port();
        if (!serverRunning)
            server.Stop(); // nothing listens on the port any more

        QSystem* store = QSystem::GetInstance();
        // Only trusted rows name the server's own certificate as CA file. Verification stays on
        // for all rows, so the untrusted row ends in "SSLUnauthorized!".
        store->strSMTPCAFile = trustServer ? server.CertificatePath() : QString();
        store->bSMTPVerifyCertificate = true;
        store->bSMTPEnable = true;
        store->strSMTPServer = QStringLiteral("127.0.0.1");
        store->iSMTPPort = port;
        store->strSMTPUser = QStringLiteral("alice");
        store->strSMTPPassword = typedPassword;
        store->strSMTPSender = QStringLiteral("alarm@desk.example");
        store->lstSMTPReceivers =
            QStringList{QStringLiteral("bob@example.com"), QStringLiteral("carol@example.com")};
        store->iSMTPEncryptType = encryption;

        QSystemEventCfg page;
        page.Load();
        QCOMPARE(edit(&page, "edtPort")->text(), QString::number(port));
        QTest::mouseClick(page.findChild<QPushButton*>(QStringLiteral("btnTest")), Qt::LeftButton);
        // The result arrives through the event loop, so the test polls for the first notice; the
        // whole list must then equal that one entry.
        QTRY_VERIFY_WITH_TIMEOUT(!m_seams.notices.isEmpty(), 60000);
        QCOMPARE(m_seams.notices, QStringList{notice});

        if (notice == QLatin1String("Email test successful!")) {
            QVERIFY(server.WaitForMessages(1, 10000));
            const SmtpTestServer::Mail mail = server.Messages().first();
            QCOMPARE(mail.from, QStringLiteral("alarm@desk.example"));
            QCOMPARE(mail.to,
                     (QStringList{QStringLiteral("bob@example.com"), QStringLiteral("carol@example.com")}));
        } else if (serverRunning) {
            // A refused login or certificate must end the session before the server takes a mail.
            // The row with the stopped server is left out of this check.
            QVERIFY(server.Messages().isEmpty());
        }
        // A test leaves the stored settings alone.
        QCOMPARE(store->strSMTPPassword, typedPassword);
        QVERIFY(!page.IsModified());
    }
};

QTEST_MAIN(tst_QSystemMailTest)
#include "tst_QSystemMailTest.moc"
