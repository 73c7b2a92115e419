/*
 * Locks the controls of a dialog whose settings a policy manages, marks them with a padlock and a
 * tooltip, and keeps them disabled against the pages that own them. A refresh asks the store which
 * declared settings are managed, locks their controls, releases those locked last time but no
 * longer managed, then updates the notice bar and the watched paths. A change on disk starts a
 * timer, and its timeout reloads the policies into the store, refreshes again and tells the dialog
 * if anything changed. What is needed to undo a lock is kept as dynamic properties on the control
 * itself, while the list of locked controls carries over from one refresh to the next.
 */
#include "QSystemPolicyLocks.h"

#include "SettingLabel.h"

#include <PolicySource.h>
#include <QSystem.h>
#include <SettingsDeclarations.h>
#include <SettingsHistory.h>
#include <SettingsPolicy.h>

#include <QAbstractButton>
#include <QAction>
#include <QBoxLayout>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QEvent>
#include <QFileSystemWatcher>
#include <QFrame>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

namespace {

const char* const kManagedProperty = "managedByPolicy";
const char* const kToolTipBefore = "toolTipBeforePolicy";
const char* const kLockAction = "policyLockAction";
// Changes to policy files come in bursts (an editor, a deployment tool): they are taken together.
constexpr int kSettleMs = 300;

// A padlock in the text colour, drawn so that it needs no image file in any skin.
QIcon LockIcon(const QPalette& palette)
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor colour = palette.color(QPalette::Active, QPalette::Text);
    painter.setPen(QPen(colour, 3));
    // Qt counts arc angles in sixteenths of a degree, so 180 * 16 is the upper half of the
    // ellipse. Its box runs from y 3 to 19, so the arc ends at y 11, where the two lines take over
    // and run to y 15, just inside the body that starts at y 14.
    painter.drawArc(QRectF(9, 3, 14, 16), 0, 180 * 16);
    painter.drawLine(QPointF(9, 11), QPointF(9, 15));
    painter.drawLine(QPointF(23, 11), QPointF(23, 15));
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawRoundedRect(QRectF(5, 14, 22, 15), 3, 3);
    return QIcon(pixmap);
}

QString ShownValue(const QJsonValue& value)
{
    if (value.isString())
        return value.toString();
    // A JSON document holds only an array or an object, so a bare value is wrapped in an array and
    // the brackets are cut off again: true becomes "[true]" and is shown as "true".
    const QByteArray json = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(json.mid(1, json.size() - 2));
}

// Disables a locked control whatever its page asks. What the page asked last stays in the mark
// Qt keeps of a widget disabled by itself (WA_ForceDisabled), which setEnabled sets and clears
// also while the widget is disabled anyway: a page that disables the control during the lock
// leaves the mark, one that enables it clears it (and the control says so by an EnabledChange).
void HoldDisabled(QWidget* control)
{
    // Read before the call below, which sets the mark itself; the last line then puts back what
    // the page had asked. The EnabledChange sent by disabling does not come back here, as the
    // event filter acts only on an enabled control.
    const bool pageEnables = !control->testAttribute(Qt::WA_ForceDisabled);
    control->setEnabled(false);
    control->setAttribute(Qt::WA_ForceDisabled, !pageEnables);
}

} // namespace

QSystemPolicyLocks* QSystemPolicyLocks::Attach(QWidget* dialog)
{
    // The dialog owns the object as its parent, so the caller must not delete it.
    auto* locks = new QSystemPolicyLocks(dialog);
    locks->Refresh();
    return locks;
}

QSystemPolicyLocks::QSystemPolicyLocks(QWidget* dialog)
    : QObject(dialog), m_dialog(dialog), m_watcher(new QFileSystemWatcher(this)), m_settle(new QTimer(this))
{
    setObjectName(QStringLiteral("policyLocks"));
    m_settle->setSingleShot(true);
    m_settle->setInterval(kSettleMs);
    connect(m_settle, &QTimer::timeout, this, &QSystemPolicyLocks::ApplyChangedPolicies);
    // Starting a running timer begins its interval again, so the reload comes 300 ms after the
    // last notice of a burst, not after the first.
    connect(m_watcher, &QFileSystemWatcher::directoryChanged, m_settle, qOverload<>(&QTimer::start));
    connect(m_watcher, &QFileSystemWatcher::fileChanged, m_settle, qOverload<>(&QTimer::start));
}

void QSystemPolicyLocks::Refresh()
{
    const QSystem* store = QSystem::GetInstance();
    // Guarded pointers, because a control may be destroyed between two refreshes; it then reads as
    // null and is skipped.
    QList<QPointer<QWidget>> locked;
    bool managed = false;
    for (const SettingDeclaration& declaration : SettingsDeclarations()) {
        // Managed first: looking a control up walks the dialog's widgets.
        if (!store->IsManagedSetting(declaration.key))
            continue;
        // Set even if the dialog has no control for the setting, so that the bar still leads to
        // the list.
        managed = true;
        QWidget* control = DeclaredControl(m_dialog, declaration);
        if (control) {
            Lock(control);
            locked << control;
        }
    }
    // Controls still managed were locked again above and stay as they are; only those that dropped
    // out are released.
    for (const QPointer<QWidget>& control : qAsConst(m_locked)) {
        if (control && !locked.contains(control))
            Unlock(control);
    }
    m_locked = locked;
    // What the store laid over the settings: the policy files are read again only for the list.
    UpdateBar(managed || store->HasRefusedPolicies());
    Watch();
}

void QSystemPolicyLocks::Lock(QWidget* control)
{
    // Only on the first lock: a later refresh would otherwise save the policy's own tooltip as the
    // one to restore.
    if (!control->property(kManagedProperty).toBool()) {
        control->setProperty(kToolTipBefore, control->toolTip());
        // Pages enable and disable their controls as other controls change.
        control->installEventFilter(this);
    }
    control->setProperty(kManagedProperty, true);
    HoldDisabled(control);
    control->setToolTip(tr("This setting is managed by your administrator."));
    const QIcon lock = LockIcon(control->palette());
    if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        // The action is remembered on the edit, so repeated refreshes do not add a second padlock.
        if (!edit->property(kLockAction).value<QObject*>()) {
            QAction* action = edit->addAction(lock, QLineEdit::TrailingPosition);
            action->setToolTip(control->toolTip());
            edit->setProperty(kLockAction, QVariant::fromValue<QObject*>(action));
        }
    } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        button->setIcon(lock);
    } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
        for (int i = 0; i < combo->count(); ++i)
            combo->setItemIcon(i, lock);
    }
}

void QSystemPolicyLocks::Unlock(QWidget* control)
{
    // The filter and the mark go before the control is enabled, or the resulting EnabledChange
    // would disable it again.
    control->removeEventFilter(this);
    control->setProperty(kManagedProperty, QVariant());
    // As the page asked last.
    control->setEnabled(!control->testAttribute(Qt::WA_ForceDisabled));
    control->setToolTip(control->property(kToolTipBefore).toString());
    if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        // Deleting the action also takes it out of the edit; without one the pointer is null and
        // the delete does nothing.
        delete edit->property(kLockAction).value<QObject*>();
        edit->setProperty(kLockAction, QVariant());
    } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        button->setIcon(QIcon());
    } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
        for (int i = 0; i < combo->count(); ++i)
            combo->setItemIcon(i, QIcon());
    }
}

bool QSystemPolicyLocks::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::EnabledChange) {
        auto* control = qobject_cast<QWidget*>(watched);
        // Also reached when a disabled parent is enabled again, since Qt then enables the children
        // that carry no mark of their own.
        if (control && control->isEnabled() && control->property(kManagedProperty).toBool())
            HoldDisabled(control);
    }
    return QObject::eventFilter(watched, event);
}

void QSystemPolicyLocks::UpdateBar(bool show)
{
    if (!show) {
        if (m_bar)
            m_bar->hide();
        return;
    }
    // Built on first need and then only hidden or shown. Without the column or a box layout in it
    // no bar is made, and the next refresh tries again.
    if (!m_bar) {
        // Above the pages, in the column that holds them and the buttons.
        QWidget* column = m_dialog->findChild<QWidget*>(QStringLiteral("wgtContner"));
        auto* layout = column ? qobject_cast<QBoxLayout*>(column->layout()) : nullptr;
        if (!layout)
            return;
        m_bar = new QFrame(column);
        m_bar->setObjectName(QStringLiteral("barManagedSettings"));
        m_bar->setFrameShape(QFrame::StyledPanel);
        m_bar->setAutoFillBackground(true);
        m_bar->setBackgroundRole(QPalette::AlternateBase);
        auto* row = new QHBoxLayout(m_bar);
        row->setContentsMargins(12, 6, 12, 6);
        auto* icon = new QLabel(m_bar);
        icon->setPixmap(LockIcon(m_bar->palette()).pixmap(16, 16));
        row->addWidget(icon);
        auto* text = new QLabel(tr("Some settings are managed by your organisation."), m_bar);
        text->setObjectName(QStringLiteral("labelManagedSettings"));
        text->setWordWrap(true);
        row->addWidget(text, 1);
        auto* open = new QPushButton(tr("Managed settings"), m_bar);
        open->setObjectName(QStringLiteral("btnManagedSettings"));
        // In a dialog a push button is auto-default unless told otherwise, and Enter in a field
        // could then open the list.
        open->setAutoDefault(false);
        connect(open, &QPushButton::clicked, this, &QSystemPolicyLocks::ShowManagedList);
        row->addWidget(open);
        layout->insertWidget(0, m_bar);
    }
    m_bar->show();
}

void QSystemPolicyLocks::ShowManagedList()
{
    // Read when the list opens; the rows do not follow later changes while it is shown.
    const SettingsPolicy::Policies policies = SettingsPolicy::InForce();
    QDialog list(m_dialog);
    list.setObjectName(QStringLiteral("dlgManagedSettings"));
    list.setWindowTitle(tr("Managed settings"));
    auto* layout = new QVBoxLayout(&list);
    auto* table = new QTableWidget(0, 4, &list);
    table->setObjectName(QStringLiteral("tableManagedSettings"));
    table->setHorizontalHeaderLabels({tr("Setting"), tr("Value"), tr("Source"), tr("Refused because")});
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->verticalHeader()->hide();
    table->horizontalHeader()->setStretchLastSection(true);
    const auto addRow = [table](const QStringList& cells) {
        const int row = table->rowCount();
        table->insertRow(row);
        for (int column = 0; column < cells.size(); ++column)
            table->setItem(row, column, new QTableWidgetItem(cells.at(column)));
    };
    QStringList keys = policies.managed.keys();
    keys.sort();
    for (const QString& key : qAsConst(keys)) {
        const SettingsPolicy::Policy& policy = policies.managed.value(key);
        addRow({key, ShownValue(policy.value), QDir::toNativeSeparators(policy.source), QString()});
    }
    for (const SettingsPolicy::Refusal& refusal : policies.refused)
        addRow({refusal.key, QString(), QDir::toNativeSeparators(refusal.source), refusal.reason});
    table->resizeColumnsToContents();
    layout->addWidget(table);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, &list);
    connect(buttons, &QDialogButtonBox::rejected, &list, &QDialog::reject);
    layout->addWidget(buttons);
    list.resize(720, 360);
    list.exec();
}

void QSystemPolicyLocks::ApplyChangedPolicies()
{
    QSystem* store = QSystem::GetInstance();
    // A copy, taken before the reload changes the store in place, so that the history can compare
    // both states.
    const SystemSettingsRecord before = *store;
    const bool changed = store->ReloadPolicies();
    if (changed)
        SettingsHistory::Record(SettingsHistory::Source::Policy, before, *store);
    // Runs before the signal, so the locks already fit the new policies when the dialog reloads
    // its values.
    Refresh(); // also a folder made or removed is watched anew
    // The dialog shows the new store, keeping the operator's edits.
    if (changed)
        emit SignalPoliciesApplied();
}

void QSystemPolicyLocks::Watch()
{
    const QStringList existing = PolicySource::WatchedPaths();
    // All paths are dropped and added anew, because the watcher stops following a file once it is
    // removed or renamed, as happens when an editor replaces it on saving. The empty checks avoid
    // the warning Qt prints for an empty list.
    const QStringList watched = m_watcher->files() + m_watcher->directories();
    if (!watched.isEmpty())
        m_watcher->removePaths(watched);
    if (!existing.isEmpty())
        m_watcher->addPaths(existing);
}
