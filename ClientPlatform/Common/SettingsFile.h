#pragma once

#include <QJsonObject>
#include <QString>

#include <functional>

// One JSON settings file that never tears: written through QSaveFile, the previous good
// version kept as "<file>.bak", an unreadable one moved aside instead of overwritten. Only a
// regular file of bounded size is read; a link at either name is replaced, never written through.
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

    // Usable tells whether a parsed object holds anything the store can use; one that does
    // not counts as damaged. Empty: every JSON object is usable.
    using Usable = std::function<bool(const QJsonObject&)>;

    explicit SettingsFile(QString path, Usable usable = {})
        : m_path(std::move(path)), m_usable(std::move(usable))
    {
    }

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
    Parse ParseFile(const QString& path, QJsonObject* out, QByteArray* raw = nullptr) const;
    QString MoveAside() const;

    QString m_path;
    Usable m_usable;
};
