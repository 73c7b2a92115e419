// The shell's policy commands as an administrator runs them: --print-effective-settings,
// --check-policy and --import-settings under a managed policy, through the real shell.
#include "FileTestSupport.h"
#include "QSystem.h"
#include "SettingsDeclarations.h"
#include "ShellRun.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

#include <grp.h>
#include <pwd.h>
#include <unistd.h>

namespace {

// A process of another user: the child drops root before it starts the program.
class AsUser : public QProcess
{
public:
    // The ids are only stored here; they take effect in the child once start() is called.
    AsUser(uid_t uid, gid_t gid) : m_uid(uid), m_gid(gid) {}

protected:
    // Qt calls this in the child after the fork and before the program is loaded, so the test
    // process keeps its own rights. The order matters: groups, then group id, then user id,
    // because a process that has given up root may no longer change its groups. If a step fails
    // the child leaves with 127 rather than run the program as root, and it uses _exit so that
    // exit handlers copied from the parent do not run.
    void setupChildProcess() override
    {
        if (::setgroups(0, nullptr) != 0 || ::setgid(m_gid) != 0 || ::setuid(m_uid) != 0)
            ::_exit(127);
    }

private:
    uid_t m_uid;
    gid_t m_gid;
};

} // namespace

// Each test lays out settings and policy files below one temporary folder, runs a shell command
// over them and reads back the printed JSON, the messages and the stored file. The policy folder
// reaches the child through an environment variable, the home through an option.
class tst_PolicyShell : public QObject
{
    Q_OBJECT

    QTemporaryDir m_work;

    QString Home() const { return m_work.filePath("home"); }
    QString Policies() const { return m_work.filePath("policies"); }

    // Both folders are passed on each call, so consecutive runs within a test see the same files;
    // the import test relies on that.
    ShellRun Run(const QStringList& arguments) const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HARRIER_DESK_POLICY_DIR", Policies());
        return RunClientShell(QStringList{"--home", Home()} + arguments, env);
    }

private slots:
    // Qt Test calls this before each test function and each data row. It clears the home and the
    // policies, but not other entries of the work folder, such as the checked folder or the import
    // file.
    void init()
    {
        QDir(Home()).removeRecursively();
        QDir(Policies()).removeRecursively();
    }

    // Sets up one key for each outcome. iPicSaveDays is 100 from the user and 10 recommended, so
    // the user wins; iJournalSaveDays is 50 from the user and 120 managed, so the policy wins;
    // iDatabaseSaveDays is only recommended; iLocalRecordTime is set nowhere and keeps its
    // default.
    void printsEveryKeyWithItsSource()
    {
        WriteBytes(Home() + "/Config/NorConfig.json", R"({"iPicSaveDays": 100, "iJournalSaveDays": 50})");
        WriteBytes(Policies() + "/managed/10-a.json", R"({"strSkin": "DustyBlue", "iJournalSaveDays": 120})");
        WriteBytes(Policies() + "/recommended/10-a.json", R"({"iDatabaseSaveDays": 90, "iPicSaveDays": 10})");
        // A file with an unknown key must not spoil the others: the command still ends with 0 and
        // the managed values from 10-a.json still hold.
        WriteBytes(Policies() + "/managed/20-bad.json", R"({"iNoSuchSetting": 1})");
        const ShellRun run = Run({"--print-effective-settings"});
        QCOMPARE(run.exitCode, 0);
        QJsonParseError error{};
        const QJsonObject printed = QJsonDocument::fromJson(run.out.toUtf8(), &error).object();
        QCOMPARE(error.error, QJsonParseError::NoError);

        // A failing QCOMPARE returns from this lambda only, so the failure is recorded while the
        // remaining keys are still checked. QJsonValue compares the type as well: the number 100
        // does not equal the text "100".
        const auto expect = [&](const char* key, const QJsonValue& value, const char* source) {
            const QJsonObject entry = printed.value(key).toObject();
            QCOMPARE(entry.value("source").toString(), QString::fromLatin1(source));
            QCOMPARE(entry.value("value"), value);
        };
        expect("iPicSaveDays", 100, "user");
        expect("iJournalSaveDays", 120, "managed");
        expect("strSkin", "DustyBlue", "managed");
        expect("iDatabaseSaveDays", 90, "recommended");
        // Taken from a default-constructed record, so a changed default needs no change here.
        expect("iLocalRecordTime", SystemSettingsRecord().iLocalRecordTime, "default");
        expect("lstExtractTimes", QJsonArray(), "default");
        // Every declared setting, a password with its source only.
        for (const SettingDeclaration& declaration : SettingsDeclarations())
            QVERIFY2(printed.contains(declaration.key), qPrintable(declaration.key));
        // Together with the loop above, equal counts rule out an extra key that no declaration
        // covers.
        QCOMPARE(printed.size(), SettingsDeclarations().size());
        for (const char* password : {"strSMTPPassword", "strLanguagePackagePassword", "strRSBOXPassword"}) {
            QVERIFY(!printed.value(password).toObject().contains("value"));
            QCOMPARE(printed.value(password).toObject().value("source").toString(),
                     QStringLiteral("default"));
        }
        // Searches the whole output, so a default password would also be caught under another key
        // or in stray text.
        QVERIFY(!run.out.contains(SystemSettingsRecord().strRSBOXPassword));
        QVERIFY(!run.out.contains(SystemSettingsRecord().strLanguagePackagePassword));
        // What the policies could not set is said on the side.
        QVERIFY2(run.err.contains(Policies() + "/managed/20-bad.json: iNoSuchSetting: unknown setting"),
                 qPrintable(run.err));
    }

    // The layout column also decides what is created: a path ending in a file gets the contents,
    // "managed" makes just that empty folder, "empty" makes the checked folder with nothing in it,
    // and an empty text makes nothing at all.
    void checkPolicy_data()
    {
        QTest::addColumn<QString>("layout"); // file below the checked folder: its contents
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("stderrLine"); // with %1 for the checked folder

        QTest::newRow("good managed")
            << "managed/10-a.json" << QByteArray(R"({"iJournalSaveDays": 90})") << 0 << "";
        QTest::newRow("good recommended")
            << "recommended/10-a.json" << QByteArray(R"({"strSkin": "White"})") << 0 << "";
        QTest::newRow("files straight in the folder")
            << "10-a.json" << QByteArray(R"({"iJournalSaveDays": 90})") << 0 << "";
        // Zero lies just below the lowest allowed value, 1, so this row tests the lower edge of
        // the range.
        QTest::newRow("out of range") << "managed/10-a.json" << QByteArray(R"({"iJournalSaveDays": 0})") << 1
                                      << "%1/managed/10-a.json: iJournalSaveDays: out of range: 1 to 9999";
        QTest::newRow("wrong type")
            << "recommended/10-a.json" << QByteArray(R"({"bAutoStart": "yes"})") << 1
            << "%1/recommended/10-a.json: bAutoStart: wrong type: true or false expected";
        QTest::newRow("a password")
            << "managed/10-a.json" << QByteArray(R"({"strSMTPPassword": "x"})") << 1
            << "%1/managed/10-a.json: strSMTPPassword: a password is never set by a policy";
        // The text is a single opening brace, so the parser runs out of input after one byte; that
        // is the position the message gives.
        QTest::newRow("damaged JSON")
            << "managed/10-a.json" << QByteArray("{") << 1 << "%1/managed/10-a.json: damaged JSON at byte 1";
        QTest::newRow("empty managed folder") << "managed" << QByteArray() << 0 << "";
        QTest::newRow("no policy files")
            << "empty" << QByteArray() << 1 << "%1: holds neither managed/ nor recommended/ nor policy files";
        QTest::newRow("missing folder") << "" << QByteArray() << 1 << "%1: missing";
    }

    void checkPolicy()
    {
        QFETCH(QString, layout);
        QFETCH(QByteArray, contents);
        QFETCH(int, exitCode);
        QFETCH(QString, stderrLine);
        const QString folder = m_work.filePath("check");
        // The rows share this folder and init() leaves it alone, so a file from the row before
        // would otherwise be checked again.
        QDir(folder).removeRecursively();
        if (layout == "managed" || layout == "empty")
            QVERIFY(QDir().mkpath(layout == "empty" ? folder : folder + "/managed"));
        else if (!layout.isEmpty())
            WriteBytes(folder + "/" + layout, contents);
        const ShellRun run = Run({"--check-policy", folder});
        QCOMPARE(run.exitCode, exitCode);
        // Compares only the start of standard error, after %1 has been replaced by the folder's
        // path, so the message has to open with the file concerned.
        if (!stderrLine.isEmpty())
            QVERIFY2(run.err.startsWith(stderrLine.arg(folder)), qPrintable(run.err));
        if (exitCode == 0)
            QVERIFY2(run.err.isEmpty(), qPrintable(run.err));
        // Nothing is applied: no settings were written.
        QVERIFY(!QFileInfo::exists(Home() + "/Config/NorConfig.json"));
    }

    // The import offers 5 for a managed key and 7 for a free one. Only the 7 may be stored; the
    // managed key is left alone and named in the output.
    void importLeavesManagedSettings()
    {
        WriteBytes(Home() + "/Config/NorConfig.json", R"({"iJournalSaveDays": 50, "iPicSaveDays": 100})");
        WriteBytes(Policies() + "/managed/10-a.json", R"({"iJournalSaveDays": 120})");
        const QString file = m_work.filePath("in.sde");
        WriteBytes(file, R"({"format": "Harrier-Desk settings", "formatVersion": 1, "groups": {"NorConfig":
            {"iJournalSaveDays": 5, "iPicSaveDays": 7}}})");
        const ShellRun run = Run({"--import-settings", file});
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.out.contains("1 setting(s) are managed by your administrator and were not changed: "
                                  "iJournalSaveDays"),
                 qPrintable(run.out));
        const QJsonObject stored = ReadJson(Home() + "/Config/NorConfig.json");
        // Still the user's old 50, neither the imported 5 nor the policy's 120: a policy value
        // lies over the stored one and is not written into the user's file. The second run below
        // shows 120 as the value in effect.
        QCOMPARE(stored.value("iJournalSaveDays").toInt(), 50);
        QCOMPARE(stored.value("iPicSaveDays").toInt(), 7);
        const QJsonObject printed =
            QJsonDocument::fromJson(Run({"--print-effective-settings"}).out.toUtf8()).object();
        QCOMPARE(printed.value("iJournalSaveDays").toObject().value("value").toInt(), 120);
        QCOMPARE(printed.value("iPicSaveDays").toObject().value("source").toString(), QStringLiteral("user"));
    }

    // The policy folder variable is root's: the client of any other user reads the fixed folder,
    // so that an operator cannot start it free of the managed policies.
    void otherUsersIgnoreThePolicyFolderVariable()
    {
        if (::geteuid() != 0)
            QSKIP("needs root: the shell runs once as root and once as nobody");
        // The result points to static storage that a later getpwnam call may overwrite, and it is
        // still read when the child is set up below, so no other lookup may come between.
        const passwd* nobody = ::getpwnam("nobody");
        if (!nobody)
            QSKIP("no user nobody on this system");
        WriteBytes(Policies() + "/managed/10-a.json", R"({"iJournalSaveDays": 120})");
        // Readable by nobody, so that only the variable decides.
        QVERIFY(QFile::setPermissions(m_work.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                         QFile::ReadOther | QFile::ExeOther));
        // The work folder gives other users read access only, so the second run needs a home that
        // belongs to nobody.
        const QString home = m_work.filePath("nobody");
        QVERIFY(QDir().mkpath(home));
        QCOMPARE(::chown(QFile::encodeName(home).constData(), nobody->pw_uid, nobody->pw_gid), 0);
        const auto journalSource = [](const ShellRun& run) {
            return QJsonDocument::fromJson(run.out.toUtf8())
                .object()
                .value("iJournalSaveDays")
                .toObject()
                .value("source")
                .toString();
        };
        // The control run: as root the same file and variable give "managed", so a different
        // source below comes from the user and not from a bad policy file.
        const ShellRun asRoot = Run({"--print-effective-settings"});
        QCOMPARE(asRoot.exitCode, 0);
        QCOMPARE(journalSource(asRoot), QStringLiteral("managed"));

        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HARRIER_DESK_POLICY_DIR", Policies());
        // The inherited values may point into root's own folders, which nobody cannot write to.
        for (const char* variable : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
            env.insert(variable, home);
        env.remove("XDG_RUNTIME_DIR");
        AsUser shell(nobody->pw_uid, nobody->pw_gid);
        shell.setProcessEnvironment(env);
        shell.start(HARRIER_SHELL_PATH, {"--home", home + "/harrier", "--print-effective-settings"});
        QVERIFY(shell.waitForFinished(120000));
        const QString err = QString::fromLocal8Bit(shell.readAllStandardError());
        // The exit code means something only after a normal exit, so the status is tested first. A
        // failed change of user appears here as code 127.
        QVERIFY2(shell.exitStatus() == QProcess::NormalExit && shell.exitCode() == 0, qPrintable(err));
        // Wraps the hand-started process in the same struct as the control run, so that one lambda
        // reads both.
        const ShellRun asNobody{0, QString::fromUtf8(shell.readAllStandardOutput()), err};
        QCOMPARE(journalSource(asNobody), QStringLiteral("default"));
        QVERIFY2(!err.contains(Policies()), qPrintable(err));
    }
};

QTEST_GUILESS_MAIN(tst_PolicyShell)
#include "tst_PolicyShell.moc"
