#pragma once

#include "HarrierDeskClientExport.h"

#include <QEvent>
#include <QString>

#include <functional>

class QWidget;

// A window message delivered to a client window as an event (Windows' SendMessage in spirit).
class HDCLIENT_EXPORT QClientMessageEvent : public QEvent
{
public:
    static QEvent::Type EventType();

    QClientMessageEvent(unsigned int message, quintptr wParam, qintptr lParam);
    unsigned int Message() const { return m_message; }
    quintptr WParam() const { return m_wParam; }
    qintptr LParam() const { return m_lParam; }

private:
    unsigned int m_message;
    quintptr m_wParam;
    qintptr m_lParam;
};

class HDCLIENT_EXPORT QCommon
{
public:
    // What a widget needs to show its text whole.
    struct TextInfo
    {
        explicit TextInfo(QWidget* widget);
        QWidget* pWidget = nullptr;
        QString strText;
    };
    // Widens the widget so that its text fits.
    static void FixWndMinwidthByText(const TextInfo& info);

    // Sends the message to the window synchronously; true when the window accepted it.
    static bool QtSendMessage(QWidget* window, unsigned int message, quintptr wParam, qintptr lParam);

    // Free space of the volume holding the path, in MiB; -1 when it cannot be told.
    static qint64 GetDiskFreeSpaceMB(const QString& path);
    // Test seam: replaces the free-space query while set; an empty function restores it.
    static void SetDiskFreeSpaceProvider(std::function<qint64(const QString& path)> provider);
};
