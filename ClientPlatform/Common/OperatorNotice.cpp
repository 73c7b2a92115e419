/*
 * Passes notices to one installed receiver: directly in the application's thread or without an
 * application, otherwise through its event queue.
 */
#include "OperatorNotice.h"

#include <QCoreApplication>
#include <QThread>

#include <atomic>

namespace {

std::atomic<OperatorNotice::Receiver> g_receiver{nullptr};

} // namespace

void OperatorNotice::SetReceiver(Receiver receiver)
{
    g_receiver.store(receiver);
}

void OperatorNotice::Tell(const QString& text)
{
    const auto deliver = [text] {
        // Read at delivery, so a queued text goes to whichever receiver is installed by then.
        if (const Receiver receiver = g_receiver.load())
            receiver(text);
    };
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() == app->thread())
        deliver();
    else
        QMetaObject::invokeMethod(app, deliver, Qt::QueuedConnection);
}
