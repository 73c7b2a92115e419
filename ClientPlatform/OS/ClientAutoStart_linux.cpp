#include "ClientAutoStart.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace {

const char kEntryName[] = "Harrier-Desk";

// The Exec key quotes arguments as the desktop-entry format asks.
QString quotedExec(const QString& path)
{
    QString escaped = path;
    for (const char* c : {"\\", "\"", "`", "$"})
        escaped.replace(QLatin1String(c), QLatin1String("\\") + QLatin1String(c));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

} // namespace

QString ClientAutoStart::Location()
{
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return config + QStringLiteral("/autostart/") + QLatin1String(kEntryName) + QStringLiteral(".desktop");
}

bool ClientAutoStart::IsWritten()
{
    return QFileInfo::exists(Location());
}

bool ClientAutoStart::Write(bool on, const QString& executablePath)
{
    const QString path = Location();
    if (!on)
        return !QFileInfo::exists(path) || QFile::remove(path);

    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    const QString entry =
        QStringLiteral("[Desktop Entry]\n"
                       "Type=Application\n"
                       "Name=%1\n"
                       "Exec=%2\n"
                       "X-GNOME-Autostart-enabled=true\n")
            .arg(QLatin1String(kEntryName), quotedExec(QDir::toNativeSeparators(executablePath)));
    file.write(entry.toUtf8());
    return file.commit();
}
