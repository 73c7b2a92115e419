#pragma once

#include "LxWaitDialog.h"

#include <QFutureWatcher>
#include <QMetaObject>
#include <QtConcurrent>

#include <functional>
#include <utility>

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

// What a task given to RunWithProgress calls, from its thread, to say how far it is.
using ProgressReport = std::function<void(qint64 done, qint64 total)>;

// RunWithWait for a task that tells its progress: the wait dialog shows it in whole percent.
template <typename Task> void RunWithProgress(QWidget* parent, Task task)
{
    LxWaitDialog waitDialog(parent);
    QFutureWatcher<void> watcher;
    QObject::connect(&watcher, &QFutureWatcher<void>::finished, &waitDialog,
                     &LxWaitDialog::OnStopWaitImmediately);
    LxWaitDialog* dialog = &waitDialog;
    watcher.setFuture(QtConcurrent::run([task, dialog]() mutable {
        int shown = -1;
        task([dialog, &shown](qint64 done, qint64 total) {
            const int percent = total > 0 ? int(done * 100 / total) : 100;
            if (percent != std::exchange(shown, percent))
                QMetaObject::invokeMethod(dialog, "OnWaitRateValue", Qt::QueuedConnection,
                                          Q_ARG(int, percent));
        });
    }));
    if (!watcher.isFinished())
        waitDialog.exec();
    watcher.waitForFinished();
}
