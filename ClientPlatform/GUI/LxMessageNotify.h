#pragma once

#include "HarrierDeskClientExport.h"
#include "LxSingleton.h"

#include <QObject>
#include <QPointer>
#include <QString>

class QWidget;

// Non-blocking notices in a corner of the client window, and the client's modal busy bar.
// Reached through LxSingleton<LxMessageNotify>::Instance().
class HDCLIENT_EXPORT LxMessageNotify : public QObject
{
    Q_OBJECT
public:
    enum Kind
    {
        Text = 1,
        Picture = 2,
        Record = 3,
        File = 4,
    };

    LxMessageNotify();
    ~LxMessageNotify() override;

    void AddTextNotification(const QString& text, const QString& title = QString());
    void AddPictureNotification(const QString& path, const QString& text);
    void AddRecordNotification(const QString& path, const QString& text);
    void AddFileNotification(const QString& path, const QString& text);
    // Kind 2 picture, 3 record, 4 file; any other kind a text notice with the text alone.
    void AddNotification(int kind, const QString& path, const QString& text);

    void ShowModalProgressBar(bool shown);
    bool IsModalProgressBarShown() const;

    // The window whose corner holds the notices; the active window when none is set.
    void SetHostWindow(QWidget* window);
    // How long a notice stays before it fades, in milliseconds.
    void SetDisplayTime(int ms);

signals:
    void SignalNotified(int kind, const QString& path, const QString& text);
    void SignalModalProgressBar(bool shown);

private:
    void ShowNotice(int kind, const QString& title, const QString& path, const QString& text);
    QWidget* HostWindow() const;

    QPointer<QWidget> m_host;
    QPointer<QWidget> m_busyBar;
    int m_displayTime = 4000;
};

template <> HDCLIENT_EXPORT LxMessageNotify* LxSingleton<LxMessageNotify>::Instance();
