#pragma once

#include <QString>

class QWidget;

// The name the operator knows a setting by: the text of the control that shows it (a check
// box), else the label that names the control's row, in the section it sits in
// ("Basic Setting · Jounal Saved Time"). Empty when the control has neither.
QString SettingLabel(const QWidget* control);
