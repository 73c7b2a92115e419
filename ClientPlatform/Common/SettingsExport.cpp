// Settings files (*.sde) for integrators who set up many PCs alike.
#include "QSystem.h"

#include "SafeFileIO.h"
#include "SettingsFields.h"
#include "SettingsFileFormat.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

#ifndef HARRIER_CLIENT_VERSION
#define HARRIER_CLIENT_VERSION "unknown"
#endif

bool QSystem::ExportSettingsFile(const QString& file)
{
    QJsonObject groups;
    for (const SettingsGroup group : {SettingsGroup::Normal, SettingsGroup::File, SettingsGroup::Alarm})
        groups.insert(SettingsGroupName(group),
                      SettingsFileFormat::WithoutPasswords(WriteGroup(*this, group)));
    const QJsonObject settings{
        {QStringLiteral("format"), QLatin1String(SettingsFileFormat::kFormat)},
        {QStringLiteral("formatVersion"), SettingsFileFormat::kFormatVersion},
        {QLatin1String(SettingsFileFormat::kSettingsVersionKey), SettingsFileFormat::kSettingsVersion},
        {QStringLiteral("clientVersion"), QStringLiteral(HARRIER_CLIENT_VERSION)},
        {QStringLiteral("groups"), groups}};
    // Every byte and the flush are checked: a full disk leaves no torn file that looks good.
    const QString folder = QFileInfo(file).absolutePath();
    // A folder at the name is refused, never replaced.
    return (QFileInfo(folder).isDir() || QDir().mkpath(folder)) && !SafeFileIO::IsRealFolder(file) &&
           SafeFileIO::WriteWhole(file, QJsonDocument(settings).toJson());
}
