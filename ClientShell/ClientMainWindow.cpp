#include "ClientMainWindow.h"

#include "CResourceManager.h"
#include "DeviceTimeCheckScheduler.h"
#include "LxCustomEvent.h"
#include "LxMessageBox.h"
#include "LxMessageNotify.h"
#include "QCommon.h"
#include "QSystem.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

#include <cstdio>

ClientMainWindow::ClientMainWindow(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("ClientMainWindow"));
    setWindowTitle(tr("Harrier-Desk"));
    resize(1100, 800);

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    auto* title = new QLabel(tr("Harrier-Desk"), central);
    title->setObjectName(QStringLiteral("lblClientTitle"));
    title->setAlignment(Qt::AlignCenter);
    QFont font = title->font();
    font.setPointSize(font.pointSize() * 2);
    title->setFont(font);
    auto* openButton = new QPushButton(tr("System Configuration"), central);
    openButton->setObjectName(QStringLiteral("btnOpenSystemConfig"));
    layout->addStretch();
    layout->addWidget(title);
    layout->addWidget(openButton, 0, Qt::AlignHCenter);
    layout->addStretch();
    setCentralWidget(central);
    connect(openButton, &QPushButton::clicked, this, &ClientMainWindow::OnOpenConfig);

    m_storageLabel = new QLabel(statusBar());
    statusBar()->addWidget(m_storageLabel);
    connect(CResourceManager::GetInstance(), &CResourceManager::SignalGlobalDataChanged, this,
            &ClientMainWindow::OnGlobalDataChanged);
    LxSingleton<LxMessageNotify>::Instance()->SetHostWindow(this);

    m_deviceTimeCheck = new DeviceTimeCheckScheduler(this);
    connect(m_deviceTimeCheck, &DeviceTimeCheckScheduler::SignalDeviceTimeNotSet, this,
            &ClientMainWindow::OnDeviceTimeNotSet);
}

namespace {

// The module's dialog is frameless and stays on top for a client that embeds it; on its own it
// is a window of the main window that the platform frames, moves and closes.
const Qt::WindowFlags kConfigWindowFlags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;

// The dialog's cancel path: asks "Quit without saving?" when a page has changes, then closes.
const char kCancelSlot[] = "OnCancel";

} // namespace

void ClientMainWindow::SetConfigDialog(QDialog* dialog)
{
    if (m_dialog)
        m_dialog->removeEventFilter(this);
    m_dialog = dialog;
    if (!dialog)
        return;
    dialog->setParent(this, kConfigWindowFlags);
    if (dialog->windowTitle().isEmpty())
        dialog->setWindowTitle(tr("System Configuration"));
    dialog->installEventFilter(this);
}

bool ClientMainWindow::CancelConfigDialog(Qt::ConnectionType type)
{
    return QMetaObject::invokeMethod(m_dialog, kCancelSlot, type);
}

bool ClientMainWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (!m_dialog || watched != m_dialog)
        return QMainWindow::eventFilter(watched, event);
    // A close the platform asks for (its close button, Alt+F4) would only hide the dialog; the
    // dialog's own close after its question is not spontaneous and passes. The close is still
    // being delivered, so the cancel runs once it is over.
    if (event->type() == QEvent::Close && event->spontaneous() &&
        m_dialog->metaObject()->indexOfMethod(QByteArray(kCancelSlot) + "()") >= 0) {
        event->ignore();
        CancelConfigDialog(Qt::QueuedConnection);
        return true;
    }
    // Escape reaches the dialog when no field used it; a window of its own closes on Escape.
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier &&
            CancelConfigDialog(Qt::DirectConnection))
            return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void ClientMainWindow::OnOpenConfig()
{
    if (m_dialog)
        m_dialog->open();
}

bool ClientMainWindow::event(QEvent* event)
{
    if (event->type() == QClientMessageEvent::EventType()) {
        const auto* message = static_cast<QClientMessageEvent*>(event);
        if (message->Message() == kRestartMessage) {
            event->accept();
            emit SignalRestartRequested();
            return true;
        }
    }
    return QMainWindow::event(event);
}

void ClientMainWindow::closeEvent(QCloseEvent* event)
{
    if (m_dialog) {
        QString reason;
        LxCustomEvent query(LxCustomEvent::QueryQuit, 0, &reason);
        QCoreApplication::sendEvent(m_dialog, &query);
        if (!reason.isEmpty() &&
            LxMessageBox::ShowInformation(this, tr("Prompt"), tr("%1 Quit anyway?").arg(reason),
                                          LxMessageBox::ConfirmCancel) != LxMessageBox::Confirm) {
            event->ignore();
            return;
        }
    }
    QMainWindow::closeEvent(event);
}

void ClientMainWindow::OnGlobalDataChanged()
{
    const CResourceManager* manager = CResourceManager::GetInstance();
    const tagSysGloalPath paths = manager->LastPaths();
    m_storageLabel->setText(
        tr("Pictures: %1    Records: %2")
            .arg(QString::fromStdString(paths.strPicturePath), QString::fromStdString(paths.strRecordPath)));
}

void ClientMainWindow::ShowSettingsLoadNotices()
{
    const QStringList notices = QSystem::TakeLoadNotices();
    for (const QString& text : notices) {
        std::fprintf(stderr, "%s\n", qPrintable(text));
        LxSingleton<LxMessageNotify>::Instance()->AddTextNotification(text);
    }
}

void ClientMainWindow::OnDeviceTimeNotSet(const QStringList& deviceNames)
{
    // The check runs unattended, so a clock left wrong is told, not just logged.
    LxSingleton<LxMessageNotify>::Instance()->AddTextNotification(
        tr("The clock of these devices could not be set to the PC time: %1")
            .arg(deviceNames.join(QStringLiteral(", "))));
}
