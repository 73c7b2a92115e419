#include "QSettingsHistoryDlg.h"
#include "ui_QSettingsHistoryDlg.h"

#include <CommonFun.h>
#include <LxMessageBox.h>
#include <QSystem.h>

#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QTreeWidget>

#include <algorithm>

namespace {

// The confirmation lists this many changes; the rest are counted.
constexpr int kListedChanges = 15;

enum Column
{
    TimeColumn,
    SourceColumn,
    ChangesColumn
};

// When an entry was kept: its own time, or for a damaged one the time its file is named by.
QDateTime KeptAt(const SettingsHistory::Entry& entry)
{
    if (!entry.damaged)
        return entry.time;
    QDateTime named = QDateTime::fromString(QFileInfo(entry.file).fileName().left(19),
                                            QStringLiteral("yyyyMMdd'T'HHmmsszzz'Z'"));
    named.setTimeSpec(Qt::UTC);
    return named;
}

// The source an entry names, as the view shows it.
QString SourceText(const QString& source)
{
    using SettingsHistory::Source;
    using SettingsHistory::SourceName;
    if (source == SourceName(Source::Apply))
        return QCoreApplication::translate("QSettingsHistoryDlg", "Apply");
    if (source == SourceName(Source::Import))
        return QCoreApplication::translate("QSettingsHistoryDlg", "Import");
    if (source == SourceName(Source::Restore))
        return QCoreApplication::translate("QSettingsHistoryDlg", "Restore");
    if (source == SourceName(Source::Policy))
        return QCoreApplication::translate("QSettingsHistoryDlg", "Policy");
    // One this client does not know is shown as kept, never as a source it is not.
    return source;
}

} // namespace

QSettingsHistoryDlg::QSettingsHistoryDlg(LabelOf labelOf, ChangesOf changesOf, Apply apply, QWidget* parent)
    : LxDialog(parent, Qt::Dialog), ui(new Ui::QSettingsHistoryDlg), m_labelOf(std::move(labelOf)),
      m_changesOf(std::move(changesOf)), m_apply(std::move(apply))
{
    ui->setupUi(GetCentralWidget());
    setObjectName(QStringLiteral("SettingsHistoryUI"));
    SetTitle(tr("Settings History"));
    // The rules for this view sit in the module's sheet; the few widgets here take it whole.
    QString styleSheet;
    if (UICommonMdl::CommonFun::loadStyleSheet(
            UICommonMdl::CommonFun::GetSkinPath(QStringLiteral("SystemConfigUI"),
                                                QStringLiteral("SystemConfigUI.qss")),
            styleSheet))
        setStyleSheet(styleSheet);

    QHeaderView* header = ui->listHistory->header();
    header->setStretchLastSection(true);
    header->setSectionResizeMode(TimeColumn, QHeaderView::ResizeToContents);
    header->setSectionResizeMode(SourceColumn, QHeaderView::ResizeToContents);
    resize(720, 420);

    connect(ui->listHistory, &QTreeWidget::currentItemChanged, this, &QSettingsHistoryDlg::OnCurrentChanged);
    connect(ui->btnRevert, &QPushButton::clicked, this, &QSettingsHistoryDlg::OnRevert);
    connect(ui->btnClose, &QPushButton::clicked, this, &QDialog::reject);
    Reload();
}

QSettingsHistoryDlg::~QSettingsHistoryDlg()
{
    delete ui;
}

void QSettingsHistoryDlg::Reload()
{
    m_entries = SettingsHistory::List();
    std::reverse(m_entries.begin(), m_entries.end());

    const QSystem* store = QSystem::GetInstance();
    const QString format =
        (store->strDateFormat.isEmpty() ? QStringLiteral("yyyy/MM/dd") : store->strDateFormat) +
        (store->iTimeFormat == 1 ? QStringLiteral(" hh:mm:ss AP") : QStringLiteral(" HH:mm:ss"));
    ui->listHistory->clear();
    for (const SettingsHistory::Entry& entry : qAsConst(m_entries)) {
        auto* item = new QTreeWidgetItem(ui->listHistory);
        const QDateTime kept = KeptAt(entry);
        item->setText(TimeColumn, kept.isValid() ? kept.toLocalTime().toString(format) : QString());
        if (entry.damaged) {
            QString reason;
            SystemSettingsRecord unused;
            SettingsHistory::Read(entry, &unused, &reason);
            item->setText(SourceColumn, tr("Damaged"));
            item->setText(ChangesColumn, reason);
            item->setToolTip(ChangesColumn, reason);
            continue;
        }
        item->setText(SourceColumn, SourceText(entry.source));
        QStringList names;
        for (const QString& key : entry.changedKeys) {
            const QString name = NameOf(key);
            if (!names.contains(name))
                names << name;
        }
        item->setText(ChangesColumn, names.join(QStringLiteral(", ")));
        item->setToolTip(ChangesColumn, names.join(QLatin1Char('\n')));
    }
    const bool empty = m_entries.isEmpty();
    ui->listHistory->setVisible(!empty);
    ui->lblEmpty->setVisible(empty);
    if (!empty)
        ui->listHistory->setCurrentItem(ui->listHistory->topLevelItem(0));
    OnCurrentChanged();
}

void QSettingsHistoryDlg::keyPressEvent(QKeyEvent* event)
{
    // Return works the button that has the focus and nothing else: in the list it never reverts.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (auto* button = qobject_cast<QPushButton*>(focusWidget()); button && isAncestorOf(button))
            button->click();
        event->accept();
        return;
    }
    LxDialog::keyPressEvent(event);
}

const SettingsHistory::Entry* QSettingsHistoryDlg::CurrentEntry() const
{
    const int row = ui->listHistory->indexOfTopLevelItem(ui->listHistory->currentItem());
    return row >= 0 && row < m_entries.size() ? &m_entries.at(row) : nullptr;
}

void QSettingsHistoryDlg::OnCurrentChanged()
{
    const SettingsHistory::Entry* entry = CurrentEntry();
    ui->btnRevert->setEnabled(entry && !entry->damaged);
    ui->btnRevert->setToolTip(entry && entry->damaged ? ui->listHistory->currentItem()->text(ChangesColumn)
                                                      : QString());
}

QString QSettingsHistoryDlg::NameOf(const QString& key) const
{
    const QString label = m_labelOf ? m_labelOf(key) : QString();
    return label.isEmpty() ? key : label;
}

void QSettingsHistoryDlg::OnRevert()
{
    const SettingsHistory::Entry* chosen = CurrentEntry();
    if (!chosen || chosen->damaged)
        return;
    const SettingsHistory::Entry entry = *chosen; // the list is read again below
    // Passwords are not kept in the history: the version keeps those of now.
    const SystemSettingsRecord now = *QSystem::GetInstance();
    SystemSettingsRecord version = now;
    QString reason;
    if (!SettingsHistory::Read(entry, &version, &reason)) {
        LxMessageBox::ShowInformation(this, tr("Prompt"), reason, LxMessageBox::Ok);
        return;
    }
    // What the pages show is what an apply changes; a setting no page shows stays as it is.
    QStringList lines = m_changesOf ? m_changesOf(version) : QStringList();
    if (lines.isEmpty()) {
        LxMessageBox::ShowInformation(
            this, tr("Prompt"), tr("The settings of this version are the settings now; nothing changes."),
            LxMessageBox::Ok);
        return;
    }
    const int more = lines.size() - kListedChanges;
    if (more > 0) {
        lines = lines.mid(0, kListedChanges);
        lines << tr("and %n more.", "", more);
    }
    const QString question = tr("Revert to the settings kept at %1? These settings change:")
                                 .arg(ui->listHistory->currentItem()->text(TimeColumn)) +
                             QStringLiteral("\n\n") + lines.join(QLatin1Char('\n'));
    if (LxMessageBox::ShowInformation(this, tr("Prompt"), question, LxMessageBox::ConfirmCancel) !=
        LxMessageBox::Confirm)
        return;
    // An apply that restarts the client may take this view with it.
    const QPointer<QSettingsHistoryDlg> self(this);
    m_apply(version);
    if (self)
        Reload();
}
