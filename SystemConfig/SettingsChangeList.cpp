/*
 * Compares two settings records, the one the pages saved at the baseline and the one they would
 * save now, and words the differences for the operator. TakeBaseline has to run before Find, since
 * Find reads the old values from the record it filled. On each page Find goes through the binding
 * tables first and then the controls the page drives itself, with one set of seen keys for both.
 * The layout helpers find the label that names a control, and Describe and DescribeLists word
 * values for which neither binding nor page has words.
 */
#include "SettingsChangeList.h"

#include "ISettingsRecordView.h"
#include "PageBindings.h"
#include "SettingLabel.h"

#include <SettingsDeclarations.h>

#include <QAbstractButton>
#include <QBoxLayout>
#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHash>
#include <QLabel>
#include <QSet>

namespace {

// The declarations by key, made once: only key, type and flags are read here.
const QHash<QString, SettingDeclaration>& DeclarationsByKey()
{
    static const QHash<QString, SettingDeclaration> byKey = [] {
        QHash<QString, SettingDeclaration> hash;
        // insert replaces an equal key, so of two declarations with one key the later one stays.
        for (const SettingDeclaration& declaration : SettingsDeclarations())
            hash.insert(declaration.key, declaration);
        return hash;
    }();
    return byKey;
}

// Searches nested layouts and also inside widgets: a control deep in a container widget is held by
// the container's item. A spacer has neither widget nor layout and gives false.
bool Holds(QLayoutItem* item, const QWidget* widget)
{
    if (QWidget* w = item->widget())
        return w == widget || w->isAncestorOf(widget);
    if (QLayout* layout = item->layout()) {
        for (int i = 0; i < layout->count(); ++i) {
            if (Holds(layout->itemAt(i), widget))
                return true;
        }
    }
    return false;
}

// Takes null because itemAtPosition returns null for an empty grid cell. A label without text,
// such as one that shows a picture, names nothing.
QLabel* NamingLabel(QLayoutItem* item)
{
    auto* label = item ? qobject_cast<QLabel*>(item->widget()) : nullptr;
    return label && !label->text().isEmpty() ? label : nullptr;
}

QCheckBox* NamingBox(QLayoutItem* item)
{
    auto* box = item ? qobject_cast<QCheckBox*>(item->widget()) : nullptr;
    return box && !box->text().isEmpty() ? box : nullptr;
}

// The label of a grid row, or of the rows it continues (their first column left empty): the
// label in column 0, or a check box above in the same column that switches what follows.
QWidget* GridRowLabel(QGridLayout* grid, int row, int column)
{
    // Climbs from the control's own row. For a control in row 3, column 1, with column 0 empty in
    // rows 3 and 2 and a label in row 1, the label is returned at r = 1, unless a check box with
    // text stands in row 2, column 1, which is met first.
    for (int r = row; r >= 0; --r) {
        if (QLabel* label = NamingLabel(grid->itemAtPosition(r, 0)))
            return label;
        // Something other than a naming label fills column 0, so this row does not continue the
        // one above and a label further up would be the wrong one.
        if (grid->itemAtPosition(r, 0))
            return nullptr;
        // The control's own row is left out, as the item in that cell is the one that holds the
        // control.
        if (r < row) {
            if (QCheckBox* box = NamingBox(grid->itemAtPosition(r, column)))
                return box;
        }
    }
    return nullptr;
}

// The innermost row of `layout` that holds the widget names it: a label before it in a
// horizontal row, else the label of its grid row.
QWidget* LabelIn(QLayout* layout, const QWidget* widget)
{
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (!Holds(item, widget))
            continue;
        // The nested layout is asked first so that the nearest label wins; only when it has none
        // does the row in this layout count.
        if (QLayout* inner = item->layout()) {
            if (QWidget* label = LabelIn(inner, widget))
                return label;
        }
        if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
            int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
            grid->getItemPosition(i, &row, &column, &rowSpan, &columnSpan);
            // A control in column 0 stands where the label would be, so no label is sought for it.
            return column > 0 ? GridRowLabel(grid, row, column) : nullptr;
        }
        auto* box = qobject_cast<QBoxLayout*>(layout);
        if (box &&
            (box->direction() == QBoxLayout::LeftToRight || box->direction() == QBoxLayout::RightToLeft)) {
            // Runs backwards so that the closest label before the control wins. Item order is
            // reading order in both directions, so j < i also means "before" in a right-to-left
            // row.
            for (int j = i - 1; j >= 0; --j) {
                if (QLabel* label = NamingLabel(box->itemAt(j)))
                    return label;
            }
        }
        return nullptr;
    }
    return nullptr;
}

// Chooses the DescribeValue overload by the type the variant holds, so a number passed as text is
// described as text. Types without a case go through toString.
QString Describe(const QWidget* control, const QVariant& value)
{
    switch (value.userType()) {
    case QMetaType::Bool:
        return DescribeValue(control, value.toBool());
    case QMetaType::Int:
        return DescribeValue(control, value.toInt());
    case QMetaType::QStringList:
        return DescribeValue(control, value.toStringList());
    default:
        return DescribeValue(control, value.toString());
    }
}

// Of two lists of one length only the entries that differ: a list of 139 sound paths
// otherwise reads the same before and after.
void DescribeLists(const QWidget* control, const QStringList& before, const QStringList& after,
                   SettingChange& change)
{
    // With different lengths the positions no longer match up, so both lists are described whole.
    if (before.size() != after.size()) {
        change.before = DescribeValue(control, before);
        change.after = DescribeValue(control, after);
        return;
    }
    // Compared by position: a, b, c against a, x, c gives "b" before and "x" after.
    QStringList was, now;
    for (int i = 0; i < before.size(); ++i) {
        if (before.at(i) != after.at(i)) {
            was << before.at(i);
            now << after.at(i);
        }
    }
    change.before = was.join(QStringLiteral(", "));
    change.after = now.join(QStringLiteral(", "));
}

} // namespace

void SettingsChangeList::TakeBaseline(const QVector<Page>& pages, const SystemSettingsRecord& store)
{
    // Starting from a copy of the store gives fields that no page writes the store's value.
    m_baseline = store;
    for (const Page& page : pages) {
        if (page.view)
            page.view->SaveTo(m_baseline);
    }
}

QVector<SettingsChangeList::Found> SettingsChangeList::Find(const QVector<Page>& pages,
                                                            const SystemSettingsRecord& store) const
{
    // Has to go the same way as TakeBaseline, so that both records have passed through the pages'
    // own conversions. The pages save into a copy, and the store stays as it is.
    SystemSettingsRecord shown = store;
    for (const Page& page : pages) {
        if (page.view)
            page.view->SaveTo(shown);
    }
    // Looked up once, at the first count: the pages are built by then and keep their controls.
    if (m_ownControls.size() != pages.size()) {
        // A page without a widget gets an empty entry, so that index i means the same page in both
        // lists. Only the count is compared, so callers must keep passing the same pages in the
        // same order.
        m_ownControls.clear();
        for (const Page& page : pages)
            m_ownControls.append(page.widget ? ShownControls(page.widget) : QHash<QString, QWidget*>());
    }

    QVector<Found> found;
    // Shared by all pages. A key is entered before its values are compared, so the first control
    // met for a setting decides, even when it shows no change.
    QSet<QString> seen;
    for (int i = 0; i < pages.size(); ++i) {
        const Page& page = pages.at(i);
        if (!page.view || !page.widget)
            continue;
        // The returned pointer leads into `found` and holds only until the next append, which may
        // move the elements; fill in before and after at once. The setting is named by its label,
        // else by the control's accessible name, else by the declaration's description.
        const auto add = [&](const SettingDeclaration& declaration, const QWidget* control) {
            Found item;
            item.page = i;
            item.marked = LabelOf(const_cast<QWidget*>(control), page.widget);
            item.change.key = declaration.key;
            item.change.page = page.title;
            item.change.setting = item.marked ? LabelText(item.marked) : control->accessibleName();
            if (item.change.setting.isEmpty())
                item.change.setting = declaration.description;
            item.change.secret = declaration.secret;
            found.append(item);
            return &found.last().change;
        };

        for (const PageBindings* table : PageBindings::Within(page.widget)) {
            for (const PageBinding& row : table->Rows()) {
                const SettingDeclaration* declaration = row.declaration;
                if (!declaration || !row.control || seen.contains(declaration->key))
                    continue;
                seen.insert(declaration->key);
                // A password is judged by the binding's differs and not by the records, and the
                // row ends here with before and after still empty.
                if (declaration->secret) {
                    // Typed over, whatever the credential store still fills in behind the page.
                    if (!row.Hidden() && row.differs())
                        add(*declaration, row.control);
                    continue;
                }
                const QVariant before = SettingValue(*declaration, m_baseline);
                const QVariant after = SettingValue(*declaration, shown);
                if (before == after)
                    continue;
                SettingChange* change = add(*declaration, row.control);
                if (row.describe) {
                    change->before = row.describe(m_baseline);
                    change->after = row.describe(shown);
                } else {
                    change->before = Describe(row.control, before);
                    change->after = Describe(row.control, after);
                }
            }
        }

        const QHash<QString, QWidget*>& ownControls = m_ownControls.at(i);
        // QHash has no fixed order, so the order of these changes within a page must not be relied
        // on.
        for (auto it = ownControls.cbegin(); it != ownControls.cend(); ++it) {
            const auto declaration = DeclarationsByKey().constFind(it.key());
            if (declaration == DeclarationsByKey().cend() || seen.contains(it.key()))
                continue;
            seen.insert(it.key());
            const QVariant before = SettingValue(*declaration, m_baseline);
            const QVariant after = SettingValue(*declaration, shown);
            if (before == after)
                continue;
            SettingChange* change = add(*declaration, it.value());
            if (declaration->secret)
                continue;
            change->before = page.view->ShownText(*declaration, m_baseline);
            change->after = page.view->ShownText(*declaration, shown);
            // One empty side is kept, and LineOf writes it as "(empty)". Only when the page has
            // words for neither side are the values themselves described.
            if (change->before.isEmpty() && change->after.isEmpty()) {
                if (declaration->type == SettingType::TextList)
                    DescribeLists(it.value(), before.toStringList(), after.toStringList(), *change);
                else {
                    change->before = Describe(it.value(), before);
                    change->after = Describe(it.value(), after);
                }
            }
        }
    }
    return found;
}

QString SettingsChangeList::ShownValue(const QWidget* within, const SettingDeclaration& declaration,
                                       const QVariant& value)
{
    const QWidget* control = DeclaredControl(within, declaration);
    const QWidget* page = control;
    // Climbs to the nearest widget that is also a record view. When no control was found, page is
    // null from the start, the cast gives null and the result is empty.
    while (page && !dynamic_cast<const ISettingsRecordView*>(page))
        page = page->parentWidget();
    const auto* view = dynamic_cast<const ISettingsRecordView*>(page);
    if (!view)
        return QString();
    // Bindings and pages word a value out of a whole record, so the value is set in a copy of the
    // current store. Reading it back matters for Describe, which goes by the variant's type.
    SystemSettingsRecord record = *QSystem::GetInstance();
    SetSettingValue(declaration, record, value);
    const QVariant stored = SettingValue(declaration, record); // in the field's own type
    // As Find describes the setting: its binding, else the page's own words, else the control.
    for (const PageBindings* table : PageBindings::Within(page)) {
        for (const PageBinding& row : table->Rows()) {
            if (row.declaration && row.declaration->key == declaration.key)
                return row.describe ? row.describe(record) : Describe(row.control, stored);
        }
    }
    const QString own = view->ShownText(declaration, record);
    return own.isEmpty() ? Describe(control, stored) : own;
}

QString SettingsChangeList::LineOf(const SettingChange& change)
{
    if (change.secret)
        return QCoreApplication::translate("SettingsChangeList", "%1 · %2: changed")
            .arg(change.page, change.setting);
    const QString empty = QCoreApplication::translate("SettingsChangeList", "(empty)");
    // One arg call with all four texts fills the places in a single pass, so a "%1" inside a value
    // is not taken for a placeholder.
    return QCoreApplication::translate("SettingsChangeList", "%1 · %2: %3 → %4")
        .arg(change.page, change.setting, change.before.isEmpty() ? empty : change.before,
             change.after.isEmpty() ? empty : change.after);
}

QWidget* SettingsChangeList::LabelOf(QWidget* control, const QWidget* page)
{
    if (auto* box = qobject_cast<QCheckBox*>(control); box && !box->text().isEmpty())
        return box;
    // Tries the layout around the control, then the layouts around its parents, and stops at the
    // page, so labels outside the page are not considered.
    for (QWidget* w = control; w && w != page; w = w->parentWidget()) {
        QWidget* parent = w->parentWidget();
        if (!parent || !parent->layout())
            continue;
        if (QWidget* label = LabelIn(parent->layout(), w))
            return label;
    }
    // Comes last so that a label in the row wins over the button's own text.
    if (auto* button = qobject_cast<QAbstractButton*>(control); button && !button->text().isEmpty())
        return button;
    return nullptr;
}

QString SettingsChangeList::LabelText(const QWidget* label)
{
    QString text;
    if (auto* l = qobject_cast<const QLabel*>(label))
        text = l->text();
    else if (auto* button = qobject_cast<const QAbstractButton*>(label))
        text = button->text();
    text = WithoutMnemonic(text);
    // Removes trailing colons, the full-width one (U+FF1A) included. Trimming afterwards also
    // takes a space before the colon: "Port :" becomes "Port".
    while (text.endsWith(QLatin1Char(':')) || text.endsWith(QChar(0xFF1A)))
        text.chop(1);
    return text.trimmed();
}
