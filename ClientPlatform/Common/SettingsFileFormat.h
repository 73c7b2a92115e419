#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>

// Settings files (*.sde): one JSON object
//   { "format": "Harrier-Desk settings", "formatVersion": 1, "settingsVersion": 2,
//     "clientVersion": "...", "groups": { "NorConfig": {...}, "FileConfig": {...}, "AlarmConfig": {...} } }
// whose groups are the settings files' contents without any password.
namespace SettingsFileFormat {

const char* const kFormat = "Harrier-Desk settings";
constexpr int kFormatVersion = 1;
// The version of the settings themselves (their keys and what their values mean), the one
// number that settings files, backup manifests and the settings history carry. A file of a
// later version is refused; one of an earlier version is migrated (SettingsMigration). Files
// that carry none are of version 1.
constexpr int kSettingsVersion = 2;
const char* const kSettingsVersionKey = "settingsVersion";

inline QStringList GroupNames()
{
    return {QStringLiteral("NorConfig"), QStringLiteral("FileConfig"), QStringLiteral("AlarmConfig")};
}

// Passwords (and their encoded fallbacks) never leave the PC in a settings file.
inline bool IsPasswordKey(const QString& key)
{
    return key.contains(QLatin1String("password"), Qt::CaseInsensitive);
}

inline QJsonObject WithoutPasswords(QJsonObject group)
{
    const QStringList keys = group.keys();
    for (const QString& key : keys) {
        if (IsPasswordKey(key))
            group.remove(key);
    }
    return group;
}

// The settings version a settings file or a manifest carries: 1 when it carries none, 0 when
// what it carries is no version.
inline int SettingsVersionOf(const QJsonObject& file)
{
    const QJsonValue version = file.value(QLatin1String(kSettingsVersionKey));
    if (version.isUndefined())
        return 1;
    const double number = version.toDouble(0);
    return number >= 1 && number <= 1e6 && number == int(number) ? int(number) : 0;
}

// The client version a file names, fit to be shown to the operator: printable, short.
inline QString ShownClientVersion(const QJsonObject& file)
{
    QString version = file.value(QStringLiteral("clientVersion")).toString().left(32);
    for (QChar& c : version) {
        if (!c.isPrint())
            c = QLatin1Char('?');
    }
    return version.trimmed().isEmpty() ? QStringLiteral("?") : version;
}

inline bool IsSettingsFileName(const QString& file)
{
    return file.endsWith(QLatin1String(".sde"), Qt::CaseInsensitive);
}

} // namespace SettingsFileFormat
