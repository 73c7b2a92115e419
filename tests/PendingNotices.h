#pragma once

#include <QApplication>
#include <QWidget>

// Notices without a host window are top-level widgets that fade out after a few seconds; a
// test that ends sooner removes them, so leak checks see only real leaks.
inline void DeletePendingNotices()
{
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget* window : windows) {
        if (window->objectName() == QLatin1String("LxMessageNotice"))
            delete window;
    }
}
