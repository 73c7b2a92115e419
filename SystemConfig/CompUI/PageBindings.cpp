/*
 * Connects a page's widgets to fields of a settings record. Each bind function at the end builds a
 * row of closures that show a field in a widget, write it back, compare the two or describe the
 * stored value. A table runs its rows in order for loading, saving and comparing. Loading also
 * registers the shown controls under their declarations, while saving and comparing pass over
 * hidden ones. The tables alive share one list, through which a page finds its own. The closures
 * hold raw widget pointers, so the widgets must outlive any use of their rows.
 */
#include "PageBindings.h"

#include "QSystemFileEditor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegExpValidator>
#include <QTimeEdit>

#include <algorithm>
#include <memory>

namespace {

// The page a control sits in: the nearest form, whose object name is its class name.
QString PageOf(const QWidget* control)
{
    // The walk starts at the parent, so a control whose own name equals its class name is not
    // taken for its page. Without such a form above it, the window's name serves instead.
    for (const QWidget* w = control ? control->parentWidget() : nullptr; w; w = w->parentWidget()) {
        if (w->objectName() == QLatin1String(w->metaObject()->className()))
            return w->objectName();
    }
    return control && control->window() ? control->window()->objectName() : QString();
}

QString NameOf(const QWidget* control)
{
    return control->objectName().isEmpty() ? QLatin1String(control->metaObject()->className())
                                           : control->objectName();
}

void Register(const PageBinding& row)
{
    RegisterShownControl(row.control, row.declaration, row.bUndeclared);
}

// Holds plain addresses, so each constructor must add its table and the destructor must remove it,
// or Within would follow a dangling pointer.
std::vector<const PageBindings*>& LiveTables()
{
    static std::vector<const PageBindings*> tables;
    return tables;
}

int Digits(int value)
{
    return QString::number(value).size();
}

const char kShownSetting[] = "shownSetting";

// A stored time in the form it is stored in, either with or without seconds.
QTime StoredTime(const QString& value)
{
    // "08:30:00" parses here and "08:30" in the second attempt. Text in neither form gives an
    // invalid time, which callers must test for.
    const QTime withSeconds = QTime::fromString(value, QStringLiteral("hh:mm:ss"));
    return withSeconds.isValid() ? withSeconds : QTime::fromString(value, QStringLiteral("hh:mm"));
}

} // namespace

void PageBinding::load() const
{
    loadFrom(*QSystem::GetInstance());
}

void PageBinding::save() const
{
    saveTo(*QSystem::GetInstance());
}

bool PageBinding::differs() const
{
    return differsFrom(*QSystem::GetInstance());
}

// Callable only on a temporary, so it chains onto a bind call, and the row with its closures is
// moved on rather than copied.
PageBinding PageBinding::NotCompared() &&
{
    bCompared = false;
    return std::move(*this);
}

PageBinding PageBinding::WhileShown(const QWidget* shownIn) &&
{
    page = shownIn;
    return std::move(*this);
}

bool PageBinding::Hidden() const
{
    // Visibility is asked relative to the page: a control on a page that is itself not on screen
    // still counts as shown, and only hiding the control or something between it and the page
    // matters. Without WhileShown there is no page and the row is never hidden.
    return page && control && !control->isVisibleTo(page);
}

// Rows with nothing to check pass. The limits are inclusive and compared in stored units: with a
// scale of 60, a shown 5 is tested as 300.
bool PageBinding::InRange() const
{
    if (Hidden() || !declaration || !declaration->ranged || !shownNumber)
        return true;
    const int value = shownNumber();
    return value >= declaration->minimum && value <= declaration->maximum;
}

PageBindings::PageBindings()
{
    LiveTables().push_back(this);
}

PageBindings::PageBindings(std::initializer_list<PageBinding> rows) : m_rows(rows)
{
    LiveTables().push_back(this);
}

// A copy has its own address and so needs its own entry in the list. Assignment needs none, since
// both tables are already in it.
PageBindings::PageBindings(const PageBindings& other) : m_rows(other.m_rows)
{
    LiveTables().push_back(this);
}

PageBindings::~PageBindings()
{
    std::vector<const PageBindings*>& tables = LiveTables();
    tables.erase(std::remove(tables.begin(), tables.end(), this), tables.end());
}

std::vector<const PageBindings*> PageBindings::Within(const QWidget* page)
{
    std::vector<const PageBindings*> found;
    for (const PageBindings* table : LiveTables()) {
        // One control at or below the page is enough to include the table. A table without rows is
        // never found, and page must not be null.
        const bool inPage =
            std::any_of(table->m_rows.begin(), table->m_rows.end(), [&](const PageBinding& row) {
                return row.control && (row.control == page || page->isAncestorOf(row.control));
            });
        if (inPage)
            found.push_back(table);
    }
    return found;
}

void PageBindings::LoadDefaultsInto(const QWidget* page)
{
    for (const PageBindings* table : Within(page))
        table->LoadDefaults();
}

void PageBindings::Load() const
{
    Load(*QSystem::GetInstance());
}

// Hidden rows are loaded too, unlike in Save, so a control already has its value when the page
// shows it later.
void PageBindings::Load(const SystemSettingsRecord& record) const
{
    for (const PageBinding& row : m_rows) {
        row.loadFrom(record);
        Register(row);
    }
}

void PageBindings::LoadKeepingSecrets(const SystemSettingsRecord& record) const
{
    for (const PageBinding& row : m_rows) {
        // The skip comes before Register as well, so secret controls are registered only by Load.
        if (row.declaration && row.declaration->secret)
            continue;
        row.loadFrom(record);
        Register(row);
    }
}

void PageBindings::LoadDefaults() const
{
    // The temporary record lives only until Load returns. Rows without a declaration ignore it and
    // show the field they point at, so they get no default here.
    Load(SystemSettingsRecord());
}

void PageBindings::Save() const
{
    Save(*QSystem::GetInstance());
}

void PageBindings::Save(SystemSettingsRecord& record) const
{
    for (const PageBinding& row : m_rows) {
        if (!row.Hidden())
            row.saveTo(record);
    }
}

bool PageBindings::Differs() const
{
    const QSystem& store = *QSystem::GetInstance();
    for (const PageBinding& row : m_rows) {
        if (row.bCompared && !row.Hidden() && row.differsFrom(store))
            return true;
    }
    return false;
}

bool PageBindings::InRange(const QWidget* control) const
{
    const PageBinding* row = Find(control);
    // A control without a row counts as in range.
    return !row || row->InRange();
}

// Returns the first row for the control. The pointer is good only until the table changes, as Add
// may move the rows.
const PageBinding* PageBindings::Find(const QWidget* control) const
{
    for (const PageBinding& row : m_rows) {
        if (row.control == control)
            return &row;
    }
    return nullptr;
}

void RegisterShownControl(const QWidget* control, const SettingDeclaration* declaration, bool undeclared)
{
    if (!control)
        return;
    // A field outside the store has neither a declaration nor the undeclared flag, so nothing is
    // registered for it.
    if (declaration)
        RegisterSettingControl(declaration->key, PageOf(control), NameOf(control));
    else if (undeclared)
        RegisterUndeclaredControl(PageOf(control), NameOf(control));
}

void NameShownControl(const QWidget* control, const SettingDeclaration* declaration)
{
    if (control && declaration)
        const_cast<QWidget*>(control)->setProperty(kShownSetting, declaration->key);
}

QHash<QString, QWidget*> ShownControls(const QWidget* page)
{
    QHash<QString, QWidget*> controls;
    const QList<QWidget*> children = page->findChildren<QWidget*>();
    for (QWidget* child : children) {
        const QVariant key = child->property(kShownSetting);
        if (key.isValid())
            controls.insert(key.toString(), child);
    }
    return controls;
}

QString OnOffText(bool on)
{
    return on ? QCoreApplication::translate("PageBindings", "On")
              : QCoreApplication::translate("PageBindings", "Off");
}

QString DescribeValue(const QWidget*, bool value)
{
    return OnOffText(value);
}

QString DescribeValue(const QWidget* control, int value)
{
    if (qobject_cast<const QCheckBox*>(control))
        return OnOffText(value != 0);
    if (auto* combo = qobject_cast<const QComboBox*>(control)) {
        const int byData = combo->findData(value);
        if (byData >= 0)
            return combo->itemText(byData);
        // The position counts only when the entry there has no data. With entries holding 10 and
        // 20, the value 1 is shown as "1", not as the second entry, which stands for 20.
        if (value >= 0 && value < combo->count() && !combo->itemData(value).isValid())
            return combo->itemText(value);
    }
    return QString::number(value);
}

QString DescribeValue(const QWidget* control, const QString& value)
{
    if (auto* edit = qobject_cast<const QTimeEdit*>(control)) {
        const QTime time = StoredTime(value);
        // "08:30:00" in an edit that displays hh:mm reads "08:30". Text that is no time is shown
        // as stored.
        if (time.isValid())
            return time.toString(edit->displayFormat());
    }
    return value;
}

QString DescribeValue(const QWidget*, const QStringList& value)
{
    QStringList shown;
    // Empty entries are dropped, so "a", "" and "b" read "a, b".
    for (const QString& entry : value) {
        if (!entry.isEmpty())
            shown << entry;
    }
    return shown.join(QStringLiteral(", "));
}

QString RangeText(const SettingDeclaration& declaration)
{
    switch (declaration.unit) {
    case SettingUnit::Days:
        return QCoreApplication::translate("PageBindings", "%1-%2 days")
            .arg(declaration.minimum)
            .arg(declaration.maximum);
    case SettingUnit::None:
    case SettingUnit::Minutes:
    case SettingUnit::Seconds:
    case SettingUnit::MiB:
        break;
    }
    return QStringLiteral("%1-%2").arg(declaration.minimum).arg(declaration.maximum);
}

PageBinding bindCheck(QCheckBox* box, StoreField<bool> field)
{
    return MakeBinding(
        box, field, [=](bool value) { box->setChecked(value); }, [=] { return box->isChecked(); },
        [=](bool value) { return box->isChecked() != value; });
}

// Compared as on or off, not as numbers: a stored 2 shows as checked and is no change, though a
// save turns it into 1.
PageBinding bindCheckInt(QCheckBox* box, StoreField<int> field)
{
    return MakeBinding(
        box, field, [=](int value) { box->setChecked(value != 0); }, [=] { return box->isChecked() ? 1 : 0; },
        [=](int value) { return box->isChecked() != (value != 0); });
}

// With nothing selected, -1 is what gets saved and compared.
PageBinding bindComboIndex(QComboBox* combo, StoreField<int> field)
{
    return MakeBinding(
        combo, field, [=](int value) { combo->setCurrentIndex(value); },
        [=] { return combo->currentIndex(); }, [=](int value) { return combo->currentIndex() != value; });
}

PageBinding bindComboData(QComboBox* combo, StoreField<int> field)
{
    return MakeBinding(
        combo, field,
        [=](int value) {
            // findData gives -1 for an unknown value, and passing that on would clear the
            // selection. With 10 selected and an unknown 7 stored, 10 stays, counts as a change
            // and is what a save writes.
            const int index = combo->findData(value);
            if (index >= 0)
                combo->setCurrentIndex(index);
        },
        [=] { return combo->currentData().toInt(); },
        [=](int value) { return combo->currentIndex() >= 0 && combo->currentData().toInt() != value; });
}

PageBinding bindComboText(QComboBox* combo, StoreField<QString> field)
{
    return MakeBinding(
        combo, field,
        [=](const QString& value) {
            const int index = combo->findText(value, Qt::MatchExactly | Qt::MatchCaseSensitive);
            if (index >= 0)
                combo->setCurrentIndex(index);
        },
        [=] { return combo->currentText(); },
        [=](const QString& value) { return combo->currentText() != value; });
}

PageBinding bindText(QLineEdit* edit, StoreField<QString> field)
{
    return MakeBinding(
        edit, field, [=](const QString& value) { edit->setText(value); }, [=] { return edit->text(); },
        [=](const QString& value) { return edit->text() != value; });
}

PageBinding bindTypedText(QLineEdit* edit, StoreField<QString> field)
{
    // Shared, because the closures are copied along with the row: the load, save and compare
    // closures of all copies must see the same last text.
    auto left = std::make_shared<QString>();
    PageBinding binding = MakeBinding(
        edit, field,
        [=](const QString& value) {
            // The text is read back after setting, since the edit may alter it, for example by its
            // maximum length. Comparing with the raw value would then report a change nobody
            // typed.
            edit->setText(value);
            *left = edit->text();
        },
        [=] { return edit->text(); }, [=](const QString&) { return edit->text() != *left; });
    // Only a save into the store is what the text is compared with from then on.
    binding.saveTo = [=, save = binding.saveTo](SystemSettingsRecord& record) {
        // save is the plain closure, captured before this one replaces it. Saving into another
        // record leaves the remembered text alone, so the operator's edit still counts as a change
        // to the store.
        save(record);
        if (&record == static_cast<SystemSettingsRecord*>(QSystem::GetInstance()))
            *left = edit->text();
    };
    return binding;
}

// Stored values need to be multiples of scale, which must not be 0: at 60, 300 shows as 5 and
// comes back as 300, while the division drops any remainder. Text that is no number reads as 0.
PageBinding bindIntText(QLineEdit* edit, StoreField<int> field, int scale)
{
    PageBinding binding = MakeBinding(
        edit, field, [=](int value) { edit->setText(QString::number(value / scale)); },
        [=] { return edit->text().toInt() * scale; },
        [=](int value) { return edit->text().toInt() * scale != value; });
    // Setting this is what makes InRange test the row.
    binding.shownNumber = [=] { return edit->text().toInt() * scale; };
    // Replaces the default description, which would give the number in stored units, 300 instead
    // of the 5 on screen.
    binding.describe = [=](const SystemSettingsRecord& record) {
        return QString::number(field.In(record) / scale);
    };
    return binding;
}

PageBinding bindRangedInt(QLineEdit* edit, StoreField<int> field)
{
    const SettingDeclaration* declaration = field.Declaration();
    // The pattern has no minus sign, so a setting with a negative minimum gets no validator.
    if (declaration && declaration->ranged && declaration->minimum >= 0) {
        // A maximum of 365 has 3 digits and gives [1-9][0-9]{0,2}, which accepts 1 to 999. The
        // validator limits only the form, so 400 can be typed and InRange has to catch it. A lone
        // 0 is allowed only when the minimum is 0.
        const QString digits = QStringLiteral("[1-9][0-9]{0,%1}").arg(Digits(declaration->maximum) - 1);
        const QString pattern = declaration->minimum >= 1 ? QStringLiteral("^%1$").arg(digits)
                                                          : QStringLiteral("^(0|%1)$").arg(digits);
        edit->setValidator(new QRegExpValidator(QRegExp(pattern), edit));
        edit->setToolTip(RangeText(*declaration));
    }
    PageBinding binding = bindIntText(edit, field);
    binding.bRangeFromDeclaration = declaration && declaration->ranged;
    return binding;
}

// Compares times, not their text. Stored text that does not fit the format gives an invalid time,
// which the edit ignores and which then counts as different from the time shown.
PageBinding bindTime(QTimeEdit* edit, StoreField<QString> field, const QString& format)
{
    return MakeBinding(
        edit, field, [=](const QString& value) { edit->setTime(QTime::fromString(value, format)); },
        [=] { return edit->time().toString(format); },
        [=](const QString& value) { return edit->time() != QTime::fromString(value, format); });
}

PageBinding bindRadioPair(QRadioButton* on, QRadioButton* off, StoreField<bool> field)
{
    // The button to select is checked rather than the other one unchecked, because Qt does not let
    // the checked button of an exclusive group be unchecked directly. The row belongs to the on
    // button, so Find and WhileShown look at that one alone.
    PageBinding binding = MakeBinding(
        on, field, [=](bool value) { (value ? on : off)->setChecked(true); }, [=] { return on->isChecked(); },
        [=](bool value) { return on->isChecked() != value; });
    // Describes the value by the label of the matching button instead of "On" or "Off".
    binding.describe = [=](const SystemSettingsRecord& record) {
        return (field.In(record) ? on : off)->text();
    };
    return binding;
}

PageBinding bindPath(QSystemFileEditor* editor, StoreField<QString> field)
{
    return MakeBinding(
        editor, field, [=](const QString& value) { editor->SetText(value); }, [=] { return editor->Text(); },
        [=](const QString& value) { return editor->Text() != value; });
}
