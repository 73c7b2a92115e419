#pragma once

#include "HarrierDeskClientExport.h"

#include <QString>

#include <functional>

class QWidget;

// The client's modal message box.
class HDCLIENT_EXPORT LxMessageBox
{
public:
    // Button values; a button set is the sum of its buttons.
    enum Button
    {
        Confirm = 1024,
        Cancel = 8192,
        ConfirmCancel = Confirm | Cancel, // 9216
        Ok = 16384,
        Close = 2097152,
    };

    using Responder =
        std::function<int(QWidget* parent, const QString& title, const QString& text, int buttons)>;

    // Shows the box modally and returns the button pressed (Cancel when a box with a cancel
    // button is closed otherwise, else its only button).
    static int ShowInformation(QWidget* parent, const QString& title, const QString& text, int buttons);

    // Test seam: while set, ShowInformation shows nothing and returns the responder's answer.
    static void SetResponder(Responder responder);
};
