#pragma once

#include "HarrierDeskClientExport.h"

#include <QDialog>

class QLabel;
class QProgressBar;

// Modal wait dialog shown while background work runs.
class HDCLIENT_EXPORT LxWaitDialog : public QDialog
{
    Q_OBJECT
public:
    explicit LxWaitDialog(QWidget* parent = nullptr);

    void SetText(const QString& text);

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
    bool m_stopped = false;
};
