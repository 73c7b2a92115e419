#pragma once

#include <QString>
#include <QStringList>

// Command line of the client shell.
struct ClientShellOptions
{
    QString strHome;               // settings root (--home)
    QString strScreenshot;         // render the dialog to this PNG and exit (--screenshot)
    QString strPage;               // scroll the dialog to this page first (--page)
    QString strExportSettings;     // write a settings file and exit (--export-settings)
    QString strImportSettings;     // check, stage and apply a settings file and exit (--import-settings)
    QString strSkin;               // skin for this run instead of the stored one (--skin)
    QString strLanguage;           // language for this run instead of the stored one (--lang)
    bool bPrintNavigation = false; // print the navigation texts as shown and exit (--print-navigation)
    bool bListPages = false;       // print the pages' object names and exit (--list-pages)
    bool bPrintHistory = false;    // print the settings history as JSON lines and exit (--print-history)
    bool bPrintAudit = false;  // print the last entries of the settings audit log and exit (--print-audit)
    int iPrintAuditCount = 10; // how many (--print-audit N)
    bool bPrintEffectiveSettings =
        false;                  // print every setting's value and source as JSON (--print-effective-settings)
    QString strCheckPolicy;     // check the policy files of this folder and exit (--check-policy)
    QString strBackupData;      // write a data backup and exit (--backup-data)
    QString strBackupPlatform;  // write a platform configuration backup and exit (--backup-platform)
    QString strRestore;         // check and stage a restore for the next start and exit (--restore)
    QString strPreview;         // print what a restore would change and exit (--preview)
    bool bPlatformHalf = false; // --restore and --preview take a platform configuration backup (--platform)
    bool bSettingsOnly = false; // --restore puts only the settings in place (--settings-only)
    QString strPasswordFile;    // the password of an encrypted backup (--password-file)
    bool bOffscreen = false;
    QString strError; // set when the command line is not understood

    // Parsed before QApplication exists, since the settings root and the platform must be
    // chosen first.
    static ClientShellOptions Parse(const QStringList& arguments);
    // True when a backup or restore command runs instead of the dialog.
    bool HasBackupCommand() const;
    // The skin folder name of a skin's folder or display name ("Dusty Blue" -> "DustyBlue"); empty
    // when unknown.
    static QString SkinName(const QString& name);
    // Where the screenshot goes when there is no display to show the dialog on: the user's cache
    // folder (Harrier-Desk/ below it), never the settings root.
    static QString DefaultScreenshotPath();
};
