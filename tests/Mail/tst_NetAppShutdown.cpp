#include "MailTestRecord.h"
#include "NetApp.h"
#include "SmtpTestServer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QtTest>

namespace {

// Threads of this process; the mail threads are the only ones the test adds.
int ThreadCount()
{
    return QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size();
}

} // namespace

// The library is closed the way the client closes it at exit, which happens once per process:
// hence a test program of its own.
class tst_NetAppShutdown : public QObject
{
    Q_OBJECT

private slots:
    void closingStopsStuckTestMails()
    {
        // One mail waits for the reply to its final ".", one for a greeting that never comes.
        SmtpTestServer stuck;
        SmtpTestServer silent;
        QVERIFY(stuck.Start(SmtpTestServer::StuckAfterData, kUser, kPassword));
        QVERIFY(silent.Start(SmtpTestServer::Silent, kUser, kPassword));
        const int threadsBefore = ThreadCount();
        QVERIFY(threadsBefore > 0);

        Inbox inbox;
        SMTP_AddMessageCallBack(&Inbox::CallBack, &inbox, true);
        const tagSMTPConfig toStuck = Record(stuck.Port(), 0);
        SMTP_SetMailConfig(&toStuck, true);
        QCOMPARE(SMTP_Test(), 0);
        const tagSMTPConfig toSilent = Record(silent.Port(), 0);
        SMTP_SetMailConfig(&toSilent, true);
        QCOMPARE(SMTP_Test(), 0);
        QVERIFY(stuck.WaitForMessages(1, 30000));
        QVERIFY(silent.WaitForOpenedConnections(1, 30000));
        QCOMPARE(ThreadCount(), threadsBefore + 2);

        QElapsedTimer closing;
        closing.start();
        QCOMPARE(SMTP_Cleanup(), 0);
        // Stopped, not waited out: each would run into its 15 s or 60 s limit.
        QVERIFY2(closing.elapsed() < 10000, qPrintable(QString::number(closing.elapsed())));
        // Both mail threads have ended before it returned, their connections are dropped.
        QCOMPARE(ThreadCount(), threadsBefore);
        QVERIFY(stuck.WaitForClosedConnections(1, 10000));
        QVERIFY(silent.WaitForClosedConnections(1, 10000));
        QCOMPARE(inbox.Count(), 0);

        // A closed library starts nothing more.
        QCOMPARE(SMTP_Test(), 1);
        QCOMPARE(ThreadCount(), threadsBefore);
        SMTP_AddMessageCallBack(&Inbox::CallBack, &inbox, false);
    }
};

QTEST_GUILESS_MAIN(tst_NetAppShutdown)
#include "tst_NetAppShutdown.moc"
