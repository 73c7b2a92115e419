#pragma once

#include <QJsonObject>
#include <QString>

// One JSON settings file that never tears: written through QSaveFile, the previous good
// version kept as "<file>.bak", an unreadable one moved aside instead of overwritten.
class SettingsFile
{
public:
    enum class Outcome
    {
        Loaded,
        Missing,      // nothing stored yet: defaults
        FromBackup,   // the file was damaged or missing; its backup was read
        Unrecoverable // damaged and no usable backup: defaults
    };

    explicit SettingsFile(QString path) : m_path(std::move(path)) {}

    Outcome Read(QJsonObject* out) const;
    bool Write(const QJsonObject& object) const;

    QString Path() const { return m_path; }
    QString BackupPath() const { return m_path + QStringLiteral(".bak"); }

private:
    enum class Parse
    {
        Good,
        Missing,
        Unreadable, // exists but cannot be opened
        Damaged
    };
    static Parse ParseFile(const QString& path, QJsonObject* out, QByteArray* raw = nullptr);
    QString MoveAside() const;

    QString m_path;
};
