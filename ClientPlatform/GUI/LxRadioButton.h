#pragma once

#include "HarrierDeskClientExport.h"

#include <QRadioButton>

// Styled QRadioButton of the client toolkit; the skin's style sheet addresses it by class name.
class HDCLIENT_EXPORT LxRadioButton : public QRadioButton
{
    Q_OBJECT
public:
    explicit LxRadioButton(QWidget* parent = nullptr);
};
