#include "QRestorePreviewDlg.h"
#include "ui_QRestorePreviewDlg.h"

#include "SettingLabel.h"
#include "SettingsDeclarations.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QDateTime>
#include <QDir>
#include <QGridLayout>
#include <QHash>
#include <QJsonArray>
#include <QLabel>
#include <QListWidget>
#include <QLocale>

namespace {

// A field's label starts a row at most this many layouts out from the control.
constexpr int kLabelLevels = 3;

// The layout that holds the widget itself, and where in it.
const QLayout* HoldingLayout(const QWidget* widget, int* index)
{
    const QWidget* parent = widget->parentWidget();
    const QList<QLayout*> layouts = parent ? parent->findChildren<QLayout*>() : QList<QLayout*>();
    for (const QLayout* layout : layouts) {
        *index = layout->indexOf(const_cast<QWidget*>(widget));
        if (*index >= 0)
            return layout;
    }
    return nullptr;
}

// The text that names a control on its page: its own (a check box), or the label that starts
// the row holding it; empty when there is none.
QString LabelOf(const QWidget* control)
{
    if (const auto* button = qobject_cast<const QAbstractButton*>(control);
        button && !button->text().isEmpty())
        return button->text();
    int index = -1;
    const QLayout* layout = HoldingLayout(control, &index);
    for (int level = 0; layout && index >= 0 && level < kLabelLevels; ++level) {
        if (const auto* grid = qobject_cast<const QGridLayout*>(layout)) {
            int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
            grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
            QLayoutItem* first = column > 0 ? grid->itemAtPosition(row, 0) : nullptr;
            if (const auto* label = first ? qobject_cast<const QLabel*>(first->widget()) : nullptr)
                return label->text();
        } else if (const auto* box = qobject_cast<const QBoxLayout*>(layout);
                   box && box->direction() == QBoxLayout::LeftToRight) {
            for (int i = 0; i < index; ++i) {
                if (const auto* label = qobject_cast<const QLabel*>(box->itemAt(i)->widget()))
                    return label->text();
            }
        }
        const auto* outer = qobject_cast<const QLayout*>(layout->parent());
        index = outer ? outer->indexOf(const_cast<QLayout*>(layout)) : -1;
        layout = outer;
    }
    return QString();
}

// The header of the page section that holds a control.
QString SectionOf(const QWidget* control)
{
    for (const QWidget* widget = control; widget; widget = widget->parentWidget()) {
        if (widget->inherits("QSystemConfigPiece")) {
            const auto* header = widget->findChild<QLabel*>(QStringLiteral("lblHeader"));
            return header ? header->text() : QString();
        }
    }
    return QString();
}

QRestorePreviewDlg::Responder& PreviewResponder()
{
    static QRestorePreviewDlg::Responder responder;
    return responder;
}

QString Cleaned(QString label)
{
    label = WithoutMnemonic(label).trimmed();
    while (label.endsWith(QLatin1Char(':')) || label.endsWith(QChar(0xFF1A)))
        label.chop(1);
    return label.trimmed();
}

} // namespace

QRestorePreviewDlg::QRestorePreviewDlg(const RestorePreview& preview, QWidget* labelsFrom, QWidget* parent)
    : LxDialog(parent), ui(new Ui::QRestorePreviewDlg), m_labelsFrom(labelsFrom)
{
    setObjectName(QStringLiteral("QRestorePreviewDlg"));
    ui->setupUi(GetCentralWidget());
    SetTitle(tr("Restore"));
    ShowFacts(preview);

    ShowChanges(ui->listChanges, preview.changes);
    if (preview.changes.isEmpty())
        ui->listChanges->addItem(preview.holdsSettings ? tr("No setting changes.")
                                                       : tr("The file holds no settings."));
    ShowChanges(ui->listManaged, preview.managed);
    ui->lblManaged->setVisible(!preview.managed.isEmpty());
    ui->listManaged->setVisible(!preview.managed.isEmpty());
    ui->lblNotes->setText(preview.notes.join(QLatin1Char('\n')));
    ui->lblNotes->setVisible(!preview.notes.isEmpty());

    // A settings file holds nothing but settings; a platform configuration backup none.
    const bool choice = preview.holdsSettings && !preview.settingsFile;
    ui->radioSettingsOnly->setEnabled(choice);
    ui->radioEverything->setEnabled(choice);
    ui->radioSettingsOnly->setChecked(preview.settingsFile);
    ui->radioEverything->setChecked(!preview.settingsFile);

    connect(ui->btnRestore, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    resize(560, 460);
}

QRestorePreviewDlg::~QRestorePreviewDlg()
{
    delete ui;
}

int QRestorePreviewDlg::Ask()
{
    if (const Responder& responder = PreviewResponder()) {
        show();
        const int answer = responder(this);
        hide();
        return answer;
    }
    return exec();
}

void QRestorePreviewDlg::SetResponder(Responder responder)
{
    PreviewResponder() = std::move(responder);
}

bool QRestorePreviewDlg::SettingsOnly() const
{
    return ui->radioSettingsOnly->isChecked();
}

void QRestorePreviewDlg::ShowFacts(const RestorePreview& preview)
{
    ui->lblFileValue->setText(QDir::toNativeSeparators(preview.file));
    if (preview.settingsFile)
        ui->lblKindValue->setText(tr("Settings file"));
    else if (preview.half == BackupLayout::Half::Data)
        ui->lblKindValue->setText(tr("Data backup"));
    else
        ui->lblKindValue->setText(tr("Platform configuration backup"));
    const QDateTime created = QDateTime::fromString(preview.created, Qt::ISODate);
    ui->lblCreatedValue->setText(
        created.isValid() ? QLocale().toString(created.toLocalTime(), QLocale::ShortFormat) : tr("Unknown"));
    ui->lblVersionValue->setText(preview.clientVersion.isEmpty() ? tr("Unknown") : preview.clientVersion);
    ui->lblSizeValue->setText(
        tr("%n file(s), %1", nullptr, preview.files).arg(QLocale().formattedDataSize(preview.bytes)));
}

QRestorePreviewDlg::Name QRestorePreviewDlg::NameOf(const QString& key) const
{
    Name name;
    for (const SettingDeclaration& declaration : SettingsDeclarations()) {
        if (declaration.key != key || declaration.page.isEmpty() || !m_labelsFrom)
            continue;
        const QWidget* control = DeclaredControl(m_labelsFrom, declaration);
        name.label = control ? Cleaned(LabelOf(control)) : QString();
        name.section = control ? SectionOf(control) : QString();
        break;
    }
    if (name.label.isEmpty())
        name.label = key;
    return name;
}

void QRestorePreviewDlg::ShowChanges(QListWidget* list, const QVector<RestoreSettingChange>& changes)
{
    QVector<Name> names;
    QHash<QString, int> uses;
    for (const RestoreSettingChange& change : changes) {
        names << NameOf(change.key);
        ++uses[names.last().label];
    }
    for (int i = 0; i < changes.size(); ++i) {
        const RestoreSettingChange& change = changes.at(i);
        // Two settings of one label (each mail page's password) are told apart by their section.
        const Name& name = names.at(i);
        const QString shown = uses.value(name.label) > 1 && !name.section.isEmpty()
                                  ? tr("%1 / %2").arg(name.section, name.label)
                                  : name.label;
        list->addItem(change.secret
                          ? tr("%1: changed").arg(shown)
                          : tr("%1: %2 → %3").arg(shown, ValueText(change.now), ValueText(change.restored)));
    }
}

QString QRestorePreviewDlg::ValueText(const QJsonValue& value) const
{
    switch (value.type()) {
    case QJsonValue::Bool:
        return value.toBool() ? tr("on") : tr("off");
    case QJsonValue::Double:
        return QString::number(value.toDouble());
    case QJsonValue::String:
        return value.toString().isEmpty() ? tr("(empty)") : value.toString();
    case QJsonValue::Array: {
        QStringList items;
        const QJsonArray array = value.toArray();
        for (const QJsonValue& item : array)
            items << item.toVariant().toString();
        return items.isEmpty() ? tr("(empty)") : items.join(QStringLiteral(", "));
    }
    default:
        return tr("(empty)");
    }
}
