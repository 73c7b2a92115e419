#pragma once

// Qt's messages as the shell passes them on. The offscreen platform warns on every window that
// it cannot hand size hints to a window manager it does not have; an operator reads that as an
// error, so it is dropped. Everything else reaches the handler that was there before.
namespace ShellMessageFilter {

// Installs the filter in front of the current message handler; call once, before QApplication.
void Install();

} // namespace ShellMessageFilter
