#include "SettingsFileCommands.h"

#include "LxMessageNotify.h"
#include "QSystem.h"
#include "SettingsFileFormat.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <cstdio>

namespace {

QString Tr(const char* text)
{
    return QCoreApplication::translate("SettingsFileCommands", text);
}

} // namespace

namespace SettingsFileCommands {

int Export(const QString& file, QString* message)
{
    const QString path =
        QFileInfo(SettingsFileFormat::IsSettingsFileName(file) ? file : file + QStringLiteral(".sde"))
            .absoluteFilePath();
    if (!QSystem::GetInstance()->ExportSettingsFile(path)) {
        *message = Tr("Cannot write the settings file \"%1\".").arg(QDir::toNativeSeparators(path));
        return 1;
    }
    *message = Tr("Settings exported to \"%1\".").arg(QDir::toNativeSeparators(path));
    return 0;
}

int Import(const QString& file, QString* message)
{
    if (!SettingsFileFormat::IsSettingsFileName(file)) {
        *message = Tr("Only settings files (*.sde) can be imported this way.");
        return 2;
    }
    QString reason;
    QStringList notes;
    const int result = QRestoreAndBackup::ImportAndApply(QFileInfo(file).absoluteFilePath(), &reason, &notes);
    switch (result) {
    case QRestoreAndBackup::RestoreApplied:
        notes.prepend(Tr("Settings imported from \"%1\".").arg(QDir::toNativeSeparators(file)));
        *message = notes.join(QLatin1Char('\n'));
        return 0;
    case QRestoreAndBackup::RestoreRefused:
        *message = reason.isEmpty() ? Tr("The settings file \"%1\" was refused.").arg(file) : reason;
        return 1;
    case QRestoreAndBackup::RestoreNotAllPutBack:
        *message = Tr(QT_TRANSLATE_NOOP(
            "SettingsFileCommands",
            "The settings could not be put in place, and not all of the previous settings could be "
            "put back: the configuration may be mixed. The next start tries again to put them back."));
        return 1;
    default:
        *message = Tr("The settings could not be put in place; the previous settings were kept.");
        return 1;
    }
}

void TellRestoreFailed(int result)
{
    QString text;
    switch (result) {
    case QRestoreAndBackup::RestoreNotAllPutBack:
        text = Tr(QT_TRANSLATE_NOOP(
            "SettingsFileCommands",
            "The restore could not be completed, and not all of the previous configuration could be put "
            "back: the configuration may be mixed. The next start tries again to put it back."));
        break;
    case QRestoreAndBackup::RestoreBusy:
        text = Tr(QT_TRANSLATE_NOOP(
            "SettingsFileCommands",
            "Another import is in progress; the staged restore is put in place at the next start."));
        break;
    default:
        text = Tr("The restore could not be completed; the previous configuration was kept.");
        break;
    }
    std::fprintf(stderr, "%s\n", qPrintable(text));
    LxSingleton<LxMessageNotify>::Instance()->AddTextNotification(text, Tr("Tip"));
}

} // namespace SettingsFileCommands
