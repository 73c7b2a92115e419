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
    void init()
    {
        m_seams.Reset();
        QSystem::GetInstance()->LoadConfing();
    }

    void cleanup() { DeletePendingNotices(); }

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
        QVERIFY(server.Start(SmtpTestServer::Mode(mode), QStringLiteral("alice"), QStringLiteral("s3cret")));
        const quint16 port = server.Port();
        if (!serverRunning)
            server.Stop(); // nothing listens on the port any more

        QSystem* store = QSystem::GetInstance();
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
        QTRY_VERIFY_WITH_TIMEOUT(!m_seams.notices.isEmpty(), 60000);
        QCOMPARE(m_seams.notices, QStringList{notice});

        if (notice == QLatin1String("Email test successful!")) {
            QVERIFY(server.WaitForMessages(1, 10000));
            const SmtpTestServer::Mail mail = server.Messages().first();
            QCOMPARE(mail.from, QStringLiteral("alarm@desk.example"));
            QCOMPARE(mail.to,
                     (QStringList{QStringLiteral("bob@example.com"), QStringLiteral("carol@example.com")}));
        } else if (serverRunning) {
            QVERIFY(server.Messages().isEmpty());
        }
        // A test leaves the stored settings alone.
        QCOMPARE(store->strSMTPPassword, typedPassword);
        QVERIFY(!page.IsModified());
    }
};

QTEST_MAIN(tst_QSystemMailTest)
#include "tst_QSystemMailTest.moc"
