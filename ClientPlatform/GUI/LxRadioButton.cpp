/*
 * Hands the parent to QRadioButton and sets nothing else up.
 */
#include "LxRadioButton.h"

LxRadioButton::LxRadioButton(QWidget* parent) : QRadioButton(parent) {}
