/*
 * Checks the settings audit log from the comparison of two records down to what the shell prints.
 * Most tests append entries, directly or through an import or restore, then read them back with
 * LastEntries or as raw bytes. They share one log on disk, so init() removes the Log folder before
 * each test row and the tests can count entries from zero. A slot ending in _data fills the table
 * from which the test of the same name fetches its row.
 */
#include "OperatorNotice.h"
#include "QRestoreAndBackup.h"
#include "QSystem.h"
#include "SettingsAudit.h"
#include "SettingsDeclarations.h"
#include "ShellRun.h"
#include "StagedImport.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

#include <pwd.h>
#include <unistd.h>

namespace {

// Filled by Receive and not cleared anywhere here, so the count in unwritableLogToldOnce holds
// only while that test alone installs the receiver.
QStringList g_told;

void Receive(const QString& text)
{
    g_told << text;
}

const SettingDeclaration& Declaration(const QString& key)
{
    // Static because the function returns a reference into this vector; a local one would be gone
    // when the caller uses it. An unknown key ends the whole run through qFatal, so callers need
    // no check.
    static const QVector<SettingDeclaration> declarations = SettingsDeclarations();
    for (const SettingDeclaration& declaration : declarations) {
        if (declaration.key == key)
            return declaration;
    }
    qFatal("no setting %s", qPrintable(key));
}

void Set(SystemSettingsRecord& record, const QString& key, const QVariant& value)
{
    SetSettingValue(Declaration(key), record, value);
}

// A file that can't be opened gives the same empty bytes as an empty file. Callers that must tell
// the two apart check for existence first, as exportWith does.
QByteArray Contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Creates the parent folder before opening, which matters for the log because init() has removed
// its folder. What the file held before is replaced.
bool Write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return QDir().mkpath(QFileInfo(path).absolutePath()) && file.open(QIODevice::WriteOnly) &&
           file.write(bytes) == bytes.size();
}

// An entry without a source gives an empty string, so the list stays as long as the entries and a
// bad one shows up in the comparison.
QStringList SourcesOf(const QVector<QJsonObject>& entries)
{
    QStringList sources;
    for (const QJsonObject& entry : entries)
        sources << entry.value("source").toString();
    return sources;
}

// One apply changing one number, logged under source.
bool AppendOne(SettingsAudit::Source source, int value)
{
    // The record before is a default one, so value must differ from the default iLocalRecordTime.
    // With equal records nothing would be logged.
    SystemSettingsRecord after;
    after.iLocalRecordTime = value;
    return SettingsAudit::Append(source, SystemSettingsRecord(), after);
}

} // namespace

class tst_SettingsAudit : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void changesFromTheDeclarations_data();
    void changesFromTheDeclarations();
    void oneLinePerApply_data();
    void oneLinePerApply();
    void rotatesAtOneMiBKeepingFive_data();
    void rotatesAtOneMiBKeepingFive();
    void tornLastLineIsSkipped();
    void unwritableLogToldOnce();
    void importAndRestoreAreLogged();
    void printAuditOfTheShell_data();
    void printAuditOfTheShell();
};

void tst_SettingsAudit::init()
{
    QVERIFY(QDir(QGetUserDataDirPath() + "Log").removeRecursively());
}

void tst_SettingsAudit::changesFromTheDeclarations_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QByteArray>("change"); // as the log writes it, empty for none

    // The expected text has its keys in alphabetical order, since QJsonObject sorts them; a new
    // field must be placed accordingly.
    QTest::newRow("bool") << "bTimingClear" << QVariant(true)
                          << QByteArray(
                                 R"({"group":"NorConfig","key":"bTimingClear","new":true,"old":false})");
    // The old number is read from a default record, so a changed default doesn't break this row.
    QTest::newRow("number") << "iLocalRecordTime" << QVariant(45)
                            << QByteArray(
                                   R"({"group":"NorConfig","key":"iLocalRecordTime","new":45,"old":)") +
                                   QByteArray::number(SystemSettingsRecord().iLocalRecordTime) + '}';
    QTest::newRow("text")
        << "strSMTPServer" << QVariant("mail.example.com")
        << QByteArray(R"({"group":"AlarmConfig","key":"strSMTPServer","new":"mail.example.com","old":""})");
    // The default of this list reads as one empty string, hence [""] and not [].
    QTest::newRow("list") << "lstAttSMTPReceivers" << QVariant(QStringList{"a@example.com", "b@example.com"})
                          << QByteArray(R"({"group":"NorConfig","key":"lstAttSMTPReceivers",)"
                                        R"("new":["a@example.com","b@example.com"],"old":[""]})");
    // For a secret neither the old nor the new value may appear, only the fact that it changed.
    QTest::newRow("secret") << "strSMTPPassword" << QVariant("hunter2")
                            << QByteArray(
                                   R"({"group":"AlarmConfig","key":"strSMTPPassword","value":"changed"})");
    QTest::newRow("file-only secret")
        << "strRSBOXPassword" << QVariant("hunter2")
        << QByteArray(R"({"group":"NorConfig","key":"strRSBOXPassword","value":"changed"})");
    // Writing the default again leaves both records equal, so the change list must be empty.
    QTest::newRow("set to the value it had")
        << "iLocalRecordTime" << QVariant(SystemSettingsRecord().iLocalRecordTime) << QByteArray();
}

void tst_SettingsAudit::changesFromTheDeclarations()
{
    QFETCH(QString, key);
    QFETCH(QVariant, value);
    QFETCH(QByteArray, change);
    const SystemSettingsRecord before;
    SystemSettingsRecord after;
    Set(after, key, value);

    const QJsonArray changes = SettingsAudit::Changes(before, after);

    // Comparing compact bytes pins the exact form: one change is its object in brackets, none is
    // [].
    QCOMPARE(QJsonDocument(changes).toJson(QJsonDocument::Compact),
             change.isEmpty() ? QByteArray("[]") : '[' + change + ']');
}

void tst_SettingsAudit::oneLinePerApply_data()
{
    QTest::addColumn<int>("source");
    QTest::addColumn<QString>("name");
    // The enum travels as an int, which QFETCH handles without registering a type, and is cast
    // back in the test.
    QTest::newRow("apply") << int(SettingsAudit::Source::Apply) << "apply";
    QTest::newRow("import") << int(SettingsAudit::Source::Import) << "import";
    QTest::newRow("restore") << int(SettingsAudit::Source::Restore) << "restore";
}

void tst_SettingsAudit::oneLinePerApply()
{
    QFETCH(int, source);
    QFETCH(QString, name);
    const SystemSettingsRecord before;
    SystemSettingsRecord after;
    after.bTimingClear = true;
    after.strSMTPServer = QStringLiteral("mail.example.com");
    after.strSMTPPassword = QStringLiteral("hunter2");
    // One second of slack keeps the lower bound true even if a logged time were cut to whole
    // seconds: from 12:00:00.700 the bound is 11:59:59.700, still before 12:00:00.000.
    const QDateTime start = QDateTime::currentDateTimeUtc().addSecs(-1);

    QVERIFY(SettingsAudit::Append(SettingsAudit::Source(source), before, after));
    QVERIFY(SettingsAudit::Append(SettingsAudit::Source(source), after, after)); // nothing changed
    QVERIFY(SettingsAudit::Append(SettingsAudit::Source(source), after, before));

    const QByteArray log = Contents(SettingsAudit::LogPath());
    // Three appends succeed but only two differ in anything, so two lines are expected.
    QCOMPARE(log.count('\n'), 2);
    QVERIFY(log.endsWith('\n'));
    QVERIFY(!log.contains("hunter2"));
    // The mask covers Qt's four permission digits: owner, current user, group and others. The
    // owner runs the test, so owner and user both show read and write, while group and others must
    // have nothing.
    QCOMPARE(QFileInfo(SettingsAudit::LogPath()).permissions() & 0x7777,
             QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser |
                 QFileDevice::WriteUser);
    const QVector<QJsonObject> entries = SettingsAudit::LastEntries(10);
    QCOMPARE(entries.size(), 2);
    for (const QJsonObject& entry : entries) {
        QCOMPARE(entry.value("source").toString(), name);
        QCOMPARE(entry.value("user").toString(), QString::fromLocal8Bit(getpwuid(geteuid())->pw_name));
        const QDateTime time = QDateTime::fromString(entry.value("time").toString(), Qt::ISODateWithMs);
        // Holds only if the logged text carries its UTC mark; without one it would be parsed as
        // local time.
        QCOMPARE(time.timeSpec(), Qt::UTC);
        QVERIFY(time >= start && time <= QDateTime::currentDateTimeUtc());
        QCOMPARE(entry.value("changes").toArray().size(), 3);
    }
    // Entries come back oldest first, and the second apply is the reverse of the first, with old
    // and new exchanged.
    QCOMPARE(entries.at(0).value("changes").toArray(), SettingsAudit::Changes(before, after));
    QCOMPARE(entries.at(1).value("changes").toArray(), SettingsAudit::Changes(after, before));
}

void tst_SettingsAudit::rotatesAtOneMiBKeepingFive_data()
{
    QTest::addColumn<int>("filled"); // bytes in the log before the append
    QTest::addColumn<bool>("rotated");
    QTest::newRow("well below") << 1000 << false;
    // 4096 bytes of room are plenty for the one short entry AppendOne writes.
    QTest::newRow("the line still fits") << int(SettingsAudit::kRotateBytes) - 4096 << false;
    // 16 bytes of room are fewer than the entry's time alone needs, so the append has to rotate
    // first.
    QTest::newRow("the line goes past 1 MiB") << int(SettingsAudit::kRotateBytes) - 16 << true;
}

void tst_SettingsAudit::rotatesAtOneMiBKeepingFive()
{
    QFETCH(int, filled);
    QFETCH(bool, rotated);
    const QString log = SettingsAudit::LogPath();
    // Older files each holding one entry naming their number; the log filled with one long line.
    for (int i = 1; i < SettingsAudit::kKeptFiles; ++i) {
        // kKeptFiles counts the log itself: with five, the loop writes .1 to .4 beside it.
        QVERIFY(
            Write(log + '.' + QString::number(i),
                  QJsonDocument(QJsonObject{{"source", QString::number(i)}}).toJson(QJsonDocument::Compact) +
                      '\n'));
    }
    const QByteArray head = R"({"source":"0","pad":")";
    // The 3 stands for the closing quote, brace and newline. For filled = 1000 the head takes 21
    // bytes and the padding 976, which makes exactly 1000.
    QVERIFY(Write(log, head + QByteArray(filled - head.size() - 3, 'x') + "\"}\n"));

    QVERIFY(AppendOne(SettingsAudit::Source::Apply, 45));

    // On rotation each file moves up one number: the entry "4" drops out, "0" goes to .1 and the
    // new log holds only "apply". Without it the log holds both "0" and "apply", so six entries
    // remain.
    const QStringList expected =
        rotated ? QStringList{"3", "2", "1", "0", "apply"} : QStringList{"4", "3", "2", "1", "0", "apply"};
    QCOMPARE(SourcesOf(SettingsAudit::LastEntries(10)), expected);
    QCOMPARE(QFileInfo::exists(log + '.' + QString::number(SettingsAudit::kKeptFiles)), false);
    QCOMPARE(Contents(log).count('\n'), rotated ? 1 : 2);
    QVERIFY(QFileInfo(log).size() <= SettingsAudit::kRotateBytes);
    // The last entries are taken from the newest files first.
    QCOMPARE(SourcesOf(SettingsAudit::LastEntries(2)), QStringList({"0", "apply"}));
}

void tst_SettingsAudit::tornLastLineIsSkipped()
{
    QVERIFY(AppendOne(SettingsAudit::Source::Apply, 45));
    const QByteArray whole = Contents(SettingsAudit::LogPath());
    // A second line cut off half way, as a kill during its write would leave it.
    QFile file(SettingsAudit::LogPath());
    QVERIFY(file.open(QIODevice::Append));
    // Half of the line has neither its closing brace nor a newline, so it can't be parsed as an
    // entry.
    QVERIFY(file.write(whole.left(whole.size() / 2)) > 0);
    file.close();
    QCOMPARE(SettingsAudit::LastEntries(10).size(), 1);

    // If this entry were joined to the fragment, the two would form one unreadable line and the
    // import would be lost.
    QVERIFY(AppendOne(SettingsAudit::Source::Import, 46));

    // The next line starts on a line of its own.
    QCOMPARE(SourcesOf(SettingsAudit::LastEntries(10)), QStringList({"apply", "import"}));
}

void tst_SettingsAudit::unwritableLogToldOnce()
{
    OperatorNotice::SetReceiver(Receive);
    // A folder where the log should be: nothing can be appended.
    QVERIFY(QDir().mkpath(SettingsAudit::LogPath()));

    QVERIFY(!AppendOne(SettingsAudit::Source::Apply, 45));
    QVERIFY(!AppendOne(SettingsAudit::Source::Apply, 46));
    // Runs pending events while the receiver is still set, so a queued notice is counted too.
    QCoreApplication::processEvents();

    OperatorNotice::SetReceiver(nullptr);
    // Two appends failed, yet the operator is told once.
    QCOMPARE(g_told.size(), 1);
    QVERIFY(g_told.first().contains(QDir::toNativeSeparators(SettingsAudit::LogPath())));
}

void tst_SettingsAudit::importAndRestoreAreLogged()
{
    // Settings files that differ from the files in place in one setting, written by the real
    // shell from a settings file put there for a moment.
    const int was = SystemSettingsRecord().iLocalRecordTime;
    const QString settings = QSystem::SettingsFilePath("NorConfig");
    const QString file = QDir(QGetUserDataDirPath()).filePath("settings.sde");
    const auto exportWith = [&](int seconds) {
        // Remembered apart from the contents, so that a file that wasn't there is removed again
        // afterwards and not left behind empty.
        const bool existed = QFileInfo::exists(settings);
        const QByteArray kept = Contents(settings);
        const QByteArray stored = "{\"iLocalRecordTime\": " + QByteArray::number(seconds) + '}';
        const ShellRun run =
            Write(settings, stored) ? RunClientShell({"--export-settings", file}) : ShellRun();
        return run.exitCode == 0 && (existed ? Write(settings, kept) : QFile::remove(settings));
    };

    QVERIFY(exportWith(45));
    QString reason;
    QStringList notes;
    QCOMPARE(QRestoreAndBackup::ImportAndApply(file, &reason, &notes),
             int(QRestoreAndBackup::RestoreApplied));

    // The import has left 45 in place, so this second file again differs in one setting.
    QVERIFY(exportWith(46));
    // A restore whose files cannot be put in place is rolled back, and logs nothing.
    QVERIFY(QRestoreAndBackup::CopyImportWaitDir(file));
    StagedImport::SetStepCheck([](const QString&) { return false; });
    // Each call covers one message and fails the test if none arrives, so the rollback must warn
    // twice.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Restore: .*"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Restore: .*"));
    const int rolledBack = QRestoreAndBackup::ApplyStagedImport();
    // Reset before the comparisons, because a failing QCOMPARE leaves the function and the
    // refusing check would stay on for later restores.
    StagedImport::SetStepCheck({});
    QCOMPARE(rolledBack, int(QRestoreAndBackup::RestoreRolledBack));
    QCOMPARE(SettingsAudit::LastEntries(10).size(), 1);
    QVERIFY(QRestoreAndBackup::CopyImportWaitDir(file));
    QCOMPARE(QRestoreAndBackup::ApplyStagedImport(), int(QRestoreAndBackup::RestoreApplied));
    // Nothing staged: nothing logged.
    QCOMPARE(QRestoreAndBackup::ApplyStagedImport(), int(QRestoreAndBackup::RestoreApplied));

    const QVector<QJsonObject> entries = SettingsAudit::LastEntries(10);
    // The apply with nothing staged also returned RestoreApplied, so only the number of entries
    // shows that it logged nothing.
    QCOMPARE(SourcesOf(entries), QStringList({"import", "restore"}));
    const QJsonObject imported{
        {"group", "NorConfig"}, {"key", "iLocalRecordTime"}, {"new", 45}, {"old", was}};
    QCOMPARE(entries.at(0).value("changes").toArray(), QJsonArray({imported}));
    // The old value 45 also shows that the rolled back restore left the imported setting alone.
    const QJsonObject restored{{"group", "NorConfig"}, {"key", "iLocalRecordTime"}, {"new", 46}, {"old", 45}};
    QCOMPARE(entries.at(1).value("changes").toArray(), QJsonArray({restored}));
}

void tst_SettingsAudit::printAuditOfTheShell_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QStringList>("printed"); // the values of the entries printed
    QStringList all;
    for (int i = 1; i <= 12; ++i)
        all << QString::number(i);
    QTest::newRow("last 3") << QStringList{"--print-audit", "3"} << 0 << QStringList{"10", "11", "12"};
    QTest::newRow("more than there are") << QStringList{"--print-audit", "50"} << 0 << all;
    // mid(2) drops "1" and "2", which leaves the ten values 3 to 12.
    QTest::newRow("without N: the last 10") << QStringList{"--print-audit"} << 0 << QStringList(all.mid(2));
    QTest::newRow("zero") << QStringList{"--print-audit", "0"} << 2 << QStringList{};
    QTest::newRow("no number") << QStringList{"--print-audit", "x"} << 2 << QStringList{};
    QTest::newRow("N without the option") << QStringList{"3"} << 2 << QStringList{};
}

void tst_SettingsAudit::printAuditOfTheShell()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QStringList, printed);
    for (int i = 1; i <= 12; ++i)
        QVERIFY(AppendOne(SettingsAudit::Source::Apply, i));

    const ShellRun run = RunClientShell(arguments);

    QCOMPARE(run.exitCode, exitCode);
    QStringList values;
    const QStringList lines = run.out.split('\n', Qt::SkipEmptyParts);
    for (const QString& line : lines) {
        const QJsonObject entry = QJsonDocument::fromJson(line.toUtf8()).object();
        // A line that isn't an entry turns into "0", so stray output fails the comparison, also in
        // the rows that expect nothing printed.
        values << QString::number(entry.value("changes").toArray().at(0).toObject().value("new").toInt());
    }
    QCOMPARE(values, printed);
}

// Runs the tests under a QCoreApplication, so no display is needed. The moc file is included below
// because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(tst_SettingsAudit)
#include "tst_SettingsAudit.moc"
