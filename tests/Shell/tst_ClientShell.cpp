// The client shell started as a process, as an operator or integrator starts it.
#include "QSystem.h"
#include "ShellRun.h"

#include <QColor>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// Runs the built client shell as a child process and judges it by what an outside caller gets:
// exit code, standard output, standard error and the files left behind. Most tests go through
// RunClientShell, each with its options and environment; the script test starts bash instead. Some
// runs get a fresh temporary home. Others share the test process's own settings store: the test
// changes QSystem's fields, saves them with WriteNorConfig, and the child finds them because
// --home names the same folder. What one test saves there stays for the next, so a test that
// depends on a stored value has to write it first.
class tst_ClientShell : public QObject
{
    Q_OBJECT

private slots:
    // The message column is what standard error must contain; an empty one means that no page
    // complaint may appear. An unknown page is reported but not fatal: those rows too expect exit
    // code 0 and a picture.
    void screenshotOfTheDialog_data()
    {
        QTest::addColumn<QStringList>("extra");
        QTest::addColumn<QString>("message");
        QTest::newRow("first page") << QStringList() << QString();
        QTest::newRow("page by its button text")
            << QStringList{QStringLiteral("--page"), QStringLiteral("Event")} << QString();
        QTest::newRow("unknown page") << QStringList{QStringLiteral("--page"), QStringLiteral("No Such Page")}
                                      << QStringLiteral("No page named \"No Such Page\".");
        QTest::newRow("a check box is no page")
            << QStringList{QStringLiteral("--page"), QStringLiteral("chkAutoStart")}
            << QStringLiteral("No page named \"chkAutoStart\".");
    }

    void screenshotOfTheDialog()
    {
        QFETCH(QStringList, extra);
        QFETCH(QString, message);
        QTemporaryDir home;
        // The shots folder is not created here, so the picture can be read back only if the run
        // makes the missing parent folder.
        const QString png = home.filePath(QStringLiteral("shots/dialog.png"));
        const ShellRun run = RunClientShell(
            QStringList{QStringLiteral("--home"), home.path(), QStringLiteral("--screenshot"), png} + extra,
            QProcessEnvironment::systemEnvironment());
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        // Standard output is a contract with scripts: the picture's path and nothing else.
        // Trimming takes off the line end, and any further text would break the comparison.
        QCOMPARE(run.out.trimmed(), png);
        const QImage image(png);
        // QImage is null when the file is missing or cannot be decoded, so this covers both.
        QVERIFY(!image.isNull());
        QVERIFY(image.width() >= 800 && image.height() >= 600);
        if (message.isEmpty())
            QVERIFY2(!run.err.contains(QStringLiteral("No page named")), qPrintable(run.err));
        else
            QVERIFY2(run.err.contains(message), qPrintable(run.err));
        // The offscreen platform's notice about size hints means nothing to an operator.
        QVERIFY2(!run.err.contains(QStringLiteral("propagateSizeHints")), qPrintable(run.err));
    }

    // --home wins over the environment: the client's files go below the folder it names.
    void homeOptionChoosesTheSettingsRoot()
    {
        QTemporaryDir home;
        // Stays empty if the option wins; a file that turns up here shows that the variable was
        // still followed.
        QTemporaryDir environmentHome;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("HARRIER_DESK_HOME"), environmentHome.path());
        const ShellRun run = RunClientShell({QStringLiteral("--home"), home.path()}, env);
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        // No --screenshot is given, so the shell picks the picture's place itself and the test
        // learns it from standard output.
        QVERIFY(!QImage(run.out.trimmed()).isNull());
        // The recorder's language files are seeded below the settings root.
        QVERIFY(QFileInfo::exists(home.filePath(QStringLiteral("RS-BOX/Config/En/Lang.ini"))));
        QVERIFY(QDir(environmentHome.path()).isEmpty());
    }

    // With no display at all the shell renders offscreen instead of failing.
    void noDisplayFallsBackToOffscreen()
    {
        QTemporaryDir home;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // All three have to go: the first would choose a Qt platform outright, the other two are
        // how a program finds an X11 or Wayland display. Leaving one set could hide a broken
        // fallback on a developer's desktop.
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        env.insert(QStringLiteral("HARRIER_DESK_HOME"), home.path());
        QTemporaryDir cache;
        // A cache folder of the test's own makes the default picture path predictable, so the
        // whole path can be compared below.
        env.insert(QStringLiteral("XDG_CACHE_HOME"), cache.path());
        const ShellRun run = RunClientShell({}, env);
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        // The picture is no setting: it goes to the user's cache, not into the settings root.
        const QString png = run.out.trimmed();
        QCOMPARE(png, cache.filePath(QStringLiteral("Harrier-Desk/harrier-desk-dialog.png")));
        QVERIFY(!QImage(png).isNull());
        // The name filter looks at the top of the settings root only, where a picture saved beside
        // the settings would appear.
        QCOMPARE(QDir(home.path()).entryList({QStringLiteral("*.png")}, QDir::Files), QStringList());
    }

    // As the scripts start the shell on a console without a runtime folder: they give it a
    // private one (0700, gone afterwards), and the run says nothing but the picture's path.
    void scriptsStartTheShellQuietly()
    {
        QTemporaryDir home;
        QTemporaryDir cache;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Without this a desktop session's own runtime folder would be inherited, and the run
        // would not be the bare console case the script is for.
        env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("XDG_CACHE_HOME"), cache.path());
        // A sanitizer build says which of its suppressions it used: no message of the run's.
        env.insert(QStringLiteral("LSAN_OPTIONS"),
                   env.value(QStringLiteral("LSAN_OPTIONS")) + QStringLiteral(":print_suppressions=0"));
        QProcess script;
        script.setProcessEnvironment(env);
        // The argument after the -c text becomes $0, so the script is $1, the shell $2 and the
        // home folder $3. The script is sourced rather than run, which lets the XDG_RUNTIME_DIR it
        // sets reach both stat and the client shell. With set -eu a failing step or an unset
        // variable ends the run with an error instead of passing on an empty path.
        script.start(
            QStringLiteral("bash"),
            {QStringLiteral("-c"),
             QStringLiteral("set -eu; . \"$1\"; stat -c '%a %n' \"$XDG_RUNTIME_DIR\"; \"$2\" --home \"$3\""),
             QStringLiteral("bash"), QStringLiteral(HARRIER_SOURCE_DIR "/scripts/private-runtime.sh"),
             QStringLiteral(HARRIER_SHELL_PATH), home.path()});
        QVERIFY(script.waitForFinished(120000));
        const QString err = QString::fromLocal8Bit(script.readAllStandardError());
        QCOMPARE(script.exitCode(), 0);
        // Compared as a whole, so a single warning from Qt or from the script fails the test and
        // is shown in the result.
        QCOMPARE(err, QString());
        const QStringList out = QString::fromLocal8Bit(script.readAllStandardOutput()).trimmed().split('\n');
        // One line from stat, such as "700 /some/folder", then one from the shell with the
        // picture's path. A third line would mean that one of them said more than it should.
        QCOMPARE(out.size(), 2);
        const QStringList runtime = out.at(0).split(QLatin1Char(' '));
        QCOMPARE(runtime.value(0), QStringLiteral("700"));
        // Bash has ended by now, so the folder it was given must already be removed.
        QVERIFY2(!QFileInfo::exists(runtime.value(1)), qPrintable(runtime.value(1)));
        QCOMPARE(out.at(1), cache.filePath(QStringLiteral("Harrier-Desk/harrier-desk-dialog.png")));
    }

    // The language and skin the dialog offers take effect through a restart: the next start of the
    // shell reads them from the store before it builds the dialog.
    void restartShowsStoredLanguage_data()
    {
        QTest::addColumn<int>("languageId");
        QTest::addColumn<QStringList>("extra");
        QTest::addColumn<QString>("firstButton");
        QTest::newRow("English") << 1 << QStringList() << QStringLiteral("Basic Setting");
        QTest::newRow("Chinese") << 2 << QStringList() << QStringLiteral("基本设置");
        // The option has to beat the store: language 2 is saved, yet the first button must read as
        // in the row for language 1.
        QTest::newRow("run in English over a stored Chinese")
            << 2 << QStringList{QStringLiteral("--lang"), QStringLiteral("En")}
            << QStringLiteral("Basic Setting");
    }

    // Saves the language from this process, then starts a new shell on the same home. The child
    // shares no memory with the test, so the text it prints can only come from the saved settings
    // or from an option.
    void restartShowsStoredLanguage()
    {
        QFETCH(int, languageId);
        QFETCH(QStringList, extra);
        QFETCH(QString, firstButton);
        QSystem* store = QSystem::GetInstance();
        store->iLanguageID = languageId;
        QVERIFY(store->WriteNorConfig());
        const ShellRun run = RunClientShell(QStringList{QStringLiteral("--home"), QGetClientHomePath(),
                                                        QStringLiteral("--print-navigation")} +
                                                extra,
                                            QProcessEnvironment::systemEnvironment());
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        const QStringList buttons = run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // Guards first() below, which must not be called on an empty list; the message then
        // carries the shell's own error text.
        QVERIFY2(!buttons.isEmpty(), qPrintable(run.err));
        QCOMPARE(buttons.first(), firstButton);
    }

    // The page list scripts take: the object names of the navigation buttons, the same in every
    // language, one for each text the operator reads.
    void listPagesNamesTheNavigationButtons()
    {
        // A failed run comes back as a one-element list holding its error text. The test macros
        // leave a function with a plain return and so cannot be used in a lambda that returns a
        // list; this way the failure shows up in the comparisons below.
        const auto lines = [](const QStringList& arguments) {
            const ShellRun run =
                RunClientShell(QStringList{QStringLiteral("--home"), QGetClientHomePath()} + arguments,
                               QProcessEnvironment::systemEnvironment());
            return run.exitCode == 0 ? run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts)
                                     : QStringList{QStringLiteral("failed: ") + run.err};
        };
        const QStringList names = lines({QStringLiteral("--list-pages")});
        QCOMPARE(lines({QStringLiteral("--list-pages"), QStringLiteral("--lang"), QStringLiteral("Cn")}),
                 names);
        const QStringList texts =
            lines({QStringLiteral("--print-navigation"), QStringLiteral("--lang"), QStringLiteral("En")});
        // Equal counts pair each object name with a button text; the first and last pairs below
        // check that both lists run in the same order.
        QCOMPARE(names.size(), texts.size());
        QCOMPARE(names.first(), QStringLiteral("btnBasicSettings"));
        QCOMPARE(texts.first(), QStringLiteral("Basic Setting"));
        QCOMPARE(names.last(), QStringLiteral("btnRestoreBackup"));
        QCOMPARE(texts.last(), QStringLiteral("Restore and Backup"));
    }

    // The dark column is the expected look, not an input. In the last row the stored skin is light
    // and the option must win, so the result is dark. The option's value is spelled with a space,
    // the stored name without.
    void startsInStoredSkin_data()
    {
        QTest::addColumn<QString>("skin");
        QTest::addColumn<QStringList>("extra");
        QTest::addColumn<bool>("dark");
        QTest::newRow("White") << QStringLiteral("White") << QStringList() << false;
        QTest::newRow("DustyBlue") << QStringLiteral("DustyBlue") << QStringList() << true;
        QTest::newRow("run in Dusty Blue over a stored White")
            << QStringLiteral("White") << QStringList{QStringLiteral("--skin"), QStringLiteral("Dusty Blue")}
            << true;
    }

    // Read off the navigation column of a screenshot, the largest area a skin paints.
    void startsInStoredSkin()
    {
        QFETCH(QString, skin);
        QFETCH(QStringList, extra);
        QFETCH(bool, dark);
        QSystem* store = QSystem::GetInstance();
        // Set here because the language test saves to the same store and its last row leaves
        // language 2 behind.
        store->iLanguageID = 1;
        store->strSkin = skin;
        QVERIFY(store->WriteNorConfig());
        QTemporaryDir shots;
        const QString png = shots.filePath(QStringLiteral("dialog.png"));
        const ShellRun run = RunClientShell(
            QStringList{QStringLiteral("--home"), QGetClientHomePath(), QStringLiteral("--screenshot"), png} +
                extra,
            QProcessEnvironment::systemEnvironment());
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        const QImage image(png);
        QVERIFY(!image.isNull());
        // A point near the left edge and 20 rows above the bottom: in a picture 600 high that is x
        // 10, y 580. Moving the navigation column would make this sample something else.
        const QColor navigation = image.pixelColor(10, image.height() - 20);
        // Lightness runs from 0 to 255, so 128 splits it in the middle; shades within a skin may
        // change without breaking the test.
        QCOMPARE(navigation.lightness() < 128, dark);
    }

    void badOptionIsRefused_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("named");
        QTest::newRow("unknown option")
            << QStringList{QStringLiteral("--no-such-option")} << QStringLiteral("no-such-option");
        QTest::newRow("unknown skin")
            << QStringList{QStringLiteral("--skin"), QStringLiteral("Purple")} << QStringLiteral("Purple");
        QTest::newRow("unknown language")
            << QStringList{QStringLiteral("--lang"), QStringLiteral("Klingon")} << QStringLiteral("Klingon");
    }

    // Exit code 2 marks a refused command line, and the message must repeat the offending word so
    // that the operator can tell which one it was.
    void badOptionIsRefused()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, named);
        const ShellRun run = RunClientShell(arguments, QProcessEnvironment::systemEnvironment());
        QCOMPARE(run.exitCode, 2);
        QVERIFY2(run.err.contains(named), qPrintable(run.err));
    }

    void twoCommandsAreRefused_data()
    {
        QTest::addColumn<QStringList>("arguments"); // OUT: a folder of the test's own
        QTest::addColumn<QStringList>("named");
        // Takes the expected names from the arguments: whatever starts with "--" must be named in
        // the refusal. From --export-settings OUT/out.sde --check-policy OUT it keeps the two
        // options and drops both values.
        const auto row = [](const char* name, const QStringList& arguments) {
            QStringList named;
            for (const QString& argument : arguments) {
                if (argument.startsWith(QLatin1String("--")))
                    named << argument;
            }
            QTest::newRow(name) << arguments << named;
        };
        row("import and print effective settings",
            {"--import-settings", "OUT/in.sde", "--print-effective-settings"});
        row("export and check policy", {"--export-settings", "OUT/out.sde", "--check-policy", "OUT"});
        row("check policy and print effective settings",
            {"--check-policy", "OUT", "--print-effective-settings"});
        row("history and audit", {"--print-history", "--print-audit", "3"});
        row("backup and history", {"--backup-data", "OUT/data.dedata", "--print-history"});
        row("platform backup and audit", {"--backup-platform", "OUT/platform.dedata", "--print-audit"});
        row("export and import", {"--export-settings", "OUT/out.sde", "--import-settings", "OUT/in.sde"});
        row("restore and preview", {"--restore", "OUT/in.sde", "--preview", "OUT/in.sde"});
        row("screenshot and list pages", {"--screenshot", "OUT/shot.png", "--list-pages"});
        row("navigation and list pages", {"--print-navigation", "--list-pages"});
        row("three", {"--print-history", "--export-settings", "OUT/out.sde", "--print-effective-settings"});
    }

    // Two commands that each do one thing and exit: neither runs, the command line is refused.
    void twoCommandsAreRefused()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, named);
        QTemporaryDir out;
        // A well-formed settings file, so that a refusal cannot be put down to a missing or
        // damaged import.
        QFile in(out.filePath(QStringLiteral("in.sde")));
        QVERIFY(in.open(QIODevice::WriteOnly));
        in.write(R"({"format": "Harrier-Desk settings", "formatVersion": 1, "groups": {"NorConfig": {}}})");
        in.close();
        // The folder is known only now, while the rows were built earlier with OUT in its place.
        // QFETCH made a local copy, so the row itself stays as it was.
        for (QString& argument : arguments)
            argument.replace(QStringLiteral("OUT"), out.path());
        // The home lies inside the watched folder, so settings written by a run that should have
        // been refused would show in the listing below.
        const ShellRun run = RunClientShell(
            QStringList{QStringLiteral("--home"), out.filePath(QStringLiteral("home"))} + arguments,
            QProcessEnvironment::systemEnvironment());
        QCOMPARE(run.exitCode, 2);
        QVERIFY2(run.out.isEmpty(), qPrintable(run.out));
        QVERIFY2(run.err.contains(QStringLiteral("cannot be used together")), qPrintable(run.err));
        for (const QString& option : qAsConst(named))
            QVERIFY2(run.err.contains(option), qPrintable(run.err));
        // Only the input file may be there: no export, backup, picture or home folder, which shows
        // that neither command got as far as writing.
        QCOMPARE(QDir(out.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("in.sde")});
    }
};

// The test process needs no display or GUI application, since QImage works without one; the dialog
// lives in the child.
QTEST_GUILESS_MAIN(tst_ClientShell)
#include "tst_ClientShell.moc"
