/*
 * Checks LxMessageBox in both modes: with a responder that answers in its place, and with a real
 * QMessageBox on screen. ShowInformation blocks in the real case, so WhenBoxShown must be called
 * first; its timer fires inside the box's event loop and acts on the box. Buttons are passed as a
 * sum of values, and the value of the chosen one is returned.
 */
#include "LxMessageBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <functional>

class tst_LxMessageBox : public QObject
{
    Q_OBJECT

private slots:
    // The responder captures locals of the test by reference, so it is removed when the test ends.
    void cleanup() { LxMessageBox::SetResponder({}); }

    void responderAnswersInsteadOfTheBox();
    void realBoxReturnsThePressedButton_data();
    void realBoxReturnsThePressedButton();

private:
    // Acts on the box as soon as it is on screen; the box is modal, so the test cannot do it
    // from outside the event loop that exec() runs.
    static void WhenBoxShown(std::function<void(QMessageBox*)> act)
    {
        auto* poll = new QTimer;
        poll->setInterval(10);
        QObject::connect(poll, &QTimer::timeout, poll, [poll, act]() {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            // Until the box is up, the active modal widget is null or something else; the timer
            // tries again 10 ms later.
            if (!box || !box->isVisible())
                return;
            // Stopped before acting, so that act runs once even if it lets further events through.
            poll->stop();
            // The timer is still emitting its signal here, so it is deleted later from the event
            // loop and not at once.
            poll->deleteLater();
            act(box);
        });
        poll->start();
    }
};

void tst_LxMessageBox::responderAnswersInsteadOfTheBox()
{
    QWidget parent;
    QWidget* seenParent = nullptr;
    QString seenTitle;
    QString seenText;
    int seenButtons = 0;
    int calls = 0;
    LxMessageBox::SetResponder([&](QWidget* p, const QString& title, const QString& text, int buttons) {
        ++calls;
        seenParent = p;
        seenTitle = title;
        seenText = text;
        seenButtons = buttons;
        return int(LxMessageBox::Cancel);
    });

    // 9216 is 1024 + 8192, confirm and cancel; the responder's Cancel comes back as 8192.
    QCOMPARE(LxMessageBox::ShowInformation(&parent, "Prompt", "Quit without saving?", 9216), 8192);
    QCOMPARE(calls, 1);
    QCOMPARE(seenParent, &parent);
    QCOMPARE(seenTitle, QString("Prompt"));
    QCOMPARE(seenText, QString("Quit without saving?"));
    QCOMPARE(seenButtons, 9216);
    QVERIFY(!QApplication::activeModalWidget());

    // An empty responder brings the real box back.
    LxMessageBox::SetResponder({});
    QString shownTitle;
    QString shownText;
    WhenBoxShown([&](QMessageBox* box) {
        shownTitle = box->windowTitle();
        shownText = box->text();
        box->buttons().first()->click();
    });
    QCOMPARE(LxMessageBox::ShowInformation(&parent, "Prompt", "Import Success!", 1024), 1024);
    // Still one call: the old responder was not asked again.
    QCOMPARE(calls, 1);
    QCOMPARE(shownTitle, QString("Prompt"));
    QCOMPARE(shownText, QString("Import Success!"));
}

void tst_LxMessageBox::realBoxReturnsThePressedButton_data()
{
    QTest::addColumn<int>("buttons");
    QTest::addColumn<QStringList>("shownButtons");
    QTest::addColumn<QString>("press"); // a button's text, or empty to close the box with Escape
    QTest::addColumn<int>("expected");

    const QStringList ok{"OK"};
    // In alphabetical order, because the seen labels are sorted before the comparison.
    const QStringList okCancel{"Cancel", "OK"};
    QTest::newRow("confirm") << 1024 << ok << "OK" << 1024;
    QTest::newRow("confirm closed") << 1024 << ok << "" << 1024;
    QTest::newRow("confirm+cancel confirmed") << 9216 << okCancel << "OK" << 1024;
    QTest::newRow("confirm+cancel cancelled") << 9216 << okCancel << "Cancel" << 8192;
    // Escape counts as cancel when there is a cancel button; with a single button it returns that
    // button's value, such as 1024 in the row "confirm closed".
    QTest::newRow("confirm+cancel closed") << 9216 << okCancel << "" << 8192;
    // Also labelled OK, but the caller gets back the value it passed in, 16384 and not 1024.
    QTest::newRow("single ok") << 16384 << ok << "OK" << 16384;
    QTest::newRow("single ok closed") << 16384 << ok << "" << 16384;
    QTest::newRow("single close") << 2097152 << QStringList{"Close"} << "Close" << 2097152;
    QTest::newRow("single close closed") << 2097152 << QStringList{"Close"} << "" << 2097152;
}

void tst_LxMessageBox::realBoxReturnsThePressedButton()
{
    QFETCH(int, buttons);
    QFETCH(QStringList, shownButtons);
    QFETCH(QString, press);
    QFETCH(int, expected);

    QStringList seenButtons;
    bool pressed = false;
    WhenBoxShown([&](QMessageBox* box) {
        for (QAbstractButton* button : box->buttons())
            seenButtons << button->text();
        if (press.isEmpty()) {
            QTest::keyClick(box, Qt::Key_Escape);
            pressed = true;
            return;
        }
        for (QAbstractButton* button : box->buttons()) {
            if (button->text() == press) {
                button->click();
                pressed = true;
                return;
            }
        }
        box->done(0); // leave the box so that the comparison below reports the fault
    });

    const int result = LxMessageBox::ShowInformation(nullptr, "Prompt", "Text", buttons);
    // Tells a missing button apart from a wrong result: the path through done(0) leaves pressed
    // false.
    QVERIFY(pressed);
    seenButtons.sort();
    QCOMPARE(seenButtons, shownButtons);
    QCOMPARE(result, expected);
}

QTEST_MAIN(tst_LxMessageBox)
#include "tst_LxMessageBox.moc"
