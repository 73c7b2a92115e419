#pragma once

#include "QSystem.h"
#include "SettingsDeclarations.h"
#include "SystemConfigUIExport.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QTime>

#include <functional>
#include <initializer_list>
#include <type_traits>
#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;
class QTimeEdit;
class QSystemFileEditor;
class QWidget;

// A settings-store field a binding reads and writes: a member of the record (in the store
// singleton, or in any record a page loads from or saves to), or any field the caller points at
// (a mail block works on one of two sets of fields). A field of the store is found in the
// declarations, which then give its default and range.
template <typename T> class StoreField
{
public:
    StoreField(T SystemSettingsRecord::*member) : StoreField(&(QSystem::GetInstance()->*member)) {}
    StoreField(T QSystem::*member) : StoreField(static_cast<T SystemSettingsRecord::*>(member)) {}
    StoreField(T* field) : m_field(field)
    {
        const QSystem* store = QSystem::GetInstance();
        const char* at = reinterpret_cast<const char*>(field);
        const char* begin = reinterpret_cast<const char*>(store);
        m_inStore = at >= begin && at < begin + sizeof(QSystem);
        m_declaration = m_inStore ? SettingDeclarationAt(*store, field) : nullptr;
    }
    // The field in the store singleton.
    T& operator*() const { return *m_field; }
    // The field in `record`; a field outside the store is the one pointed at, whatever the record.
    T& In(SystemSettingsRecord& record) const
    {
        return m_declaration ? *static_cast<T*>(SettingField(*m_declaration, record)) : *m_field;
    }
    const T& In(const SystemSettingsRecord& record) const
    {
        return m_declaration ? *static_cast<const T*>(SettingField(*m_declaration, record)) : *m_field;
    }
    const SettingDeclaration* Declaration() const { return m_declaration; }
    // A field of the store that no declaration names: a binding to it is a fault.
    bool Undeclared() const { return m_inStore && !m_declaration; }

private:
    T* m_field;
    const SettingDeclaration* m_declaration = nullptr;
    bool m_inStore = false;
};

// One control–field pair: how the control takes the value of a record, gives it back, and tells
// whether the two differ. load(), save() and differs() work on the store singleton.
struct SYSTEMCONFIGUI_EXPORT PageBinding
{
    std::function<void(const SystemSettingsRecord&)> loadFrom;
    std::function<void(SystemSettingsRecord&)> saveTo;
    std::function<bool(const SystemSettingsRecord&)> differsFrom;
    // The text the control shows for the value in a record: the list entry, "On"/"Off", the time.
    std::function<QString(const SystemSettingsRecord&)> describe;
    bool bCompared = true;            // false: saved and loaded, but left out of the page's change check
    const QWidget* control = nullptr; // the bound control, as the bind functions name it
    const QWidget* page = nullptr;    // set by WhileShown: the page the control must be shown in
    const SettingDeclaration* declaration =
        nullptr;                        // the bound setting's; null for a field outside the store
    bool bUndeclared = false;           // bound to a field of the store no declaration names
    std::function<int()> shownNumber;   // a number binding: the value shown, in stored units
    bool bRangeFromDeclaration = false; // validator, tool tip and range check from the declaration

    void load() const;
    void save() const;
    bool differs() const;
    // The same binding, loaded and saved but never counted as a change.
    PageBinding NotCompared() &&;
    // The same binding for a control the page can hide: while it is hidden the store keeps its
    // value, so it is neither saved nor counted as a change.
    PageBinding WhileShown(const QWidget* page) &&;
    bool Hidden() const;
    // False when a shown number lies outside its declared range.
    bool InRange() const;
};

// The text a control shows for a value, as far as its kind tells: a check box "On"/"Off", a list
// the entry with that data (else, for a number, at that position; for a text, that text), a
// time edit the time in its own format, anything else the value itself.
SYSTEMCONFIGUI_EXPORT QString DescribeValue(const QWidget* control, bool value);
SYSTEMCONFIGUI_EXPORT QString DescribeValue(const QWidget* control, int value);
SYSTEMCONFIGUI_EXPORT QString DescribeValue(const QWidget* control, const QString& value);
SYSTEMCONFIGUI_EXPORT QString DescribeValue(const QWidget* control, const QStringList& value);
// "On" or "Off", as the change list shows a switch.
SYSTEMCONFIGUI_EXPORT QString OnOffText(bool on);

// A binding made of what the control does with one value: show it, take it back (given the
// stored value, when it may keep it), and tell whether it differs from a stored one.
template <typename T, typename Show, typename Take, typename Differs>
PageBinding MakeBinding(const QWidget* control, StoreField<T> field, Show show, Take take, Differs differs)
{
    PageBinding binding;
    binding.loadFrom = [=](const SystemSettingsRecord& record) { show(field.In(record)); };
    binding.saveTo = [=](SystemSettingsRecord& record) {
        T& stored = field.In(record);
        if constexpr (std::is_invocable_v<Take, const T&>)
            stored = take(stored);
        else
            stored = take();
    };
    binding.differsFrom = [=](const SystemSettingsRecord& record) { return differs(field.In(record)); };
    binding.describe = [=](const SystemSettingsRecord& record) {
        return DescribeValue(control, field.In(record));
    };
    binding.control = control;
    binding.declaration = field.Declaration();
    binding.bUndeclared = field.Undeclared();
    return binding;
}

// The plain bindings of one page, read by one Load, one Save and one Differs loop. Every table
// alive is known (GUI thread only), so a page's tables can be found from the page.
class SYSTEMCONFIGUI_EXPORT PageBindings
{
public:
    PageBindings();
    PageBindings(std::initializer_list<PageBinding> rows);
    PageBindings(const PageBindings& other);
    PageBindings& operator=(const PageBindings& other) = default;
    ~PageBindings();

    // The tables with a control in `page`: the page's own and those of its blocks.
    static std::vector<const PageBindings*> Within(const QWidget* page);
    // Loads the declared defaults into every table of the page: one call for "Restore Defaults".
    static void LoadDefaultsInto(const QWidget* page);

    void Add(PageBinding row) { m_rows.push_back(std::move(row)); }
    // From the store, or from any record; each load also names the controls in the declarations.
    void Load() const;
    void Load(const SystemSettingsRecord& record) const;
    // The same, but the passwords keep what they show: they never come from another record.
    void LoadKeepingSecrets(const SystemSettingsRecord& record) const;
    // The declared defaults: the record's default values.
    void LoadDefaults() const;
    void Save() const;
    void Save(SystemSettingsRecord& record) const;
    bool Differs() const;
    // False when the control is shown and its number lies outside the declared range.
    bool InRange(const QWidget* control) const;
    const PageBinding* Find(const QWidget* control) const;
    int Count() const { return static_cast<int>(m_rows.size()); }
    const std::vector<PageBinding>& Rows() const { return m_rows; }

private:
    std::vector<PageBinding> m_rows;
};

// A setting the page shows with code of its own, beside its bindings: named in the declarations.
SYSTEMCONFIGUI_EXPORT void RegisterShownControl(const QWidget* control, const SettingDeclaration* declaration,
                                                bool undeclared);
// The key of that setting, kept on the control, so that a change list finds the control.
SYSTEMCONFIGUI_EXPORT void NameShownControl(const QWidget* control, const SettingDeclaration* declaration);
template <typename T> void ShownBy(const QWidget* control, T SystemSettingsRecord::*member)
{
    const StoreField<T> field(member);
    RegisterShownControl(control, field.Declaration(), field.Undeclared());
    NameShownControl(control, field.Declaration());
}
// The controls of a page named with ShownBy, by the key of their setting.
SYSTEMCONFIGUI_EXPORT QHash<QString, QWidget*> ShownControls(const QWidget* page);

// "1-365 days": the declared range of a number, as its tool tip and its messages show it.
SYSTEMCONFIGUI_EXPORT QString RangeText(const SettingDeclaration& declaration);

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
// The same for a ranged setting: its validator (digits only, no leading zero, as many as the
// maximum has) and its tool tip come from the declaration.
SYSTEMCONFIGUI_EXPORT PageBinding bindRangedInt(QLineEdit* edit, StoreField<int> field);
// Time edit to a time stored as text in `format`.
SYSTEMCONFIGUI_EXPORT PageBinding bindTime(QTimeEdit* edit, StoreField<QString> field,
                                           const QString& format = QStringLiteral("hh:mm:ss"));
// Two radio buttons for one bool: `on` checked is true, `off` checked is false.
SYSTEMCONFIGUI_EXPORT PageBinding bindRadioPair(QRadioButton* on, QRadioButton* off, StoreField<bool> field);
// Path editor as text.
SYSTEMCONFIGUI_EXPORT PageBinding bindPath(QSystemFileEditor* editor, StoreField<QString> field);
