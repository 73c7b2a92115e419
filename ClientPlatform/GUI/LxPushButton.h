#pragma once

#include "HarrierDeskClientExport.h"

#include <QPushButton>

// Styled QPushButton of the client toolkit; the skin's style sheet addresses it by class name.
class HDCLIENT_EXPORT LxPushButton : public QPushButton
{
    Q_OBJECT
public:
    explicit LxPushButton(QWidget* parent = nullptr);
};
