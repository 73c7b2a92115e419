// Settings files (*.sde) for integrators who set up many PCs alike.
#include "QSystem.h"

#include "SettingsFields.h"
#include "SettingsFileFormat.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#ifndef HARRIER_CLIENT_VERSION
#define HARRIER_CLIENT_VERSION "unknown"
#endif

bool QSystem::ExportSettingsFile(const QString& file)
{
    QJsonObject groups;
    for (const SettingsGroup group : {SettingsGroup::Normal, SettingsGroup::File, SettingsGroup::Alarm})
        groups.insert(SettingsGroupName(group),
                      SettingsFileFormat::WithoutPasswords(WriteGroup(*this, group)));
    const QJsonObject settings{{QStringLiteral("format"), QLatin1String(SettingsFileFormat::kFormat)},
                               {QStringLiteral("formatVersion"), SettingsFileFormat::kFormatVersion},
                               {QStringLiteral("clientVersion"), QStringLiteral(HARRIER_CLIENT_VERSION)},
                               {QStringLiteral("groups"), groups}};
    QDir().mkpath(QFileInfo(file).absolutePath());
    QSaveFile out(file);
    return out.open(QIODevice::WriteOnly) && out.write(QJsonDocument(settings).toJson()) >= 0 && out.commit();
}
