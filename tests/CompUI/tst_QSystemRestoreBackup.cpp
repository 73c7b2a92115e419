// The backup and restore page, driven as an operator drives it: real backups written by the
// backup library after the logic service stand-in wrote the device information, restores of
// real files staged in the import folder, and the recorder worker run before the restart.
#include "BackupPasswordDialog.h"
#include "KestrelLogicService.h"
#include "LxFileDialog.h"
#include "LxLineEditWithDirButton.h"
#include "LxMessageBox.h"
#include "LxWaitDialog.h"
#include "OperatorSeams.h"
#include "PageTestSupport.h"
#include "PendingNotices.h"
#include "ProcessList.h"
#include "QCommon.h"
#include "QRestoreAndBackup.h"
#include "QRestorePreviewDlg.h"
#include "QSystem.h"
#include "QSystemConfigDlg.h"
#include "QSystemFileEditor.h"
#include "QSystemRestoreBackup.h"
#include "RecordingMainWindow.h"
#include "SystemConfigHostServices.h"
#include "WaitingWidget.h"

#include <LxCustomEvent.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>

using SystemConfigUI::SystemConfigHostServices;

namespace {

using Page = QSystemRestoreBackup;

const QString kWaitForExport = QStringLiteral("Please wait for the last export.");
const QString kDeviceInfoFailed = QStringLiteral("Save device info failed.");
const QString kBackupSucceeded = QStringLiteral("Data backup succeeded.");
const QString kRestartQuestion = QStringLiteral("Import need to restart software. Are you sure to go on?");
const int kAnswerMs = 30000; // the logic service and the backup answer well within this
const QString kPasswordsDiffer = QStringLiteral("The two passwords do not match. Enter them again.");
const QString kPasswordEmpty = QStringLiteral("Enter a password.");
const QString kLostPasswordNote =
    QStringLiteral("A lost password cannot be recovered: an encrypted backup cannot be restored without it.");

// The objects of one half: the data half has no suffix, the platform configuration "_2".
QString named(const char* name, const QString& suffix)
{
    return QLatin1String(name) + suffix;
}

QSystemFileEditor* folderEditor(QWidget* page, const QString& suffix)
{
    return child<QSystemFileEditor>(page, named("fileBackup", suffix));
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool importFolderEmpty()
{
    return QDir(QGetImportDirPath()).isEmpty();
}

// What a restore's preview showed the operator.
struct Preview
{
    QString kind;
    QString version;
    QString size;
    QStringList changes;
    bool choice = false; // "Settings only" could be chosen
};

// The entries staged for the data half, and what it is to put in place.
QJsonObject stagedDescription(const QString& slot = QStringLiteral("Data"))
{
    return QJsonDocument::fromJson(
               readFile(QGetImportDirPath() + QLatin1Char('/') + slot + QStringLiteral("/import.json")))
        .object();
}

// The page as the client shows it: the only page of a configuration dialog of the main window.
struct PageInDialog
{
    RecordingMainWindow mainWindow;
    QSystemConfigDlg* dialog = nullptr;
    Page* page = nullptr;

    PageInDialog()
    {
        dialog = new QSystemConfigDlg(&mainWindow, {{QStringLiteral("btnRestoreBackup"), "Restore and Backup",
                                                     [] { return static_cast<QWidget*>(new Page); }}});
        page = dialog->findChild<Page*>();
    }
};

// Every control–field pair of both halves.
QVector<PageRow> bindingRows()
{
    QVector<PageRow> rows;
    struct Half
    {
        const char* names[8]; // the rows' names, in the order below
        QString suffix;
        bool QSystem::*bAuto;
        QString QSystem::*strPath;
        int QSystem::*iPeriod;
        int QSystem::*iWeekDay;
        QString QSystem::*strMonthDay;
        QString QSystem::*strTime;
        bool QSystem::*bEncrypt;
        QString QSystem::*strPassword;
    };
    const Half halves[] = {
        {{"data automatic backup", "data folder", "data period", "data weekday", "data day of month",
          "data time", "data encrypted", "data password"},
         QString(),
         &QSystem::bAutoBackup,
         &QSystem::strBackupPath,
         &QSystem::iBackupPeriod,
         &QSystem::iBackupWeekDay,
         &QSystem::strBackupMonthDay,
         &QSystem::strBackupTime,
         &QSystem::bEncryptBackup,
         &QSystem::strBackupPassword},
        {{"platform automatic backup", "platform folder", "platform period", "platform weekday",
          "platform day of month", "platform time", "platform encrypted", "platform password"},
         QStringLiteral("_2"),
         &QSystem::bAutoBackupPlatConfig,
         &QSystem::strPlatConfigBackupPath,
         &QSystem::iPlatConfigBackupPeriod,
         &QSystem::iPlatConfigBackupWeekDay,
         &QSystem::strPlatConfigBackupMonthDay,
         &QSystem::strPlatConfigBackupTime,
         &QSystem::bEncryptPlatConfigBackup,
         &QSystem::strPlatConfigBackupPassword},
    };
    for (const Half& half : halves) {
        const auto control = [suffix = half.suffix](const char* name) {
            return [name, suffix](QWidget* page) { return child<QWidget>(page, named(name, suffix)); };
        };
        const auto field = [](auto member) {
            return [member] { return QVariant::fromValue(QSystem::GetInstance()->*member); };
        };
        rows << PageRow{half.names[0], control("chkAutoBack"), true, field(half.bAuto), true}
             << PageRow{half.names[1], control("fileBackup"), QStringLiteral("/media/backups"),
                        field(half.strPath), QStringLiteral("/media/backups")}
             << PageRow{half.names[2], control("comboBackupPeriod"), QStringLiteral("Every month"),
                        field(half.iPeriod), 2}
             << PageRow{half.names[3], control("comboWeek"), QStringLiteral("WED"), field(half.iWeekDay), 3}
             << PageRow{half.names[4], control("comboMonth"), QStringLiteral("15"), field(half.strMonthDay),
                        QStringLiteral("15")}
             << PageRow{half.names[5], control("timeEdit"), QTime(21, 30, 15), field(half.strTime),
                        QStringLiteral("21:30:15")}
             << PageRow{half.names[6], control("chkEncryptBackup"), true, field(half.bEncrypt), true}
             << PageRow{half.names[7], control("editBackupPassword"), QStringLiteral("s3cret 密码"),
                        field(half.strPassword), QStringLiteral("s3cret 密码")};
    }
    return rows;
}

} // namespace

class tst_QSystemRestoreBackup : public QObject
{
    Q_OBJECT

private:
    OperatorSeams m_seams;
    QTemporaryDir m_home;  // the client's folders of this test
    QTemporaryDir m_files; // backup files the operator picks
    qint64 m_freeMB = 500000;
    bool m_needsAdmin = false;
    QStringList m_dialogs; // caption and filter of every file dialog, in order
    QString m_choice;      // what the next file dialog returns
    QList<Preview> m_previews;
    QStringList m_previewAnswers; // "Cancel", "Settings only" or "Everything" (the default), in order

    void choose(const QString& file) { m_choice = file; }

    // Clicks "Cancel" of the wait dialog once it shows a percent, as the operator would;
    // *clicked tells that it did.
    void CancelOnceProgressShows(QTimer* poll, bool* clicked)
    {
        connect(poll, &QTimer::timeout, this, [clicked] {
            auto* wait = qobject_cast<LxWaitDialog*>(QApplication::activeModalWidget());
            if (!wait || *clicked)
                return;
            auto* bar = wait->findChild<QProgressBar*>(QStringLiteral("LxWaitDialogProgress"));
            auto* cancel = wait->findChild<QPushButton*>(QStringLiteral("LxWaitDialogCancel"));
            if (!bar || !cancel || bar->maximum() != 100 || !cancel->isVisible())
                return;
            *clicked = true;
            QTest::mouseClick(cancel, Qt::LeftButton);
        });
        poll->start(5);
    }

    // Typed key by key, also what has no key of its own on the keyboard (an input method's text).
    static void typeText(QWidget* widget, const QString& text)
    {
        for (const QChar c : text)
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }

    // Answers the next password dialog as the operator would, once it is shown; the dialog's
    // mode and error texts are kept for the test to check.
    bool m_passwordAsked = false;
    bool m_askedTwice = false;
    QStringList m_passwordErrors;
    void answerPassword(const std::function<void(BackupPasswordDialog*)>& answer)
    {
        m_passwordAsked = m_askedTwice = false;
        m_passwordErrors.clear();
        QTimer::singleShot(0, this, [this, answer] {
            auto* dialog = qobject_cast<BackupPasswordDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            m_passwordAsked = true;
            m_askedTwice = dialog->findChild<QLineEdit*>(QStringLiteral("editPasswordAgain")) != nullptr;
            answer(dialog);
        });
    }
    // Types into the dialog's fields (the second only when there is one) and presses Return.
    void typePassword(BackupPasswordDialog* dialog, const QString& first, const QString& second)
    {
        auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("editPassword"));
        QCOMPARE(edit->echoMode(), QLineEdit::Password);
        edit->clear();
        typeText(edit, first);
        if (auto* again = dialog->findChild<QLineEdit*>(QStringLiteral("editPasswordAgain"))) {
            QCOMPARE(again->echoMode(), QLineEdit::Password);
            again->clear();
            typeText(again, second);
        }
        QTest::keyClick(edit, Qt::Key_Return);
        auto* error = dialog->findChild<QLabel*>(QStringLiteral("labelPasswordError"));
        if (dialog->isVisible() && !error->isHidden())
            m_passwordErrors << error->text();
    }

    // The operator presses a half's browse button and picks a folder.
    void browse(QWidget* page, const QString& suffix, const QString& folder)
    {
        m_choice = folder;
        folderEditor(page, suffix)->LineEdit()->BrowseAction()->trigger();
    }

    // Some client data, so a backup has something to carry.
    void writeClientFiles()
    {
        writeFile(QgetConfBasePath() + QStringLiteral("/NorConfig.json"), R"({"iJournalSaveDays": 40})");
        writeFile(QGetUserDataDirPath() + QStringLiteral("client.db"), "client data");
        writeFile(QgetConfBasePath() + QStringLiteral("/../RS-BOX/Config/Lang.ini"),
                  "[Lang]\nname=English\n");
    }

private slots:
    void initTestCase()
    {
        // Before anything reads the client's folders, the logic service's device list among them.
        qputenv("HARRIER_DESK_HOME", m_home.path().toLocal8Bit());
        // Recorders of other tests stay out of this test's worker.
        ProcessList::SetTestScope(QCoreApplication::applicationPid());
    }

    void init()
    {
        m_seams.Reset();
        m_dialogs.clear();
        m_choice.clear();
        m_freeMB = 500000;
        m_needsAdmin = false;
        static_cast<SystemSettingsRecord&>(*QSystem::GetInstance()) = SystemSettingsRecord();
        SystemConfigHostServices::Instance().entries[SystemConfigHostServices::kLogicService] =
            KestrelLogicService::GetInstance();
        KestrelLogicService::GetInstance()->SetFailRequests(false);
        QDir(QGetImportDirPath()).removeRecursively();
        LxFileDialog::SetResponder(
            [this](int, const QString& caption, const QString&, const QString& filter) {
                m_dialogs << caption + QLatin1Char('|') + filter;
                return m_choice;
            });
        QCommon::SetDiskFreeSpaceProvider([this](const QString&) { return m_freeMB; });
        QSystem::SetNeedModifyProvider([this](const QString&) { return m_needsAdmin; });
        m_previews.clear();
        m_previewAnswers.clear();
        QRestorePreviewDlg::SetResponder([this](QRestorePreviewDlg* dialog) {
            Preview seen;
            seen.kind = child<QLabel>(dialog, "lblKindValue")->text();
            seen.version = child<QLabel>(dialog, "lblVersionValue")->text();
            seen.size = child<QLabel>(dialog, "lblSizeValue")->text();
            const auto* list = child<QListWidget>(dialog, "listChanges");
            for (int i = 0; i < list->count(); ++i)
                seen.changes << list->item(i)->text();
            seen.choice = child<QRadioButton>(dialog, "radioSettingsOnly")->isEnabled();
            m_previews << seen;
            const QString answer =
                m_previewAnswers.isEmpty() ? QStringLiteral("Everything") : m_previewAnswers.takeFirst();
            if (answer == QLatin1String("Cancel")) {
                click(dialog, QStringLiteral("btnCancel"));
            } else {
                click(dialog, answer == QLatin1String("Settings only") ? QStringLiteral("radioSettingsOnly")
                                                                       : QStringLiteral("radioEverything"));
                click(dialog, QStringLiteral("btnRestore"));
            }
            return dialog->result();
        });
    }

    void cleanup()
    {
        QRestorePreviewDlg::SetResponder({});
        resetPathSeams();
        KestrelLogicService::GetInstance()->SetFailRequests(false);
        DeletePendingNotices();
    }

    void everyBindingRoundTrips_data() { addPageRows(bindingRows()); }

    void everyBindingRoundTrips()
    {
        QFETCH(int, row);
        verifyRoundTrip<Page>(bindingRows().at(row));
        QVERIFY(m_seams.boxes.isEmpty());
    }

    void defaults()
    {
        Page page; // not loaded
        for (const QString& suffix : {QString(), QStringLiteral("_2")}) {
            const QString folder = QGetUserDataDirPath() + (suffix.isEmpty() ? "Backup" : "BackupPlatConfig");
            QCOMPARE(folderEditor(&page, suffix)->Text(), folder);
            QVERIFY(!child<QCheckBox>(&page, named("chkAutoBack", suffix))->isChecked());
            QCOMPARE(child<QComboBox>(&page, named("comboBackupPeriod", suffix))->currentText(),
                     QStringLiteral("Every day"));
            QCOMPARE(child<QTimeEdit>(&page, named("timeEdit", suffix))->time(), QTime(8, 0));
        }
        QVERIFY(m_seams.boxes.isEmpty());
    }

    // Only the chosen period's list is shown, in its own half.
    void periodViewPerHalf_data()
    {
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<int>("period");
        QTest::addColumn<bool>("weekShown");
        QTest::addColumn<bool>("monthShown");
        for (const QString& suffix : {QString(), QStringLiteral("_2")}) {
            const QByteArray half = suffix.isEmpty() ? "data" : "platform";
            QTest::newRow(half + " every day") << suffix << 0 << false << false;
            QTest::newRow(half + " every week") << suffix << 1 << true << false;
            QTest::newRow(half + " every month") << suffix << 2 << false << true;
        }
    }

    void periodViewPerHalf()
    {
        QFETCH(QString, suffix);
        QFETCH(int, period);
        QFETCH(bool, weekShown);
        QFETCH(bool, monthShown);
        const QString other = suffix.isEmpty() ? QStringLiteral("_2") : QString();
        // Loaded as something else first, so the view must follow the operator's choice.
        QSystem::GetInstance()->iBackupPeriod = QSystem::GetInstance()->iPlatConfigBackupPeriod =
            (period + 1) % 3;
        QScopedPointer<Page> page(newLoadedPage<Page>());
        child<QComboBox>(page.data(), named("comboBackupPeriod", other))->setCurrentIndex(1);

        auto* periods = child<QComboBox>(page.data(), named("comboBackupPeriod", suffix));
        periods->setFocus();
        while (periods->currentIndex() != period)
            QTest::keyClick(periods, periods->currentIndex() < period ? Qt::Key_Down : Qt::Key_Up);
        QCOMPARE(!child<QWidget>(page.data(), named("comboWeek", suffix))->isHidden(), weekShown);
        QCOMPARE(!child<QWidget>(page.data(), named("comboMonth", suffix))->isHidden(), monthShown);
        QVERIFY(!child<QWidget>(page.data(), named("comboWeek", other))->isHidden());
        QVERIFY(child<QWidget>(page.data(), named("comboMonth", other))->isHidden());

        // A stored period is shown the same way.
        QSystem::GetInstance()->iBackupPeriod = QSystem::GetInstance()->iPlatConfigBackupPeriod = period;
        QScopedPointer<Page> loaded(newLoadedPage<Page>());
        QCOMPARE(!child<QWidget>(loaded.data(), named("comboWeek", suffix))->isHidden(), weekShown);
        QCOMPARE(!child<QWidget>(loaded.data(), named("comboMonth", suffix))->isHidden(), monthShown);
    }

    // Each folder change is checked: a full volume warns, the rights question may refuse.
    void folderChecksPerHalf_data()
    {
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<qint64>("freeMB");
        QTest::addColumn<bool>("needsAdmin");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QStringList>("boxes");
        const int confirm = LxMessageBox::Confirm;
        const int cancel = LxMessageBox::Cancel;
        for (const QString& suffix : {QString(), QStringLiteral("_2")}) {
            const QByteArray half = suffix.isEmpty() ? "data " : "platform ";
            QTest::newRow(half + "plenty of space")
                << suffix << "/media/big" << qint64(500000) << false << confirm << true << QStringList();
            QTest::newRow(half + "an apostrophe is no reason to refuse")
                << suffix << "/media/bob's" << qint64(500000) << false << confirm << true << QStringList();
            QTest::newRow(half + "1023 MiB warned, still accepted")
                << suffix << "/media/small" << qint64(1023) << false << confirm << true
                << QStringList{lowSpace("/media/small")};
            QTest::newRow(half + "1024 MiB is enough")
                << suffix << "/media/enough" << qint64(1024) << false << confirm << true << QStringList();
            QTest::newRow(half + "rights question confirmed")
                << suffix << "/opt/backups" << qint64(500000) << true << confirm << true
                << QStringList{rightsQuestion("/opt/backups")};
            QTest::newRow(half + "rights question refused keeps the old folder")
                << suffix << "/opt/backups" << qint64(500000) << true << cancel << false
                << QStringList{rightsQuestion("/opt/backups")};
            QTest::newRow(half + "low space, then refused")
                << suffix << "/opt/small" << qint64(10) << true << cancel << false
                << QStringList{lowSpace("/opt/small"), rightsQuestion("/opt/small")};
        }
    }

    void folderChecksPerHalf()
    {
        QFETCH(QString, suffix);
        QFETCH(QString, chosen);
        QFETCH(qint64, freeMB);
        QFETCH(bool, needsAdmin);
        QFETCH(int, answer);
        QFETCH(bool, accepted);
        QFETCH(QStringList, boxes);
        const QString other = suffix.isEmpty() ? QStringLiteral("_2") : QString();
        QSystem* store = QSystem::GetInstance();
        store->strBackupPath = QStringLiteral("/srv/backup");
        store->strPlatConfigBackupPath = QStringLiteral("/srv/backup-platform");
        QScopedPointer<Page> page(newLoadedPage<Page>());
        // An earlier accepted change is what a refusal goes back to, in its own half only.
        browse(page.data(), suffix, QStringLiteral("/media/first"));
        browse(page.data(), other, QStringLiteral("/media/other"));
        QVERIFY(m_seams.boxes.isEmpty());

        m_freeMB = freeMB;
        m_needsAdmin = needsAdmin;
        m_seams.answers << answer << answer;
        browse(page.data(), suffix, chosen);
        QCOMPARE(m_seams.BoxTexts(), boxes);
        for (const OperatorSeams::Box& box : qAsConst(m_seams.boxes)) {
            QCOMPARE(box.title, QStringLiteral("Prompt"));
            const bool question = box.text.contains(QLatin1String("non-admin"));
            QCOMPARE(box.buttons, question ? int(LxMessageBox::ConfirmCancel) : int(LxMessageBox::Confirm));
        }
        const QString kept = accepted ? chosen : QStringLiteral("/media/first");
        QCOMPARE(folderEditor(page.data(), suffix)->Text(), kept);
        QCOMPARE(folderEditor(page.data(), other)->Text(), QStringLiteral("/media/other"));
        QVERIFY(page->Save());
        QCOMPARE(suffix.isEmpty() ? store->strBackupPath : store->strPlatConfigBackupPath, kept);
    }

    // The device information first, then the backup: a real archive of the half under the
    // chosen name, with the suffix added when missing.
    void manualBackup_data()
    {
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("half");
        QTest::newRow("data, suffix added") << QString() << "out/data"
                                            << "out/data.dedata"
                                            << "data";
        QTest::newRow("data, suffix kept") << QString() << "out/a.dedata"
                                           << "out/a.dedata"
                                           << "data";
        QTest::newRow("platform, suffix added") << QStringLiteral("_2") << "out/platform"
                                                << "out/platform.dedata"
                                                << "platformConfig";
        QTest::newRow("platform, suffix only tested case-sensitively")
            << QStringLiteral("_2") << "out/p.DEDATA"
            << "out/p.DEDATA.dedata"
            << "platformConfig";
    }

    void manualBackup()
    {
        QFETCH(QString, suffix);
        QFETCH(QString, chosen);
        QFETCH(QString, written);
        QFETCH(QString, half);
        writeClientFiles();
        QFile::remove(QGetUserConfDirPath() + QStringLiteral("/Organization/Organization.xml"));
        QDir(m_files.filePath(QStringLiteral("out"))).removeRecursively();
        QDir().mkpath(m_files.filePath(QStringLiteral("out")));
        QScopedPointer<Page> page(newLoadedPage<Page>());

        choose(m_files.filePath(chosen));
        click(page.data(), named("btnManualBackup", suffix));
        QCOMPARE(m_dialogs, QStringList{QStringLiteral("Save File|Backup file (*.dedata)")});
        // The chosen folder is shown at once, without the folder checks.
        QCOMPARE(folderEditor(page.data(), suffix)->Text(), m_files.filePath(QStringLiteral("out")));
        QTRY_VERIFY_WITH_TIMEOUT(m_seams.notices.contains(kBackupSucceeded), kAnswerMs);
        QCOMPARE(m_seams.notices, QStringList{kBackupSucceeded});
        QVERIFY(m_seams.boxes.isEmpty());

        QVERIFY(QFileInfo::exists(QGetUserConfDirPath() + QStringLiteral("/Organization/Organization.xml")));
        const QString file = m_files.filePath(written);
        QVERIFY2(QFileInfo(file).size() > 0, qPrintable(file));
        QCOMPARE(QDir(m_files.filePath(QStringLiteral("out"))).entryList(QDir::Files).size(), 1);
        // Only a backup of this half is taken back by this half's restore.
        const bool data = half == QLatin1String("data");
        QCOMPARE(QRestoreAndBackup::CopyImportWaitDir(file), data);
        QCOMPARE(QRestoreAndBackup::CopyImportPlatConfigWaitDir(file), !data);
    }

    // A long backup shows its progress in the wait dialog, and its "Cancel" stops it: no file
    // under the chosen name, nor a temporary one beside it.
    void manualBackupShowsProgressAndCancels()
    {
        writeClientFiles();
        // Data that does not compress, so the backup runs long after its first percent.
        QByteArray noise(64 * 1024 * 1024, Qt::Uninitialized);
        QRandomGenerator(7).fillRange(reinterpret_cast<quint32*>(noise.data()), noise.size() / 4);
        writeFile(QGetUserDataDirPath() + QStringLiteral("large.log"), noise);
        noise.clear();
        const QString out = m_files.filePath(QStringLiteral("cancelled"));
        QDir(out).removeRecursively();
        QDir().mkpath(out);
        QScopedPointer<Page> page(newLoadedPage<Page>());

        bool sawProgress = false;
        QTimer poll;
        CancelOnceProgressShows(&poll, &sawProgress);
        choose(out + QStringLiteral("/backup"));
        click(page.data(), "btnManualBackup");
        const QString told = QStringLiteral("The backup was cancelled; no file was written.");
        QTRY_VERIFY_WITH_TIMEOUT(m_seams.notices.contains(told), kAnswerMs);
        QVERIFY(sawProgress);
        QCOMPARE(QDir(out).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
        QFile::remove(QGetUserDataDirPath() + QStringLiteral("large.log"));
    }

    // The check of a large backup shows its progress, and its "Cancel" stops it: no preview,
    // nothing staged, and the operator is told the check was stopped.
    void restoreCheckShowsProgressAndCancels()
    {
        writeClientFiles();
        QByteArray noise(64 * 1024 * 1024, Qt::Uninitialized);
        QRandomGenerator(9).fillRange(reinterpret_cast<quint32*>(noise.data()), noise.size() / 4);
        writeFile(QGetUserDataDirPath() + QStringLiteral("large.log"), noise);
        noise.clear();
        const QString file = m_files.filePath(QStringLiteral("large.dedata"));
        QCOMPARE(QRestoreAndBackup::BackupSystemData(file), 0);
        QFile::remove(QGetUserDataDirPath() + QStringLiteral("large.log"));
        QScopedPointer<Page> page(newLoadedPage<Page>());

        bool cancelled = false;
        QTimer poll;
        CancelOnceProgressShows(&poll, &cancelled);
        choose(file);
        click(page.data(), "btnRestore");
        QTRY_VERIFY_WITH_TIMEOUT(!m_seams.notices.filter(QStringLiteral("was stopped")).isEmpty(), kAnswerMs);
        QVERIFY(cancelled);
        QVERIFY(m_previews.isEmpty());
        QCOMPARE(QDir(QGetImportDirPath())
                     .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)
                     .filter(QRegularExpression(QStringLiteral("^(?!import\\.lock$)"))),
                 QStringList());
    }

    // Encrypted manual backups ask for the password twice: an empty one and two that differ are
    // refused in the dialog, which stays open; the file then opens with that password only. A
    // cancelled dialog makes no backup.
    void encryptedManualBackup_data()
    {
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QStringList>("typed"); // pairs typed, one after the other
        QTest::addColumn<QStringList>("errors");
        QTest::addColumn<bool>("cancelled");
        for (const QString& suffix : {QString(), QStringLiteral("_2")}) {
            const QByteArray half = suffix.isEmpty() ? "data, " : "platform, ";
            QTest::newRow(half + "typed alike")
                << suffix << QStringList{"pass 密码", "pass 密码"} << QStringList() << false;
            QTest::newRow(half + "different, then alike")
                << suffix << QStringList{"pass one", "pass two", "pass 密码", "pass 密码"}
                << QStringList{kPasswordsDiffer} << false;
            QTest::newRow(half + "empty, then alike")
                << suffix << QStringList{"", "", "pass 密码", "pass 密码"} << QStringList{kPasswordEmpty}
                << false;
            QTest::newRow(half + "cancelled")
                << suffix << QStringList{"pass one", "pass two"} << QStringList{kPasswordsDiffer} << true;
        }
    }

    void encryptedManualBackup()
    {
        QFETCH(QString, suffix);
        QFETCH(QStringList, typed);
        QFETCH(QStringList, errors);
        QFETCH(bool, cancelled);
        writeClientFiles();
        const QString folder = m_files.filePath(QStringLiteral("encrypted"));
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        QScopedPointer<Page> page(newLoadedPage<Page>());
        auto* box = child<QCheckBox>(page.data(), named("chkEncryptBackup", suffix));
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Space);
        QVERIFY(box->isChecked());

        answerPassword([&](BackupPasswordDialog* dialog) {
            for (int i = 0; i + 1 < typed.size(); i += 2)
                typePassword(dialog, typed.at(i), typed.at(i + 1));
            if (cancelled)
                QTest::keyClick(dialog, Qt::Key_Escape);
        });
        const QString file = folder + QStringLiteral("/sealed.dedata");
        choose(file);
        click(page.data(), named("btnManualBackup", suffix));
        QVERIFY(m_passwordAsked);
        QVERIFY(m_askedTwice);
        QCOMPARE(m_passwordErrors, errors);
        if (cancelled) {
            QCoreApplication::processEvents();
            QVERIFY(m_seams.notices.isEmpty());
            QVERIFY(QDir(folder).isEmpty());
            return;
        }
        QTRY_VERIFY_WITH_TIMEOUT(m_seams.notices.contains(kBackupSucceeded), kAnswerMs);
        QVERIFY(QRestoreAndBackup::IsEncryptedBackup(file));
        const bool data = suffix.isEmpty();
        const auto stage = data ? +[](const QString& f,
                                      const QString& p) { return QRestoreAndBackup::CopyImportWaitDir(f, p); }
                                : +[](const QString& f, const QString& p) {
                                      return QRestoreAndBackup::CopyImportPlatConfigWaitDir(f, p);
                                  };
        QVERIFY(!stage(file, QStringLiteral("pass one")));
        QVERIFY(stage(file, typed.last()));

        // Unticked, the next backup is a plain one and asks nothing.
        QTest::keyClick(box, Qt::Key_Space);
        const QString plain = folder + QStringLiteral("/plain.dedata");
        answerPassword([](BackupPasswordDialog* dialog) { dialog->reject(); });
        m_seams.notices.clear();
        choose(plain);
        click(page.data(), named("btnManualBackup", suffix));
        QTRY_VERIFY_WITH_TIMEOUT(m_seams.notices.contains(kBackupSucceeded), kAnswerMs);
        QVERIFY(!m_passwordAsked);
        QVERIFY(!QRestoreAndBackup::IsEncryptedBackup(plain));
    }

    // The restore of an encrypted file asks for its password once, before its check and the
    // restart question; a wrong one is refused with its notice and stages nothing, a cancelled dialog
    // asks nothing more. A plain file asks for none.
    void encryptedRestore_data()
    {
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QString>("typed"); // empty: the dialog is cancelled
        QTest::addColumn<bool>("staged");
        for (const QString& suffix : {QString(), QStringLiteral("_2")}) {
            const QByteArray half = suffix.isEmpty() ? "data, " : "platform, ";
            QTest::newRow(half + "its password") << suffix << "sealed 密码" << true;
            QTest::newRow(half + "a wrong password") << suffix << "sealed" << false;
            QTest::newRow(half + "cancelled") << suffix << QString() << false;
        }
    }

    void encryptedRestore()
    {
        QFETCH(QString, suffix);
        QFETCH(QString, typed);
        QFETCH(bool, staged);
        writeClientFiles();
        const QString file = m_files.filePath(QStringLiteral("sealed.dedata"));
        QCOMPARE(suffix.isEmpty()
                     ? QRestoreAndBackup::BackupSystemData(file, QStringLiteral("sealed 密码"))
                     : QRestoreAndBackup::BackupPlatformConfigSystemData(file, QStringLiteral("sealed 密码")),
                 0);
        PageInDialog client;
        client.page->Load();
        choose(file);
        answerPassword([&](BackupPasswordDialog* dialog) {
            if (typed.isEmpty())
                QTest::keyClick(dialog, Qt::Key_Escape);
            else
                typePassword(dialog, typed, QString());
        });
        click(client.page, named("btnRestore", suffix));
        QVERIFY(m_passwordAsked);
        QVERIFY(!m_askedTwice);
        QCOMPARE(importFolderEmpty(), !staged);
        if (typed.isEmpty()) {
            QVERIFY(m_seams.boxes.isEmpty());
            QVERIFY(m_seams.notices.isEmpty());
            return;
        }
        // The file is checked before anything is asked: a wrong password ends it there.
        if (!staged) {
            QVERIFY(m_seams.boxes.isEmpty());
            QCOMPARE(m_seams.notices.size(), 1);
            QVERIFY2(m_seams.notices.first().contains(QLatin1String("cannot be opened with this password")),
                     qPrintable(m_seams.notices.first()));
            return;
        }
        QCOMPARE(m_seams.BoxTexts(), QStringList{kRestartQuestion});
        QTRY_COMPARE_WITH_TIMEOUT(client.mainWindow.messages.size(), 1, kAnswerMs);
    }

    // The password of the automatic backups, and the note that a lost password is lost, are shown
    // only while encryption is on, and encrypted automatic backups need one to be applied.
    void automaticBackupPassword_data()
    {
        QTest::addColumn<QString>("suffix");
        QTest::newRow("data") << QString();
        QTest::newRow("platform") << QStringLiteral("_2");
    }

    void automaticBackupPassword()
    {
        QFETCH(QString, suffix);
        QScopedPointer<Page> page(newLoadedPage<Page>());
        auto* box = child<QCheckBox>(page.data(), named("chkEncryptBackup", suffix));
        auto* edit = child<QLineEdit>(page.data(), named("editBackupPassword", suffix));
        QCOMPARE(box->text(), QStringLiteral("Encrypt backups with a password"));
        auto* note = child<QLabel>(page.data(), named("lblEncryptNote", suffix));
        QCOMPARE(note->text(), kLostPasswordNote);
        QCOMPARE(edit->echoMode(), QLineEdit::Password);
        const auto shown = [&page](QWidget* widget) { return widget->isVisibleTo(page.data()); };
        QVERIFY(!shown(edit) && !shown(note));
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Space);
        QVERIFY(shown(edit) && shown(note));
        QVERIFY(shown(child<QLabel>(page.data(), named("lblBackupPassword", suffix))));
        QVERIFY(page->Validate()); // no automatic backups yet
        auto* automatic = child<QCheckBox>(page.data(), named("chkAutoBack", suffix));
        automatic->setFocus();
        QTest::keyClick(automatic, Qt::Key_Space);
        QVERIFY(!page->Validate());
        QCOMPARE(m_seams.BoxTexts(),
                 QStringList{QStringLiteral("Enter the password of the encrypted automatic backups.")});
        typeText(edit, QStringLiteral("auto 密码"));
        QVERIFY(page->Validate());
        QVERIFY(page->Save());
        QSystem* store = QSystem::GetInstance();
        QCOMPARE(suffix.isEmpty() ? store->strBackupPassword : store->strPlatConfigBackupPassword,
                 QStringLiteral("auto 密码"));
        QCOMPARE(suffix.isEmpty() ? store->bEncryptBackup : store->bEncryptPlatConfigBackup, true);
        QTest::keyClick(box, Qt::Key_Space);
        QVERIFY(!shown(edit) && !shown(note));
    }

    // A second export while the first waits for its device information is refused, in either
    // half; the first goes on.
    void secondExportWaitsForTheFirst_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::newRow("data twice") << QString() << QString();
        QTest::newRow("data, then platform") << QString() << QStringLiteral("_2");
        QTest::newRow("platform, then data") << QStringLiteral("_2") << QString();
    }

    void secondExportWaitsForTheFirst()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        writeClientFiles();
        QScopedPointer<Page> page(newLoadedPage<Page>());
        const QString file = m_files.filePath(QStringLiteral("pending.dedata"));
        QFile::remove(file);
        choose(file);
        // No event is handled between the two presses, so the first answer cannot have arrived.
        child<QAbstractButton>(page.data(), named("btnManualBackup", first))->click();
        child<QAbstractButton>(page.data(), named("btnManualBackup", second))->click();
        QCOMPARE(m_seams.notices, QStringList{kWaitForExport});
        QCOMPARE(m_dialogs.size(), 1);

        QTRY_VERIFY_WITH_TIMEOUT(m_seams.notices.contains(kBackupSucceeded), kAnswerMs);
        QVERIFY(QFileInfo::exists(file));
        // Once done, the next export is taken.
        click(page.data(), named("btnManualBackup", second));
        QCOMPARE(m_dialogs.size(), 2);
    }

    // The logic service could not write the device information: the operator is told and no
    // backup is made; the next export is taken again.
    void failedDeviceInfoIsTold_data()
    {
        QTest::addColumn<QString>("suffix");
        QTest::newRow("data") << QString();
        QTest::newRow("platform") << QStringLiteral("_2");
    }

    void failedDeviceInfoIsTold()
    {
        QFETCH(QString, suffix);
        writeClientFiles();
        QScopedPointer<Page> page(newLoadedPage<Page>());
        const QString file = m_files.filePath(QStringLiteral("failed.dedata"));
        QFile::remove(file);
        choose(file);
        KestrelLogicService::GetInstance()->SetFailRequests(true);
        click(page.data(), named("btnManualBackup", suffix));
        QTRY_VERIFY_WITH_TIMEOUT(m_seams.notices.contains(kDeviceInfoFailed), kAnswerMs);
        // Whatever the answer set off in turn has been delivered.
        for (int round = 0; round < 3; ++round)
            QCoreApplication::sendPostedEvents();
        QCOMPARE(m_seams.notices, QStringList{kDeviceInfoFailed});
        QVERIFY(!QFileInfo::exists(file));

        KestrelLogicService::GetInstance()->SetFailRequests(false);
        m_seams.notices.clear();
        click(page.data(), named("btnManualBackup", suffix));
        QTRY_VERIFY_WITH_TIMEOUT(m_seams.notices.contains(kBackupSucceeded), kAnswerMs);
        QCOMPARE(m_seams.notices, QStringList{kBackupSucceeded});
        QVERIFY(QFileInfo::exists(file));
    }

    // A platform configuration folder without a file gives no backup, and the operator is told
    // so rather than told of a success.
    void emptyBackupIsTold()
    {
        writeClientFiles();
        QVERIFY(QDir(QgetConfBasePath() + QStringLiteral("/../RS-BOX/Config")).removeRecursively());
        QScopedPointer<Page> page(newLoadedPage<Page>());
        const QString file = m_files.filePath(QStringLiteral("empty.dedata"));
        QFile::remove(file);
        choose(file);
        click(page.data(), named("btnManualBackup", QStringLiteral("_2")));
        const QString told =
            QStringLiteral("Nothing was backed up: the folders of this backup hold no files.");
        QTRY_VERIFY_WITH_TIMEOUT(m_seams.notices.contains(told), kAnswerMs);
        QCOMPARE(m_seams.notices, QStringList{told});
        QVERIFY(!QFileInfo::exists(file));
    }

    // Without a logic service nothing writes the device information, so no backup follows.
    void noLogicServiceNoBackup()
    {
        SystemConfigHostServices::Instance().entries[SystemConfigHostServices::kLogicService] = nullptr;
        writeClientFiles();
        QScopedPointer<Page> page(newLoadedPage<Page>());
        const QString file = m_files.filePath(QStringLiteral("none.dedata"));
        QFile::remove(file);
        choose(file);
        for (const QString& suffix : {QString(), QStringLiteral("_2"), QString()}) {
            m_seams.notices.clear();
            click(page.data(), named("btnManualBackup", suffix));
            for (int round = 0; round < 3; ++round)
                QCoreApplication::sendPostedEvents();
            // Told each time, never "wait": nothing is left pending.
            QCOMPARE(m_seams.notices, QStringList{kDeviceInfoFailed});
        }
        QVERIFY(!QFileInfo::exists(file));
        QVERIFY(!page->IsModified());
    }

    // Files the backup library refuses are refused through the page: nothing is staged, the
    // recorder is left alone and the client is not restarted.
    void badRestoreFileRefused_data()
    {
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QString>("damage");
        for (const QString& suffix : {QString(), QStringLiteral("_2")}) {
            const QByteArray half = suffix.isEmpty() ? "data " : "platform ";
            for (const char* damage : {"one byte changed", "truncated", "not an archive", "the other half"})
                QTest::newRow(half + damage) << suffix << QString::fromLatin1(damage);
        }
    }

    void badRestoreFileRefused()
    {
        QFETCH(QString, suffix);
        QFETCH(QString, damage);
        writeClientFiles();
        const bool data = suffix.isEmpty();
        const bool otherHalf = damage == QLatin1String("the other half");
        const QString file = m_files.filePath(QStringLiteral("bad.dedata"));
        QCOMPARE(data != otherHalf ? QRestoreAndBackup::BackupSystemData(file)
                                   : QRestoreAndBackup::BackupPlatformConfigSystemData(file),
                 0);
        QByteArray bytes = readFile(file);
        QVERIFY(bytes.size() > 64);
        // A byte of the compressed stream's checksum: every such change must be found, where a
        // byte elsewhere may happen to leave the unpacked archive as it was.
        if (damage == QLatin1String("one byte changed"))
            bytes[bytes.size() - 8] = char(bytes.at(bytes.size() - 8) ^ 0x01);
        else if (damage == QLatin1String("truncated"))
            bytes.truncate(bytes.size() / 2);
        else if (damage == QLatin1String("not an archive"))
            bytes = "just text, no archive\n";
        writeFile(file, bytes);

        PageInDialog client;
        client.page->Load();
        choose(file);
        click(client.page, named("btnRestore", suffix));
        // Refused before the preview and the restart question.
        QVERIFY(m_previews.isEmpty());
        QVERIFY(m_seams.BoxTexts().isEmpty());
        QCOMPARE(m_seams.notices.size(), 1); // what is wrong with the file
        QVERIFY(importFolderEmpty());
        QVERIFY(client.dialog->isEnabled());
        // No recorder worker was started, so no restart can follow.
        QVERIFY(!client.dialog->findChild<WaitingWidget*>());
    }

    // Whatever the operator turns down stages nothing.
    void restoreTurnedDown_data()
    {
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QString>("choice"); // "" cancels the file dialog
        QTest::addColumn<QString>("previewAnswer");
        QTest::addColumn<int>("previews");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("boxes");
        for (const QString& suffix : {QString(), QStringLiteral("_2")}) {
            const QByteArray half = suffix.isEmpty() ? "data " : "platform ";
            QTest::newRow(half + "file dialog cancelled")
                << suffix << QString() << "Everything" << 0 << int(LxMessageBox::Confirm) << QStringList();
            QTest::newRow(half + "missing file")
                << suffix << "missing.dedata"
                << "Everything" << 0 << int(LxMessageBox::Confirm) << QStringList();
            QTest::newRow(half + "preview cancelled")
                << suffix << "good.dedata"
                << "Cancel" << 1 << int(LxMessageBox::Confirm) << QStringList();
            QTest::newRow(half + "restart refused")
                << suffix << "good.dedata"
                << "Everything" << 1 << int(LxMessageBox::Cancel) << QStringList{kRestartQuestion};
        }
    }

    void restoreTurnedDown()
    {
        QFETCH(QString, suffix);
        QFETCH(QString, choice);
        QFETCH(QString, previewAnswer);
        QFETCH(int, previews);
        QFETCH(int, answer);
        QFETCH(QStringList, boxes);
        writeClientFiles();
        const QString good = m_files.filePath(QStringLiteral("good.dedata"));
        QCOMPARE(suffix.isEmpty() ? QRestoreAndBackup::BackupSystemData(good)
                                  : QRestoreAndBackup::BackupPlatformConfigSystemData(good),
                 0);
        PageInDialog client;
        client.page->Load();
        choose(choice.isEmpty() ? QString() : m_files.filePath(choice));
        m_seams.answers << answer;
        m_previewAnswers << previewAnswer;
        click(client.page, named("btnRestore", suffix));
        QCOMPARE(m_dialogs,
                 QStringList{QStringLiteral("Select File|Backup file (*.dedata);;Setting file (*.sde)")});
        QCOMPARE(m_previews.size(), previews);
        QCOMPARE(m_seams.BoxTexts(), boxes);
        QVERIFY(importFolderEmpty());
        QVERIFY(client.dialog->isEnabled());
        QVERIFY(!client.dialog->findChild<WaitingWidget*>());
    }

    // A good file is staged; the dialog waits, disabled, while the recorder is stopped, and
    // then the client is asked to restart.
    void restoreStagesAndRestarts_data()
    {
        QTest::addColumn<QString>("suffix");
        QTest::newRow("data") << QString();
        QTest::newRow("platform") << QStringLiteral("_2");
    }

    void restoreStagesAndRestarts()
    {
        QFETCH(QString, suffix);
        writeClientFiles();
        const QString file = m_files.filePath(QStringLiteral("restore.dedata"));
        QCOMPARE(suffix.isEmpty() ? QRestoreAndBackup::BackupSystemData(file)
                                  : QRestoreAndBackup::BackupPlatformConfigSystemData(file),
                 0);
        PageInDialog client;
        client.page->Load();
        choose(file);
        for (int restore = 1; restore <= 2; ++restore) {
            click(client.page, named("btnRestore", suffix));
            QVERIFY(!importFolderEmpty());
            // The worker's end reaches the page through this thread's events only.
            QVERIFY(!client.dialog->isEnabled());
            const auto waiting = client.dialog->findChildren<WaitingWidget*>();
            QCOMPARE(waiting.size(), 1); // made once
            QVERIFY(waiting.first()->IsWaiting());

            QTRY_COMPARE_WITH_TIMEOUT(client.mainWindow.messages.size(), restore, kAnswerMs);
            QCOMPARE(client.mainWindow.messages.last(), 102u);
            QVERIFY(client.dialog->isEnabled());
            QVERIFY(!waiting.first()->IsWaiting());
        }
        QCOMPARE(m_seams.BoxTexts(), (QStringList{kRestartQuestion, kRestartQuestion}));
        QCOMPARE(m_previews.size(), 2);
        QCOMPARE(m_previews.first().kind, suffix.isEmpty() ? QStringLiteral("Data backup")
                                                           : QStringLiteral("Platform configuration backup"));
        // The recorder's files are no settings of the client's.
        QCOMPARE(m_previews.first().choice, suffix.isEmpty());
    }

    // In the client's dialog the preview names each changed setting as its page does, a
    // password only as changed; "Settings only" stages only the settings files, "Everything"
    // all of the backup.
    void previewNamesChangesAndStagesTheChoice_data()
    {
        QTest::addColumn<QString>("choice");
        QTest::newRow("settings only") << "Settings only";
        QTest::newRow("everything") << "Everything";
    }

    void previewNamesChangesAndStagesTheChoice()
    {
        QFETCH(QString, choice);
        const QString config = QgetConfBasePath();
        // Both mail passwords change: the alarm mail's and the attendance mail's.
        const auto settings = [&](int journalDays, const QByteArray& secret) {
            const auto json = [](const QJsonObject& object) { return QJsonDocument(object).toJson(); };
            writeFile(config + QStringLiteral("/AlarmConfig.json"),
                      json({{"strSMTPPasswordInStore", false},
                            {"strSMTPPasswordFallback", QString::fromLatin1(secret.toBase64())}}));
            writeFile(
                config + QStringLiteral("/NorConfig.json"),
                json({{"iJournalSaveDays", journalDays},
                      // shown as a list entry, and in minutes where the file holds seconds
                      {"iTimeFormat", journalDays == 40 ? 0 : 1},
                      {"iLocalRecordTime", journalDays * 60},
                      {"strAttSMTPPasswordInStore", false},
                      {"strAttSMTPPasswordFallback", QString::fromLatin1(("att-" + secret).toBase64())}}));
        };
        settings(40, "old-secret");
        writeFile(QGetUserDataDirPath() + QStringLiteral("client.db"), "client data");
        const QString file = m_files.filePath(QStringLiteral("preview.dedata"));
        QCOMPARE(QRestoreAndBackup::BackupSystemData(file), 0);
        settings(90, "new-secret");

        RecordingMainWindow mainWindow;
        auto* dialog = new QSystemConfigDlg(&mainWindow);
        auto* page = dialog->findChild<Page*>();
        QVERIFY(page);
        choose(file);
        m_previewAnswers << choice;
        click(page, QStringLiteral("btnRestore"));
        QCOMPARE(m_previews.size(), 1);
        const Preview& seen = m_previews.first();
        QCOMPARE(seen.kind, QStringLiteral("Data backup"));
        QVERIFY(!seen.version.isEmpty());
        QJsonObject facts;
        QString reason;
        QVERIFY(
            QRestoreAndBackup::PreviewRestore(file, QRestoreAndBackup::DataHalf, QString(), &facts, &reason));
        QVERIFY2(seen.size.startsWith(QStringLiteral("%1 file(s), ").arg(facts.value("files").toInt())),
                 qPrintable(seen.size));
        QVERIFY(seen.choice);
        // Named and shown as the pages show them, as the change list does.
        for (const char* line : {"Basic Setting · Jounal Saved Time: 90 → 40",
                                 "Basic Setting · Time Format: 12 Hour Standard → 24 Hour Standard",
                                 "Monitor Setting · Local Record Time: 90 → 40"})
            QVERIFY2(seen.changes.contains(QString::fromUtf8(line)),
                     qPrintable(seen.changes.join(QLatin1Char('|'))));
        // Each password once, told apart by the section that shows it.
        const QStringList secret = seen.changes.filter(QStringLiteral(": changed"));
        QCOMPARE(secret.size(), 2);
        QVERIFY2(secret.first() != secret.last(), qPrintable(secret.join(QLatin1Char('|'))));
        for (const QString& line : seen.changes)
            QVERIFY2(!line.contains(QStringLiteral("secret")) &&
                         !line.contains(QString::fromLatin1(QByteArray("old-secret").toBase64())) &&
                         !line.contains(QString::fromLatin1(QByteArray("new-secret").toBase64())) &&
                         !line.contains(QString::fromLatin1(QByteArray("att-new-secret").toBase64())),
                     qPrintable(line));
        QCOMPARE(m_seams.BoxTexts(), QStringList{kRestartQuestion});

        const QJsonObject staged = stagedDescription();
        QStringList entries;
        for (const QJsonValue& entry : staged.value("entries").toArray())
            entries << entry.toObject().value("path").toString();
        QVERIFY(entries.contains(QStringLiteral("Config/NorConfig.json")));
        QCOMPARE(entries.contains(QStringLiteral("UserData/client.db")),
                 choice == QLatin1String("Everything"));
        for (const QString& entry : qAsConst(entries))
            QVERIFY2(choice == QLatin1String("Everything") || entry.startsWith(QLatin1String("Config")),
                     qPrintable(entry));
        QTRY_COMPARE_WITH_TIMEOUT(mainWindow.messages, QList<unsigned int>{102}, kAnswerMs);
        delete dialog;
    }

    // Outside a dialog: the page's own window waits, and a page without a parent cannot reach
    // the client's main window.
    void restoreOutsideTheDialog()
    {
        writeClientFiles();
        const QString file = m_files.filePath(QStringLiteral("alone.dedata"));
        QCOMPARE(QRestoreAndBackup::BackupSystemData(file), 0);
        choose(file);

        RecordingMainWindow window;
        auto* page = new Page(&window);
        page->Load();
        click(page, QStringLiteral("btnRestore"));
        QVERIFY(!window.isEnabled());
        QTRY_COMPARE_WITH_TIMEOUT(window.messages, QList<unsigned int>{102}, kAnswerMs);
        QVERIFY(window.isEnabled());

        QScopedPointer<Page> alone(newLoadedPage<Page>());
        m_seams.notices.clear();
        click(alone.data(), QStringLiteral("btnRestore"));
        QTRY_VERIFY_WITH_TIMEOUT(m_seams.notices.contains(QStringLiteral("Get main widget failed!")),
                                 kAnswerMs);
        QVERIFY(alone->isEnabled());
    }

    // In a dialog the restart goes through the dialog, which tells when it has no main window.
    void restoreInADialogWithoutMainWindow()
    {
        writeClientFiles();
        const QString file = m_files.filePath(QStringLiteral("dialog.dedata"));
        QCOMPARE(QRestoreAndBackup::BackupSystemData(file), 0);
        choose(file);

        QSystemConfigDlg dialog(nullptr, {{QStringLiteral("btnRestoreBackup"), "Restore and Backup",
                                           [] { return static_cast<QWidget*>(new Page); }}});
        auto* page = dialog.findChild<Page*>();
        page->Load();
        m_seams.notices.clear();
        click(page, QStringLiteral("btnRestore"));
        QVERIFY(!dialog.isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(m_seams.notices.contains(QStringLiteral("Get main widget failed!")),
                                 kAnswerMs);
        QVERIFY(dialog.isEnabled());
    }
};

QTEST_MAIN(tst_QSystemRestoreBackup)
#include "tst_QSystemRestoreBackup.moc"
