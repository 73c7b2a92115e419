/*
 * Sends each dialog request to the stored responder if one is set, and otherwise to the matching
 * QFileDialog call. Both paths return the chosen path as a string.
 */
#include "LxFileDialog.h"

#include <QFileDialog>

namespace {

// Kept in the library so every module of the process sees the same seam.
LxFileDialog::Responder& FileDialogResponder()
{
    static LxFileDialog::Responder responder;
    return responder;
}

} // namespace

QString LxFileDialog::GetOpenFileName(QWidget* parent, const QString& caption, const QString& dir,
                                      const QString& filter)
{
    // This refers to the stored responder itself, so a responder must not call SetResponder while
    // it runs.
    if (const Responder& responder = FileDialogResponder())
        return responder(Open, caption, dir, filter);
    return QFileDialog::getOpenFileName(parent, caption, dir, filter);
}

QString LxFileDialog::GetSaveFileName(QWidget* parent, const QString& caption, const QString& dir,
                                      const QString& filter)
{
    if (const Responder& responder = FileDialogResponder())
        return responder(Save, caption, dir, filter);
    return QFileDialog::getSaveFileName(parent, caption, dir, filter);
}

QString LxFileDialog::GetExistingDirectory(QWidget* parent, const QString& caption, const QString& dir)
{
    // A folder choice has no filter, so the responder gets an empty one.
    if (const Responder& responder = FileDialogResponder())
        return responder(Directory, caption, dir, QString());
    return QFileDialog::getExistingDirectory(parent, caption, dir);
}

void LxFileDialog::SetResponder(Responder responder)
{
    // An empty Responder brings the real dialogs back.
    FileDialogResponder() = std::move(responder);
}
