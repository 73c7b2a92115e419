#include "SettingsMigration.h"

#include "SettingsFileFormat.h"
#include "SettingsPolicy.h"

namespace {

// A key that a later version keeps under another name: moved unless the new name is there.
void RenameIn(QJsonObject* object, const QString& oldKey, const QString& newKey)
{
    if (!object->contains(oldKey))
        return;
    const QJsonValue value = object->take(oldKey);
    if (!object->contains(newKey))
        object->insert(newKey, value);
}

// In the group, and in its list of the values the operator has not set, so that such a
// setting keeps following its policy or default under its new name.
void Rename(QJsonObject* group, const char* from, const char* to)
{
    const QString oldKey = QLatin1String(from);
    const QString newKey = QLatin1String(to);
    RenameIn(group, oldKey, newKey);
    const QString listKey = QLatin1String(SettingsPolicy::kInheritedEntry);
    if (group->value(listKey).isObject()) {
        QJsonObject inherited = group->value(listKey).toObject();
        RenameIn(&inherited, oldKey, newKey);
        group->insert(listKey, inherited);
    }
}

// 1 -> 2: the temperature count's reset is spelled out.
void ToVersion2(SettingsGroup group, QJsonObject* stored)
{
    if (group == SettingsGroup::Normal)
        Rename(stored, "iResetTemperCount", "iResetTemperatureCount");
}

using Step = void (*)(SettingsGroup group, QJsonObject* stored);

// The step that makes version i + 2 of version i + 1.
constexpr Step kSteps[] = {&ToVersion2};
static_assert(sizeof(kSteps) / sizeof(kSteps[0]) == SettingsFileFormat::kSettingsVersion - 1,
              "one step per settings version");

} // namespace

namespace SettingsMigration {

QJsonObject Upgrade(SettingsGroup group, QJsonObject stored, int from)
{
    for (int version = qMax(from, 1); version < SettingsFileFormat::kSettingsVersion; ++version)
        kSteps[version - 1](group, &stored);
    return stored;
}

} // namespace SettingsMigration
