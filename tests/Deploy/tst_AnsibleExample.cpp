// The fleet example in deploy/ansible run for real with ansible-playbook on this machine
// (connection local): it puts the policy files and the settings file in place, and the client
// then reports the managed values as managed and the imported ones as the operator's.
#include "ShellRun.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kExample = QStringLiteral(HARRIER_SOURCE_DIR "/deploy/ansible");

// A file that is missing or holds no JSON object gives an empty object, so callers check for that
// before they loop over the result; a loop over nothing would pass.
QJsonObject ReadObject(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll()).object() : QJsonObject();
}

// True only when the whole text was accepted. Opening for writing replaces earlier content, and
// the file is closed on return, before another process reads it.
bool WriteText(const QString& path, const QByteArray& text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

// Owner and permission bits, not following a link; -1 when there is nothing.
int Mode(const QString& path, uid_t* owner)
{
    // The word struct is needed because stat is also the name of a function; the empty braces set
    // the fields to zero.
    struct stat info
    {
    };
    // On failure the owner is left untouched, so a caller that reads it must give it a starting
    // value.
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return -1;
    *owner = info.st_uid;
    // The mask keeps the set-id and sticky bits along with the permissions, so a file with mode
    // 04644 does not pass for 0644.
    return int(info.st_mode & 07777);
}

} // namespace

// Both plays write to the same policy folder, which lives as long as the class. A test that needs
// the example files in place therefore runs the play itself first instead of relying on the test
// before it.
class tst_AnsibleExample : public QObject
{
    Q_OBJECT

private:
    // Owned here and deleted in cleanupTestCase, which also removes the folder with its content.
    // It stays null when initTestCase skips, and deleting null does nothing.
    QTemporaryDir* m_work = nullptr;
    QString m_home;      // the client's settings root
    QString m_policies;  // the policy folder the playbook fills
    QString m_inventory; // this machine only

    // The same home and policy folder that RunSite hands to the play, so the shell started with
    // this environment reads what the play wrote.
    QProcessEnvironment ClientEnvironment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HARRIER_DESK_HOME"), m_home);
        env.insert(QStringLiteral("HARRIER_DESK_POLICY_DIR"), m_policies);
        return env;
    }

    // ansible-playbook to its end; its output, and false when it failed.
    bool Playbook(const QStringList& arguments, QString* output) const
    {
        QProcess ansible;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Ansible's own temporary files go below the work folder and disappear with it.
        env.insert(QStringLiteral("ANSIBLE_LOCAL_TEMP"), m_work->filePath(QStringLiteral("ansible-local")));
        env.insert(QStringLiteral("ANSIBLE_REMOTE_TEMP"), m_work->filePath(QStringLiteral("ansible-remote")));
        // Colour codes could split texts such as "failed=0" that the tests search for in the
        // output.
        env.insert(QStringLiteral("ANSIBLE_NOCOLOR"), QStringLiteral("1"));
        env.insert(QStringLiteral("ANSIBLE_RETRY_FILES_ENABLED"), QStringLiteral("0"));
        ansible.setProcessEnvironment(env);
        ansible.setWorkingDirectory(m_work->path());
        ansible.setProcessChannelMode(QProcess::MergedChannels);
        ansible.start(QStringLiteral(HARRIER_ANSIBLE_PLAYBOOK), arguments);
        // Four minutes at most. The wait also returns false when the program could not be started,
        // and then the kill below has nothing to do.
        const bool ended = ansible.waitForFinished(240000);
        *output = QString::fromLocal8Bit(ansible.readAll());
        if (!ended) {
            ansible.kill();
            ansible.waitForFinished();
            return false;
        }
        // An exit code means something only after a normal exit, so a crash is ruled out first.
        return ansible.exitStatus() == QProcess::NormalExit && ansible.exitCode() == 0;
    }

    // Runs the example's site.yml against this machine. The variables go through a JSON file given
    // with -e, and extra variables take precedence over those set elsewhere in Ansible, so the
    // paths of this test win over the example's.
    bool RunSite(QString* output, const QJsonObject& more = QJsonObject()) const
    {
        QJsonObject variables{{QStringLiteral("harrier_desk_program"), QStringLiteral(HARRIER_SHELL_PATH)},
                              {QStringLiteral("harrier_policy_dir"), m_policies},
                              {QStringLiteral("harrier_settings_dest"),
                               m_work->filePath(QStringLiteral("settings/harrier-desk.sde"))},
                              {QStringLiteral("harrier_desk_environment"),
                               QJsonObject{{QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen")},
                                           {QStringLiteral("HARRIER_DESK_HOME"), m_home},
                                           {QStringLiteral("HARRIER_DESK_POLICY_DIR"), m_policies},
                                           {QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                                            qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS")}}}};
        // Inserting under an existing key replaces its value, so the caller's entries win over the
        // ones above.
        for (auto it = more.begin(); it != more.end(); ++it)
            variables.insert(it.key(), it.value());
        // The same file is rewritten for each run, so variables added for one run do not linger in
        // the next.
        const QString file = m_work->filePath(QStringLiteral("variables.json"));
        if (!WriteText(file, QJsonDocument(variables).toJson()))
            return false;
        return Playbook({QStringLiteral("-i"), m_inventory, QStringLiteral("-c"), QStringLiteral("local"),
                         QStringLiteral("-e"), QLatin1Char('@') + file,
                         kExample + QStringLiteral("/site.yml")},
                        output);
    }

private slots:
    void initTestCase()
    {
        // A skip in initTestCase skips the test functions too.
        if (::geteuid() != 0)
            QSKIP("the playbook gives the policy files to root, which needs root");
        QVERIFY2(QFileInfo(QStringLiteral(HARRIER_ANSIBLE_PLAYBOOK)).isExecutable(),
                 "ansible-playbook is missing (scripts/install-deps.sh installs it)");
        const QString testHome = QDir::homePath();
        // QTemporaryDir does not create missing parent folders. It adds a random suffix to the
        // name "fleet".
        QVERIFY(QDir().mkpath(testHome));
        m_work = new QTemporaryDir(QDir(testHome).filePath(QStringLiteral("fleet")));
        QVERIFY(m_work->isValid());
        m_home = qEnvironmentVariable("HARRIER_DESK_HOME");
        m_policies = m_work->filePath(QStringLiteral("policies"));
        m_inventory = m_work->filePath(QStringLiteral("inventory.ini"));
        QVERIFY(WriteText(m_inventory,
                          "[harrier_clients]\nlocalhost ansible_python_interpreter=/usr/bin/python3\n"));
    }

    void cleanupTestCase() { delete m_work; }

    // The example inventory names the play's hosts.
    void inventoryNamesTheClients()
    {
        QString output;
        // With --list-hosts Ansible prints the hosts the play matches and runs no task, so the
        // clients named in the example are not contacted.
        QVERIFY2(Playbook({QStringLiteral("-i"), kExample + QStringLiteral("/inventory.ini"),
                           QStringLiteral("--list-hosts"), kExample + QStringLiteral("/site.yml")},
                          &output),
                 qPrintable(output));
        QVERIFY2(output.contains(QLatin1String("hosts (3)")), qPrintable(output));
    }

    // The play puts everything in place and the client takes it: the managed values as
    // managed, the settings file's as the operator's. A second run changes nothing.
    void playbookManagesTheClient()
    {
        QString output;
        QVERIFY2(RunSite(&output), qPrintable(output));
        QVERIFY2(output.contains(QLatin1String("failed=0")), qPrintable(output));

        for (const QString& folder : {QStringLiteral("managed"), QStringLiteral("recommended")}) {
            const QString file =
                m_policies + QLatin1Char('/') + folder + QStringLiteral("/harrier-desk.json");
            // Starts as something other than root, so the zero checked below can only come from
            // the file itself.
            uid_t owner = 1;
            QCOMPARE(Mode(file, &owner), 0644);
            QCOMPARE(owner, uid_t(0));
            QCOMPARE(Mode(QFileInfo(file).path(), &owner), 0755);
        }

        const ShellRun effective =
            RunClientShell({QStringLiteral("--print-effective-settings")}, ClientEnvironment());
        QVERIFY2(effective.exitCode == 0, qPrintable(effective.err));
        const QJsonObject settings = QJsonDocument::fromJson(effective.out.toUtf8()).object();
        QVERIFY2(!settings.isEmpty(), qPrintable(effective.out));
        QStringList faults;
        // Collects mismatches instead of stopping at the first, so one run shows them together. A
        // key the client does not print yields an empty object and counts as a mismatch.
        const auto expect = [&](const QString& key, const QJsonValue& value, const QString& source) {
            const QJsonObject shown = settings.value(key).toObject();
            if (shown.value(QStringLiteral("value")) != value ||
                shown.value(QStringLiteral("source")).toString() != source)
                faults << QStringLiteral("%1: %2, wanted %3 from %4")
                              .arg(key,
                                   QString::fromUtf8(QJsonDocument(shown).toJson(QJsonDocument::Compact)),
                                   value.toVariant().toString(), source);
        };
        const QJsonObject managed =
            ReadObject(kExample + QStringLiteral("/files/policies/managed/harrier-desk.json"));
        QVERIFY(!managed.isEmpty());
        for (auto it = managed.begin(); it != managed.end(); ++it)
            expect(it.key(), it.value(), QStringLiteral("managed"));
        const QJsonObject groups = ReadObject(kExample + QStringLiteral("/files/harrier-desk.sde"))
                                       .value(QStringLiteral("groups"))
                                       .toObject();
        QVERIFY(!groups.isEmpty());
        // Looping over a JSON object gives its values, here the content of each group. The
        // client's output is looked up by key without the group. A key that is also in the managed
        // file would be expected from two sources at once and fail, so the example files must not
        // overlap.
        for (const QJsonValue& group : groups) {
            const QJsonObject values = group.toObject();
            for (auto it = values.begin(); it != values.end(); ++it)
                expect(it.key(), it.value(), QStringLiteral("user"));
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));

        QVERIFY2(RunSite(&output), qPrintable(output));
        // The play has to compare before it writes: a task that rewrites an identical file would
        // be counted as a change here.
        QVERIFY2(output.contains(QLatin1String("changed=0")), qPrintable(output));
    }

    // Policy files are checked before they go in place: a file the client refuses fails the
    // play and leaves the clients' files as they were. A file taken out of the source goes.
    void refusedPolicyFilesNeverGoInPlace()
    {
        QString output;
        QVERIFY2(RunSite(&output), qPrintable(output));
        const QString live = m_policies + QStringLiteral("/managed");
        // entryList sorts by name, so the lists taken before and after can be compared directly.
        const QStringList before = QDir(live).entryList(QDir::Files);
        QVERIFY(before.contains(QStringLiteral("harrier-desk.json")));

        const QString source = m_work->filePath(QStringLiteral("policy-source"));
        // Both folders exist in the source although recommended stays empty, so the bad file is
        // the one thing wrong with it.
        for (const QString& folder : {QStringLiteral("managed"), QStringLiteral("recommended")})
            QVERIFY(QDir().mkpath(source + QLatin1Char('/') + folder));
        QVERIFY(WriteText(source + QStringLiteral("/managed/bad.json"), R"({"iJournalSaveDays": "ninety"})"));
        const QJsonObject fromSource{{QStringLiteral("harrier_policy_source"), source}};
        QVERIFY2(!RunSite(&output, fromSource), qPrintable(output));
        // The output has to name the setting, which shows that the play failed over the bad value
        // and not for some unrelated reason.
        QVERIFY2(output.contains(QLatin1String("iJournalSaveDays")), qPrintable(output));
        QCOMPARE(QDir(live).entryList(QDir::Files), before);

        // Without the bad file the source is acceptable but empty, so harrier-desk.json, which
        // came from the example's own files, has to leave both policy folders.
        QVERIFY(QFile::remove(source + QStringLiteral("/managed/bad.json")));
        QVERIFY2(RunSite(&output, fromSource), qPrintable(output));
        QCOMPARE(QDir(live).entryList(QDir::Files), QStringList());
        QCOMPARE(QDir(m_policies + QStringLiteral("/recommended")).entryList(QDir::Files), QStringList());
    }
};

QTEST_MAIN(tst_AnsibleExample)
#include "tst_AnsibleExample.moc"
