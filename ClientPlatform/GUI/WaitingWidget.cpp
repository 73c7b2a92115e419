/*
 * Lays a dimmed cover with a turning spinner over the parent widget. A timer advances the angle
 * and asks for a repaint, and whether it runs is also what IsWaiting() reports and what makes the
 * event filter swallow keys. The same filter watches the parent, so the cover follows its size.
 */
#include "WaitingWidget.h"

#include <QEvent>
#include <QPainter>
#include <QTimer>

namespace {
// Twelve spokes give steps of 360 / 12 = 30 degrees, so a full turn takes 12 * 80 = 960 ms.
constexpr int kSpokes = 12;
constexpr int kStepMs = 80;
} // namespace

WaitingWidget::WaitingWidget(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("WaitingWidget"));
    // Without this, mouse events the cover leaves unhandled would pass on to the parent.
    setAttribute(Qt::WA_NoMousePropagation);
    setFocusPolicy(Qt::StrongFocus);
    m_timer = new QTimer(this);
    m_timer->setInterval(kStepMs);
    connect(m_timer, &QTimer::timeout, this, [this]() {
        m_angle = (m_angle + 360 / kSpokes) % 360;
        update();
    });
    // Keys sent to the spinner (which holds the focus while waiting) go no further.
    installEventFilter(this);
    if (parent) {
        parent->installEventFilter(this);
        setGeometry(parent->rect());
    }
    hide();
}

void WaitingWidget::StartWaiting()
{
    if (QWidget* parent = parentWidget())
        setGeometry(parent->rect());
    show();
    raise();
    setFocus(Qt::OtherFocusReason);
    m_timer->start();
}

// With hide false the cover stays on screen, but it stands still and lets keys through again.
void WaitingWidget::StopWaiting(bool hide)
{
    m_timer->stop();
    if (hide)
        this->hide();
}

bool WaitingWidget::IsWaiting() const
{
    return m_timer->isActive();
}

void WaitingWidget::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), QColor(0, 0, 0, 60));

    // A 600 by 480 cover gives radius 40: spokes run from 20 to 40 and are 10 wide.
    const int radius = qMax(8, qMin(width(), height()) / 12);
    painter.translate(rect().center());
    painter.rotate(m_angle);
    QPen pen(palette().color(QPalette::Highlight));
    pen.setWidth(qMax(2, radius / 4));
    pen.setCapStyle(Qt::RoundCap);
    for (int i = 0; i < kSpokes; ++i) {
        QColor color = pen.color();
        // Opacity falls from 1 to 1/12 while the spokes are drawn anticlockwise, so the faint tail
        // trails the clockwise turn.
        color.setAlphaF(1.0 - static_cast<double>(i) / kSpokes);
        pen.setColor(color);
        painter.setPen(pen);
        painter.drawLine(0, -radius / 2, 0, -radius);
        painter.rotate(-360.0 / kSpokes);
    }
}

bool WaitingWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        // The event is not consumed, so the parent still handles its own resize.
        setGeometry(parentWidget()->rect());
    } else if (watched == this && IsWaiting()) {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
            return true;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}
