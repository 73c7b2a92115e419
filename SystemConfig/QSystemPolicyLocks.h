#pragma once

#include "SystemConfigUIExport.h"

#include <QList>
#include <QObject>
#include <QPointer>

class QFileSystemWatcher;
class QFrame;
class QTimer;
class QWidget;

// What an administrator's policies do to the configuration dialog: each control of a managed
// setting is disabled, carries a lock and says why (property managedByPolicy), a bar above the
// pages says that settings are managed and opens the list of them and of the refused entries.
// The policy folders are watched: a change updates the store and the locks, the history keeps
// the previous values with source "policy", and SignalPoliciesApplied has the dialog show them.
class SYSTEMCONFIGUI_EXPORT QSystemPolicyLocks : public QObject
{
    Q_OBJECT

public:
    // Attaches to a dialog whose pages are built and loaded.
    static QSystemPolicyLocks* Attach(QWidget* dialog);

    // Locks and unlocks the controls to match the policies the store holds.
    void Refresh();
    // Lays the policies in force over the store again, as the watch does on a change.
    void ApplyChangedPolicies();

signals:
    // The policies changed while the dialog was open and the dialog shows the new ones.
    void SignalPoliciesApplied();

protected:
    // Keeps a locked control disabled when its page enables it.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit QSystemPolicyLocks(QWidget* dialog);
    void Lock(QWidget* control);
    void Unlock(QWidget* control);
    void UpdateBar(bool show);
    void ShowManagedList();
    void Watch();

    QWidget* m_dialog;
    QPointer<QFrame> m_bar;
    QList<QPointer<QWidget>> m_locked;
    QFileSystemWatcher* m_watcher;
    QTimer* m_settle;
};
