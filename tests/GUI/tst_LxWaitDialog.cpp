/*
 * Checks a modal wait dialog against the moments at which the awaited work can end: before exec(),
 * or while the dialog is up. A QFutureWatcher's finished signal is wired to the stop slot, and
 * zero-delay timers act inside the nested event loop that exec() runs. Cancelling is only a
 * request, so the dialog stays open until the stop slot is called.
 */
#include "LxWaitDialog.h"

#include <QFutureWatcher>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTimer>
#include <QtConcurrent>
#include <QtTest>

class tst_LxWaitDialog : public QObject
{
    Q_OBJECT

private slots:
    void stopBeforeExecReturnsAtOnce();
    void taskFinishingClosesTheDialog();
    void taskFinishedBeforeExecDoesNotHang();
    void stopWhileShownLeavesNoStopBehind();
    void escapeAsksToCancelAndStaysOpen();
    void rateTurnsTheBarIntoAPercentage();

private:
    // Ends a hanging exec() so that a fault fails the test instead of blocking the run.
    static void Watchdog(LxWaitDialog& dialog)
    {
        // With the dialog as context object, the timer is dropped if the dialog is destroyed
        // first. Rejected makes the Accepted comparison after exec() fail.
        QTimer::singleShot(10000, &dialog, [&dialog]() { dialog.done(QDialog::Rejected); });
    }
};

void tst_LxWaitDialog::stopBeforeExecReturnsAtOnce()
{
    LxWaitDialog dialog;
    Watchdog(dialog);
    dialog.OnStopWaitImmediately();
    QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    QVERIFY(!dialog.isVisible());
}

void tst_LxWaitDialog::taskFinishingClosesTheDialog()
{
    LxWaitDialog dialog;
    Watchdog(dialog);
    QFutureWatcher<int> watcher;
    connect(&watcher, &QFutureWatcher<int>::finished, &dialog, &LxWaitDialog::OnStopWaitImmediately);
    bool shownWhileRunning = false;
    QSemaphore release;
    // Fires only once exec() runs the event loop. The task stays blocked on the semaphore until
    // then, so it cannot finish before the dialog has been looked at.
    QTimer::singleShot(0, &dialog, [&]() {
        shownWhileRunning = dialog.isVisible() && dialog.isModal();
        release.release();
    });
    watcher.setFuture(QtConcurrent::run([&release]() {
        release.acquire(); // keep the task running until the dialog is up
        return 42;
    }));

    QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    QVERIFY(shownWhileRunning);
    QCOMPARE(watcher.result(), 42);
}

void tst_LxWaitDialog::taskFinishedBeforeExecDoesNotHang()
{
    LxWaitDialog dialog;
    Watchdog(dialog);
    QFutureWatcher<int> watcher;
    connect(&watcher, &QFutureWatcher<int>::finished, &dialog, &LxWaitDialog::OnStopWaitImmediately);
    QSignalSpy finished(&watcher, &QFutureWatcher<int>::finished);
    watcher.setFuture(QtConcurrent::run([]() { return 7; }));
    // Something else runs the event loop first, so the watcher reports before exec() starts.
    QTRY_COMPARE(finished.count(), 1);

    QCOMPARE(dialog.exec(), int(QDialog::Accepted));
}

void tst_LxWaitDialog::stopWhileShownLeavesNoStopBehind()
{
    LxWaitDialog dialog;
    Watchdog(dialog);
    dialog.open();
    QVERIFY(dialog.isVisible());
    dialog.OnStopWaitImmediately();
    QVERIFY(!dialog.isVisible());

    // A later wait must really wait again.
    bool shown = false;
    // Had the earlier stop been remembered, exec() would return before this timer fires and shown
    // would stay false.
    QTimer::singleShot(0, &dialog, [&]() {
        shown = dialog.isVisible();
        dialog.OnStopWaitImmediately();
    });
    QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    QVERIFY(shown);
}

void tst_LxWaitDialog::escapeAsksToCancelAndStaysOpen()
{
    LxWaitDialog dialog;
    QSignalSpy cancel(&dialog, &LxWaitDialog::SignalCancelWait);
    dialog.open();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));

    QTest::keyClick(&dialog, Qt::Key_Escape);
    QCOMPARE(cancel.count(), 1);
    QVERIFY(dialog.isVisible());

    // Closing the window is treated like Escape: it adds a second cancel signal and does not hide
    // the dialog.
    dialog.close();
    QCOMPARE(cancel.count(), 2);
    QVERIFY(dialog.isVisible());

    dialog.OnStopWaitImmediately();
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
}

void tst_LxWaitDialog::rateTurnsTheBarIntoAPercentage()
{
    LxWaitDialog dialog;
    auto* bar = dialog.findChild<QProgressBar*>();
    QVERIFY(bar);
    QCOMPARE(bar->maximum(), 0); // busy until a rate arrives

    dialog.OnWaitRateValue(40);
    QCOMPARE(bar->maximum(), 100);
    QCOMPARE(bar->value(), 40);
    // Rates above the maximum are capped: 250 shows as 100.
    dialog.OnWaitRateValue(250);
    QCOMPARE(bar->value(), 100);
}

QTEST_MAIN(tst_LxWaitDialog)
#include "tst_LxWaitDialog.moc"
