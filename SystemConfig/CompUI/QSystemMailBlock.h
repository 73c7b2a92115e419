#pragma once

#include "PageBindings.h"
#include "SystemConfigUIExport.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QWidget;
struct tagSMTPConfig;

// The settings-store fields one mail block reads and writes. The interval and the TLS fields
// are optional; a host without them leaves the pointers empty.
struct QSystemMailFields
{
    bool* bEnable = nullptr;
    QString* strServer = nullptr;
    int* iPort = nullptr;
    QString* strUser = nullptr;
    QString* strPassword = nullptr;
    QString* strSender = nullptr;
    QStringList* lstReceivers = nullptr;
    int* iEncryptType = nullptr;
    int* iSendInterval = nullptr;
    QString* strCAFile = nullptr;
    bool* bVerifyCertificate = nullptr;
};

// The mail settings of a host page: server, account, receivers, encryption, optional send
// interval and the test mail. It works on the host's form controls (found by object name) and
// connects them to the host's slots of the same names, which forward here; its texts are
// translated in the host's context. QSystemMailHost.h holds what each host shares besides.
class SYSTEMCONFIGUI_EXPORT QSystemMailBlock : public QObject
{
    Q_OBJECT
public:
    QSystemMailBlock(QWidget* host, const QSystemMailFields& fields);

    // Connections, validators, lists and tab order; run once from the host's constructor.
    // False, with every missing control and failed connection logged, when the host's form or
    // slots do not match the block; the block must not be used then.
    bool SetUp();

    void Load();
    // The first save step: the record goes to the mail library whether mail is on or off.
    void HandOverConfig();
    void Save();
    bool IsModified() const;
    bool IsEnabled() const;
    // What validation asks once the host's field check has passed: interval range and the
    // question about unencrypted mail.
    bool ValidateAfterCheck();

    bool CheckSMTPParam();
    // Receivers that do not fit whole into the record are left out, and the operator is told.
    void FillMailConfig(tagSMTPConfig& config);
    QStringList GetReceiverList() const;
    void ShowSetMailError(int code);
    // Hands the checked record over, registers the callback with its user pointer and starts
    // the test; the result comes later through the callback.
    void StartTest(int (*callBack)(int, const char*, void*), void* user);

    void OnSMTPBtnClicked();
    void OnAddReciver();
    void OnDelReciver(QObject* button);
    void OnCheckReceiver(QObject* field);
    void ShowNotice(const QString& text);

    // The operator's text for a test result; empty when there is nothing to show. Safe on any thread.
    static QString TestResultMessage(const char* context, int code, const char* text);

private:
    QString Tr(const char* text) const;
    bool FindControls();
    bool ConnectToHost(const char* signal, QObject* sender, const char* slot,
                       Qt::ConnectionType type = Qt::AutoConnection);
    int PortValue() const;
    int EncryptData() const;
    bool FitsField(const QString& text, int size, const QString& tooLongNotice);

    QWidget* m_host;
    QSystemMailFields m_fields;
    QByteArray m_context;
    QCheckBox* m_chkSMTP = nullptr;
    QWidget* m_wndSMTP = nullptr;
    QLineEdit* m_edtServer = nullptr;
    QLineEdit* m_edtPort = nullptr;
    QLineEdit* m_edtUser = nullptr;
    QLineEdit* m_edtPwd = nullptr;
    QLineEdit* m_edtSender = nullptr;
    QLineEdit* m_edtInterval = nullptr;
    QComboBox* m_cmbEncryptStyle = nullptr;
    QPushButton* m_btnAdd = nullptr;
    QPushButton* m_btnTest = nullptr;
    QList<QLineEdit*> m_receivers;
    QList<QPushButton*> m_deleteButtons;
    PageBindings m_bindings; // the plain fields; the receiver rows are the block's own
};
