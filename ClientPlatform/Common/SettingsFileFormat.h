#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>

// Settings files (*.sde): one JSON object
//   { "format": "Harrier-Desk settings", "formatVersion": 1, "clientVersion": "...",
//     "groups": { "NorConfig": {...}, "FileConfig": {...}, "AlarmConfig": {...} } }
// whose groups are the settings files' contents without any password.
namespace SettingsFileFormat {

const char* const kFormat = "Harrier-Desk settings";
constexpr int kFormatVersion = 1;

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

inline bool IsSettingsFileName(const QString& file)
{
    return file.endsWith(QLatin1String(".sde"), Qt::CaseInsensitive);
}

} // namespace SettingsFileFormat
