/*
 * Checks when and in which thread a notice reaches the registered receiver. Record() plays the
 * receiver and notes each text with the thread it runs in; init() empties that list and registers
 * it before each test. A notice told in the application's thread arrives within the call, while
 * one from a worker waits until posted events are sent.
 */
#include "OperatorNotice.h"

#include <QCoreApplication>
#include <QThread>
#include <QtTest>

namespace {

struct Delivery
{
    QString text;
    QThread* thread = nullptr;
};
QList<Delivery> g_deliveries;

void Record(const QString& text)
{
    g_deliveries.append({text, QThread::currentThread()});
}

} // namespace

// The receiver gets the platform's notices in the application's thread, whichever thread tells.
class tst_OperatorNotice : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        g_deliveries.clear();
        OperatorNotice::SetReceiver(&Record);
    }

    void cleanup() { OperatorNotice::SetReceiver(nullptr); }

    void fromTheApplicationThreadAtOnce()
    {
        OperatorNotice::Tell(QStringLiteral("at once"));
        QCOMPARE(g_deliveries.size(), 1);
        QCOMPARE(g_deliveries.at(0).text, QStringLiteral("at once"));
        QCOMPARE(g_deliveries.at(0).thread, QThread::currentThread());
    }

    void fromAWorkerInTheApplicationThread()
    {
        QThread* worker = QThread::create([] { OperatorNotice::Tell(QStringLiteral("from a worker")); });
        worker->start();
        // Once the worker has ended, the list can be read without a lock.
        QVERIFY(worker->wait());
        delete worker;
        // Nothing ran on the worker; the notice waits in the application's queue.
        QVERIFY(g_deliveries.isEmpty());
        QCoreApplication::sendPostedEvents();
        QCOMPARE(g_deliveries.size(), 1);
        QCOMPARE(g_deliveries.at(0).text, QStringLiteral("from a worker"));
        QCOMPARE(g_deliveries.at(0).thread, QThread::currentThread());
    }

    void withoutReceiverNothing()
    {
        OperatorNotice::SetReceiver(nullptr);
        OperatorNotice::Tell(QStringLiteral("nobody"));
        // Sends whatever might be queued, so a notice that was merely delayed would show up.
        QCoreApplication::sendPostedEvents();
        QVERIFY(g_deliveries.isEmpty());
    }
};

QTEST_GUILESS_MAIN(tst_OperatorNotice)
#include "tst_OperatorNotice.moc"
