/*
 * Asks the operator a question in a modal QMessageBox built from a bit set of buttons, and returns
 * the value of the button chosen. An installed responder answers instead, before any box is built.
 * The buttons added are kept in a list in a fixed order, which decides the default button, the
 * fallback escape button and the value returned.
 */
#include "LxMessageBox.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>

#include <utility>
#include <vector>

namespace {

LxMessageBox::Responder& MessageBoxResponder()
{
    static LxMessageBox::Responder responder;
    return responder;
}

} // namespace

int LxMessageBox::ShowInformation(QWidget* parent, const QString& title, const QString& text, int buttons)
{
    if (const Responder& responder = MessageBoxResponder())
        return responder(parent, title, text, buttons);

    QMessageBox box(QMessageBox::Information, title, text, QMessageBox::NoButton, parent);
    box.setObjectName(QStringLiteral("LxMessageBox"));

    const QString okText = QCoreApplication::translate("LxMessageBox", "OK");
    const QString cancelText = QCoreApplication::translate("LxMessageBox", "Cancel");
    const QString closeText = QCoreApplication::translate("LxMessageBox", "Close");

    std::vector<std::pair<QAbstractButton*, int>> shown;
    // Each bit is tested on its own, so 9216 (1024 + 8192) adds Confirm and then Cancel. The order
    // of these tests, not of the caller's flags, makes the first entry the default button.
    if (buttons & Confirm)
        shown.emplace_back(box.addButton(okText, QMessageBox::AcceptRole), Confirm);
    if (buttons & Ok)
        shown.emplace_back(box.addButton(okText, QMessageBox::AcceptRole), Ok);
    if (buttons & Close)
        shown.emplace_back(box.addButton(closeText, QMessageBox::RejectRole), Close);
    if (buttons & Cancel)
        shown.emplace_back(box.addButton(cancelText, QMessageBox::RejectRole), Cancel);
    if (shown.empty()) // a box the operator cannot leave would hang the caller
        shown.emplace_back(box.addButton(okText, QMessageBox::AcceptRole), Confirm);

    // Closing the box counts as its cancel button, or as its first button when it has none.
    QAbstractButton* escape = shown.front().first;
    for (const auto& entry : shown) {
        if (entry.second == Cancel)
            escape = entry.first;
    }
    box.setEscapeButton(escape);
    if (auto* first = qobject_cast<QPushButton*>(shown.front().first))
        box.setDefaultButton(first);

    box.exec();
    // The clicked pointer is looked up in the list because exec() returns an opaque value for
    // buttons added with custom text.
    QAbstractButton* clicked = box.clickedButton();
    for (const auto& entry : shown) {
        if (entry.first == clicked)
            return entry.second;
    }
    for (const auto& entry : shown) {
        if (entry.first == escape)
            return entry.second;
    }
    return shown.front().second;
}

// An empty responder tests false in ShowInformation, so passing one brings the real box back.
void LxMessageBox::SetResponder(Responder responder)
{
    MessageBoxResponder() = std::move(responder);
}
