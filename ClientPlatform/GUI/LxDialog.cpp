/*
 * Builds a frameless dialog from a title bar above a central widget and moves the window itself. A
 * left press on the title bar starts a drag, mouse moves shift the window, and the release ends
 * it. The close button ends the dialog through reject().
 */
#include "LxDialog.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

LxDialog::LxDialog(QWidget* parent, Qt::WindowFlags flags) : QDialog(parent, flags | Qt::FramelessWindowHint)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_titleBar = new QWidget(this);
    m_titleBar->setObjectName(QStringLiteral("LxDialogTitleBar"));
    auto* titleLayout = new QHBoxLayout(m_titleBar);
    titleLayout->setContentsMargins(9, 4, 4, 4);
    m_titleLabel = new QLabel(m_titleBar);
    m_titleLabel->setObjectName(QStringLiteral("LxDialogTitle"));
    m_closeButton = new QPushButton(m_titleBar);
    m_closeButton->setObjectName(QStringLiteral("LxDialogClose"));
    m_closeButton->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    m_closeButton->setToolTip(tr("Close"));
    m_closeButton->setFocusPolicy(Qt::NoFocus);
    // Push buttons in a QDialog are auto-default, so Enter could otherwise trigger the close
    // button.
    m_closeButton->setAutoDefault(false);
    m_closeButton->setFlat(true);
    titleLayout->addWidget(m_titleLabel, 1);
    titleLayout->addWidget(m_closeButton);
    layout->addWidget(m_titleBar);

    m_central = new QWidget(this);
    m_central->setObjectName(QStringLiteral("LxDialogCentral"));
    // The stretch gives the central widget the spare height.
    layout->addWidget(m_central, 1);

    // The slot is virtual, so a subclass's override runs without a new connection.
    connect(m_closeButton, &QPushButton::clicked, this, &LxDialog::OnCloseBtmClicked);
}

void LxDialog::SetTitleHide(bool hide)
{
    m_titleBar->setVisible(!hide);
}

void LxDialog::SetTitle(const QString& title)
{
    m_titleLabel->setText(title);
    // The system may still show this title, for instance in a task bar.
    setWindowTitle(title);
}

void LxDialog::OnCloseBtmClicked()
{
    reject();
}

void LxDialog::keyPressEvent(QKeyEvent* event)
{
    QDialog::keyPressEvent(event);
}

void LxDialog::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
}

void LxDialog::mousePressEvent(QMouseEvent* event)
{
    // Without a system frame the title bar is what the operator drags.
    if (event->button() == Qt::LeftButton && !m_titleBar->isHidden() &&
        m_titleBar->geometry().contains(event->pos())) {
        m_dragging = true;
        // A press at (500, 310) on a window at (400, 300) stores (100, 10); moving the mouse to
        // (520, 330) then puts the window at (420, 320).
        m_dragOffset = event->globalPos() - frameGeometry().topLeft();
        event->accept();
        return;
    }
    QDialog::mousePressEvent(event);
}

void LxDialog::mouseMoveEvent(QMouseEvent* event)
{
    // A move with the button held is not enough: the press must have begun on the title bar.
    if (m_dragging && (event->buttons() & Qt::LeftButton)) {
        move(event->globalPos() - m_dragOffset);
        event->accept();
        return;
    }
    QDialog::mouseMoveEvent(event);
}

void LxDialog::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_dragging && event->button() == Qt::LeftButton) {
        m_dragging = false;
        event->accept();
        return;
    }
    QDialog::mouseReleaseEvent(event);
}
