#pragma once

#include "HarrierDeskClientExport.h"

#include <QCheckBox>

// Styled QCheckBox of the client toolkit; the skin's style sheet addresses it by class name.
class HDCLIENT_EXPORT LxCheckBox : public QCheckBox
{
    Q_OBJECT
public:
    explicit LxCheckBox(QWidget* parent = nullptr);
};
