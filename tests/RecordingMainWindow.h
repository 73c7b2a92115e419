#pragma once

#include "QCommon.h"

#include <QEvent>
#include <QList>
#include <QWidget>

// Stands in for the client's main window: records the messages sent to it.
class RecordingMainWindow : public QWidget
{
public:
    QList<unsigned int> messages;

protected:
    bool event(QEvent* event) override
    {
        if (event->type() == QClientMessageEvent::EventType()) {
            messages << static_cast<QClientMessageEvent*>(event)->Message();
            return true;
        }
        return QWidget::event(event);
    }
};
