/*
 * Keeps the operator waiting behind a frameless modal dialog until OnStopWaitImmediately closes
 * it. Cancel and Escape merely emit SignalCancelWait, leaving the owner to end the work and then
 * stop the wait. A stop that comes while the dialog is not visible is held in m_stopped, and the
 * next exec() or open() uses it up instead of showing the dialog.
 */
#include "LxWaitDialog.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

LxWaitDialog::LxWaitDialog(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("LxWaitDialog"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    m_label = new QLabel(tr("Please wait..."), this);
    m_label->setObjectName(QStringLiteral("LxWaitDialogText"));
    m_label->setAlignment(Qt::AlignCenter);
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("LxWaitDialogProgress"));
    // A range of 0 to 0 makes the bar a busy indicator until the first OnWaitRateValue gives it a
    // real range.
    m_progress->setRange(0, 0);
    m_progress->setTextVisible(false);
    m_progress->setMinimumWidth(260);
    m_cancel = new QPushButton(tr("Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("LxWaitDialogCancel"));
    // Keeps Enter from pressing Cancel as the dialog's automatic default button.
    m_cancel->setAutoDefault(false);
    m_cancel->hide();
    connect(m_cancel, &QPushButton::clicked, this, &LxWaitDialog::SignalCancelWait);
    layout->addWidget(m_label);
    layout->addWidget(m_progress);
    layout->addWidget(m_cancel, 0, Qt::AlignCenter);
}

void LxWaitDialog::SetCancellable(bool cancellable)
{
    m_cancel->setVisible(cancellable);
}

void LxWaitDialog::SetText(const QString& text)
{
    m_label->setText(text);
}

void LxWaitDialog::OnStopWaitImmediately()
{
    // The work may end before the owner reaches exec(); remember it so exec() does not wait.
    if (!isVisible())
        m_stopped = true;
    done(Accepted);
}

void LxWaitDialog::OnWaitRateValue(int percent)
{
    m_progress->setRange(0, 100);
    m_progress->setTextVisible(true);
    m_progress->setValue(qBound(0, percent, 100));
}

int LxWaitDialog::exec()
{
    if (m_stopped) {
        m_stopped = false;
        setResult(Accepted);
        return Accepted;
    }
    const int result = QDialog::exec();
    m_stopped = false;
    return result;
}

void LxWaitDialog::open()
{
    if (m_stopped) {
        m_stopped = false;
        return;
    }
    QDialog::open();
}

// The base reject() is not called, so Escape leaves the dialog open.
void LxWaitDialog::reject()
{
    emit SignalCancelWait();
}
