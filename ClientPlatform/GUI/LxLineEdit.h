#pragma once

#include "HarrierDeskClientExport.h"

#include <QLineEdit>

// Styled QLineEdit of the client toolkit; the skin's style sheet addresses it by class name.
class HDCLIENT_EXPORT LxLineEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit LxLineEdit(QWidget* parent = nullptr);
};
