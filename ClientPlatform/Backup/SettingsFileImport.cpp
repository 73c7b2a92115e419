#include "SettingsFileImport.h"

#include "ClientPaths.h"
#include "QSystem.h"
#include "SafeFileIO.h"
#include "SettingsFileFormat.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

constexpr qint64 kMaxSettingsFileSize = 16 * 1024 * 1024;

QString Tr(const char* text)
{
    return QCoreApplication::translate("QRestoreAndBackup", text);
}

QJsonObject ReadJsonObject(const QString& path, bool* ok)
{
    QByteArray bytes;
    *ok = false;
    if (SafeFileIO::ReadRegular(path, kMaxSettingsFileSize, &bytes) != SafeFileIO::ReadStatus::Ok)
        return QJsonObject();
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    *ok = error.error == QJsonParseError::NoError && doc.isObject();
    return doc.object();
}

} // namespace

namespace SettingsFileImport {

bool Stage(const QString& file, const QString& filesFolder, QVector<BackupEntry>* entries, QString* reason,
           QStringList* notes)
{
    Q_UNUSED(notes);
    const QString name = QFileInfo(file).fileName();
    bool ok = false;
    const QJsonObject settings = ReadJsonObject(file, &ok);
    if (!ok && !SafeFileIO::IsRegularFile(file)) {
        *reason = Tr("The file \"%1\" cannot be read.").arg(name);
        return false;
    }
    const QJsonValue groups = settings.value(QStringLiteral("groups"));
    const int version = settings.value(QStringLiteral("formatVersion")).toInt(0);
    bool valid =
        ok &&
        settings.value(QStringLiteral("format")).toString() == QLatin1String(SettingsFileFormat::kFormat) &&
        version >= 1 && groups.isObject() && !groups.toObject().isEmpty();
    const QStringList known = SettingsFileFormat::GroupNames();
    const QJsonObject groupObjects = groups.toObject();
    for (auto it = groupObjects.begin(); valid && it != groupObjects.end(); ++it)
        valid = known.contains(it.key()) && it.value().isObject();
    if (!valid) {
        *reason = Tr("The settings file \"%1\" is not valid.").arg(name);
        return false;
    }
    if (version > SettingsFileFormat::kFormatVersion) {
        *reason = Tr("The settings file \"%1\" was made by a newer version of the client.").arg(name);
        return false;
    }
    const QString cannotStage =
        Tr("The import cannot be staged in \"%1\".").arg(QDir::toNativeSeparators(filesFolder));
    if (!MakeOwnerOnlyPath(filesFolder + QStringLiteral("/Config"))) {
        *reason = cannotStage;
        return false;
    }
    entries->append({QStringLiteral("Config"), true});
    for (auto it = groupObjects.begin(); it != groupObjects.end(); ++it) {
        QJsonObject group = it.value().toObject();
        bool currentOk = false;
        const QJsonObject current = ReadJsonObject(QSystem::SettingsFilePath(it.key()), &currentOk);
        for (auto key = current.begin(); key != current.end(); ++key) {
            if (SettingsFileFormat::IsPasswordKey(key.key()) && !group.contains(key.key()))
                group.insert(key.key(), key.value());
        }
        const QString entry = QStringLiteral("Config/") + it.key() + QStringLiteral(".json");
        if (!SafeFileIO::WriteWhole(filesFolder + QLatin1Char('/') + entry, QJsonDocument(group).toJson())) {
            *reason = cannotStage;
            return false;
        }
        entries->append({entry, false});
    }
    return true;
}

bool KeepLocalSettings(const QString& filesFolder, QStringList* notes)
{
    Q_UNUSED(filesFolder);
    Q_UNUSED(notes);
    return true;
}

} // namespace SettingsFileImport
