/*
 * Checks the frame that holds one settings page: its named child widgets, its header text and its
 * spacing. A null page leaves the frame empty, and once a page is set, a later one is turned away.
 */
#include <QSystemConfigPiece.h>

#include <QLabel>
#include <QLayout>
#include <QPointer>
#include <QtTest>

class tst_QSystemConfigPiece : public QObject
{
    Q_OBJECT
private slots:
    void formAndHeader();
    void secondPageKeepsFirst();
};

void tst_QSystemConfigPiece::formAndHeader()
{
    QSystemConfigPiece piece;
    QCOMPARE(piece.objectName(), QStringLiteral("QSystemConfigPiece"));
    auto* header = piece.findChild<QLabel*>(QStringLiteral("lblHeader"));
    QVERIFY(header);
    QCOMPARE(header->text(), QStringLiteral("Header"));
    QVERIFY(piece.findChild<QFrame*>(QStringLiteral("frame")));
    QCOMPARE(piece.layout()->spacing(), 10);
    QCOMPARE(piece.layout()->contentsMargins(), QMargins());
    // A new piece has no page until SetPage() gets one.
    QVERIFY(!piece.Page());

    piece.SetHeader(QStringLiteral("Event"));
    QCOMPARE(header->text(), QStringLiteral("Event"));
}

void tst_QSystemConfigPiece::secondPageKeepsFirst()
{
    QSystemConfigPiece piece;
    auto* body = piece.findChild<QWidget*>(QStringLiteral("wndWindow"));
    auto* layout = piece.findChild<QLayout*>(QStringLiteral("layout"));
    QVERIFY(body && layout);
    QCOMPARE(layout->spacing(), 0);

    piece.SetPage(nullptr);
    QVERIFY(!piece.Page());

    auto* first = new QWidget;
    QPointer<QWidget> second = new QWidget;
    piece.SetPage(first);
    piece.SetPage(second);
    QCOMPARE(piece.Page(), first);
    // One layout item, and that one the first page, shows the second was neither swapped in nor
    // added below it.
    QCOMPARE(layout->count(), 1);
    QCOMPARE(layout->itemAt(0)->widget(), first);
    QCOMPARE(first->parentWidget(), body);
    // The refused page gets no parent, so it still belongs to the test, which has to delete it.
    QVERIFY(!second->parentWidget());
    delete second;
}

QTEST_MAIN(tst_QSystemConfigPiece)
#include "tst_QSystemConfigPiece.moc"
