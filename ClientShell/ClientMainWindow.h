#pragma once

#include <QDialog>
#include <QMainWindow>
#include <QPointer>

class DeviceTimeCheckScheduler;
class QLabel;

// The shell's main window: it stands where the client's main window stands for the module.
class ClientMainWindow : public QMainWindow
{
    Q_OBJECT
public:
    static constexpr unsigned int kRestartMessage = 102;

    explicit ClientMainWindow(QWidget* parent = nullptr);

    // The configuration dialog becomes a window of this one, so the module can reach it: a
    // normal window with the platform's title bar, and every close of it goes through the
    // dialog's own cancel, which asks before edits are dropped.
    void SetConfigDialog(QDialog* dialog);
    QDialog* ConfigDialog() const { return m_dialog; }
    // The daily device-time check; its failures become notices of this window.
    DeviceTimeCheckScheduler* DeviceTimeCheck() const { return m_deviceTimeCheck; }
    // What the settings store had to tell at its load (a damaged file replaced), as notices of
    // this window; called once the operator can see the window.
    void ShowSettingsLoadNotices();

signals:
    void SignalRestartRequested();

public slots:
    void OnOpenConfig();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void OnGlobalDataChanged();
    bool CancelConfigDialog(Qt::ConnectionType type);
    void OnDeviceTimeNotSet(const QStringList& deviceNames);

    QPointer<QDialog> m_dialog;
    QLabel* m_storageLabel = nullptr;
    DeviceTimeCheckScheduler* m_deviceTimeCheck = nullptr;
};
