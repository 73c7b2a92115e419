/*
 * Postpones the popup's setup until showPopup() first needs it.
 */
#include "LxComboBox.h"

LxComboBox::LxComboBox(QWidget* parent) : QComboBox(parent) {}

void LxComboBox::SetPopupSetup(std::function<void(QComboBox*)> setup)
{
    m_popupSetup = std::move(setup);
}

void LxComboBox::showPopup()
{
    if (m_popupSetup) {
        // Emptied before the call, so a setup that reopens the popup is not rerun.
        const auto setup = std::move(m_popupSetup);
        m_popupSetup = nullptr;
        setup(this);
    }
    QComboBox::showPopup();
}
