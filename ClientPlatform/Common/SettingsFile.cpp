#include "SettingsFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QSaveFile>
#include <QtDebug>

namespace {

bool SaveAtomically(const QString& path, const QByteArray& bytes)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        qWarning("Settings: cannot create the folder of %s", qUtf8Printable(path));
        return false;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        qWarning("Settings: cannot write %s: %s", qUtf8Printable(path), qUtf8Printable(file.errorString()));
        return false;
    }
    return true;
}

} // namespace

SettingsFile::Parse SettingsFile::ParseFile(const QString& path, QJsonObject* out, QByteArray* raw)
{
    QFile file(path);
    if (!file.exists())
        return Parse::Missing;
    if (!file.open(QIODevice::ReadOnly))
        return Parse::Unreadable;
    const QByteArray bytes = file.readAll();
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return Parse::Damaged;
    if (out)
        *out = document.object();
    if (raw)
        *raw = bytes;
    return Parse::Good;
}

SettingsFile::Outcome SettingsFile::Read(QJsonObject* out) const
{
    *out = QJsonObject();
    switch (ParseFile(m_path, out)) {
    case Parse::Good:
        return Outcome::Loaded;
    case Parse::Missing:
        return Outcome::Missing;
    case Parse::Damaged: {
        const QString aside = MoveAside();
        qWarning("Settings: %s is damaged; kept as %s", qUtf8Printable(m_path),
                 aside.isEmpty() ? "is (could not move it)" : qUtf8Printable(aside));
        break;
    }
    case Parse::Unreadable:
        qWarning("Settings: cannot read %s", qUtf8Printable(m_path));
        break;
    }
    if (ParseFile(BackupPath(), out) == Parse::Good) {
        qWarning("Settings: using the backup %s", qUtf8Printable(BackupPath()));
        return Outcome::FromBackup;
    }
    *out = QJsonObject();
    qWarning("Settings: no usable backup of %s; using defaults", qUtf8Printable(m_path));
    return Outcome::Unrecoverable;
}

bool SettingsFile::Write(const QJsonObject& object) const
{
    // Only a good file is worth keeping: a damaged one must not replace the last good backup.
    QByteArray previous;
    if (ParseFile(m_path, nullptr, &previous) == Parse::Good && !SaveAtomically(BackupPath(), previous))
        qWarning("Settings: no backup of %s was kept", qUtf8Printable(m_path));
    return SaveAtomically(m_path, QJsonDocument(object).toJson(QJsonDocument::Indented));
}

QString SettingsFile::MoveAside() const
{
    const QString stem = m_path + QStringLiteral(".corrupt-") +
                         QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss"));
    QString target = stem;
    // Two damaged files in one second must not overwrite each other.
    for (int n = 1; QFileInfo::exists(target); ++n)
        target = stem + QLatin1Char('-') + QString::number(n);
    return QFile::rename(m_path, target) ? target : QString();
}
