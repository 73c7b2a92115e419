#pragma once

#include "HarrierDeskClientExport.h"

#include <QTimeEdit>

// Styled QTimeEdit of the client toolkit; the skin's style sheet addresses it by class name.
class HDCLIENT_EXPORT LxTimeEdit : public QTimeEdit
{
    Q_OBJECT
public:
    explicit LxTimeEdit(QWidget* parent = nullptr);
};
