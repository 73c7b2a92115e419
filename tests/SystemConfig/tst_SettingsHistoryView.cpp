// The settings history view in the configuration dialog with the client's own pages: every kept
// version listed with its source and the settings that differed, damaged and newer ones refused,
// and a revert shown first and then applied through the dialog's own apply, on real files.
#include "OperatorSeams.h"
#include "PageTestSupport.h"
#include "PendingNotices.h"

#include <QSettingsHistoryDlg.h>
#include <QSystem.h>
#include <QSystemConfigDlg.h>
#include <SettingsAudit.h>
#include <SettingsHistory.h>
#include <UserExperienceCtrl.h>

#include <QComboBox>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

#include <memory>

using SettingsHistory::Source;

namespace {

// The one settings object of the process. The dialog's apply writes into it and it outlives each
// case, so init() resets it in place rather than making a new one.
QSystem* Store()
{
    return QSystem::GetInstance();
}

// A file that cannot be opened gives an empty array, the same as an empty file. Comparing two
// readings therefore shows that nothing changed, not that the file exists.
QByteArray ReadBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Read back from the disk and not from the store, so a value found here was really written. If the
// file is missing or is not JSON the object is empty, and a lookup gives an undefined value that
// equals none of the expected ones.
QJsonObject NorConfig()
{
    return QJsonDocument::fromJson(ReadBytes(QSystem::SettingsFilePath(QStringLiteral("NorConfig"))))
        .object();
}

// Named to sort after every entry a test keeps: the newest.
QString NewestEntryPath()
{
    // The stamp in the name is 2999-12-31 23:59:59.999 UTC. The damaged case of
    // eachEntryIsListed() expects exactly this moment in the list, so the two have to be changed
    // together.
    return SettingsHistory::Folder() + QStringLiteral("/29991231T235959999Z-000.json");
}

// The settings files, for comparing what a step left on the disk.
QList<QByteArray> SettingsFiles()
{
    QList<QByteArray> files;
    // The order is fixed, so two lists taken at different moments compare group by group.
    for (const char* group : {"NorConfig", "FileConfig", "AlarmConfig"})
        files << ReadBytes(QSystem::SettingsFilePath(QLatin1String(group)));
    return files;
}

} // namespace

// A case first keeps its versions, then opens the view through the dialog's button and works on
// it. Answers to message boxes are queued in m_seams before the press that raises the box, and the
// boxes and notices shown are read from it afterwards. What a revert did is checked in the pages,
// the store, the files, the history and the audit log.
class tst_SettingsHistoryView : public QObject
{
    Q_OBJECT

    OperatorSeams m_seams;
    // Read once before the first case, because init() overwrites the same environment variable
    // with the home of the case.
    QString m_base;
    // Declared before the dialog and so destroyed after it: the folder is still there while the
    // dialog goes.
    std::unique_ptr<QTemporaryDir> m_home;
    std::unique_ptr<QSystemConfigDlg> m_dialog;

    // A version kept before the store's settings: the journal days as given, and the attendance
    // mail server when one is given.
    static void Keep(Source source, int journalDays, const QString& attendanceServer = QString())
    {
        // Only the record part of the store is copied. The copy starts equal to the store, so what
        // is changed below is all that differs: 7 days against the store's 40 gives one changed
        // key, and a mail server on top gives two.
        SystemSettingsRecord before = *Store();
        before.iJournalSaveDays = journalDays;
        if (!attendanceServer.isEmpty())
            before.strAttSMTPServer = attendanceServer;
        // A failed check returns from this helper alone. The case is marked as failed but runs on.
        QVERIFY(SettingsHistory::Record(source, before, *Store()));
    }

    // Goes the operator's way, through the button in the dialog, and looks for the view among the
    // dialog's children. Gives null when the view does not come up, so callers check the result
    // before they use it.
    QSettingsHistoryDlg* OpenHistory()
    {
        press(child<QPushButton>(m_dialog.get(), QStringLiteral("btnSettingsHistory")));
        auto* view = m_dialog->findChild<QSettingsHistoryDlg*>();
        if (!view || !QTest::qWaitForWindowExposed(view))
            return nullptr;
        // Qt reports a focus widget only for the active window, and keyboard() compares the focus.
        QApplication::setActiveWindow(view);
        return view;
    }

    static QTreeWidget* List(QSettingsHistoryDlg* view) { return child<QTreeWidget>(view, "listHistory"); }
    static QPushButton* Revert(QSettingsHistoryDlg* view) { return child<QPushButton>(view, "btnRevert"); }

private slots:
    void initTestCase()
    {
        m_base = qEnvironmentVariable("HARRIER_DESK_HOME");
        // QTemporaryDir creates only the last folder of its path, so the base has to exist before
        // init() runs.
        QVERIFY(QDir().mkpath(m_base));
    }

    // Every case on a home of its own: the store written with 40 journal days, the dialog open.
    void init()
    {
        // The assignment deletes the previous case's QTemporaryDir, which removes that folder with
        // its history and audit log. Each case therefore starts with neither, and can count
        // entries exactly.
        m_home = std::make_unique<QTemporaryDir>(m_base + QStringLiteral("/case-XXXXXX"));
        QVERIFY(m_home->isValid());
        // The home has to be in place before the store is written to its files further down.
        qputenv("HARRIER_DESK_HOME", m_home->path().toLocal8Bit());
        m_seams.Reset();
        UserExperienceCtrl::GetInstance()->SetSolutionEnable(UserExperienceCtrl::MonitorSolution, true);
        // Fixed answers for the free disk space and for the need to modify, so the result does not
        // depend on the machine the test runs on.
        QCommon::SetDiskFreeSpaceProvider([](const QString&) { return qint64(500000); });
        QSystem::SetNeedModifyProvider([](const QString&) { return false; });
        // Assigns the record part alone and leaves the rest of the singleton as it is. Without
        // this, the days or the skin reverted to in one case would be the starting values of the
        // next.
        static_cast<SystemSettingsRecord&>(*Store()) = SystemSettingsRecord();
        // Has to differ from the 7 and 8 days the kept versions use, or these would not count as
        // changes.
        Store()->iJournalSaveDays = 40;
        Store()->strSMTPServer = QStringLiteral("old.example.com");
        QVERIFY(Store()->WriteNorConfig() && Store()->WriteFileConfig() && Store()->WriteAlarmConfig());
        // Loaded as a start loads them, with the language table.
        QVERIFY(Store()->LoadConfing());
        // Made after the store is loaded, so the pages start from the values above; revert()
        // relies on the field showing 40.
        m_dialog = std::make_unique<QSystemConfigDlg>();
        m_dialog->InitDisplayPos();
        // open() makes the dialog modal but returns at once, where exec() would hold the test
        // until the dialog closed.
        m_dialog->open();
        QVERIFY(QTest::qWaitForWindowExposed(m_dialog.get()));
    }

    void cleanup()
    {
        // The dialog goes first, so no page is alive when the paths change.
        m_dialog.reset();
        resetPathSeams();
        DeletePendingNotices();
    }

    void eachEntryIsListed_data()
    {
        // The kind chooses what is written, the source is the text expected in the list's second
        // column, and the flag chooses both the button's state and the branch of checks.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("source");
        QTest::addColumn<bool>("revertable");
        QTest::newRow("apply") << "apply"
                               << "Apply" << true;
        QTest::newRow("import") << "import"
                                << "Import" << true;
        QTest::newRow("restore") << "restore"
                                 << "Restore" << true;
        QTest::newRow("policy") << "policy"
                                << "Policy" << true;
        QTest::newRow("damaged") << "damaged"
                                 << "Damaged" << false;
    }

    // The newest first, above an older apply; the settings by the names the pages show.
    void eachEntryIsListed()
    {
        QFETCH(QString, kind);
        QFETCH(QString, source);
        QFETCH(bool, revertable);
        // The older entry. It has to stay below the newest, and in the damaged row it is the one
        // that can still be reverted to.
        Keep(Source::Apply, 7);
        if (kind == QLatin1String("damaged")) {
            // The text stops in the middle of a key, so it cannot be parsed. The file object ends
            // with this block, which closes and flushes it before the view reads the folder.
            QFile file(NewestEntryPath());
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write("{\"settingsVersion\": 1, \"gro") > 0);
        } else {
            // Restore is the fallback of this chain: a data row with a kind not named here would
            // be kept as a restore. The 8 days and the attendance server make two changed
            // settings, the number checked below.
            Keep(kind == QLatin1String("apply")    ? Source::Apply
                 : kind == QLatin1String("import") ? Source::Import
                 : kind == QLatin1String("policy") ? Source::Policy
                                                   : Source::Restore,
                 8, QStringLiteral("row.example.com"));
        }

        QSettingsHistoryDlg* view = OpenHistory();
        QVERIFY(view);
        QTreeWidget* list = List(view);
        QCOMPARE(list->topLevelItemCount(), 2);
        QTreeWidgetItem* newest = list->topLevelItem(0);
        // The newest row is current from the start, so the button's state below is about that row
        // without any click.
        QCOMPARE(list->currentItem(), newest);
        QCOMPARE(newest->text(1), source);
        QCOMPARE(list->topLevelItem(1)->text(1), QStringLiteral("Apply"));
        QCOMPARE(Revert(view)->isEnabled(), revertable);
        // The history lists its entries oldest first and the view newest first, so last() there is
        // row 0 here.
        if (revertable) {
            // Local time, in the client's date format.
            QCOMPARE(newest->text(0), SettingsHistory::List().last().time.toLocalTime().toString(
                                          QStringLiteral("yyyy/MM/dd HH:mm:ss")));
            // The mail server by its own section: the event page has a field of that name too.
            const QStringList changed = newest->text(2).split(QStringLiteral(", "));
            // One part for the journal days, 40 against 8, and one for the attendance mail server.
            QCOMPARE(changed.size(), 2);
            QVERIFY2(changed.contains(QStringLiteral("Basic Setting · Jounal Saved Time")),
                     qPrintable(newest->text(2)));
            // Exactly one part carries the attendance page's name, so the server was not put under
            // the event page.
            QVERIFY2(changed.filter(QStringLiteral("Attendence Setting · ")).size() == 1,
                     qPrintable(newest->text(2)));
            // The tool tip holds the reason why a version cannot be used, so it is empty for one
            // that can.
            QVERIFY(Revert(view)->toolTip().isEmpty());
        } else {
            // A damaged entry by the time its file is named by.
            QCOMPARE(newest->text(0), QDateTime(QDate(2999, 12, 31), QTime(23, 59, 59, 999), Qt::UTC)
                                          .toLocalTime()
                                          .toString(QStringLiteral("yyyy/MM/dd HH:mm:ss")));
            QVERIFY2(Revert(view)->toolTip().contains(QLatin1String("is damaged and cannot be used")),
                     qPrintable(Revert(view)->toolTip()));
            // The same reason stands in the column where the changed settings would be.
            QCOMPARE(newest->text(2), Revert(view)->toolTip());
            // Pressing the disabled button must bring up no box, neither a question nor an error.
            press(Revert(view));
            QVERIFY(m_seams.boxes.isEmpty());
            // The older one below it can still be reverted to.
            list->setCurrentItem(list->topLevelItem(1));
            QVERIFY(Revert(view)->isEnabled());
            QVERIFY(Revert(view)->toolTip().isEmpty());
        }
    }

    // Both mail pages show their receivers in controls of one name: each list by its own page.
    void aSettingIsNamedByItsOwnPage_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("page");
        QTest::newRow("event mail") << "lstSMTPReceivers"
                                    << "Event · ";
        QTest::newRow("attendance mail") << "lstAttSMTPReceivers"
                                         << "Attendence Setting · ";
    }

    void aSettingIsNamedByItsOwnPage()
    {
        QFETCH(QString, key);
        QFETCH(QString, page);
        SystemSettingsRecord before = *Store();
        // Refers into the copy, so the assignment below changes the kept version and not the
        // store.
        QStringList& receivers =
            key == QLatin1String("lstSMTPReceivers") ? before.lstSMTPReceivers : before.lstAttSMTPReceivers;
        receivers = QStringList{QStringLiteral("kept@example.com")};
        QVERIFY(SettingsHistory::Record(Source::Apply, before, *Store()));
        // Makes sure the one key under test is all that differs, as the text read below is taken
        // for the name of a single setting. With no entry, value(0) gives a default one and the
        // comparison fails without reading past the end.
        QCOMPARE(SettingsHistory::List().value(0).changedKeys, QStringList{key});

        QSettingsHistoryDlg* view = OpenHistory();
        QVERIFY(view);
        const QString named = List(view)->topLevelItem(0)->text(2);
        // The page's name alone is not enough: a name of the setting has to follow it.
        QVERIFY2(named.startsWith(page) && named.size() > page.size(), qPrintable(named));
    }

    void anEmptyHistorySaysSo()
    {
        QSettingsHistoryDlg* view = OpenHistory();
        QVERIFY(view);
        // The view is on the screen by now, so a list that is not visible was hidden on purpose
        // and the label stands in its place.
        QVERIFY(!List(view)->isVisible());
        QVERIFY(child<QLabel>(view, "lblEmpty")->isVisible());
        QVERIFY(!Revert(view)->isEnabled());
    }

    void aNewerVersionIsRefusedWithItsMessage()
    {
        // Kept the normal way and then changed in one value, so the version number is the only
        // ground for refusing it.
        Keep(Source::Import, 7);
        const SettingsHistory::Entry entry = SettingsHistory::List().value(0);
        QJsonObject object = QJsonDocument::fromJson(ReadBytes(entry.file)).object();
        // Counted from the constant, so the entry stays one version ahead when the client's own
        // number goes up.
        object.insert(QStringLiteral("settingsVersion"), SettingsHistory::kSettingsVersion + 1);
        QFile file(entry.file);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
                file.write(QJsonDocument(object).toJson()) > 0);
        // Closed by hand, because the object lives to the end of the case and its buffered bytes
        // would not surely be on the disk when the view reads the entry.
        file.close();
        const QList<QByteArray> files = SettingsFiles();

        QSettingsHistoryDlg* view = OpenHistory();
        QVERIFY(view);
        // Unlike a damaged entry, a newer one leaves the button enabled; the refusal comes with
        // the press.
        QVERIFY(Revert(view)->isEnabled());
        press(Revert(view));
        QCOMPARE(m_seams.boxes.size(), 1);
        // One button only: the operator is told, not asked.
        QCOMPARE(m_seams.boxes.first().buttons, int(LxMessageBox::Ok));
        QVERIFY2(m_seams.boxes.first().text.contains(QLatin1String("kept by a newer version of the client")),
                 qPrintable(m_seams.boxes.first().text));
        QCOMPARE(Store()->iJournalSaveDays, 40);
        QCOMPARE(SettingsFiles(), files);
        QCOMPARE(SettingsHistory::List().size(), 1);
        // The pages were not filled with the refused values either, which would show as unsaved
        // changes.
        QVERIFY(!m_dialog->CheckIsModified());
    }

    void revert_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<bool>("confirmed");
        QTest::addColumn<QString>("line");    // what the confirmation lists
        QTest::addColumn<QString>("restart"); // the question the apply asks after, if any
        QTest::newRow("a field of a page")
            << "journal" << true << "Basic Setting · Jounal Saved Time: 40 → 7" << QString();
        // The record keeps "White" and "DustyBlue", while the line shows the names the operator
        // reads in the skin box.
        QTest::newRow("the skin, with the restart question")
            << "skin" << true << "Basic Setting · Skin: Gray White → Dusty Blue"
            << "Do you need to restart switch skin immediately?";
        QTest::newRow("cancelled") << "journal" << false << "Basic Setting · Jounal Saved Time: 40 → 7"
                                   << QString();
    }

    // Confirmed, the version shows in the pages and goes through the dialog's apply, which keeps
    // the version before it and writes the audit line; cancelled, nothing changes.
    void revert()
    {
        QFETCH(QString, setting);
        QFETCH(bool, confirmed);
        QFETCH(QString, line);
        QFETCH(QString, restart);
        const bool skin = setting == QLatin1String("skin");
        // One field differs in each row, so one line in the question, one changed key and one
        // audited change are expected.
        SystemSettingsRecord before = *Store();
        if (skin)
            before.strSkin = QStringLiteral("DustyBlue");
        else
            before.iJournalSaveDays = 7;
        QVERIFY(SettingsHistory::Record(Source::Apply, before, *Store()));
        const QList<QByteArray> files = SettingsFiles();

        QSettingsHistoryDlg* view = OpenHistory();
        QVERIFY(view);
        // Queued before the press, since the boxes are answered while it runs. The first answer is
        // for the confirmation; the second declines the restart question of the skin row and is
        // left over in the other rows.
        m_seams.answers << (confirmed ? LxMessageBox::Confirm : LxMessageBox::Cancel) << LxMessageBox::Cancel;
        press(Revert(view));
        // first() on an empty list is undefined, so a missing question has to end the case here.
        QVERIFY(!m_seams.boxes.isEmpty());
        // The text has an opening part, a blank line and then the differing settings. Taking
        // section 1 onward at the blank lines leaves only the settings.
        const OperatorSeams::Box question = m_seams.boxes.first();
        QCOMPARE(question.buttons, int(LxMessageBox::ConfirmCancel));
        // Only what differs is listed: the mail server and the days are the same.
        QCOMPARE(question.text.section(QStringLiteral("\n\n"), 1), line);
        // The exact count also rules out an error box or a further question.
        QVERIFY2(m_seams.boxes.size() == (restart.isEmpty() ? 1 : 2),
                 qPrintable(m_seams.BoxTexts().join(" | ")));
        if (!restart.isEmpty())
            QCOMPARE(m_seams.boxes.last().text, restart);

        auto* days = child<QLineEdit>(m_dialog.get(), "lineEdit");
        auto* skins = child<QComboBox>(m_dialog.get(), "comboSkin");
        // Pages, store, files and history are as before the press. The audit log does not even
        // exist, as the home is new and nothing was applied.
        if (!confirmed) {
            QCOMPARE(days->text(), QStringLiteral("40"));
            QVERIFY(!m_dialog->CheckIsModified());
            QCOMPARE(Store()->iJournalSaveDays, 40);
            QCOMPARE(SettingsFiles(), files);
            QCOMPARE(SettingsHistory::List().size(), 1);
            QVERIFY(!QFile::exists(SettingsAudit::LogPath()));
            return;
        }
        QVERIFY2(m_seams.notices.contains(QStringLiteral("System config is saved successfully.")),
                 qPrintable(m_seams.notices.join(" | ")));
        QCOMPARE(days->text(), skin ? QStringLiteral("40") : QStringLiteral("7"));
        // Entry 1 of the box is the skin reverted to and entry 0 the one in use before.
        QCOMPARE(skins->currentIndex(), skin ? 1 : 0);
        QVERIFY(!m_dialog->CheckIsModified());
        const QString key = skin ? QStringLiteral("strSkin") : QStringLiteral("iJournalSaveDays");
        // Named from before the revert: "now" is the value being replaced and "then" the kept one.
        // In the audit line they are the old and the new value, 40 and 7 for the journal days.
        const QJsonValue now = skin ? QJsonValue(QStringLiteral("White")) : QJsonValue(40);
        const QJsonValue then = skin ? QJsonValue(QStringLiteral("DustyBlue")) : QJsonValue(7);
        QCOMPARE(NorConfig().value(key), then);
        QCOMPARE(Store()->iJournalSaveDays, skin ? 40 : 7);
        QCOMPARE(Store()->strSkin, skin ? QStringLiteral("DustyBlue") : QStringLiteral("White"));
        // Passwords are not in the history: the revert keeps those of now.
        QCOMPARE(Store()->strSMTPPassword, before.strSMTPPassword);

        // The apply kept the version before it, and the view lists it at the top.
        const QVector<SettingsHistory::Entry> entries = SettingsHistory::List();
        // The one this case kept, and the one the apply added.
        QCOMPARE(entries.size(), 2);
        QCOMPARE(entries.last().source, QStringLiteral("apply"));
        QCOMPARE(entries.last().changedKeys, QStringList{key});
        // The view was not reopened, so it has taken in the new entry by itself.
        QCOMPARE(List(view)->topLevelItemCount(), 2);
        // Ten are asked for so that a second line, if one were written, would be counted.
        const QVector<QJsonObject> audit = SettingsAudit::LastEntries(10);
        QCOMPARE(audit.size(), 1);
        QCOMPARE(audit.first().value(QStringLiteral("source")).toString(), QStringLiteral("apply"));
        const QJsonArray changes = audit.first().value(QStringLiteral("changes")).toArray();
        QCOMPARE(changes.size(), 1);
        QCOMPARE(changes.first().toObject().value(QStringLiteral("key")).toString(), key);
        QCOMPARE(changes.first().toObject().value(QStringLiteral("old")), now);
        QCOMPARE(changes.first().toObject().value(QStringLiteral("new")), then);
    }

    // A version the same as now offers nothing to apply.
    void aVersionLikeNowChangesNothing()
    {
        SystemSettingsRecord before = *Store();
        before.strLanguageArchiver = QStringLiteral("other-7z"); // no page shows it
        // The history does count this as a difference and keeps the version, yet there is no
        // setting of a page to list, so an Ok message comes in place of the question.
        QVERIFY(SettingsHistory::Record(Source::Import, before, *Store()));
        const QList<QByteArray> files = SettingsFiles();
        QSettingsHistoryDlg* view = OpenHistory();
        QVERIFY(view);
        press(Revert(view));
        QCOMPARE(m_seams.boxes.size(), 1);
        QCOMPARE(m_seams.boxes.first().buttons, int(LxMessageBox::Ok));
        QCOMPARE(SettingsFiles(), files);
        QCOMPARE(SettingsHistory::List().size(), 1);
    }

    // The list takes the arrow keys, the revert button Return and Space, Escape closes the view.
    void keyboard()
    {
        Keep(Source::Apply, 7);
        Keep(Source::Restore, 8);
        // The view is deleted some time after it closes. The guarded pointer turns null then,
        // where a plain one would dangle in the checks at the end.
        QPointer<QSettingsHistoryDlg> view = OpenHistory();
        QVERIFY(view);
        QTreeWidget* list = List(view);
        QCOMPARE(QApplication::focusWidget(), list);
        // Kept last, so it is at the top and Down leads to the apply.
        QCOMPARE(list->currentItem()->text(1), QStringLiteral("Restore"));
        QTest::keyClick(list, Qt::Key_Down);
        QCOMPARE(list->currentItem()->text(1), QStringLiteral("Apply"));
        QTest::keyClick(list, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), Revert(view));

        // One Cancel for the Return press and one for Space, so both keys reach the question and
        // the store still has its 40 days at the end.
        m_seams.answers << LxMessageBox::Cancel << LxMessageBox::Cancel;
        QTest::keyClick(Revert(view), Qt::Key_Return);
        QCOMPARE(m_seams.boxes.size(), 1);
        // 7 days and not 8: the button acts on the row the arrow key went to.
        QVERIFY2(m_seams.boxes.first().text.endsWith(QStringLiteral("Jounal Saved Time: 40 → 7")),
                 qPrintable(m_seams.boxes.first().text));
        QTest::keyClick(Revert(view), Qt::Key_Space);
        QCOMPARE(m_seams.boxes.size(), 2);
        QVERIFY(view->isVisible());

        // Return in the list neither reverts nor closes.
        list->setFocus();
        // In a QDialog, Return can trigger a default button from another widget. The count staying
        // at 2 shows that this does not happen here.
        QTest::keyClick(list, Qt::Key_Return);
        QCOMPARE(m_seams.boxes.size(), 2);
        QVERIFY(view->isVisible());

        QTest::keyClick(list, Qt::Key_Escape);
        // Either is right at this point: already deleted, or closed and waiting for its deletion.
        QVERIFY(!view || !view->isVisible());
        QVERIFY(m_dialog->isVisible());
        // Deferred deletions wait for an event loop that the test does not run here, so they are
        // delivered by hand before the pointer is checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!view);
        QCOMPARE(Store()->iJournalSaveDays, 40);
    }
};

// Makes the application object that widgets need. The moc output is included below because the
// Q_OBJECT class stands in a source file.
QTEST_MAIN(tst_SettingsHistoryView)
#include "tst_SettingsHistoryView.moc"
