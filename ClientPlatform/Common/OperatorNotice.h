#pragma once

#include "HarrierDeskClientExport.h"

#include <QString>

// How platform code tells the operator something: a text notice handed to the receiver the GUI
// layer installs, so the layers below it never call a widget.
namespace OperatorNotice {

using Receiver = void (*)(const QString& text);

// Installed once by the GUI layer; nullptr removes it.
HDCLIENT_EXPORT void SetReceiver(Receiver receiver);
// Hands the text to the receiver in the application's thread, from whichever thread it is
// called; without a receiver the text goes nowhere.
HDCLIENT_EXPORT void Tell(const QString& text);

} // namespace OperatorNotice
