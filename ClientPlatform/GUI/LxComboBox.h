#pragma once

#include "HarrierDeskClientExport.h"

#include <QComboBox>

#include <functional>

// Styled QComboBox of the client toolkit; the skin's style sheet addresses it by class name.
class HDCLIENT_EXPORT LxComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit LxComboBox(QWidget* parent = nullptr);

    // Runs once, just before the popup first opens: a popup's view costs at every construction
    // though most combos are never opened.
    void SetPopupSetup(std::function<void(QComboBox*)> setup);
    void showPopup() override;

private:
    std::function<void(QComboBox*)> m_popupSetup;
};
