#include "QSystemMailBlock.h"

#include "LxMessageBox.h"
#include "LxMessageNotify.h"
#include "NetApp.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRegExp>
#include <QRegExpValidator>
#include <QWidget>

#include <cstring>
#include <type_traits>

namespace {

const char kPortPattern[] = "(6[0-4]\\d{3}|65[0-4]\\d{2}|655[0-2]\\d|6553[0-5]|[1-5]\\d{0,4}|[1-9]\\d{0,3}|"
                            "[1-9]\\d{0,2}|[1-9]\\d{0,1}|[1-9])";
const char kIntervalPattern[] = "^[1-9][0-9]{1,3}$";
// Read by QRegExp, so ".-&" is the range from '&' to '.'.
const char kUserPattern[] = "^[a-zA-Z0-9@_.-&^$!?%*|:, /#@]*$";
const char kServerPattern[] = "^[a-zA-Z0-9_.-]*$";
const char kAddressPattern[] = "^[a-zA-Z0-9@_.-]*$";

bool matches(const char* pattern, const QString& text)
{
    return QRegExp(QLatin1String(pattern)).exactMatch(text);
}

// Whole or not at all: a cut field would hand the library a different name or password.
void writeField(char* field, int size, const QByteArray& bytes)
{
    if (bytes.size() <= size)
        std::memcpy(field, bytes.constData(), size_t(bytes.size()));
}

} // namespace

QSystemMailBlock::QSystemMailBlock(QWidget* host, const QSystemMailFields& fields)
    : QObject(host), m_host(host), m_fields(fields), m_context(host->metaObject()->className())
{
}

QString QSystemMailBlock::Tr(const char* text) const
{
    return QCoreApplication::translate(m_context.constData(), text);
}

void QSystemMailBlock::ShowNotice(const QString& text)
{
    LxSingleton<LxMessageNotify>::Instance()->AddTextNotification(text, QString());
}

bool QSystemMailBlock::FindControls()
{
    bool complete = true;
    auto find = [this, &complete](auto*& control, const QString& name) {
        control = m_host->findChild<std::remove_reference_t<decltype(*control)>*>(name);
        if (!control) {
            qCritical("%s: the mail block finds no control \"%s\"", m_context.constData(), qPrintable(name));
            complete = false;
        }
    };
    find(m_chkSMTP, QStringLiteral("chkSMTP"));
    find(m_wndSMTP, QStringLiteral("wndSMTP"));
    find(m_edtServer, QStringLiteral("edtServer"));
    find(m_edtPort, QStringLiteral("edtPort"));
    find(m_edtUser, QStringLiteral("edtUser"));
    find(m_edtPwd, QStringLiteral("edtPwd"));
    find(m_edtSender, QStringLiteral("edtSender"));
    if (m_fields.iSendInterval)
        find(m_edtInterval, QStringLiteral("edtInterval"));
    find(m_cmbEncryptStyle, QStringLiteral("cmbEncryptStyle"));
    find(m_btnAdd, QStringLiteral("btnAdd"));
    find(m_btnTest, QStringLiteral("btnTest"));
    m_receivers.clear();
    m_deleteButtons.clear();
    for (int i = 1; i <= 5; ++i) {
        QLineEdit* field = nullptr;
        find(field, QStringLiteral("edtReciver%1").arg(i));
        m_receivers.append(field);
    }
    for (int i = 1; i <= 4; ++i) {
        QPushButton* button = nullptr;
        find(button, QStringLiteral("btnDel%1").arg(i));
        m_deleteButtons.append(button);
    }
    return complete;
}

bool QSystemMailBlock::ConnectToHost(const char* signal, QObject* sender, const char* slot,
                                     Qt::ConnectionType type)
{
    if (connect(sender, signal, m_host, slot, type))
        return true;
    // The macros put a code digit in front of the signature.
    qCritical("%s: the mail block cannot connect %s of \"%s\" to %s", m_context.constData(), signal + 1,
              qPrintable(sender->objectName()), slot + 1);
    return false;
}

bool QSystemMailBlock::SetUp()
{
    if (!FindControls())
        return false;

    bool connected = true;
    for (QLineEdit* field : qAsConst(m_receivers))
        connected &= ConnectToHost(SIGNAL(editingFinished()), field, SLOT(OnCheckReceiver()));
    m_edtPwd->setEchoMode(QLineEdit::Password);
    connected &= ConnectToHost(SIGNAL(clicked()), m_btnAdd, SLOT(OnAddReciver()));
    for (QPushButton* button : qAsConst(m_deleteButtons))
        connected &= ConnectToHost(SIGNAL(clicked()), button, SLOT(OnDelReciver()));

    m_cmbEncryptStyle->addItem(Tr("None"), 0);
    m_cmbEncryptStyle->addItem(QStringLiteral("TLS"), 1);
    m_cmbEncryptStyle->addItem(QStringLiteral("SSL"), 2);

    connected &= ConnectToHost(SIGNAL(stateChanged(int)), m_chkSMTP, SLOT(OnSMTPBtnClicked()));
    connected &= ConnectToHost(SIGNAL(clicked()), m_btnTest, SLOT(OnTestSMTP()));
    // The mail library reports on a thread of its own.
    connected &= ConnectToHost(SIGNAL(SignalTestMailResult(QString)), m_host, SLOT(OnTestMailResult(QString)),
                               Qt::QueuedConnection);

    m_edtPort->setValidator(new QRegExpValidator(QRegExp(QLatin1String(kPortPattern)), m_edtPort));
    m_edtUser->setValidator(new QRegExpValidator(QRegExp(QLatin1String(kUserPattern)), m_edtUser));
    if (m_edtInterval)
        m_edtInterval->setValidator(
            new QRegExpValidator(QRegExp(QLatin1String(kIntervalPattern)), m_edtInterval));

    QList<QWidget*> order{m_edtServer, m_edtPort, m_edtUser, m_edtPwd, m_edtSender};
    for (int i = 0; i < m_receivers.size(); ++i) {
        order.append(m_receivers.at(i));
        // A receiver row's add or delete button comes right after its field.
        if (QWidget* button = i == 0 ? m_btnAdd : m_deleteButtons.value(i - 1))
            order.append(button);
    }
    order.append(m_cmbEncryptStyle);
    if (m_edtInterval)
        order.append(m_edtInterval);
    order.append(m_btnTest);
    for (int i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);

    // The password counts as changed once the operator types over what the page showed: the
    // credential store may still fill in the stored one behind the page.
    m_bindings = {bindCheck(m_chkSMTP, m_fields.bEnable),
                  bindText(m_edtServer, m_fields.strServer),
                  bindIntText(m_edtPort, m_fields.iPort),
                  bindText(m_edtUser, m_fields.strUser),
                  bindTypedText(m_edtPwd, m_fields.strPassword),
                  bindText(m_edtSender, m_fields.strSender),
                  bindComboData(m_cmbEncryptStyle, m_fields.iEncryptType)};
    if (m_edtInterval)
        m_bindings.Add(bindIntText(m_edtInterval, m_fields.iSendInterval));
    return connected;
}

int QSystemMailBlock::PortValue() const
{
    return m_edtPort->text().toInt();
}

int QSystemMailBlock::EncryptData() const
{
    return m_cmbEncryptStyle->currentData().toInt();
}

void QSystemMailBlock::OnSMTPBtnClicked()
{
    m_wndSMTP->setVisible(m_chkSMTP->isChecked());
}

QStringList QSystemMailBlock::GetReceiverList() const
{
    QStringList receivers;
    for (const QLineEdit* field : m_receivers) {
        if (field->isHidden())
            break;
        if (!field->text().isEmpty())
            receivers.append(field->text());
    }
    if (receivers.isEmpty())
        receivers.append(QString());
    return receivers;
}

void QSystemMailBlock::OnAddReciver()
{
    for (int k = 0; k < m_deleteButtons.size(); ++k) {
        if (m_deleteButtons[k]->isHidden()) {
            m_deleteButtons[k]->show();
            m_receivers[k + 1]->clear();
            m_receivers[k + 1]->show();
            return;
        }
    }
    ShowNotice(Tr("The number of receivers reaches max."));
}

void QSystemMailBlock::OnDelReciver(QObject* button)
{
    int k = m_deleteButtons.indexOf(qobject_cast<QPushButton*>(button));
    if (k < 0)
        return;
    const int last = m_deleteButtons.size() - 1;
    // The rows below move up one place; the last row in use is emptied and hidden.
    for (; k < last; ++k) {
        if (!m_deleteButtons[k + 1]->isHidden()) {
            m_receivers[k + 1]->setText(m_receivers[k + 2]->text());
        } else {
            m_receivers[k + 1]->clear();
            m_receivers[k + 1]->hide();
            m_deleteButtons[k]->hide();
        }
    }
    m_receivers[last + 1]->clear();
    m_receivers[last + 1]->hide();
    m_deleteButtons[last]->hide();
}

void QSystemMailBlock::OnCheckReceiver(QObject* sender)
{
    auto* field = qobject_cast<QLineEdit*>(sender);
    if (!field || field->text().isEmpty())
        return;
    for (const QLineEdit* other : qAsConst(m_receivers)) {
        if (other->isHidden())
            break;
        if (other != field && other->text() == field->text()) {
            ShowNotice(Tr("Receiver repeat,please enter again!"));
            field->clear();
            field->setFocus();
            return;
        }
    }
}

bool QSystemMailBlock::FitsField(const QString& text, int size, const QString& tooLongNotice)
{
    if (text.toUtf8().size() <= size)
        return true;
    ShowNotice(tooLongNotice);
    return false;
}

bool QSystemMailBlock::CheckSMTPParam()
{
    const int port = PortValue();
    if (port < 1)
        m_edtPort->setText(QStringLiteral("1"));
    else if (port > 65535)
        m_edtPort->setText(QStringLiteral("65535"));

    const QString server = m_edtServer->text();
    if (server.isEmpty()) {
        ShowNotice(Tr("Server name can not be empty!"));
        return false;
    }
    if (!matches(kServerPattern, server)) {
        ShowNotice(Tr("Server name shall only contain numbers, letters, '.', '_' and '-'."));
        return false;
    }
    if (!FitsField(server, 64, Tr("Server name is too long, at most 64 bytes are allowed!")))
        return false;

    const QString user = m_edtUser->text();
    if (user.count(QLatin1Char(' ')) == user.size()) {
        ShowNotice(Tr("User name can not be empty!"));
        return false;
    }
    if (!FitsField(user, 64, Tr("User name is too long, at most 64 bytes are allowed!")))
        return false;

    const QString password = m_edtPwd->text();
    if (password.count(QLatin1Char(' ')) == password.size()) {
        ShowNotice(Tr("Please input password!"));
        return false;
    }
    if (!FitsField(password, 32, Tr("Password is too long, at most 32 bytes are allowed!")))
        return false;

    const QString sender = m_edtSender->text();
    if (sender.isEmpty()) {
        ShowNotice(Tr("Sender address can not be empty!"));
        return false;
    }
    if (!matches(kAddressPattern, sender)) {
        ShowNotice(Tr("Sender address shall only contain numbers, letters, '.', '_','-'and'@'."));
        return false;
    }
    if (!FitsField(sender, 64, Tr("Sender address is too long, at most 64 bytes are allowed!")))
        return false;

    const QStringList receivers = GetReceiverList();
    if (receivers.isEmpty() || receivers.first().isEmpty()) {
        ShowNotice(Tr("Please specify at least one receiver."));
        return false;
    }
    for (const QString& receiver : receivers) {
        if (!matches(kAddressPattern, receiver)) {
            ShowNotice(Tr("Receiver address shall only contain numbers, letters, '.', '_','-'and'@'."));
            return false;
        }
    }
    for (const QLineEdit* field : qAsConst(m_receivers)) {
        if (field->isHidden())
            break;
        if (field->text().isEmpty()) {
            ShowNotice(Tr("Receiver address cannot be empty!"));
            return false;
        }
    }
    return true;
}

void QSystemMailBlock::FillMailConfig(tagSMTPConfig& config)
{
    std::memset(&config, 0, sizeof config);
    config.iEncryption = EncryptData();
    writeField(config.szSender, int(sizeof config.szSender), m_edtSender->text().toUtf8());
    writeField(config.szServer, int(sizeof config.szServer), m_edtServer->text().toUtf8());

    QByteArray joined;
    QStringList leftOut;
    for (const QString& receiver : GetReceiverList()) {
        if (receiver.isEmpty())
            continue;
        const QByteArray entry = receiver.toUtf8() + ';';
        if (joined.size() + entry.size() <= kSMTPReceiverBytes)
            joined += entry;
        else
            leftOut.append(receiver);
    }
    writeField(config.szReceivers, kSMTPReceiverBytes, joined);
    if (!leftOut.isEmpty())
        ShowNotice(Tr("The receivers do not all fit into the mail settings; left out: %1")
                       .arg(leftOut.join(QStringLiteral(", "))));

    writeField(config.szUser, int(sizeof config.szUser), m_edtUser->text().toUtf8());
    writeField(config.szPassword, int(sizeof config.szPassword), m_edtPwd->text().toUtf8());
    config.iPort = PortValue();
}

void QSystemMailBlock::ShowSetMailError(int code)
{
    switch (code) {
    case 1:
        ShowNotice(Tr("Failed to set email info!"));
        break;
    case 2:
        ShowNotice(Tr("Failed to set email server ip and port!"));
        break;
    case 3:
        ShowNotice(Tr("Failed to set email user and password!"));
        break;
    case 4:
        ShowNotice(Tr("Failed to set email sender address!"));
        break;
    case 5:
        ShowNotice(Tr("Failed to set email receiver address!"));
        break;
    case 6:
        ShowNotice(Tr("Failed to set email SSL encryption!"));
        break;
    case 7:
        ShowNotice(Tr("Failed to set email TLS encryption!"));
        break;
    default:
        ShowNotice(Tr("Failed to test email!"));
        break;
    }
}

void QSystemMailBlock::StartTest(int (*callBack)(int, const char*, void*), void* user)
{
    tagSMTPConfig config;
    FillMailConfig(config);
    SMTP_SetMailConfig(&config, true);
    SMTP_AddMessageCallBack(callBack, user, true);
    const QByteArray caFile = m_fields.strCAFile ? QFile::encodeName(*m_fields.strCAFile) : QByteArray();
    SMTP_SetTlsOptions(caFile.constData(), m_fields.bVerifyCertificate ? *m_fields.bVerifyCertificate : true);
    const int code = SMTP_Test();
    if (code != 0)
        ShowSetMailError(code);
}

QString QSystemMailBlock::TestResultMessage(const char* context, int code, const char* text)
{
    switch (code) {
    case 0:
        return QCoreApplication::translate(context, "Email test successful!");
    case 1:
        return QCoreApplication::translate(context, "Failed to test email!");
    case 2:
        return QCoreApplication::translate(context, "Failed to connect!");
    case 3:
        return QCoreApplication::translate(context, "Invalid UserName!");
    case 4:
        return QCoreApplication::translate(context, "Invalid Password!");
    case 5:
        return QStringLiteral("SSL") + QCoreApplication::translate(context, "Unauthorized!");
    case 6:
        return QCoreApplication::translate(context, "Make socket error!");
    case 7:
        return QCoreApplication::translate(context, "Max sync sender!");
    default:
        return text ? QString::fromUtf8(text) : QString();
    }
}

void QSystemMailBlock::Load()
{
    m_bindings.Load();
    // Receivers: the stored list fills the rows in use, blanks skipped, at most five.
    for (QLineEdit* field : qAsConst(m_receivers))
        field->clear();
    int row = 0;
    for (const QString& receiver : qAsConst(*m_fields.lstReceivers)) {
        if (receiver.isEmpty())
            continue;
        if (row == m_receivers.size())
            break;
        m_receivers[row++]->setText(receiver);
    }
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
    SMTP_SetMailConfig(&config, false);
}

void QSystemMailBlock::Save()
{
    if (m_edtInterval && m_edtInterval->text().toInt() != *m_fields.iSendInterval)
        ShowNotice(
            Tr("The send interval will work after the end of the current interrupt or restart of client!"));
    m_bindings.Save();
    *m_fields.lstReceivers = GetReceiverList();
}

bool QSystemMailBlock::IsModified() const
{
    return m_bindings.Differs() || GetReceiverList() != *m_fields.lstReceivers;
}

bool QSystemMailBlock::IsEnabled() const
{
    return m_chkSMTP->isChecked();
}

bool QSystemMailBlock::ValidateAfterCheck()
{
    if (m_edtInterval) {
        const int interval = m_edtInterval->text().toInt();
        if (interval < 10) {
            ShowNotice(Tr("The send interval can not less than 10s!"));
            return false;
        }
        if (interval > 3600) {
            ShowNotice(Tr("The send interval can not more than 3600s!"));
            return false;
        }
    }
    if (EncryptData() == 0) {
        const int answer = LxMessageBox::ShowInformation(
            m_host, Tr("Prompt"), Tr("Mail is not encrypted, whether to continue to save?"),
            LxMessageBox::ConfirmCancel);
        if (answer == LxMessageBox::Cancel)
            return false;
    }
    return true;
}
