/*
 * Keeps a log of settings changes, one JSON object per line, and reads the latest entries back.
 * Append compares two records through Changes and hands the finished line to AppendLine, which
 * rotates the log first when the line would make it too big. Rotate and LastEntries share the
 * numbering of OlderFile, where a higher index means older entries. StoredSettings builds a record
 * from the settings files in the form Append compares.
 */
#include "SettingsAudit.h"

#include "ClientPaths.h"
#include "OperatorNotice.h"
#include "QSystem.h"
#include "SafeFileIO.h"
#include "SettingsDeclarations.h"
#include "SettingsFields.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QtDebug>

#ifdef Q_OS_UNIX
#include <pwd.h>
#include <unistd.h>
#endif

namespace {

struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(SettingsAudit)
};

// One apply may change every sound slot with a long path: far more than a rotation's size.
constexpr qint64 kMaxReadBytes = 64 * 1024 * 1024;

QString SourceName(SettingsAudit::Source source)
{
    switch (source) {
    case SettingsAudit::Source::Apply:
        return QStringLiteral("apply");
    case SettingsAudit::Source::Import:
        return QStringLiteral("import");
    case SettingsAudit::Source::Restore:
        return QStringLiteral("restore");
    }
    return QString();
}

// The account the client runs as, from the system rather than from variables anyone can set.
QString OperatingSystemUser()
{
#ifdef Q_OS_UNIX
    struct passwd entry
    {
    };
    struct passwd* found = nullptr;
    char buffer[4096];
    // A user without an entry gives 0 with found still null, so both are tested. The name lies in
    // buffer and is copied before the return.
    if (getpwuid_r(geteuid(), &entry, buffer, sizeof buffer, &found) == 0 && found)
        return QString::fromLocal8Bit(found->pw_name);
    return QString::number(geteuid());
#else
    return qEnvironmentVariable("USERNAME");
#endif
}

QString OlderFile(int index)
{
    return index == 0 ? SettingsAudit::LogPath()
                      : SettingsAudit::LogPath() + QLatin1Char('.') + QString::number(index);
}

// The log becomes .1, .1 becomes .2 and so on; the oldest is dropped.
bool Rotate()
{
    // Goes from the oldest down, so each target name is free: QFile::rename does not overwrite.
    // Were kKeptFiles 3, .2 is removed and .1 becomes .2, then the log becomes .1.
    for (int i = SettingsAudit::kKeptFiles - 1; i > 0; --i) {
        if (!SafeFileIO::RemoveTree(OlderFile(i)))
            return false;
        if (SafeFileIO::Exists(OlderFile(i - 1)) && !QFile::rename(OlderFile(i - 1), OlderFile(i)))
            return false;
    }
    return true;
}

// True when the file ends in the middle of a line: a write cut off by a kill.
bool EndsTorn(QFile& file)
{
    const qint64 size = file.size();
    if (size == 0)
        return false;
    char last = '\n';
    // A failed seek or read counts as torn: the cost is an empty line, which LastEntries skips.
    return !file.seek(size - 1) || file.read(&last, 1) != 1 || last != '\n';
}

// One checked write per line, so a kill leaves whole lines and at most one torn last line.
bool AppendLine(QByteArray line)
{
    const QString path = SettingsAudit::LogPath();
    if (!MakeOwnerOnlyPath(QFileInfo(path).absolutePath()))
        return false;
    if (SafeFileIO::Exists(path) && !SafeFileIO::IsRegularFile(path))
        return false; // a link or a special file is never written through
    // Rotates before the write, so a line is not split across files. Were the limit 1000, a log of
    // 900 bytes takes a line of 100 but rotates for one of 101. A single line above the limit is
    // still written whole.
    if (QFileInfo(path).size() + line.size() > SettingsAudit::kRotateBytes && SafeFileIO::Exists(path) &&
        !Rotate())
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite | QIODevice::Append | QIODevice::Unbuffered) || !SetOwnerOnly(file))
        return false;
    // Ends the torn line first, or the new entry would join it and neither would parse.
    if (EndsTorn(file))
        line.prepend('\n');
    return SafeFileIO::WriteAll(&file, line) && SafeFileIO::SyncToDisk(&file);
}

QList<QByteArray> LinesOf(const QString& path)
{
    QByteArray bytes;
    if (SafeFileIO::ReadRegular(path, kMaxReadBytes, &bytes) != SafeFileIO::ReadStatus::Ok)
        return {};
    return bytes.split('\n');
}

} // namespace

namespace SettingsAudit {

QString LogPath()
{
    return QGetUserDataDirPath() + QStringLiteral("Log/SettingsAudit.jsonl");
}

QJsonArray Changes(const SystemSettingsRecord& before, const SystemSettingsRecord& after)
{
    QJsonArray changes;
    for (const SettingDeclaration& declaration : SettingsDeclarations()) {
        const QJsonValue old = QJsonValue::fromVariant(SettingValue(declaration, before));
        const QJsonValue now = QJsonValue::fromVariant(SettingValue(declaration, after));
        if (old == now)
            continue;
        QJsonObject change{{QStringLiteral("key"), declaration.key},
                           {QStringLiteral("group"), declaration.group}};
        // For a secret the log says only that it changed, and holds neither the old nor the new
        // value.
        if (declaration.secret) {
            change.insert(QStringLiteral("value"), QStringLiteral("changed"));
        } else {
            change.insert(QStringLiteral("old"), old);
            change.insert(QStringLiteral("new"), now);
        }
        changes.append(change);
    }
    return changes;
}

SystemSettingsRecord StoredSettings()
{
    // Starts from the defaults: a group whose file is missing, too large or damaged keeps them.
    SystemSettingsRecord record;
    for (const SettingsGroup group : {SettingsGroup::Normal, SettingsGroup::File, SettingsGroup::Alarm}) {
        QJsonObject stored;
        if (SafeFileIO::ReadJsonObject(QSystem::SettingsFilePath(SettingsGroupName(group)), kMaxReadBytes,
                                       &stored))
            ReadGroup(record, group, stored);
    }
    return record;
}

bool Append(Source source, const SystemSettingsRecord& before, const SystemSettingsRecord& after)
{
    const QJsonArray changes = Changes(before, after);
    if (changes.isEmpty())
        return true;
    const QJsonObject entry{
        {QStringLiteral("time"), QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs)},
        {QStringLiteral("user"), OperatingSystemUser()},
        {QStringLiteral("source"), SourceName(source)},
        {QStringLiteral("changes"), changes}};
    // Compact JSON escapes line breaks inside strings, so the added one is the only one and an
    // entry stays one line.
    if (AppendLine(QJsonDocument(entry).toJson(QJsonDocument::Compact) + '\n'))
        return true;
    qWarning("SettingsAudit: cannot append to %s", qUtf8Printable(LogPath()));
    static QAtomicInt told;
    if (told.testAndSetRelaxed(0, 1))
        OperatorNotice::Tell(
            Texts::tr("The settings audit log \"%1\" cannot be written. The settings were applied; this and "
                      "later changes may be missing from the log.")
                .arg(QDir::toNativeSeparators(LogPath())));
    return false;
}

QVector<QJsonObject> LastEntries(int count)
{
    QVector<QJsonObject> entries;
    for (int i = 0; i < kKeptFiles && entries.size() < count; ++i) {
        const QList<QByteArray> lines = LinesOf(OlderFile(i));
        // Reads newest first and prepends, so the result runs oldest to newest. With count 3, a
        // log holding entries 6 and 7 and .1 holding 3, 4 and 5, it takes 7, 6, 5 and returns 5,
        // 6, 7.
        for (auto line = lines.crbegin(); line != lines.crend() && entries.size() < count; ++line) {
            // Empty and torn lines do not parse as an object, so they are passed over without
            // counting.
            const QJsonDocument document = QJsonDocument::fromJson(*line);
            if (document.isObject())
                entries.prepend(document.object());
        }
    }
    return entries;
}

} // namespace SettingsAudit
