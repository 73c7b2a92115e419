// Window messages and fitting a widget to its text.
#include "QCommon.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Stands in for the client's main window: knows one message.
class MessageWindow : public QWidget
{
public:
    // The one message number this window accepts; others are recorded and then passed on to
    // QWidget.
    unsigned int known = 102;
    QVector<QClientMessageEvent> received;

protected:
    bool event(QEvent* e) override
    {
        // The type is compared before the cast, since every other event of the widget comes
        // through here too.
        if (e->type() == QClientMessageEvent::EventType()) {
            const auto* message = static_cast<QClientMessageEvent*>(e);
            received.append(*message);
            if (message->Message() == known) {
                e->accept();
                return true;
            }
        }
        return QWidget::event(e);
    }
};

} // namespace

class tst_QCommon : public QObject
{
    Q_OBJECT

private slots:
    void sendMessageReportsWhetherTheWindowAccepted()
    {
        MessageWindow window;
        // The event has been handled when the call returns, so received can be read at once.
        // Message 102 is accepted and gives true.
        QVERIFY(QCommon::QtSendMessage(&window, 102, 7, -3));
        QCOMPARE(window.received.size(), 1);
        QCOMPARE(window.received.at(0).WParam(), quintptr(7));
        QCOMPARE(window.received.at(0).LParam(), qintptr(-3));

        // The refused message is delivered all the same: the list grows to 2 although the result
        // is false.
        QVERIFY(!QCommon::QtSendMessage(&window, 55, 0, 0));
        QCOMPARE(window.received.size(), 2);

        QWidget plain;
        // A widget that does not handle the event and a null receiver both give false.
        QVERIFY(!QCommon::QtSendMessage(&plain, 102, 0, 0));
        QVERIFY(!QCommon::QtSendMessage(nullptr, 102, 0, 0));
        // An event built with any message number must carry the one shared type, or receivers
        // comparing with EventType() would miss it. Custom types begin at QEvent::User.
        QCOMPARE(QClientMessageEvent::EventType(), QClientMessageEvent(1, 0, 0).type());
        QVERIFY(QClientMessageEvent::EventType() >= QEvent::User);
    }

    void aWidgetIsWidenedToItsText_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("push button") << "button";
        QTest::newRow("check box") << "check";
        QTest::newRow("label") << "label";
    }

    void aWidgetIsWidenedToItsText()
    {
        QFETCH(QString, kind);
        const QString text = QStringLiteral("Check Time of every device right now");
        std::unique_ptr<QWidget> widget;
        if (kind == QLatin1String("button"))
            widget = std::make_unique<QPushButton>(text);
        else if (kind == QLatin1String("check"))
            widget = std::make_unique<QCheckBox>(text);
        else
            widget = std::make_unique<QLabel>(text);
        // Starts from no minimum, so the width checked below can only come from
        // FixWndMinwidthByText().
        widget->setMinimumWidth(0);

        const QCommon::TextInfo info(widget.get());
        QCOMPARE(info.strText, text);
        QCommon::FixWndMinwidthByText(info);
        // Measured with the widget's own font, as the needed width depends on it.
        const int advance = widget->fontMetrics().horizontalAdvance(text);
        QVERIFY2(widget->minimumWidth() >= advance, qPrintable(QString::number(widget->minimumWidth())));
        // A button's frame and a check box's indicator need room beyond the text.
        if (kind != QLatin1String("label"))
            QVERIFY(widget->minimumWidth() > advance);
        widget->resize(widget->minimumSizeHint());
        QVERIFY(widget->width() >= advance);

        QCommon::FixWndMinwidthByText(QCommon::TextInfo(nullptr)); // no widget, no harm
    }

    // A folder the client has yet to create lies on the volume of its nearest existing parent.
    void freeSpaceOfAFolderStillToCreate_data()
    {
        QTest::addColumn<QString>("base");
        QTest::newRow("temporary folder") << QDir::tempPath();
        // A mount of its own on many Linux systems; it gives a second volume, so an answer taken
        // from one fixed place can be noticed. Without it the row is left out.
        if (QStorageInfo(QStringLiteral("/dev/shm")).isValid())
            QTest::newRow("another volume") << QStringLiteral("/dev/shm");
    }

    void freeSpaceOfAFolderStillToCreate()
    {
        QFETCH(QString, base);
        QTemporaryDir parent(base + QStringLiteral("/free-space-XXXXXX"));
        QVERIFY(parent.isValid());
        // Two missing levels, so looking only at the direct parent would not find an existing
        // folder.
        const QString newFolder = parent.filePath(QStringLiteral("Capture/2026"));
        // Brought to whole MiB, the unit GetDiskFreeSpaceMB() answers in.
        const qint64 expected = QStorageInfo(parent.path()).bytesAvailable() / (1024 * 1024);
        const qint64 actual = QCommon::GetDiskFreeSpaceMB(newFolder);
        QVERIFY2(actual >= 0, "a folder still to create is called unreadable");
        // Other programs may write meanwhile; what matters is the volume, not the last MiB.
        QVERIFY2(qAbs(actual - expected) <= 64,
                 qPrintable(QStringLiteral("%1 / %2").arg(actual).arg(expected)));
        QVERIFY(!QFileInfo::exists(parent.filePath(QStringLiteral("Capture")))); // only asked, nothing made
    }

    // -1 means "cannot be told"; the seam replaces the query while set.
    void freeSpaceUnknownAndSeam()
    {
        // An empty path names no volume.
        QCOMPARE(QCommon::GetDiskFreeSpaceMB(QString()), qint64(-1));
        QString asked;
        // The lambda refers to the local variable asked, so it must not stay installed after this
        // test.
        QCommon::SetDiskFreeSpaceProvider([&asked](const QString& path) {
            asked = path;
            return qint64(1023);
        });
        // The provider's number comes back unchanged, so providers answer in MiB, too. The drive
        // path need not exist, as the disk is not asked.
        QCOMPARE(QCommon::GetDiskFreeSpaceMB(QStringLiteral("D:/Pics")), qint64(1023));
        QCOMPARE(asked, QStringLiteral("D:/Pics"));
        // An empty function brings the real query back, as the next check shows.
        QCommon::SetDiskFreeSpaceProvider({});
        QVERIFY(QCommon::GetDiskFreeSpaceMB(QDir::tempPath()) >= 0);
    }
};

// Widgets need a QApplication, so the variant without a GUI would not do here.
QTEST_MAIN(tst_QCommon)
#include "tst_QCommon.moc"
