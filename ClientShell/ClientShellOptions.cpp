/*
 * Turns the command line into one ClientShellOptions value: it declares the options, copies their
 * values into fields, refuses combinations that make no sense and decides whether to run without a
 * visible window. Parse stops at the first problem and returns with strError filled, leaving later
 * fields at their defaults, so strError has to be looked at before anything else. HasBackupCommand
 * reads the copied fields, and SkinName brings the skin's spellings down to one.
 */
#include "ClientShellOptions.h"

#include "ClientTranslations.h"

#include <QCommandLineParser>
#include <QDir>
#include <QStandardPaths>

namespace {

// Only the environment is looked at; no connection is tried. On Linux and FreeBSD one non-empty
// variable of the two is enough, and a variable set to nothing counts as missing.
bool HasDisplay()
{
#if defined(Q_OS_LINUX) || defined(Q_OS_FREEBSD)
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
#else
    return true;
#endif
}

} // namespace

// The first entry of arguments is taken as the program's name and is not parsed. The checks build
// on each other: values are copied first, then single values are checked, then combinations.
ClientShellOptions ClientShellOptions::Parse(const QStringList& arguments)
{
    QCommandLineParser parser;
    const QCommandLineOption home(QStringLiteral("home"), QStringLiteral("Settings root directory."),
                                  QStringLiteral("DIR"));
    const QCommandLineOption screenshot(QStringLiteral("screenshot"),
                                        QStringLiteral("Render the dialog to a PNG file and exit."),
                                        QStringLiteral("FILE"));
    const QCommandLineOption page(QStringLiteral("page"), QStringLiteral("Page to show first."),
                                  QStringLiteral("NAME"));
    const QCommandLineOption exportSettings(QStringLiteral("export-settings"),
                                            QStringLiteral("Write the settings to a settings file and exit."),
                                            QStringLiteral("FILE.sde"));
    const QCommandLineOption importSettings(
        QStringLiteral("import-settings"),
        QStringLiteral("Put the settings of a settings file in place and exit."), QStringLiteral("FILE.sde"));
    const QCommandLineOption skin(
        QStringLiteral("skin"),
        QStringLiteral("Skin for this run: White, DustyBlue (or Gray White, Dusty Blue)."),
        QStringLiteral("NAME"));
    const QCommandLineOption language(QStringLiteral("lang"),
                                      QStringLiteral("Language for this run: En, Cn (or en, zh_CN)."),
                                      QStringLiteral("NAME"));
    const QCommandLineOption printNavigation(QStringLiteral("print-navigation"),
                                             QStringLiteral("Print the dialog's navigation texts and exit."));
    const QCommandLineOption listPages(
        QStringLiteral("list-pages"),
        QStringLiteral("Print the object names of the dialog's pages and exit."));
    const QCommandLineOption printHistory(
        QStringLiteral("print-history"),
        QStringLiteral("Print the kept versions of the settings, one JSON object a line, and exit."));
    // This is a flag without a value name, which is what makes its count optional: in
    // "--print-audit 25" the 25 arrives as a positional argument and is picked up further down.
    const QCommandLineOption printAudit(
        QStringLiteral("print-audit"),
        QStringLiteral("Print the last N entries of the settings audit log (10 without N), one JSON object a "
                       "line, and exit."));
    const QCommandLineOption printEffective(
        QStringLiteral("print-effective-settings"),
        QStringLiteral("Print every setting's value and its source (default, recommended, user, managed) as "
                       "one JSON object, and exit."));
    const QCommandLineOption checkPolicy(
        QStringLiteral("check-policy"),
        QStringLiteral(
            "Check the policy files in DIR (managed/ and recommended/) without applying them; exit "
            "0, or print each fault and exit non-zero."),
        QStringLiteral("DIR"));
    const QCommandLineOption backupData(QStringLiteral("backup-data"),
                                        QStringLiteral("Write a backup of the client's data and exit."),
                                        QStringLiteral("FILE"));
    const QCommandLineOption backupPlatform(
        QStringLiteral("backup-platform"),
        QStringLiteral("Write a backup of the platform configuration and exit."), QStringLiteral("FILE"));
    const QCommandLineOption restore(
        QStringLiteral("restore"),
        QStringLiteral("Check a backup (or settings file) and stage it for the next start, then exit."),
        QStringLiteral("FILE"));
    const QCommandLineOption preview(
        QStringLiteral("preview"),
        QStringLiteral("Print, as JSON, what restoring a backup (or settings file) would change, and exit."),
        QStringLiteral("FILE"));
    const QCommandLineOption platform(
        QStringLiteral("platform"),
        QStringLiteral("--restore and --preview take a platform configuration backup."));
    const QCommandLineOption settingsOnly(QStringLiteral("settings-only"),
                                          QStringLiteral("--restore puts only the settings in place."));
    const QCommandLineOption passwordFile(
        QStringLiteral("password-file"),
        QStringLiteral("The password of an encrypted backup, on the first line of the file."),
        QStringLiteral("FILE"));
    // The parser knows only the options in this list; one declared above but left out here would
    // be refused as unknown.
    parser.addOptions({home,           screenshot,   page,           exportSettings,
                       importSettings, skin,         language,       printNavigation,
                       listPages,      printHistory, printAudit,     printEffective,
                       checkPolicy,    backupData,   backupPlatform, restore,
                       preview,        platform,     settingsOnly,   passwordFile});
    // This only describes N in the help text. The parser accepts any number of positional
    // arguments, so the check is made below.
    parser.addPositionalArgument(
        QStringLiteral("N"), QStringLiteral("How many entries --print-audit prints."), QStringLiteral("[N]"));
    parser.addHelpOption();

    ClientShellOptions options;
    // parse() neither prints nor ends the process, unlike process(), so errors and help are left
    // to the caller.
    if (!parser.parse(arguments)) {
        options.strError = parser.errorText();
        return options;
    }
    // Help is answered before the combinations are checked, so --help beside conflicting options
    // still shows the text. It travels in strError like an error does.
    if (parser.isSet(QStringLiteral("help"))) {
        options.strError = parser.helpText();
        return options;
    }
    // value() gives an empty string for an option not given, so an empty field stands for "not
    // asked for"; of a repeated option the last value counts.
    options.strHome = parser.value(home);
    options.strScreenshot = parser.value(screenshot);
    options.strPage = parser.value(page);
    options.strExportSettings = parser.value(exportSettings);
    options.strImportSettings = parser.value(importSettings);
    options.bPrintNavigation = parser.isSet(printNavigation);
    options.bListPages = parser.isSet(listPages);
    options.bPrintHistory = parser.isSet(printHistory);
    options.bPrintAudit = parser.isSet(printAudit);
    options.bPrintEffectiveSettings = parser.isSet(printEffective);
    options.strCheckPolicy = parser.value(checkPolicy);
    // An empty value, as from a script's unset variable, would otherwise look the same as the
    // option not being given, and the check would be skipped silently.
    if (parser.isSet(checkPolicy) && options.strCheckPolicy.isEmpty()) {
        options.strError = QStringLiteral("--check-policy needs a folder.");
        return options;
    }
    options.strBackupData = parser.value(backupData);
    options.strBackupPlatform = parser.value(backupPlatform);
    options.strRestore = parser.value(restore);
    options.strPreview = parser.value(preview);
    options.bPlatformHalf = parser.isSet(platform);
    options.bSettingsOnly = parser.isSet(settingsOnly);
    options.strPasswordFile = parser.value(passwordFile);
    const QStringList positional = parser.positionalArguments();
    if (!positional.isEmpty()) {
        bool number = false;
        options.iPrintAuditCount = positional.first().toInt(&number);
        // A positional argument is accepted only as a single whole number of at least 1 beside
        // --print-audit. "25" passes; "0", "abc", "5 6" or a number too large for int is refused,
        // as is 25 without the flag. With no argument the field keeps its initial value.
        if (!options.bPrintAudit || positional.size() > 1 || !number || options.iPrintAuditCount < 1) {
            options.strError =
                QStringLiteral("Unexpected argument \"%1\".").arg(positional.join(QLatin1Char(' ')));
            return options;
        }
    }
    if (parser.isSet(skin)) {
        // From here on strSkin holds a folder name, or is empty when no skin was asked for.
        options.strSkin = SkinName(parser.value(skin));
        if (options.strSkin.isEmpty()) {
            options.strError = QStringLiteral("Unknown skin \"%1\".").arg(parser.value(skin));
            return options;
        }
    }
    if (parser.isSet(language)) {
        options.strLanguage = parser.value(language);
        // The locale is looked up only to test the name; strLanguage keeps the spelling that was
        // given.
        if (UICommonMdl::ClientTranslations::LocaleOf(options.strLanguage).isEmpty()) {
            options.strError = QStringLiteral("Unknown language \"%1\".").arg(options.strLanguage);
            return options;
        }
    }
    // Each of these does one thing and exits: given two, one would be left undone.
    QStringList commands;
    // A new option that does its work and exits has to be added here too, or it could be combined
    // with another unnoticed. The names are collected in this list's order, not in that of the
    // command line.
    for (const QCommandLineOption* command :
         {&screenshot, &exportSettings, &importSettings, &printNavigation, &listPages, &printHistory,
          &printAudit, &printEffective, &checkPolicy, &backupData, &backupPlatform, &restore, &preview}) {
        if (parser.isSet(*command))
            commands << QStringLiteral("--") + command->names().constFirst();
    }
    if (commands.size() > 1) {
        // The last name is split off to follow "and": three commands read "--screenshot,
        // --list-pages and --preview cannot be used together."
        const QString last = commands.takeLast();
        options.strError = QStringLiteral("%1 and %2 cannot be used together.")
                               .arg(commands.join(QStringLiteral(", ")), last);
        return options;
    }
    // At most one command is left at this point, so these checks only ask whether a modifier has
    // the command it belongs to.
    if (options.bPlatformHalf && options.strRestore.isEmpty() && options.strPreview.isEmpty()) {
        options.strError = QStringLiteral("--platform goes with --restore or --preview.");
        return options;
    }
    // A preview does not take --settings-only: strRestore is empty then, so it is refused as well.
    if (options.bSettingsOnly && (options.strRestore.isEmpty() || options.bPlatformHalf)) {
        options.strError = QStringLiteral("--settings-only goes with --restore of a data backup.");
        return options;
    }
    if (parser.isSet(passwordFile) && !options.HasBackupCommand()) {
        options.strError = QStringLiteral(
            "--password-file goes with --backup-data, --backup-platform, --restore or --preview.");
        return options;
    }

    // A platform chosen through Qt's variable wins over the display test: "xcb" stays on screen
    // even when no display is found, "offscreen" hides the window even when there is one. Only
    // without a choice does a missing display decide. The two commands that print the dialog's
    // texts and page names run offscreen in either case.
    const bool platformChosen = !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
    options.bOffscreen = (platformChosen && qgetenv("QT_QPA_PLATFORM") == "offscreen") ||
                         (!platformChosen && !HasDisplay()) || options.bPrintNavigation || options.bListPages;
    return options;
}

// Reads the copied file names, so it has a meaning only after Parse has filled them.
bool ClientShellOptions::HasBackupCommand() const
{
    return !strBackupData.isEmpty() || !strBackupPlatform.isEmpty() || !strRestore.isEmpty() ||
           !strPreview.isEmpty();
}

// Case and spacing do not matter: " Dusty  Blue" becomes "dustyblue" and gives "DustyBlue", while
// "Gray White" becomes "graywhite" and gives "White". A further skin needs its own comparison
// here, or Parse refuses its name.
QString ClientShellOptions::SkinName(const QString& name)
{
    // The folder names, and the names the skin list shows.
    const QString simple = name.simplified().remove(QLatin1Char(' ')).toLower();
    if (simple == QLatin1String("white") || simple == QLatin1String("graywhite"))
        return QStringLiteral("White");
    if (simple == QLatin1String("dustyblue"))
        return QStringLiteral("DustyBlue");
    // The empty result is how Parse recognises an unknown skin.
    return QString();
}

// Only the path is built; no folder is created here. The generic cache location carries no
// application name, so the subfolder is spelled out.
QString ClientShellOptions::DefaultScreenshotPath()
{
    // A picture is no setting: it goes to the user's cache, never below the settings root.
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation))
        .filePath(QStringLiteral("Harrier-Desk/harrier-desk-dialog.png"));
}
