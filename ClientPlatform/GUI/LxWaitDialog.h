#pragma once

#include "HarrierDeskClientExport.h"

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

// Modal wait dialog shown while background work runs.
class HDCLIENT_EXPORT LxWaitDialog : public QDialog
{
    Q_OBJECT
public:
    explicit LxWaitDialog(QWidget* parent = nullptr);

    void SetText(const QString& text);
    // Shows a "Cancel" button that asks to stop, as Escape does.
    void SetCancellable(bool cancellable);

signals:
    void SignalCancelWait();

public slots:
    void OnStopWaitImmediately();
    void OnWaitRateValue(int percent);
    // Return at once when the wait was stopped before they were called.
    int exec() override;
    void open() override;

protected:
    void reject() override; // Escape cancels the wait rather than closing silently

private:
    QLabel* m_label = nullptr;
    QProgressBar* m_progress = nullptr;
    QPushButton* m_cancel = nullptr;
    bool m_stopped = false;
};
