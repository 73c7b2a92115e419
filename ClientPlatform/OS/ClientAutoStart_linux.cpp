#include "ClientAutoStart.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace {

const char kEntryName[] = "Harrier-Desk";

// The Exec value as the desktop-entry format reads it: the argument quoted (a backslash
// before \, ", ` and $), the result escaped as any string value (so each of those
// backslashes is doubled, and control characters written as \n, \t, \r), and "%" doubled
// so that it is not taken for a field code.
QString QuotedExec(const QString& path)
{
    QString quoted;
    for (const QChar c : path) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$'))
            quoted += QLatin1Char('\\');
        quoted += c;
    }
    QString value;
    for (const QChar c : quoted) {
        switch (c.unicode()) {
        case '\\':
            value += QLatin1String("\\\\");
            break;
        case '\n':
            value += QLatin1String("\\n");
            break;
        case '\t':
            value += QLatin1String("\\t");
            break;
        case '\r':
            value += QLatin1String("\\r");
            break;
        case '%':
            value += QLatin1String("%%");
            break;
        default:
            value += c;
        }
    }
    return QLatin1Char('"') + value + QLatin1Char('"');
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
            .arg(QLatin1String(kEntryName), QuotedExec(QDir::toNativeSeparators(executablePath)));
    const QByteArray bytes = entry.toUtf8();
    return file.write(bytes) == bytes.size() && file.commit();
}
