/*
 * Ties the controls of a settings page to fields of the settings store through a list of bindings.
 * The helpers at the top build the bindings whose stored form differs from the shown one: seconds
 * against minutes, a number against two radio buttons, a number against a check box. The
 * constructor fills the lists, builds the bindings and then shows the defaults, in that order,
 * since a selection needs its entries. After that, Load, SaveTo and IsModified only hand a record
 * to the bindings, with QSystem as the record of the running program. The event filter repairs a
 * record length left empty.
 */
#include "QSystemPreviewAndRecordCfg.h"
#include "ui_QSystemPreviewAndRecordCfg.h"

#include "PageBindings.h"

#include "QSystem.h"

#include <QEvent>
#include <QRegExpValidator>

namespace {

// Lengths are stored in seconds and shown in minutes; the replay list and the record length both
// convert with this.
const int kSecondsPerMinute = 60;

// A list bound by position whose out-of-range stored value shows the first entry; no selection
// leaves the field as it is.
PageBinding bindPositionOrFirst(QComboBox* combo, StoreField<int> field)
{
    // With three entries, a stored 7 shows entry 0. The last function compares the shown index
    // with the stored number itself, so that 7 counts as a difference and a save replaces it with
    // 0.
    return MakeBinding(
        combo, field,
        [=](int value) { combo->setCurrentIndex(value >= 0 && value < combo->count() ? value : 0); },
        [=](int stored) { return combo->currentIndex() >= 0 ? combo->currentIndex() : stored; },
        [=](int value) { return combo->currentIndex() != value; });
}

// The record length in whole minutes. An empty field stands for the stored length, so it is
// neither a change nor saved as 0.
PageBinding bindRecordMinutes(QLineEdit* edit, StoreField<int> field)
{
    // The division drops odd seconds: a stored 3600 shows "60", a stored 90 shows "1".
    PageBinding binding = MakeBinding(
        edit, field, [=](int value) { edit->setText(QString::number(value / kSecondsPerMinute)); },
        [=](int stored) {
            // The stored length is handed back unchanged for an empty field, because toInt() on
            // empty text would give 0.
            return edit->text().isEmpty() ? stored : edit->text().toInt() * kSecondsPerMinute;
        },
        [=](int value) {
            // Compared in whole minutes, as shown: a stored 90 against a shown "1" is no change,
            // although a save would write 60.
            return !edit->text().isEmpty() && edit->text().toInt() != value / kSecondsPerMinute;
        });
    // Gives the length as text in minutes, so that it reads like the field: 3600 becomes "60".
    binding.describe = [=](const SystemSettingsRecord& record) {
        return QString::number(field.In(record) / kSecondsPerMinute);
    };
    return binding;
}

// TV-wall mode in two radio buttons: a stored value that is neither leaves them as they are.
PageBinding bindTVWallMode(QRadioButton* tiled, QRadioButton* tour, StoreField<int> field)
{
    // The binding hangs on the first button but reads and sets both. With neither checked, the
    // stored value is kept and no difference is reported.
    PageBinding binding = MakeBinding(
        tiled, field,
        [=](int value) {
            if (value == 0)
                tiled->setChecked(true);
            else if (value == 1)
                tour->setChecked(true);
        },
        [=](int stored) { return tiled->isChecked()  ? 0
                                 : tour->isChecked() ? 1
                                                     : stored; },
        [=](int value) { return (tiled->isChecked() && value != 0) || (tour->isChecked() && value != 1); });
    // The two known modes are described by the captions of their buttons, any other value by its
    // number.
    binding.describe = [=](const SystemSettingsRecord& record) {
        const int value = field.In(record);
        return value == 0 ? tiled->text() : value == 1 ? tour->text() : QString::number(value);
    };
    return binding;
}

// "Default main stream" checked is stream type 0.
PageBinding bindMainStream(QCheckBox* box, StoreField<int> field)
{
    // Any value but 0 clears the box, and a cleared box is saved as 1. A stored 2 therefore counts
    // as a difference, since neither state of the box stands for it.
    PageBinding binding = MakeBinding(
        box, field, [=](int value) { box->setChecked(value == 0); }, [=] { return box->isChecked() ? 0 : 1; },
        [=](int value) { return box->isChecked() ? value != 0 : value != 1; });
    binding.describe = [=](const SystemSettingsRecord& record) { return OnOffText(field.In(record) == 0); };
    return binding;
}

} // namespace

QSystemPreviewAndRecordCfg::QSystemPreviewAndRecordCfg(QWidget* parent)
    : QWidget(parent), ui(new Ui::QSystemPreviewAndRecordCfg)
{
    ui->setupUi(this);
    // Must come before SetDefault below, which can only select entries that exist.
    FillLists();

    // One to four digits, as the tool tip promises.
    ui->editLocalRecordTime->setValidator(
        new QRegExpValidator(QRegExp(QStringLiteral("^[1-9][0-9]{0,3}$")), ui->editLocalRecordTime));
    ui->editLocalRecordTime->setToolTip(tr("1-9999 Minutes"));
    // The validator keeps wrong characters out but lets the field be emptied; eventFilter deals
    // with that when the focus leaves.
    ui->editLocalRecordTime->installEventFilter(this);

    // The number beside each text is what the binding compares and stores, so the texts may change
    // but the numbers may not.
    ui->comboDevTreeType->addItem(tr("Device Tree(By Device)"), 0);
    ui->comboDevTreeType->addItem(tr("Region Tree(By Channel)"), 1);

    // A stored replay length between two entries shows the next longer one, beyond the list the last.
    PageBinding replay = bindComboData(ui->comboReplayTime, &QSystem::iInstantReplayTime);
    // Replaces only how the stored value is shown. The list holds 60, 300, 600, 900, 1800 and 3600
    // seconds: a stored 400 stops at 600, while 5000 passes the loop and keeps the last index. The
    // pointer is captured by value because the function outlives the constructor.
    replay.loadFrom = [combo = ui->comboReplayTime](const SystemSettingsRecord& record) {
        const int stored = record.iInstantReplayTime;
        int index = combo->count() - 1;
        for (int i = 0; i < combo->count() - 1; ++i) {
            if (combo->itemData(i).toInt() >= stored) {
                index = i;
                break;
            }
        }
        combo->setCurrentIndex(index);
    };
    m_bindings.reset(new PageBindings{
        bindPositionOrFirst(ui->comboStreamType, &QSystem::iDefaultStreamType),
        bindPositionOrFirst(ui->comboDecodeType, &QSystem::iDecodeType),
        bindCheck(ui->chkShowIVSRule, &QSystem::bShowIVSRule),
        replay,
        bindCheck(ui->chkResumeLast, &QSystem::bResumeLastPreview),
        bindCheck(ui->chkAutoSave, &QSystem::bSaveDeviceTreeSelection),
        bindRecordMinutes(ui->editLocalRecordTime, &QSystem::iLocalRecordTime),
        bindComboData(ui->comboDevTreeType, &QSystem::iDeviceTreeType),
        bindTVWallMode(ui->rdTiled, ui->rdTour, &QSystem::iTVWallMode),
        bindMainStream(ui->chkDefaultMain, &QSystem::iTVWallStreamType),
    });

    SetDefault();

    // Hidden, not removed: the bindings above still load and save through these controls.
    ui->label_4->hide();
    ui->rdTiled->hide();
    ui->rdTour->hide();
    ui->chkDefaultMain->hide();
}

QSystemPreviewAndRecordCfg::~QSystemPreviewAndRecordCfg()
{
    // Frees only the form's structure; the controls are children of the page and go with it.
    delete ui;
}

void QSystemPreviewAndRecordCfg::FillLists()
{
    // Emptied first, so that the entries added here are the only ones. The text shows minutes and
    // the data holds seconds: 15 goes with 900.
    ui->comboReplayTime->clear();
    for (int minutes : {1, 5, 10, 15, 30, 60})
        ui->comboReplayTime->addItem(QString::number(minutes) + tr("Minutes"), minutes * kSecondsPerMinute);
    // The position is the stored value, here 0 for automatic, 1 for main and 2 for assist stream.
    // A new entry belongs at the end, or stored settings change their meaning.
    ui->comboStreamType->clear();
    ui->comboStreamType->addItems(
        {tr("Auto Stream Type"), QObject::tr("Main Stream"), QObject::tr("Assist Stream")});
    ui->comboDecodeType->clear();
    ui->comboDecodeType->addItems({tr("Soft Decode"), tr("Hardware Decode")});
}

void QSystemPreviewAndRecordCfg::SetDefault()
{
    m_bindings->LoadDefaults();
}

void QSystemPreviewAndRecordCfg::Load()
{
    LoadFrom(*QSystem::GetInstance());
}

void QSystemPreviewAndRecordCfg::LoadFrom(const SystemSettingsRecord& record)
{
    m_bindings->LoadKeepingSecrets(record);
}

void QSystemPreviewAndRecordCfg::SaveTo(SystemSettingsRecord& record) const
{
    m_bindings->Save(record);
}

bool QSystemPreviewAndRecordCfg::Save()
{
    // Changes the store object in memory and writes no file here; nothing in it can fail, hence
    // the fixed result.
    SaveTo(*QSystem::GetInstance());
    return true;
}

bool QSystemPreviewAndRecordCfg::IsModified()
{
    return m_bindings->Differs();
}

bool QSystemPreviewAndRecordCfg::eventFilter(QObject* watched, QEvent* event)
{
    // A record length left incomplete (empty) goes back to the stored one.
    if (watched == ui->editLocalRecordTime && event->type() == QEvent::FocusOut) {
        // A copy, because validate() takes text and position by reference and may change them.
        // Empty text is only "intermediate" for the pattern, so it is replaced by the length in
        // QSystem, even if LoadFrom last showed another record.
        QString text = ui->editLocalRecordTime->text();
        int position = 0;
        if (ui->editLocalRecordTime->validator()->validate(text, position) != QValidator::Acceptable)
            ui->editLocalRecordTime->setText(
                QString::number(QSystem::GetInstance()->iLocalRecordTime / kSecondsPerMinute));
    }
    // The event is passed on in either case, so the field still handles its own loss of focus.
    return QWidget::eventFilter(watched, event);
}
