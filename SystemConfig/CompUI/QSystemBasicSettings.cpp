#include "QSystemBasicSettings.h"
#include "ui_QSystemBasicSettings.h"

#include "LanguagePackageArchive.h"
#include "LxDir.h"
#include "LxFileDialog.h"
#include "LxMessageBox.h"
#include "PageBindings.h"
#include "QCommon.h"
#include "QRunWithWait.h"
#include "QSystem.h"
#include "UserExperienceCtrl.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QMutexLocker>
#include <QSaveFile>
#include <algorithm>

namespace {

const char kLanguageFile[] = "../RS-BOX/Config/%1/Lang.ini";
const char kActiveLanguageFile[] = "../RS-BOX/Config/Lang.ini";

// Names Qt's hint need not shape for a bound on their width: Latin, which the dialog's own font
// draws, and CJK, whose characters are at most one em wide in any font.
bool boundedName(const QString& name)
{
    return std::all_of(name.begin(), name.end(), [](QChar c) {
        const ushort u = c.unicode();
        return u < 0x0250 || (u >= 0x3000 && u <= 0x9FFF) || (u >= 0xAC00 && u <= 0xD7AF) ||
               (u >= 0xF900 && u <= 0xFAFF) || (u >= 0xFF00 && u <= 0xFFEF);
    });
}

// A language list names each language in its own script: measuring every name for the list's
// hint loads a CJK face of several MiB into a dialog that shows none of it until the list
// opens. While the widest name surely fits the list's minimum width, that width is what the
// list gets anyway, so its hint skips the names; otherwise it measures them as usual.
void sizeLanguageList(QComboBox* combo)
{
    // (the plain "minimum length" policy is deprecated; with a length of 0 both give no width)
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    combo->setMinimumContentsLength(0);
    const int frame = combo->sizeHint().width(); // the hint for an empty text
    const QFontMetrics metrics = combo->fontMetrics();
    bool fits = true;
    for (int i = 0; i < combo->count() && fits; ++i) {
        const QString name = combo->itemText(i);
        if (!boundedName(name)) {
            fits = false;
            break;
        }
        int width = 0;
        for (const QChar c : name)
            width += c.unicode() < 0x0250 ? metrics.horizontalAdvance(c) + 1 : 2 * metrics.height();
        fits = frame + width <= combo->minimumWidth();
    }
    if (!fits)
        combo->setSizeAdjustPolicy(QComboBox::AdjustToContentsOnFirstShow);
}

QString languagePackageTarget()
{
    return QStringLiteral("%1/Languages/").arg(LxDir::GetCurrentPath());
}

} // namespace

QSystemBasicSettings::QSystemBasicSettings(QWidget* parent)
    : QWidget(parent), ui(new Ui::QSystemBasicSettings)
{
    ui->setupUi(this);
    ui->comboLanguageImport->hide();

    QCommon::FixWndMinwidthByText(QCommon::TextInfo(ui->btnTiming));
    QCommon::FixWndMinwidthByText(QCommon::TextInfo(ui->btnImportPkg)); // never clipped in a narrow dialog

    connect(ui->btnTiming, &QPushButton::clicked, this, &QSystemBasicSettings::OnCorrentingTime);
    connect(ui->chkAutoCheckTime, &QCheckBox::stateChanged, this, &QSystemBasicSettings::OnChkStateChanged);
    connect(ui->btnExperiencePlanExplain, &QPushButton::clicked, this,
            &QSystemBasicSettings::OnClickUserExperience);
    connect(ui->btnImportPkg, &QPushButton::clicked, this, &QSystemBasicSettings::OnClickImportPkg);
    ui->chkAutoCheckTime->installEventFilter(this);
    ui->timeEdit->setEnabled(ui->chkAutoCheckTime->isChecked());

    const QSystem* store = QSystem::GetInstance();
    FillLanguageLists();
    if (store->vecLanguageInfo.size() > 1) {
        ui->comboLanguage->setEnabled(true);
        ui->comboVoice->setEnabled(true);
        ui->lblTip->show();
        ui->lblVoiceTip->show();
    } else {
        ui->comboLanguage->setEnabled(false);
        ui->comboVoice->setEnabled(false);
        ui->lblTip->hide();
        ui->lblVoiceTip->hide();
        if (store->iDefaultLanguageID == 2)
            ui->comboLanguage->addItem(QStringLiteral("中文"));
    }
    for (const LanguageInfo& language : store->vecLanguageInfo)
        ui->comboLanguageImport->addItem(language.strDisplayName);
    for (QComboBox* combo : {ui->comboLanguage, ui->comboVoice, ui->comboLanguageImport}) {
        sizeLanguageList(combo);
        combo->installEventFilter(this); // a new font or style changes the bound
    }

    ui->label_8->hide();
    ui->ctnVoice->hide();

    ui->lineEdit->installEventFilter(this);

    ui->comboDateFormat->addItems({tr("yyyy/MM/dd"), tr("MM/dd/yyyy"), tr("dd/MM/yyyy")});
    ui->comboTimeFormat->addItems({tr("24 Hour Standard"), tr("12 Hour Standard")});
    ui->comboNetAbility->addItem(tr("Low"), 0);
    ui->comboNetAbility->addItem(tr("Medium"), 4);
    ui->comboNetAbility->addItem(tr("High"), 5);
    ui->comboSkin->addItems({tr("Gray White"), tr("Dusty Blue")});
    ui->comboDefaultPage->addItem(tr("DEFAULTPAGE"), 0);
    ui->comboDefaultPage->addItem(tr("Resume Last Page"), 4);
    ui->m_cmbCloseRemind->addItem(tr("Minimize to the system tray area"), 0);
    ui->m_cmbCloseRemind->addItem(tr("Exit the program"), 1);
    ui->radioMaximumWindow->setChecked(true);
    ui->radioFullScreen->setChecked(false);

    // The experience-plan row is not offered.
    ui->btnExperiencePlanExplain->hide();
    ui->chkExperiencePlan->hide();
    ui->label_10->hide();
    ui->lblVoiceTip_3->hide();
    ui->gridLayout->removeWidget(ui->label_10);
    ui->gridLayout->removeItem(ui->layoutExperiencePlan);
    delete ui->layoutExperiencePlan; // no longer owned by the grid; its widgets stay with the page
    ui->layoutExperiencePlan = nullptr;
    ui->layoutExperiencePlan_spacer = nullptr;

    // The language, skin, experience plan and maximise radios are the page's own, beside the table.
    m_bindings = std::make_unique<PageBindings>(PageBindings{
        bindCheck(ui->chkAutoCheckTime, &QSystem::bAutoCheckTime),
        bindTime(ui->timeEdit, &QSystem::strAutoCheckTime),
        bindRangedInt(ui->lineEdit, &QSystem::iJournalSaveDays).WhileShown(this),
        bindComboText(ui->comboDateFormat, &QSystem::strDateFormat),
        bindComboIndex(ui->comboTimeFormat, &QSystem::iTimeFormat),
        bindComboData(ui->comboNetAbility, &QSystem::iNetAbility),
        bindCheck(ui->chkFloatWindow, &QSystem::bShowFloatWindow),
        bindComboData(ui->comboDefaultPage, &QSystem::iInitialPage),
        bindComboData(ui->m_cmbCloseRemind, &QSystem::iCloseAction),
        bindCheckInt(ui->m_ChkDontRemind, &QSystem::bDontRemind),
        bindCheck(ui->chkAutoStart, &QSystem::bAutoStart),
    });

    ShownBy(ui->comboLanguage, &QSystem::iLanguageID);
    ShownBy(ui->comboSkin, &QSystem::strSkin);
    ShownBy(ui->chkExperiencePlan, &QSystem::iExperiencePlan);
    ShownBy(ui->radioMaximumWindow, &QSystem::iMaximumBehaviour);

    SetDefault();

    ui->timeEdit->setDisplayFormat(ui->timeEdit->currentSection() == QDateTimeEdit::AmPmSection
                                       ? QStringLiteral("hh:mm AP")
                                       : QStringLiteral("hh:mm"));
}

QSystemBasicSettings::~QSystemBasicSettings()
{
    delete ui;
}

void QSystemBasicSettings::FillLanguageLists()
{
    for (const LanguageInfo& language : QSystem::GetInstance()->vecLanguageInfo) {
        if (language.bInstalled != 1)
            continue;
        ui->comboLanguage->addItem(language.strDisplayName);
        ui->comboVoice->addItem(language.strDisplayName);
    }
}

void QSystemBasicSettings::SelectStoredLanguage()
{
    SelectLanguage(QSystem::GetInstance()->iLanguageID);
}

void QSystemBasicSettings::SelectLanguage(int languageId)
{
    const QString name = QString::fromStdString(getLanguageName(languageId));
    ui->comboLanguage->setCurrentIndex(
        ui->comboLanguage->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

void QSystemBasicSettings::SetDefault()
{
    m_bindings->LoadDefaults();
    // Ticked before the first load, as this page has always offered them; the store's are off.
    ui->chkAutoCheckTime->setChecked(true);
    ui->chkAutoStart->setChecked(true);
    SelectStoredLanguage();
    ui->radioFullScreen->setChecked(false);
    ui->radioMaximumWindow->setChecked(true);
}

void QSystemBasicSettings::Load()
{
    LoadFrom(*QSystem::GetInstance());
    // The change check compares with the language index shown now.
    m_loadedLanguageIndex = ui->comboLanguage->currentIndex();
}

void QSystemBasicSettings::LoadFrom(const SystemSettingsRecord& record)
{
    m_bindings->LoadKeepingSecrets(record);
    // The language by its display name.
    SelectLanguage(record.iLanguageID);
    // Only "DustyBlue" picks the second skin; any other name shows the first.
    ui->comboSkin->setCurrentIndex(record.strSkin == QLatin1String("DustyBlue") ? 1 : 0);
    // Joined only above 0; the row is hidden and never compared.
    ui->chkExperiencePlan->setChecked(record.iExperiencePlan > 0);
    // A stored value other than 0 or 1 leaves the radios as they are.
    if (record.iMaximumBehaviour == 0)
        ui->radioFullScreen->setChecked(true);
    else if (record.iMaximumBehaviour == 1)
        ui->radioMaximumWindow->setChecked(true);
}

void QSystemBasicSettings::SaveTo(SystemSettingsRecord& record) const
{
    // A language the list does not name keeps the record's.
    const int language =
        QSystem::GetInstance()->getLanguageIDByName(ui->comboLanguage->currentText().toStdString());
    if (language != 0)
        record.iLanguageID = language;
    m_bindings->Save(record);
    record.strSkin = SkinNameOfSelection();
    record.iExperiencePlan = ui->chkExperiencePlan->isChecked() ? 1 : 0;
    // Neither radio checked keeps the stored value.
    if (ui->radioFullScreen->isChecked())
        record.iMaximumBehaviour = 0;
    else if (ui->radioMaximumWindow->isChecked())
        record.iMaximumBehaviour = 1;
}

QString QSystemBasicSettings::ShownText(const SettingDeclaration& declaration,
                                        const SystemSettingsRecord& record) const
{
    if (declaration.key == QLatin1String("iLanguageID"))
        return QString::fromStdString(QSystem::GetInstance()->getLanguageNameByID(record.iLanguageID));
    if (declaration.key == QLatin1String("strSkin"))
        return ui->comboSkin->itemText(record.strSkin == QLatin1String("DustyBlue") ? 1 : 0);
    if (declaration.key == QLatin1String("iMaximumBehaviour") &&
        (record.iMaximumBehaviour == 0 || record.iMaximumBehaviour == 1))
        return (record.iMaximumBehaviour == 0 ? ui->radioFullScreen : ui->radioMaximumWindow)->text();
    return QString();
}

QString QSystemBasicSettings::SkinNameOfSelection() const
{
    return ui->comboSkin->currentIndex() == 0 ? QStringLiteral("White") : QStringLiteral("DustyBlue");
}

bool QSystemBasicSettings::CopyLanguageFile(int languageId)
{
    // Cleaned, so that the ".." does not depend on the configuration folder existing yet.
    const QString base = QgetConfBasePath() + QLatin1Char('/');
    const QString source =
        QDir::cleanPath(base + QString::fromLatin1(kLanguageFile)
                                   .arg(languageId == 2 ? QStringLiteral("Cn") : QStringLiteral("En")));
    if (!QFileInfo::exists(source))
        return true; // nothing to copy; the client's own language still changes
    const QString target = QDir::cleanPath(base + QLatin1String(kActiveLanguageFile));
    QFile in(source);
    bool copied = in.open(QIODevice::ReadOnly);
    if (copied) {
        const QByteArray data = in.readAll();
        // Replaced in one step, so the recorder never finds the file missing or half written.
        QSaveFile out(target);
        copied = out.open(QIODevice::WriteOnly) && out.write(data) == data.size() && out.commit();
    }
    if (!copied)
        LxMessageBox::ShowInformation(
            nullptr, tr("Prompt"),
            tr("The language file \"%1\" could not be written.").arg(QDir::toNativeSeparators(target)),
            LxMessageBox::Ok);
    return copied;
}

bool QSystemBasicSettings::Validate()
{
    // A hidden field keeps its stored days, so it never refuses.
    if (m_bindings->InRange(ui->lineEdit))
        return true;
    LxMessageBox::ShowInformation(nullptr, tr("Prompt"),
                                  tr("Journal save time should be within %1.").arg(ui->lineEdit->toolTip()),
                                  LxMessageBox::Ok);
    ui->lineEdit->setFocus();
    return false;
}

bool QSystemBasicSettings::Save()
{
    // The dialog validates first; a caller that did not is refused here before anything is stored.
    if (!Validate())
        return false;

    QSystem* store = QSystem::GetInstance();
    store->bLanguageChanged = false;
    store->bSkinChanged = false;
    const int oldLanguage = store->iLanguageID;
    const QString oldSkin = store->strSkin;

    SaveTo(*store);
    // A new language (or an imported package) copies its file and asks for the restart.
    if (store->iLanguageID != oldLanguage || bPackageImported)
        store->bLanguageChanged = CopyLanguageFile(store->iLanguageID); // no restart for a failed copy
    // What is saved is what the change check now compares with.
    m_loadedLanguageIndex = ui->comboLanguage->currentIndex();
    // Only a new skin asks for the restart.
    store->bSkinChanged = store->strSkin != oldSkin;
    return true;
}

// A stored value other than 0 or 1 never differs.
bool QSystemBasicSettings::MaximumBehaviourDiffers() const
{
    const int stored = QSystem::GetInstance()->iMaximumBehaviour;
    return (stored == 0 && !ui->radioFullScreen->isChecked()) ||
           (stored == 1 && !ui->radioMaximumWindow->isChecked());
}

bool QSystemBasicSettings::IsModified()
{
    // The experience plan is not compared.
    return m_bindings->Differs() || ui->comboLanguage->currentIndex() != m_loadedLanguageIndex ||
           SkinNameOfSelection() != QSystem::GetInstance()->strSkin || MaximumBehaviourDiffers();
}

bool QSystemBasicSettings::ConfirmDeviceTimeChange()
{
    return LxMessageBox::ShowInformation(
               this, tr("Prompt"),
               tr("The operation will change the device time as the PC time. Are you sure to continue?"),
               LxMessageBox::ConfirmCancel) == LxMessageBox::Confirm;
}

bool QSystemBasicSettings::eventFilter(QObject* watched, QEvent* event)
{
    // Space toggles the box as a click does, so the keyboard is asked the same question.
    const bool toggle =
        (event->type() == QEvent::MouseButtonPress &&
         static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) ||
        (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space);
    if (watched == ui->chkAutoCheckTime && toggle) {
        if (!ui->chkAutoCheckTime->isChecked() && !ConfirmDeviceTimeChange())
            return true;
        ui->chkAutoCheckTime->setChecked(!ui->chkAutoCheckTime->isChecked());
        return true;
    }
    if ((event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) &&
        (watched == ui->comboLanguage || watched == ui->comboVoice || watched == ui->comboLanguageImport))
        sizeLanguageList(static_cast<QComboBox*>(watched));
    return QWidget::eventFilter(watched, event);
}

void QSystemBasicSettings::OnChkStateChanged()
{
    ui->timeEdit->setEnabled(ui->chkAutoCheckTime->isChecked());
}

void QSystemBasicSettings::OnCorrentingTime()
{
    if (!ConfirmDeviceTimeChange())
        return;
    QStringList notSet;
    {
        QMutexLocker lock(&m_timeCheckMutex);
        QSystem::GetInstance()->SetDeviceTimeAsLocalPCTime(&notSet);
    }
    // The operator asked for it and waits: say which clocks are still wrong.
    if (!notSet.isEmpty())
        LxMessageBox::ShowInformation(this, tr("Prompt"),
                                      tr("The clock of these devices could not be set to the PC time: %1")
                                          .arg(notSet.join(QStringLiteral(", "))),
                                      LxMessageBox::Close);
}

void QSystemBasicSettings::OnClickUserExperience()
{
    UserExperienceCtrl::GetInstance()->ShowExperiencePlan();
}

int QSystemBasicSettings::getLanguageID()
{
    return QSystem::GetInstance()->getLanguageIDByName(ui->comboLanguage->currentText().toStdString());
}

std::string QSystemBasicSettings::getLanguageName(int iLanID)
{
    return QSystem::GetInstance()->getLanguageNameByID(iLanID);
}

void QSystemBasicSettings::OnClickImportPkg()
{
    if (LxMessageBox::ShowInformation(this, tr("Prompt"),
                                      tr("Import need to restart software. Are you sure to go on?"),
                                      LxMessageBox::ConfirmCancel) != LxMessageBox::Confirm)
        return;
    const QString file =
        LxFileDialog::GetOpenFileName(this, tr("Select File"), m_strPackageDir, tr("Backup file (*.dedata)"));
    if (file.isEmpty())
        return;
    // A FIFO or a link to a device would hang the archiver or never end: refused before anything.
    const QString refusal = LanguagePackageArchive::CheckPackageFile(file);
    if (!refusal.isEmpty()) {
        LxMessageBox::ShowInformation(this, tr("Prompt"), tr("Import Failed!") + QLatin1Char('\n') + refusal,
                                      LxMessageBox::Close);
        return;
    }

    const QString languageName = LanguagePackageArchive::LanguageNameOf(file);
    const QVector<LanguageInfo>& languages = QSystem::GetInstance()->vecLanguageInfo;
    int position = -1;
    for (int i = 0; i < languages.size(); ++i) {
        if (languages[i].strLanguageName == languageName) {
            position = i;
            break;
        }
    }
    if (position < 0) {
        LxMessageBox::ShowInformation(this, tr("Prompt"), tr("Language Mismatch!"), LxMessageBox::Close);
        return;
    }
    if (languages[position].bInstalled == 1 &&
        LxMessageBox::ShowInformation(this, tr("Prompt"),
                                      tr("The language has existed. Are you sure to go on?"),
                                      LxMessageBox::ConfirmCancel) != LxMessageBox::Confirm)
        return;

    QSystem* store = QSystem::GetInstance();
    unZipFileStruct unZipFile;
    unZipFile.strFilePath = file;
    unZipFile.iLanguageID = position + 1;
    // The task must not read widgets, so the language shown now is taken here.
    m_shownLanguageID = getLanguageID();
    m_importInput.strArchiver = store->strLanguageArchiver;
    m_importInput.strPassword = store->strLanguagePackagePassword;
    m_importInput.maxUnpackedBytes = qint64(store->iLanguagePackageMaxMiB) * 1024 * 1024;
    m_importInput.bSwitchDatabase = languages[position].bInstalled == 0;
    m_importOutcome = ImportOutcome();
    RunWithWait(this, [this, unZipFile]() mutable { ImportPkgAndChangeLan(unZipFile); });

    if (!m_importOutcome.bSucceeded) {
        LxMessageBox::ShowInformation(this, tr("Prompt"),
                                      tr("Import Failed!") + QLatin1Char('\n') + m_importOutcome.strError,
                                      LxMessageBox::Close);
        return;
    }

    // Reloaded here, not in the task: the GUI thread reads the store while the task runs.
    store->LoadConfing();
    // The reload reads the saved language; the one shown when the import started stays selected.
    store->iLanguageID = m_shownLanguageID;
    store->iDefaultLanguageID = m_shownLanguageID;

    ui->comboLanguage->clear();
    ui->comboVoice->clear();
    FillLanguageLists();
    sizeLanguageList(ui->comboLanguage);
    sizeLanguageList(ui->comboVoice);
    SelectStoredLanguage();
    store->bLanguageChanged = true;
    bPackageImported = true;

    LxMessageBox::ShowInformation(this, tr("Prompt"), tr("Import Success!"), LxMessageBox::Confirm);
}

void QSystemBasicSettings::ImportPkgAndChangeLan(unZipFileStruct& unZipFile)
{
    // Left in place, the language would count as installed without its data switched: a failed
    // switch undoes the import.
    const auto switchDatabase = [this, &unZipFile]() -> QString {
        if (m_importInput.bSwitchDatabase &&
            QSystem::GetInstance()->ImportLangChangeDB(unZipFile.iLanguageID) != 0)
            return tr("The client's language data cannot be switched.");
        return QString();
    };
    const LanguagePackageArchive::Result unpacked = LanguagePackageArchive::UnZipPackage(
        unZipFile.strFilePath, languagePackageTarget(), m_importInput.strArchiver, m_importInput.strPassword,
        m_importInput.maxUnpackedBytes, switchDatabase);
    if (!unpacked.bSucceeded) {
        m_importOutcome.strError = unpacked.strError;
        return;
    }
    m_importOutcome.bSucceeded = true;
}
