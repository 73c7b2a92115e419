// The dialog under an administrator's policies: managed controls locked in both skins, the bar
// and its list of managed and refused entries, an apply that keeps the operator's value, and a
// policy change while the dialog is open.
#include "FileTestSupport.h"
#include "PageTestSupport.h"
#include "PendingNotices.h"

#include <ClientTranslations.h>
#include <CommonFun.h>
#include <LxMessageBox.h>
#include <LxMessageNotify.h>
#include <LxSingleton.h>
#include <QSystem.h>
#include <QSystemConfigDlg.h>
#include <QSystemPolicyLocks.h>
#include <SafeFileIO.h>
#include <SettingsChangeList.h>
#include <SettingsDeclarations.h>
#include <SettingsHistory.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFrame>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QTranslator>
#include <QtTest>

#include <memory>

namespace {

// Goes from a setting's key to its widget through SettingsDeclarations(): the declaration names
// the page and the control, and the control is looked up inside that page because control names
// can repeat between pages. Returns null when no declaration with a control has the key, or when
// the page or the control is not in the dialog.
QWidget* ControlOf(QWidget* dialog, const QString& key)
{
    for (const SettingDeclaration& declaration : SettingsDeclarations()) {
        // A declaration without a control is passed over, so a later one with the same key can
        // still supply the widget.
        if (declaration.key == key && !declaration.control.isEmpty()) {
            QWidget* page = dialog->findChild<QWidget*>(declaration.page);
            return page ? page->findChild<QWidget*>(declaration.control) : nullptr;
        }
    }
    return nullptr;
}

// The untranslated source text, fit for comparison only in tests that install no translator.
// managedControlsAreLocked() translates the same source itself.
const QString kManagedTip = QStringLiteral("This setting is managed by your administrator.");
// Has to name the same keys as managed/10-fleet.json in WritePolicies(); a key missing from that
// file would fail the lock checks that loop over this list.
const QStringList kManagedKeys{QStringLiteral("iJournalSaveDays"), QStringLiteral("bAutoStart"),
                               QStringLiteral("iTimeFormat")};

} // namespace

class tst_PolicyLocks : public QObject
{
    Q_OBJECT

    QTemporaryDir m_policies;

    // Resolves against the same temporary folder that initTestCase() names in
    // HARRIER_DESK_POLICY_DIR, so what is written here is what the store reads.
    QString PolicyFile(const QString& path) const { return m_policies.filePath(path); }

    // Puts the starting policies in place for one test. Both folders are removed first, since
    // tests rewrite or delete these files and their changes would otherwise reach the next test.
    void WritePolicies()
    {
        QVERIFY(SafeFileIO::RemoveTree(PolicyFile("managed")));
        QVERIFY(SafeFileIO::RemoveTree(PolicyFile("recommended")));
        WriteBytes(PolicyFile("managed/10-fleet.json"),
                   R"({"iJournalSaveDays": 120, "bAutoStart": true, "iTimeFormat": 1})");
        // The key lacks its final "s" on purpose: it matches no setting, so the entry ends up
        // among the refused ones while the valid file beside it still takes effect.
        WriteBytes(PolicyFile("managed/20-typo.json"), R"({"iJournalSaveDay": 5})");
        WriteBytes(PolicyFile("recommended/10-fleet.json"), R"({"iPicSaveDays": 90})");
    }

    // Opens the dialog on a known state: the operator's file is written before the load, and the
    // load runs before the dialog is built. The default file says 50 days where the policy says
    // 120, so a test can tell which of the two it is looking at.
    std::unique_ptr<QSystemConfigDlg> OpenDialog(const QString& skin,
                                                 const QByteArray& norConfig = R"({"iJournalSaveDays": 50})")
    {
        QSystem* store = resetStore();
        WriteBytes(QSystem::SettingsFilePath("NorConfig"), norConfig);
        store->LoadConfing();
        // Set after the load, which could otherwise replace it, and before the dialog is built, so
        // that the dialog comes up in this skin.
        store->strSkin = skin;
        UICommonMdl::CommonFun::ApplyToolkitSkin();
        auto dialog = std::make_unique<QSystemConfigDlg>();
        dialog->InitDisplayPos();
        dialog->show();
        return dialog;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_policies.isValid());
        // Has to be set before a test loads the store. encodeName gives the path in the 8-bit form
        // that file names have on this system.
        qputenv("HARRIER_DESK_POLICY_DIR", QFile::encodeName(m_policies.path()));
        // A question the apply asks (a restart, say) is answered no.
        LxMessageBox::SetResponder(
            [](QWidget*, const QString&, const QString&, int) { return int(LxMessageBox::Cancel); });
    }

    // Runs before each data row as well, so the rows of one test start from the same policies too.
    void init() { WritePolicies(); }
    void cleanup() { DeletePendingNotices(); }

    // Two rows cover two skins and two languages by changing both together, rather than trying all
    // four pairs.
    void managedControlsAreLocked_data()
    {
        QTest::addColumn<QString>("skin");
        QTest::addColumn<QString>("language");
        QTest::newRow("Gray White, English") << "White"
                                             << "en";
        QTest::newRow("Dusty Blue, Chinese") << "DustyBlue"
                                             << "zh_CN";
    }

    // Checks a lock from both ends: the widget is disabled, marked and explained, and the value
    // behind it is the policy's while the operator's own stays in the file.
    void managedControlsAreLocked()
    {
        QFETCH(QString, skin);
        QFETCH(QString, language);
        QTranslator translator;
        QVERIFY(translator.load(
            UICommonMdl::ClientTranslations::FilePath(UICommonMdl::ClientTranslations::LocaleOf(language))));
        QCoreApplication::installTranslator(&translator);
        // Destruction runs backwards through the function: the dialog goes first, then this guard
        // takes the translator out, then the translator itself goes. The application is thus not
        // left holding a pointer to a dead translator, even after a failed check.
        const auto removeTranslator = qScopeGuard([&] { QCoreApplication::removeTranslator(&translator); });
        // Translated here after the translator is installed, with the dialog's context and source
        // text, so the expected tip follows the row's language.
        const QString managedTip = QCoreApplication::translate(
            "QSystemPolicyLocks", "This setting is managed by your administrator.");
        const auto dialog = OpenDialog(skin);
        for (const QString& key : kManagedKeys) {
            QWidget* control = ControlOf(dialog.get(), key);
            QVERIFY2(control, qPrintable(key));
            QVERIFY2(!control->isEnabled(), qPrintable(key));
            QCOMPARE(control->property("managedByPolicy").toBool(), true);
            QCOMPARE(control->toolTip(), managedTip);
            // The lock shows on the control itself.
            if (auto* edit = qobject_cast<QLineEdit*>(control))
                QCOMPARE(edit->actions().size(), 1);
            else if (auto* button = qobject_cast<QAbstractButton*>(control))
                QVERIFY(!button->icon().isNull());
            else if (auto* combo = qobject_cast<QComboBox*>(control))
                QVERIFY(!combo->itemIcon(combo->currentIndex()).isNull());
        }
        // The field shows the policy's 120 and not the 50 that OpenDialog() wrote to the
        // operator's file.
        QCOMPARE(qobject_cast<QLineEdit*>(ControlOf(dialog.get(), "iJournalSaveDays"))->text(),
                 QStringLiteral("120"));
        // A recommended setting stays the operator's to change.
        QWidget* recommended = ControlOf(dialog.get(), "iPicSaveDays");
        QVERIFY(recommended && recommended->isEnabled());
        QVERIFY(!recommended->property("managedByPolicy").isValid());

        auto* bar = dialog->findChild<QFrame*>("barManagedSettings");
        QVERIFY(bar && bar->isVisible());
        QCOMPARE(bar->findChild<QLabel*>("labelManagedSettings")->text(),
                 QCoreApplication::translate("QSystemPolicyLocks",
                                             "Some settings are managed by your organisation."));

        // An apply keeps the operator's value in the file.
        dialog->findChild<QPushButton*>("btnApply")->click();
        // The file and the store are meant to differ after the apply: 50 stays on disk for the day
        // the policy goes, while 120 remains in force in memory.
        QFile file(QSystem::SettingsFilePath("NorConfig"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(QJsonDocument::fromJson(file.readAll()).object().value("iJournalSaveDays").toInt(), 50);
        QCOMPARE(QSystem::GetInstance()->iJournalSaveDays, 120);
    }

    void theListShowsManagedAndRefusedEntries()
    {
        const auto dialog = OpenDialog("White");
        QStringList rows;
        // Armed before the click, because the list runs its own event loop inside click(); the
        // timer fires there, reads the table and closes the list. Without it the click would not
        // return.
        QTimer::singleShot(0, this, [&] {
            auto* list = dialog->findChild<QDialog*>("dlgManagedSettings");
            QVERIFY(list);
            auto* table = list->findChild<QTableWidget*>("tableManagedSettings");
            for (int row = 0; row < table->rowCount(); ++row) {
                QStringList cells;
                for (int column = 0; column < table->columnCount(); ++column)
                    cells << table->item(row, column)->text();
                rows << cells.join(" | ");
            }
            QCOMPARE(table->editTriggers(), QAbstractItemView::NoEditTriggers);
            list->reject();
        });
        dialog->findChild<QPushButton*>("btnManagedSettings")->click();
        const QString fleet = PolicyFile("managed/10-fleet.json");
        // Managed entries come first, in key order, and the refused one follows. The four cells
        // are key, value, file and reason: a managed row ends in an empty reason, and the refused
        // row has an empty value.
        QCOMPARE(rows,
                 (QStringList{
                     "bAutoStart | true | " + fleet + " | ", "iJournalSaveDays | 120 | " + fleet + " | ",
                     "iTimeFormat | 1 | " + fleet + " | ",
                     "iJournalSaveDay |  | " + PolicyFile("managed/20-typo.json") + " | unknown setting"}));
    }

    void withoutPoliciesNothingIsLocked()
    {
        // Removed before OpenDialog(), so the load finds no managed folder. The recommended folder
        // stays, which shows that a recommendation alone locks none of these controls.
        QVERIFY(SafeFileIO::RemoveTree(PolicyFile("managed")));
        const auto dialog = OpenDialog("White");
        for (const QString& key : kManagedKeys) {
            QWidget* control = ControlOf(dialog.get(), key);
            QVERIFY(control->isEnabled());
            QVERIFY(!control->property("managedByPolicy").isValid());
        }
        const auto* bar = dialog->findChild<QFrame*>("barManagedSettings");
        // A dialog without policies may leave the bar out or keep it hidden; both are accepted.
        QVERIFY(!bar || !bar->isVisible());
    }

    // The bar says what the store holds: refused entries alone are worth the list, and files
    // put in place after the load wait for the watch or the next start, like the locks.
    void theBarFollowsTheStore_data()
    {
        QTest::addColumn<bool>("policyAfterLoad");
        QTest::addColumn<bool>("shown");
        QTest::newRow("refused entries only") << false << true;
        QTest::newRow("a policy put in place after the load") << true << false;
    }

    void theBarFollowsTheStore()
    {
        QFETCH(bool, policyAfterLoad);
        QFETCH(bool, shown);
        // With the valid file gone, the first row is left with the misspelt entry alone. The
        // second row removes that too, resets the store with nothing managed, and then writes a
        // valid policy the store has not read.
        QVERIFY(QFile::remove(PolicyFile("managed/10-fleet.json")));
        if (policyAfterLoad)
            QVERIFY(QFile::remove(PolicyFile("managed/20-typo.json")));
        resetStore();
        if (policyAfterLoad)
            WriteBytes(PolicyFile("managed/10-fleet.json"), R"({"iJournalSaveDays": 120})");
        QSystemConfigDlg dialog;
        dialog.InitDisplayPos();
        dialog.show();
        // Unlocked in both rows, though for different reasons: the misspelt key manages nothing,
        // and the late file has not been loaded.
        QVERIFY(ControlOf(&dialog, "iJournalSaveDays")->isEnabled());
        const auto* bar = dialog.findChild<QFrame*>("barManagedSettings");
        QCOMPARE(bar && bar->isVisible(), shown);
    }

    void aPolicyChangeReachesTheOpenDialog()
    {
        const auto dialog = OpenDialog("White");
        auto* locks = dialog->findChild<QSystemPolicyLocks*>("policyLocks");
        QVERIFY(locks);
        // Made before the file is written, so the signal cannot slip by before the spy listens.
        QSignalSpy applied(locks, &QSystemPolicyLocks::SignalPoliciesApplied);
        // One write tests two changes: iJournalSaveDays goes from 120 to 200, and bAutoStart, no
        // longer named, is released.
        WriteBytes(PolicyFile("managed/10-fleet.json"), R"({"iJournalSaveDays": 200})");
        QVERIFY(applied.wait(20000));

        QCOMPARE(QSystem::GetInstance()->iJournalSaveDays, 200);
        auto* days = qobject_cast<QLineEdit*>(ControlOf(dialog.get(), "iJournalSaveDays"));
        QCOMPARE(days->text(), QStringLiteral("200"));
        QVERIFY(!days->isEnabled());
        // No longer managed: unlocked, and back to the operator's.
        QWidget* autoStart = ControlOf(dialog.get(), "bAutoStart");
        QVERIFY(autoStart->isEnabled());
        QVERIFY(!autoStart->property("managedByPolicy").isValid());
        QVERIFY(autoStart->toolTip() != kManagedTip);
        // The operator's file holds only iJournalSaveDays, so a released bAutoStart falls back to
        // the record's default.
        QCOMPARE(QSystem::GetInstance()->bAutoStart, SystemSettingsRecord().bAutoStart);

        const QVector<SettingsHistory::Entry> history = SettingsHistory::List();
        QVERIFY(!history.isEmpty());
        QCOMPARE(history.last().source, QStringLiteral("policy"));
        QVERIFY(history.last().changedKeys.contains("iJournalSaveDays"));
        QVERIFY(history.last().changedKeys.contains("bAutoStart"));

        // The whole policy folder gone: every lock goes, the bar too.
        QVERIFY(SafeFileIO::RemoveTree(PolicyFile("managed")));
        // wait() looks for a further emission after this call, so the signal from the first change
        // does not satisfy it.
        QVERIFY(applied.wait(20000));
        QVERIFY(days->isEnabled());
        QCOMPARE(days->text(), QStringLiteral("50"));
        QVERIFY(!dialog->findChild<QFrame*>("barManagedSettings")->isVisible());
    }

    // A page enables a control as another one changes (the check time follows its box): a
    // lock holds against that, and once the policy goes the control is as the page asked last.
    void aLockHoldsWhileThePageTogglesTheControl_data()
    {
        QTest::addColumn<bool>("checkedAtLock");
        QTest::newRow("box off when locked") << false;
        QTest::newRow("box on when locked") << true;
    }

    void aLockHoldsWhileThePageTogglesTheControl()
    {
        QFETCH(bool, checkedAtLock);
        // Manages the time but not the box that governs it, so the box can still be toggled while
        // the time is locked.
        WriteBytes(PolicyFile("managed/10-fleet.json"), R"({"strAutoCheckTime": "03:00:00"})");
        QVERIFY(QFile::remove(PolicyFile("managed/20-typo.json")));
        // Ticking the box asks whether to set the devices' clocks: yes.
        LxMessageBox::SetResponder(
            [](QWidget*, const QString&, const QString&, int) { return int(LxMessageBox::Confirm); });
        // Puts the suite's answer of no back when the test ends, also after a failed check, since
        // the responder is shared by the tests that follow.
        const auto answerNo = qScopeGuard([] {
            LxMessageBox::SetResponder(
                [](QWidget*, const QString&, const QString&, int) { return int(LxMessageBox::Cancel); });
        });
        const auto dialog = OpenDialog("White", checkedAtLock ? R"({"bAutoCheckTime": true})"
                                                              : R"({"bAutoCheckTime": false})");
        auto* box = qobject_cast<QCheckBox*>(ControlOf(dialog.get(), "bAutoCheckTime"));
        QWidget* time = ControlOf(dialog.get(), "strAutoCheckTime");
        QVERIFY(box && time);
        QCOMPARE(box->isChecked(), checkedAtLock);
        QVERIFY(box->isEnabled());
        // Holds in both rows: with the box on, the page would enable the time, and the lock
        // outweighs that.
        QVERIFY(!time->isEnabled());

        for (int toggle = 0; toggle < 3; ++toggle) {
            QTest::keyClick(box, Qt::Key_Space);
            // Starting from off, the three toggles give on, off, on. The odd count leaves the box
            // opposite to its state at the lock, so the later check can tell the page's last
            // request from the state at the time of locking.
            QCOMPARE(box->isChecked(), toggle % 2 == 0 ? !checkedAtLock : checkedAtLock);
            QVERIFY2(!time->isEnabled(), qPrintable(QString::number(toggle)));
        }

        // The locks by themselves: after a policy change the dialog shows the pages' values
        // again, which would set the field whatever the locks left.
        QVERIFY(QFile::remove(PolicyFile("managed/10-fleet.json")));
        // Reloads directly instead of waiting for the folder watch, so that Refresh() is tested on
        // its own.
        QVERIFY(QSystem::GetInstance()->ReloadPolicies());
        dialog->findChild<QSystemPolicyLocks*>("policyLocks")->Refresh();
        QVERIFY(!time->property("managedByPolicy").isValid());
        // After three toggles the box is at !checkedAtLock, and the released time follows it. One
        // more toggle brings both to checkedAtLock, which shows that the page has control again.
        QCOMPARE(time->isEnabled(), !checkedAtLock);
        QTest::keyClick(box, Qt::Key_Space);
        QCOMPARE(time->isEnabled(), checkedAtLock);
    }

    // Restoring defaults, reverting to a kept version and a policy change while the operator
    // edits never show another value in a managed control, and the change list never counts one;
    // a revert says which managed settings it left as they are.
    void managedValuesStayInEveryPath_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("restore defaults of the section") << "section defaults";
        QTest::newRow("restore all defaults") << "all defaults";
        QTest::newRow("revert to a kept version") << "revert";
        QTest::newRow("a policy change during an edit") << "policy change";
    }

    void managedValuesStayInEveryPath()
    {
        QFETCH(QString, path);
        const auto dialog = OpenDialog("White");
        QSystem* store = QSystem::GetInstance();
        QCOMPARE(store->iJournalSaveDays, 120);
        auto* days = qobject_cast<QLineEdit*>(ControlOf(dialog.get(), "iJournalSaveDays"));
        QVERIFY(days);
        QStringList notices;
        const QMetaObject::Connection told =
            connect(LxSingleton<LxMessageNotify>::Instance(), &LxMessageNotify::SignalNotified, this,
                    [&notices](int, const QString&, const QString& text) { notices << text; });
        // The lambda holds a reference to the local notices list, so the connection has to end
        // before the list does. This guard is declared later and therefore runs first.
        const auto stopListening = qScopeGuard([told] { disconnect(told); });
        if (path == QLatin1String("section defaults")) {
            dialog->RestoreDefaults(0);
        } else if (path == QLatin1String("all defaults")) {
            dialog->RestoreAllDefaults();
        } else if (path == QLatin1String("revert")) {
            // A copy of the present settings with one managed and one free setting changed. The
            // free one shows that the revert took place; the managed one has to stay and be named
            // in a notice.
            SystemSettingsRecord version = *store;
            version.iJournalSaveDays = 30;
            version.bShowFloatWindow = !store->bShowFloatWindow;
            QVERIFY(dialog->RevertTo(version));
            QCOMPARE(store->bShowFloatWindow, version.bShowFloatWindow);
            QVERIFY2(notices.join(' ').contains(QLatin1String("iJournalSaveDays")),
                     qPrintable(notices.join(" | ")));
        } else {
            auto* floating = qobject_cast<QCheckBox*>(ControlOf(dialog.get(), "bShowFloatWindow"));
            QVERIFY(floating);
            // An unsaved edit of a free setting. The policy change that follows has to refresh the
            // managed field to 200 without wiping this edit, and the list of pending changes has
            // to hold the edit alone.
            const bool edited = !floating->isChecked();
            floating->setChecked(edited);
            auto* locks = dialog->findChild<QSystemPolicyLocks*>("policyLocks");
            QSignalSpy applied(locks, &QSystemPolicyLocks::SignalPoliciesApplied);
            WriteBytes(PolicyFile("managed/10-fleet.json"), R"({"iJournalSaveDays": 200})");
            QVERIFY(applied.wait(20000));
            QCOMPARE(floating->isChecked(), edited);
            QCOMPARE(days->text(), QStringLiteral("200"));
            const QVector<SettingChange> changes = dialog->PendingChanges();
            QCOMPARE(changes.size(), 1);
            QCOMPARE(changes.first().key, QStringLiteral("bShowFloatWindow"));
            return;
        }
        // For the three paths that replace values: the field still matches the store, and no
        // managed key is listed as a change waiting to be applied.
        QCOMPARE(days->text(), QString::number(store->iJournalSaveDays));
        for (const SettingChange& change : dialog->PendingChanges())
            QVERIFY2(!kManagedKeys.contains(change.key), qPrintable(change.key));
    }
};

QTEST_MAIN(tst_PolicyLocks)
#include "tst_PolicyLocks.moc"
