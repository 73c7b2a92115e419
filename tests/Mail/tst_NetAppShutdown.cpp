#include "MailTestRecord.h"
#include "NetApp.h"
#include "SmtpTestServer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTimer>
#include <QtTest>

#include <cstdio>
#include <thread>

namespace {

// Threads of this process; the mail threads are the only ones the test adds.
int ThreadCount()
{
    return QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size();
}

// The test run again as a client that leaves a test mail running and never calls SMTP_Cleanup.
// How it ends: "loop", its event loop ends; "object", only its application object goes.
constexpr char kClientEnd[] = "HARRIER_TEST_MAIL_CLIENT_END";
constexpr char kClientPort[] = "HARRIER_TEST_MAIL_CLIENT_PORT";

// What the library does once the client has ended: a closed library refuses a test and runs
// no mail thread any more, nothing was delivered, and SMTP_Cleanup may still be called.
void PrintLibraryState(int threadsBefore, Inbox& inbox)
{
    const int test = SMTP_Test();
    const int threads = ThreadCount() - threadsBefore;
    std::printf("test %d threads %d results %d cleanup %d\n", test, threads, inbox.Count(), SMTP_Cleanup());
    std::fflush(stdout);
}

int RunClient(int argc, char** argv)
{
    const QByteArray end = qgetenv(kClientEnd);
    Inbox inbox;
    int threadsBefore = 0;
    {
        QCoreApplication app(argc, argv);
        SMTP_AddMessageCallBack(&Inbox::CallBack, &inbox, true);
        const tagSMTPConfig config = Record(quint16(qEnvironmentVariableIntValue(kClientPort)), 0);
        SMTP_SetMailConfig(&config, true);
        // A sanitizer starts a helper thread with the process's first thread: not one of the library's.
        std::thread([] {}).join();
        threadsBefore = ThreadCount();
        if (SMTP_Test() != 0)
            return 2;
        std::printf("started\n");
        std::fflush(stdout);
        // Told by the test once the server holds the mail and its thread waits for the reply.
        char line[8];
        if (!std::fgets(line, sizeof line, stdin))
            return 3;
        if (end == "loop") {
            QTimer::singleShot(0, &app, &QCoreApplication::quit);
            app.exec();
            PrintLibraryState(threadsBefore, inbox);
        }
    }
    if (end == "object")
        PrintLibraryState(threadsBefore, inbox);
    return 0;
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

    // A client that ends with a test mail running and never calls SMTP_Cleanup: the library
    // closes itself while Qt is still whole, and the client ends normally.
    void closesItselfWhenTheClientEnds_data()
    {
        QTest::addColumn<QByteArray>("end");
        QTest::newRow("event loop ended") << QByteArray("loop");
        QTest::newRow("application object gone") << QByteArray("object");
    }

    void closesItselfWhenTheClientEnds()
    {
        QFETCH(QByteArray, end);
        SmtpTestServer stuck;
        QVERIFY(stuck.Start(SmtpTestServer::StuckAfterData, kUser, kPassword));
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QLatin1String(kClientEnd), QString::fromLatin1(end));
        environment.insert(QLatin1String(kClientPort), QString::number(stuck.Port()));
        QProcess client;
        client.setProcessEnvironment(environment);
        client.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        client.start(QCoreApplication::applicationFilePath(), QStringList());
        QVERIFY(client.waitForStarted(10000));
        while (!client.canReadLine())
            QVERIFY(client.waitForReadyRead(30000));
        QCOMPARE(client.readLine().trimmed(), QByteArray("started"));
        QVERIFY(stuck.WaitForMessages(1, 30000));

        client.write("end\n");
        QVERIFY(client.waitForFinished(30000));
        QCOMPARE(client.exitStatus(), QProcess::NormalExit);
        QCOMPARE(client.exitCode(), 0);
        QCOMPARE(client.readAll().trimmed(), QByteArray("test 1 threads 0 results 0 cleanup 0"));
        QVERIFY(stuck.WaitForClosedConnections(1, 10000));
    }
};

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsSet(kClientEnd))
        return RunClient(argc, argv);
    QCoreApplication app(argc, argv);
    tst_NetAppShutdown test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_NetAppShutdown.moc"
