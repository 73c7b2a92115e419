#pragma once

#include "LxWaitDialog.h"
#include "QRestoreAndBackup.h"

#include <QFutureWatcher>
#include <QMetaObject>
#include <QtConcurrent>

#include <atomic>
#include <functional>
#include <utility>

// What a task given to RunWithProgress calls, from its thread, to say how far it is.
using ProgressReport = QRestoreAndBackup::ProgressReport;

// Runs a task that tells its progress on the global thread pool while a modal wait dialog
// blocks the page and shows it in whole percent; returns once the task has finished. Widgets
// are not to be touched by the task. With stop, the dialog offers "Cancel" (and Escape), which
// sets it; the task is to look at it and end early.
template <typename Task> void RunWithProgress(QWidget* parent, Task task, std::atomic<bool>* stop = nullptr)
{
    LxWaitDialog waitDialog(parent);
    if (stop) {
        waitDialog.SetCancellable(true);
        QObject::connect(&waitDialog, &LxWaitDialog::SignalCancelWait, &waitDialog, [stop] { *stop = true; });
    }
    QFutureWatcher<void> watcher;
    QObject::connect(&watcher, &QFutureWatcher<void>::finished, &waitDialog,
                     &LxWaitDialog::OnStopWaitImmediately);
    LxWaitDialog* dialog = &waitDialog;
    watcher.setFuture(QtConcurrent::run([task, dialog]() mutable {
        task(QRestoreAndBackup::InWholePercent([dialog](int percent) {
            QMetaObject::invokeMethod(dialog, "OnWaitRateValue", Qt::QueuedConnection, Q_ARG(int, percent));
        }));
    }));
    if (!watcher.isFinished())
        waitDialog.exec();
    watcher.waitForFinished();
}

// Runs a task on the global thread pool while a modal wait dialog blocks the page, and returns
// once the task has finished. Widgets are not to be touched by the task.
template <typename Task> void RunWithWait(QWidget* parent, Task task)
{
    RunWithProgress(parent, [task](const ProgressReport&) mutable { task(); });
}
