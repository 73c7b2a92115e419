/*
 * Hands the parent to QTimeEdit and sets nothing else up.
 */
#include "LxTimeEdit.h"

LxTimeEdit::LxTimeEdit(QWidget* parent) : QTimeEdit(parent) {}
