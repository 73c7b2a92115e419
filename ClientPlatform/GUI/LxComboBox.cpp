#include "LxComboBox.h"

LxComboBox::LxComboBox(QWidget* parent) : QComboBox(parent) {}
