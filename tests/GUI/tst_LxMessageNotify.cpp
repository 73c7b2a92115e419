/*
 * Drives the notification singleton through its public calls and checks what becomes visible:
 * top-level windows, found by object name, and signals, caught by a QSignalSpy. The singleton
 * outlives every test, so init() gives it a new host window and a four-second display time, and
 * cleanup() waits until the notices are gone. Checks made right after a call run before the event
 * loop turns, so they need windows and signals to appear synchronously.
 */
#include "LxMessageNotify.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QSignalSpy>
#include <QtTest>

namespace {

// Collects visible windows only: one that is hidden but still alive is treated as gone, which
// suits both fading notices and a bar kept for reuse.
QList<QWidget*> WindowsNamed(const QString& name)
{
    QList<QWidget*> found;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->objectName() == name && window->isVisible())
            found << window;
    }
    return found;
}

QList<QWidget*> Notices()
{
    return WindowsNamed("LxMessageNotice");
}

} // namespace

class tst_LxMessageNotify : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void everyNotificationIsSignalled_data();
    void everyNotificationIsSignalled();
    void noticesStackInTheHostCornerAndGoAway();
    void aRepeatedNoticeStaysInsteadOfStacking();
    void busyBarIsShownOnceAndHidden();
    void busyBarIsMadeOnceForItsHost();

private:
    LxMessageNotify* m_notify = nullptr;
    QWidget* m_host = nullptr;
};

void tst_LxMessageNotify::init()
{
    m_notify = LxSingleton<LxMessageNotify>::Instance();
    m_host = new QWidget;
    m_host->setGeometry(100, 100, 800, 600);
    m_host->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_host));
    m_notify->SetHostWindow(m_host);
    m_notify->SetDisplayTime(4000);
}

void tst_LxMessageNotify::cleanup()
{
    m_notify->ShowModalProgressBar(false);
    // The host is detached before it is deleted, so that the longer-living singleton is not left
    // working with a destroyed window.
    m_notify->SetHostWindow(nullptr);
    delete m_host;
    m_host = nullptr;
    // QTRY_VERIFY polls for up to five seconds, enough for a four-second notice to run out. One
    // left over would spoil the count of the next test or data row.
    QTRY_VERIFY(Notices().isEmpty());
}

void tst_LxMessageNotify::everyNotificationIsSignalled_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("signalledKind");
    QTest::addColumn<QString>("signalledPath");
    QTest::addColumn<QString>("fileShown");

    QTest::newRow("text") << 1 << "" << 1 << ""
                          << "";
    QTest::newRow("picture") << 2 << "/data/pic/cam1_0001.jpg" << 2 << "/data/pic/cam1_0001.jpg"
                             << "cam1_0001.jpg";
    QTest::newRow("record") << 3 << "/data/rec/cam1.mp4" << 3 << "/data/rec/cam1.mp4"
                            << "cam1.mp4";
    QTest::newRow("file") << 4 << "/data/backup/a.dedata" << 4 << "/data/backup/a.dedata"
                          << "a.dedata";
    // Unknown kinds fall back to a text notice that carries the text alone.
    QTest::newRow("unknown kind") << 9 << "/data/x.bin" << 1 << ""
                                  << "";
    QTest::newRow("kind zero") << 0 << "/data/x.bin" << 1 << ""
                               << "";
}

void tst_LxMessageNotify::everyNotificationIsSignalled()
{
    QFETCH(int, kind);
    QFETCH(QString, path);
    QFETCH(int, signalledKind);
    QFETCH(QString, signalledPath);
    QFETCH(QString, fileShown);

    // No event loop runs between the call and the count, so the signal has to be emitted inside
    // AddNotification, exactly once.
    QSignalSpy spy(m_notify, &LxMessageNotify::SignalNotified);
    m_notify->AddNotification(kind, path, "Data backup succeeded.");

    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toInt(), signalledKind);
    QCOMPARE(spy.at(0).at(1).toString(), signalledPath);
    QCOMPARE(spy.at(0).at(2).toString(), QString("Data backup succeeded."));

    const QList<QWidget*> notices = Notices();
    QCOMPARE(notices.size(), 1);
    auto* text = notices.first()->findChild<QLabel*>("LxMessageNoticeText");
    QVERIFY(text);
    QCOMPARE(text->text(), QString("Data backup succeeded."));
    auto* file = notices.first()->findChild<QLabel*>("LxMessageNoticeFile");
    // A missing file label counts as an empty text, so the text and fallback rows pass without
    // one, while the picture row needs a label reading cam1_0001.jpg, not the full path.
    QCOMPARE(file ? file->text() : QString(), fileShown);
}

void tst_LxMessageNotify::noticesStackInTheHostCornerAndGoAway()
{
    // Even 20 ms is enough for the geometry checks, since a Qt timer cannot fire until QTRY_VERIFY
    // at the end runs the event loop.
    m_notify->SetDisplayTime(20);
    m_notify->AddTextNotification("System config is saved successfully.", "Tip");
    m_notify->AddTextNotification("Please wait for the last export.");

    const QList<QWidget*> notices = Notices();
    QCOMPARE(notices.size(), 2);
    const QRect host = m_host->frameGeometry();
    for (QWidget* notice : notices) {
        QVERIFY(!notice->isModal());
        QVERIFY(host.contains(notice->geometry()));
        QVERIFY(notice->geometry().right() > host.center().x());
        QVERIFY(notice->geometry().bottom() > host.center().y());
    }
    QVERIFY(!notices.at(0)->geometry().intersects(notices.at(1)->geometry()));

    // Just one notice was given a title, and topLevelWidgets() promises no order, so titles are
    // counted instead of being looked up by index.
    int titled = 0;
    for (QWidget* notice : notices) {
        if (auto* title = notice->findChild<QLabel*>("LxMessageNoticeTitle")) {
            QCOMPARE(title->text(), QString("Tip"));
            ++titled;
        }
    }
    QCOMPARE(titled, 1);

    QTRY_VERIFY(Notices().isEmpty());
}

// Applying twice in a row reports the same text twice: one notice, shown longer, and every
// report still signalled.
void tst_LxMessageNotify::aRepeatedNoticeStaysInsteadOfStacking()
{
    QSignalSpy spy(m_notify, &LxMessageNotify::SignalNotified);
    m_notify->AddTextNotification("System config is saved successfully.");
    m_notify->AddTextNotification("System config is saved successfully.");
    QCOMPARE(Notices().size(), 1);
    QCOMPARE(spy.count(), 2);

    // Only the newest one is extended, and only by the very same notice.
    m_notify->AddTextNotification("System config is saved successfully.", "Tip");
    m_notify->AddTextNotification("Please wait for the last export.");
    m_notify->AddTextNotification("System config is saved successfully.");
    // Four windows from five calls: the first pair shares one, then the titled notice, the other
    // text and the untitled text each open their own, because none equals the notice just before
    // it.
    QCOMPARE(Notices().size(), 4);
    QCOMPARE(spy.count(), 5);

    // A repeat keeps the notice going: it still fades in the end.
    m_notify->SetDisplayTime(20);
    // Equals the newest notice, so it restarts that one with 20 ms, while the other three keep the
    // 4000 ms they were opened with. The count falls from 4 to 3.
    m_notify->AddTextNotification("System config is saved successfully.");
    QCOMPARE(Notices().size(), 4);
    QTRY_COMPARE_WITH_TIMEOUT(Notices().size(), 3, 3000); // well before the others, after 4 s
}

// Every save shows the bar: it is one window, hidden between saves, not a new one each time.
void tst_LxMessageNotify::busyBarIsMadeOnceForItsHost()
{
    m_notify->ShowModalProgressBar(true);
    const QList<QWidget*> first = WindowsNamed("LxModalProgressBar");
    QCOMPARE(first.size(), 1);
    m_notify->ShowModalProgressBar(false);
    QVERIFY(WindowsNamed("LxModalProgressBar").isEmpty());
    m_notify->ShowModalProgressBar(true);
    // Compares widget pointers, so a new window that merely looks the same would fail.
    QCOMPARE(WindowsNamed("LxModalProgressBar"), first);
    m_notify->ShowModalProgressBar(false);
}

void tst_LxMessageNotify::busyBarIsShownOnceAndHidden()
{
    QSignalSpy spy(m_notify, &LxMessageNotify::SignalModalProgressBar);

    m_notify->ShowModalProgressBar(true);
    // The repeated call must open no second bar, yet it is signalled: true, true and false make
    // the three signals counted at the end.
    m_notify->ShowModalProgressBar(true);
    QVERIFY(m_notify->IsModalProgressBarShown());
    const QList<QWidget*> bars = WindowsNamed("LxModalProgressBar");
    QCOMPARE(bars.size(), 1);
    QCOMPARE(bars.first()->windowModality(), Qt::ApplicationModal);
    auto* progress = bars.first()->findChild<QProgressBar*>();
    QVERIFY(progress);
    QCOMPARE(progress->maximum(), 0); // busy, no percentage
    QVERIFY(m_host->frameGeometry().contains(bars.first()->geometry().center()));

    m_notify->ShowModalProgressBar(false);
    QVERIFY(!m_notify->IsModalProgressBarShown());
    QTRY_VERIFY(WindowsNamed("LxModalProgressBar").isEmpty());

    QCOMPARE(spy.count(), 3);
    QCOMPARE(spy.at(0).at(0).toBool(), true);
    QCOMPARE(spy.at(1).at(0).toBool(), true);
    QCOMPARE(spy.at(2).at(0).toBool(), false);
}

QTEST_MAIN(tst_LxMessageNotify)
#include "tst_LxMessageNotify.moc"
