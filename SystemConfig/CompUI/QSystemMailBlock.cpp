/*
 * Runs the mail settings form and passes its content to the mail library. Bind must come before
 * loading, saving or comparing, since it ties the widgets to the settings fields. The receivers
 * are kept apart from those bindings: ShowReceivers fills their rows and GetReceiverList reads
 * them back, with the rows in use packed from the top and the others hidden. CheckSMTPParam and
 * ValidateAfterCheck test the input, while FillMailConfig packs it into the struct that StartTest
 * and HandOverConfig give to the library.
 */
#include "QSystemMailBlock.h"
#include "ui_QSystemMailBlock.h"

#include "LxMessageBox.h"
#include "LxMessageNotify.h"
#include "NetApp.h"
#include "QSystem.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRegExp>
#include <QRegExpValidator>

#include <cstring>

namespace {

// Together the alternatives cover 1 to 65535 without leading zeros: [1-5]\d{0,4} reaches 59999,
// and the ones starting with 6 split up 60000 to 65535. 65536 matches none of them.
const char kPortPattern[] = "(6[0-4]\\d{3}|65[0-4]\\d{2}|655[0-2]\\d|6553[0-5]|[1-5]\\d{0,4}|[1-9]\\d{0,3}|"
                            "[1-9]\\d{0,2}|[1-9]\\d{0,1}|[1-9])";
// Two to four digits, so 10 to 9999 can be typed; the upper limit of 3600 is enforced in
// ValidateAfterCheck.
const char kIntervalPattern[] = "^[1-9][0-9]{1,3}$";
// Read by QRegExp, so ".-&" is the range from '&' to '.'.
const char kUserPattern[] = "^[a-zA-Z0-9@_.-&^$!?%*|:, /#@]*$";
// The star also matches empty text, so CheckSMTPParam tests for an empty server on its own.
const char kServerPattern[] = "^[a-zA-Z0-9_.-]*$";
const char kAddressPattern[] = "^[a-zA-Z0-9@_.-]*$";

bool matches(const char* pattern, const QString& text)
{
    // exactMatch needs the whole text to fit, so one character outside the set is enough to fail.
    return QRegExp(QLatin1String(pattern)).exactMatch(text);
}

// Whole or not at all: a cut field would hand the library a different name or password.
void writeField(char* field, int size, const QByteArray& bytes)
{
    // No terminating zero is written. A shorter text is ended by the zeros FillMailConfig puts
    // into the struct beforehand, and a text that is too long leaves the field all zero.
    if (bytes.size() <= size)
        std::memcpy(field, bytes.constData(), size_t(bytes.size()));
}

} // namespace

QSystemMailBlock::QSystemMailBlock(QWidget* parent) : QWidget(parent), ui(new Ui::QSystemMailBlock)
{
    ui->setupUi(this);
    // Delete button k belongs to receiver k + 1: btnDel1 removes edtReciver2. The first receiver
    // has no button and therefore stays on the form.
    m_receivers = {ui->edtReciver1, ui->edtReciver2, ui->edtReciver3, ui->edtReciver4, ui->edtReciver5};
    m_deleteButtons = {ui->btnDel1, ui->btnDel2, ui->btnDel3, ui->btnDel4};

    for (QLineEdit* field : qAsConst(m_receivers))
        connect(field, &QLineEdit::editingFinished, this, [this, field] { OnCheckReceiver(field); });
    ui->edtPwd->setEchoMode(QLineEdit::Password);
    connect(ui->btnAdd, &QPushButton::clicked, this, &QSystemMailBlock::OnAddReciver);
    for (QPushButton* button : qAsConst(m_deleteButtons))
        connect(button, &QPushButton::clicked, this, [this, button] { OnDelReciver(button); });

    // The number stored with each entry is what gets saved and handed to the library, and
    // ValidateAfterCheck takes 0 as unencrypted. Entries may be reordered or renamed, but their
    // numbers must stay.
    ui->cmbEncryptStyle->addItem(tr("None"), 0);
    ui->cmbEncryptStyle->addItem(QStringLiteral("TLS"), 1);
    ui->cmbEncryptStyle->addItem(QStringLiteral("SSL"), 2);

    connect(ui->chkSMTP, &QCheckBox::stateChanged, this, &QSystemMailBlock::OnSMTPBtnClicked);
    connect(ui->btnTest, &QPushButton::clicked, this, &QSystemMailBlock::TestRequested);

    // Validators restrict typing only; setText goes past them, so values from the settings still
    // need the checks made before use.
    ui->edtPort->setValidator(new QRegExpValidator(QRegExp(QLatin1String(kPortPattern)), ui->edtPort));
    ui->edtUser->setValidator(new QRegExpValidator(QRegExp(QLatin1String(kUserPattern)), ui->edtUser));
    ui->edtInterval->setValidator(
        new QRegExpValidator(QRegExp(QLatin1String(kIntervalPattern)), ui->edtInterval));
}

QSystemMailBlock::~QSystemMailBlock()
{
    // A receiver field losing the focus while the form is torn down must not reach this block.
    for (QLineEdit* field : qAsConst(m_receivers))
        field->disconnect(this);
    delete ui;
}

QString QSystemMailBlock::Title() const
{
    return ui->chkSMTP->text();
}

void QSystemMailBlock::setTitle(const QString& title)
{
    ui->chkSMTP->setText(title);
}

void QSystemMailBlock::ShowNotice(const QString& text)
{
    LxSingleton<LxMessageNotify>::Instance()->AddTextNotification(text, QString());
}

void QSystemMailBlock::Bind(const QSystemMailFields& fields)
{
    m_fields = fields;
    // A null iSendInterval means that this block is used without a send interval.
    if (!m_fields.iSendInterval) {
        // The row leaves the grid, whose empty row then takes no space.
        delete ui->lblInterval;
        delete ui->edtInterval;
        delete ui->lblSeconds;
        // The null pointer is the mark that later code tests: without edtInterval there is no
        // interval binding, no change notice and no range check.
        ui->lblInterval = ui->lblSeconds = nullptr;
        ui->edtInterval = nullptr;
    }

    // The password counts as changed once the operator types over what the page showed: the
    // credential store may still fill in the stored one behind the page.
    m_bindings = {bindCheck(ui->chkSMTP, m_fields.bEnable),
                  bindText(ui->edtServer, m_fields.strServer),
                  bindIntText(ui->edtPort, m_fields.iPort),
                  bindText(ui->edtUser, m_fields.strUser),
                  bindTypedText(ui->edtPwd, m_fields.strPassword),
                  bindText(ui->edtSender, m_fields.strSender),
                  bindComboData(ui->cmbEncryptStyle, m_fields.iEncryptType)};
    if (ui->edtInterval)
        m_bindings.Add(bindIntText(ui->edtInterval, m_fields.iSendInterval));
}

int QSystemMailBlock::PortValue() const
{
    // Empty or non-numeric text gives 0, which CheckSMTPParam raises to 1.
    return ui->edtPort->text().toInt();
}

int QSystemMailBlock::EncryptData() const
{
    return ui->cmbEncryptStyle->currentData().toInt();
}

void QSystemMailBlock::OnSMTPBtnClicked()
{
    ui->wndSMTP->setVisible(ui->chkSMTP->isChecked());
}

QStringList QSystemMailBlock::GetReceiverList() const
{
    QStringList receivers;
    for (const QLineEdit* field : m_receivers) {
        // isHidden looks at the row's own state, so the list is right even while the whole page is
        // not on screen. Rows in use have no gaps, so the first hidden one ends the search.
        if (field->isHidden())
            break;
        if (!field->text().isEmpty())
            receivers.append(field->text());
    }
    // The result has at least one entry: a form without receivers yields a single empty string,
    // and SaveTo stores it that way. Callers must look at the first entry, not only at the list's
    // size.
    if (receivers.isEmpty())
        receivers.append(QString());
    return receivers;
}

void QSystemMailBlock::OnAddReciver()
{
    for (int k = 0; k < m_deleteButtons.size(); ++k) {
        // The first hidden button marks the first free row. With only edtReciver1 in use, k is 0
        // and edtReciver2 appears.
        if (m_deleteButtons[k]->isHidden()) {
            m_deleteButtons[k]->show();
            // Cleared so that the new row starts blank.
            m_receivers[k + 1]->clear();
            m_receivers[k + 1]->show();
            return;
        }
    }
    ShowNotice(tr("The number of receivers reaches max."));
}

void QSystemMailBlock::OnDelReciver(QObject* button)
{
    int k = m_deleteButtons.indexOf(qobject_cast<QPushButton*>(button));
    // An object that is not one of the delete buttons gives -1 and changes nothing.
    if (k < 0)
        return;
    const int last = m_deleteButtons.size() - 1;
    // The rows below move up one place; the last row in use is emptied and hidden.
    for (; k < last; ++k) {
        // With a, b, c, d in use, deleting b starts at k = 0: c moves to the second row, then d to
        // the third. At k = 2 the next button is hidden, so the fourth row is cleared and hidden,
        // leaving a, c, d.
        if (!m_deleteButtons[k + 1]->isHidden()) {
            m_receivers[k + 1]->setText(m_receivers[k + 2]->text());
        } else {
            m_receivers[k + 1]->clear();
            m_receivers[k + 1]->hide();
            m_deleteButtons[k]->hide();
        }
    }
    // The fifth row ends up free in either case: its text has moved up, it was the one deleted, or
    // it was not in use.
    m_receivers[last + 1]->clear();
    m_receivers[last + 1]->hide();
    m_deleteButtons[last]->hide();
}

void QSystemMailBlock::OnCheckReceiver(QObject* sender)
{
    auto* field = qobject_cast<QLineEdit*>(sender);
    // Blank rows are not compared, so several may stand open while they are being filled in.
    if (!field || field->text().isEmpty())
        return;
    for (const QLineEdit* other : qAsConst(m_receivers)) {
        if (other->isHidden())
            break;
        // The comparison is exact, including upper and lower case. The field just edited is the
        // one cleared; the earlier entry stays.
        if (other != field && other->text() == field->text()) {
            ShowNotice(tr("Receiver repeat,please enter again!"));
            field->clear();
            field->setFocus();
            return;
        }
    }
}

bool QSystemMailBlock::FitsField(const QString& text, int size, const QString& tooLongNotice)
{
    // Counts UTF-8 bytes, the form FillMailConfig writes, not characters: eleven characters of
    // three bytes each make 33 and exceed a limit of 32.
    if (text.toUtf8().size() <= size)
        return true;
    ShowNotice(tooLongNotice);
    return false;
}

bool QSystemMailBlock::CheckSMTPParam()
{
    // A port out of range is corrected in the field instead of being refused: empty becomes 1 and
    // 70000 becomes 65535. Later calls of PortValue read the corrected text.
    const int port = PortValue();
    if (port < 1)
        ui->edtPort->setText(QStringLiteral("1"));
    else if (port > 65535)
        ui->edtPort->setText(QStringLiteral("65535"));

    const QString server = ui->edtServer->text();
    if (server.isEmpty()) {
        ShowNotice(tr("Server name can not be empty!"));
        return false;
    }
    if (!matches(kServerPattern, server)) {
        ShowNotice(tr("Server name shall only contain numbers, letters, '.', '_' and '-'."));
        return false;
    }
    if (!FitsField(server, 64, tr("Server name is too long, at most 64 bytes are allowed!")))
        return false;

    const QString user = ui->edtUser->text();
    // True for empty text as well, where both counts are 0, so this one test covers blank and
    // all-space input. The password is tested the same way.
    if (user.count(QLatin1Char(' ')) == user.size()) {
        ShowNotice(tr("User name can not be empty!"));
        return false;
    }
    if (!FitsField(user, 64, tr("User name is too long, at most 64 bytes are allowed!")))
        return false;

    const QString password = ui->edtPwd->text();
    if (password.count(QLatin1Char(' ')) == password.size()) {
        ShowNotice(tr("Please input password!"));
        return false;
    }
    if (!FitsField(password, 32, tr("Password is too long, at most 32 bytes are allowed!")))
        return false;

    const QString sender = ui->edtSender->text();
    if (sender.isEmpty()) {
        ShowNotice(tr("Sender address can not be empty!"));
        return false;
    }
    if (!matches(kAddressPattern, sender)) {
        ShowNotice(tr("Sender address shall only contain numbers, letters, '.', '_','-'and'@'."));
        return false;
    }
    if (!FitsField(sender, 64, tr("Sender address is too long, at most 64 bytes are allowed!")))
        return false;

    const QStringList receivers = GetReceiverList();
    // The list is never empty, so the empty first entry is the case that means no receiver was
    // given.
    if (receivers.isEmpty() || receivers.first().isEmpty()) {
        ShowNotice(tr("Please specify at least one receiver."));
        return false;
    }
    for (const QString& receiver : receivers) {
        if (!matches(kAddressPattern, receiver)) {
            ShowNotice(tr("Receiver address shall only contain numbers, letters, '.', '_','-'and'@'."));
            return false;
        }
    }
    // GetReceiverList leaves blank rows out, so the rows themselves are read again: one address
    // followed by a shown but empty row passes the tests above and is refused here.
    for (const QLineEdit* field : qAsConst(m_receivers)) {
        if (field->isHidden())
            break;
        if (field->text().isEmpty()) {
            ShowNotice(tr("Receiver address cannot be empty!"));
            return false;
        }
    }
    return true;
}

void QSystemMailBlock::FillMailConfig(tagSMTPConfig& config)
{
    // Must come before the writes: writeField sets only the bytes of the text and skips a text
    // that does not fit.
    std::memset(&config, 0, sizeof config);
    config.iEncryption = EncryptData();
    writeField(config.szSender, int(sizeof config.szSender), ui->edtSender->text().toUtf8());
    writeField(config.szServer, int(sizeof config.szServer), ui->edtServer->text().toUtf8());

    QByteArray joined;
    QStringList leftOut;
    for (const QString& receiver : GetReceiverList()) {
        if (receiver.isEmpty())
            continue;
        const QByteArray entry = receiver.toUtf8() + ';';
        // Receivers are added whole or left out. One that does not fit does not end the loop, so a
        // shorter one after it can still use the remaining space.
        if (joined.size() + entry.size() <= kSMTPReceiverBytes)
            joined += entry;
        else
            leftOut.append(receiver);
    }
    writeField(config.szReceivers, kSMTPReceiverBytes, joined);
    if (!leftOut.isEmpty())
        ShowNotice(tr("The receivers do not all fit into the mail settings; left out: %1")
                       .arg(leftOut.join(QStringLiteral(", "))));

    writeField(config.szUser, int(sizeof config.szUser), ui->edtUser->text().toUtf8());
    writeField(config.szPassword, int(sizeof config.szPassword), ui->edtPwd->text().toUtf8());
    config.iPort = PortValue();
}

void QSystemMailBlock::ShowSetMailError(int code)
{
    // These are the codes returned by SMTP_Test. TestResultMessage has a numbering of its own, in
    // which 2, for example, means a failed connection, so the two tables must not be merged.
    switch (code) {
    case 1:
        ShowNotice(tr("Failed to set email info!"));
        break;
    case 2:
        ShowNotice(tr("Failed to set email server ip and port!"));
        break;
    case 3:
        ShowNotice(tr("Failed to set email user and password!"));
        break;
    case 4:
        ShowNotice(tr("Failed to set email sender address!"));
        break;
    case 5:
        ShowNotice(tr("Failed to set email receiver address!"));
        break;
    case 6:
        ShowNotice(tr("Failed to set email SSL encryption!"));
        break;
    case 7:
        ShowNotice(tr("Failed to set email TLS encryption!"));
        break;
    default:
        ShowNotice(tr("Failed to test email!"));
        break;
    }
}

void QSystemMailBlock::StartTest(int (*callBack)(int, const char*, void*), void* user)
{
    tagSMTPConfig config;
    // The settings, the callback and the TLS options are all in place before SMTP_Test is called.
    FillMailConfig(config);
    SMTP_SetMailConfig(&config, true);
    SMTP_AddMessageCallBack(callBack, user, true);
    // Kept in a named variable so that the pointer given to SMTP_SetTlsOptions stays valid until
    // this method returns. Without a CA file field the path is empty.
    const QByteArray caFile = m_fields.strCAFile ? QFile::encodeName(*m_fields.strCAFile) : QByteArray();
    // Certificates are verified unless a bound setting turns that off; a missing setting counts as
    // true.
    SMTP_SetTlsOptions(caFile.constData(), m_fields.bVerifyCertificate ? *m_fields.bVerifyCertificate : true);
    const int code = SMTP_Test();
    // Only a nonzero return is reported here; success of this call shows no notice.
    if (code != 0)
        ShowSetMailError(code);
}

QString QSystemMailBlock::TestResultMessage(int code, const char* text)
{
    switch (code) {
    case 0:
        return tr("Email test successful!");
    case 1:
        return tr("Failed to test email!");
    case 2:
        return tr("Failed to connect!");
    case 3:
        return tr("Invalid UserName!");
    case 4:
        return tr("Invalid Password!");
    case 5:
        return QStringLiteral("SSL") + tr("Unauthorized!");
    case 6:
        return tr("Make socket error!");
    case 7:
        return tr("Max sync sender!");
    default:
        // The library's own text is used only for codes not listed above, and a null text gives an
        // empty message.
        return text ? QString::fromUtf8(text) : QString();
    }
}

void QSystemMailBlock::Load()
{
    m_bindings.Load();
    // The receivers have no binding and are shown separately; Bind must have supplied
    // lstReceivers.
    ShowReceivers(*m_fields.lstReceivers);
}

void QSystemMailBlock::LoadFrom(const SystemSettingsRecord& record)
{
    m_bindings.LoadKeepingSecrets(record);
    // StoreField takes the pointer to the store's field and reaches the same field in the given
    // record, so one set of pointers serves both.
    ShowReceivers(StoreField<QStringList>(m_fields.lstReceivers).In(record));
}

void QSystemMailBlock::SaveTo(SystemSettingsRecord& record) const
{
    m_bindings.Save(record);
    StoreField<QStringList>(m_fields.lstReceivers).In(record) = GetReceiverList();
}

// The list fills the rows in use, blanks skipped, at most five.
void QSystemMailBlock::ShowReceivers(const QStringList& receivers)
{
    // Every row is emptied first, since the visibility below is decided by which rows hold text.
    for (QLineEdit* field : qAsConst(m_receivers))
        field->clear();
    int row = 0;
    for (const QString& receiver : receivers) {
        if (receiver.isEmpty())
            continue;
        if (row == m_receivers.size())
            break;
        m_receivers[row++]->setText(receiver);
    }
    // Starts at 1 because the first row stays shown even when empty. A list of "a", "", "b" fills
    // rows 0 and 1 and hides rows 2 to 4 with their buttons, leaving no gap for GetReceiverList to
    // stop at.
    for (int i = 1; i < m_receivers.size(); ++i) {
        const bool used = !m_receivers[i]->text().isEmpty();
        m_receivers[i]->setVisible(used);
        m_deleteButtons[i - 1]->setVisible(used);
    }
}

void QSystemMailBlock::HandOverConfig()
{
    tagSMTPConfig config;
    FillMailConfig(config);
    // Passes false where StartTest passes true; the struct is filled the same way for both.
    SMTP_SetMailConfig(&config, false);
}

void QSystemMailBlock::NoticeIntervalChange()
{
    if (ui->edtInterval && ui->edtInterval->text().toInt() != *m_fields.iSendInterval)
        ShowNotice(
            tr("The send interval will work after the end of the current interrupt or restart of client!"));
}

void QSystemMailBlock::Save()
{
    // Has to run before SaveTo: it compares the typed interval with the stored one, and after
    // saving 60 over 30 there would be no difference left to find.
    NoticeIntervalChange();
    SaveTo(*QSystem::GetInstance());
}

bool QSystemMailBlock::IsModified() const
{
    // The receiver lists are compared entry by entry, so a changed order counts as a modification
    // too.
    return m_bindings.Differs() || GetReceiverList() != *m_fields.lstReceivers;
}

bool QSystemMailBlock::IsEnabled() const
{
    return ui->chkSMTP->isChecked();
}

bool QSystemMailBlock::ValidateAfterCheck()
{
    if (ui->edtInterval) {
        const int interval = ui->edtInterval->text().toInt();
        // Empty text reads as 0 and is refused here as well; 10 and 3600 themselves are accepted.
        if (interval < 10) {
            ShowNotice(tr("The send interval can not less than 10s!"));
            return false;
        }
        if (interval > 3600) {
            ShowNotice(tr("The send interval can not more than 3600s!"));
            return false;
        }
    }
    // Asked last, so the operator sees the question only once the interval is in range. Only
    // Cancel stops the save.
    if (EncryptData() == 0) {
        const int answer = LxMessageBox::ShowInformation(
            this, tr("Prompt"), tr("Mail is not encrypted, whether to continue to save?"),
            LxMessageBox::ConfirmCancel);
        if (answer == LxMessageBox::Cancel)
            return false;
    }
    return true;
}
