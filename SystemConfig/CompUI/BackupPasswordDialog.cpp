/*
 * Builds the password prompt and keeps it open until the input passes its checks or the operator
 * cancels. Ask runs the whole course: it shows the dialog, accept checks the fields, Refuse
 * reports a failure in place, and the password is copied out before the dialog is destroyed.
 */
#include "BackupPasswordDialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QLineEdit* PasswordEdit(const char* name, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setEchoMode(QLineEdit::Password);
    return edit;
}

} // namespace

BackupPasswordDialog::BackupPasswordDialog(Mode mode, const QString& fileName, QWidget* parent)
    : QDialog(parent), m_password(PasswordEdit("editPassword", this)), m_error(new QLabel(this))
{
    setObjectName(QStringLiteral("BackupPasswordDialog"));
    setWindowTitle(tr("Backup password"));
    auto* layout = new QVBoxLayout(this);
    auto* prompt = new QLabel(
        mode == NewBackup
            ? tr("Enter a password for the backup \"%1\". A lost password cannot be recovered: the backup "
                 "cannot be restored without it.")
                  .arg(fileName)
            : tr("The backup \"%1\" is encrypted. Enter its password.").arg(fileName),
        this);
    prompt->setObjectName(QStringLiteral("labelPrompt"));
    prompt->setWordWrap(true);
    layout->addWidget(prompt);
    auto* fields = new QFormLayout;
    fields->addRow(tr("Password"), m_password);
    if (mode == NewBackup) {
        // Stays null when opening a backup; accept and the destructor test for that.
        m_again = PasswordEdit("editPasswordAgain", this);
        fields->addRow(tr("Password again"), m_again);
    }
    layout->addLayout(fields);
    m_error->setObjectName(QStringLiteral("labelPasswordError"));
    m_error->setWordWrap(true);
    // Hidden until Refuse has something to say.
    m_error->hide();
    layout->addWidget(m_error);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("buttonBox"));
    buttons->button(QDialogButtonBox::Ok)->setText(tr("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(tr("Cancel"));
    // OK reaches the override, so the checks run before the dialog can close.
    connect(buttons, &QDialogButtonBox::accepted, this, &BackupPasswordDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &BackupPasswordDialog::reject);
    layout->addWidget(buttons);
    setMinimumWidth(360);
}

// The fields are cleared so the typed text leaves the widgets with the dialog.
BackupPasswordDialog::~BackupPasswordDialog()
{
    m_password->clear();
    if (m_again)
        m_again->clear();
}

QString BackupPasswordDialog::Password() const
{
    return m_password->text();
}

void BackupPasswordDialog::Refuse(const QString& text)
{
    m_error->setText(text);
    m_error->show();
    m_password->setFocus();
    // Selected text is replaced by the next key typed.
    m_password->selectAll();
}

void BackupPasswordDialog::accept()
{
    // Tested first, since two empty fields would otherwise count as a match. Nothing is trimmed: a
    // single space passes.
    if (m_password->text().isEmpty())
        return Refuse(tr("Enter a password."));
    // With "abc" and "abd" both fields are emptied, because hidden text does not show which one is
    // wrong. Refuse then puts the focus back in the first.
    if (m_again && m_again->text() != m_password->text()) {
        m_password->clear();
        m_again->clear();
        return Refuse(tr("The two passwords do not match. Enter them again."));
    }
    QDialog::accept();
}

bool BackupPasswordDialog::Ask(QWidget* parent, Mode mode, const QString& fileName, QString* password)
{
    BackupPasswordDialog dialog(mode, fileName, parent);
    // On cancel the caller's string is left untouched.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    *password = dialog.Password();
    return true;
}
