#pragma once

#include "PageBindings.h"
#include "SystemConfigUIExport.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

namespace Ui {
class QSystemMailBlock;
}
class QLineEdit;
class QPushButton;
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
// interval and the test mail, with its own form. A host form places it as a promoted widget
// (its "title" property names the switch) and hands it its fields; QSystemMailHost.h holds
// what each host shares besides.
class SYSTEMCONFIGUI_EXPORT QSystemMailBlock : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString title READ Title WRITE setTitle)
public:
    explicit QSystemMailBlock(QWidget* parent = nullptr);
    ~QSystemMailBlock() override;

    QString Title() const;
    void setTitle(const QString& title);

    // The store fields this block shows; once, from the host's constructor. Without an interval
    // field the interval row goes.
    void Bind(const QSystemMailFields& fields);

    void Load();
    // Shows the values of `record`, the password left as it is; writes what it shows into
    // `record`. Nothing else: no notice, nothing handed to the mail library.
    void LoadFrom(const SystemSettingsRecord& record);
    void SaveTo(SystemSettingsRecord& record) const;
    // The first save step: the record goes to the mail library whether mail is on or off.
    void HandOverConfig();
    // Tells the operator when a new send interval waits for the current one.
    void NoticeIntervalChange();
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
    static QString TestResultMessage(int code, const char* text);

signals:
    // The operator asks for a test mail; the host checks its fields and starts it.
    void TestRequested();

private:
    void ShowReceivers(const QStringList& receivers);
    int PortValue() const;
    int EncryptData() const;
    bool FitsField(const QString& text, int size, const QString& tooLongNotice);

    Ui::QSystemMailBlock* ui;
    QSystemMailFields m_fields;
    QList<QLineEdit*> m_receivers;
    QList<QPushButton*> m_deleteButtons;
    PageBindings m_bindings; // the plain fields; the receiver rows are the block's own
};
