#pragma once

#include "HarrierDeskClientExport.h"

#include <QComboBox>

// Styled QComboBox of the client toolkit; the skin's style sheet addresses it by class name.
class HDCLIENT_EXPORT LxComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit LxComboBox(QWidget* parent = nullptr);
};
