// "Restore Defaults" of each section and "Restore All Defaults": the declared defaults shown,
// passwords kept, nothing saved before Apply.
#include "OperatorSeams.h"
#include "PendingNotices.h"
#include "SettingsDialogSupport.h"

#include <QCommon.h>
#include <UserExperienceCtrl.h>

#include <QDirIterator>
#include <QPushButton>
#include <QtTest>

#include <memory>

namespace {

// Every settings file below the home with its contents.
QMap<QString, QByteArray> settingsFiles()
{
    QMap<QString, QByteArray> files;
    QDirIterator it(QgetConfBasePath(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        // A file that cannot be opened is still entered, with empty contents, so two snapshots
        // differ when a file appears or goes even if its bytes cannot be read.
        files.insert(it.filePath(), file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray());
    }
    return files;
}

// One value for each declaration, in the order of the declarations, so two results can be compared
// as whole lists to show that the store did not move between them.
QVariantList storeValues()
{
    QVariantList values;
    for (const SettingDeclaration& declaration : SettingsDeclarations())
        values << SettingValue(declaration, *QSystem::GetInstance());
    return values;
}

// The controls of a page that do not show what the declarations give as default, one line each.
QStringList notDefault(QWidget* page, const SystemSettingsRecord& defaults)
{
    auto* view = dynamic_cast<ISettingsRecordView*>(page);
    QStringList faults;
    for (const ShownSetting& setting : shownSettings(page)) {
        // Without a declaration there is no default to compare with, and secrets are left out
        // because a restore leaves them as they are.
        if (!setting.declaration || setting.declaration->secret)
            continue;
        bool differs = false;
        // A binding compares its setting with the record by itself. Without one the shown text is
        // compared, except for text lists, for which differs stays false and no fault is reported.
        if (setting.binding) {
            differs = setting.binding->differsFrom(defaults);
        } else if (setting.declaration->type != SettingType::TextList) {
            // The page's own wording of the default comes first. If it gives an empty text, the
            // declared value is described for this control by its type: bool, int, or else string.
            QString expected = view->ShownText(*setting.declaration, defaults);
            const QVariant value = setting.declaration->defaultValue;
            if (expected.isEmpty() && setting.declaration->type == SettingType::Bool)
                expected = DescribeValue(setting.control, value.toBool());
            else if (expected.isEmpty() && setting.declaration->type == SettingType::Int)
                expected = DescribeValue(setting.control, value.toInt());
            else if (expected.isEmpty())
                expected = DescribeValue(setting.control, value.toString());
            differs = shownText(setting.control) != expected;
        }
        if (differs)
            faults << QStringLiteral("%1 (%2) shows %3")
                          .arg(setting.declaration->key, setting.control->objectName(),
                               shownText(setting.control));
    }
    return faults;
}

} // namespace

// The cases work on one dialog over the store. They first move the pages away from the defaults,
// then press a restore button and compare three things: what the pages show, what the store holds
// and what lies on the disk. Before Apply, only the first may change.
class tst_SettingsDefaults : public QObject
{
    Q_OBJECT

private:
    // Takes the answers a case queues for message boxes and keeps the boxes that were asked, so a
    // case can check both. Reset before each case.
    OperatorSeams m_seams;
    // Built anew in init() and destroyed in cleanup(), so no shown or pending value passes from
    // one case to the next.
    std::unique_ptr<QSystemConfigDlg> m_dialog;

    QWidget* page(const QString& name) { return child<QWidget>(m_dialog.get(), name); }

    // The store holds what every page shows once each of its controls was changed, as an apply
    // would leave it, and the dialog shows the store.
    void storeChangedValues()
    {
        for (const QString& name : pageNames()) {
            changeEveryControl(page(name));
            dynamic_cast<ISettingsRecordView*>(page(name))->SaveTo(*QSystem::GetInstance());
        }
        // Opening again loads the stored values into the pages. The dialog then counts as
        // unmodified, so a modification found later comes from the case and not from this set-up.
        m_dialog->open();
        QVERIFY(QTest::qWaitForWindowExposed(m_dialog.get()));
        QVERIFY(!m_dialog->CheckIsModified());
    }

    // The passwords typed in, which no restore may touch.
    void typePasswords()
    {
        for (QLineEdit* password : m_dialog->findChildren<QLineEdit*>(QStringLiteral("edtPwd")))
            retype(password, QStringLiteral("typed-over"));
    }

    // Counterpart of typePasswords(), which must have run before: the text compared is the one
    // typed there.
    void verifyPasswordsKept()
    {
        for (QLineEdit* password : m_dialog->findChildren<QLineEdit*>(QStringLiteral("edtPwd")))
            QCOMPARE(password->text(), QStringLiteral("typed-over"));
    }

private slots:
    void init()
    {
        // The seams, the store and the providers are set before the dialog is constructed, so that
        // it is built on the state of this case and not on that of the one before.
        m_seams.Reset();
        resetStore();
        UserExperienceCtrl::GetInstance()->SetSolutionEnable(UserExperienceCtrl::MonitorSolution, true);
        // A fixed answer for any path, so the result does not depend on the disk of the machine
        // running the test.
        QCommon::SetDiskFreeSpaceProvider([](const QString&) { return qint64(500000); });
        QSystem::SetNeedModifyProvider([](const QString&) { return false; });
        m_dialog = std::make_unique<QSystemConfigDlg>();
        m_dialog->InitDisplayPos();
        m_dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_dialog.get()));
    }

    void cleanup()
    {
        // The dialog goes first, while the path seams it was used with are still in place.
        m_dialog.reset();
        resetPathSeams();
        DeletePendingNotices();
    }

    void sectionRestoresItsDefaults_data()
    {
        QTest::addColumn<QString>("pageName");
        // One row per page, named after it, so a failure tells which section is at fault.
        for (const QString& name : pageNames())
            QTest::newRow(qPrintable(name)) << name;
    }

    // The section's button shows every declared default of its page and only of its page.
    void sectionRestoresItsDefaults()
    {
        QFETCH(QString, pageName);
        storeChangedValues();
        typePasswords();
        const SystemSettingsRecord defaults = declaredDefaults(*QSystem::GetInstance());
        // The page must differ from the defaults beforehand. Otherwise a button that does nothing
        // would pass.
        QVERIFY2(!notDefault(page(pageName), defaults).isEmpty(), "the page shows its defaults already");
        // Taken after the changed values went into the store, and compared again at the end: the
        // restore may alter the controls but neither the store nor the files.
        const QVariantList stored = storeValues();
        const QMap<QString, QByteArray> files = settingsFiles();

        auto* button = child<QPushButton>(pieceOf(page(pageName)), QStringLiteral("btnRestoreDefaults"));
        QVERIFY(button->isVisible());
        QVERIFY(button->accessibleName().contains(pieceOf(page(pageName))->Header()));
        // Pressed by keyboard, so the case also shows that the button can take the focus and
        // answers to Space.
        button->setFocus(Qt::TabFocusReason);
        QTest::keyClick(button, Qt::Key_Space);

        const QStringList faults = notDefault(page(pageName), defaults);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        // The other pages still hold changed values, so at least one control of each must differ
        // from its default.
        for (const QString& other : pageNames()) {
            if (other != pageName)
                QVERIFY2(!notDefault(page(other), defaults).isEmpty(), qPrintable(other + " restored too"));
        }
        verifyPasswordsKept();
        // A section is restored without a question, unlike the restore of all sections.
        QVERIFY(m_seams.boxes.isEmpty());
        QVERIFY(m_dialog->CheckIsModified());
        QCOMPARE(storeValues(), stored);
        QCOMPARE(settingsFiles(), files);
    }

    void restoreAllAsks_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("no") << int(LxMessageBox::Cancel);
        QTest::newRow("yes") << int(LxMessageBox::Confirm);
    }

    void restoreAllAsks()
    {
        QFETCH(int, answer);
        storeChangedValues();
        typePasswords();
        const SystemSettingsRecord defaults = declaredDefaults(*QSystem::GetInstance());
        const QVariantList stored = storeValues();
        const QMap<QString, QByteArray> files = settingsFiles();

        // Queued before the click, because the box is asked and answered while the click is
        // handled.
        m_seams.answers << answer;
        click(m_dialog.get(), QStringLiteral("btnRestoreAllDefaults"));
        QCOMPARE(m_seams.boxes.size(), 1);
        QCOMPARE(m_seams.boxes.first().buttons, int(LxMessageBox::ConfirmCancel));

        const bool restored = answer == LxMessageBox::Confirm;
        // After a confirmed box no page may have a fault left. After a cancelled one each page
        // must still have at least one.
        for (const QString& name : pageNames()) {
            const QStringList faults = notDefault(page(name), defaults);
            QVERIFY2(faults.isEmpty() == restored,
                     qPrintable(name + ": " + faults.join(QStringLiteral("; "))));
        }
        QCOMPARE(m_dialog->CheckIsModified(), true); // the passwords typed over, and the defaults
        // Cancelled, only the typed passwords are pending, which makes at most two changes.
        // Confirmed, the defaults come on top and the count goes above two.
        QCOMPARE(m_dialog->PendingChanges().size() > 2, restored);
        verifyPasswordsKept();
        QCOMPARE(storeValues(), stored);
        QCOMPARE(settingsFiles(), files);
    }

    // The defaults of the folders lie below the settings root of now, which Apply then saves.
    void restoredFoldersBelowTheRootAreApplied()
    {
        QSystem* store = QSystem::GetInstance();
        // Both folders are set to a place other than their defaults, so that restoring them is a
        // real change for Apply to save.
        store->strRecordPath = QDir::tempPath();
        store->strBackupPath = QDir::tempPath();
        m_dialog->open();
        QVERIFY(QTest::qWaitForWindowExposed(m_dialog.get()));
        for (const char* name : {"QSystemFilepathCfg", "QSystemRestoreBackup"})
            click(pieceOf(page(QLatin1String(name))), QStringLiteral("btnRestoreDefaults"));
        const QString root = QGetClientHomePath();
        QCOMPARE(child<QSystemFileEditor>(m_dialog.get(), QStringLiteral("fileRecord"))->Text(),
                 QGetAbsolutePath(QStringLiteral("Record")));
        QVERIFY(QGetAbsolutePath(QStringLiteral("Record")).startsWith(root));
        // The editor already shows the default while the store still has the old folder. Only the
        // click on Apply below carries it over.
        QCOMPARE(store->strRecordPath, QDir::tempPath());
        QVERIFY(m_dialog->PendingChanges().size() >= 2);

        click(m_dialog.get(), QStringLiteral("btnApply"));
        QCOMPARE(store->strRecordPath, QGetAbsolutePath(QStringLiteral("Record")));
        QCOMPARE(store->strBackupPath, QGetUserDataDirPath() + QStringLiteral("Backup"));
        QVERIFY(store->strBackupPath.startsWith(root));
        QVERIFY(!m_dialog->CheckIsModified());
    }
};

// The Q_OBJECT class stands in this source file, so the moc output is included after it. Without
// that include the class's meta-object code would be missing at link time.
QTEST_MAIN(tst_SettingsDefaults)
#include "tst_SettingsDefaults.moc"
