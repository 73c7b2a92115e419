// Settings writes killed with SIGKILL at random moments: every file a fresh start loads is the
// version before or the version of the write that was cut off, never a torn or lost one.
// Imports killed at each of their file changes in turn: the next start loads the settings
// before or the imported ones as a whole, and what it says matches; the settings history and
// the audit log hold whole entries and lines after every kill.
// Backups killed at each of their file changes in turn: a complete backup under the chosen
// name or none, and the automatic backups already in the folder all kept; what a killed
// automatic backup left, the next one removes.
#include "QRestoreAndBackup.h"
#include "SettingsAudit.h"
#include "SettingsHistory.h"
#include "ShellRun.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <array>
#include <memory>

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

    // What the settings writer finds in a home, as a start loads it.
    static bool LoadedIn(const QString& home, Child* child)
    {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HARRIER_DESK_HOME"), home);
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral(HARRIER_KILL_WRITER), {QStringLiteral("--load")});
        return process.waitForFinished(60000) && process.exitCode() == 0 &&
               ParseLoaded(process.readAllStandardOutput(), child);
    }

    static bool WriteOnce(const QString& home)
    {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HARRIER_DESK_HOME"), home);
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral(HARRIER_KILL_WRITER), {QStringLiteral("--once")});
        return process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit &&
               process.exitCode() == 0;
    }

    static bool CopyTree(const QString& from, const QString& to)
    {
        if (!QDir().mkpath(to))
            return false;
        QDirIterator it(from, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            const QString target = to + QLatin1Char('/') + QDir(from).relativeFilePath(path);
            if (it.fileInfo().isDir() ? !QDir().mkpath(target) : !QFile::copy(path, target))
                return false;
        }
        return true;
    }

    static QProcessEnvironment KilledAt(const QString& home, int step)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(HARRIER_KILL_FAULT));
        environment.insert(QStringLiteral("ASAN_OPTIONS"), environment.value(QStringLiteral("ASAN_OPTIONS")) +
                                                               QStringLiteral(":verify_asan_link_order=0"));
        environment.insert(QStringLiteral("HARRIER_KILL_AT"), QString::number(step));
        environment.insert(QStringLiteral("HARRIER_KILL_UNDER"), home);
        return environment;
    }

    // What the settings history and the audit log of a home hold, and what of it is not whole:
    // a history file the history reads as damaged or does not list, an audit line that is no
    // JSON object or has no end.
    struct Pieces
    {
        int entries = 0;
        int lines = 0;
        QStringList torn;
    };

    static Pieces HistoryAndAudit(const QString& home)
    {
        Pieces pieces;
        const QByteArray testHome = qgetenv("HARRIER_DESK_HOME");
        qputenv("HARRIER_DESK_HOME", home.toLocal8Bit());
        const QVector<SettingsHistory::Entry> history = SettingsHistory::List();
        const QString historyFolder = SettingsHistory::Folder();
        const QString log = SettingsAudit::LogPath();
        qputenv("HARRIER_DESK_HOME", testHome);
        pieces.entries = history.size();
        for (const SettingsHistory::Entry& entry : history) {
            if (entry.damaged)
                pieces.torn << entry.file;
        }
        const QStringList files =
            QDir(historyFolder)
                .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        if (files.size() != history.size())
            pieces.torn << QStringLiteral("the history holds %1").arg(files.join(QLatin1Char(' ')));
        for (int i = 0; i < SettingsAudit::kKeptFiles; ++i) {
            QFile file(i == 0 ? log : log + QLatin1Char('.') + QString::number(i));
            if (!file.exists())
                continue;
            if (!file.open(QIODevice::ReadOnly)) {
                pieces.torn << file.fileName();
                continue;
            }
            const QByteArray bytes = file.readAll();
            if (!bytes.isEmpty() && !bytes.endsWith('\n'))
                pieces.torn << file.fileName() + QStringLiteral(": a line without its end");
            for (const QByteArray& line : bytes.split('\n')) {
                if (line.isEmpty())
                    continue;
                ++pieces.lines;
                if (!QJsonDocument::fromJson(line).isObject())
                    pieces.torn << file.fileName() + QStringLiteral(": ") + QString::fromUtf8(line);
            }
        }
        return pieces;
    }

#ifdef HARRIER_HOSTILE_CHILD
    // The backup helper with no file-size limit, in the given home; null when it did not end.
    static std::unique_ptr<QProcess> RunBackupChild(const QStringList& arguments, const QString& home,
                                                    QProcessEnvironment environment)
    {
        environment.insert(QStringLiteral("HARRIER_DESK_HOME"), home);
        auto child = std::make_unique<QProcess>();
        child->setProcessEnvironment(environment);
        child->start(QStringLiteral(HARRIER_HOSTILE_CHILD),
                     QStringList{QStringLiteral("1099511627776")} + arguments);
        if (!child->waitForFinished(120000))
            return nullptr;
        return child;
    }

    // The restore's own check: the file is staged as a data backup into a home of its own.
    static bool PassesRestoreCheck(const QString& file, const QString& checkHome)
    {
        const auto child = RunBackupChild({QStringLiteral("stage"), QStringLiteral("data"), file}, checkHome,
                                          QProcessEnvironment::systemEnvironment());
        const bool staged = child && child->exitStatus() == QProcess::NormalExit && child->exitCode() == 0;
        QDir(checkHome).removeRecursively();
        return staged;
    }
#endif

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

    void importKilledAtEveryStep_data()
    {
        QTest::addColumn<QString>("source"); // what is imported: "settings" (*.sde) or "backup"
        QTest::addColumn<bool>("atStart");   // staged before, put in place by a start; or --import-settings
        QTest::addColumn<bool>("undo");      // the start undoes an apply cut off half way
        QTest::newRow("--import-settings") << "settings" << false << false;
        QTest::newRow("settings file put in place at start") << "settings" << true << false;
        QTest::newRow("data backup put in place at start") << "backup" << true << false;
        QTest::newRow("cut-off apply undone at start") << "backup" << true << true;
        QTest::newRow("settings of a data backup put in place at start")
            << "backup settings" << true << false;
    }

    // Version 1 of every group is on the PC, version 2 is imported. Each round kills the
    // import right before its next file change (the last round is not cut off); then a
    // start runs as the operator's next one. It loads version 1 or 2 of all groups alike,
    // says the restore failed exactly when it went back to version 1 after a cut-off apply,
    // and leaves nothing in the import folder.
    void importKilledAtEveryStep()
    {
        QFETCH(QString, source);
        QFETCH(bool, atStart);
        QFETCH(bool, undo);
        QTemporaryDir work;
        QVERIFY(work.isValid());
        QString before = work.filePath(QStringLiteral("before"));
        const QString imported = work.filePath(QStringLiteral("imported"));
        QVERIFY(WriteOnce(before));
        QVERIFY(WriteOnce(imported) && WriteOnce(imported));
        QString file = work.filePath(QStringLiteral("imported.sde"));
        const ShellRun exported =
            RunClientShell({QStringLiteral("--home"), imported, QStringLiteral("--export-settings"), file});
        QVERIFY2(exported.exitCode == 0, qPrintable(exported.err));
        // Only the backup's settings are staged: its user data never reaches the PC.
        const bool settingsOnly = source == QLatin1String("backup settings");
        const QString userData = QStringLiteral("/UserData/backed-up.db");
        if (source.startsWith(QLatin1String("backup"))) {
            QDir().mkpath(imported + QStringLiteral("/UserData"));
            QFile data(imported + userData);
            QVERIFY(data.open(QIODevice::WriteOnly) && data.write("user data of the backup") > 0);
            data.close();
            file = work.filePath(QStringLiteral("imported.dedata"));
            qputenv("HARRIER_DESK_HOME", imported.toLocal8Bit());
            QCOMPARE(QRestoreAndBackup::BackupSystemData(file), 0);
        }
        if (atStart) {
            qputenv("HARRIER_DESK_HOME", before.toLocal8Bit());
            QString reason;
            QVERIFY2(QRestoreAndBackup::StageRestore(file, QRestoreAndBackup::DataHalf,
                                                     settingsOnly ? QRestoreAndBackup::RestoreSettingsOnly
                                                                  : QRestoreAndBackup::RestoreEverything,
                                                     QString(), &reason, nullptr),
                     qPrintable(reason));
        }
        const QString shot = work.filePath(QStringLiteral("shot.png"));
        const QStringList killedRun = atStart ? QStringList{QStringLiteral("--screenshot"), shot}
                                              : QStringList{QStringLiteral("--import-settings"), file};
        if (undo) {
            // The last kill point of the apply that leaves the groups mixed: the most to undo.
            QString halfWay;
            for (int step = 1; step < 5000; ++step) {
                const QString probe = work.filePath(QStringLiteral("probe-%1").arg(step));
                QVERIFY(CopyTree(before, probe));
                const ShellRun killed = RunClientShell(
                    QStringList{QStringLiteral("--home"), probe} + killedRun, KilledAt(probe, step));
                const auto raw = [&probe](const char* group, const char* key) {
                    QFile file(probe + QStringLiteral("/Config/") + QLatin1String(group));
                    return file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll())
                                                                .object()
                                                                .value(QLatin1String(key))
                                                                .toString()
                                                          : QString();
                };
                const QString normal = raw("NorConfig.json", "strAttSMTPServer");
                if (normal.isEmpty() || normal.mid(3) != raw("AlarmConfig.json", "strSMTPServer").mid(1)) {
                    if (!halfWay.isEmpty())
                        QDir(halfWay).removeRecursively();
                    halfWay = probe;
                } else {
                    QDir(probe).removeRecursively();
                }
                if (killed.exitCode != -1)
                    break;
            }
            QVERIFY(!halfWay.isEmpty());
            QVERIFY(QFileInfo::exists(halfWay + QStringLiteral("/Import/Data/applying")));
            before = halfWay;
        }
        const int endVersion = undo ? 1 : 2; // what a start that is not cut off ends with

        int rolledBack = 0;
        int step = 1;
        for (;; ++step) {
            QVERIFY2(step < 5000, "the import never ended");
            const QString home = work.filePath(QStringLiteral("round-%1").arg(step));
            QVERIFY(CopyTree(before, home));
            const ShellRun killed =
                RunClientShell(QStringList{QStringLiteral("--home"), home} + killedRun, KilledAt(home, step));
            const bool ended = killed.exitCode != -1;
            if (ended) {
                QVERIFY2(killed.exitCode == 0, qPrintable(killed.err));
                QVERIFY2(killed.err.contains(QStringLiteral("could not")) == undo, qPrintable(killed.err));
            }
            // The kill left no half history entry and no half audit line.
            const Pieces killedLeft = HistoryAndAudit(home);
            QVERIFY2(killedLeft.torn.isEmpty(),
                     qPrintable(QStringLiteral("killed at step %1: %2")
                                    .arg(step)
                                    .arg(killedLeft.torn.join(QLatin1String("; ")))));
            // What the next start must do: a slot under way is undone, a complete one applied.
            const QString slot = home + QStringLiteral("/Import/Data");
            const bool applied = QFileInfo::exists(slot + QStringLiteral("/applied"));
            const bool cutOff = !applied && QFileInfo::exists(slot + QStringLiteral("/applying"));
            const bool complete = QFileInfo::exists(slot + QStringLiteral("/import.json"));

            const ShellRun next =
                RunClientShell({QStringLiteral("--home"), home, QStringLiteral("--screenshot"), shot});
            const QString where = QStringLiteral("killed at step %1: %2").arg(step).arg(next.err);
            QVERIFY2(next.exitCode == 0, qPrintable(where));
            Child loaded;
            QVERIFY(LoadedIn(home, &loaded));
            const int version = loaded.loaded[Normal];
            QVERIFY2((version == 1 || version == 2) && loaded.loaded[File] == version &&
                         loaded.loaded[Alarm] == version,
                     qPrintable(QStringLiteral("%1; loaded %2 %3 %4")
                                    .arg(where)
                                    .arg(loaded.loaded[Normal])
                                    .arg(loaded.loaded[File])
                                    .arg(loaded.loaded[Alarm])));
            for (const char* name : {"NorConfig.json", "FileConfig.json", "AlarmConfig.json"})
                QVERIFY2(QFileInfo(home + QStringLiteral("/Config/") + QLatin1String(name)).isFile(), name);
            QVERIFY2(QFileInfo::exists(home + userData) ==
                         (source == QLatin1String("backup") && version == 2),
                     qPrintable(where));
            const bool toldFailed = next.err.contains(QStringLiteral("The restore could not be completed"));
            QVERIFY2(!next.err.contains(QStringLiteral("may be mixed")), qPrintable(where));
            if (cutOff) {
                QVERIFY2(toldFailed && version == 1, qPrintable(where));
                ++rolledBack;
            } else {
                QVERIFY2(!toldFailed, qPrintable(where));
                if (complete || ended)
                    QVERIFY2(version == endVersion, qPrintable(where));
            }
            const QStringList left =
                QDir(home + QStringLiteral("/Import"))
                    .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
            QVERIFY2(left.isEmpty(), qPrintable(where + left.join(QLatin1Char(' '))));
            // Whole again after the start that followed, and the finished import kept its version
            // and its audit line.
            const Pieces after = HistoryAndAudit(home);
            QVERIFY2(after.torn.isEmpty(), qPrintable(where + after.torn.join(QLatin1String("; "))));
            if (ended && !undo)
                QVERIFY2(after.entries > 0 && after.lines > 0, qPrintable(where));
            QDir(home).removeRecursively();
            if (ended)
                break;
        }
        QVERIFY(rolledBack > 0);
        qInfo("%d kill points, %d cut-off applies undone", step - 1, rolledBack);
    }

    void backupKilledAtEveryStep_data()
    {
        QTest::addColumn<bool>("automatic"); // the scheduler's run beside ten automatic backups
        QTest::addColumn<bool>("named");     // no unnamed files: the backup has a named temporary
        QTest::newRow("manual backup") << false << false;
        QTest::newRow("automatic backup beside ten good ones") << true << false;
        QTest::newRow("manual backup, named temporary") << false << true;
        QTest::newRow("automatic backup, named temporary") << true << true;
    }

    // Each round kills a backup right before its next file change in the backup folder (the
    // last round is not cut off). What it leaves: no file under the backup's name or one that
    // passes the restore check, every automatic backup that was there before still whole
    // (only a complete new one may push out the oldest), and no other backup file.
    void backupKilledAtEveryStep()
    {
#ifndef HARRIER_HOSTILE_CHILD
        QSKIP("the backup helper is built on Linux only");
#else
        QFETCH(bool, automatic);
        QFETCH(bool, named);
        QTemporaryDir work;
        QVERIFY(work.isValid());
        const QString home = work.filePath(QStringLiteral("home"));
        QVERIFY(WriteOnce(home));
        const QString good = work.filePath(QStringLiteral("good.dedata"));
        qputenv("HARRIER_DESK_HOME", home.toLocal8Bit());
        QCOMPARE(QRestoreAndBackup::BackupSystemData(good), 0);
        QFile goodFile(good);
        QVERIFY(goodFile.open(QIODevice::ReadOnly));
        const QByteArray goodBytes = goodFile.readAll();

        const QString folder = work.filePath(QStringLiteral("backups"));
        QStringList older; // oldest first
        if (automatic) {
            for (int day = 1; day <= 10; ++day)
                older
                    << QStringLiteral("AutoBackup_202601%1_080000.dedata").arg(day, 2, 10, QLatin1Char('0'));
        }
        const QString name =
            automatic ? QStringLiteral("AutoBackup_20260201_090000.dedata") : QStringLiteral("Manual.dedata");
        const QString target = folder + QLatin1Char('/') + name;
        const QStringList arguments =
            automatic ? QStringList{QStringLiteral("schedule"), folder, QStringLiteral("2026-02-01T09:00:00")}
                      : QStringList{QStringLiteral("write"), QStringLiteral("data"), target};
        const QRegularExpression temporary(
            QStringLiteral("^%1\\.[A-Za-z0-9]{6}$").arg(QRegularExpression::escape(name)));

        int completeAfterKill = 0;
        int leftTemporaries = 0;
        int step = 1;
        for (;; ++step) {
            QVERIFY2(step < 1000, "the backup never ended");
            QDir(folder).removeRecursively();
            QVERIFY(QDir().mkpath(folder));
            for (const QString& old : older)
                QVERIFY(QFile::copy(good, folder + QLatin1Char('/') + old));
            QProcessEnvironment environment = KilledAt(folder, step);
            if (named)
                environment.insert(QStringLiteral("HARRIER_KILL_NO_TMPFILE"), QStringLiteral("1"));
            const auto child = RunBackupChild(arguments, home, environment);
            QVERIFY(child);
            const bool ended = child->exitStatus() == QProcess::NormalExit;
            const QString where = QStringLiteral("killed at step %1: ").arg(step);
            if (ended)
                QVERIFY2(child->exitCode() == 0,
                         qPrintable(where + QString::fromLocal8Bit(child->readAllStandardError())));

            const QStringList left =
                QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
            const bool complete = left.contains(name);
            if (complete) {
                QVERIFY2(PassesRestoreCheck(target, work.filePath(QStringLiteral("check"))),
                         qPrintable(where + name));
                completeAfterKill += ended ? 0 : 1;
            }
            QVERIFY2(complete || !ended, qPrintable(where + QStringLiteral("no backup")));
            for (const QString& old : older) {
                // Only a complete new backup may push out one, the oldest.
                if (complete && old == older.first() && !left.contains(old))
                    continue;
                QVERIFY2(left.contains(old), qPrintable(where + old + QStringLiteral(" pushed out")));
                QFile kept(folder + QLatin1Char('/') + old);
                QVERIFY(kept.open(QIODevice::ReadOnly));
                QVERIFY2(kept.readAll() == goodBytes, qPrintable(where + old + QStringLiteral(" changed")));
            }
            if (ended && automatic)
                QVERIFY2(!left.contains(older.first()), qPrintable(where + QStringLiteral("eleven kept")));
            for (const QString& file : left) {
                if (file == name || older.contains(file))
                    continue;
                QVERIFY2(!ended && temporary.match(file).hasMatch(), qPrintable(where + file));
                QVERIFY2(QFileInfo(folder + QLatin1Char('/') + file).isFile(), qPrintable(where + file));
                ++leftTemporaries;
            }
            if (ended)
                break;
        }
        QVERIFY(step > 3);
        qInfo("%d kill points, %d kills after the backup took its name, %d left a temporary file", step - 1,
              completeAfterKill, leftTemporaries);
#endif
    }

    // The next automatic backup removes the temporary a killed one left, and nothing else that
    // looks like one: the other half's, a later run's, a link to elsewhere, the operator's file.
    void nextAutomaticBackupRemovesAKilledOnesTemporary()
    {
#ifndef HARRIER_HOSTILE_CHILD
        QSKIP("the backup helper is built on Linux only");
#else
        QTemporaryDir work;
        QVERIFY(work.isValid());
        const QString home = work.filePath(QStringLiteral("home"));
        QVERIFY(WriteOnce(home));
        const QString folder = work.filePath(QStringLiteral("backups"));
        QVERIFY(QDir().mkpath(folder));
        const QString cutOff = QStringLiteral("AutoBackup_20260201_090000.dedata");
        QStringList left;
        for (int step = 1; left.isEmpty(); ++step) {
            QVERIFY2(step < 100, "no kill left a temporary");
            QProcessEnvironment environment = KilledAt(folder, step);
            environment.insert(QStringLiteral("HARRIER_KILL_NO_TMPFILE"), QStringLiteral("1"));
            const auto child =
                RunBackupChild({QStringLiteral("schedule"), folder, QStringLiteral("2026-02-01T09:00:00")},
                               home, environment);
            QVERIFY(child && child->exitStatus() == QProcess::CrashExit);
            left = QDir(folder).entryList(QDir::Files | QDir::Hidden);
        }
        QCOMPARE(left.size(), 1);
        QVERIFY2(left.first().startsWith(cutOff + QLatin1Char('.')), qPrintable(left.first()));

        const QString outside = work.filePath(QStringLiteral("outside"));
        QFile outsideFile(outside);
        QVERIFY(outsideFile.open(QIODevice::WriteOnly) && outsideFile.write("kept") == 4);
        outsideFile.close();
        const QStringList others{QStringLiteral("AutoBackupPlatConfig_20260101_080000.dedata.abc123"),
                                 QStringLiteral("AutoBackup_20260301_080000.dedata.abc123"),
                                 QStringLiteral("notes.dedata.abc123")};
        for (const QString& other : others) {
            QFile file(folder + QLatin1Char('/') + other);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        const QString link = QStringLiteral("AutoBackup_20260101_080000.dedata.link01");
        QVERIFY(QFile::link(outside, folder + QLatin1Char('/') + link));

        const auto next =
            RunBackupChild({QStringLiteral("schedule"), folder, QStringLiteral("2026-02-02T09:00:00")}, home,
                           QProcessEnvironment::systemEnvironment());
        QVERIFY(next && next->exitStatus() == QProcess::NormalExit);
        QCOMPARE(next->exitCode(), 0);
        QStringList expected =
            others + QStringList{link, QStringLiteral("AutoBackup_20260202_090000.dedata")};
        expected.sort();
        QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                        QDir::Name),
                 expected);
        QVERIFY(QFileInfo(folder + QLatin1Char('/') + link).isSymLink());
        QVERIFY(outsideFile.open(QIODevice::ReadOnly));
        QCOMPARE(outsideFile.readAll(), QByteArray("kept"));
#endif
    }
};

QTEST_GUILESS_MAIN(tst_SettingsKill)
#include "tst_SettingsKill.moc"
