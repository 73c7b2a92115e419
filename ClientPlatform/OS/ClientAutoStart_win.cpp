/*
 * Keeps the client's start entry as one value under the current user's Run key. Switching it off
 * stores an empty string rather than removing the value, which is why the check for an entry looks
 * for text that is not empty.
 */
#include "ClientAutoStart.h"

#include <QDir>
#include <QSettings>

namespace {

const char kRunKey[] = "HKEY_CURRENT_USER\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run";
const char kEntryName[] = "Harrier-Desk";

} // namespace

QString ClientAutoStart::Location()
{
    return QLatin1String(kRunKey);
}

bool ClientAutoStart::IsWritten()
{
    QSettings run(QLatin1String(kRunKey), QSettings::NativeFormat);
    return !run.value(QLatin1String(kEntryName)).toString().isEmpty();
}

bool ClientAutoStart::Write(bool on, const QString& executablePath)
{
    QSettings run(QLatin1String(kRunKey), QSettings::NativeFormat);
    if (on)
        run.setValue(QLatin1String(kEntryName),
                     QStringLiteral("\"%1\"").arg(QDir::toNativeSeparators(executablePath)));
    else
        run.setValue(QLatin1String(kEntryName), QString());
    // Writes the pending change to the registry now, so that the status read next covers it.
    run.sync();
    return run.status() == QSettings::NoError;
}
