/*
 * Hands the parent to QPushButton and sets nothing else up.
 */
#include "LxSubPushButton.h"

LxSubPushButton::LxSubPushButton(QWidget* parent) : QPushButton(parent) {}
