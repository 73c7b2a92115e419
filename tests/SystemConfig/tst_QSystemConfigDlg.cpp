/*
 * Drives the settings dialog through its buttons, keys, scroll bar and custom events, and checks
 * what reaches the store, the settings files, the mail library, the autostart entry and the
 * resource manager. Many tests fill the dialog with TestConfigPage objects, whose results and side
 * effects a test sets and whose calls land in m_log; others use the client's real pages. Table()
 * supplies factories that fill m_pages while the dialog is being built, so a page can be looked up
 * only after that. Message boxes are answered with m_answer and their texts kept in m_asked.
 * init() resets this shared state before a test, and cleanup() removes the responder and pending
 * notices.
 */
#include "PageTestSupport.h"
#include "PendingNotices.h"
#include "RecordingMainWindow.h"
#include "TestConfigPage.h"

#include <CResourceManager.h>
#include <ClientAutoStart.h>
#include <CommonFun.h>
#include <LxComboBox.h>
#include <LxCustomEvent.h>
#include <LxMessageBox.h>
#include <LxMessageNotify.h>
#include <NetApp.h>
#include <QCommon.h>
#include <QNoFocusItemDelegate.h>
#include <QRecoverSubWndBase.h>
#include <QSystem.h>
#include <QSystemAttendance.h>
#include <QSystemAttendenceCfg.h>
#include <QSystemBasicSettings.h>
#include <QSystemConfigDlg.h>
#include <QSystemConfigPiece.h>
#include <QSystemEventCfg.h>
#include <SettingsAudit.h>
#include <UserExperienceCtrl.h>

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QDirIterator>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

#include <cstring>
#include <memory>
#include <type_traits>

namespace {

// The client's own page table: the test pages stand in for its pages, under its button names,
// headers and solutions.
const QSystemConfigPageEntry* clientEntry(const QString& button)
{
    // Static, so that the pointers handed out stay valid after the return. An unknown button name
    // gives null.
    static const QVector<QSystemConfigPageEntry> pages = QSystemConfigDlg::DefaultPages();
    for (const QSystemConfigPageEntry& entry : pages) {
        if (entry.strButtonName == button)
            return &entry;
    }
    return nullptr;
}

// An unknown button gets an empty header instead of a null pointer. The text belongs to the static
// table in clientEntry(), so it outlives the call.
const char* headerOf(const QString& button)
{
    const QSystemConfigPageEntry* entry = clientEntry(button);
    return entry ? entry->szHeader : "";
}

// Exposes the title-bar close, which the operator reaches through the toolkit's title bar.
class ExposedDialog : public QSystemConfigDlg
{
public:
    using QSystemConfigDlg::OnApply;
    using QSystemConfigDlg::OnCloseBtmClicked;
    using QSystemConfigDlg::QSystemConfigDlg;
};

// Every file below the client's home with its modification time.
QMap<QString, QDateTime> settingsSnapshot()
{
    // Two snapshots compare equal only if they hold the same paths with the same times, so one
    // comparison catches a file added, removed or rewritten.
    QMap<QString, QDateTime> files;
    QDirIterator it(QString::fromLocal8Bit(qgetenv("HARRIER_DESK_HOME")), QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        files.insert(it.filePath(), it.fileInfo().lastModified());
    }
    return files;
}

QByteArray fileContents(const QString& path)
{
    // The marker keeps a file that cannot be opened apart from one that is empty.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

// A control of one page of the real dialog; both mail pages have an "edtPwd".
template <typename T, typename Page = QWidget> T* control(QWidget* dialog, const char* name)
{
    // With the default Page the search covers the whole dialog; with a page type it is narrowed to
    // that page, which is needed where two pages use the same control name.
    QWidget* scope = dialog;
    if (!std::is_same<Page, QWidget>::value)
        scope = dialog->findChild<Page*>();
    T* found = scope ? scope->findChild<T*>(QLatin1String(name)) : nullptr;
    // Ends the run instead of returning null, so callers use the result without a check. A missing
    // page gets here too, since its scope is null.
    if (!found)
        qFatal("no control %s", name);
    return found;
}

// Alarm mail on, with an account the event page's check accepts.
void storeEventMail()
{
    // Changes the store in memory and writes no file. The tests call it before they build the
    // dialog, because the pages take their values from the store when they load.
    QSystem* store = QSystem::GetInstance();
    store->bSMTPEnable = true;
    store->strSMTPServer = QStringLiteral("mail.example.com");
    store->strSMTPUser = QStringLiteral("alice");
    store->strSMTPPassword = QStringLiteral("secret");
    store->strSMTPSender = QStringLiteral("alice@example.com");
    store->lstSMTPReceivers = QStringList{QStringLiteral("bob@example.com")};
    store->iSMTPEncryptType = 1;
}

// What the mail library holds before an apply: a record no page would hand over.
tagSMTPConfig markMailLibrary()
{
    tagSMTPConfig mark;
    // Clears the whole record, padding and unused fields included, because the tests compare these
    // records byte by byte.
    std::memset(&mark, 0, sizeof mark);
    std::strcpy(mark.szServer, "before.example.com");
    mark.iPort = 2525;
    SMTP_SetMailConfig(&mark, false);
    return mark;
}

QByteArray mailLibraryRecord()
{
    // Reads the library's present record as raw bytes, to be compared with recordBytes() of the
    // mark. The array holds its own copy, so the local record may go out of scope.
    tagSMTPConfig config;
    SMTP_GetMailConfig(&config);
    return QByteArray(reinterpret_cast<const char*>(&config), int(sizeof config));
}

// Gives a record the same byte form as mailLibraryRecord(), so a difference in any field shows up
// in one comparison.
QByteArray recordBytes(const tagSMTPConfig& config)
{
    return QByteArray(reinterpret_cast<const char*>(&config), int(sizeof config));
}

QStringList noticeTexts(const QSignalSpy& spy)
{
    // The text is the third argument of SignalNotified, hence index 2.
    QStringList texts;
    for (const QList<QVariant>& call : spy)
        texts << call.at(2).toString();
    return texts;
}

QList<bool> busyStates(const QSignalSpy& spy)
{
    // Turns the spy's calls into a list of states in order: {true, false} means the bar was shown
    // once and hidden again, and an empty list means it did not come up.
    QList<bool> states;
    for (const QList<QVariant>& call : spy)
        states << call.at(0).toBool();
    return states;
}

} // namespace

// One object serves all the tests, and the store, the notifier and the mail library are shared as
// well. What a test leaves behind would reach the next one, so state that a test alters must be
// reset in init() or by the test itself.
class tst_QSystemConfigDlg : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void applyStopsAtFirstRefusal_data();
    void applyStopsAtFirstRefusal();
    void applySavesInOrderAndPersists();
    void busyBarOnlyForASlowApply_data();
    void busyBarOnlyForASlowApply();
    void restartQuestion_data();
    void restartQuestion();
    void autoStartFollowsChanges_data();
    void autoStartFollowsChanges();
    void autoStartFailureIsReported();
    void settingsWriteFailureIsReported_data();
    void settingsWriteFailureIsReported();
    void auditLogOnlyForAnAppliedChange_data();
    void auditLogOnlyForAnAppliedChange();
    void resourceManagerSyncedOnChange_data();
    void resourceManagerSyncedOnChange();
    void scrollMappingEdges();
    void navigationClickAnimatesOnce();
    void buttonFollowsScroll_data();
    void buttonFollowsScroll();
    void switchToEventCfg();
    void escapeKeepsOpen();
    void returnNeverApplies_data();
    void returnNeverApplies();
    void cancelAsksWhenModified_data();
    void cancelAsksWhenModified();
    void closingAsksForEveryEdit_data();
    void closingAsksForEveryEdit();
    void aRefusedApplyChangesNothing_data();
    void aRefusedApplyChangesNothing();
    void aFailedWritePutsEverythingBack_data();
    void aFailedWritePutsEverythingBack();
    void aHiddenFieldNeverRefuses();
    void customEvents_data();
    void customEvents();
    void pagesAndButtonsMatch_data();
    void pagesAndButtonsMatch();
    void fillerHeight_data();
    void fillerHeight();
    void openReloadsPages();
    void initDisplayPos();
    void skinStylesOnlyItsOwnWidgets();
    void comboPopupsMadeWhenFirstOpened();
    void skinLooksAsTheSheetOnTheWholeDialog_data();
    void skinLooksAsTheSheetOnTheWholeDialog();

private:
    // A table of test pages, one per button name, built in table order.
    QVector<QSystemConfigPageEntry> Table(const QStringList& buttons, int height = 400);
    // A null parent leaves the dialog without a main window, which restartQuestion() relies on.
    std::unique_ptr<ExposedDialog> Dialog(const QStringList& buttons, QWidget* parent = nullptr,
                                          int height = 400);
    bool Show(QSystemConfigDlg* dialog);
    static QScrollBar* Bar(QSystemConfigDlg* dialog);
    static QPushButton* Button(QSystemConfigDlg* dialog, const QString& name);
    static QList<QSystemConfigPiece*> Frames(QSystemConfigDlg* dialog);
    QStringList SaveAndValidateLog() const;

    // The test pages write to this list through a pointer, in the form "btnEvent:Save", so the
    // order of calls across pages can be compared as one list.
    QStringList m_log;
    // Filled by the factories from Table(). The pointers are not owned here and are valid only
    // while the dialog that holds the pages lives; a second dialog with the same button name
    // replaces the entry.
    QMap<QString, TestConfigPage*> m_pages;
    // Texts of the boxes shown, in order. A box with another title or other buttons is stored
    // under an "unexpected box" text, so it fails a comparison with the expected question.
    QStringList m_asked;
    // Read when a box is answered and not when the responder is set, so a test can change it at
    // any point before the box appears.
    int m_answer = LxMessageBox::Confirm;
};

// Makes the entries but no pages: each factory runs when the dialog is built, and only then is its
// page put into m_pages. Header and required solution come from the client's entry; a name the
// client does not know gets an empty header and solution 0.
QVector<QSystemConfigPageEntry> tst_QSystemConfigDlg::Table(const QStringList& buttons, int height)
{
    QVector<QSystemConfigPageEntry> table;
    for (const QString& button : buttons) {
        const QSystemConfigPageEntry* client = clientEntry(button);
        table.append({button, headerOf(button),
                      [this, button, height] {
                          auto* page = new TestConfigPage(button, &m_log, height);
                          m_pages.insert(button, page);
                          return page;
                      },
                      client ? client->iRequiredSolution : 0});
    }
    return table;
}

std::unique_ptr<ExposedDialog> tst_QSystemConfigDlg::Dialog(const QStringList& buttons, QWidget* parent,
                                                            int height)
{
    return std::make_unique<ExposedDialog>(parent, Table(buttons, height));
}

bool tst_QSystemConfigDlg::Show(QSystemConfigDlg* dialog)
{
    // The size has to be set before the dialog is shown, and the scroll positions the tests ask
    // for depend on a finished layout, hence the wait for the window to be exposed.
    dialog->InitDisplayPos();
    dialog->show();
    return QTest::qWaitForWindowExposed(dialog);
}

QScrollBar* tst_QSystemConfigDlg::Bar(QSystemConfigDlg* dialog)
{
    return dialog->findChild<QScrollArea*>(QStringLiteral("scrollArea"))->verticalScrollBar();
}

QPushButton* tst_QSystemConfigDlg::Button(QSystemConfigDlg* dialog, const QString& name)
{
    return dialog->findChild<QPushButton*>(name);
}

QList<QSystemConfigPiece*> tst_QSystemConfigDlg::Frames(QSystemConfigDlg* dialog)
{
    // Walks the layout and not the child list, so the frames come in page order. The filler at the
    // end of the column is no QSystemConfigPiece and drops out at the cast.
    QList<QSystemConfigPiece*> frames;
    QLayout* content = dialog->findChild<QWidget*>(QStringLiteral("rightWnd"))->layout();
    for (int i = 0; i < content->count(); ++i) {
        if (auto* frame = qobject_cast<QSystemConfigPiece*>(content->itemAt(i)->widget()))
            frames << frame;
    }
    return frames;
}

QStringList tst_QSystemConfigDlg::SaveAndValidateLog() const
{
    // Leaves out the Load entries, which building and opening the dialog add, so a test can
    // compare what the apply alone did.
    QStringList calls;
    for (const QString& call : m_log) {
        if (call.endsWith(QLatin1String(":Save")) || call.endsWith(QLatin1String(":Validate")))
            calls << call;
    }
    return calls;
}

void tst_QSystemConfigDlg::init()
{
    // Assigned through the base type: the record's fields return to their defaults while the
    // singleton object, to which others hold pointers, stays the same.
    static_cast<SystemSettingsRecord&>(*QSystem::GetInstance()) = SystemSettingsRecord();
    // pagesAndButtonsMatch() switches this solution off, which would hide a page from later tests.
    UserExperienceCtrl::GetInstance()->SetSolutionEnable(UserExperienceCtrl::MonitorSolution, true);
    // Takes away an autostart entry left by an earlier test, so that its presence afterwards is
    // the work of the test at hand.
    ClientAutoStart::Write(false, QString());
    m_log.clear();
    m_pages.clear();
    m_asked.clear();
    m_answer = LxMessageBox::Confirm;
    // Checks title and buttons here once, so the tests compare only the question's text.
    LxMessageBox::SetResponder([this](QWidget*, const QString& title, const QString& text, int buttons) {
        if (title == QLatin1String("Prompt") && buttons == LxMessageBox::ConfirmCancel)
            m_asked << text;
        else
            m_asked << QStringLiteral("unexpected box: %1 %2 %3").arg(title, text).arg(buttons);
        return m_answer;
    });
}

void tst_QSystemConfigDlg::cleanup()
{
    // The responder captures this object, so it is taken out again rather than left in place
    // between tests.
    LxMessageBox::SetResponder({});
    DeletePendingNotices();
}

void tst_QSystemConfigDlg::applyStopsAtFirstRefusal_data()
{
    // The two refuse columns are page indexes, and -1 stands for no refusal at that stage.
    QTest::addColumn<int>("refuseValidate");
    QTest::addColumn<int>("refuseSave");
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<QList<bool>>("busy");

    // The full round of checks comes before the first save. A refusal while saving is therefore
    // preceded by all three Validate calls, while a refusal by the second page's check ends the
    // list after two calls with nothing saved.
    const QStringList validated{"btnBasicSettings:Validate", "btnEvent:Validate", "btnFilePath:Validate"};
    QTest::newRow("second page refuses validation")
        << 1 << -1 << QStringList{"btnBasicSettings:Validate", "btnEvent:Validate"} << QList<bool>{};
    QTest::newRow("first page refuses saving")
        << -1 << 0 << validated + QStringList{"btnBasicSettings:Save"} << QList<bool>{true, false};
    QTest::newRow("last page refuses saving")
        << -1 << 2 << validated + QStringList{"btnBasicSettings:Save", "btnEvent:Save", "btnFilePath:Save"}
        << QList<bool>{true, false};
}

void tst_QSystemConfigDlg::applyStopsAtFirstRefusal()
{
    QFETCH(int, refuseValidate);
    QFETCH(int, refuseSave);
    QFETCH(QStringList, calls);
    QFETCH(QList<bool>, busy);

    const QStringList buttons{"btnBasicSettings", "btnEvent", "btnFilePath"};
    auto dialog = Dialog(buttons);
    // The bar at once, so every apply shows where it is shown and hidden.
    dialog->SetBusyBarDelay(0);
    QVERIFY(Show(dialog.get()));
    for (int i = 0; i < buttons.size(); ++i) {
        TestConfigPage* page = m_pages.value(buttons.at(i));
        // With -1 the comparison holds for every page, so none of them refuses at this stage.
        page->validateResult = i != refuseValidate;
        page->saveResult = i != refuseSave;
        // What a page saving the language, autostart and alarm mail would leave in the store
        // and the mail library.
        page->onSave = [] {
            QSystem::GetInstance()->bAutoStart = true;
            QSystem::GetInstance()->bLanguageChanged = true;
            QSystem::GetInstance()->strSMTPServer = QStringLiteral("saved.example.com");
            tagSMTPConfig config;
            std::memset(&config, 0, sizeof config);
            std::strcpy(config.szServer, "saved.example.com");
            SMTP_SetMailConfig(&config, false);
        };
    }
    // Marked after the dialog is built and shown, just before the apply, so a changed record can
    // only come from the apply.
    const tagSMTPConfig mailBefore = markMailLibrary();
    QSignalSpy busySpy(LxSingleton<LxMessageNotify>::Instance(), &LxMessageNotify::SignalModalProgressBar);
    QSignalSpy noticeSpy(LxSingleton<LxMessageNotify>::Instance(), &LxMessageNotify::SignalNotified);
    // Taken as late as possible, so files touched while the dialog opens are not counted against
    // the apply.
    const auto filesBefore = settingsSnapshot();

    QTest::mouseClick(Button(dialog.get(), "btnApply"), Qt::LeftButton);

    QCOMPARE(SaveAndValidateLog(), calls);
    QCOMPARE(busyStates(busySpy), busy);
    QVERIFY(noticeSpy.isEmpty());
    QVERIFY(m_asked.isEmpty());
    QCOMPARE(settingsSnapshot(), filesBefore);
    QVERIFY(!ClientAutoStart::IsWritten());
    QVERIFY(dialog->isVisible());
    // Pages that saved before the refusal are undone.
    QVERIFY(!QSystem::GetInstance()->bAutoStart);
    // The pages set this flag in their save, so it shows that the undo covers the change flags as
    // well as the settings. A flag left set would lead to a restart question at a later apply.
    QVERIFY(!QSystem::GetInstance()->bLanguageChanged);
    QCOMPARE(QSystem::GetInstance()->strSMTPServer, QString());
    QCOMPARE(mailLibraryRecord(), recordBytes(mailBefore));
    // What a page saved and the apply put back still counts as a change.
    QCOMPARE(dialog->CheckIsModified(), refuseSave >= 0);
    if (refuseValidate >= 0) {
        // The operator is taken to the refusing page.
        QVERIFY(dialog->IndexToScrollValue(refuseValidate) > 0);
        // The view moves by animation, so the position is waited for. The dialog opens at the top
        // and the target was just shown to lie below it, so reaching it is a real move.
        QTRY_COMPARE(Bar(dialog.get())->value(), dialog->IndexToScrollValue(refuseValidate));
        QVERIFY(Button(dialog.get(), buttons.at(refuseValidate))->isChecked());
    }
}

void tst_QSystemConfigDlg::busyBarOnlyForASlowApply_data()
{
    QTest::addColumn<bool>("slow");
    QTest::addColumn<bool>("saved");
    QTest::addColumn<QList<bool>>("busy");
    QTest::addColumn<QStringList>("notices");

    // A quick apply must not flash the bar, so no call to it is expected at all. The slow rows
    // expect one show and one hide, also when the page refuses and no success notice follows.
    QTest::newRow("quick apply") << false << true << QList<bool>{}
                                 << QStringList{"System config is saved successfully."};
    QTest::newRow("slow apply") << true << true << QList<bool>{true, false}
                                << QStringList{"System config is saved successfully."};
    QTest::newRow("slow apply refused by a page")
        << true << false << QList<bool>{true, false} << QStringList{};
}

void tst_QSystemConfigDlg::busyBarOnlyForASlowApply()
{
    QFETCH(bool, slow);
    QFETCH(bool, saved);
    QFETCH(QList<bool>, busy);
    QFETCH(QStringList, notices);

    // The dialog's own delay: only a save that waits long enough lets the bar come up.
    auto dialog = Dialog({"btnBasicSettings"});
    QVERIFY(Show(dialog.get()));
    LxMessageNotify* notify = LxSingleton<LxMessageNotify>::Instance();
    bool shownWhileSaving = false;
    TestConfigPage* page = m_pages.value("btnBasicSettings");
    page->saveResult = saved;
    if (slow) {
        // A save that waits on something, running the event loop until the bar is up.
        page->onSave = [&] {
            // Runs the event loop inside the save, which lets the dialog's delay timer fire. The
            // ten seconds are a limit and not a pause. On a timeout the macro leaves just this
            // lambda, and the flag below stays false for the check after the click.
            QTRY_VERIFY_WITH_TIMEOUT(notify->IsModalProgressBarShown(), 10000);
            shownWhileSaving = true;
        };
    }
    QSignalSpy busySpy(notify, &LxMessageNotify::SignalModalProgressBar);
    QSignalSpy noticeSpy(notify, &LxMessageNotify::SignalNotified);

    QTest::mouseClick(Button(dialog.get(), "btnApply"), Qt::LeftButton);

    // Shows that the slow row really reached the bar while saving, and that the quick row did not
    // go through that path.
    QCOMPARE(shownWhileSaving, slow);
    QCOMPARE(busyStates(busySpy), busy);
    QVERIFY(!notify->IsModalProgressBarShown());
    QCOMPARE(noticeTexts(noticeSpy), notices);
    // Nothing left armed to bring the bar up after the apply.
    QTest::qWait(400);
    // The same list as before the pause: a delay timer that outlived the apply would have added
    // another true by now.
    QCOMPARE(busyStates(busySpy), busy);
}

void tst_QSystemConfigDlg::applySavesInOrderAndPersists()
{
    // The table is put together from two Table() calls with a hand-made entry between them,
    // because Table() makes TestConfigPage entries only.
    QVector<QSystemConfigPageEntry> table = Table({"btnBasicSettings"});
    // A page without its own Validate sits between two that have one.
    table.append({"btnEvent", "Event", [this] { return new PlainConfigPage(&m_log); }});
    table += Table({"btnFilePath"});
    auto dialog = std::make_unique<ExposedDialog>(nullptr, table);
    dialog->SetBusyBarDelay(0);
    QVERIFY(Show(dialog.get()));
    // A value the store does not hold beforehand, to be looked for on disk further down.
    m_pages.value("btnBasicSettings")->onSave = [] { QSystem::GetInstance()->iJournalSaveDays = 77; };
    QSignalSpy busySpy(LxSingleton<LxMessageNotify>::Instance(), &LxMessageNotify::SignalModalProgressBar);
    QSignalSpy noticeSpy(LxSingleton<LxMessageNotify>::Instance(), &LxMessageNotify::SignalNotified);
    QSignalSpy savedSpy(dialog.get(), &QSystemConfigDlg::SgnOnSaveSystemCfg);

    QTest::mouseClick(Button(dialog.get(), "btnApply"), Qt::LeftButton);

    // The plain page is missing among the checks but takes its turn among the saves, so having no
    // Validate of its own counts as consent and does not stop the round.
    QCOMPARE(SaveAndValidateLog(), (QStringList{"btnBasicSettings:Validate", "btnFilePath:Validate",
                                                "btnBasicSettings:Save", "plain:Save", "btnFilePath:Save"}));
    // The signal belongs to the apply as a whole: three pages saved, and it is sent once.
    QCOMPARE(savedSpy.count(), 1);
    QCOMPARE(busyStates(busySpy), (QList<bool>{true, false}));
    QCOMPARE(noticeTexts(noticeSpy), QStringList{"System config is saved successfully."});
    QCOMPARE(noticeSpy.first().at(0).toInt(), int(LxMessageNotify::Text));
    QVERIFY(m_asked.isEmpty());
    QVERIFY(dialog->isVisible());

    QVERIFY(!settingsSnapshot().isEmpty());
    // Overwrites the value in memory, so that the 77 read back after the load can only have come
    // from the file.
    QSystem::GetInstance()->iJournalSaveDays = 5;
    QVERIFY(QSystem::GetInstance()->LoadConfing());
    QCOMPARE(QSystem::GetInstance()->iJournalSaveDays, 77);
}

void tst_QSystemConfigDlg::restartQuestion_data()
{
    // The question's wording depends on which of the two flags the save sets, and an empty
    // question means that no box is expected. A message to the main window needs both a confirmed
    // question and a main window to send it to.
    QTest::addColumn<bool>("withParent");
    QTest::addColumn<bool>("language");
    QTest::addColumn<bool>("skin");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("question");
    QTest::addColumn<bool>("messageSent");

    const int confirm = LxMessageBox::Confirm;
    const int cancel = LxMessageBox::Cancel;
    QTest::newRow("language only, confirmed")
        << true << true << false << confirm << "Do you need to restart switch languages immediately?" << true;
    QTest::newRow("skin only, confirmed")
        << true << false << true << confirm << "Do you need to restart switch skin immediately?" << true;
    QTest::newRow("both, confirmed") << true << true << true << confirm
                                     << "Do you need to restart switch languages and skin immediately?"
                                     << true;
    QTest::newRow("both, refused") << true << true << true << cancel
                                   << "Do you need to restart switch languages and skin immediately?"
                                   << false;
    QTest::newRow("none") << true << false << false << confirm << QString() << false;
    QTest::newRow("no main window") << false << true << false << confirm
                                    << "Do you need to restart switch languages immediately?" << false;
}

void tst_QSystemConfigDlg::restartQuestion()
{
    QFETCH(bool, withParent);
    QFETCH(bool, language);
    QFETCH(bool, skin);
    QFETCH(int, answer);
    QFETCH(QString, question);
    QFETCH(bool, messageSent);

    RecordingMainWindow mainWindow;
    QWidget inner(&mainWindow); // the dialog's parent need not be the main window itself
    // Declared after its parent and therefore destroyed before it. In the other order the parent
    // would delete the dialog as its child, and the unique_ptr would then delete it a second time.
    auto dialog = Dialog({"btnBasicSettings"}, withParent ? &inner : nullptr);
    // The flags are set in the save, as a page does it, so the apply finds them only after the
    // pages have run.
    m_pages.value("btnBasicSettings")->onSave = [language, skin] {
        QSystem::GetInstance()->bLanguageChanged = language;
        QSystem::GetInstance()->bSkinChanged = skin;
    };
    m_answer = answer;
    QSignalSpy noticeSpy(LxSingleton<LxMessageNotify>::Instance(), &LxMessageNotify::SignalNotified);

    QTest::mouseClick(Button(dialog.get(), "btnApply"), Qt::LeftButton);

    QCOMPARE(m_asked, question.isEmpty() ? QStringList() : QStringList{question});
    // One message when the restart is confirmed and a main window exists, otherwise none. The
    // dialog has to get from the inner widget up to the window to deliver it.
    QCOMPARE(mainWindow.messages, messageSent ? QList<unsigned int>{102} : QList<unsigned int>{});
    QStringList notices{"System config is saved successfully."};
    // Without a main window the question is still asked and confirmed; the failure shows as a
    // second notice after the one about saving.
    if (!withParent)
        notices << "Get main widget failed!";
    QCOMPARE(noticeTexts(noticeSpy), notices);
    // Refusing the restart clears both flags, while confirming leaves them set, even in the row
    // where no main window could be told.
    const bool refused = answer != LxMessageBox::Confirm;
    QCOMPARE(QSystem::GetInstance()->bLanguageChanged, language && !refused);
    QCOMPARE(QSystem::GetInstance()->bSkinChanged, skin && !refused);
}

void tst_QSystemConfigDlg::autoStartFollowsChanges_data()
{
    QTest::addColumn<bool>("before");
    QTest::addColumn<bool>("after");

    // Four rows for the four pairs of before and after: two where the entry has to change and two
    // where it has to be left alone.
    QTest::newRow("switched on") << false << true;
    QTest::newRow("switched off") << true << false;
    QTest::newRow("stays off") << false << false;
    QTest::newRow("stays on") << true << true;
}

void tst_QSystemConfigDlg::autoStartFollowsChanges()
{
    QFETCH(bool, before);
    QFETCH(bool, after);

    const QString entry = ClientAutoStart::Location();
    QCOMPARE(entry, QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME")) + "/autostart/Harrier-Desk.desktop");
    // A time far in the past, so that a rewritten entry gives itself away by a newer one.
    const QDateTime old(QDate(2001, 1, 1), QTime(12, 0));
    if (before) {
        // The entry names another program than this test, so the "stays on" row also covers an
        // entry whose content the apply would write differently.
        QVERIFY(ClientAutoStart::Write(true, "/opt/old/harrier-desk"));
        QFile file(entry);
        // A file has to be open before its time can be set, hence the write access without any
        // write.
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(old, QFileDevice::FileModificationTime));
    }
    // Brought in line with the entry on disk before the dialog is built, so the save below is the
    // one source of a difference.
    QSystem::GetInstance()->bAutoStart = before;
    auto dialog = Dialog({"btnBasicSettings"});
    m_pages.value("btnBasicSettings")->onSave = [after] { QSystem::GetInstance()->bAutoStart = after; };

    QTest::mouseClick(Button(dialog.get(), "btnApply"), Qt::LeftButton);

    QCOMPARE(QFileInfo::exists(entry), after);
    // Staying on must not touch the entry, so its old time is still there. When it was switched
    // on, the new entry has to name the running program.
    if (after && before) {
        QCOMPARE(QFileInfo(entry).lastModified(), old);
    } else if (after) {
        QFile file(entry);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll().contains(QCoreApplication::applicationFilePath().toUtf8()));
    }
}

void tst_QSystemConfigDlg::autoStartFailureIsReported()
{
    // A file where the autostart folder belongs makes the entry unwritable.
    const QString folder = QFileInfo(ClientAutoStart::Location()).absolutePath();
    // Clears the folder with whatever earlier tests left in it, because a file can take the name
    // only once the folder is gone. Its parent is made as well, since it may not exist yet.
    QDir(folder).removeRecursively();
    QVERIFY(QDir().mkpath(QFileInfo(folder).absolutePath()));
    QFile blocker(folder);
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    QSystem* store = QSystem::GetInstance();
    // Gives the settings file a known content first. The apply writes this file before it reaches
    // the autostart entry, so the test can see whether it is put back.
    QVERIFY(store->WriteNorConfig());
    const QByteArray fileBefore = fileContents(QSystem::SettingsFilePath("NorConfig"));
    auto dialog = Dialog({"btnBasicSettings"});
    dialog->SetBusyBarDelay(0);
    // The language flag would normally bring up the restart question, which makes its absence
    // after the failure worth checking.
    m_pages.value("btnBasicSettings")->onSave = [] {
        QSystem::GetInstance()->bAutoStart = true;
        QSystem::GetInstance()->bLanguageChanged = true;
    };
    QSignalSpy busySpy(LxSingleton<LxMessageNotify>::Instance(), &LxMessageNotify::SignalModalProgressBar);
    QSignalSpy noticeSpy(LxSingleton<LxMessageNotify>::Instance(), &LxMessageNotify::SignalNotified);
    QVERIFY(Show(dialog.get()));

    // Expects the warning as well as hiding it: QtTest fails the test if the message does not
    // come.
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression("QSystemConfigDlg: cannot write the autostart entry"));
    QTest::mouseClick(Button(dialog.get(), "btnApply"), Qt::LeftButton);
    // Removed before the checks that follow, because a failing check returns at once and would
    // leave the blocker in the way of later tests.
    QVERIFY(QFile::remove(folder));

    QCOMPARE(noticeTexts(noticeSpy), QStringList{"System config could not be saved."});
    QCOMPARE(busyStates(busySpy), (QList<bool>{true, false}));
    // No restart is offered over settings that did not reach the system.
    QVERIFY(m_asked.isEmpty());
    // The store and the settings file it had written are as before the apply.
    QVERIFY(!store->bAutoStart);
    QVERIFY(!store->bLanguageChanged);
    // Compares content and not times, since the file was written and then put back.
    QCOMPARE(fileContents(QSystem::SettingsFilePath("NorConfig")), fileBefore);
    // The edit has not been stored, so the dialog must still count as modified and ask before it
    // closes.
    QVERIFY(dialog->CheckIsModified());
}

void tst_QSystemConfigDlg::settingsWriteFailureIsReported_data()
{
    // Names the settings file to block. The three are blocked in turn, so the undo is tested with
    // none, some or most of the writing already done.
    QTest::addColumn<QString>("blocked");
    QTest::newRow("WriteNorConfig fails") << "NorConfig";
    QTest::newRow("WriteFileConfig fails") << "FileConfig";
    QTest::newRow("WriteAlarmConfig fails") << "AlarmConfig";
}

void tst_QSystemConfigDlg::settingsWriteFailureIsReported()
{
    QFETCH(QString, blocked);

    // One saved value in each settings file, so each file shows whether it was written.
    const QMap<QString, QString> marks{{"NorConfig", "4321"},
                                       {"FileConfig", "/data/pictures-write-test"},
                                       {"AlarmConfig", "write-test.wav"}};
    QSystem* store = QSystem::GetInstance();
    // Creates all three files with known content, so that there is something to compare with after
    // the undo.
    QVERIFY(store->WriteNorConfig() && store->WriteFileConfig() && store->WriteAlarmConfig());
    const SystemSettingsRecord before = *store;
    QMap<QString, QByteArray> filesBefore;
    for (const QString& group : marks.keys())
        filesBefore.insert(group, fileContents(QSystem::SettingsFilePath(group)));
    // A folder where the settings file belongs: no write can replace it, not even root's.
    const QString blockedPath = QSystem::SettingsFilePath(blocked);
    // The file has to go first, because a folder cannot be made under a name that is taken.
    QFile::remove(blockedPath);
    QVERIFY(QDir().mkpath(blockedPath));

    auto dialog = Dialog({"btnBasicSettings"});
    dialog->SetBusyBarDelay(0);
    // One save touches all three files, the autostart entry and the language flag, so a step the
    // undo leaves out shows up whichever file is blocked.
    m_pages.value("btnBasicSettings")->onSave = [&marks] {
        QSystem* store = QSystem::GetInstance();
        store->iJournalSaveDays = marks.value("NorConfig").toInt();
        store->strPicturePath = marks.value("FileConfig");
        store->strGlobalWavPath = marks.value("AlarmConfig");
        store->bAutoStart = true;
        store->bLanguageChanged = true;
    };
    QSignalSpy busySpy(LxSingleton<LxMessageNotify>::Instance(), &LxMessageNotify::SignalModalProgressBar);
    QSignalSpy noticeSpy(LxSingleton<LxMessageNotify>::Instance(), &LxMessageNotify::SignalNotified);
    // The manager is a singleton that counts on from test to test, so the test compares with the
    // count at this point and not with zero.
    const int syncs = CResourceManager::GetInstance()->SyncCount();
    QVERIFY(Show(dialog.get()));

    // Once by the save and once by putting back the passwords that write handed over.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Settings: cannot write .*" + blocked));
    // Each call covers one message, so two expected warnings need two calls.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Settings: cannot write .*" + blocked));
    const bool applied = dialog->OnApply();
    // Unblocked before any check can end the test early, so later tests can write this file again.
    QVERIFY(QDir(blockedPath).removeRecursively());

    QVERIFY(!applied);
    QCOMPARE(noticeTexts(noticeSpy), QStringList{"System config could not be saved."});
    // The bar has to be taken down on the failing path too, or the operator would be left with a
    // blocked window.
    QCOMPARE(busyStates(busySpy), (QList<bool>{true, false}));
    // No restart is offered over settings that did not reach the disk.
    QVERIFY(m_asked.isEmpty());
    // The store, the files written before the failure, the autostart entry and the resource
    // manager are as before the apply, and the operator's edits still count.
    QCOMPARE(store->iJournalSaveDays, before.iJournalSaveDays);
    QCOMPARE(store->strPicturePath, before.strPicturePath);
    QCOMPARE(store->strGlobalWavPath, before.strGlobalWavPath);
    QVERIFY(!store->bAutoStart);
    QVERIFY(!store->bLanguageChanged);
    // The blocked file is skipped: it was replaced by a folder, which has just been removed, so
    // there is nothing left to compare.
    for (auto it = marks.cbegin(); it != marks.cend(); ++it) {
        if (it.key() != blocked)
            QCOMPARE(fileContents(QSystem::SettingsFilePath(it.key())), filesBefore.value(it.key()));
    }
    QVERIFY(!ClientAutoStart::IsWritten());
    QCOMPARE(CResourceManager::GetInstance()->SyncCount(), syncs);
    QVERIFY(dialog->CheckIsModified());
}

void tst_QSystemConfigDlg::auditLogOnlyForAnAppliedChange_data()
{
    // An empty fault lets the apply through. The other values name the stage that fails, and the
    // last doubles as the name of the settings file to block.
    QTest::addColumn<QString>("fault");
    QTest::addColumn<bool>("logged");
    QTest::newRow("applied") << QString() << true;
    QTest::newRow("refused by a page's check") << "validate" << false;
    QTest::newRow("refused by a page's save") << "save" << false;
    QTest::newRow("settings file cannot be written") << "NorConfig" << false;
}

void tst_QSystemConfigDlg::auditLogOnlyForAnAppliedChange()
{
    QFETCH(QString, fault);
    QFETCH(bool, logged);
    // Starts from an empty log, so entries written by earlier applies are not counted.
    QFile::remove(SettingsAudit::LogPath());
    QSystem* store = QSystem::GetInstance();
    const int days = store->iJournalSaveDays;
    auto dialog = Dialog({"btnBasicSettings"});
    TestConfigPage* page = m_pages.value("btnBasicSettings");
    // A fault named "validate" or "save" makes the page refuse at that stage; other values leave
    // both results true.
    page->validateResult = fault != "validate";
    page->saveResult = fault != "save";
    page->onSave = [days] { QSystem::GetInstance()->iJournalSaveDays = days + 1; };
    const QString blockedPath = QSystem::SettingsFilePath(fault);
    // The path is worked out for every row but is touched only in the row whose fault is a
    // settings file.
    if (fault == "NorConfig") {
        QFile::remove(blockedPath);
        QVERIFY(QDir().mkpath(blockedPath));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Settings: cannot write .*NorConfig"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Settings: cannot write .*NorConfig"));
    }
    // Runs on any way out of the test, so a failed check does not leave the folder in place for
    // later tests.
    const auto unblock = qScopeGuard([&] {
        if (fault == "NorConfig")
            QDir(blockedPath).removeRecursively();
    });
    QVERIFY(Show(dialog.get()));

    QCOMPARE(dialog->OnApply(), logged);

    // Asks for more entries than expected, so that an apply logged twice would show as a size of
    // 2.
    const QVector<QJsonObject> entries = SettingsAudit::LastEntries(10);
    QCOMPARE(entries.size(), logged ? 1 : 0);
    if (logged) {
        QCOMPARE(entries.first().value("source").toString(), QString("apply"));
        // The array must hold exactly this change, with the old and new numbers, for instance 30
        // and 31. Keys the save did not touch would make it longer and fail the comparison.
        const QJsonObject change{
            {"group", "NorConfig"}, {"key", "iJournalSaveDays"}, {"new", days + 1}, {"old", days}};
        QCOMPARE(entries.first().value("changes").toArray(), QJsonArray({change}));
    }
}

void tst_QSystemConfigDlg::resourceManagerSyncedOnChange_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<int>("syncs");

    // Six settings matter to the resource manager. Changing one of them leads to a single sync,
    // and an apply that changes none leads to no sync.
    QTest::newRow("nothing") << QString() << 0;
    QTest::newRow("picture path") << "strPicturePath" << 1;
    QTest::newRow("record path") << "strRecordPath" << 1;
    QTest::newRow("timing clear") << "bTimingClear" << 1;
    QTest::newRow("picture days") << "iPicSaveDays" << 1;
    QTest::newRow("circulate clear") << "bCirculateClear" << 1;
    QTest::newRow("circulate percent") << "iCirculateClearPercent" << 1;
}

void tst_QSystemConfigDlg::resourceManagerSyncedOnChange()
{
    QFETCH(QString, change);
    QFETCH(int, syncs);

    auto dialog = Dialog({"btnFilePath"});
    m_pages.value("btnFilePath")->onSave = [change] {
        QSystem* store = QSystem::GetInstance();
        // The picture path has a letter outside ASCII, so the comparison after the apply also
        // covers the conversion to std::string and back.
        if (change == "strPicturePath")
            store->strPicturePath = QStringLiteral("/data/Bilder-ü");
        else if (change == "strRecordPath")
            store->strRecordPath = QStringLiteral("/data/records");
        else if (change == "bTimingClear")
            store->bTimingClear = !store->bTimingClear;
        else if (change == "iPicSaveDays")
            store->iPicSaveDays += 1;
        else if (change == "bCirculateClear")
            store->bCirculateClear = !store->bCirculateClear;
        else if (change == "iCirculateClearPercent")
            store->iCirculateClearPercent += 1;
    };
    CResourceManager* manager = CResourceManager::GetInstance();
    // Counts from here, since the manager's counter carries over between tests.
    const int before = manager->SyncCount();

    QTest::mouseClick(Button(dialog.get(), "btnApply"), Qt::LeftButton);

    QCOMPARE(manager->SyncCount() - before, syncs);
    // A sync hands over the full set of values and not just the changed one, so all six are
    // compared in each row that expects a sync. fromStdString reads UTF-8, so the paths have to be
    // passed in that encoding.
    if (syncs) {
        const QSystem* store = QSystem::GetInstance();
        QCOMPARE(QString::fromStdString(manager->LastPaths().strPicturePath), store->strPicturePath);
        QCOMPARE(QString::fromStdString(manager->LastPaths().strRecordPath), store->strRecordPath);
        QCOMPARE(manager->LastCirculateClear().bCirculateClear, store->bCirculateClear);
        QCOMPARE(manager->LastCirculateClear().iCirculateClearPercent, store->iCirculateClearPercent);
        QCOMPARE(manager->LastTimingClear(), store->bTimingClear);
        QCOMPARE(manager->LastPicSaveDays(), store->iPicSaveDays);
    }
}

void tst_QSystemConfigDlg::scrollMappingEdges()
{
    {
        // With no pages neither direction of the mapping has an answer, and both give -1.
        ExposedDialog empty(nullptr, {});
        QCOMPARE(empty.IndexToScrollValue(0), -1);
        QCOMPARE(empty.ScrollValueToIndex(0), -1);
    }
    {
        // With a single page the whole scroll range belongs to index 0, down to the bottom where
        // only filler may be in view.
        auto single = Dialog({"btnEvent"});
        QVERIFY(Show(single.get()));
        QCOMPARE(single->IndexToScrollValue(0), Bar(single.get())->minimum());
        QCOMPARE(single->ScrollValueToIndex(0), 0);
        QCOMPARE(single->ScrollValueToIndex(Bar(single.get())->maximum()), 0);
    }
    {
        // Content of no height: only the first page has a position.
        auto flat = Dialog({"btnBasicSettings", "btnEvent"});
        // The dialog is not shown, so no layout pass gives the content its height back. The
        // mapping must cope with a height of zero.
        flat->findChild<QWidget*>("rightWnd")->resize(600, 0);
        QCOMPARE(flat->IndexToScrollValue(0), Bar(flat.get())->minimum());
        QCOMPARE(flat->IndexToScrollValue(1), -1);
    }
    auto dialog = Dialog({"btnBasicSettings", "btnEvent", "btnFilePath"});
    QVERIFY(Show(dialog.get()));
    QScrollBar* bar = Bar(dialog.get());
    // One index below and one above the valid range of 0 to 2.
    QCOMPARE(dialog->IndexToScrollValue(-1), -1);
    QCOMPARE(dialog->IndexToScrollValue(3), -1);
    QCOMPARE(dialog->IndexToScrollValue(0), bar->minimum());
    QCOMPARE(dialog->ScrollValueToIndex(bar->minimum()), 0);
    QCOMPARE(dialog->ScrollValueToIndex(bar->maximum()), 2);
    // The round trip for each page: its scroll position lies within the bar's range and maps back
    // to the same index. A page whose position was cut off at the bottom could map to its
    // neighbour.
    for (int i = 0; i < 3; ++i) {
        const int value = dialog->IndexToScrollValue(i);
        QVERIFY2(value >= bar->minimum() && value <= bar->maximum(), qPrintable(QString::number(i)));
        QCOMPARE(dialog->ScrollValueToIndex(value), i);
    }
}

void tst_QSystemConfigDlg::navigationClickAnimatesOnce()
{
    auto dialog = Dialog({"btnBasicSettings", "btnEvent", "btnFilePath"});
    QVERIFY(Show(dialog.get()));
    QScrollBar* bar = Bar(dialog.get());
    QPushButton* event = Button(dialog.get(), "btnEvent");

    QTest::mouseClick(event, Qt::LeftButton);
    auto animations = dialog->findChildren<QPropertyAnimation*>();
    // One click makes one animation, owned by the dialog, which is how the test can find it among
    // the children.
    QCOMPARE(animations.size(), 1);
    QPropertyAnimation* animation = animations.first();
    QCOMPARE(animation->duration(), 300);
    QCOMPARE(animation->targetObject(), bar);
    QCOMPARE(animation->propertyName(), QByteArray("value"));
    QCOMPARE(animation->endValue().toInt(), dialog->IndexToScrollValue(1));
    QCOMPARE(animation->state(), QAbstractAnimation::Running);

    // Turns null if the second click deletes the running animation. Together with the list
    // compared below it shows that the first animation carries on and no second one is started.
    QPointer<QPropertyAnimation> first(animation);
    QTest::mouseClick(event, Qt::LeftButton);
    QVERIFY(first);
    QCOMPARE(dialog->findChildren<QPropertyAnimation*>(), QList<QPropertyAnimation*>{animation});

    QTRY_COMPARE(bar->value(), dialog->IndexToScrollValue(1));
    // The finished animation has to leave the dialog as well, or each click would add another
    // child.
    QTRY_VERIFY(dialog->findChildren<QPropertyAnimation*>().isEmpty());
    QVERIFY(event->isChecked());
    QVERIFY(!Button(dialog.get(), "btnBasicSettings")->isChecked());
    QVERIFY(!Button(dialog.get(), "btnFilePath")->isChecked());

    // After the animation a click on the same button animates again (the target was cleared).
    bar->setValue(0);
    // At this point the button is already checked and was the last target. A click that was
    // ignored for either reason would start no animation.
    QTest::mouseClick(event, Qt::LeftButton);
    QCOMPARE(dialog->findChildren<QPropertyAnimation*>().size(), 1);
}

void tst_QSystemConfigDlg::buttonFollowsScroll_data()
{
    QTest::addColumn<int>("frame");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QString>("checked");

    QTest::newRow("top") << 0 << 0 << "btnBasicSettings";
    QTest::newRow("second frame") << 1 << 0 << "btnEvent";
    // One pixel above the third frame still belongs to the second: a button takes over exactly
    // where its frame begins.
    QTest::newRow("just above third frame") << 2 << -1 << "btnEvent";
    QTest::newRow("third frame") << 2 << 0 << "btnFilePath";
}

void tst_QSystemConfigDlg::buttonFollowsScroll()
{
    QFETCH(int, frame);
    QFETCH(int, offset);
    QFETCH(QString, checked);

    const QStringList buttons{"btnBasicSettings", "btnEvent", "btnFilePath"};
    auto dialog = Dialog(buttons);
    QVERIFY(Show(dialog.get()));
    QScrollBar* bar = Bar(dialog.get());
    // Goes to the bottom first, so that the next call is a change in each row. A scroll bar sends
    // no signal when it is set to the value it already has, and the "top" row would then test
    // nothing.
    bar->setValue(bar->maximum());
    bar->setValue(dialog->IndexToScrollValue(frame) + offset);
    // Checks the other buttons too, since exactly one may be marked at a time.
    for (const QString& button : buttons)
        QCOMPARE(Button(dialog.get(), button)->isChecked(), button == checked);
}

void tst_QSystemConfigDlg::switchToEventCfg()
{
    // The event page is put last, so the dialog has to find it by name; a fixed position would
    // fail here.
    auto dialog = Dialog({"btnBasicSettings", "btnFilePath", "btnEvent"});
    QVERIFY(Show(dialog.get()));
    dialog->SwitchToEventCfg(10);
    // The dialog keeps the index it is heading for in this dynamic property, and -1 means no
    // target.
    QCOMPARE(dialog->property("dstIndex").toInt(), 2);
    QTRY_COMPARE(Bar(dialog.get())->value(), dialog->IndexToScrollValue(2));

    auto withoutEvent = Dialog({"btnBasicSettings", "btnFilePath"});
    QVERIFY(Show(withoutEvent.get()));
    withoutEvent->SwitchToEventCfg(0);
    QCOMPARE(withoutEvent->property("dstIndex").toInt(), -1);
    // Gives work queued for the event loop the time to run, so that the missing animation is not
    // merely a late one.
    QTest::qWait(20);
    QVERIFY(withoutEvent->findChildren<QPropertyAnimation*>().isEmpty());
}

void tst_QSystemConfigDlg::escapeKeepsOpen()
{
    // A QDialog takes Escape as a rejection and hides itself. The dialog must still be visible
    // after the key, so it has to stop that default.
    auto dialog = Dialog({"btnBasicSettings"});
    QVERIFY(Show(dialog.get()));
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->result(), 0);
}

void tst_QSystemConfigDlg::returnNeverApplies_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("laterButton");
    QTest::addColumn<bool>("applies");

    // Return and Enter are separate key codes, so both are tried. The last two rows tell the Apply
    // button's own keys apart: Space presses it and Return does not.
    QTest::newRow("Return in a field") << "lineEdit" << int(Qt::Key_Return) << false << false;
    QTest::newRow("Enter in a field") << "lineEdit" << int(Qt::Key_Enter) << false << false;
    QTest::newRow("Return in a field, page added a button after the build")
        << "lineEdit" << int(Qt::Key_Return) << true << false;
    QTest::newRow("Return on Apply") << "btnApply" << int(Qt::Key_Return) << false << false;
    QTest::newRow("Space on Apply") << "btnApply" << int(Qt::Key_Space) << false << true;
}

// Return keeps its meaning inside the field; only the Apply button itself applies.
void tst_QSystemConfigDlg::returnNeverApplies()
{
    QFETCH(QString, target);
    QFETCH(int, key);
    QFETCH(bool, laterButton);
    QFETCH(bool, applies);

    // Uses the client's real pages, because the keys have to pass through real fields and the
    // buttons around them.
    QSystemConfigDlg dialog(nullptr, QSystemConfigDlg::DefaultPages());
    auto* journal = dialog.findChild<QSystemBasicSettings*>()->findChild<QLineEdit*>("lineEdit");
    QVERIFY(journal);
    QPushButton* later = nullptr;
    // A push button in a dialog is an auto-default button by default, and Return in a field would
    // press it. This one appears after the dialog was built, so settings made once at the build do
    // not cover it.
    if (laterButton)
        later = new QPushButton("Later", journal->parentWidget());
    QSignalSpy savedSpy(&dialog, &QSystemConfigDlg::SgnOnSaveSystemCfg);
    m_answer = LxMessageBox::Cancel; // no restart after the one apply that may happen
    dialog.InitDisplayPos();
    dialog.open();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    std::unique_ptr<QSignalSpy> laterSpy;
    if (later)
        laterSpy = std::make_unique<QSignalSpy>(later, &QPushButton::clicked);
    // Selecting the text first makes the typed "45" replace the old number instead of adding to
    // it.
    journal->setFocus();
    journal->selectAll();
    QTest::keyClicks(journal, "45");
    // Taken after the typing and before the key under test, so the comparison covers that key
    // alone.
    const auto filesBefore = settingsSnapshot();

    QWidget* widget = target == "btnApply" ? static_cast<QWidget*>(Button(&dialog, target)) : journal;
    widget->setFocus();
    QTest::keyClick(widget, Qt::Key(key));

    QCOMPARE(savedSpy.count(), applies ? 1 : 0);
    // In the one row that applies, the store takes the typed 45; in the others the edit has to
    // stay in the field, with files and store untouched.
    QCOMPARE(QSystem::GetInstance()->iJournalSaveDays == 45, applies);
    if (!applies) {
        QCOMPARE(settingsSnapshot(), filesBefore);
        QCOMPARE(journal->text(), QStringLiteral("45"));
        QVERIFY2(m_asked.isEmpty(), qPrintable(m_asked.join("; ")));
    }
    // The late button must not have been pressed either, which would point to Return being passed
    // on to it.
    if (laterSpy)
        QCOMPARE(laterSpy->count(), 0);
    // Run after the key press, so it includes the button added late. One default or auto-default
    // button is enough for Return to press it.
    for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
        QVERIFY2(!button->isDefault() && !button->autoDefault(), qPrintable(button->objectName()));
    }
}

void tst_QSystemConfigDlg::cancelAsksWhenModified_data()
{
    QTest::addColumn<bool>("viaTitleBar");
    QTest::addColumn<bool>("modified");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("staysOpen");

    const int confirm = LxMessageBox::Confirm;
    const int cancel = LxMessageBox::Cancel;
    // The same three cases for both ways of closing: without a change there is no question, and
    // with one the answer decides whether the dialog stays.
    QTest::newRow("cancel, unmodified") << false << false << cancel << false << false;
    QTest::newRow("cancel, modified, refused") << false << true << cancel << true << true;
    QTest::newRow("cancel, modified, confirmed") << false << true << confirm << true << false;
    QTest::newRow("close, unmodified") << true << false << cancel << false << false;
    QTest::newRow("close, modified, refused") << true << true << cancel << true << true;
    QTest::newRow("close, modified, confirmed") << true << true << confirm << true << false;
}

void tst_QSystemConfigDlg::cancelAsksWhenModified()
{
    QFETCH(bool, viaTitleBar);
    QFETCH(bool, modified);
    QFETCH(int, answer);
    QFETCH(bool, asked);
    QFETCH(bool, staysOpen);

    auto dialog = Dialog({"btnBasicSettings", "btnEvent"});
    // Both pages are tied to the same stored field before open() loads them, so that an edit in
    // the second page differs from the store. qAsConst keeps the loop from detaching the map.
    for (TestConfigPage* page : qAsConst(m_pages))
        page->Bind(&SystemSettingsRecord::strPicturePath);
    const QString stored = QSystem::GetInstance()->strPicturePath;
    dialog->InitDisplayPos();
    dialog->open();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    // Typed into the second page and not the first, so the dialog has to ask beyond its first
    // page.
    if (modified)
        QTest::keyClicks(m_pages.value("btnEvent")->Edit(), "D:/pictures");
    m_answer = answer;

    if (viaTitleBar)
        dialog->OnCloseBtmClicked();
    else
        Button(dialog.get(), "btnCancel")->click(); // hidden in this client; the slot is still wired

    QCOMPARE(m_asked, asked ? QStringList{"Quit without saving?"} : QStringList{});
    QCOMPARE(dialog->isVisible(), staysOpen);
    // Confirming means leaving without saving, so the store keeps its old value in every row.
    QCOMPARE(QSystem::GetInstance()->strPicturePath, stored);
}

void tst_QSystemConfigDlg::closingAsksForEveryEdit_data()
{
    QTest::addColumn<QString>("edit");
    // These edits sit in different pages and in different kinds of control, each with its own way
    // of being noticed as a change.
    QTest::newRow("auto extraction") << "auto extraction";
    QTest::newRow("extraction time, access extraction only") << "extraction time";
    QTest::newRow("event mail password") << "event password";
    QTest::newRow("attendance mail password") << "attendance password";
    QTest::newRow("event send interval") << "send interval";
}

// Each edit of the real pages makes closing ask, and a refused question keeps the dialog open.
void tst_QSystemConfigDlg::closingAsksForEveryEdit()
{
    QFETCH(QString, edit);
    QSystem* store = QSystem::GetInstance();
    // Prepared before the dialog is built, so that the pages load these values and the controls to
    // be edited are in use.
    store->bTimeExtractACS = true;
    store->lstExtractTimes = QStringList{"08:00"};
    storeEventMail();
    store->bAttSMTPEnable = true;
    store->strAttSMTPPassword = QStringLiteral("secret");
    ExposedDialog dialog;
    dialog.InitDisplayPos();
    dialog.open();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Loading alone must not count as an edit; otherwise the question at the end would prove
    // nothing about the change made below.
    QVERIFY(!dialog.CheckIsModified());

    if (edit == "auto extraction") {
        tick(control<QCheckBox>(&dialog, "chkAutoExtraction"));
    } else if (edit == "extraction time") {
        auto* list = control<QComboBox>(&dialog, "dayTime1");
        list->setFocus();
        // Moves the list one entry down by key, as an operator would, from the stored 08:00 to
        // 09:00.
        QTest::keyClick(list, Qt::Key_Down);
        QCOMPARE(list->currentText(), QStringLiteral("09:00"));
    } else if (edit == "event password") {
        // Looked up within its page, since the attendance page has a field of the same name. The
        // typed character is added to what was loaded, which is enough to differ.
        QTest::keyClicks(control<QLineEdit, QSystemEventCfg>(&dialog, "edtPwd"), "2");
    } else if (edit == "attendance password") {
        QTest::keyClicks(control<QLineEdit, QSystemAttendenceCfg>(&dialog, "edtPwd"), "2");
    } else {
        retype(control<QLineEdit>(&dialog, "edtInterval"), "120");
    }
    m_answer = LxMessageBox::Cancel;
    dialog.OnCloseBtmClicked();

    QCOMPARE(m_asked, QStringList{"Quit without saving?"});
    QVERIFY(dialog.isVisible());
}

void tst_QSystemConfigDlg::aRefusedApplyChangesNothing_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("notice");
    QTest::addColumn<QString>("box");
    // The pages refuse in two ways, by a notice or by a message box, so a row fills one of the two
    // columns and leaves the other empty.
    QTest::newRow("picture days emptied") << "btnDataManagement"
                                          << "linePicEdit"
                                          << "Pic save time should be within 1-365 days." << QString();
    QTest::newRow("database days emptied") << "btnDataManagement"
                                           << "lineDataEdit"
                                           << "Data save time should be within 1-365 days." << QString();
    QTest::newRow("journal days emptied")
        << "btnBasicSettings"
        << "lineEdit" << QString() << "Journal save time should be within 1-9999 days.";
}

// With "Local Record Time" and the alarm mail server changed, a page that refuses its input
// stops the apply before any page saves: the store, the mail library and the files stay as
// they were, the view shows the refusing field, and the edits still count.
void tst_QSystemConfigDlg::aRefusedApplyChangesNothing()
{
    QFETCH(QString, button);
    QFETCH(QString, field);
    QFETCH(QString, notice);
    QFETCH(QString, box);
    storeEventMail();
    QSystem* store = QSystem::GetInstance();
    // Keeps the storage fields in view, since a hidden field does not refuse an apply.
    store->bTimingClear = true;
    // Writes the three files first, so the snapshot has something an unwanted save would change.
    QVERIFY(store->WriteNorConfig() && store->WriteFileConfig() && store->WriteAlarmConfig());
    const SystemSettingsRecord before = *store;
    const tagSMTPConfig mailBefore = markMailLibrary();
    QStringList boxes;
    // Replaces the responder from init() and records any box whatever its title and buttons. The
    // list is declared before the dialog, so it is still there if a box appears while the dialog
    // closes.
    LxMessageBox::SetResponder([&boxes](QWidget*, const QString&, const QString& text, int) {
        boxes << text;
        return int(LxMessageBox::Confirm);
    });
    ExposedDialog dialog;
    QVERIFY(Show(&dialog));
    const auto filesBefore = settingsSnapshot();

    // Two valid edits in other pages go with the refused one. If saving began before all checks
    // were done, they would show up in the store or the mail library.
    retype(control<QLineEdit>(&dialog, "editLocalRecordTime"), "45");
    retype(control<QLineEdit, QSystemEventCfg>(&dialog, "edtServer"), "other.example.com");
    auto* refused = control<QLineEdit>(&dialog, qPrintable(field));
    retype(refused, QString());
    // The view is elsewhere, so only the apply can bring the refusing page into it.
    Bar(&dialog)->setValue(button == "btnBasicSettings" ? Bar(&dialog)->maximum() : 0);
    // Moves the focus away from the emptied field, so that finding it there after the apply is the
    // work of the apply.
    control<QLineEdit>(&dialog, "editLocalRecordTime")->setFocus();
    QSignalSpy noticeSpy(LxSingleton<LxMessageNotify>::Instance(), &LxMessageNotify::SignalNotified);

    QTest::mouseClick(Button(&dialog, "btnApply"), Qt::LeftButton);

    QCOMPARE(noticeTexts(noticeSpy), notice.isEmpty() ? QStringList() : QStringList{notice});
    QCOMPARE(boxes, box.isEmpty() ? QStringList() : QStringList{box});
    QCOMPARE(store->iLocalRecordTime, before.iLocalRecordTime);
    QCOMPARE(store->strSMTPServer, before.strSMTPServer);
    QCOMPARE(mailLibraryRecord(), recordBytes(mailBefore));
    QCOMPARE(settingsSnapshot(), filesBefore);
    QCOMPARE(dialog.focusWidget(), refused);
    // Finds the frame that holds the refusing field. If none does, the index stays -1, for which
    // IndexToScrollValue() gives -1, and the comparison below fails.
    int page = -1;
    const QList<QSystemConfigPiece*> frames = Frames(&dialog);
    for (int i = 0; i < frames.size(); ++i) {
        if (frames.at(i)->isAncestorOf(refused))
            page = i;
    }
    QTRY_COMPARE(Bar(&dialog)->value(), dialog.IndexToScrollValue(page));
    QVERIFY(Button(&dialog, button)->isChecked());
    QVERIFY(dialog.CheckIsModified());

    // Quitting without saving and opening again shows what is stored.
    boxes.clear();
    dialog.OnCloseBtmClicked();
    QCOMPARE(boxes, QStringList{"Quit without saving?"});
    QVERIFY(!dialog.isVisible());
    // Opens the same dialog again, which reloads the pages; the discarded 45 has to give way to
    // the stored 30.
    dialog.open();
    QCOMPARE(control<QLineEdit>(&dialog, "editLocalRecordTime")->text(), QStringLiteral("30"));
    QVERIFY(!dialog.CheckIsModified());
}

void tst_QSystemConfigDlg::aFailedWritePutsEverythingBack_data()
{
    QTest::addColumn<QString>("edit");
    // Four edits that reach the store by different pages. The two passwords and the interval
    // belong to mail settings, and the record time is a plain number.
    QTest::newRow("local record time") << "record time";
    QTest::newRow("event mail password") << "event password";
    QTest::newRow("attendance mail password") << "attendance password";
    QTest::newRow("event send interval") << "send interval";
}

// The alarm settings file cannot be written: the apply puts the store, the mail library and
// the files written before back, and the operator's edit still counts as a change.
void tst_QSystemConfigDlg::aFailedWritePutsEverythingBack()
{
    QFETCH(QString, edit);
    storeEventMail();
    QSystem* store = QSystem::GetInstance();
    // The attendance account is filled in completely, so that its page accepts it and the apply
    // gets as far as writing files.
    store->bAttSMTPEnable = true;
    store->strAttSMTPServer = QStringLiteral("mail.example.com");
    store->strAttSMTPUser = QStringLiteral("carol");
    store->strAttSMTPPassword = QStringLiteral("secret");
    store->strAttSMTPSender = QStringLiteral("carol@example.com");
    store->lstAttSMTPReceivers = QStringList{QStringLiteral("dave@example.com")};
    QVERIFY(store->WriteNorConfig() && store->WriteFileConfig() && store->WriteAlarmConfig());
    const SystemSettingsRecord before = *store;
    // These two are written before the alarm file, so they are the ones the failed apply has to
    // restore.
    const QStringList written{"NorConfig", "FileConfig"};
    QMap<QString, QByteArray> filesBefore;
    for (const QString& group : written)
        filesBefore.insert(group, fileContents(QSystem::SettingsFilePath(group)));
    const QString blockedPath = QSystem::SettingsFilePath("AlarmConfig");
    // The file was just written, so its removal has to succeed before a folder can take its place.
    QVERIFY(QFile::remove(blockedPath));
    QVERIFY(QDir().mkpath(blockedPath));
    // Also when a check fails early, so that later tests can write the file.
    const auto unblock = qScopeGuard([&blockedPath] { QDir(blockedPath).removeRecursively(); });
    // The mark differs from the stored account, so a library left with the account after the
    // failure would be noticed.
    const tagSMTPConfig mailBefore = markMailLibrary();

    ExposedDialog dialog;
    QVERIFY(Show(&dialog));
    if (edit == "record time")
        retype(control<QLineEdit>(&dialog, "editLocalRecordTime"), "45");
    else if (edit == "event password")
        QTest::keyClicks(control<QLineEdit, QSystemEventCfg>(&dialog, "edtPwd"), "2");
    else if (edit == "attendance password")
        QTest::keyClicks(control<QLineEdit, QSystemAttendenceCfg>(&dialog, "edtPwd"), "2");
    else
        retype(control<QLineEdit>(&dialog, "edtInterval"), "120");
    QVERIFY(dialog.CheckIsModified());
    QSignalSpy noticeSpy(LxSingleton<LxMessageNotify>::Instance(), &LxMessageNotify::SignalNotified);

    // Two warnings are expected, as in settingsWriteFailureIsReported(): one from the save and one
    // from putting the old settings back.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Settings: cannot write .*AlarmConfig"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Settings: cannot write .*AlarmConfig"));
    QTest::mouseClick(Button(&dialog, "btnApply"), Qt::LeftButton);
    // Unblocked here for the second apply further down; the guard covers the ways out before this
    // line.
    QVERIFY(QDir(blockedPath).removeRecursively());

    // Looks for the failure notice among those shown instead of asking for a single one, and
    // prints the whole list if it is missing.
    QVERIFY2(noticeTexts(noticeSpy).contains("System config could not be saved."),
             qPrintable(noticeTexts(noticeSpy).join(" | ")));
    QCOMPARE(store->iLocalRecordTime, before.iLocalRecordTime);
    QCOMPARE(store->strSMTPPassword, before.strSMTPPassword);
    QCOMPARE(store->strAttSMTPPassword, before.strAttSMTPPassword);
    QCOMPARE(store->iSMTPSendInterval, before.iSMTPSendInterval);
    QCOMPARE(mailLibraryRecord(), recordBytes(mailBefore));
    for (const QString& group : written)
        QCOMPARE(fileContents(QSystem::SettingsFilePath(group)), filesBefore.value(group));
    QVERIFY(dialog.CheckIsModified());

    // Once the file can be written, the same edits apply.
    m_answer = LxMessageBox::Confirm;
    // Applied again without retyping, which shows that the edit survived the failure in the
    // controls.
    QVERIFY(dialog.OnApply());
    QVERIFY(!dialog.CheckIsModified());
    // Shows that an apply which succeeds does reach the mail library, so the unchanged record
    // after the failure was no accident.
    QVERIFY(mailLibraryRecord() != recordBytes(mailBefore));
}

// 400 days empty the field with its notice; once "Data Clear" hides it, it keeps the stored days
// and the apply goes through.
void tst_QSystemConfigDlg::aHiddenFieldNeverRefuses()
{
    QSystem* store = QSystem::GetInstance();
    // On at first, so that the days field is visible and can be typed into; the tick() below
    // switches it off.
    store->bTimingClear = true;
    store->iPicSaveDays = 40;
    ExposedDialog dialog;
    QVERIFY(Show(&dialog));
    QSignalSpy noticeSpy(LxSingleton<LxMessageNotify>::Instance(), &LxMessageNotify::SignalNotified);
    retype(control<QLineEdit>(&dialog, "linePicEdit"), "400");
    // The entry is over the limit of 365 and is emptied at once, which leaves the field in a state
    // that would refuse an apply while visible.
    QCOMPARE(control<QLineEdit>(&dialog, "linePicEdit")->text(), QString());
    tick(control<QCheckBox>(&dialog, "chkTimingClear"));
    QVERIFY(!control<QLineEdit>(&dialog, "linePicEdit")->isVisible());

    m_answer = LxMessageBox::Cancel; // no restart, should one be offered
    QVERIFY(dialog.OnApply());

    // The first notice comes from typing 400 and the second from the apply. No refusal stands
    // between them, so the hidden empty field was passed over.
    QCOMPARE(noticeTexts(noticeSpy),
             (QStringList{"Time range of data storage should be within 1-365 days. Please re-inter.",
                          "System config is saved successfully."}));
    QVERIFY(!store->bTimingClear);
    // Neither the typed 400 nor the empty field reaches the store.
    QCOMPARE(store->iPicSaveDays, 40);
    QVERIFY(!dialog.CheckIsModified());
}

void tst_QSystemConfigDlg::customEvents_data()
{
    QTest::addColumn<int>("subCode");
    QTest::addColumn<bool>("modified");
    QTest::addColumn<int>("initialPage");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<bool>("withOut");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("recovered");

    // The text column holds what the event's string should be afterwards; "untouched" is the value
    // it starts with, so it means the dialog left it alone.
    QTest::newRow("quit query, modified")
        << 100 << true << 0 << true << true << "Configuration not saved." << false;
    QTest::newRow("quit query, unmodified") << 100 << false << 0 << true << true << "untouched" << false;
    QTest::newRow("recover, page 4, shown") << 106 << false << 4 << true << true << "untouched" << true;
    QTest::newRow("recover, page 4, hidden") << 106 << false << 4 << false << true << "untouched" << true;
    QTest::newRow("recover, other page") << 106 << false << 1 << true << true << "untouched" << false;
    // The same event as in the row for page 4, but without a place to return the object; the
    // dialog must do without it.
    QTest::newRow("recover, no out pointer") << 106 << false << 4 << true << false << "untouched" << false;
    QTest::newRow("other sub-code") << 101 << true << 4 << true << true << "untouched" << false;
}

void tst_QSystemConfigDlg::customEvents()
{
    QFETCH(int, subCode);
    QFETCH(bool, modified);
    QFETCH(int, initialPage);
    QFETCH(bool, shown);
    QFETCH(bool, withOut);
    QFETCH(QString, text);
    QFETCH(bool, recovered);

    QSystem::GetInstance()->iInitialPage = initialPage;
    auto dialog = Dialog({"btnBasicSettings"});
    m_pages.value("btnBasicSettings")->Bind(&SystemSettingsRecord::strRecordPath);
    // The page was loaded while the dialog was built, before it was tied to a field. Loading it
    // again brings its text in line with the store, so the unmodified rows start without a
    // difference.
    m_pages.value("btnBasicSettings")->Load();
    if (modified)
        m_pages.value("btnBasicSettings")->Edit()->setText("E:/records");
    if (shown)
        QVERIFY(Show(dialog.get()));

    // A known starting text, so that an answer can be told from no answer.
    QString str = QStringLiteral("untouched");
    void* out = nullptr;
    LxCustomEvent event(subCode, 7, &str, withOut ? &out : nullptr);
    QCOMPARE(int(event.type()), 1001);
    // Delivered before the call returns, which is why the event can live on the stack and point to
    // local variables.
    QCoreApplication::sendEvent(dialog.get(), &event);

    QCOMPARE(str, text);
    // The dialog hands the object over and the test has to delete it. The cast from void* is valid
    // because the dialog stored a pointer of this very type.
    std::unique_ptr<QRecoverSubWndBase> recover(static_cast<QRecoverSubWndBase*>(out));
    QCOMPARE(bool(recover), recovered);
    if (recover) {
        QCOMPARE(recover->Param(), 7);
        QCOMPARE(recover->ModuleIndex(), 22);
        QCOMPARE(recover->Name(), QStringLiteral("QRecoverSubWndBase"));
        // The object records whether the dialog was visible when the event arrived, which the row
        // with the hidden dialog tests.
        QCOMPARE(recover->Visible(), shown);
    }
}

void tst_QSystemConfigDlg::pagesAndButtonsMatch_data()
{
    QTest::addColumn<bool>("monitorSolution");
    QTest::newRow("monitor solution on") << true;
    QTest::newRow("monitor solution off") << false;
}

void tst_QSystemConfigDlg::pagesAndButtonsMatch()
{
    QFETCH(bool, monitorSolution);

    UserExperienceCtrl::GetInstance()->SetSolutionEnable(UserExperienceCtrl::MonitorSolution,
                                                         monitorSolution);
    QStringList all;
    for (const QSystemConfigPageEntry& entry : QSystemConfigDlg::DefaultPages())
        all << entry.strButtonName;
    // One low test page for each of the client's own entries, so the test follows the client's
    // table when that grows.
    QVector<QSystemConfigPageEntry> table = Table(all, 150);
    // A factory whose widget is no settings page is left out, and so is its button.
    table[all.indexOf("btnAttendenceConfig")].create = [] { return new QLabel; };
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("btnAttendenceConfig.*not a settings page"));
    ExposedDialog dialog(nullptr, table);
    QVERIFY(Show(&dialog));

    QStringList expected = all;
    expected.removeAll("btnAttendenceConfig");
    if (!monitorSolution)
        expected.removeAll("btnPreviewAndRecord");
    // With the solution off the factory is not even run, so the page is missing from m_pages and
    // not merely hidden.
    QCOMPARE(m_pages.keys().contains("btnPreviewAndRecord"), monitorSolution);
    QCOMPARE(Button(&dialog, "btnAttendenceConfig")->isVisible(), false);
    QCOMPARE(Button(&dialog, "btnPreviewAndRecord")->isVisible(), monitorSolution);

    // Every row has its button, in table order from the top of the column.
    QStringList column;
    QLayout* navigation = dialog.findChild<QWidget*>("leftWnd")->layout();
    // Rows without a page keep their button in the column, hidden, so the full list is compared
    // here and not the shortened one.
    for (int i = 0; i < navigation->count(); ++i) {
        if (auto* button = qobject_cast<QPushButton*>(navigation->itemAt(i)->widget()))
            column << button->objectName();
    }
    QCOMPARE(column, all);
    const QList<QSystemConfigPiece*> frames = Frames(&dialog);
    QCOMPARE(frames.size(), expected.size());
    QVERIFY(Button(&dialog, expected.first())->isChecked());
    // From the last page to the first, so that the first click leaves the frame the view starts
    // on. The index runs over the shortened list, which shows that a left-out page does not shift
    // buttons against frames.
    for (int i = expected.size() - 1; i >= 0; --i) {
        QCOMPARE(frames.at(i)->findChild<QLabel*>("lblHeader")->text(), QString(headerOf(expected.at(i))));
        QCOMPARE(frames.at(i)->Page(), m_pages.value(expected.at(i)));
        QVERIFY(Button(&dialog, expected.at(i))->isVisible());
        QCOMPARE(Button(&dialog, expected.at(i))->text(), QString(headerOf(expected.at(i))));
        // Pressing button i heads for frame i.
        QTest::mouseClick(Button(&dialog, expected.at(i)), Qt::LeftButton);
        const auto animations = dialog.findChildren<QPropertyAnimation*>();
        // Each click comes while the previous animation may still run, and a new target has to
        // replace it and not add a second one.
        QCOMPARE(animations.size(), 1);
        QCOMPARE(animations.first()->endValue().toInt(), dialog.IndexToScrollValue(i));
    }
}

void tst_QSystemConfigDlg::fillerHeight_data()
{
    QTest::addColumn<int>("lastHeight");
    QTest::newRow("short last page") << 100;
    QTest::newRow("last page taller than the view") << 2000;
}

void tst_QSystemConfigDlg::fillerHeight()
{
    QFETCH(int, lastHeight);

    // Two calls because Table() gives one height to all the pages it makes.
    QVector<QSystemConfigPageEntry> table = Table({"btnBasicSettings"});
    table += Table({"btnEvent"}, lastHeight);
    ExposedDialog dialog(nullptr, table);
    QVERIFY(Show(&dialog));

    auto* scrollArea = dialog.findChild<QScrollArea*>("scrollArea");
    QLayout* content = dialog.findChild<QWidget*>("rightWnd")->layout();
    // The filler is the last item in the column's layout, after the frames.
    QWidget* filler = content->itemAt(content->count() - 1)->widget();
    QWidget* last = Frames(&dialog).last();
    // The space that remains below the last frame once margins and spacing are taken off: a view
    // of 600 and a last frame of 120 give 600 - 36 - 18 - 120 = 426. A frame taller than the view
    // would give a negative number, and the filler is then 0.
    const int expected = qMax(0, scrollArea->height() - 2 * 18 - 18 - last->height());
    if (lastHeight > 1000)
        QCOMPARE(expected, 0);
    // Waited for, since the filler may get its height only once the layout has settled.
    QTRY_COMPARE(filler->height(), expected);
    QCOMPARE(filler->width(), 1);
    // The last page can be brought to the top of the view.
    QCOMPARE(dialog.ScrollValueToIndex(Bar(&dialog)->maximum()), 1);
}

void tst_QSystemConfigDlg::openReloadsPages()
{
    auto dialog = Dialog({"btnBasicSettings", "btnEvent"});
    // Building the dialog loads each page once, in table order.
    QCOMPARE(m_log, (QStringList{"btnBasicSettings:Load", "btnEvent:Load"}));
    QVERIFY(!dialog->isVisible());
    // Cleared so that the next comparison shows only what open() does: it loads the pages again,
    // so a dialog kept between uses does not show old values.
    m_log.clear();
    dialog->open();
    QCOMPARE(m_log, (QStringList{"btnBasicSettings:Load", "btnEvent:Load"}));
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->objectName(), QStringLiteral("SystemConfigUI"));
    QVERIFY(dialog->windowFlags().testFlag(Qt::FramelessWindowHint));
    QVERIFY(dialog->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(Button(dialog.get(), "btnApply")->isVisible());
    // Both buttons exist but are hidden, and their slots can still be reached by code.
    QVERIFY(!Button(dialog.get(), "btnOk")->isVisible());
    QVERIFY(!Button(dialog.get(), "btnCancel")->isVisible());
}

void tst_QSystemConfigDlg::initDisplayPos()
{
    ExposedDialog dialog(nullptr, {});
    dialog.InitDisplayPos();
    const QSize desktop = QGuiApplication::primaryScreen()->virtualSize();
    // Centred on the whole virtual desktop: at 1920 x 1080 the dialog starts at (560, 215).
    QCOMPARE(dialog.geometry(), QRect((desktop.width() - 800) / 2, (desktop.height() - 650) / 2, 800, 650));
}

// The skin's rules name the frame, navigation, headers, button row, icon-only buttons and
// scroll bars; the page controls must stay out of the style-sheet machinery, and the frame around
// them must still look as the skin says.
void tst_QSystemConfigDlg::skinStylesOnlyItsOwnWidgets()
{
    QSystemConfigDlg dialog;
    QVERIFY(Show(&dialog));
    const QStringList styled{"btnBasicSettings", "btnEvent", "btnApply", "lblHeader", "btnAdd"};
    // One or more examples of what the skin names: navigation, button row, page header and
    // icon-only button.
    for (const QString& name : styled) {
        QWidget* widget = dialog.findChild<QWidget*>(name);
        QVERIFY2(widget && widget->testAttribute(Qt::WA_StyleSheet), qPrintable(name));
    }
    QVERIFY(Bar(&dialog)->testAttribute(Qt::WA_StyleSheet));
    // A button's own sheet leaves out the rules for buttons elsewhere (the navigation column's,
    // the history view's), which the machinery would parse for nothing.
    const QString addSheet = dialog.findChild<QWidget*>(QStringLiteral("btnAdd"))->styleSheet();
    // The sheet does hold the button's own rule, so the missing rules below are a matter of
    // selection and not of an empty sheet.
    QVERIFY(addSheet.contains(QStringLiteral("#btnAdd")));
    QVERIFY2(!addSheet.contains(QStringLiteral("#leftWnd")) &&
                 !addSheet.contains(QStringLiteral("#SettingsHistoryUI")),
             qPrintable(addSheet));
    // No rule reaches a spin box, yet the machinery sizes them: they stay in it.
    const QList<QAbstractSpinBox*> spinBoxes = dialog.findChildren<QAbstractSpinBox*>();
    QVERIFY(!spinBoxes.isEmpty());
    for (QAbstractSpinBox* spinBox : spinBoxes)
        QVERIFY2(spinBox->testAttribute(Qt::WA_StyleSheet), qPrintable(spinBox->objectName()));
    // A sheet set on the dialog itself would draw all its children into the style-sheet machinery,
    // so the rules have to sit on the single widgets.
    QVERIFY(dialog.styleSheet().isEmpty());
    int controls = 0;
    const QList<QWidget*> pageWidgets =
        dialog.findChild<QWidget*>(QStringLiteral("rightWnd"))->findChildren<QWidget*>();
    for (QWidget* widget : pageWidgets) {
        if (!qobject_cast<QCheckBox*>(widget) && !qobject_cast<QLineEdit*>(widget) &&
            !qobject_cast<QComboBox*>(widget))
            continue;
        // The line edit inside a spin box is a child of a styled widget and is left out of the
        // count.
        if (qobject_cast<QAbstractSpinBox*>(widget->parentWidget()))
            continue; // spin boxes stay styled: the machinery sizes them differently

        ++controls;
        QVERIFY2(!widget->testAttribute(Qt::WA_StyleSheet), qPrintable(widget->objectName()));
    }
    // Makes sure that the loop really looked at controls; with none found it would have passed
    // without checking anything.
    QVERIFY(controls > 10);
    // The White skin paints the page column white, not in the application's window colour.
    auto* right = dialog.findChild<QWidget*>(QStringLiteral("rightWnd"));
    // A pixel near the corner of the column, clear of the frames. The next check makes this one
    // meaningful: if the application's window colour were white too, an unpainted column would
    // look the same.
    QCOMPARE(QColor(right->grab().toImage().pixel(2, 2)), QColor(QStringLiteral("#ffffff")));
    QVERIFY(QApplication::palette().window().color() != QColor(QStringLiteral("#ffffff")));
}

// A popup's view and delegate are made when it first opens, the same for every combo.
void tst_QSystemConfigDlg::comboPopupsMadeWhenFirstOpened()
{
    QSystemConfigDlg dialog;
    QVERIFY(Show(&dialog));
    const QList<LxComboBox*> combos = dialog.findChildren<LxComboBox*>();
    // Keeps the loops below from passing on a dialog with no combo boxes, and covers the two that
    // are opened.
    QVERIFY(combos.size() > 5);
    // Checked before any popup is opened, when no delegate of this kind may exist yet.
    for (LxComboBox* combo : combos)
        QVERIFY2(combo->findChildren<QNoFocusItemDelegate*>().isEmpty(), qPrintable(combo->objectName()));
    for (int i = 0; i < 2; ++i) {
        LxComboBox* combo = combos.at(i);
        combo->showPopup();
        auto* list = qobject_cast<QListView*>(combo->view());
        QVERIFY(list);
        QVERIFY(qobject_cast<QNoFocusItemDelegate*>(list->itemDelegate()));
        // The popup's scroll bar carries its own rules, since the combo itself stays outside the
        // skin's sheet.
        QVERIFY2(list->verticalScrollBar()->styleSheet().contains(QStringLiteral("QScrollBar:vertical")),
                 qPrintable(list->verticalScrollBar()->styleSheet()));
        combo->hidePopup();
        combo->showPopup();
        // Opening a second time must reuse the view made the first time; a new one would cost the
        // work again and give another pointer.
        QCOMPARE(combo->view(), list);
        combo->hidePopup();
    }
}

void tst_QSystemConfigDlg::skinLooksAsTheSheetOnTheWholeDialog_data()
{
    QTest::addColumn<QString>("skin");
    QTest::newRow("White") << "White";
    QTest::newRow("DustyBlue") << "DustyBlue";
}

// The skin on its own widgets paints every page exactly as the whole sheet on the dialog does:
// the same pixels, the same layout.
void tst_QSystemConfigDlg::skinLooksAsTheSheetOnTheWholeDialog()
{
    QFETCH(QString, skin);
    // Set before the sheet is looked up and the dialogs are built, since all three depend on the
    // skin.
    QSystem::GetInstance()->strSkin = skin;
    QString sheet;
    QVERIFY(UICommonMdl::CommonFun::loadStyleSheet(
        UICommonMdl::CommonFun::GetSkinPath(QStringLiteral("SystemConfigUI"),
                                            QStringLiteral("SystemConfigUI.qss")),
        sheet));
    // Confirms that the sheet read is the one for this dialog; an empty sheet would leave nothing
    // to compare against.
    QVERIFY(sheet.contains(QLatin1String("#rightWnd")));
    QSystemConfigDlg dialog;
    QSystemConfigDlg whole;
    // The reference: the same dialog with the complete sheet set on top.
    whole.setStyleSheet(sheet);
    QVERIFY(Show(&dialog));
    QVERIFY(Show(&whole));
    QCOMPARE(dialog.grab().toImage(), whole.grab().toImage());
    // Grabs the page column itself, so pages scrolled out of the dialog's view are compared too.
    // Converting to RGB32 leaves the alpha channel out of the comparison.
    const auto content = [](QSystemConfigDlg& d) {
        return d.findChild<QWidget*>(QStringLiteral("rightWnd"))
            ->grab()
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    };
    QCOMPARE(content(dialog), content(whole));
}

QTEST_MAIN(tst_QSystemConfigDlg)
#include "tst_QSystemConfigDlg.moc"
