/*
 * Helpers for widgets and disks: they fit a widget's minimum width to a text, deliver window
 * messages as Qt events and tell the free space of a volume. The three jobs do not depend on each
 * other. The one changeable state is the free-space provider, which SetDiskFreeSpaceProvider fills
 * and GetDiskFreeSpaceMB asks before it looks at the disk.
 */
#include "QCommon.h"

#include "FunctionSeam.h"
#include "QSystem.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStorageInfo>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWidget>

namespace {

FunctionSeam<qint64(const QString&)>& FreeSpaceProvider()
{
    static FunctionSeam<qint64(const QString&)> provider;
    return provider;
}

// The style adds its frame and padding or, for check boxes and radio buttons, the indicator, so
// the width follows the style in use.
int ButtonWidthForText(QAbstractButton* button, int textWidth)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    const QSize contents(textWidth, button->fontMetrics().height());
    QStyle::ContentsType type = QStyle::CT_PushButton;
    if (qobject_cast<QCheckBox*>(button))
        type = QStyle::CT_CheckBox;
    else if (qobject_cast<QRadioButton*>(button))
        type = QStyle::CT_RadioButton;
    return button->style()->sizeFromContents(type, &option, contents, button).width();
}

} // namespace

QEvent::Type QClientMessageEvent::EventType()
{
    // registerEventType hands out a new number at each call; the static keeps the first, so that
    // sender and receiver compare the same type.
    static const QEvent::Type type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

QClientMessageEvent::QClientMessageEvent(unsigned int message, quintptr wParam, qintptr lParam)
    : QEvent(EventType()), m_message(message), m_wParam(wParam), m_lParam(lParam)
{
}

QCommon::TextInfo::TextInfo(QWidget* widget) : pWidget(widget)
{
    if (const auto* button = qobject_cast<QAbstractButton*>(widget))
        strText = button->text();
    else if (const auto* label = qobject_cast<QLabel*>(widget))
        strText = label->text();
}

void QCommon::FixWndMinwidthByText(const TextInfo& info)
{
    QWidget* widget = info.pWidget;
    if (!widget)
        return;
    const int textWidth = widget->fontMetrics().horizontalAdvance(info.strText);
    int width = textWidth;
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        width = ButtonWidthForText(button, textWidth);
    } else {
        const QMargins margins = widget->contentsMargins();
        width += margins.left() + margins.right();
        // A label's own margin comes on top of the contents margins: text 80, contents margins 2
        // and 2, margin 3 give 80 + 4 + 6 = 90.
        if (const auto* label = qobject_cast<QLabel*>(widget))
            width += 2 * label->margin();
    }
    widget->setMinimumWidth(width);
}

bool QCommon::QtSendMessage(QWidget* window, unsigned int message, quintptr wParam, qintptr lParam)
{
    if (!window)
        return false;
    QClientMessageEvent event(message, wParam, lParam);
    // A window that does not know the message leaves it unaccepted.
    event.setAccepted(false);
    const bool delivered = QCoreApplication::sendEvent(window, &event);
    return delivered && event.isAccepted();
}

qint64 QCommon::GetDiskFreeSpaceMB(const QString& path)
{
    if (const auto provider = FreeSpaceProvider().Get())
        return provider(path);
    if (path.isEmpty())
        return -1;
    // The folder may not exist yet; its volume is that of its nearest existing ancestor.
    QString probe = QGetAbsolutePath(path);
    // With only /data present, /data/a/b is tried, then /data/a, then /data. A root is its own
    // parent, which ends the walk when not even that exists.
    while (!QFileInfo::exists(probe)) {
        const QString parent = QFileInfo(probe).path();
        if (parent == probe)
            return -1;
        probe = parent;
    }
    const QStorageInfo storage(probe);
    if (!storage.isValid() || !storage.isReady() || storage.bytesAvailable() < 0)
        return -1;
    // Rounds down: 1572864 bytes give 1, and less than 1 MiB gives 0, which differs from the -1 of
    // a failed query.
    return storage.bytesAvailable() / (1024 * 1024);
}

void QCommon::SetDiskFreeSpaceProvider(std::function<qint64(const QString& path)> provider)
{
    FreeSpaceProvider().Set(std::move(provider));
}
