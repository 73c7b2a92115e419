#pragma once

#include "HarrierDeskClientExport.h"

#include <QString>

#include <functional>

class QWidget;

// Every file and folder dialog of the client goes through here.
class HDCLIENT_EXPORT LxFileDialog
{
public:
    enum Kind
    {
        Open = 0,
        Save = 1,
        Directory = 2,
    };
    using Responder =
        std::function<QString(int kind, const QString& caption, const QString& dir, const QString& filter)>;

    // An empty string when the operator cancelled.
    static QString GetOpenFileName(QWidget* parent, const QString& caption, const QString& dir,
                                   const QString& filter);
    static QString GetSaveFileName(QWidget* parent, const QString& caption, const QString& dir,
                                   const QString& filter);
    static QString GetExistingDirectory(QWidget* parent, const QString& caption, const QString& dir);

    // Test seam: while set, no dialog is shown and the responder's answer is returned.
    static void SetResponder(Responder responder);
};
