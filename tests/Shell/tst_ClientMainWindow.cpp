// The shell's main window: it restarts on message 102 and asks before quitting over unsaved settings.
#include "ClientMainWindow.h"

#include "LxCustomEvent.h"
#include "LxMessageBox.h"
#include "QCommon.h"

#include <QDialog>
#include <QSignalSpy>
#include <QtTest>

namespace {

// A configuration dialog that answers the client's quit query as the module's dialog does.
class UnsavedDialog : public QDialog
{
public:
    bool bModified = false;

protected:
    void customEvent(QEvent* event) override
    {
        auto* query = dynamic_cast<LxCustomEvent*>(event);
        if (query && query->iSubCode == LxCustomEvent::QueryQuit && query->pStr && bModified)
            *query->pStr = QStringLiteral("Configuration not saved.");
    }
};

} // namespace

class tst_ClientMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void message102AsksForARestart()
    {
        ClientMainWindow window;
        QSignalSpy restart(&window, &ClientMainWindow::SignalRestartRequested);
        QVERIFY(!QCommon::QtSendMessage(&window, 101, 0, 0));
        QCOMPARE(restart.count(), 0);
        QVERIFY(QCommon::QtSendMessage(&window, ClientMainWindow::kRestartMessage, 0, 0));
        QCOMPARE(restart.count(), 1);
    }

    void closingWithUnsavedSettingsAsks_data()
    {
        QTest::addColumn<bool>("modified");
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("asked");
        QTest::addColumn<bool>("closed");
        QTest::newRow("nothing unsaved") << false << int(LxMessageBox::Cancel) << 0 << true;
        QTest::newRow("unsaved, stay") << true << int(LxMessageBox::Cancel) << 1 << false;
        QTest::newRow("unsaved, quit") << true << int(LxMessageBox::Confirm) << 1 << true;
    }

    void closingWithUnsavedSettingsAsks()
    {
        QFETCH(bool, modified);
        QFETCH(int, answer);
        QFETCH(int, asked);
        QFETCH(bool, closed);
        QStringList texts;
        LxMessageBox::SetResponder([&](QWidget*, const QString&, const QString& text, int) {
            texts << text;
            return answer;
        });
        ClientMainWindow window;
        auto* dialog = new UnsavedDialog;
        dialog->bModified = modified;
        window.SetConfigDialog(dialog);
        QCOMPARE(dialog->parentWidget(), &window);
        window.show();
        QCOMPARE(window.close(), closed);
        QCOMPARE(texts.size(), asked);
        if (asked)
            QVERIFY(texts.first().startsWith(QStringLiteral("Configuration not saved.")));
        LxMessageBox::SetResponder({});
    }
};

QTEST_MAIN(tst_ClientMainWindow)
#include "tst_ClientMainWindow.moc"
