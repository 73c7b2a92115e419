// "Changes (N)": what an apply would change, per kind of control, with its markers, until the
// value goes back or is applied.
#include "OperatorSeams.h"
#include "PendingNotices.h"
#include "SettingsDialogSupport.h"

#include <LxLineEditWithDirButton.h>
#include <NetApp.h>
#include <QCommon.h>
#include <UserExperienceCtrl.h>

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

#include <cstring>
#include <functional>
#include <memory>

namespace {

// One case for rowFollowsTheEdit(): where the control sits, the key its change must carry and the
// texts the list must show. The texts are functions, so a row can work out a path when the test
// runs.
struct ChangeRow
{
    const char* name;
    const char* page;
    const char* control;
    const char* key;
    QString setting;                 // the label the page shows for it
    std::function<QString()> before; // display texts; unused for a password
    std::function<QString()> after;
    // Runs before the dialog is opened, to put the store in the state the row needs; an empty
    // function means the default store will do.
    std::function<void()> prepare = {};
};

QString text(const char* value)
{
    return QString::fromUtf8(value);
}

// Keeps only the pointer, so the argument must outlive the returned function; string literals do.
std::function<QString()> is(const char* value)
{
    return [value] { return text(value); };
}

// Call this before open(). The password is one that later checks look for in the page, so the two
// texts must stay the same.
void storeAlarmMail()
{
    QSystem* store = QSystem::GetInstance();
    store->bSMTPEnable = true;
    store->strSMTPPassword = QStringLiteral("stored-secret");
}

// The password row leaves both texts as empty functions, and the test takes an empty "before" as
// the sign of a secret. To cover another kind of control, add a row here, and a branch in change()
// if no present one can drive it.
const QVector<ChangeRow>& rows()
{
    static const QVector<ChangeRow> table{
        {"check box", "QSystemPreviewAndRecordCfg", "chkResumeLast", "bResumeLastPreview",
         "Resume Last Preview", is("Off"), is("On")},
        {"list by position", "QSystemBasicSettings", "comboTimeFormat", "iTimeFormat", "Time Format",
         is("24 Hour Standard"), is("12 Hour Standard")},
        {"list by data", "QSystemBasicSettings", "comboNetAbility", "iNetAbility", "Network Ability",
         is("High"), is("Medium")},
        {"list by text", "QSystemBasicSettings", "comboDateFormat", "strDateFormat", "Data Format",
         is("yyyy/MM/dd"), is("MM/dd/yyyy")},
        {"line edit", "QSystemEventCfg", "edtServer", "strSMTPServer", "SMTP Server", is(""),
         is("mail.example.com"), storeAlarmMail},
        {"ranged number", "QSystemBasicSettings", "lineEdit", "iJournalSaveDays", "Jounal Saved Time",
         is("30"), is("45")},
        {"number shown in minutes", "QSystemPreviewAndRecordCfg", "editLocalRecordTime", "iLocalRecordTime",
         "Local Record Time", is("30"), is("45")},
        {"time", "QSystemBasicSettings", "timeEdit", "strAutoCheckTime", "Everyday", is("08:00"), is("09:00"),
         [] { QSystem::GetInstance()->bAutoCheckTime = true; }},
        {"radio pair, the page's own", "QSystemBasicSettings", "radioFullScreen", "iMaximumBehaviour",
         "Maximum Behaviour", is("Maximum Window"), is("Full Screen")},
        {"list, the page's own", "QSystemBasicSettings", "comboSkin", "strSkin", "Skin", is("Gray White"),
         is("Dusty Blue")},
        {"path editor", "QSystemFilepathCfg", "fileRecord", "strRecordPath", "Record Path",
         [] { return QGetAbsolutePath(QStringLiteral("Record")); }, [] { return QDir::tempPath(); }},
        {"list under a switch", "QSystemRestoreBackup", "comboBackupPeriod", "iBackupPeriod", "Auto Backup",
         is("Every day"), is("Every week"), [] { QSystem::GetInstance()->bAutoBackup = true; }},
        {"password", "QSystemEventCfg", "edtPwd", "strSMTPPassword", "Password", {}, {}, storeAlarmMail},
    };
    return table;
}

// Lets the dialog's coalesced recount run.
void letRecount()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

// A null widget counts as unmarked, and so does one that never had the property, since an invalid
// QVariant converts to false.
bool marked(const QWidget* widget)
{
    return widget && widget->property("settingChanged").toBool();
}

} // namespace

// Tests that need the dialog fill the store, call open(), work the controls through keys and
// clicks, and let the recount run before they read the count, the list and the markers. init() and
// cleanup() give each test a fresh store and no leftover dialog.
class tst_SettingsChanges : public QObject
{
    Q_OBJECT

private:
    OperatorSeams m_seams;
    std::unique_ptr<QSystemConfigDlg> m_dialog;
    // Direction of the last forward step in a list, kept so that the step back can reverse it.
    bool m_comboUp = false;

    // Fill the store before calling this. The window is made active because setFocus() gives a
    // widget real keyboard focus only in an active window.
    void open()
    {
        m_dialog = std::make_unique<QSystemConfigDlg>();
        m_dialog->InitDisplayPos();
        m_dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_dialog.get()));
        QApplication::setActiveWindow(m_dialog.get());
    }

    QPushButton* link() { return child<QPushButton>(m_dialog.get(), QStringLiteral("btnShowChanges")); }

    // The navigation button of the page that holds a control.
    QWidget* navigationOf(QWidget* page)
    {
        // Must stay in the order of pageNames(), as a page's index there picks its button here.
        static const QStringList buttons{"btnBasicSettings", "btnPreviewAndRecord", "btnEvent",
                                         "btnFilePath",      "btnDataManagement",   "btnAttendenceConfig",
                                         "btnRestoreBackup"};
        return child<QWidget>(m_dialog.get(), buttons.at(pageNames().indexOf(page->objectName())));
    }

    // The operator's change of a control, and the same hands taking it back.
    void change(QWidget* control, const QString& path, bool back)
    {
        // Pressing a chosen radio button again does not clear it, so going back means pressing the
        // other one of the pair under the same parent.
        if (auto* radio = qobject_cast<QRadioButton*>(control)) {
            press(back ? child<QRadioButton>(control->parentWidget(), QStringLiteral("radioMaximumWindow"))
                       : radio);
        } else if (auto* box = qobject_cast<QCheckBox*>(control)) {
            // A press toggles the box, so the same action serves both ways.
            press(box);
        } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
            // Down to the next entry, or up from the last one; back the other way.
            combo->setFocus();
            // Decided on the way out only, because by the time of the way back the current index
            // has moved. With two entries and the last one current, m_comboUp becomes true.
            if (!back)
                m_comboUp = combo->currentIndex() == combo->count() - 1;
            // Up is sent when exactly one of m_comboUp and back is true. From the last entry that
            // gives Up, then Down on the way back; from any other entry, Down, then Up.
            QTest::keyClick(combo, m_comboUp != back ? Qt::Key_Up : Qt::Key_Down);
        } else if (auto* time = qobject_cast<QTimeEdit*>(control)) {
            time->setFocus();
            // The arrow keys step the current section only, so picking the hours makes 08:00 go to
            // 09:00 and back.
            time->setCurrentSection(QDateTimeEdit::HourSection);
            QTest::keyClick(time, back ? Qt::Key_Down : Qt::Key_Up);
        } else if (auto* editor = qobject_cast<QSystemFileEditor*>(control)) {
            // The path has to be in place before the key press, since that is what makes the
            // editor ask for one.
            m_seams.chosenFile = path;
            editor->LineEdit()->setFocus();
            QTest::keyClick(editor->LineEdit(), Qt::Key_Down, Qt::AltModifier);
        }
    }

private slots:
    void init()
    {
        m_seams.Reset();
        resetStore();
        UserExperienceCtrl::GetInstance()->SetSolutionEnable(UserExperienceCtrl::MonitorSolution, true);
        // A fixed figure keeps the results independent of the free space on the machine that runs
        // the tests.
        QCommon::SetDiskFreeSpaceProvider([](const QString&) { return qint64(500000); });
        QSystem::SetNeedModifyProvider([](const QString&) { return false; });
    }

    void cleanup()
    {
        // The dialog goes first, while the providers it may still use are in place.
        m_dialog.reset();
        resetPathSeams();
        DeletePendingNotices();
    }

    // A setting is named by its label's text as the operator reads it.
    void labelTextIsAsShown_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("checkBox");
        QTest::addColumn<QString>("shown");
        QTest::newRow("mnemonic and colon") << "&Skin:" << false << "Skin";
        QTest::newRow("an ampersand shown") << "Save && Restore" << false << "Save & Restore";
        // Read from the left, the first two ampersands are an escaped one and the third marks B as
        // the mnemonic, which leaves "A&B".
        QTest::newRow("an ampersand before a mnemonic") << "A&&&B" << false << "A&B";
        QTest::newRow("check box") << "Use &&&Mail" << true << "Use &Mail";
        QTest::newRow("full-width colon")
            << QStringLiteral("\u76ae\u80a4\uff1a") << false << QStringLiteral("\u76ae\u80a4"); // 皮肤
    }

    void labelTextIsAsShown()
    {
        QFETCH(QString, text);
        QFETCH(bool, checkBox);
        QFETCH(QString, shown);
        // The cast gives both branches of the conditional one type, and QWidget's virtual
        // destructor lets the pointer delete either.
        const std::unique_ptr<QWidget> label(checkBox ? static_cast<QWidget*>(new QCheckBox(text))
                                                      : new QLabel(text));
        QCOMPARE(SettingsChangeList::LabelText(label.get()), shown);
    }

    void rowFollowsTheEdit_data()
    {
        QTest::addColumn<int>("row");
        // The index is passed instead of the row, because a test data column needs a type known to
        // Qt's meta-type system.
        for (int i = 0; i < rows().size(); ++i)
            QTest::newRow(rows().at(i).name) << i;
    }

    // One change shows in the count, the list, the row's label and the page's button, and all of
    // it goes once the value is back.
    void rowFollowsTheEdit()
    {
        QFETCH(int, row);
        const ChangeRow& r = rows().at(row);
        if (r.prepare)
            r.prepare();
        open();
        QWidget* page = child<QWidget>(m_dialog.get(), QLatin1String(r.page));
        QWidget* control = child<QWidget>(page, QLatin1String(r.control));
        // With nothing edited there must be no change, even in rows whose prepare() altered the
        // store; otherwise the count of one below would prove little.
        QVERIFY(!link()->isVisible());
        QVERIFY(m_dialog->PendingChanges().isEmpty());

        // Read before the edit, so that a password, for which the row holds no text, can be typed
        // back too.
        const QString oldText =
            qobject_cast<QLineEdit*>(control) ? static_cast<QLineEdit*>(control)->text() : QString();
        if (auto* edit = qobject_cast<QLineEdit*>(control))
            retype(edit, r.after ? r.after() : QStringLiteral("typed-secret"));
        else
            change(control, r.after ? r.after() : QString(), false);
        letRecount();

        const QVector<SettingChange> changes = m_dialog->PendingChanges();
        // Exactly one change: the edit must not drag another setting along with it.
        QCOMPARE(changes.size(), 1);
        const SettingChange& found = changes.first();
        QCOMPARE(found.key, QLatin1String(r.key));
        QCOMPARE(found.page, pieceOf(page)->Header());
        QCOMPARE(found.setting, r.setting);
        QCOMPARE(found.secret, !r.before);
        QString line;
        if (r.before) {
            QCOMPARE(found.before, r.before());
            QCOMPARE(found.after, r.after());
            // For the SMTP server this ends in "SMTP Server: (empty) → mail.example.com". The
            // multi-argument arg() fills all places in one pass, so a percent sign in a value is
            // not taken for a place marker.
            line = QStringLiteral("%1 · %2: %3 → %4")
                       .arg(found.page, r.setting,
                            r.before().isEmpty() ? QStringLiteral("(empty)") : r.before(), r.after());
        } else {
            // A secret is reported as changed without either text, so no password can reach the
            // list.
            QVERIFY(found.before.isEmpty() && found.after.isEmpty());
            line = QStringLiteral("%1 · %2: changed").arg(found.page, r.setting);
        }
        QVERIFY(link()->isVisible());
        QCOMPARE(link()->text(), QStringLiteral("Changes (1)"));
        QVERIFY(marked(SettingsChangeList::LabelOf(control, page)));
        QVERIFY(marked(navigationOf(page)));
        QVERIFY(m_dialog->CheckIsModified());

        // The link opens the list from the keyboard.
        link()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(link(), Qt::Key_Space);
        auto* list = child<QListWidget>(m_dialog.get(), QStringLiteral("listChanges"));
        QVERIFY(list->isVisible());
        QCOMPARE(list->count(), 1);
        QCOMPARE(list->item(0)->text(), line);
        // The button is looked up from the list's own window, which need not be the dialog.
        click(list->window(), QStringLiteral("btnCloseChanges"));
        QVERIFY(!list->isVisible());

        // Goes back the way it came, by typing or by the operator's keys, so the markers must
        // clear through an ordinary edit and not a reload.
        if (auto* edit = qobject_cast<QLineEdit*>(control))
            retype(edit, oldText);
        else
            change(control, r.before ? r.before() : QString(), true);
        letRecount();
        QVERIFY(m_dialog->PendingChanges().isEmpty());
        QVERIFY(!link()->isVisible());
        QVERIFY(!marked(SettingsChangeList::LabelOf(control, page)));
        QVERIFY(!marked(navigationOf(page)));
    }

    // An apply saves what the list named: the count and every marker go.
    void applyClearsCountAndMarkers()
    {
        open();
        QWidget* basic = child<QWidget>(m_dialog.get(), QStringLiteral("QSystemBasicSettings"));
        QWidget* monitor = child<QWidget>(m_dialog.get(), QStringLiteral("QSystemPreviewAndRecordCfg"));
        // One change on each of two pages, so that the count has to add up across pages and both
        // navigation buttons get a marker.
        change(child<QWidget>(basic, QStringLiteral("comboTimeFormat")), QString(), false);
        change(child<QWidget>(monitor, QStringLiteral("chkResumeLast")), QString(), false);
        letRecount();
        QCOMPARE(link()->text(), QStringLiteral("Changes (2)"));
        QVERIFY(marked(navigationOf(basic)) && marked(navigationOf(monitor)));

        click(m_dialog.get(), QStringLiteral("btnApply"));
        // One step down the list, from the 24 hour to the 12 hour entry, is stored as 1.
        QCOMPARE(QSystem::GetInstance()->iTimeFormat, 1);
        QVERIFY(m_dialog->PendingChanges().isEmpty());
        QVERIFY(!link()->isVisible());
        QVERIFY(!marked(navigationOf(basic)) && !marked(navigationOf(monitor)));
        for (const char* name : {"label_6", "chkResumeLast"})
            QVERIFY2(!marked(child<QWidget>(m_dialog.get(), QLatin1String(name))), name);
    }

    // A record shown in the pages is what an apply would save; its password is not taken.
    void recordShownIsPending()
    {
        storeAlarmMail();
        open();
        // A copy of the settings part of the store, so the edits below do not touch the store
        // itself.
        SystemSettingsRecord record = *QSystem::GetInstance();
        record.bResumeLastPreview = true;
        record.iCirculateClearPercent = 10;
        record.strSMTPPassword = QStringLiteral("other-secret");
        const SystemSettingsRecord stored = *QSystem::GetInstance();

        m_dialog->LoadRecord(record);
        QStringList keys;
        for (const SettingChange& change : m_dialog->PendingChanges())
            keys << change.key;
        // Three fields were altered but two are listed: the password is left out, and the page
        // keeps the stored one, as checked below.
        QCOMPARE(keys, (QStringList{"bResumeLastPreview", "iCirculateClearPercent"}));
        QCOMPARE(link()->text(), QStringLiteral("Changes (2)"));
        QCOMPARE(control<QLineEdit>(QStringLiteral("edtPwd"))->text(), QStringLiteral("stored-secret"));
        // Showing a record fills the pages only; the store keeps its values until an apply.
        QCOMPARE(QSystem::GetInstance()->bResumeLastPreview, stored.bResumeLastPreview);
        QCOMPARE(QSystem::GetInstance()->iCirculateClearPercent, stored.iCirculateClearPercent);
    }

    // Writing what the pages show into a record is only that: no notice, nothing handed to the
    // mail library, the store and what each page compares with left as they were.
    void writingARecordHasNoEffects()
    {
        storeAlarmMail();
        QSystem::GetInstance()->bAttSMTPEnable = true;
        open();
        QWidget* attendance = child<QWidget>(m_dialog.get(), QStringLiteral("QSystemAttendenceCfg"));
        retype(control<QLineEdit>(QStringLiteral("edtPwd")), QStringLiteral("typed-secret"));
        retype(control<QLineEdit>(QStringLiteral("edtInterval")), QStringLiteral("120"));
        // The attendance page has an edtPwd of its own, so it is searched directly; control()
        // would find the one on the event page.
        retype(child<QLineEdit>(attendance, QStringLiteral("edtPwd")), QStringLiteral("typed-too"));
        change(child<QWidget>(m_dialog.get(), QStringLiteral("comboSkin")), QString(), false);
        letRecount();
        // Drops whatever the edits themselves raised, so anything recorded from here on comes from
        // SaveTo().
        m_seams.Reset();
        QMap<QString, bool> modified;
        for (const QString& name : pageNames())
            modified[name] =
                dynamic_cast<ISystemConfigIO*>(child<QWidget>(m_dialog.get(), name))->IsModified();
        // Makes sure at least one page counts as modified, or the comparison after SaveTo() could
        // pass with false on both sides.
        QVERIFY(modified.value(QStringLiteral("QSystemAttendenceCfg")));
        tagSMTPConfig mailBefore;
        SMTP_GetMailConfig(&mailBefore);
        const SystemSettingsRecord stored = *QSystem::GetInstance();

        // Starts from defaults, so the typed values found in it below can only have come from the
        // pages.
        SystemSettingsRecord record;
        for (const QString& name : pageNames())
            dynamic_cast<ISettingsRecordView*>(child<QWidget>(m_dialog.get(), name))->SaveTo(record);

        QCOMPARE(record.strSMTPPassword, QStringLiteral("typed-secret"));
        QCOMPARE(record.strAttSMTPPassword, QStringLiteral("typed-too"));
        QCOMPARE(record.iSMTPSendInterval, 120);
        // The record holds the skin's key, "DustyBlue", not the "Dusty Blue" the list shows.
        QCOMPARE(record.strSkin, QStringLiteral("DustyBlue"));
        QVERIFY2(m_seams.notices.isEmpty(), qPrintable(m_seams.notices.join(QLatin1Char('\n'))));
        QVERIFY(m_seams.boxes.isEmpty());
        for (const QString& name : pageNames())
            QVERIFY2(dynamic_cast<ISystemConfigIO*>(child<QWidget>(m_dialog.get(), name))->IsModified() ==
                         modified.value(name),
                     qPrintable(name));
        tagSMTPConfig mailAfter;
        SMTP_GetMailConfig(&mailAfter);
        // Comparing bytes covers the whole structure without naming its fields.
        QVERIFY(std::memcmp(&mailBefore, &mailAfter, sizeof mailBefore) == 0);
        QSystem* store = QSystem::GetInstance();
        QCOMPARE(store->strSkin, stored.strSkin);
        QCOMPARE(store->strSMTPPassword, stored.strSMTPPassword);
        QCOMPARE(store->iSMTPSendInterval, stored.iSMTPSendInterval);
        QVERIFY(!store->bSkinChanged && !store->bLanguageChanged);
        // The two passwords, the interval and the skin are still pending, so SaveTo() did not move
        // what the pages compare with.
        QCOMPARE(m_dialog->PendingChanges().size(), 4);
    }

private:
    // Looks on the event page only, because a name such as edtPwd occurs on more than one page.
    template <typename T> T* control(const QString& name)
    {
        return child<T>(child<QWidget>(m_dialog.get(), QStringLiteral("QSystemEventCfg")), name);
    }
};

QTEST_MAIN(tst_SettingsChanges)
#include "tst_SettingsChanges.moc"
