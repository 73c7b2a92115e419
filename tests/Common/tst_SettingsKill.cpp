// Settings writes killed with SIGKILL at random moments: every file a fresh start loads is the
// version before or the version of the write that was cut off, never a torn or lost one.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <array>

class tst_SettingsKill : public QObject
{
    Q_OBJECT

    enum Group
    {
        Normal,
        File,
        Alarm,
        GroupCount
    };

    struct Child
    {
        std::array<int, GroupCount> loaded{};
        std::array<int, GroupCount> passwords{}; // -2: the group holds no password
        int start = 0;
        std::array<int, GroupCount> written{}; // last version said to be written; 0: none
    };

    QTemporaryDir m_home;

    QProcessEnvironment Environment() const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HARRIER_DESK_HOME"), m_home.path());
        return environment;
    }

    static bool ParseLoaded(const QByteArray& line, Child* child)
    {
        const QList<QByteArray> words = line.trimmed().split(' ');
        if (words.size() != 8 || words.at(0) != "loaded" || words.at(6) != "start")
            return false;
        child->loaded = {words.at(1).toInt(), words.at(3).toInt(), words.at(4).toInt()};
        child->passwords = {words.at(2).toInt(), -2, words.at(5).toInt()};
        child->start = words.at(7).toInt();
        return true;
    }

    static void ParseWritten(const QByteArray& output, Child* child)
    {
        for (const QByteArray& line : output.split('\n')) {
            const QList<QByteArray> words = line.split(' ');
            if (words.size() != 2)
                continue;
            const int group = words.at(0) == "N" ? Normal : words.at(0) == "F" ? File : Alarm;
            child->written[group] = words.at(1).toInt();
        }
    }

    // Starts the writer and waits for what its load found.
    bool Start(QProcess& process, Child* child, const QStringList& arguments = {})
    {
        process.setProcessEnvironment(Environment());
        process.start(QStringLiteral(HARRIER_KILL_WRITER), arguments);
        while (!process.canReadLine()) {
            if (!process.waitForReadyRead(60000))
                return false;
        }
        return ParseLoaded(process.readLine(), child);
    }

    QStringList ConfigFiles() const
    {
        return QDir(m_home.filePath(QStringLiteral("Config"))).entryList(QDir::Files | QDir::Hidden);
    }

private slots:
    void everyFileIsAllOldOrAllNew()
    {
        QVERIFY(m_home.isValid());
        const int kills = qEnvironmentVariableIsSet("HARRIER_KILL_ROUNDS")
                              ? qEnvironmentVariableIntValue("HARRIER_KILL_ROUNDS")
                              : 200;
        const quint32 seed = QRandomGenerator::global()->generate();
        QRandomGenerator random(seed);
        qInfo("seed %u, %d kills", seed, kills);

        // What the killed child left: each group holds the version it last wrote, or the one
        // it was writing.
        std::array<QList<int>, GroupCount> allowed{QList<int>{0}, QList<int>{0}, QList<int>{0}};
        int cutOffWritesKept = 0;
        int mostLeftovers = 0;
        int killsThatLeftAFile = 0;
        for (int round = 0; round <= kills; ++round) {
            QProcess process;
            Child child;
            const bool last = round == kills;
            QVERIFY(Start(process, &child, last ? QStringList{QStringLiteral("--once")} : QStringList()));
            for (int g = 0; g < GroupCount; ++g) {
                QVERIFY2(allowed[g].contains(child.loaded[g]),
                         qPrintable(QStringLiteral("round %1 seed %2: group %3 loaded version %4")
                                        .arg(round)
                                        .arg(seed)
                                        .arg(g)
                                        .arg(child.loaded[g])));
                if (child.passwords[g] != -2)
                    QCOMPARE(child.passwords[g], child.loaded[g]);
                if (child.loaded[g] != allowed[g].first())
                    ++cutOffWritesKept;
            }
            const QStringList files = ConfigFiles();
            QVERIFY2(files.filter(QStringLiteral(".corrupt-")).isEmpty(), qPrintable(files.join(' ')));
            const QStringList leftovers =
                files.filter(QRegularExpression(QStringLiteral("\\.json(\\.bak)?\\.......$")));
            mostLeftovers = qMax(mostLeftovers, leftovers.size());
            killsThatLeftAFile += leftovers.isEmpty() ? 0 : 1;
            // A leftover may hold a password: only its owner can reach it. The folder decides,
            // since a kill between the file's creation and its narrowing leaves the umask's mode.
            if (!leftovers.isEmpty()) {
                const QFile::Permissions folder =
                    QFile::permissions(m_home.filePath(QStringLiteral("Config")));
                QVERIFY2(
                    !(folder & (QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther)),
                    qPrintable(leftovers.join(' ')));
            }
            if (last) {
                QVERIFY(process.waitForFinished(60000));
                QCOMPARE(process.exitCode(), 0);
                break;
            }

            QThread::usleep(random.bounded(30000));
            process.kill();
            QVERIFY(process.waitForFinished(60000));
            QCOMPARE(process.exitStatus(), QProcess::CrashExit);
            ParseWritten(process.readAll(), &child);
            for (int g = 0; g < GroupCount; ++g) {
                // The write in flight for a group is the one after its last, or the child's first.
                const int before = child.written[g] ? child.written[g] : child.loaded[g];
                const int inFlight = child.written[g] ? child.written[g] + 1 : child.start;
                allowed[g] = {before, inFlight};
            }
        }
        // One clean round removes what the killed writes left.
        const QStringList files = ConfigFiles();
        QCOMPARE(files.filter(QRegularExpression(QStringLiteral("\\.json(\\.bak)?\\.......$"))),
                 QStringList());
        qInfo("%d kills: 0 torn, 0 lost; %d cut-off writes had already landed; %d starts found temporary "
              "files (at most %d)",
              kills, cutOffWritesKept, killsThatLeftAFile, mostLeftovers);
    }

    // The previous file becomes the backup before the new version takes its name; a new version
    // that cannot take it puts the previous one back, so the next start loads it as it was.
    void aVersionThatCannotTakeItsNameLeavesThePreviousFile()
    {
        QTemporaryDir home;
        QVERIFY(home.isValid());
        QProcessEnvironment environment = Environment();
        environment.insert(QStringLiteral("HARRIER_DESK_HOME"), home.path());
        const auto runOnce = [&](const QProcessEnvironment& with) {
            QProcess process;
            process.setProcessEnvironment(with);
            process.start(QStringLiteral(HARRIER_KILL_WRITER), {QStringLiteral("--once")});
            if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
                process.exitCode() != 0)
                return QByteArray("failed");
            return process.readAllStandardOutput();
        };
        QVERIFY(runOnce(environment).contains("A 1"));
        QVERIFY(runOnce(environment).contains("A 2"));

        QProcessEnvironment faulty = environment;
        faulty.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(HARRIER_LINK_FAULT));
        // The fault library comes before the sanitizer's runtime in a sanitizer build.
        faulty.insert(QStringLiteral("ASAN_OPTIONS"), environment.value(QStringLiteral("ASAN_OPTIONS")) +
                                                          QStringLiteral(":verify_asan_link_order=0"));
        const QByteArray failed = runOnce(faulty);
        QVERIFY2(failed.startsWith("loaded 2 2 2 2 2"), failed.constData());
        QVERIFY2(!failed.contains("N 3") && !failed.contains("F 3") && !failed.contains("A 3"),
                 failed.constData());

        const QDir config(home.filePath(QStringLiteral("Config")));
        for (const char* name : {"NorConfig.json", "FileConfig.json", "AlarmConfig.json"}) {
            const QString file = config.filePath(QLatin1String(name));
            QVERIFY2(QFile::exists(file), name);
            QVERIFY2(QFile::exists(file + QStringLiteral(".bak")), name);
        }
        QCOMPARE(config.entryList(QDir::Files | QDir::Hidden).size(), 6);
        QVERIFY(runOnce(environment).startsWith("loaded 2 2 2 2 2 start 3"));
    }
};

QTEST_GUILESS_MAIN(tst_SettingsKill)
#include "tst_SettingsKill.moc"
