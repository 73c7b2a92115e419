/*
 * Shows what a restore file holds and which settings it would change, and lets the operator choose
 * between the settings alone and everything. The constructor fills the whole dialog from the
 * RestorePreview; Ask then runs it and SettingsOnly reads the choice afterwards. Setting names and
 * values are taken from the settings pages where possible, with the key and the raw JSON value as
 * the fallback.
 */
#include "QRestorePreviewDlg.h"
#include "ui_QRestorePreviewDlg.h"

#include "PageBindings.h"
#include "SettingLabel.h"
#include "SettingsChangeList.h"
#include "SettingsDeclarations.h"

#include <QDateTime>
#include <QDir>
#include <QJsonArray>
#include <QListWidget>
#include <QLocale>

#include <algorithm>

namespace {

QRestorePreviewDlg::Responder& PreviewResponder()
{
    // Created on first use and shared by all dialogs; while it is empty, Ask runs a normal modal
    // loop.
    static QRestorePreviewDlg::Responder responder;
    return responder;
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
    // An empty list has two causes that need different texts: the file's settings equal the
    // present ones, or it has none at all.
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
    // The preset also holds when the buttons are disabled, so SettingsOnly gives a valid answer
    // without a click. A settings file is fixed on settings only, a backup without settings on
    // everything, and a backup with settings starts on everything but can be switched.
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
    // The dialog is shown around the responder's call, so widget visibility is as it would be for
    // an operator.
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
    // A missing or malformed time gives an invalid QDateTime and shows as unknown; a valid one is
    // converted to local time.
    const QDateTime created = QDateTime::fromString(preview.created, Qt::ISODate);
    ui->lblCreatedValue->setText(
        created.isValid() ? QLocale().toString(created.toLocalTime(), QLocale::ShortFormat) : tr("Unknown"));
    ui->lblVersionValue->setText(preview.clientVersion.isEmpty() ? tr("Unknown") : preview.clientVersion);
    // tr() fills %n with the file count and picks the plural form; arg() then fills %1 with the
    // size.
    ui->lblSizeValue->setText(
        tr("%n file(s), %1", nullptr, preview.files).arg(QLocale().formattedDataSize(preview.bytes)));
}

// Named and shown as the pages show the setting, as the change list does ("Basic Setting ·
// Jounal Saved Time: 90 → 40"); a setting no page there shows by its key and stored value.
void QRestorePreviewDlg::ShowChanges(QListWidget* list, const QVector<RestoreSettingChange>& changes)
{
    const QVector<SettingDeclaration> declarations = SettingsDeclarations();
    for (const RestoreSettingChange& change : changes) {
        const auto declaration =
            std::find_if(declarations.cbegin(), declarations.cend(),
                         [&change](const SettingDeclaration& d) { return d.key == change.key; });
        // Page names and values need both a declaration for the key and a widget to look up the
        // pages in; otherwise the key and ValueText are used.
        const bool declared = declaration != declarations.cend() && m_labelsFrom;
        QString name = declared ? SettingLabel(DeclaredControl(m_labelsFrom, *declaration)) : QString();
        if (name.isEmpty())
            name = change.key;
        // Handled before any value is turned into text, so a password never reaches the list.
        if (change.secret) {
            list->addItem(tr("%1: changed").arg(name));
            continue;
        }
        const auto shown = [&](const QJsonValue& value) {
            const QString text =
                declared ? SettingsChangeList::ShownValue(m_labelsFrom, *declaration, value.toVariant())
                         : QString();
            return text.isEmpty() ? ValueText(value) : text;
        };
        // One arg() call with all three texts replaces the markers in a single pass, so a value
        // that itself contains "%1" stays as it is.
        list->addItem(tr("%1: %2 → %3").arg(name, shown(change.now), shown(change.restored)));
    }
}

// Fallback for values no page can describe. An array of "08:00" and "12:00" reads "08:00, 12:00".
QString QRestorePreviewDlg::ValueText(const QJsonValue& value) const
{
    switch (value.type()) {
    case QJsonValue::Bool:
        return OnOffText(value.toBool());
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
    // Null, undefined and object values end here.
    default:
        return tr("(empty)");
    }
}
