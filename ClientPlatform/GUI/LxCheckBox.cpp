/*
 * Passes the parent on to QCheckBox and adds no behaviour.
 */
#include "LxCheckBox.h"

LxCheckBox::LxCheckBox(QWidget* parent) : QCheckBox(parent) {}
