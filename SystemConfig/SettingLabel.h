#pragma once

#include <QString>

class QWidget;
struct SettingDeclaration;

// The name the operator knows a setting by: the text of the control that shows it (a check
// box), else the label that names the control's row, in the section it sits in
// ("Basic Setting · Jounal Saved Time"). Empty when the control has neither.
QString SettingLabel(const QWidget* control);

// A control's text as the operator reads it: the mnemonic marks gone, "&&" the "&" it shows.
QString WithoutMnemonic(const QString& text);

// The control that shows a declared setting in `within` (a page, or what holds the pages),
// looked up in the declaration's own page: two pages may hold controls of one name (the mail
// blocks). Null when no page there shows it.
QWidget* DeclaredControl(const QWidget* within, const SettingDeclaration& declaration);
