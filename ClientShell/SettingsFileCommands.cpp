#include "SettingsFileCommands.h"

#include "LxMessageNotify.h"
#include "QRestoreAndBackup.h"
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
    // The library tells why it refused a file through a notice; here it is printed.
    QString refusal;
    LxMessageNotify* notify = LxSingleton<LxMessageNotify>::Instance();
    const QMetaObject::Connection told =
        QObject::connect(notify, &LxMessageNotify::SignalNotified,
                         [&refusal](int, const QString&, const QString& text) { refusal = text; });
    const bool staged = QRestoreAndBackup::CopyImportWaitDir(QFileInfo(file).absoluteFilePath());
    QObject::disconnect(told);
    if (!staged) {
        *message = refusal.isEmpty() ? Tr("The settings file \"%1\" was refused.").arg(file) : refusal;
        return 1;
    }
    if (QRestoreAndBackup::ApplyStagedImport() != 0) {
        *message = Tr("The settings could not be put in place; the previous settings were kept.");
        return 1;
    }
    *message = Tr("Settings imported from \"%1\".").arg(QDir::toNativeSeparators(file));
    return 0;
}

void TellRestoreFailed()
{
    const QString text = Tr("The restore could not be completed; the previous configuration was kept.");
    std::fprintf(stderr, "%s\n", qPrintable(text));
    LxSingleton<LxMessageNotify>::Instance()->AddTextNotification(text, Tr("Tip"));
}

} // namespace SettingsFileCommands
