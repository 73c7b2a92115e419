#include "StagedImport.h"

#include "QSystem.h"
#include "SettingsFileFormat.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QMutexLocker>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QtDebug>

using BackupLayout::Half;

namespace {

constexpr qint64 kMaxSettingsFileSize = 16 * 1024 * 1024;
const QString kFiles = QStringLiteral("/files");
const QString kAside = QStringLiteral("/aside");
const QString kDescription = QStringLiteral("/import.json");
const QString kApplying = QStringLiteral("/applying");
const QString kApplied = QStringLiteral("/applied");

QString Tr(const char* text)
{
    return QCoreApplication::translate("QRestoreAndBackup", text);
}

QMutex& SeamMutex()
{
    static QMutex mutex;
    return mutex;
}

std::function<bool(const QString&)>& StepCheck()
{
    static std::function<bool(const QString&)> check;
    return check;
}

bool StepAllowed(const QString& entryPath)
{
    std::function<bool(const QString&)> check;
    {
        QMutexLocker lock(&SeamMutex());
        check = StepCheck();
    }
    return !check || check(entryPath);
}

QString SlotFolder(Half half)
{
    return QDir::cleanPath(QGetImportDirPath()) +
           (half == Half::Data ? QStringLiteral("/Data") : QStringLiteral("/PlatConfig"));
}

QStringList AllRoots()
{
    return BackupLayout::Roots(Half::Data) + BackupLayout::Roots(Half::PlatformConfig);
}

bool Exists(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

bool Move(const QString& from, const QString& to)
{
    if (QDir().rename(from, to))
        return true;
    const QFileInfo info(from);
    return info.isFile() && !info.isSymLink() && QFile::copy(from, to) && QFile::remove(from);
}

bool WriteJson(const QString& path, const QJsonObject& object)
{
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(QJsonDocument(object).toJson()) >= 0 &&
           file.commit();
}

QJsonObject ReadJsonObject(const QString& path, qint64 maxSize, bool* ok)
{
    QFile file(path);
    *ok = false;
    if (!file.open(QIODevice::ReadOnly) || file.size() > maxSize)
        return QJsonObject();
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &error);
    *ok = error.error == QJsonParseError::NoError && doc.isObject();
    return doc.object();
}

// A settings file becomes the three settings files; the passwords kept on this PC stay.
bool StageSettingsFile(const QString& file, const QString& filesFolder, QVector<BackupEntry>* entries,
                       QString* reason)
{
    const QString name = QFileInfo(file).fileName();
    if (!QFileInfo(file).isReadable()) {
        *reason = Tr("The file \"%1\" cannot be read.").arg(name);
        return false;
    }
    bool ok = false;
    const QJsonObject settings = ReadJsonObject(file, kMaxSettingsFileSize, &ok);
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
    if (!QDir().mkpath(filesFolder + QStringLiteral("/Config"))) {
        *reason = Tr("The import cannot be staged in \"%1\".").arg(QDir::toNativeSeparators(filesFolder));
        return false;
    }
    entries->append({QStringLiteral("Config"), true});
    for (auto it = groupObjects.begin(); it != groupObjects.end(); ++it) {
        QJsonObject group = it.value().toObject();
        bool currentOk = false;
        const QJsonObject current =
            ReadJsonObject(QSystem::SettingsFilePath(it.key()), kMaxSettingsFileSize, &currentOk);
        for (auto key = current.begin(); key != current.end(); ++key) {
            if (SettingsFileFormat::IsPasswordKey(key.key()) && !group.contains(key.key()))
                group.insert(key.key(), key.value());
        }
        const QString entry = QStringLiteral("Config/") + it.key() + QStringLiteral(".json");
        if (!WriteJson(filesFolder + QLatin1Char('/') + entry, group)) {
            *reason = Tr("The import cannot be staged in \"%1\".").arg(QDir::toNativeSeparators(filesFolder));
            return false;
        }
        entries->append({entry, false});
    }
    return true;
}

bool ReadDescription(const QString& slot, QVector<BackupEntry>* entries)
{
    bool ok = false;
    const QJsonObject description = ReadJsonObject(slot + kDescription, kMaxSettingsFileSize, &ok);
    if (!ok)
        return false;
    const QStringList roots = AllRoots();
    const QJsonArray list = description.value(QStringLiteral("entries")).toArray();
    for (const QJsonValue& value : list) {
        const QJsonObject item = value.toObject();
        const BackupEntry entry{item.value(QStringLiteral("path")).toString(),
                                item.value(QStringLiteral("type")).toString() == QLatin1String("folder")};
        if (!BackupLayout::IsSafeEntryPath(entry.path, roots))
            return false;
        entries->append(entry);
    }
    return !entries->isEmpty();
}

struct Step
{
    enum Kind
    {
        MovedAside,    // target -> aside
        Placed,        // staged -> target
        CreatedFolder, // target folder made
    } kind;
    QString path;
    QString other;
};

// Makes the folder and the missing ones above it, each recorded for a rollback; an existing
// non-folder on the way is a failure.
bool PlaceFolder(const QString& target, QVector<Step>* done)
{
    QStringList missing;
    QString path = QDir::cleanPath(target);
    while (!Exists(path)) {
        missing.prepend(path);
        const QString parent = QFileInfo(path).absolutePath();
        if (parent == path)
            return false;
        path = parent;
    }
    const QFileInfo existing(path);
    if (!existing.isDir() || existing.isSymLink())
        return false;
    for (const QString& folder : missing) {
        if (!QDir().mkdir(folder))
            return false;
        done->append({Step::CreatedFolder, folder, QString()});
    }
    return true;
}

void Rollback(const QVector<Step>& done)
{
    for (auto it = done.crbegin(); it != done.crend(); ++it) {
        bool ok = true;
        switch (it->kind) {
        case Step::Placed:
            ok = Move(it->path, it->other) || QFile::remove(it->path);
            break;
        case Step::MovedAside:
            ok = Move(it->other, it->path);
            break;
        case Step::CreatedFolder:
            ok = QDir().rmdir(it->path);
            break;
        }
        if (!ok)
            qWarning("Restore: cannot undo the change of %s", qUtf8Printable(it->path));
    }
}

// An apply that was cut off (the client ended half way): what the staged files and the
// files moved aside say was done is undone.
void Recover(const QString& slot, const QVector<BackupEntry>& entries)
{
    for (auto it = entries.crbegin(); it != entries.crend(); ++it) {
        const QString target = BackupLayout::TargetOf(it->path);
        const QString staged = slot + kFiles + QLatin1Char('/') + it->path;
        const QString aside = slot + kAside + QLatin1Char('/') + it->path;
        if (!it->folder && !Exists(staged) && Exists(target))
            Move(target, staged);
        if (Exists(aside)) {
            if (it->folder)
                QDir().rmdir(target);
            if (!Move(aside, target))
                qWarning("Restore: cannot put back %s", qUtf8Printable(target));
        }
    }
}

bool MoveAside(const QString& target, const QString& aside, QVector<Step>* done)
{
    if (!Exists(target))
        return true;
    if (!QDir().mkpath(QFileInfo(aside).absolutePath()) || !Move(target, aside))
        return false;
    done->append({Step::MovedAside, target, aside});
    return true;
}

bool ApplyEntries(const QString& slot, const QVector<BackupEntry>& entries, QVector<Step>* done)
{
    for (const BackupEntry& entry : entries) {
        const QString target = BackupLayout::TargetOf(entry.path);
        const QString staged = slot + kFiles + QLatin1Char('/') + entry.path;
        const QString aside = slot + kAside + QLatin1Char('/') + entry.path;
        if (target.isEmpty() || !StepAllowed(entry.path)) {
            qWarning("Restore: cannot put %s in place", qUtf8Printable(entry.path));
            return false;
        }
        if (entry.folder) {
            const QFileInfo existing(target);
            if (existing.isDir() && !existing.isSymLink())
                continue;
            if (!MoveAside(target, aside, done) || !PlaceFolder(target, done))
                return false;
            continue;
        }
        if (!MoveAside(target, aside, done) || !PlaceFolder(QFileInfo(target).absolutePath(), done) ||
            !Move(staged, target)) {
            qWarning("Restore: cannot put %s in place", qUtf8Printable(target));
            return false;
        }
        done->append({Step::Placed, target, staged});
    }
    return true;
}

int ApplySlot(const QString& slot)
{
    if (QFileInfo::exists(slot + kApplied))
        return 0;
    QVector<BackupEntry> entries;
    if (!ReadDescription(slot, &entries)) {
        qWarning("Restore: the staged import in %s is unreadable; nothing was changed", qUtf8Printable(slot));
        return 1;
    }
    if (QFileInfo::exists(slot + kApplying)) {
        Recover(slot, entries);
        qWarning("Restore: an interrupted restore was undone");
        return 2;
    }
    QFile applying(slot + kApplying);
    if (!applying.open(QIODevice::WriteOnly))
        return 1;
    applying.close();
    QVector<Step> done;
    if (!ApplyEntries(slot, entries, &done)) {
        Rollback(done);
        qWarning("Restore: failed; the previous files were put back");
        return 2;
    }
    QFile applied(slot + kApplied);
    applied.open(QIODevice::WriteOnly);
    return 0;
}

void RemoveLeftovers(const QString& importFolder)
{
    const QFileInfoList children =
        QDir(importFolder).entryInfoList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QFileInfo& child : children) {
        if (child.fileName().startsWith(QLatin1String(".incoming-")) ||
            child.fileName().endsWith(QLatin1String(".old")))
            QDir(child.absoluteFilePath()).removeRecursively();
    }
}

} // namespace

namespace StagedImport {

bool Stage(const QString& file, Half half, QString* reason)
{
    const QString importFolder = QDir::cleanPath(QGetImportDirPath());
    const QString cannotStage =
        Tr("The import cannot be staged in \"%1\".").arg(QDir::toNativeSeparators(importFolder));
    if (!QDir().mkpath(importFolder)) {
        *reason = cannotStage;
        return false;
    }
    QTemporaryDir incoming(importFolder + QStringLiteral("/.incoming-XXXXXX"));
    if (!incoming.isValid()) {
        *reason = cannotStage;
        return false;
    }
    const QString filesFolder = incoming.path() + kFiles;
    QVector<BackupEntry> entries;
    const bool settingsFile = SettingsFileFormat::IsSettingsFileName(file);
    const bool checked = settingsFile
                             ? StageSettingsFile(file, filesFolder, &entries, reason)
                             : BackupArchive::ExtractChecked(file, half, filesFolder, &entries, reason);
    if (!checked)
        return false;
    if (entries.isEmpty()) {
        *reason = Tr("The backup file \"%1\" holds nothing to restore.").arg(QFileInfo(file).fileName());
        return false;
    }

    QJsonArray list;
    for (const BackupEntry& entry : entries) {
        list.append(QJsonObject{
            {QStringLiteral("path"), entry.path},
            {QStringLiteral("type"), entry.folder ? QStringLiteral("folder") : QStringLiteral("file")}});
    }
    const QJsonObject description{
        {QStringLiteral("source"), QFileInfo(file).absoluteFilePath()},
        {QStringLiteral("kind"), settingsFile ? QStringLiteral("settings") : QStringLiteral("backup")},
        {QStringLiteral("half"), BackupLayout::HalfName(half)},
        {QStringLiteral("entries"), list}};
    if (!WriteJson(incoming.path() + kDescription, description)) {
        *reason = cannotStage;
        return false;
    }

    // The earlier import of this half gives way only to a complete new one.
    const QString slot = SlotFolder(half);
    const QString old = slot + QStringLiteral(".old");
    QDir(old).removeRecursively();
    const bool hadSlot = Exists(slot);
    if ((hadSlot && !Move(slot, old)) || !QDir().rename(incoming.path(), slot)) {
        if (hadSlot)
            Move(old, slot);
        *reason = cannotStage;
        return false;
    }
    QDir(old).removeRecursively();
    return true;
}

int ApplyAll()
{
    const QString importFolder = QDir::cleanPath(QGetImportDirPath());
    RemoveLeftovers(importFolder);
    int result = 0;
    for (const Half half : {Half::Data, Half::PlatformConfig}) {
        const QString slot = SlotFolder(half);
        if (!Exists(slot))
            continue;
        const int applied = ApplySlot(slot);
        if (applied != 0)
            result = applied;
        if (!QDir(slot).removeRecursively())
            qWarning("Restore: cannot remove the staged import %s", qUtf8Printable(slot));
    }
    return result;
}

void SetStepCheck(std::function<bool(const QString& entryPath)> check)
{
    QMutexLocker lock(&SeamMutex());
    StepCheck() = std::move(check);
}

} // namespace StagedImport
