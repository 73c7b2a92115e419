/*
 * Lets the user assign a sound file to each alarm event, or one global sound to all of them, and
 * hosts the mail settings block beside them. Lists carry sound slot numbers as item data, and a
 * slot number is also the key of its file editor in m_wavEditors, with -1 for the global sound.
 * Changing the checkbox or a list ends in UpdateWavEditor, which works out the key and shows that
 * one editor. Loading fills the editors from a settings record and saving writes their paths back
 * by slot, while mail work is passed to the mail block and EventMailHost.
 */
#include "QSystemEventCfg.h"
#include "ui_QSystemEventCfg.h"

#include "AlarmSchemeCommon.h"
#include "NetApp.h"
#include "PageBindings.h"
#include "QSystem.h"
#include "QSystemFileEditor.h"
#include "QSystemMailHost.h"
#include "SoundPreview.h"

#include <QComboBox>
#include <QStyle>

#include <utility>

namespace {

using EventMailHost = QSystemMailHost<QSystemEventCfg>; // keeps the live event pages
using SlotAndType = std::pair<int, int>;                // sound slot, alarm type

// The order here is the order shown in the channel list. Slots must stay distinct across all the
// event tables, since the editors of every list share one map keyed by slot.
QVector<SlotAndType> channelEvents()
{
    QVector<SlotAndType> events{{0, 1},    {1, 6},    {2, 3},    {3, 4},     {4, 5},     {5, 21},   {6, 22},
                                {7, 10},   {16, 302}, {17, 303}, {18, 665},  {19, 305},  {20, 577}, {21, 326},
                                {11, 30},  {12, 29},  {14, 34},  {23, 1001}, {25, 1002}, {40, 893}, {33, 307},
                                {34, 311}, {35, 309}, {36, 578}, {98, 24},   {78, 179},  {79, 180}, {80, 181},
                                {81, 101}, {82, 103}, {83, 119}};
    // Consecutive slots map to consecutive alarm types: slot 84 gives 168, slot 90 gives 174 and
    // slot 93 gives 177.
    for (int slot = 84; slot <= 93; ++slot)
        events.append({slot, slot - 84 + 168});
    events += {{94, 183},  {95, 184},  {96, 178},  {97, 189},  {99, 120},  {100, 164}, {101, 123}, {102, 124},
               {103, 131}, {104, 132}, {105, 133}, {106, 128}, {107, 125}, {108, 161}, {109, 162}, {110, 166},
               {111, 163}, {112, 167}, {113, 185}, {114, 186}, {115, 187}, {116, 105}, {117, 108}, {118, 109},
               {119, 116}, {120, 113}, {121, 107}, {122, 110}, {123, 141}, {124, 142}};
    // The same scheme with another base: slot 125 gives 148 and slot 137 gives 160.
    for (int slot = 125; slot <= 137; ++slot)
        events.append({slot, slot - 125 + 148});
    events.append({138, 182});
    return events;
}

const QVector<SlotAndType> kAlarmEvents{{15, 2}};
const QVector<SlotAndType> kDeviceEvents{{42, 12}, {43, 8}, {44, 7}, {45, 14}, {10, 28}, {8, 31}};
const QVector<SlotAndType> kTPCDeviceEvents{{46, 36}};

// The alarm type only supplies the visible name; the slot is what stays in the item data and is
// read back later to find the editor.
void fill(QComboBox* combo, const QVector<SlotAndType>& events)
{
    for (const SlotAndType& event : events)
        combo->addItem(AlarmSchemeCommon::GetAlarmNameByType(event.second, false, 0), event.first);
}

// Hands over addresses of the store's own members, not copies, so they hold only as long as the
// QSystem instance does.
QSystemMailFields eventMailFields()
{
    QSystem* store = QSystem::GetInstance();
    QSystemMailFields fields;
    fields.bEnable = &store->bSMTPEnable;
    fields.strServer = &store->strSMTPServer;
    fields.iPort = &store->iSMTPPort;
    fields.strUser = &store->strSMTPUser;
    fields.strPassword = &store->strSMTPPassword;
    fields.strSender = &store->strSMTPSender;
    fields.lstReceivers = &store->lstSMTPReceivers;
    fields.iEncryptType = &store->iSMTPEncryptType;
    fields.iSendInterval = &store->iSMTPSendInterval;
    fields.strCAFile = &store->strSMTPCAFile;
    fields.bVerifyCertificate = &store->bSMTPVerifyCertificate;
    return fields;
}

} // namespace

QSystemEventCfg::QSystemEventCfg(QWidget* parent) : QWidget(parent), ui(new Ui::QSystemEventCfg)
{
    ui->setupUi(this);
    resize(528, 600);
    ui->btnWav->setIcon(style()->standardIcon(QStyle::SP_MediaPlay));

    connect(ui->chkGlobalWav, &QCheckBox::stateChanged, this, &QSystemEventCfg::OnShowEventFilter);
    connect(ui->btnWav, &QPushButton::clicked, this, &QSystemEventCfg::OnPlayWavBtnClicked);
    for (QComboBox* combo :
         {static_cast<QComboBox*>(ui->comboEventClass), static_cast<QComboBox*>(ui->comboEventChannel),
          static_cast<QComboBox*>(ui->comboEventAlarm), static_cast<QComboBox*>(ui->comboEventDevice),
          static_cast<QComboBox*>(ui->comboTPCEventDevice)})
        connect(combo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                &QSystemEventCfg::OnWavSelectionChanged);

    // The lists must be filled before the editors are made, because CreateWavEditors reads the
    // slots from their item data.
    FillEventLists();
    CreateWavEditors();
    m_bindings = std::make_unique<PageBindings>(PageBindings{
        bindCheck(ui->chkLoop, &QSystem::bAlarmWavLoop), bindCheck(ui->chkGlobalWav, &QSystem::bGlobalWav)});

    EventMailHost::SetUp(this, ui->mailBlock, eventMailFields());

    ShownBy(m_wavEditors.value(-1), &QSystem::strGlobalWavPath);
    ShownBy(ui->comboCotainer, &QSystem::strEventWavPath);
    ShownBy(findChild<QWidget*>(QStringLiteral("edtReciver1")), &QSystem::lstSMTPReceivers);

    SetDefault();
    // Set by hand, because stateChanged fires only when the checkbox really changes; defaults
    // equal to the form's initial state would leave the visibility untouched.
    ui->comboCotainer->setVisible(!ui->chkGlobalWav->isChecked());
    UpdateWavEditor();

    // Joined last, when the page is complete, and left first in the destructor, so a half-built or
    // half-destroyed page is never among the live ones.
    EventMailHost::Enter(this);
}

QSystemEventCfg::~QSystemEventCfg()
{
    EventMailHost::Leave(this);
    if (m_previewSound) {
        StopSoundPreview(m_previewSound);
        delete m_previewSound;
    }
    delete ui;
}

// The order of the class names fixes the indexes tested in OnWavSelectionChanged and
// UpdateWavEditor: 0 channel, 1 external, 2 device.
void QSystemEventCfg::FillEventLists()
{
    ui->comboEventClass->addItems({tr("Channel Event"), tr("External Event"), tr("Device Event")});
    fill(ui->comboEventChannel, channelEvents());
    fill(ui->comboEventAlarm, kAlarmEvents);
    fill(ui->comboEventDevice, kDeviceEvents);
    fill(ui->comboTPCEventDevice, kTPCDeviceEvents);
}

// The editor is a child of wndWavs, which therefore deletes it. It starts hidden because all
// editors share one layout and ShowWavEditor reveals the one needed.
QSystemFileEditor* QSystemEventCfg::NewWavEditor(const QString& soundDir)
{
    auto* editor = new QSystemFileEditor(ui->wndWavs);
    editor->hide();
    ui->wndWavs->layout()->addWidget(editor);
    editor->SetOpenFileMode();
    editor->SetFilter(tr("Wav Files") + QStringLiteral(" (*.wav)"));
    editor->SetCaption(tr("Select A Wav File"));
    editor->SetStartDirectory(soundDir);
    editor->ApplySettings();
    return editor;
}

void QSystemEventCfg::CreateWavEditors()
{
    const QString soundDir = QGetSoundDirPath();
    for (const QComboBox* combo :
         {static_cast<QComboBox*>(ui->comboEventChannel), static_cast<QComboBox*>(ui->comboEventAlarm),
          static_cast<QComboBox*>(ui->comboEventDevice), static_cast<QComboBox*>(ui->comboTPCEventDevice)}) {
        // A slot occurring twice would replace the earlier map entry, leaving that first editor in
        // the layout with no way to reach it.
        for (int i = 0; i < combo->count(); ++i)
            m_wavEditors.insert(combo->itemData(i).toInt(), NewWavEditor(soundDir));
    }
    m_wavEditors.insert(-1, NewWavEditor(soundDir));
    // Made after the form: Tab reaches them where they stand, between the lists and the play button.
    QWidget* before = ui->comboTPCEventDevice;
    // Each editor is chained after the previous one, so the tab order follows the map's iteration
    // order.
    for (QSystemFileEditor* editor : qAsConst(m_wavEditors)) {
        QWidget::setTabOrder(before, editor);
        before = editor;
    }
    QWidget::setTabOrder(before, ui->btnWav);
}

// Resets the two checkboxes and the list selections; sound paths and mail fields are not touched
// here.
void QSystemEventCfg::SetDefault()
{
    m_bindings->LoadDefaults();
    ui->comboEventClass->setCurrentIndex(0);
    ui->comboEventAlarm->setCurrentIndex(0);
    ui->comboEventChannel->setCurrentIndex(0);
    ui->comboEventDevice->setCurrentIndex(0);
    ui->comboTPCEventDevice->setCurrentIndex(0);
}

void QSystemEventCfg::OnShowEventFilter()
{
    ui->comboCotainer->setVisible(!ui->chkGlobalWav->isChecked());
    UpdateWavEditor();
}

void QSystemEventCfg::OnWavSelectionChanged()
{
    // All five lists share this slot, so the sender tells which one changed; a direct call has no
    // sender and returns below.
    auto* combo = qobject_cast<QComboBox*>(sender());
    // isHidden is true only for a widget hidden explicitly, so the test also works before the page
    // itself is on screen.
    if (ui->chkGlobalWav->isChecked() || !combo || combo->currentIndex() < 0 || combo->isHidden() ||
        ui->comboEventClass->isHidden())
        return;
    if (combo == ui->comboEventClass) {
        QComboBox* subLists[] = {ui->comboEventChannel, ui->comboEventAlarm, ui->comboEventDevice,
                                 ui->comboTPCEventDevice};
        for (QComboBox* subList : subLists)
            subList->hide();
        // "External Event" has a single alarm type, so its list is never offered.
        switch (combo->currentIndex()) {
        case 0:
            ui->comboEventChannel->show();
            break;
        case 2:
            ui->comboEventDevice->show();
            break;
        case 3:
            ui->comboTPCEventDevice->show();
            break;
        default:
            break;
        }
    }
    UpdateWavEditor();
}

// Derives the key from the current selection: -1 when the global sound is ticked, otherwise the
// slot of the chosen event. With "Device Event" and its first entry selected, the key is 42.
void QSystemEventCfg::UpdateWavEditor()
{
    int key = -1;
    if (!ui->chkGlobalWav->isChecked()) {
        const QComboBox* subList = nullptr;
        switch (ui->comboEventClass->currentIndex()) {
        case 0:
            subList = ui->comboEventChannel;
            break;
        case 1:
            subList = ui->comboEventAlarm;
            break;
        case 2:
            subList = ui->comboEventDevice;
            break;
        case 3:
            subList = ui->comboTPCEventDevice;
            break;
        default:
            return;
        }
        // A list without a selection falls back to slot 0.
        key = subList->currentIndex() < 0 ? 0 : subList->currentData().toInt();
    }
    ShowWavEditor(key);
}

void QSystemEventCfg::ShowWavEditor(int key)
{
    // An unknown key leaves the current editor in place instead of hiding them all.
    if (!m_wavEditors.contains(key))
        return;
    for (auto it = m_wavEditors.cbegin(); it != m_wavEditors.cend(); ++it)
        it.value()->setVisible(it.key() == key);
}

void QSystemEventCfg::OnPlayWavBtnClicked()
{
    // A running preview is stopped and freed first, so pressing the button again starts over
    // rather than playing two sounds at once.
    if (m_previewSound) {
        StopSoundPreview(m_previewSound);
        delete m_previewSound;
        m_previewSound = nullptr;
    }
    // ShowWavEditor leaves one editor unhidden, so the first match is the sound currently
    // selected.
    for (const QSystemFileEditor* editor : qAsConst(m_wavEditors)) {
        if (editor->isHidden())
            continue;
        // A missing file or no sound device just stays silent. A stored path is relative to the
        // sound folder, not to the working directory.
        m_previewSound = PlaySoundPreview(QSystem::ResolveSoundPath(editor->Text()), this);
        return;
    }
}

void QSystemEventCfg::Load()
{
    m_bindings->Load();
    ShowSounds(*QSystem::GetInstance());
    ui->mailBlock->Load();
    // Run explicitly because loading may leave the checkbox unchanged, in which case no signal
    // would refresh the editor.
    UpdateWavEditor();
}

void QSystemEventCfg::LoadFrom(const SystemSettingsRecord& record)
{
    m_bindings->LoadKeepingSecrets(record);
    ShowSounds(record);
    ui->mailBlock->LoadFrom(record);
    UpdateWavEditor();
}

// Sound paths by hand: the slots share one list, and an editor's text is replaced only when it
// differs.
void QSystemEventCfg::ShowSounds(const SystemSettingsRecord& record)
{
    // Dereferenced without a check: the -1 entry exists from CreateWavEditors onwards.
    m_wavEditors.value(-1)->SetText(record.strGlobalWavPath);
    for (int slot = 0; slot < SystemSettingsRecord::kEventWavSlots; ++slot) {
        // A record with fewer entries than slots yields an empty string, which clears the editor.
        if (QSystemFileEditor* editor = m_wavEditors.value(slot))
            editor->SetText(record.strEventWavPath.value(slot));
    }
}

void QSystemEventCfg::SaveTo(SystemSettingsRecord& record) const
{
    m_bindings->Save(record);
    // Stored relative to the sound folder; slots without an editor keep their value.
    record.strGlobalWavPath = QSystem::MakeRelativeSoundPath(m_wavEditors.value(-1)->Text());
    // Padded to full length first, since the assignment by index below needs an existing element.
    while (record.strEventWavPath.size() < SystemSettingsRecord::kEventWavSlots)
        record.strEventWavPath.append(QString());
    for (int slot = 0; slot < SystemSettingsRecord::kEventWavSlots; ++slot) {
        if (const QSystemFileEditor* editor = m_wavEditors.value(slot))
            record.strEventWavPath[slot] = QSystem::MakeRelativeSoundPath(editor->Text());
    }
    ui->mailBlock->SaveTo(record);
}

bool QSystemEventCfg::Save()
{
    // Both mail calls come before SaveTo, while the store still holds the old values; afterwards
    // the previous send interval would be overwritten.
    ui->mailBlock->HandOverConfig();
    ui->mailBlock->NoticeIntervalChange();
    SaveTo(*QSystem::GetInstance());
    return true;
}

bool QSystemEventCfg::IsModified()
{
    if (m_bindings->Differs())
        return true;
    // In the form Save stores, so that a file browsed in the sound folder is no change once saved.
    const QSystem* store = QSystem::GetInstance();
    if (QSystem::MakeRelativeSoundPath(m_wavEditors.value(-1)->Text()) != store->strGlobalWavPath)
        return true;
    for (int slot = 0; slot < SystemSettingsRecord::kEventWavSlots; ++slot) {
        const QSystemFileEditor* editor = m_wavEditors.value(slot);
        // A slot past the end of the stored list compares as empty, so a short list alone does not
        // count as a change.
        if (editor && QSystem::MakeRelativeSoundPath(editor->Text()) != store->strEventWavPath.value(slot))
            return true;
    }
    return ui->mailBlock->IsModified();
}

bool QSystemEventCfg::Validate()
{
    return EventMailHost::Validate(this, ui->mailBlock);
}

bool QSystemEventCfg::CheckSMTPParam()
{
    return ui->mailBlock->CheckSMTPParam();
}

void QSystemEventCfg::FillMailConfig(tagSMTPConfig& config)
{
    ui->mailBlock->FillMailConfig(config);
}

QStringList QSystemEventCfg::GetReceiverList() const
{
    return ui->mailBlock->GetReceiverList();
}

void QSystemEventCfg::ShowSetMailError(int code)
{
    ui->mailBlock->ShowSetMailError(code);
}

// The callback receives its context only through pUser, so the result goes to EventMailHost, which
// keeps the live pages.
int QSystemEventCfg::SMTPTestCallBack(int iCode, const char* szText, void* pUser)
{
    return EventMailHost::ForwardResult(iCode, szText, pUser);
}
