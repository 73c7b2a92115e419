/*
 * Turns the rows of the settings table into plain SettingDeclaration values and gives access to
 * the record field behind each one. The plain list is built once, in table order, so a position in
 * it is also a position in the table; RowOf and SettingDeclarationAt depend on that. Field access
 * goes through the row's member pointer, so one function serves bool, int, text and list fields.
 * Which control shows a setting is kept apart, in a registry behind a mutex, and is merged into a
 * copy when SettingsDeclarations() is called, so a list taken before a page registers its controls
 * lacks them.
 */
#include "SettingsDeclarations.h"

#include "SettingsFields.h"

#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QPair>

#include <type_traits>

namespace {

// The declarations in plain values, one per row of the table and in its order.
const QVector<SettingDeclaration>& PlainDeclarations()
{
    // Built on the first call and never changed afterwards, so pointers into it stay valid and
    // readers need no lock.
    static const QVector<SettingDeclaration> plain = [] {
        const SystemSettingsRecord defaults;
        QVector<SettingDeclaration> list;
        for (const SettingsField& field : SettingsDeclarationTable()) {
            SettingDeclaration d;
            d.key = QLatin1String(field.key);
            d.group = SettingsGroupName(field.group);
            d.type = FieldType(field);
            // The default is read from a freshly constructed record, so it is stated in one place
            // only, the record's own initialisers.
            d.defaultValue =
                std::visit([&](auto m) { return QVariant::fromValue(defaults.*m); }, field.member);
            d.ranged = field.ranged;
            d.minimum = field.minimum;
            d.maximum = field.maximum;
            d.choices = field.choices;
            if (d.type == SettingType::TextList) {
                // A slot list has its count as both minimum and maximum. A receiver list has no
                // fixed count and gives 1 and 5 from its rule. A list whose row sets no maximum
                // gets the general limit, the one Accepts applies too.
                d.entries = field.fixedCount;
                d.minEntries = qMax(field.fixedCount, field.minEntries);
                d.maxEntries = field.fixedCount > 0   ? field.fixedCount
                               : field.maxEntries > 0 ? field.maxEntries
                                                      : kMaxSettingsListEntries;
            }
            d.pattern = field.pattern;
            if (d.type == SettingType::Text || d.type == SettingType::TextList)
                d.maxLength = kMaxSettingsTextLength;
            d.unit = field.unit;
            d.needsRestart = field.needsRestart;
            d.secret = field.secret;
            d.localOnly = field.localOnly;
            d.folderBelowHome = field.folderBelowHome;
            d.fileOnly = field.fileOnly;
            d.description = QString::fromUtf8(field.description);
            list.append(d);
        }
        return list;
    }();
    return plain;
}

// Callers often hold a copy from SettingsDeclarations(), so an address match is not enough and key
// plus group decide as well. Null when the declaration matches no row.
const SettingsField* RowOf(const SettingDeclaration& declaration)
{
    const QVector<SettingDeclaration>& plain = PlainDeclarations();
    for (int i = 0; i < plain.size(); ++i) {
        if (&plain.at(i) == &declaration ||
            (plain.at(i).key == declaration.key && plain.at(i).group == declaration.group))
            return &SettingsDeclarationTable().at(size_t(i));
    }
    return nullptr;
}

struct Registry
{
    QMutex mutex;
    QHash<QString, QPair<QString, QString>> controls; // key: page, control
    QStringList undeclared;
};

// A local static is constructed on first use, so a control can register at any time without
// depending on start-up order.
Registry& TheRegistry()
{
    static Registry registry;
    return registry;
}

} // namespace

QVector<SettingDeclaration> SettingsDeclarations()
{
    QVector<SettingDeclaration> list = PlainDeclarations();
    Registry& registry = TheRegistry();
    const QMutexLocker lock(&registry.mutex);
    for (SettingDeclaration& d : list) {
        // The lookup is by key alone. A setting no control has registered gets an empty page and
        // control, which UnboundSettings reads as "not shown".
        const QPair<QString, QString> shown = registry.controls.value(d.key);
        d.page = shown.first;
        d.control = shown.second;
    }
    return list;
}

const SettingDeclaration* SettingDeclarationAt(const SystemSettingsRecord& record, const void* field)
{
    const std::vector<SettingsField>& table = SettingsDeclarationTable();
    for (size_t i = 0; i < table.size(); ++i) {
        // Compares addresses, so the field pointer must point into this very record, not into a
        // copy of it. The declaration returned comes from the shared plain list, where page and
        // control stay empty.
        const void* at = std::visit([&](auto m) -> const void* { return &(record.*m); }, table[i].member);
        if (at == field)
            return &PlainDeclarations().at(int(i));
    }
    return nullptr;
}

void* SettingField(const SettingDeclaration& declaration, SystemSettingsRecord& record)
{
    const SettingsField* row = RowOf(declaration);
    return row ? std::visit([&](auto m) -> void* { return &(record.*m); }, row->member) : nullptr;
}

const void* SettingField(const SettingDeclaration& declaration, const SystemSettingsRecord& record)
{
    // The cast drops const only to reach the other overload, which computes an address and writes
    // nothing; the result is const again.
    return SettingField(declaration, const_cast<SystemSettingsRecord&>(record));
}

QVariant SettingValue(const SettingDeclaration& declaration, const SystemSettingsRecord& record)
{
    const SettingsField* row = RowOf(declaration);
    // An invalid QVariant means the declaration has no row, which differs from a field that holds
    // an empty text.
    return row ? std::visit([&](auto m) { return QVariant::fromValue(record.*m); }, row->member) : QVariant();
}

void SetSettingValue(const SettingDeclaration& declaration, SystemSettingsRecord& record,
                     const QVariant& value)
{
    if (const SettingsField* row = RowOf(declaration)) {
        std::visit(
            [&](auto m) {
                using Value = std::decay_t<decltype(record.*m)>;
                // The row's range or choices are not applied here, so the caller checks the value
                // first. A value that cannot be converted is stored as the type's default, such as
                // 0 or an empty text.
                record.*m = value.value<Value>();
            },
            row->member);
    }
}

void RegisterSettingControl(const QString& key, const QString& page, const QString& control)
{
    Registry& registry = TheRegistry();
    const QMutexLocker lock(&registry.mutex);
    // A later registration for the same key replaces the earlier one, so a page that loads twice
    // leaves one entry.
    registry.controls.insert(key, qMakePair(page, control));
}

void RegisterUndeclaredControl(const QString& page, const QString& control)
{
    Registry& registry = TheRegistry();
    const QMutexLocker lock(&registry.mutex);
    const QString name = page + QLatin1Char('/') + control;
    if (!registry.undeclared.contains(name))
        registry.undeclared.append(name);
}

QStringList UndeclaredControls()
{
    Registry& registry = TheRegistry();
    const QMutexLocker lock(&registry.mutex);
    return registry.undeclared;
}

// Judges the page and control found in the list it is given, so pass a list taken after the pages
// have loaded. The undeclared controls come from the registry as it is now.
QStringList UnboundSettings(const QVector<SettingDeclaration>& declarations)
{
    QStringList faults;
    for (const SettingDeclaration& d : declarations) {
        if (!d.fileOnly && d.control.isEmpty())
            faults.append(QStringLiteral("declared, shown by no control: %1").arg(d.key));
    }
    // UndeclaredControls() takes the registry mutex itself. Holding that mutex around this loop
    // would deadlock, as a QMutex is not recursive by default.
    for (const QString& control : UndeclaredControls())
        faults.append(QStringLiteral("bound, declared nowhere: %1").arg(control));
    return faults;
}
