#include "SettingsMigration.h"

#include "SettingsFileFormat.h"

namespace {

// A key that a later version keeps under another name: moved unless the new name is there.
void Rename(QJsonObject* group, const char* from, const char* to)
{
    const QString oldKey = QLatin1String(from);
    const QString newKey = QLatin1String(to);
    if (!group->contains(oldKey))
        return;
    const QJsonValue value = group->take(oldKey);
    if (!group->contains(newKey))
        group->insert(newKey, value);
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
