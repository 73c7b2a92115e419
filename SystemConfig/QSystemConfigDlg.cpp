/*
 * Builds one scrolling window out of the settings pages and carries an apply from their controls
 * to the settings files. InitLayout makes the buttons, pages and pieces in table order, so one
 * index stands for a page in m_buttons, m_pages and m_pieces alike. OnApply validates, lets the
 * pages save into the shared QSystem store, and emits SgnOnSaveSystemCfg, whose slot writes the
 * files; a failure past validation ends in PutBack. Beside this runs the change list: edits start
 * a timer that compares the pages with a baseline, which is taken after a load or a successful
 * apply.
 */
#include "QSystemConfigDlg.h"
#include "ui_QSystemConfigView.h"

#include "ISettingsRecordView.h"
#include "ISystemConfigIO.h"
#include "PageBindings.h"
#include "QSettingsChangesView.h"
#include "QSettingsHistoryDlg.h"
#include "QSystemAttendance.h"
#include "QSystemAttendenceCfg.h"
#include "QSystemBasicSettings.h"
#include "QSystemConfigPiece.h"
#include "QSystemConfigSearch.h"
#include "QSystemConfigSkin.h"
#include "QSystemEventCfg.h"
#include "QSystemFilepathCfg.h"
#include "QSystemPolicyLocks.h"
#include "QSystemPreviewAndRecordCfg.h"
#include "QSystemRestoreBackup.h"
#include "SettingLabel.h"

#include <CResourceManager.h>
#include <ClientAutoStart.h>
#include <CommonFun.h>
#include <LxComboBox.h>
#include <LxCustomEvent.h>
#include <LxMessageBox.h>
#include <LxMessageNotify.h>
#include <LxSingleton.h>
#include <NetApp.h>
#include <QCommon.h>
#include <QNoFocusItemDelegate.h>
#include <QRecoverSubWndBase.h>
#include <QSystem.h>
#include <SettingsAudit.h>
#include <SettingsDeclarations.h>
#include <SettingsHistory.h>
#include <SettingsPolicy.h>
#include <UserExperienceCtrl.h>

#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QGuiApplication>
#include <QHash>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QPropertyAnimation>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <QtDebug>

#include <algorithm>
#include <iterator>

namespace {

const int kScrollDurationMs = 300;
// Sent by NotifyMainWgtClose to the topmost parent window.
const int kCloseMainWindowMessage = 102;
const int kRecoverModuleIndex = 22;
// A CollectRecover query is answered only while the store's iInitialPage has this value.
const int kRecoverInitialPage = 4;
const int kNavigationButtonHeight = 80;
// A label or navigation button whose setting (or page) has a change the skin marks.
const char kSettingChanged[] = "settingChanged";

// A page type the table can name in one line.
template <typename Page> QWidget* MakePage()
{
    // Made without a parent; AddPieceCfg puts the page into its piece, and InitLayout deletes a
    // widget it refuses.
    return new Page;
}

LxMessageNotify* Notifier()
{
    return LxSingleton<LxMessageNotify>::Instance();
}

// What the change of a remembered store value sets off when the settings are saved.
enum class SaveEffect
{
    AutoStart,
    ResourceManager,
};

using StoreMember =
    std::variant<bool SystemSettingsRecord::*, int SystemSettingsRecord::*, QString SystemSettingsRecord::*>;

// One row ties a store member to the effect its change has. The row's position is also the
// position of its value in the remembered vector.
struct RememberedField
{
    SaveEffect effect;
    StoreMember member;
};

// The store values an apply remembers: one table for taking them and comparing against them.
const RememberedField kRememberedFields[] = {
    {SaveEffect::AutoStart, &SystemSettingsRecord::bAutoStart},
    {SaveEffect::ResourceManager, &SystemSettingsRecord::strPicturePath},
    {SaveEffect::ResourceManager, &SystemSettingsRecord::strRecordPath},
    {SaveEffect::ResourceManager, &SystemSettingsRecord::bTimingClear},
    {SaveEffect::ResourceManager, &SystemSettingsRecord::iPicSaveDays},
    {SaveEffect::ResourceManager, &SystemSettingsRecord::bCirculateClear},
    {SaveEffect::ResourceManager, &SystemSettingsRecord::iCirculateClearPercent},
};
constexpr int kRememberedCount = int(std::size(kRememberedFields));

// The settings files, one store operation each, in the order a save writes them. Plain
// functions: GCC's bounds check misreads an index into an array of member-function pointers.
using SettingsWrite = bool (*)(QSystem*);
// The position in this array is also the position in m_written, so PutBack can repeat exactly the
// writes that a save reached.
const SettingsWrite kSettingsWrites[] = {[](QSystem* store) { return store->WriteNorConfig(); },
                                         [](QSystem* store) { return store->WriteFileConfig(); },
                                         [](QSystem* store) { return store->WriteAlarmConfig(); }};

// The same type as the dialog's RememberedValue.
using StoreValue = std::variant<bool, int, QString>;

// The visit picks the member pointer's type, so a bool, int or string comes back as the matching
// alternative of StoreValue.
StoreValue ValueInStore(const StoreMember& member)
{
    return std::visit([](auto field) -> StoreValue { return QSystem::GetInstance()->*field; }, member);
}

// Takes only the rows of the given effect; resizing keeps the values already remembered for the
// other one, so the two can be refreshed at different times.
void RememberFields(QVector<StoreValue>& remembered, SaveEffect effect)
{
    remembered.resize(kRememberedCount);
    for (int i = 0; i < kRememberedCount; ++i) {
        if (kRememberedFields[i].effect == effect)
            remembered[i] = ValueInStore(kRememberedFields[i].member);
    }
}

// True at the first row of the effect whose store value differs from the remembered one. A vector
// too short to hold the row counts as changed, so values never remembered set off their effect.
bool ChangedSinceRemembered(const QVector<StoreValue>& remembered, SaveEffect effect)
{
    for (int i = 0; i < kRememberedCount; ++i) {
        if (kRememberedFields[i].effect == effect &&
            (i >= remembered.size() || remembered.at(i) != ValueInStore(kRememberedFields[i].member)))
            return true;
    }
    return false;
}

// A page's button in the navigation column, below the ones before it and above the spacer
// that keeps them at the top; the skin's rules for the column's buttons style it.
QPushButton* AddNavigationButton(QWidget* column, QBoxLayout* layout, const QString& name,
                                 const QString& text)
{
    auto* button = new QPushButton(text, column);
    button->setObjectName(name);
    button->setFixedHeight(kNavigationButtonHeight);
    button->setFocusPolicy(Qt::NoFocus);
    button->setCheckable(true);
    // The layout's last item must be the spacer: with three items the button goes to index 2,
    // which pushes the spacer to index 3.
    layout->insertWidget(layout->count() - 1, button);
    return button;
}

// In a QDialog every push button is auto-default, so Return in any field would press one
// (Apply, or whichever page button came first). Only a click or Space on a button acts.
void ClearDefaultButtons(QWidget* dialog)
{
    // Reaches only the buttons that exist at the time of the call, which is why open() calls it
    // again.
    const QList<QPushButton*> buttons = dialog->findChildren<QPushButton*>();
    for (QPushButton* button : buttons) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
}

} // namespace

QSystemConfigDlg::QSystemConfigDlg(QWidget* parent) : QSystemConfigDlg(parent, DefaultPages()) {}

// The page table comes from the caller, so the dialog can be built with other pages than
// DefaultPages().
QSystemConfigDlg::QSystemConfigDlg(QWidget* parent, const QVector<QSystemConfigPageEntry>& pages)
    : LxDialog(parent, Qt::WindowFlags()), ui(new Ui::QSystemConfigView), m_pageTable(pages)
{
    ui->setupUi(GetCentralWidget());
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);

    // The object name has to be set first, because the skin's folder and file name are both built
    // from it.
    setObjectName(QStringLiteral("SystemConfigUI"));
    QString styleSheet;
    const QString skinFile =
        UICommonMdl::CommonFun::GetSkinPath(objectName(), objectName() + QStringLiteral(".qss"));
    UICommonMdl::CommonFun::loadStyleSheet(skinFile, styleSheet);
    // The skin must exist before Init, since InitLayout applies it to the finished pages.
    m_skin = new QSystemConfigSkin(styleSheet, this);

    Init();
    SetTitleHide(true);
}

QSystemConfigDlg::~QSystemConfigDlg()
{
    // Frees only the struct of pointers; the widgets it names are children of the dialog and go
    // with it.
    delete ui;
}

QVector<QSystemConfigPageEntry> QSystemConfigDlg::DefaultPages()
{
    // The order of the rows is the order of the pages on screen and of their indexes. Headers are
    // stored untranslated and pass through tr() in InitLayout, so their context must stay
    // QSystemConfigDlg.
    QVector<QSystemConfigPageEntry> pages;
    pages.append({QStringLiteral("btnBasicSettings"), QT_TRANSLATE_NOOP("QSystemConfigDlg", "Basic Setting"),
                  &MakePage<QSystemBasicSettings>});
    // The one row that names a solution: the page is left out when UserExperienceCtrl does not
    // enable it.
    pages.append({QStringLiteral("btnPreviewAndRecord"),
                  QT_TRANSLATE_NOOP("QSystemConfigDlg", "Monitor Setting"),
                  &MakePage<QSystemPreviewAndRecordCfg>, UserExperienceCtrl::MonitorSolution});
    pages.append({QStringLiteral("btnEvent"), QT_TRANSLATE_NOOP("QSystemConfigDlg", "Event"),
                  &MakePage<QSystemEventCfg>});
    pages.append({QStringLiteral("btnFilePath"), QT_TRANSLATE_NOOP("QSystemConfigDlg", "File Path"),
                  &MakePage<QSystemFilepathCfg>});
    pages.append({QStringLiteral("btnDataManagement"),
                  QT_TRANSLATE_NOOP("QSystemConfigDlg", "Data Management"), &MakePage<QSystemAttendance>});
    pages.append({QStringLiteral("btnAttendenceConfig"),
                  QT_TRANSLATE_NOOP("QSystemConfigDlg", "Attendence Setting"),
                  &MakePage<QSystemAttendenceCfg>});
    pages.append({QStringLiteral("btnRestoreBackup"),
                  QT_TRANSLATE_NOOP("QSystemConfigDlg", "Restore and Backup"),
                  &MakePage<QSystemRestoreBackup>});
    return pages;
}

void QSystemConfigDlg::Init()
{
    InitLayout();

    // Pages were built in table order, so button i belongs to frame i.
    const QList<QPushButton*> navigation = ui->leftWnd->findChildren<QPushButton*>();
    // Hides the column's buttons that have no page, such as those of a page whose solution is not
    // enabled.
    for (QPushButton* button : navigation)
        button->setVisible(m_buttons.contains(button));
    for (QPushButton* button : qAsConst(m_buttons))
        button->installEventFilter(this);
    // No scroll has happened yet that would mark the first page's button as the current one.
    if (!m_buttons.isEmpty())
        m_buttons.first()->setChecked(true);

    connect(ui->scrollArea->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &QSystemConfigDlg::OnScroll);
    connect(ui->btnCancel, &QPushButton::clicked, this, &QSystemConfigDlg::OnCancel);
    connect(ui->btnApply, &QPushButton::clicked, this, &QSystemConfigDlg::OnApply);
    connect(ui->btnOk, &QPushButton::clicked, this, &QSystemConfigDlg::OnSave);
    connect(ui->btnSettingsHistory, &QPushButton::clicked, this, &QSystemConfigDlg::OnSettingsHistory);
    // The connection must be direct: OnApply reads m_bPersisted right after the emit and needs the
    // slot to have finished by then.
    connect(this, &QSystemConfigDlg::SgnOnSaveSystemCfg, this, &QSystemConfigDlg::OnSaveSystemConfig,
            Qt::DirectConnection);
    connect(ui->btnShowChanges, &QPushButton::clicked, this, &QSystemConfigDlg::OpenChangesView);
    connect(ui->btnRestoreAllDefaults, &QPushButton::clicked, this, &QSystemConfigDlg::OnRestoreAllDefaults);
    for (int i = 0; i < m_pieces.size(); ++i)
        connect(m_pieces.at(i), &QSystemConfigPiece::RestoreDefaultsClicked, this,
                [this, i] { RestoreDefaults(i); });

    // The order matters from here on. Pages are filled first, then the store values and the
    // baseline are taken, and edits are watched last, so that filling the controls does not count
    // as an edit.
    for (ISystemConfigIO* page : qAsConst(m_pages))
        page->Load();
    RememberValues();
    TakeChangeBaseline();
    WatchEdits();
    ui->btnShowChanges->hide();
    connect(QSystemPolicyLocks::Attach(this), &QSystemPolicyLocks::SignalPoliciesApplied, this,
            &QSystemConfigDlg::OnPoliciesApplied);

    ui->btnOk->hide();
    ui->btnCancel->hide();
    // Runs after the pages are built, so that their buttons are covered as well.
    ClearDefaultButtons(this);
    // Owned by the dialog; it works through the field's signals and its own filters.
    new QSystemConfigSearch(ui->editSettingsSearch, ui->scrollArea, m_pieces, m_buttons, this);
}

void QSystemConfigDlg::InitLayout()
{
    // The margins and the spacing enter the scroll arithmetic: IndexToScrollValue,
    // ScrollValueToIndex and UpdateFillerHeight read them back from this layout.
    auto* content = new QVBoxLayout(ui->rightWnd);
    content->setContentsMargins(40, 18, 18, 18);
    content->setSpacing(18);

    for (const QSystemConfigPageEntry& entry : qAsConst(m_pageTable)) {
        // Every row has its button; Init hides those of the pages not offered.
        auto* button = ui->leftWnd->findChild<QPushButton*>(entry.strButtonName, Qt::FindDirectChildrenOnly);
        if (!button)
            button =
                AddNavigationButton(ui->leftWnd, ui->leftLayout, entry.strButtonName, tr(entry.szHeader));
        // A row with solution 0 is offered without asking. A skipped row adds nothing to the
        // lists, so the indexes count offered pages and not table rows.
        if (entry.iRequiredSolution != 0 &&
            !UserExperienceCtrl::GetInstance()->SolutionEnable(entry.iRequiredSolution))
            continue;
        // Two rows with one button name would make the button stand for two pages; the first row
        // keeps it.
        if (m_buttons.contains(button)) {
            qWarning("QSystemConfigDlg: no free navigation button \"%s\"; page skipped",
                     qPrintable(entry.strButtonName));
            continue;
        }
        QWidget* widget = entry.create ? entry.create() : nullptr;
        // A row without a factory leaves widget null, the cast then gives null too, and the row is
        // refused like a widget that is no settings page.
        auto* page = dynamic_cast<ISystemConfigIO*>(widget);
        if (!page) {
            qWarning("QSystemConfigDlg: page for \"%s\" is not a settings page; skipped",
                     qPrintable(entry.strButtonName));
            delete widget;
            continue;
        }
        // The restore page cannot restart the client itself while it sits in this dialog, so its
        // request takes the same way as a confirmed language or skin change.
        if (auto* restore = qobject_cast<QSystemRestoreBackup*>(widget))
            connect(restore, &QSystemRestoreBackup::SignalRestartForRestore, this,
                    &QSystemConfigDlg::NotifyMainWgtClose);
        // The three lists grow together, and only once the page is accepted. An append to just one
        // of them would shift each later page against its button.
        m_buttons.append(button);
        m_pages.append(page);
        AddPieceCfg(tr(entry.szHeader), widget);
        // Restoring defaults loads a record into the page, which needs ISettingsRecordView.
        m_pieces.last()->SetRestoreOffered(dynamic_cast<ISettingsRecordView*>(widget) != nullptr);
        // Known to the skin before it styles the column, so that its rule for a changed page applies.
        button->setProperty(kSettingChanged, false);
    }

    // Applied once here, when the pages are in place, instead of page by page.
    m_skin->Apply(this);
    QSystemConfigPiece::AlignLabelColumns(m_pieces);
    // The function below may be kept by a combo box and run later, so it holds the skin weakly and
    // leaves the list unstyled if the skin is gone.
    QPointer<QSystemConfigSkin> skin = m_skin;
    const auto setUpPopup = [skin](QComboBox* combo) {
        auto* list = new QListView(combo);
        list->setItemDelegate(new QNoFocusItemDelegate(list));
        combo->setView(list);
        if (skin)
            skin->ApplyToPopup(list);
    };
    const QList<QComboBox*> combos = ui->scrollArea->findChildren<QComboBox*>();
    for (QComboBox* combo : combos) {
        // An LxComboBox is handed the function to keep; the other combo boxes get their list view
        // at once.
        if (auto* lazy = qobject_cast<LxComboBox*>(combo))
            lazy->SetPopupSetup(setUpPopup);
        else
            setUpPopup(combo);
    }

    // The filler has to stay the last item of the layout, directly after the last piece, because
    // UpdateFillerHeight finds both by counting from the end.
    auto* filler = new QWidget;
    filler->setFixedSize(1, 1);
    content->addWidget(filler);
    // The filler's height depends on the height of the view and of the last piece, so both are
    // watched for resizing.
    ui->scrollArea->installEventFilter(this);
    if (!m_pieces.isEmpty())
        m_pieces.last()->installEventFilter(this);
}

void QSystemConfigDlg::AddPieceCfg(const QString& title, QWidget* page)
{
    // Adding the piece to the layout of rightWnd gives it its parent. InitLayout must have created
    // that layout before.
    auto* piece = new QSystemConfigPiece;
    piece->SetHeader(title);
    piece->SetPage(page);
    ui->rightWnd->layout()->addWidget(piece);
    m_pieces.append(piece);
}

void QSystemConfigDlg::InitDisplayPos()
{
    const int width = 800;
    const int height = 650;
    // Centred in the virtual desktop, which spans the screens joined to the primary one. A desktop
    // of 1920 by 1080 gives the position 560, 215; without a screen the result is 0, 0.
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QSize desktop = screen ? screen->virtualSize() : QSize(width, height);
    setGeometry((desktop.width() - width) / 2, (desktop.height() - height) / 2, width, height);
}

int QSystemConfigDlg::IndexToScrollValue(int index)
{
    // An index without a page gives -1, as does a content area that has no height yet.
    if (index < 0 || index >= m_pieces.size())
        return -1;
    const QScrollBar* bar = ui->scrollArea->verticalScrollBar();
    const int minimum = bar->minimum();
    if (index == 0)
        return minimum;
    const int contentHeight = ui->rightWnd->height();
    if (contentHeight == 0)
        return -1;
    const int spacing = ui->rightWnd->layout()->spacing();
    // The bar's range plus one page step stands for the whole content. With minimum 0, maximum
    // 2400 and a page step of 600 the total is 3000; in content 3000 high, a piece at y 918 with
    // spacing 18 gives 900 * 3000 / 3000 = 900, which leaves the gap above the piece visible.
    const int total = bar->pageStep() - minimum + bar->maximum();
    return (m_pieces.at(index)->y() - spacing) * total / contentHeight;
}

int QSystemConfigDlg::ScrollValueToIndex(int value)
{
    // The inverse of IndexToScrollValue: it names the last page whose top, less the spacing, has
    // been reached. No pages or an empty scroll range give -1.
    if (m_pieces.isEmpty())
        return -1;
    const QScrollBar* bar = ui->scrollArea->verticalScrollBar();
    const int total = bar->pageStep() - bar->minimum() + bar->maximum();
    if (total < 1)
        return -1;
    if (m_pieces.size() == 1)
        return 0;
    const int position = ui->rightWnd->height() * value / total;
    const int spacing = ui->rightWnd->layout()->spacing();
    // Searched from the bottom up, so the first hit is the lowest page reached. With pieces at y
    // 18, 618 and 1218 and spacing 18, position 600 gives index 1 and position 599 falls through
    // to 0.
    for (int i = m_pieces.size() - 1; i >= 1; --i) {
        if (m_pieces.at(i)->y() - spacing <= position)
            return i;
    }
    return 0;
}

void QSystemConfigDlg::OnScroll(int value)
{
    // The scroll position alone decides which button is checked, whether the move came from the
    // wheel, the bar or a navigation button. An index of -1 unchecks them all.
    const int index = ScrollValueToIndex(value);
    for (int i = 0; i < m_buttons.size(); ++i)
        m_buttons.at(i)->setChecked(i == index);
}

void QSystemConfigDlg::SetScrollValue(int value)
{
    // A second request for the position already being scrolled to leaves the running animation
    // alone, so repeated clicks do not restart it. After a finished scroll the target is -1, and a
    // -1 from IndexToScrollValue is then ignored too.
    if (value == m_iScrollTarget)
        return;
    const QList<QPropertyAnimation*> running =
        findChildren<QPropertyAnimation*>(QString(), Qt::FindDirectChildrenOnly);
    // Two animations on one bar would pull it in different directions. One stopped midway emits no
    // finished signal, so OnScrollFinished would not remove it and it is deleted here.
    for (QPropertyAnimation* animation : running) {
        animation->stop();
        delete animation;
    }
    m_iScrollTarget = value;
    QScrollBar* bar = ui->scrollArea->verticalScrollBar();
    auto* animation = new QPropertyAnimation(bar, "value", this);
    animation->setDuration(kScrollDurationMs);
    // Starts from where the bar stands now, so a scroll that replaces another one continues
    // without a jump.
    animation->setStartValue(bar->value());
    animation->setEndValue(value);
    connect(animation, &QPropertyAnimation::finished, this, &QSystemConfigDlg::OnScrollFinished);
    animation->start();
}

void QSystemConfigDlg::OnScrollFinished()
{
    // Frees the target, so the same page can be scrolled to again after the user has moved away
    // from it.
    m_iScrollTarget = -1;
    // Called from the animation's own signal: it may only go once control returns to it.
    if (QObject* animation = sender())
        animation->deleteLater();
}

void QSystemConfigDlg::SetBtnIndex(int index)
{
    if (index >= 0 && index < m_buttons.size())
        SetScrollValue(IndexToScrollValue(index));
}

bool QSystemConfigDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        // The cast gives null for other widgets, and the list holds no null, so those yield -1 and
        // go on to the base class.
        const int index = m_buttons.indexOf(qobject_cast<QPushButton*>(watched));
        if (index >= 0) {
            // The press is swallowed, so the button does not toggle itself; OnScroll checks it
            // when the view gets there.
            SetBtnIndex(index);
            return true;
        }
    }
    // The base class sees the event first, and its answer is returned unchanged: adjusting the
    // filler consumes nothing.
    const bool handled = LxDialog::eventFilter(watched, event);
    if (event->type() == QEvent::Resize &&
        (watched == ui->scrollArea || (!m_pieces.isEmpty() && watched == m_pieces.last())))
        UpdateFillerHeight();
    return handled;
}

// The filler lets the last page scroll up to the top of the view.
void QSystemConfigDlg::UpdateFillerHeight()
{
    QLayout* content = ui->rightWnd->layout();
    const int count = content->count();
    // Without both a piece and the filler there is nothing to measure.
    if (count < 2)
        return;
    QWidget* filler = content->itemAt(count - 1)->widget();
    QWidget* last = content->itemAt(count - 2)->widget();
    if (!filler || !last)
        return;
    // Spacing above the last piece, the piece, spacing, filler and bottom margin together fill the
    // view. A view of 600 with spacing 18, bottom margin 18 and a last piece of 200 gives 600 - 36
    // - 18 - 200 = 346. A piece taller than the view would give a negative height, hence the 0.
    const int height = ui->scrollArea->height() - 2 * content->spacing() -
                       content->contentsMargins().bottom() - last->height();
    filler->setFixedSize(filler->width(), std::max(0, height));
}

void QSystemConfigDlg::SwitchToEventCfg(int delayMs)
{
    QPushButton* event = ui->leftWnd->findChild<QPushButton*>(QStringLiteral("btnEvent"));
    // The index travels to OnMove in a dynamic property. It is -1 when the event page has no
    // button among the offered ones, and SetBtnIndex then does nothing.
    setProperty("dstIndex", m_buttons.indexOf(event));
    QTimer::singleShot(delayMs, this, &QSystemConfigDlg::OnMove);
}

void QSystemConfigDlg::OnMove()
{
    bool ok = false;
    // A property that was never set does not convert, and ok stays false.
    const int index = property("dstIndex").toInt(&ok);
    if (ok)
        SetBtnIndex(index);
}

bool QSystemConfigDlg::CheckIsModified()
{
    // After a failed apply the dialog counts as modified whatever the pages answer, until an apply
    // succeeds or the dialog is opened again.
    return m_bUnapplied || std::any_of(m_pages.cbegin(), m_pages.cend(),
                                       [](ISystemConfigIO* page) { return page->IsModified(); });
}

void QSystemConfigDlg::RememberValues()
{
    RememberFields(m_remembered, SaveEffect::AutoStart);
    RememberFields(m_remembered, SaveEffect::ResourceManager);
}

bool QSystemConfigDlg::OnApply()
{
    // Must come before the pages save: these are the old values against which the autostart entry
    // and the resource manager's data are later compared.
    RememberValues();

    // Every page decides before any saves, so a refusal leaves everything as it was.
    for (int i = 0; i < m_pages.size(); ++i) {
        if (m_pages.at(i)->Validate())
            continue;
        // Whatever has the focus after the page's check gets it back once the scroll has been
        // started.
        QWidget* focus = focusWidget();
        SetScrollValue(IndexToScrollValue(i));
        if (focus)
            focus->setFocus();
        return false;
    }

    // Pages save into the store and hand their mail account to the mail library one after the
    // other; a later step that fails puts both back.
    const SystemSettingsRecord record = *QSystem::GetInstance();
    tagSMTPConfig mail;
    SMTP_GetMailConfig(&mail);

    StartBusy();
    // Emptied before the pages save: if one of them refuses, PutBack finds no file reached and
    // rewrites none.
    m_written.clear();
    // Stops at the first page that refuses; the pages before it have already changed the store,
    // which is why PutBack is needed even then.
    bool applied =
        std::all_of(m_pages.cbegin(), m_pages.cend(), [](ISystemConfigIO* page) { return page->Save(); });
    if (applied) {
        // The slot lowers this flag when a file or the autostart entry cannot be written.
        m_bPersisted = true;
        emit SgnOnSaveSystemCfg();
        applied = m_bPersisted;
    } else {
        // On the other path OnSaveSystemConfig has already ended the busy display.
        EndBusy();
    }

    m_bUnapplied = !applied;
    if (!applied) {
        PutBack(record, mail);
    } else {
        SettingsHistory::Record(SettingsHistory::Source::Apply, record, *QSystem::GetInstance());
        SettingsAudit::Append(SettingsAudit::Source::Apply, record, *QSystem::GetInstance());
        // Only a successful apply moves the baseline, so after a failure the edits are still
        // listed as changes.
        TakeChangeBaseline();
    }
    UpdateChanges();
    return applied;
}

void QSystemConfigDlg::OnSettingsHistory()
{
    // Taken once for the view, which names every setting of every entry.
    QHash<QString, SettingDeclaration> declarations;
    for (const SettingDeclaration& declaration : SettingsDeclarations())
        declarations.insert(declaration.key, declaration);
    // The view is a child of the dialog, so the callbacks that use the dialog do not outlive it.
    // They let the view name a setting, list what a record would change, and apply that record.
    auto* view = new QSettingsHistoryDlg(
        [this, declarations](const QString& key) {
            // A recorded key that is no longer declared gives an empty name.
            const auto declaration = declarations.constFind(key);
            return declaration == declarations.cend() ? QString() : SettingLabelOf(*declaration);
        },
        [this](const SystemSettingsRecord& record) { return ChangesIfShown(record); },
        [this](const SystemSettingsRecord& record) { return RevertTo(record); }, this);
    view->setAttribute(Qt::WA_DeleteOnClose);
    view->setWindowModality(Qt::WindowModal);
    view->open();
}

bool QSystemConfigDlg::RevertTo(const SystemSettingsRecord& record)
{
    // Collected for the notice only. LoadRecord itself replaces the managed values, so the record
    // cannot override them.
    const QStringList managed = ManagedKeysDiffering(record);
    LoadRecord(record);
    if (!managed.isEmpty())
        Notifier()->AddTextNotification(SettingsPolicy::NotChangedNote(managed));
    // A revert is an ordinary apply of the loaded controls, with the same validation and put-back.
    // When it fails, the record's values stay in the controls.
    return OnApply();
}

QStringList QSystemConfigDlg::ChangesIfShown(const SystemSettingsRecord& record)
{
    // The pages show the record for a moment, then what they showed before (passwords are never
    // loaded from a record, so typed ones stay).
    SystemSettingsRecord shown = *QSystem::GetInstance();
    const QVector<SettingsChangeList::Page> pages = ChangePages();
    for (const SettingsChangeList::Page& page : pages) {
        if (page.view)
            page.view->SaveTo(shown);
    }
    LoadRecord(record);
    QStringList lines;
    // Must be read between the two loads, while the controls show the record in question.
    for (const SettingChange& change : PendingChanges())
        lines << SettingsChangeList::LineOf(change);
    LoadRecord(shown);
    return lines;
}

QString QSystemConfigDlg::SettingLabelOf(const SettingDeclaration& declaration) const
{
    // The bound control itself, else the one a page shows by code of its own, in that page: the
    // two mail blocks have controls of the same names.
    const QWidget* control = nullptr;
    // The first bound control with the declaration's key wins, in page order.
    for (ISystemConfigIO* page : m_pages) {
        for (const PageBindings* table : PageBindings::Within(dynamic_cast<QWidget*>(page))) {
            for (const PageBinding& row : table->Rows()) {
                if (!control && row.declaration && row.declaration->key == declaration.key)
                    control = row.control;
            }
        }
    }
    // Settings without a binding row are looked up among the controls that pages show by their own
    // code.
    if (!control)
        control = DeclaredControl(ui->rightWnd, declaration);
    // An empty result means that no offered page has a control for the setting; a control without
    // a label gives the key instead.
    if (!control)
        return QString();
    const QString label = SettingLabel(control);
    return label.isEmpty() ? declaration.key : label;
}

void QSystemConfigDlg::PutBack(const SystemSettingsRecord& record, const tagSMTPConfig& mail)
{
    QSystem* store = QSystem::GetInstance();
    // Assigns only the record part of the store; members that QSystem adds to it are not touched.
    static_cast<SystemSettingsRecord&>(*store) = record;
    SMTP_SetMailConfig(&mail, false);
    // Every group the save reached is written again: a file written before the failure gets
    // its old values, and so do the passwords a write hands to the credential store before it
    // writes its file, also when that file could not be written.
    for (int i = 0; i < m_written.size(); ++i) {
        // The warning is limited to files that the failed apply had written: one that could not be
        // written then still has its old content.
        if (!kSettingsWrites[i](store) && m_written.at(i))
            qWarning("QSystemConfigDlg: a settings file keeps the values of the failed apply");
    }
    m_written.clear();
    // The store holds the old value again, so the entry is written only if that differs from the
    // remembered one, which moves on only after a successful write.
    if (!UpdateAutoStartReg())
        qWarning("QSystemConfigDlg: the autostart entry keeps the value of the failed apply");
}

bool QSystemConfigDlg::OnSave()
{
    // A refused or failed apply keeps the dialog open with the edits in it.
    if (!OnApply())
        return false;
    close();
    return true;
}

void QSystemConfigDlg::OnCancel()
{
    CancelOrClose();
}

void QSystemConfigDlg::OnCloseBtmClicked()
{
    CancelOrClose();
}

void QSystemConfigDlg::CancelOrClose()
{
    // Both ways out ask the same question, and only when something would be lost; any answer but
    // Confirm keeps the dialog open.
    if (CheckIsModified() &&
        LxMessageBox::ShowInformation(this, tr("Prompt"), tr("Quit without saving?"),
                                      LxMessageBox::ConfirmCancel) != LxMessageBox::Confirm)
        return;
    close();
}

void QSystemConfigDlg::keyPressEvent(QKeyEvent* event)
{
    // The dialog closes only through its own buttons, never by Escape.
    if (event->key() == Qt::Key_Escape) {
        // Ignored and not passed on, because the key handling of QDialog would reject the dialog
        // on Escape.
        event->ignore();
        return;
    }
    LxDialog::keyPressEvent(event);
}

void QSystemConfigDlg::open()
{
    // The dialog is opened again after a close: a search left in the field would keep rows
    // hidden. Clearing it ends the search and puts them back before the pages load.
    ui->editSettingsSearch->clear();
    for (ISystemConfigIO* page : qAsConst(m_pages))
        page->Load();
    m_bUnapplied = false;
    // What the pages now show is the baseline: nothing differs.
    TakeChangeBaseline();
    // Loading the pages has set off edit signals and with them the recount timer; this stops it
    // along with emptying the list.
    ShowNoChanges();
    // Pages may have added buttons since the last time.
    ClearDefaultButtons(this);
    show();
}

void QSystemConfigDlg::OnSaveSystemConfig()
{
    QSystem* store = QSystem::GetInstance();
    // Stops at the first file that cannot be written: the apply puts back what it reached.
    bool persisted = true;
    m_written.clear();
    for (const SettingsWrite write : kSettingsWrites) {
        // The result is noted for a failed write too, so m_written has one entry for each file
        // tried. If the second fails it holds true, false, and PutBack repeats two writes.
        persisted = write(store);
        m_written.append(persisted);
        if (!persisted)
            break;
    }
    // The autostart entry comes last and is tried only once the files are written, so no file can
    // fail after it.
    persisted = persisted && UpdateAutoStartReg();

    // The modal bar has to be gone before the notice and the restart question, which needs an
    // answer.
    EndBusy();
    m_bPersisted = persisted;
    if (!persisted) {
        // The apply puts the old values back; a restart now would show neither.
        Notifier()->AddTextNotification(tr("System config could not be saved."));
        return;
    }
    // Reached only with everything written, so the resource manager is not given values that are
    // put back afterwards.
    SynGlobalDataCfgToResourceMgr();
    Notifier()->AddTextNotification(tr("System config is saved successfully."));
    AskForRestart();
}

void QSystemConfigDlg::SetBusyBarDelay(int ms)
{
    // A negative delay counts as 0, which makes StartBusy show the bar at once.
    m_busyDelayMs = qMax(0, ms);
}

void QSystemConfigDlg::StartBusy()
{
    if (m_busyDelayMs == 0) {
        ShowBusy();
        return;
    }
    if (!m_busyTimer) {
        // Made at the first delayed apply and reused from then on.
        m_busyTimer = new QTimer(this);
        m_busyTimer->setSingleShot(true);
        connect(m_busyTimer, &QTimer::timeout, this, &QSystemConfigDlg::ShowBusy);
    }
    // Fires only when the apply lets the event loop run, i.e. when it really waits.
    m_busyTimer->start(m_busyDelayMs);
}

void QSystemConfigDlg::ShowBusy()
{
    // A page asking the operator holds the screen; a modal bar over it would block the answer.
    QWidget* modal = QApplication::activeModalWidget();
    // The dialog being modal itself is no obstacle; for another modal window the timer starts over
    // and looks again later. Without a timer the bar is shown straight away.
    if (m_busyTimer && modal && modal != window()) {
        m_busyTimer->start(m_busyDelayMs);
        return;
    }
    m_busyShown = true;
    Notifier()->ShowModalProgressBar(true);
}

void QSystemConfigDlg::EndBusy()
{
    // An apply that ends before the delay has run out never shows the bar.
    if (m_busyTimer)
        m_busyTimer->stop();
    // Hides only what ShowBusy has shown, so a call after a quick apply or a second call has no
    // effect on the notifier.
    if (!m_busyShown)
        return;
    m_busyShown = false;
    Notifier()->ShowModalProgressBar(false);
}

void QSystemConfigDlg::AskForRestart()
{
    QSystem* store = QSystem::GetInstance();
    // The settings are already saved at this point; only taking up a new language or skin needs
    // the restart.
    if (!store->bLanguageChanged && !store->bSkinChanged)
        return;
    QString question;
    if (store->bLanguageChanged && store->bSkinChanged)
        question = tr("Do you need to restart switch languages and skin immediately?");
    else if (store->bLanguageChanged)
        question = tr("Do you need to restart switch languages immediately?");
    else
        question = tr("Do you need to restart switch skin immediately?");

    if (LxMessageBox::ShowInformation(this, tr("Prompt"), question, LxMessageBox::ConfirmCancel) ==
        LxMessageBox::Confirm) {
        NotifyMainWgtClose();
    } else {
        // Without clearing the flags, the next apply would ask again although neither value had
        // changed since.
        store->bLanguageChanged = false;
        store->bSkinChanged = false;
    }
}

bool QSystemConfigDlg::UpdateAutoStartReg()
{
    // An unchanged value counts as success without touching the entry.
    if (!ChangedSinceRemembered(m_remembered, SaveEffect::AutoStart))
        return true;
    const bool autoStart = QSystem::GetInstance()->bAutoStart;
    if (!ClientAutoStart::Write(autoStart, QCoreApplication::applicationFilePath())) {
        qWarning("QSystemConfigDlg: cannot write the autostart entry %s",
                 qPrintable(ClientAutoStart::Location()));
        return false;
    }
    // Remembered only after the write succeeded. After a failure the old value stays remembered,
    // so the difference is still seen by a later comparison.
    RememberFields(m_remembered, SaveEffect::AutoStart);
    return true;
}

void QSystemConfigDlg::SynGlobalDataCfgToResourceMgr()
{
    // These are the six values listed in kRememberedFields under ResourceManager. A value added to
    // the call below needs a row there, or a change of it alone would send nothing.
    if (!ChangedSinceRemembered(m_remembered, SaveEffect::ResourceManager))
        return;
    const QSystem* store = QSystem::GetInstance();
    tagSysGloalPath paths;
    // The resource manager's structures take std::string, filled here with UTF-8.
    paths.strPicturePath = store->strPicturePath.toUtf8().toStdString();
    paths.strRecordPath = store->strRecordPath.toUtf8().toStdString();
    tagSysCirculateClear circulateClear;
    circulateClear.bCirculateClear = store->bCirculateClear;
    circulateClear.iCirculateClearPercent = store->iCirculateClearPercent;
    CResourceManager::SynSystemGlobalDataCfg(circulateClear, store->bTimingClear, store->iPicSaveDays, paths);
}

void QSystemConfigDlg::NotifyMainWgtClose()
{
    // Climbs from the dialog's parent to the outermost window, which gets the message. A dialog
    // without a parent has nobody to tell and only shows a notice.
    QWidget* top = parentWidget();
    if (!top) {
        Notifier()->AddTextNotification(tr("Get main widget failed!"));
        return;
    }
    while (top->parentWidget())
        top = top->parentWidget();
    QCommon::QtSendMessage(top, kCloseMainWindowMessage, 0, 0);
}

void QSystemConfigDlg::customEvent(QEvent* event)
{
    // The event number is compared before the cast; an event of that number but another class
    // gives null and goes to the base class.
    auto* query =
        event->type() == QEvent::Type(LxCustomEvent::kType) ? dynamic_cast<LxCustomEvent*>(event) : nullptr;
    if (!query) {
        LxDialog::customEvent(event);
        return;
    }
    // The text is written only when there are unsaved edits; otherwise the caller's string stays
    // as it was.
    if (query->iSubCode == LxCustomEvent::QueryQuit) {
        if (query->pStr && CheckIsModified())
            *query->pStr = tr("Configuration not saved.");
    } else if (query->iSubCode == LxCustomEvent::CollectRecover) {
        // The new object is passed out through ppOut, and the dialog keeps no pointer to it.
        if (QSystem::GetInstance()->iInitialPage == kRecoverInitialPage && query->ppOut)
            *query->ppOut = new QRecoverSubWndBase(query->iParam, kRecoverModuleIndex,
                                                   QStringLiteral("QRecoverSubWndBase"), !isHidden());
    }
}

void QSystemConfigDlg::DetachComponent() {}

QVector<SettingsChangeList::Page> QSystemConfigDlg::ChangePages() const
{
    // Pages without a record view are listed with a null view and not left out, so an index into
    // this list is also an index into m_buttons and m_pieces.
    QVector<SettingsChangeList::Page> pages;
    for (const QSystemConfigPiece* piece : m_pieces)
        pages.append({piece->Header(), piece->Page(), dynamic_cast<ISettingsRecordView*>(piece->Page())});
    return pages;
}

void QSystemConfigDlg::TakeChangeBaseline()
{
    // The baseline is what the pages show at this moment together with the store, so it is to be
    // taken right after a load or a save, before further edits.
    m_changeList.TakeBaseline(ChangePages(), *QSystem::GetInstance());
}

// Every edit of a page's controls asks for one recount once the event loop runs again, so a
// burst of signals (typing, a list filled) costs one.
void QSystemConfigDlg::WatchEdits()
{
    m_changeTimer = new QTimer(this);
    m_changeTimer->setSingleShot(true);
    // With interval 0 the timer fires when control returns to the event loop; a start while it is
    // pending restarts it and adds no second recount.
    m_changeTimer->setInterval(0);
    connect(m_changeTimer, &QTimer::timeout, this, &QSystemConfigDlg::UpdateChanges);
    const auto later = [this] { m_changeTimer->start(); };
    // Only controls below the scroll area that exist now are connected; one added to a page later
    // would not start a recount by itself.
    const QWidget* pages = ui->scrollArea->widget();
    for (QLineEdit* edit : pages->findChildren<QLineEdit*>())
        connect(edit, &QLineEdit::textChanged, this, later);
    for (QComboBox* combo : pages->findChildren<QComboBox*>())
        connect(combo, QOverload<int>::of(&QComboBox::currentIndexChanged), this, later);
    // Covers check boxes and radio buttons too. Plain push buttons hold no value and are passed
    // over.
    for (QAbstractButton* button : pages->findChildren<QAbstractButton*>()) {
        if (button->isCheckable())
            connect(button, &QAbstractButton::toggled, this, later);
    }
    for (QDateTimeEdit* edit : pages->findChildren<QDateTimeEdit*>())
        connect(edit, &QDateTimeEdit::timeChanged, this, later);
}

void QSystemConfigDlg::UpdateChanges()
{
    ShowChanges(m_changeList.Find(ChangePages(), *QSystem::GetInstance()));
}

void QSystemConfigDlg::ShowNoChanges()
{
    ShowChanges({});
}

void QSystemConfigDlg::ShowChanges(const QVector<SettingsChangeList::Found>& found)
{
    // The list given here is current, so a recount still pending would only repeat the work.
    if (m_changeTimer)
        m_changeTimer->stop();
    ui->btnShowChanges->setText(tr("Changes (%n)", nullptr, found.size()));
    ui->btnShowChanges->setAccessibleName(ui->btnShowChanges->text());
    ui->btnShowChanges->setVisible(!found.isEmpty());

    // Weak pointers, because a page may delete a marked widget before the next call compares
    // against this list.
    QVector<QPointer<QWidget>> marked;
    QStringList lines;
    for (const SettingsChangeList::Found& item : found) {
        lines << SettingsChangeList::LineOf(item.change);
        // Each change marks its own widget and its page's navigation button. Three changes on one
        // page give three widgets but the button just once, because of the check for duplicates.
        QWidget* widgets[] = {
            item.marked, item.page >= 0 && item.page < m_buttons.size() ? m_buttons.at(item.page) : nullptr};
        for (QWidget* widget : widgets) {
            if (widget && !marked.contains(widget))
                marked << widget;
        }
    }
    // Setting the property does not make a style sheet look at its rules again, so the widget is
    // restyled explicitly.
    const auto mark = [this](QWidget* widget, bool changed) {
        widget->setProperty(kSettingChanged, changed);
        widget->setAccessibleDescription(changed ? tr("Changed") : QString());
        m_skin->Restyle(widget);
    };
    // Only widgets whose state changes are touched: first those marked before and not now, then
    // the new ones. One that stays marked is not restyled.
    for (const QPointer<QWidget>& widget : qAsConst(m_marked)) {
        if (widget && !marked.contains(widget))
            mark(widget, false);
    }
    for (const QPointer<QWidget>& widget : qAsConst(marked)) {
        if (!m_marked.contains(widget))
            mark(widget, true);
    }
    m_marked = marked;
    // A list that is open follows the edits; a hidden one is filled afresh by OpenChangesView.
    if (auto* view = findChild<QSettingsChangesView*>(QString(), Qt::FindDirectChildrenOnly);
        view && view->isVisible())
        view->SetLines(lines);
}

QVector<SettingChange> QSystemConfigDlg::PendingChanges() const
{
    // Compares anew instead of using the last recount, which may still be waiting for its timer.
    QVector<SettingChange> changes;
    for (const SettingsChangeList::Found& item : m_changeList.Find(ChangePages(), *QSystem::GetInstance()))
        changes << item.change;
    return changes;
}

void QSystemConfigDlg::LoadRecord(const SystemSettingsRecord& record)
{
    // Managed values are put in before any page sees the record, so each load through here
    // respects the policies.
    const SystemSettingsRecord shown = WithManagedValues(record);
    for (const SettingsChangeList::Page& page : ChangePages()) {
        if (page.view)
            page.view->LoadFrom(shown);
    }
    // Counted at once and not by the timer, so a caller can rely on the marks when this returns.
    UpdateChanges();
}

SystemSettingsRecord QSystemConfigDlg::WithManagedValues(const SystemSettingsRecord& record)
{
    // What an administrator manages is shown as the store has it, whatever the record says.
    const QSystem* store = QSystem::GetInstance();
    SystemSettingsRecord result = record;
    for (const SettingDeclaration& declaration : SettingsDeclarations()) {
        // Works on the copy; the record passed in stays as it is.
        if (store->IsManagedSetting(declaration.key))
            SetSettingValue(declaration, result, SettingValue(declaration, *store));
    }
    return result;
}

QStringList QSystemConfigDlg::ManagedKeysDiffering(const SystemSettingsRecord& record)
{
    const QSystem* store = QSystem::GetInstance();
    QStringList keys;
    for (const SettingDeclaration& declaration : SettingsDeclarations()) {
        // Only keys that are managed and would really change are named; a record that agrees with
        // the store gives an empty list and no notice.
        if (store->IsManagedSetting(declaration.key) &&
            SettingValue(declaration, record) != SettingValue(declaration, *store))
            keys << declaration.key;
    }
    return keys;
}

void QSystemConfigDlg::OnPoliciesApplied()
{
    // The operator's edits stay; everything else shows the store as the new policies made it,
    // and the change list compares with that.
    const QSystem* store = QSystem::GetInstance();
    // Holds what the controls show now, laid over the new store.
    SystemSettingsRecord shown = *store;
    const QVector<SettingsChangeList::Page> pages = ChangePages();
    for (const SettingsChangeList::Page& page : pages) {
        if (page.view)
            page.view->SaveTo(shown);
    }
    SystemSettingsRecord edited = *store;
    for (const SettingDeclaration& declaration : SettingsDeclarations()) {
        const QVariant value = SettingValue(declaration, shown);
        // An edit is a shown value that differs from the old baseline. With baseline 30, a typed
        // 60 is kept; an untouched 30 is not carried over, so a store that now says 7 wins.
        if (value != SettingValue(declaration, m_changeList.Baseline()))
            SetSettingValue(declaration, edited, value);
    }
    // The baseline must be taken between the two loads. Taken after the second one, it would
    // contain the operator's edits, and they would no longer be listed as changes. The second load
    // also replaces an edit of a setting that has become managed.
    LoadRecord(*store);
    TakeChangeBaseline();
    LoadRecord(edited);
}

void QSystemConfigDlg::RestoreDefaults(int pageIndex)
{
    const QVector<SettingsChangeList::Page> pages = ChangePages();
    // The index comes from the piece that was clicked; a page without a record view has no way to
    // show defaults.
    if (pageIndex < 0 || pageIndex >= pages.size() || !pages.at(pageIndex).view)
        return;
    // The record's defaults, its folders below the settings root of now.
    pages.at(pageIndex).view->LoadFrom(WithManagedValues(SystemSettingsRecord()));
    UpdateChanges();
}

void QSystemConfigDlg::RestoreAllDefaults()
{
    // A fresh record carries the defaults; LoadRecord keeps the managed values and brings the
    // change list up to date.
    LoadRecord(SystemSettingsRecord());
}

void QSystemConfigDlg::OnRestoreAllDefaults()
{
    if (LxMessageBox::ShowInformation(
            this, tr("Prompt"),
            tr("Show the default value of every setting on every page? Passwords are "
               "kept, and nothing is saved until Apply."),
            LxMessageBox::ConfirmCancel) != LxMessageBox::Confirm)
        return;
    // Changes the controls only, so an apply is still needed, and the changes can be looked
    // through before it.
    RestoreAllDefaults();
}

void QSystemConfigDlg::OpenChangesView()
{
    // One view is kept as a direct child and used again, so opening it twice does not stack two
    // lists.
    auto* view = findChild<QSettingsChangesView*>(QString(), Qt::FindDirectChildrenOnly);
    if (!view)
        view = new QSettingsChangesView(this);
    QStringList lines;
    for (const SettingChange& change : PendingChanges())
        lines << SettingsChangeList::LineOf(change);
    // Filled before it opens, since ShowChanges passes lines only to a visible view.
    view->SetLines(lines);
    view->open();
}
