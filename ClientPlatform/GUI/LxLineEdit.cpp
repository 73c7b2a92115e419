/*
 * Hands the parent to QLineEdit and leaves editing as Qt does it.
 */
#include "LxLineEdit.h"

LxLineEdit::LxLineEdit(QWidget* parent) : QLineEdit(parent) {}
