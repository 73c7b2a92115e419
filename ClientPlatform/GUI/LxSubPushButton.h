#pragma once

#include "HarrierDeskClientExport.h"

#include <QPushButton>

// Styled QPushButton of the client toolkit; the skin's style sheet addresses it by class name.
class HDCLIENT_EXPORT LxSubPushButton : public QPushButton
{
    Q_OBJECT
public:
    explicit LxSubPushButton(QWidget* parent = nullptr);
};
