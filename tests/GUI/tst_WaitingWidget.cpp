/*
 * Checks an overlay widget that covers its parent while waiting: it follows the parent's size,
 * takes the clicks and keys meant for the widgets below, and is hidden again on request.
 */
#include "WaitingWidget.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>

class tst_WaitingWidget : public QObject
{
    Q_OBJECT

private slots:
    void coversAndBlocksItsParentWhileWaiting();
};

void tst_WaitingWidget::coversAndBlocksItsParentWhileWaiting()
{
    QWidget dialog;
    auto* layout = new QVBoxLayout(&dialog);
    auto* edit = new QLineEdit(&dialog);
    auto* button = new QPushButton("Restore", &dialog);
    layout->addWidget(edit);
    layout->addWidget(button);
    dialog.resize(400, 300);
    dialog.show();
    // QApplication::focusWidget() reports a widget only while its window is active, so activation
    // comes first.
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    edit->setFocus();
    QCOMPARE(QApplication::focusWidget(), edit);

    auto* waiting = new WaitingWidget(&dialog);
    QVERIFY(!waiting->isVisible());
    waiting->StartWaiting();
    QVERIFY(waiting->IsWaiting());
    QVERIFY(waiting->isVisible());
    QCOMPARE(waiting->geometry(), dialog.rect());

    dialog.resize(500, 420);
    QTRY_COMPARE(waiting->geometry(), dialog.rect());

    // A click lands on whatever is on top at that point, a key on the focus widget.
    const QPoint onButton = button->geometry().center();
    QCOMPARE(dialog.childAt(onButton), waiting);
    QSignalSpy clicked(button, &QPushButton::clicked);
    // The event goes straight to the widget given, so the point is converted from dialog to
    // overlay coordinates.
    QTest::mouseClick(dialog.childAt(onButton), Qt::LeftButton, {}, waiting->mapFrom(&dialog, onButton));
    QCOMPARE(QApplication::focusWidget(), waiting);
    QTest::keyClicks(QApplication::focusWidget(), "abc");
    // Tab would normally move the focus to another widget, and the second batch of letters could
    // then reach the line edit.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), waiting);
    QTest::keyClicks(QApplication::focusWidget(), "abc");
    QCOMPARE(clicked.count(), 0);
    QCOMPARE(edit->text(), QString());

    // Waiting can end with the cover still up; passing true also hides it.
    waiting->StopWaiting(false);
    QVERIFY(!waiting->IsWaiting());
    QVERIFY(waiting->isVisible());
    waiting->StopWaiting(true);
    QVERIFY(!waiting->isVisible());
}

QTEST_MAIN(tst_WaitingWidget)
#include "tst_WaitingWidget.moc"
