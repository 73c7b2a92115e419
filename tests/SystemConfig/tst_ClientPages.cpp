// The dialog with the client's own pages: opened, changed and saved as an operator would.
#include "OperatorSeams.h"
#include "PageTestSupport.h"
#include "PendingNotices.h"

#include <CResourceManager.h>
#include <LxLineEditWithDirButton.h>
#include <QCommon.h>
#include <QSystem.h>
#include <QSystemConfigDlg.h>
#include <QSystemConfigPiece.h>
#include <QSystemFileEditor.h>
#include <UserExperienceCtrl.h>

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The sections in the order they are laid out. It walks the layout because findChildren follows
// the object tree, which need not match what is on screen. Spacers have no widget, and the cast
// turns that null into a skipped entry.
QList<QSystemConfigPiece*> frames(QSystemConfigDlg* dialog)
{
    QList<QSystemConfigPiece*> pieces;
    QLayout* content = dialog->findChild<QWidget*>(QStringLiteral("rightWnd"))->layout();
    for (int i = 0; i < content->count(); ++i) {
        if (auto* piece = qobject_cast<QSystemConfigPiece*>(content->itemAt(i)->widget()))
            pieces << piece;
    }
    return pieces;
}

} // namespace

class tst_ClientPages : public QObject
{
    Q_OBJECT

private:
    OperatorSeams m_seams;
    QTemporaryDir m_home; // the settings this test writes and removes are its own

private slots:
    // Runs once before the tests, so they share this one folder, and a settings file left by one
    // is there for the next unless it is removed.
    void initTestCase() { qputenv("HARRIER_DESK_HOME", m_home.path().toLocal8Bit()); }

    void init()
    {
        m_seams.Reset();
        resetStore();
        UserExperienceCtrl::GetInstance()->SetSolutionEnable(UserExperienceCtrl::MonitorSolution, true);
        // A fixed answer, so that the result does not depend on the disk of the machine running
        // the test.
        QCommon::SetDiskFreeSpaceProvider([](const QString&) { return qint64(500000); });
        QSystem::SetNeedModifyProvider([](const QString&) { return false; });
    }

    void cleanup()
    {
        resetPathSeams();
        DeletePendingNotices();
    }

    void pagesInTheDialogsOrder_data()
    {
        QTest::addColumn<bool>("monitorSolution");
        QTest::newRow("monitor solution on") << true;
        QTest::newRow("monitor solution off") << false;
    }

    void pagesInTheDialogsOrder()
    {
        QFETCH(bool, monitorSolution);
        UserExperienceCtrl::GetInstance()->SetSolutionEnable(UserExperienceCtrl::MonitorSolution,
                                                             monitorSolution);
        QSystemConfigDlg dialog;
        // Each entry is a section's header text and the class of its page, joined by a colon, so a
        // page placed under the wrong header is noticed too.
        QStringList expected{"Basic Setting:QSystemBasicSettings",
                             "Monitor Setting:QSystemPreviewAndRecordCfg", "Event:QSystemEventCfg",
                             "File Path:QSystemFilepathCfg", "Data Management:QSystemAttendance"};
        // Index 1 is the monitor section, the only one expected to go when the solution is off.
        if (!monitorSolution)
            expected.removeAt(1);
        QStringList shown;
        for (QSystemConfigPiece* piece : frames(&dialog))
            shown << piece->findChild<QLabel*>(QStringLiteral("lblHeader"))->text() + QLatin1Char(':') +
                         QString::fromLatin1(piece->Page()->metaObject()->className());
        // Compares only the leading entries, five with the monitor solution and four without;
        // sections that follow them do not fail the test. The message lists all that were found.
        QVERIFY2(shown.mid(0, expected.size()) == expected, qPrintable(shown.join(", ")));
        // isHidden and not isVisible: the dialog is never shown in this test, so isVisible would
        // be false for every button.
        QCOMPARE(child<QPushButton>(&dialog, "btnPreviewAndRecord")->isHidden(), !monitorSolution);
        QVERIFY(!child<QPushButton>(&dialog, "btnFilePath")->isHidden());
        QVERIFY(!child<QPushButton>(&dialog, "btnDataManagement")->isHidden());
    }

    // A fresh store opens unchanged; changes on three pages are saved, persisted and the new
    // storage settings handed to the resource manager.
    void openChangeAndApply()
    {
        QSystemConfigDlg dialog;
        dialog.open();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QVERIFY(!dialog.CheckIsModified());

        // The path the browse action gets in place of an operator's choice. It goes in with a
        // backslash and is expected in the store as "D:/Pics".
        m_seams.chosenFile = QStringLiteral("D:\\Pics");
        child<QSystemFileEditor>(&dialog, "filePic")->LineEdit()->BrowseAction()->trigger();
        tick(child<QCheckBox>(&dialog, "chkTimingClear"));
        retype(child<QLineEdit>(&dialog, "linePicEdit"), QStringLiteral("30"));
        tick(child<QCheckBox>(&dialog, "chkResumeLast"));
        QVERIFY(dialog.CheckIsModified());
        // Taken before the apply, because the resource manager is a singleton and its count may
        // already be above 0. The check below then asks for exactly one more.
        const int syncs = CResourceManager::GetInstance()->SyncCount();

        QTest::mouseClick(child<QPushButton>(&dialog, "btnApply"), Qt::LeftButton);
        QVERIFY2(m_seams.notices.contains(QStringLiteral("System config is saved successfully.")),
                 qPrintable(m_seams.notices.join(" | ")));
        // Success is told by a notice alone; a message box would mean that the apply had asked or
        // complained.
        QVERIFY(m_seams.boxes.isEmpty());
        QVERIFY(!dialog.CheckIsModified());
        QCOMPARE(CResourceManager::GetInstance()->SyncCount(), syncs + 1);
        QCOMPARE(QString::fromStdString(CResourceManager::GetInstance()->LastPaths().strPicturePath),
                 QStringLiteral("D:/Pics"));
        QCOMPARE(CResourceManager::GetInstance()->LastPicSaveDays(), 30);

        // Overwrites only the record part of the singleton with default values. What the checks
        // below find must then come from the files, not from memory.
        static_cast<SystemSettingsRecord&>(*QSystem::GetInstance()) = SystemSettingsRecord();
        QVERIFY(QSystem::GetInstance()->LoadConfing());
        QCOMPARE(QSystem::GetInstance()->strPicturePath, QStringLiteral("D:/Pics"));
        QCOMPARE(QSystem::GetInstance()->iPicSaveDays, 30);
        QVERIFY(QSystem::GetInstance()->bResumeLastPreview);
        // The same dialog is opened again on the reloaded store. If a value changed its form on
        // the way through the file, its control would differ and the dialog would count as
        // modified.
        dialog.open();
        QVERIFY(!dialog.CheckIsModified());
    }

    // A page that refuses its input stops the apply before anything is written.
    void aRefusedPageStopsTheApply()
    {
        QSystemConfigDlg dialog;
        dialog.open();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // A second change beside the refused one, so the apply has something else it could have
        // written.
        tick(child<QCheckBox>(&dialog, "chkResumeLast"));
        tick(child<QCheckBox>(&dialog, "chkTimingClear"));
        // An empty number of days falls outside 1-365, which is what makes the page refuse.
        retype(child<QLineEdit>(&dialog, "lineDataEdit"), QString());
        QTest::mouseClick(child<QPushButton>(&dialog, "btnApply"), Qt::LeftButton);
        // Compares the whole list, so a second notice, such as one of success, would fail as well.
        QCOMPARE(m_seams.notices, QStringList{"Data save time should be within 1-365 days."});
        // Means something only if no file is left from an earlier test, as they share one home
        // folder.
        QVERIFY(!QFileInfo::exists(QSystem::SettingsFilePath(QStringLiteral("NorConfig"))));
        // The refused input stays in the dialog for the operator to correct.
        QVERIFY(dialog.CheckIsModified());
    }
};

QTEST_MAIN(tst_ClientPages)
#include "tst_ClientPages.moc"
