#pragma once

#include "QSystem.h"
#include "SystemConfigUIExport.h"

#include <QString>
#include <QTime>

#include <functional>
#include <initializer_list>
#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;
class QTimeEdit;
class QSystemFileEditor;
class QWidget;

// A settings-store field a binding reads and writes: a member of the store singleton, or any
// field the caller points at (a mail block works on one of two sets of fields).
template <typename T> class StoreField
{
public:
    StoreField(T QSystem::*member) : m_field(&(QSystem::GetInstance()->*member)) {}
    StoreField(T* field) : m_field(field) {}
    T& operator*() const { return *m_field; }

private:
    T* m_field;
};

// One control–field pair: how the control takes the stored value, gives it back, and tells
// whether the two differ.
struct SYSTEMCONFIGUI_EXPORT PageBinding
{
    std::function<void()> load;
    std::function<void()> save;
    std::function<bool()> differs;
    bool bCompared = true;            // false: saved and loaded, but left out of the page's change check
    const QWidget* control = nullptr; // the bound control, as the bind functions name it
    const QWidget* page = nullptr;    // set by WhileShown: the page the control must be shown in

    // The same binding, loaded and saved but never counted as a change.
    PageBinding NotCompared() &&;
    // The same binding for a control the page can hide: while it is hidden the store keeps its
    // value, so it is neither saved nor counted as a change.
    PageBinding WhileShown(const QWidget* page) &&;
    bool Hidden() const;
};

// The plain bindings of one page, read by one Load, one Save and one Differs loop.
class SYSTEMCONFIGUI_EXPORT PageBindings
{
public:
    PageBindings() = default;
    PageBindings(std::initializer_list<PageBinding> rows) : m_rows(rows) {}

    void Add(PageBinding row) { m_rows.push_back(std::move(row)); }
    void Load() const;
    void Save() const;
    bool Differs() const;
    int Count() const { return static_cast<int>(m_rows.size()); }

private:
    std::vector<PageBinding> m_rows;
};

// Check box to a bool, or to an int flag stored as 0/1.
SYSTEMCONFIGUI_EXPORT PageBinding bindCheck(QCheckBox* box, StoreField<bool> field);
SYSTEMCONFIGUI_EXPORT PageBinding bindCheckInt(QCheckBox* box, StoreField<int> field);
// Combo box by position.
SYSTEMCONFIGUI_EXPORT PageBinding bindComboIndex(QComboBox* combo, StoreField<int> field);
// Combo box by item data: an unknown stored value leaves the selection as it is, and only a
// current entry takes part in the comparison.
SYSTEMCONFIGUI_EXPORT PageBinding bindComboData(QComboBox* combo, StoreField<int> field);
// Combo box by its exact text: an unknown stored text leaves the selection as it is.
SYSTEMCONFIGUI_EXPORT PageBinding bindComboText(QComboBox* combo, StoreField<QString> field);
// Line edit as text.
SYSTEMCONFIGUI_EXPORT PageBinding bindText(QLineEdit* edit, StoreField<QString> field);
// Line edit as text, a change only when the operator's text differs from what the last Load or
// Save left in it: for a value the store may still fill in behind the page, such as a password.
SYSTEMCONFIGUI_EXPORT PageBinding bindTypedText(QLineEdit* edit, StoreField<QString> field);
// Line edit as an integer shown in units of `scale` stored units (60: seconds shown as minutes).
SYSTEMCONFIGUI_EXPORT PageBinding bindIntText(QLineEdit* edit, StoreField<int> field, int scale = 1);
// Time edit to a time stored as text in `format`.
SYSTEMCONFIGUI_EXPORT PageBinding bindTime(QTimeEdit* edit, StoreField<QString> field,
                                           const QString& format = QStringLiteral("hh:mm:ss"));
// Two radio buttons for one bool: `on` checked is true, `off` checked is false.
SYSTEMCONFIGUI_EXPORT PageBinding bindRadioPair(QRadioButton* on, QRadioButton* off, StoreField<bool> field);
// Path editor as text.
SYSTEMCONFIGUI_EXPORT PageBinding bindPath(QSystemFileEditor* editor, StoreField<QString> field);
