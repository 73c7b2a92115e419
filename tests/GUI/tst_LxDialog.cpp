/*
 * Checks that a dialog with its own title bar can be closed and dragged by it. Child widgets are
 * looked up by object name, so those names are part of what is tested. Mouse input is simulated,
 * and both tests wait until the window is exposed before sending it.
 */
#include "LxDialog.h"

#include <QLabel>
#include <QPushButton>
#include <QtTest>

class tst_LxDialog : public QObject
{
    Q_OBJECT

private slots:
    void titleBarClosesAndHides();
    void titleBarDragsTheDialog();
};

void tst_LxDialog::titleBarClosesAndHides()
{
    LxDialog dialog(nullptr, Qt::Dialog);
    QVERIFY(dialog.windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(dialog.GetCentralWidget());
    QCOMPARE(dialog.GetCentralWidget()->objectName(), QString("LxDialogCentral"));
    dialog.SetTitle("System Config");
    auto* title = dialog.findChild<QLabel*>("LxDialogTitle");
    QVERIFY(title);
    QCOMPARE(title->text(), QString("System Config"));

    // open() returns at once, whereas exec() would block until the dialog closed.
    dialog.open();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto* close = dialog.findChild<QPushButton*>("LxDialogClose");
    QVERIFY(close);
    QTest::mouseClick(close, Qt::LeftButton);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Rejected));

    dialog.SetTitleHide(true);
    dialog.open();
    // isVisible() is also false for a child of a hidden window, so the dialog must be open again
    // first.
    QVERIFY(!dialog.findChild<QWidget*>("LxDialogTitleBar")->isVisible());
}

void tst_LxDialog::titleBarDragsTheDialog()
{
    LxDialog dialog;
    dialog.setGeometry(100, 100, 300, 200);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QWidget* bar = dialog.findChild<QWidget*>("LxDialogTitleBar");
    const QPoint grab = bar->geometry().center() - QPoint(bar->width() / 4, 0);
    const QPoint start = dialog.pos();

    QTest::mousePress(&dialog, Qt::LeftButton, {}, grab);
    // A move event names no button of its own; the held left button goes into the buttons
    // argument.
    QMouseEvent move(QEvent::MouseMove, grab + QPoint(40, 30), dialog.mapToGlobal(grab + QPoint(40, 30)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&dialog, &move);
    QTest::mouseRelease(&dialog, Qt::LeftButton, {}, grab + QPoint(40, 30));

    // From (100, 100) the drag by (40, 30) must end at (140, 130).
    QCOMPARE(dialog.pos(), start + QPoint(40, 30));
}

QTEST_MAIN(tst_LxDialog)
#include "tst_LxDialog.moc"
