/*
 * Runs a settings page with two like halves, each with its own folder, schedule and password, and
 * makes and restores backups from it. An export asks the logic service to write the device
 * information, waits for the answer on the service's thread, passes it to the GUI thread by a
 * queued signal and only then writes the archive. An import checks the file, shows a preview,
 * stages the content and asks for a restart once a worker thread has finished. The halves share
 * the pending count, the request number and the last folder, so one export runs at a time.
 */
#include "QSystemRestoreBackup.h"
#include "ui_QSystemRestoreBackup.h"

#include "BackupPasswordDialog.h"
#include "FolderChoiceCheck.h"
#include "PageBindings.h"
#include "QCloseRSBOX.h"
#include "QRestorePreviewDlg.h"
#include "QRunWithWait.h"
#include "QSystemFileEditor.h"
#include "SystemConfigHostServices.h"

#include "BackupArchive.h"
#include "BackupJob.h"
#include "KestrelLogicService.h"
#include "LxFileDialog.h"
#include "LxLineEditWithDirButton.h"
#include "LxMessageBox.h"
#include "LxMessageNotify.h"
#include "LxSingleton.h"
#include "LxWaitDialog.h"
#include "QCommon.h"
#include "QRestoreAndBackup.h"
#include "QSystem.h"
#include "RestorePreview.h"
#include "StagedImport.h"
#include "WaitingWidget.h"

#include <QFileInfo>
#include <QMetaMethod>
#include <QMutexLocker>

#include <utility>

using SystemConfigUI::SystemConfigHostServices;

namespace {

// Sent to the topmost window at the end of an import when no one is connected to
// SignalRestartForRestore.
const unsigned int kRestartMessage = 102;
// The file dialogs carry the same ending inside their filter texts; a change here has to be made
// there too.
const char* const kBackupSuffix = ".dedata";

void notify(const QString& text, const QString& title = QString())
{
    LxSingleton<LxMessageNotify>::Instance()->AddTextNotification(text, title);
}

// The store fields of one half.
struct HalfFields
{
    // Pointers to members, so that one loop in the constructor can bind both halves to different
    // fields of the same store.
    bool QSystem::*bAutoBackup;
    QString QSystem::*strPath;
    int QSystem::*iPeriod;
    int QSystem::*iWeekDay;
    QString QSystem::*strMonthDay;
    QString QSystem::*strTime;
    bool QSystem::*bEncrypt;
    QString QSystem::*strPassword;
};

} // namespace

// One half of the page: its controls, where its backups and restores go, and its state.
struct QSystemRestoreBackup::BackupHalf
{
    // The constructor fills this structure by position, twice. A member added or moved here needs
    // the same place in both lists.
    QSystemFileEditor* fileBackup;
    QCheckBox* chkAutoBack;
    QComboBox* comboBackupPeriod;
    QComboBox* comboWeek;
    QComboBox* comboMonth;
    QTimeEdit* timeEdit;
    QCheckBox* chkEncrypt;
    QLineEdit* editPassword; // of the automatic backups
    QLabel* lblPassword;
    QLabel* lblEncryptNote;   // that a lost password is lost
    QString strDefaultFolder; // below the user data folder
    KestrelLogicService::DeviceInfoPart deviceInfoPart;
    BackupLayout::Half backupHalf; // what its backups and restores hold
    // A member function and not a lambda: disconnecting by name and Qt::UniqueConnection both need
    // a slot that can be compared.
    void (QSystemRestoreBackup::*onPathChanged)();
    QString strMarkedFile;     // the chosen backup file while its device information is written
    QString strMarkedPassword; // and the password it is to be encrypted with, if any
    // CheckFolderChange falls back to it when a new folder is refused.
    QString strAccepted;       // the last folder the checks accepted
};

QSystemRestoreBackup::QSystemRestoreBackup(QWidget* parent)
    : QWidget(parent), ui(new Ui::QSystemRestoreBackup), m_bindings(new PageBindings)
{
    ui->setupUi(this);
    m_data.reset(new BackupHalf{ui->fileBackup, ui->chkAutoBack, ui->comboBackupPeriod, ui->comboWeek,
                                ui->comboMonth, ui->timeEdit, ui->chkEncryptBackup, ui->editBackupPassword,
                                ui->lblBackupPassword, ui->lblEncryptNote, QStringLiteral("Backup"),
                                KestrelLogicService::DeviceInfoPart::Data, BackupLayout::Half::Data,
                                &QSystemRestoreBackup::OnBackupPathChanged, QString(), QString(), QString()});
    m_platConfig.reset(new BackupHalf{
        ui->fileBackup_2, ui->chkAutoBack_2, ui->comboBackupPeriod_2, ui->comboWeek_2, ui->comboMonth_2,
        ui->timeEdit_2, ui->chkEncryptBackup_2, ui->editBackupPassword_2, ui->lblBackupPassword_2,
        ui->lblEncryptNote_2, QStringLiteral("BackupPlatConfig"),
        KestrelLogicService::DeviceInfoPart::PlatformConfig, BackupLayout::Half::PlatformConfig,
        &QSystemRestoreBackup::OnBackupPlatConfigPathChanged, QString(), QString(), QString()});

    // Pairs each half with its store fields, in the order HalfFields declares them. Swapping two
    // fields of the same type would compile and mix up the settings.
    const QList<std::pair<BackupHalf*, HalfFields>> halves{
        {m_data.get(),
         {&QSystem::bAutoBackup, &QSystem::strBackupPath, &QSystem::iBackupPeriod, &QSystem::iBackupWeekDay,
          &QSystem::strBackupMonthDay, &QSystem::strBackupTime, &QSystem::bEncryptBackup,
          &QSystem::strBackupPassword}},
        {m_platConfig.get(),
         {&QSystem::bAutoBackupPlatConfig, &QSystem::strPlatConfigBackupPath,
          &QSystem::iPlatConfigBackupPeriod, &QSystem::iPlatConfigBackupWeekDay,
          &QSystem::strPlatConfigBackupMonthDay, &QSystem::strPlatConfigBackupTime,
          &QSystem::bEncryptPlatConfigBackup, &QSystem::strPlatConfigBackupPassword}},
    };
    for (const auto& [half, fields] : halves) {
        // The position is stored: 0 for daily, 1 for weekly, 2 for monthly. ShowPeriodView relies
        // on 1 and 2.
        half->comboBackupPeriod->addItems({tr("Every day"), tr("Every week"), tr("Every month")});
        // Also stored by position, with Sunday as 0 and Saturday as 6.
        half->comboWeek->addItems(
            {tr("SUN"), tr("MON"), tr("TUE"), tr("WED"), tr("THU"), tr("FRI"), tr("SAT")});
        // Bound by its text, so the store holds "1" to "31" and not the position, which is one
        // lower.
        for (int day = 1; day <= 31; ++day)
            half->comboMonth->addItem(QString::number(day));
        m_bindings->Add(bindPath(half->fileBackup, fields.strPath));
        m_bindings->Add(bindCheck(half->chkAutoBack, fields.bAutoBackup));
        m_bindings->Add(bindComboIndex(half->comboBackupPeriod, fields.iPeriod));
        m_bindings->Add(bindComboIndex(half->comboWeek, fields.iWeekDay));
        m_bindings->Add(bindComboText(half->comboMonth, fields.strMonthDay));
        m_bindings->Add(bindTime(half->timeEdit, fields.strTime));
        m_bindings->Add(bindCheck(half->chkEncrypt, fields.bEncrypt));
        m_bindings->Add(bindTypedText(half->editPassword, fields.strPassword));
        // A name from a structured binding cannot be captured by a lambda in C++17, so the pointer
        // gets a variable of its own.
        BackupHalf* shown = half;
        connect(half->chkEncrypt, &QCheckBox::toggled, this, [this, shown] { ShowEncryption(*shown); });
    }

    connect(ui->btnManualBackup, &QPushButton::clicked, this, &QSystemRestoreBackup::OnExport);
    connect(ui->btnRestore, &QPushButton::clicked, this, &QSystemRestoreBackup::OnImport);
    connect(ui->btnManualBackup_2, &QPushButton::clicked, this, &QSystemRestoreBackup::OnExportPlatConfig);
    connect(ui->btnRestore_2, &QPushButton::clicked, this, &QSystemRestoreBackup::OnImportPlatConfig);
    connect(ui->comboBackupPeriod, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &QSystemRestoreBackup::OnPeriodChanged);
    connect(ui->comboBackupPeriod_2, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &QSystemRestoreBackup::OnPeriodChangedPlatConfig);
    // Answers come on the logic service's thread; the backup result is told once the wait is over.
    connect(this, &QSystemRestoreBackup::SignalUpdateSaveStatus, this,
            &QSystemRestoreBackup::OnUpdateSaveStatus, Qt::QueuedConnection);
    connect(this, &QSystemRestoreBackup::SignalSendMessage, this, &QSystemRestoreBackup::OnSendMessage,
            Qt::QueuedConnection);
    connect(this, &QSystemRestoreBackup::SignalUpdatePlatformConfigSaveStatus, this,
            &QSystemRestoreBackup::OnUpdatePlatformConfigSaveStatus, Qt::QueuedConnection);

    // May be null; the page then still edits its settings, but Export refuses. The cast is not
    // checked at run time, so the host must hand over this very type. Registration follows the
    // connections above, so an answer finds its slots in place.
    m_logic = static_cast<KestrelLogicService*>(SystemConfigHostServices::LogicService());
    if (m_logic)
        m_logic->RegisterObserver(this);

    // Besides showing the defaults, this connects the folder checks for the first time, through
    // ShowUnchecked.
    SetDefault();
}

QSystemRestoreBackup::~QSystemRestoreBackup()
{
    // Comes before anything is deleted, since the service calls this object from its own thread.
    if (m_logic)
        m_logic->UnregisterObserver(this);
    // Before the page's members go: its Stop waits for a running check.
    delete m_worker;
    delete ui;
}

void QSystemRestoreBackup::ConnectPath(const BackupHalf& half)
{
    // Several callers connect without asking whether it was done before. The unique connection
    // keeps it at one, so a changed folder is checked once and not several times.
    connect(half.fileBackup->LineEdit(), &QLineEdit::textChanged, this, half.onPathChanged,
            Qt::UniqueConnection);
}

void QSystemRestoreBackup::DisconnectPath(const BackupHalf& half)
{
    disconnect(half.fileBackup->LineEdit(), &QLineEdit::textChanged, this, half.onPathChanged);
}

// Puts a folder into the editor as the accepted one, without running the checks on it.
void QSystemRestoreBackup::ShowUnchecked(BackupHalf& half, const QString& folder)
{
    // Setting the text would otherwise start the folder check and its questions. The accepted
    // folder is read back from the editor, so it matches what the field shows.
    DisconnectPath(half);
    half.fileBackup->SetText(folder);
    half.fileBackup->ApplySettings();
    half.strAccepted = half.fileBackup->Text();
    ConnectPath(half);
}

void QSystemRestoreBackup::ShowPeriodView(const BackupHalf& half)
{
    // At most one of the two is visible; a daily backup, index 0, shows neither.
    const int period = half.comboBackupPeriod->currentIndex();
    half.comboWeek->setVisible(period == 1);
    half.comboMonth->setVisible(period == 2);
}

// The automatic backups' password, and the note that a lost one is lost, are shown only while
// the backups are to be encrypted.
void QSystemRestoreBackup::ShowEncryption(const BackupHalf& half)
{
    const bool encrypted = half.chkEncrypt->isChecked();
    for (QWidget* widget : {static_cast<QWidget*>(half.editPassword), static_cast<QWidget*>(half.lblPassword),
                            static_cast<QWidget*>(half.lblEncryptNote)})
        widget->setVisible(encrypted);
}

void QSystemRestoreBackup::SetDefault()
{
    // The bindings write into the folder fields, which must not start the checks. ShowUnchecked
    // connects them again below.
    for (BackupHalf* half : {m_data.get(), m_platConfig.get()})
        DisconnectPath(*half);
    m_bindings->LoadDefaults();
    for (BackupHalf* half : {m_data.get(), m_platConfig.get()}) {
        // The store's empty folder stands for the half's default folder, which the page shows.
        ShowUnchecked(*half, QGetUserDataDirPath() + half->strDefaultFolder);
        // Called outright, because the combo box signals only a changed index: loading the index
        // already shown would leave the view as it was.
        ShowPeriodView(*half);
        ShowEncryption(*half);
    }
}

void QSystemRestoreBackup::Load()
{
    Show(*QSystem::GetInstance(), true);
}

void QSystemRestoreBackup::LoadFrom(const SystemSettingsRecord& record)
{
    Show(record, false);
}

// The folders of a record are shown as accepted, unchecked, as the store's are. Only the store
// gives the backup passwords: any other record keeps those shown.
void QSystemRestoreBackup::Show(const SystemSettingsRecord& record, bool withSecrets)
{
    DisconnectPath(*m_data);
    DisconnectPath(*m_platConfig);
    if (withSecrets)
        m_bindings->Load(record);
    else
        m_bindings->LoadKeepingSecrets(record);
    for (BackupHalf* half : {m_data.get(), m_platConfig.get()}) {
        // Hands the field its own text, which makes the loaded folder the accepted one and
        // connects the check again.
        ShowUnchecked(*half, half->fileBackup->Text());
        ShowPeriodView(*half);
        ShowEncryption(*half);
    }
}

void QSystemRestoreBackup::SaveTo(SystemSettingsRecord& record) const
{
    m_bindings->Save(record);
}

bool QSystemRestoreBackup::Save()
{
    SaveTo(*QSystem::GetInstance());
    return true;
}

bool QSystemRestoreBackup::IsModified()
{
    return m_bindings->Differs();
}

// Encrypted automatic backups need their password: without one none would be made.
bool QSystemRestoreBackup::Validate()
{
    // Only automatic backups matter here, as a manual one asks for its password when it is made.
    // The first half that fails is reported, and the other is not looked at until the next try.
    for (const BackupHalf* half : {m_data.get(), m_platConfig.get()}) {
        if (half->chkAutoBack->isChecked() && half->chkEncrypt->isChecked() &&
            half->editPassword->text().isEmpty()) {
            LxMessageBox::ShowInformation(this, tr("Prompt"),
                                          tr("Enter the password of the encrypted automatic backups."),
                                          LxMessageBox::Ok);
            half->editPassword->setFocus();
            return false;
        }
    }
    return true;
}

void QSystemRestoreBackup::OnPeriodChanged()
{
    OnShowPeriodSetFilter();
}

void QSystemRestoreBackup::OnShowPeriodSetFilter()
{
    ShowPeriodView(*m_data);
}

void QSystemRestoreBackup::OnPeriodChangedPlatConfig()
{
    OnShowPeriodSetFilterPlatConfig();
}

void QSystemRestoreBackup::OnShowPeriodSetFilterPlatConfig()
{
    ShowPeriodView(*m_platConfig);
}

void QSystemRestoreBackup::OnBackupPathChanged()
{
    CheckFolderChange(*m_data);
}

void QSystemRestoreBackup::OnBackupPlatConfigPathChanged()
{
    CheckFolderChange(*m_platConfig);
}

void QSystemRestoreBackup::CheckFolderChange(BackupHalf& half)
{
    // This function sets the text up to twice; still connected, each change would call it again.
    DisconnectPath(half);
    // Read before the next line overwrites it. The field shows the old folder while the questions
    // are open, and the new one appears only once accepted: with "D:/A" accepted and "E:/B"
    // refused, "D:/A" stays.
    const QString folder = half.fileBackup->Text();
    half.fileBackup->SetText(half.strAccepted);
    if (AcceptChosenFolder(
            this, folder,
            {tr("Prompt"), tr("Path \"%1\" Not enough free storage space please change the path"),
             tr("Path \"%1\" may be not valid for non-admin windows users. Are you sure to accept it?")}))
        half.strAccepted = folder;
    half.fileBackup->SetText(half.strAccepted);
    half.fileBackup->ApplySettings();
    ConnectPath(half);
}

void QSystemRestoreBackup::OnExport()
{
    Export(*m_data);
}

void QSystemRestoreBackup::OnExportPlatConfig()
{
    Export(*m_platConfig);
}

void QSystemRestoreBackup::Export(BackupHalf& half)
{
    // The count covers both halves, so an export of one also holds back the other.
    if (m_iPendingExports > 0) {
        notify(tr("Please wait for the last export."));
        return;
    }
    QString file =
        LxFileDialog::GetSaveFileName(this, tr("Save File"), m_strLastDir, tr("Backup file (*.dedata)"));
    if (file.isEmpty())
        return;
    // A name typed without the ending gets it: "plan" becomes "plan.dedata".
    if (!file.contains(QLatin1String(kBackupSuffix)))
        file += QLatin1String(kBackupSuffix);
    const QString folder = QFileInfo(file).absolutePath();
    // Kept even if the export stops below; the next export or import of either half opens there.
    m_strLastDir = folder;
    // Nothing can write the device information, and a backup without it is not made.
    if (!m_logic) {
        notify(tr("Save device info failed."));
        return;
    }
    // Stays empty without encryption. Cancelling the question ends the export before anything is
    // marked or requested.
    QString password;
    if (half.chkEncrypt->isChecked() && !BackupPasswordDialog::Ask(this, BackupPasswordDialog::NewBackup,
                                                                   QFileInfo(file).fileName(), &password))
        return;

    // Marked before the request, because UpdateSaveStatus finds here what to write once the answer
    // is in. The password is set even when empty, so none is left from an earlier export.
    half.strMarkedFile = file;
    half.strMarkedPassword = password;
    // The folder of a manual backup also becomes the one shown for this half, without the checks.
    ShowUnchecked(half, folder);
    {
        // The request number is known only when SaveDeviceInfo returns, but the answer may come
        // sooner on the other thread. Until then answers are collected. The lock is let go before
        // the call, or an answer given from inside it would block for good.
        QMutexLocker lock(&m_requestMutex);
        m_bRequesting = true;
        m_earlyAnswers.clear();
    }
    const int request = m_logic->SaveDeviceInfo(
        QGetUserConfDirPath() + QStringLiteral("/Organization/Organization.xml"), half.deviceInfoPart);
    // Counted before the answer can be handled: the result signals are queued, so their slots wait
    // for this function to return to the event loop.
    ++m_iPendingExports;
    QMutexLocker lock(&m_requestMutex);
    m_bRequesting = false;
    m_iRequestID = request;
    // With request 7 and early answers for 5 and 7, only the one for 7 is delivered. The number is
    // reset on delivery, so a repeated answer for 7 finds no match.
    const QVector<KestrelLogicEvent> early = std::exchange(m_earlyAnswers, {});
    for (const KestrelLogicEvent& event : early) {
        if (event.iRequestID == m_iRequestID)
            DeliverAnswer(event);
    }
}

int QSystemRestoreBackup::OnLogicEvent(const KestrelLogicEvent& event)
{
    // Runs on the service's thread and so touches no control; the mutex guards the three members
    // shared with Export.
    if (event.iEventCode != KestrelLogicEvent::kEventSaveDeviceInfo &&
        event.iEventCode != KestrelLogicEvent::kEventSavePlatformDeviceInfo)
        return 0;
    QMutexLocker lock(&m_requestMutex);
    if (m_bRequesting)
        m_earlyAnswers.append(event);
    else if (event.iRequestID == m_iRequestID)
        DeliverAnswer(event);
    return 0;
}

// m_requestMutex held. One answer per request.
void QSystemRestoreBackup::DeliverAnswer(const KestrelLogicEvent& event)
{
    // Marks that no request is waiting, so later answers with the old number are ignored.
    m_iRequestID = -1;
    // Both codes have to be 0; either one alone can report a failure.
    const bool written = event.iError == 0 && event.iResult == 0;
    const QString text = written ? QString() : tr("Save device info failed.");
    // The event code decides which half gets the result. The signals are queued, so no slot runs
    // while the mutex is held.
    if (event.iEventCode == KestrelLogicEvent::kEventSaveDeviceInfo)
        emit SignalUpdateSaveStatus(written, text);
    else
        emit SignalUpdatePlatformConfigSaveStatus(written, text);
}

void QSystemRestoreBackup::OnUpdateSaveStatus(bool bStatus, QString str)
{
    UpdateSaveStatus(*m_data, bStatus, str);
}

void QSystemRestoreBackup::OnUpdatePlatformConfigSaveStatus(bool bStatus, QString str)
{
    UpdateSaveStatus(*m_platConfig, bStatus, str);
}

void QSystemRestoreBackup::UpdateSaveStatus(BackupHalf& half, bool bStatus, const QString& str)
{
    // Never goes below zero, even if a result comes without a counted export.
    if (m_iPendingExports > 0)
        --m_iPendingExports;
    if (!bStatus) {
        // Told even while a file was marked: the backup the operator asked for is not made.
        half.strMarkedFile.clear();
        half.strMarkedPassword.clear();
        notify(str);
    }
    // Goes on only when nothing is pending and a file is marked. After a failure the mark is gone,
    // so this also ends the failed case.
    if (m_iPendingExports > 0 || half.strMarkedFile.isEmpty())
        return;
    // Taken out before the dialog below runs its own event loop, so that a result handled during
    // the wait cannot write the same file again.
    const QString file = std::exchange(half.strMarkedFile, QString());
    const QString password = std::exchange(half.strMarkedPassword, QString());
    // Written off the GUI thread; the wait dialog shows how far it is and can stop it.
    BackupJob job(half.backupHalf, file, password);
    LxWaitDialog wait(this);
    wait.SetText(tr("Backing up..."));
    wait.SetCancellable(true);
    connect(&job, &BackupJob::SignalProgress, &wait, &LxWaitDialog::OnWaitRateValue);
    connect(&wait, &LxWaitDialog::SignalCancelWait, &job, &BackupJob::Cancel);
    // Counts as failed until the job reports otherwise, so a wait that ends without a report is
    // not told as a success.
    int result = BackupArchive::ArchiveFailed;
    // The dialog is the context object, so this runs on its thread and `result` is written where
    // it is read.
    connect(&job, &BackupJob::SignalFinished, &wait, [&result, &wait](int finished) {
        result = finished;
        wait.OnStopWaitImmediately();
    });
    // Started before the wait: a finish reported from another thread is queued and handled inside
    // exec(), even if the job is done first.
    job.Start();
    wait.exec();
    if (result == BackupArchive::Cancelled)
        emit SignalSendMessage(tr("The backup was cancelled; no file was written."));
    else if (result == BackupArchive::NothingToBackUp)
        emit SignalSendMessage(tr("Nothing was backed up: the folders of this backup hold no files."));
    else
        emit SignalSendMessage(result == 0 ? tr("Data backup succeeded.") : tr("Data backup failed."));
}

void QSystemRestoreBackup::OnSendMessage(QString str)
{
    notify(str, tr("Tip"));
}

void QSystemRestoreBackup::OnImport()
{
    Import(*m_data);
}

void QSystemRestoreBackup::OnImportPlatConfig()
{
    Import(*m_platConfig);
}

void QSystemRestoreBackup::Import(BackupHalf& half)
{
    const QString file = LxFileDialog::GetOpenFileName(this, tr("Select File"), m_strLastDir,
                                                       tr("Backup file (*.dedata)") + QStringLiteral(";;") +
                                                           tr("Setting file (*.sde)"));
    // An empty name means the dialog was cancelled.
    if (file.isEmpty() || !QFileInfo::exists(file))
        return;
    m_strLastDir = QFileInfo(file).absolutePath();
    QString password;
    if (QRestoreAndBackup::IsEncryptedBackup(file) &&
        !BackupPasswordDialog::Ask(this, BackupPasswordDialog::OpenBackup, QFileInfo(file).fileName(),
                                   &password))
        return;
    // Checked first and held (the import folder locked) while the operator looks at it, so
    // what is staged is what the preview showed. The check reads the whole file, once or twice:
    // off the GUI thread, with its progress shown, and "Cancel" stops it.
    StagedImport::Pending pending;
    // The work below fills these locals by reference. They are read after the call, which
    // therefore has to return only when the work has ended.
    QString reason;
    bool checked = false;
    // Set by "Cancel" on the GUI thread and read by the running check, hence atomic.
    std::atomic<bool> stop{false};
    RunWithProgress(
        this,
        [&pending, &reason, &checked, &half, &stop, file, password](const ProgressReport& report) {
            StagedImport::Opening opening;
            opening.password = password;
            opening.progress.report = report;
            opening.progress.stop = [&stop] { return stop.load(); };
            checked = pending.Check(file, half.backupHalf, &reason, opening);
        },
        &stop);
    // The reason is the text filled in by Check; nothing has been staged yet, so leaving here
    // changes no settings.
    if (!checked) {
        notify(reason);
        return;
    }
    QRestorePreviewDlg preview(RestorePreview::Of(pending), window(), this);
    if (preview.Ask() != QDialog::Accepted)
        return;
    if (LxMessageBox::ShowInformation(this, tr("Prompt"),
                                      tr("Import need to restart software. Are you sure to go on?"),
                                      LxMessageBox::ConfirmCancel) != LxMessageBox::Confirm)
        return;
    // Read before staging but shown only after it succeeded; on failure the operator sees the
    // reason alone.
    const QStringList notes = pending.Notes();
    // The preview decides how much is taken over: the settings alone, or the whole backup.
    if (!pending.Stage(preview.SettingsOnly() ? StagedImport::Scope::SettingsOnly
                                              : StagedImport::Scope::Everything,
                       &reason)) {
        notify(reason);
        return;
    }
    if (!notes.isEmpty())
        notify(notes.join(QLatin1Char('\n')));

    // Made at the first import and used again later. Connecting only here keeps OnRsboxClosed at
    // one call per run.
    if (!m_worker) {
        m_worker = new QCloseRSBOX(this);
        connect(m_worker, &QThread::finished, this, &QSystemRestoreBackup::OnRsboxClosed);
    }
    // Starting a thread that is still running does nothing, so the old run is stopped first.
    if (m_worker->isRunning())
        m_worker->Stop();
    // The dialog, or outside it (a page shown on its own) the page's window.
    m_waitHost = window();
    // Blocks further input until OnRsboxClosed enables the window again.
    m_waitHost->setEnabled(false);
    if (!m_waiting)
        m_waiting = new WaitingWidget(m_waitHost);
    m_waiting->StartWaiting();
    m_worker->start(QThread::InheritPriority);
}

void QSystemRestoreBackup::OnRsboxClosed()
{
    // The window is released before the restart is asked for, so it can be used even if no restart
    // follows.
    if (m_waiting)
        m_waiting->StopWaiting();
    if (m_waitHost)
        m_waitHost->setEnabled(true);
    // A connected host takes care of the restart itself; the message to the top window is for a
    // page without one.
    if (isSignalConnected(QMetaMethod::fromSignal(&QSystemRestoreBackup::SignalRestartForRestore))) {
        emit SignalRestartForRestore();
        return;
    }
    QWidget* top = parentWidget();
    if (!top) {
        notify(tr("Get main widget failed!"));
        return;
    }
    // Climbs past the page's own dialog to the window that owns it, which window() would not do,
    // as it stops at the dialog.
    while (top->parentWidget())
        top = top->parentWidget();
    QCommon::QtSendMessage(top, kRestartMessage, 0, 0);
}
