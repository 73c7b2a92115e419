#pragma once

#include "HarrierDeskClientExport.h"

#include <QWidget>

class QTimer;

// A spinner laid over its parent that blocks input to it while shown.
class HDCLIENT_EXPORT WaitingWidget : public QWidget
{
    Q_OBJECT
public:
    explicit WaitingWidget(QWidget* parent = nullptr);

    void StartWaiting();
    void StopWaiting(bool hide = true);
    bool IsWaiting() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QTimer* m_timer = nullptr;
    int m_angle = 0;
};
