/*
 * Hands the parent to QPushButton and sets nothing else up.
 */
#include "LxPushButton.h"

LxPushButton::LxPushButton(QWidget* parent) : QPushButton(parent) {}
