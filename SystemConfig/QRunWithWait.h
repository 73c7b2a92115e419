#pragma once

#include "LxWaitDialog.h"

#include <QFutureWatcher>
#include <QtConcurrent>

// Runs a task on the global thread pool while a modal wait dialog blocks the page, and returns
// once the task has finished. Widgets are not to be touched by the task.
template <typename Task> void RunWithWait(QWidget* parent, Task task)
{
    LxWaitDialog waitDialog(parent);
    QFutureWatcher<void> watcher;
    QObject::connect(&watcher, &QFutureWatcher<void>::finished, &waitDialog,
                     &LxWaitDialog::OnStopWaitImmediately);
    watcher.setFuture(QtConcurrent::run(task));
    if (!watcher.isFinished())
        waitDialog.exec();
    watcher.waitForFinished();
}
