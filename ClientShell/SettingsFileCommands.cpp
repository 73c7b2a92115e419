/*
 * Runs settings-file export and import for the command line and words the outcome of a restore
 * that failed at start. Export and import print nothing themselves: they fill the message and
 * return an exit code, by which the caller picks standard output or standard error. The failure
 * notice writes its own text.
 */
#include "SettingsFileCommands.h"

#include "LxMessageNotify.h"
#include "QSystem.h"
#include "SettingsFileFormat.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <cstdio>

namespace {

// The texts of this unit, in the settings-file commands' translation context.
struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(SettingsFileCommands)
};

} // namespace

namespace SettingsFileCommands {

int Export(const QString& file, QString* message)
{
    // A name without the settings-file ending gets it added, so "site" is written as "site.sde".
    // The absolute path lets the message name the real place.
    const QString path =
        QFileInfo(SettingsFileFormat::IsSettingsFileName(file) ? file : file + QStringLiteral(".sde"))
            .absoluteFilePath();
    if (!QSystem::GetInstance()->ExportSettingsFile(path)) {
        *message = Texts::tr("Cannot write the settings file \"%1\".").arg(QDir::toNativeSeparators(path));
        return 1;
    }
    *message = Texts::tr("Settings exported to \"%1\".").arg(QDir::toNativeSeparators(path));
    return 0;
}

int Import(const QString& file, QString* message)
{
    // Unlike the export, no ending is added here. A wrong name ends with 2 before anything is
    // staged; failures after this point give 1.
    if (!SettingsFileFormat::IsSettingsFileName(file)) {
        *message = Texts::tr("Only settings files (*.sde) can be imported this way.");
        return 2;
    }
    QString reason;
    QStringList notes;
    const int result = QRestoreAndBackup::ImportAndApply(QFileInfo(file).absoluteFilePath(), &reason, &notes);
    switch (result) {
    case QRestoreAndBackup::RestoreApplied:
        // The success line goes in front, so the notes follow it one a line; without notes the
        // message is that line alone.
        notes.prepend(Texts::tr("Settings imported from \"%1\".").arg(QDir::toNativeSeparators(file)));
        *message = notes.join(QLatin1Char('\n'));
        return 0;
    case QRestoreAndBackup::RestoreRefused:
        *message = reason.isEmpty() ? Texts::tr("The settings file \"%1\" was refused.").arg(file) : reason;
        return 1;
    case QRestoreAndBackup::RestoreNotAllPutBack:
        *message = Texts::tr(
            "The settings could not be put in place, and not all of the previous settings could be "
            "put back: the configuration may be mixed. The next start tries again to put them back.");
        return 1;
    // RestoreBusy has no case of its own here, so it would end in this text too.
    default:
        *message = Texts::tr("The settings could not be put in place; the previous settings were kept.");
        return 1;
    }
}

// Call it only for a failed result: RestoreApplied would fall through to the default text and be
// reported as a failure.
void TellRestoreFailed(int result)
{
    QString text;
    switch (result) {
    case QRestoreAndBackup::RestoreNotAllPutBack:
        text = Texts::tr(
            "The restore could not be completed, and not all of the previous configuration could be put "
            "back: the configuration may be mixed. The next start tries again to put it back.");
        break;
    case QRestoreAndBackup::RestoreBusy:
        text =
            Texts::tr("Another import is in progress; the staged restore is put in place at the next start.");
        break;
    default:
        text = Texts::tr("The restore could not be completed; the previous configuration was kept.");
        break;
    }
    // The text goes out twice, to the console and as a notification in the client.
    std::fprintf(stderr, "%s\n", qPrintable(text));
    LxSingleton<LxMessageNotify>::Instance()->AddTextNotification(text, Texts::tr("Tip"));
}

} // namespace SettingsFileCommands
