#pragma once

#include "SystemConfigUIExport.h"

#include <QDialog>

class QLabel;
class QLineEdit;

// Asks for the password of an encrypted backup: twice for a new backup, so that a typing
// error does not seal it for good, once to open one for a restore. An empty password, and two
// that differ, are refused in the dialog, which stays open.
class SYSTEMCONFIGUI_EXPORT BackupPasswordDialog : public QDialog
{
    Q_OBJECT
public:
    enum Mode
    {
        NewBackup,
        OpenBackup
    };

    BackupPasswordDialog(Mode mode, const QString& fileName, QWidget* parent = nullptr);
    ~BackupPasswordDialog() override;

    QString Password() const;

    // Shows the dialog modally; true with the password when the operator confirms one.
    static bool Ask(QWidget* parent, Mode mode, const QString& fileName, QString* password);

public slots:
    void accept() override;

private:
    void Refuse(const QString& text);

    QLineEdit* m_password;
    QLineEdit* m_again = nullptr; // for a new backup only
    QLabel* m_error;
};
