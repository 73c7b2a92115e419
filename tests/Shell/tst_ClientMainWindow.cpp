// The shell's main window: it restarts on message 102 and asks before quitting over unsaved settings.
#include "ClientMainWindow.h"

#include "DeviceTimeCheckScheduler.h"
#include "KestrelLogicService.h"
#include "LxMessageNotify.h"
#include "QSystem.h"

#include "LxCustomEvent.h"
#include "LxMessageBox.h"
#include "QCommon.h"

#include <QDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QProcess>
#include <QSignalSpy>
#include <QSystemBasicSettings.h>
#include <QSystemConfigDlg.h>
#include <QWindow>
#include <QtTest>

namespace {

// A configuration dialog that answers the client's quit query as the module's dialog does.
class UnsavedDialog : public QDialog
{
public:
    // Set by the test: whether the dialog claims to hold unsaved settings.
    bool bModified = false;

protected:
    void customEvent(QEvent* event) override
    {
        // Other custom events arrive here as well, and the cast gives null for those of another
        // class. The answer travels back through the string the event points to; with nothing
        // unsaved that string is left as it was.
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
        // A neighbouring number must be left unhandled and must not raise the signal, so the
        // single count below belongs to the restart message.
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
        // Cancel would keep the window open if the question came up, so a needless question shows
        // in the result as well as in the count.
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
        // Takes the operator's place: notes the text of each box and gives the row's answer.
        LxMessageBox::SetResponder([&](QWidget*, const QString&, const QString& text, int) {
            texts << text;
            return answer;
        });
        ClientMainWindow window;
        auto* dialog = new UnsavedDialog;
        dialog->bModified = modified;
        window.SetConfigDialog(dialog);
        // The window has become the dialog's parent and deletes it, so the test does not.
        QCOMPARE(dialog->parentWidget(), &window);
        window.show();
        // close() returns false when the window refuses the close event, which is how "stay" shows
        // itself here.
        QCOMPARE(window.close(), closed);
        QCOMPARE(texts.size(), asked);
        if (asked)
            QVERIFY(texts.first().startsWith(QStringLiteral("Configuration not saved.")));
        LxMessageBox::SetResponder({});
    }

    // The module's dialog in the shell: a window of the main window that the platform frames.
    void configDialogIsAFramedWindow()
    {
        ClientMainWindow window;
        auto* dialog = new QSystemConfigDlg;
        // The dialog starts out frameless, so the missing flag further down is the work of
        // SetConfigDialog.
        QVERIFY(dialog->windowFlags().testFlag(Qt::FramelessWindowHint));
        window.SetConfigDialog(dialog);
        QCOMPARE(dialog->parentWidget(), &window);
        // Giving a widget a parent through plain setParent() clears its window flags and embeds it
        // in that parent; the dialog must remain a window of its own.
        QVERIFY(dialog->isWindow());
        const Qt::WindowFlags flags = dialog->windowFlags();
        QVERIFY(!flags.testFlag(Qt::FramelessWindowHint));
        QVERIFY(!flags.testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(flags.testFlag(Qt::WindowTitleHint));
        QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
        QCOMPARE(dialog->windowType(), Qt::Dialog);
        QVERIFY(!dialog->windowTitle().isEmpty());
    }

    void everyCloseAsksOverEdits_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("modified");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("closed");

        // Copied into ints because the data column is declared as int and Qt Test checks the type
        // of each value streamed into a row.
        const int confirm = LxMessageBox::Confirm;
        const int cancel = LxMessageBox::Cancel;
        // The last three go through a real X server and window manager (tests/Support/on-desktop.sh):
        // the title bar's close button as the window manager sends it, and Escape typed on the
        // keyboard into whatever has the focus.
        for (const char* how : {"window manager", "Escape in a field", "Escape on the dialog", "title bar",
                                "Escape typed in a field", "Escape typed on the dialog"}) {
            const QByteArray name(how);
            // Three rows for each way of closing, 18 in all. The unchanged row answers Cancel, so
            // a question that should not come would also keep the dialog open.
            QTest::newRow(name + ", unchanged") << how << false << cancel << false << true;
            QTest::newRow(name + ", changed, stay") << how << true << cancel << true << false;
            QTest::newRow(name + ", changed, quit") << how << true << confirm << true << true;
        }
    }

    void everyCloseAsksOverEdits()
    {
        QFETCH(QString, how);
        QFETCH(bool, modified);
        QFETCH(int, answer);
        QFETCH(bool, asked);
        QFETCH(bool, closed);
        const bool onDesktop = how == "title bar" || how.startsWith(QLatin1String("Escape typed"));
        if (onDesktop && QGuiApplication::platformName() != QLatin1String("xcb")) {
            // With this variable set a desktop is expected, so another platform fails the row
            // instead of skipping it, and the desktop rows cannot go unrun unnoticed.
            if (qEnvironmentVariableIsSet("HARRIER_ON_DESKTOP"))
                QFAIL(qPrintable(QGuiApplication::platformName() + QStringLiteral(" is no desktop")));
            QSKIP("needs an X server and a window manager: run through tests/Support/on-desktop.sh");
        }
        QStringList texts;
        LxMessageBox::SetResponder([&](QWidget*, const QString&, const QString& text, int) {
            texts << text;
            return answer;
        });
        // A known value in the store before the dialog opens. The edit types 45, and the last
        // check expects 30 again, whether the operator stays or quits without saving.
        QSystem::GetInstance()->iJournalSaveDays = 30;

        ClientMainWindow window;
        auto* dialog = new QSystemConfigDlg;
        window.SetConfigDialog(dialog);
        window.show();
        window.OnOpenConfig();
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        auto* journal = dialog->findChild<QSystemBasicSettings*>()->findChild<QLineEdit*>("lineEdit");
        QVERIFY(journal);
        if (modified) {
            // With the old text selected the typed 45 replaces it instead of being added to it.
            journal->selectAll();
            QTest::keyClicks(journal, "45");
        }

        if (onDesktop) {
            // xdotool sends its key to whatever window has the focus, so the dialog must be active
            // and the target focused before the command runs.
            QVERIFY(QTest::qWaitForWindowActive(dialog));
            QWidget* target = how == "Escape typed in a field" ? static_cast<QWidget*>(journal) : dialog;
            target->setFocus();
            QTRY_VERIFY(target->hasFocus());
            // Asks the window manager to close the window as its close button does, or types the key.
            const QStringList command =
                how == "title bar"
                    ? QStringList{"wmctrl", "-i", "-c", QStringLiteral("0x%1").arg(dialog->winId(), 0, 16)}
                    : QStringList{"xdotool", "key", "Escape"};
            // Exit code 0 says just that the tool did its part. The close request or key reaches
            // the dialog later through the event loop, hence the waits that follow.
            QCOMPARE(QProcess::execute(command.first(), command.mid(1)), 0);
            // Waits for the first effect the row expects: the question, or the dialog
            // disappearing. When the answer is to quit, the question is noted before the dialog
            // hides, so that needs a second wait.
            QTRY_VERIFY(asked ? !texts.isEmpty() : !dialog->isVisible());
            if (closed)
                QTRY_VERIFY(!dialog->isVisible());
        } else if (how == "window manager") {
            QVERIFY(!dialog->windowHandle()->close()); // refused until the dialog's own cancel decides
            // Delivers the calls queued for the dialog, so its decision has been made when the
            // checks run.
            QCoreApplication::sendPostedEvents(dialog, QEvent::MetaCall);
        } else {
            // A line edit does not use Escape itself, so the key goes on to its parents and
            // reaches the dialog. The key is delivered within this call, and no wait is needed.
            QTest::keyClick(how == "Escape in a field" ? static_cast<QWidget*>(journal) : dialog,
                            Qt::Key_Escape);
        }

        // The whole list is compared, so a question asked twice fails too.
        QCOMPARE(texts, asked ? QStringList{"Quit without saving?"} : QStringList());
        QCOMPARE(dialog->isVisible(), !closed);
        QCOMPARE(QSystem::GetInstance()->iJournalSaveDays, 30);
        LxMessageBox::SetResponder({});
    }

    void deviceClocksNotSetAreNamed_data()
    {
        // Applies to the unnamed device as well as to Lobby; Gate is online in both rows and must
        // not appear in the notice.
        QTest::addColumn<bool>("lobbyOnline");
        QTest::addColumn<QStringList>("notices");
        QTest::newRow("every clock set") << true << QStringList();
        QTest::newRow("two clocks not set")
            << false
            << QStringList{"The clock of these devices could not be set to the PC time: Lobby, 10.0.0.9"};
    }

    // The daily check runs unattended; a clock it could not set reaches the operator.
    void deviceClocksNotSetAreNamed()
    {
        QFETCH(bool, lobbyOnline);
        QFETCH(QStringList, notices);
        QSystem::GetInstance()->bAutoCheckTime = true;
        QSystem::GetInstance()->strAutoCheckTime = QStringLiteral("08:00:00");
        KestrelLogicService* logic = KestrelLogicService::GetInstance();
        // The service is shared by the whole process, so devices left in it would add names to the
        // notice.
        logic->RemoveAllDevices();
        KestrelDevice gate;
        gate.strName = QStringLiteral("Gate");
        gate.bOnline = true;
        logic->AddDevice(gate);
        KestrelDevice lobby;
        lobby.strName = QStringLiteral("Lobby");
        lobby.bOnline = lobbyOnline;
        logic->AddDevice(lobby);
        // Has an address but no name, so the notice must name it by the address.
        KestrelDevice unnamed;
        unnamed.strIP = QStringLiteral("10.0.0.9");
        unnamed.bOnline = lobbyOnline;
        logic->AddDevice(unnamed);

        ClientMainWindow window;
        QStringList texts;
        const auto connection =
            connect(LxSingleton<LxMessageNotify>::Instance(), &LxMessageNotify::SignalNotified,
                    [&texts](int, const QString&, const QString& text) { texts << text; });
        const QDate day(2026, 12, 22);
        // The two ticks lie on either side of the set time: 07:59:50 is before 08:00:00 and
        // 08:00:10 is after it, so the second one must run the check.
        window.DeviceTimeCheck()->Tick(QDateTime(day, QTime(7, 59, 50)));
        QVERIFY(window.DeviceTimeCheck()->Tick(QDateTime(day, QTime(8, 0, 10))));
        disconnect(connection);
        logic->RemoveAllDevices();
        QCOMPARE(texts, notices);
    }
};

// The windows here are widgets and need a QApplication, which this macro creates.
QTEST_MAIN(tst_ClientMainWindow)
#include "tst_ClientMainWindow.moc"
