// The settings history on real files: each way the settings change (the dialog's apply, a
// settings-file import, a restore at start) keeps the version before it; the newest 30 stay;
// damaged entries and those of a newer version are refused; no password is kept; a history
// that cannot be written never stops an apply; backups leave it out.
#include "../Backup/BackupTestSupport.h"
#include "PendingNotices.h"
#include "TestConfigPage.h"

#include <LxMessageNotify.h>
#include <LxSingleton.h>
#include <QRestoreAndBackup.h>
#include <QSystem.h>
#include <QSystemConfigDlg.h>
#include <SafeFileIO.h>
#include <SettingsAudit.h>
#include <SettingsHistory.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace BackupTest;
using SettingsHistory::Source;

namespace {

// The keys that Change() alters, in the order an entry reports them. The comparison is by list, so
// order counts, and a key added to Change() must be added here too.
const QStringList kChangedKeys{QStringLiteral("iJournalSaveDays"), QStringLiteral("strSMTPServer")};

QSystem* Store()
{
    return QSystem::GetInstance();
}

// The change every case makes: one key of the normal group and one of the alarm group.
void Change(SystemSettingsRecord* record)
{
    // Both values must differ from the 40 and "old.example.com" that init() stores, or the cases
    // with a change would have none to keep.
    record->iJournalSaveDays = 50;
    record->strSMTPServer = QStringLiteral("new.example.com");
}

// The owner may read and write, and also enter when it is a folder: 0600 for a file, 0700 for a
// folder. Qt reports the rights of the owner and of the current user as separate flags. The test
// owns what it creates, so both sets are expected.
QFileDevice::Permissions OwnerOnly(bool folder)
{
    QFileDevice::Permissions permissions =
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser;
    if (folder)
        permissions |= QFileDevice::ExeOwner | QFileDevice::ExeUser;
    return permissions;
}

// Picks the notices about the history out of all those caught by the spy. The third argument of
// the signal is the text, and the match is case-sensitive.
QStringList HistoryNotices(const QSignalSpy& spy)
{
    QStringList texts;
    for (const QList<QVariant>& notice : spy) {
        const QString text = notice.at(2).toString();
        if (text.contains(QLatin1String("settings history")))
            texts << text;
    }
    return texts;
}

} // namespace

// Each case runs on a fresh home folder with known settings stored in it, brings about a change or
// records one directly, and then looks at the entries through SettingsHistory as well as at the
// raw files. The store is a singleton shared by all cases, so init() has to put it back to known
// values.
class tst_SettingsHistory : public QObject
{
    Q_OBJECT

    QString m_base;
    // The home of the running case. Replacing it in init() destroys the previous object, which by
    // default removes that folder with its contents.
    std::unique_ptr<QTemporaryDir> m_home;

    QString Home(const QString& relative) const { return m_home->filePath(relative); }

    // A dialog of one test page whose save makes the change.
    static std::unique_ptr<QSystemConfigDlg> ChangingDialog(bool change)
    {
        // The table has a single page, so what the dialog saves is decided by this page's onSave
        // alone.
        const QVector<QSystemConfigPageEntry> table{
            {QStringLiteral("btnBasicSettings"), "Basic Settings", [change] {
                 auto* page = new TestConfigPage(QStringLiteral("btnBasicSettings"), nullptr);
                 // Without a change onSave stays unset, and the apply runs through with the store
                 // as it was.
                 if (change)
                     page->onSave = [] { Change(Store()); };
                 return page;
             }}};
        return std::make_unique<QSystemConfigDlg>(nullptr, table);
    }

    // True when the dialog reported exactly one save and the settings could then be loaded again.
    // The reload matters: the checks that follow see what reached the disk, not what was left in
    // memory.
    static bool Apply(QSystemConfigDlg* dialog)
    {
        QSignalSpy saved(dialog, &QSystemConfigDlg::SgnOnSaveSystemCfg);
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("btnApply")), Qt::LeftButton);
        return saved.count() == 1 && QSystem::GetInstance()->LoadConfing();
    }

    // The newest entry, its file read as JSON.
    static QJsonObject EntryObject(const SettingsHistory::Entry& entry)
    {
        // A file that is not JSON yields an empty object here, so looking up a key gives an
        // undefined value instead of a failure.
        return QJsonDocument::fromJson(ReadFile(entry.file)).object();
    }

private slots:
    void initTestCase()
    {
        // Read once, before init() points the same variable at the home of a single case. Read
        // later, it would nest each new home in the one before.
        m_base = qEnvironmentVariable("HARRIER_DESK_HOME");
        QVERIFY(QDir().mkpath(m_base));
    }

    // Every case on a home of its own, its settings stored.
    void init()
    {
        // The X characters of the template are replaced to make a unique name, so the cases do not
        // share a folder.
        m_home = std::make_unique<QTemporaryDir>(m_base + QStringLiteral("/case-XXXXXX"));
        QVERIFY(m_home->isValid());
        // Set before the store writes below, so that they go to this case's home.
        qputenv("HARRIER_DESK_HOME", m_home->path().toLocal8Bit());
        // The cast assigns just the record part of the singleton and puts its settings back to
        // their defaults. Whatever else the object has is left alone.
        static_cast<SystemSettingsRecord&>(*Store()) = SystemSettingsRecord();
        Store()->iJournalSaveDays = 40;
        Store()->strSMTPServer = QStringLiteral("old.example.com");
        // Held: in the credential store, or, where none is reached, in the settings file.
        Store()->strSMTPPassword = QStringLiteral("Plain-Held");
        // The settings must be on the disk and not just in memory, since the cases load them again
        // and expect the version before a change to be 40 and "old.example.com".
        QVERIFY(Store()->WriteNorConfig() && Store()->WriteFileConfig() && Store()->WriteAlarmConfig());
    }

    void cleanup() { DeletePendingNotices(); }

    // Each way runs once with a change and once without. The text in the way column is also what
    // the entry must give as its source, so it cannot be reworded freely.
    void eachWayKeepsTheVersionBefore_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<bool>("change");
        QTest::newRow("apply") << "apply" << true;
        QTest::newRow("import") << "import" << true;
        QTest::newRow("restore") << "restore" << true;
        QTest::newRow("apply, nothing changed") << "apply" << false;
        QTest::newRow("import, nothing changed") << "import" << false;
        QTest::newRow("restore, nothing changed") << "restore" << false;
    }

    void eachWayKeepsTheVersionBefore()
    {
        QFETCH(QString, way);
        QFETCH(bool, change);
        // A copy of the record part, taken before anything is changed, to compare with what the
        // history gives back.
        const SystemSettingsRecord before = *Store();
        if (way == QLatin1String("apply")) {
            auto dialog = ChangingDialog(change);
            QVERIFY(Apply(dialog.get()));
        } else {
            // A settings file holding the change, then the store as it is on the disk again.
            if (change)
                Change(Store());
            const QString file = Home(QStringLiteral("UserData/changed.sde"));
            QVERIFY(Store()->ExportSettingsFile(file));
            // Drops the change from memory again. It now exists in the exported file alone, so the
            // import or restore has to bring it in: the store goes from 50 back to 40 here and to
            // 50 again below.
            QVERIFY(Store()->LoadConfing());
            if (way == QLatin1String("import")) {
                QString reason;
                QStringList notes;
                QCOMPARE(QRestoreAndBackup::ImportAndApply(file, &reason, &notes), 0);
            } else {
                // The restore has two steps: the file is first put into the waiting folder, and
                // the staged import is then applied, as at a start.
                QVERIFY(QRestoreAndBackup::CopyImportWaitDir(file));
                QCOMPARE(QRestoreAndBackup::ApplyStagedImport(), 0);
            }
            QVERIFY(Store()->LoadConfing());
        }
        QCOMPARE(Store()->iJournalSaveDays, change ? 50 : 40);

        const QVector<SettingsHistory::Entry> entries = SettingsHistory::List();
        // An apply, import or restore that changes nothing must leave no entry, or empty steps
        // would push real versions out of the limited history.
        if (!change) {
            QVERIFY(entries.isEmpty());
            return;
        }
        QCOMPARE(entries.size(), 1);
        const SettingsHistory::Entry& entry = entries.first();
        QVERIFY(!entry.damaged);
        QCOMPARE(entry.source, way);
        QCOMPARE(entry.changedKeys, kChangedKeys);
        // An hour of slack is enough for a slow machine, while a local time stored as if it were
        // UTC would show in zones several hours away.
        QVERIFY(qAbs(entry.time.secsTo(QDateTime::currentDateTimeUtc())) < 3600);
        // For passwords the entry has just a yes or no. init() set the first one, so it is true;
        // the second was left at its default, so it is false. The password itself must not be
        // anywhere in the file.
        const QJsonObject held = EntryObject(entry).value(QStringLiteral("secretsHeld")).toObject();
        QCOMPARE(held.value(QStringLiteral("strSMTPPassword")), QJsonValue(true));
        QCOMPARE(held.value(QStringLiteral("strAttSMTPPassword")), QJsonValue(false));
        QVERIFY(!ReadFile(entry.file).contains("Plain-Held"));

        // Starts from the changed store on purpose: iJournalSaveDays is 50 here and must become
        // 40, which shows that Read() really fills in the old values.
        SystemSettingsRecord read = *Store();
        QVERIFY(SettingsHistory::Read(entry, &read));
        QCOMPARE(read.iJournalSaveDays, before.iJournalSaveDays);
        QCOMPARE(read.strSMTPServer, before.strSMTPServer);
        QCOMPARE(read.strSkin, before.strSkin);

        // The settings of a user are private, so neither the entry nor its folder may be open to
        // other accounts.
        QCOMPARE(QFile::permissions(entry.file), OwnerOnly(false));
        QCOMPARE(QFile::permissions(SettingsHistory::Folder()), OwnerOnly(true));
        QCOMPARE(SettingsHistory::Folder(), QDir::cleanPath(Home(QStringLiteral("Config/History"))));
    }

    void theNewest30Stay()
    {
        SystemSettingsRecord before = *Store();
        // Records three versions more than the depth. With a depth of 30, i runs from 1 to 33 and
        // stays below the 40 in the store, so each version differs from the current one.
        for (int i = 1; i <= SettingsHistory::kHistoryDepth + 3; ++i) {
            before.iJournalSaveDays = i;
            QVERIFY(SettingsHistory::Record(Source::Apply, before, *Store()));
        }
        const QVector<SettingsHistory::Entry> entries = SettingsHistory::List();
        QCOMPARE(entries.size(), SettingsHistory::kHistoryDepth);
        // Counts the files as well as the list, so that versions past the depth are shown to be
        // deleted and not merely left out of the listing.
        QCOMPARE(QDir(SettingsHistory::Folder()).entryList(QDir::Files).size(),
                 SettingsHistory::kHistoryDepth);
        SystemSettingsRecord read;
        QVERIFY(SettingsHistory::Read(entries.first(), &read));
        // The list begins with the oldest. Of 33 versions the first three are gone, so it starts
        // at 4 and ends at 33.
        QCOMPARE(read.iJournalSaveDays, 4);
        QVERIFY(SettingsHistory::Read(entries.last(), &read));
        QCOMPARE(read.iJournalSaveDays, SettingsHistory::kHistoryDepth + 3);
    }

    void aDamagedEntryIsListedAndRefused_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::newRow("not JSON") << "not JSON";
        QTest::newRow("cut off") << "cut off";
        QTest::newRow("no groups") << "no groups";
        QTest::newRow("a group missing") << "a group missing";
        QTest::newRow("unknown source") << "unknown source";
        QTest::newRow("no time") << "no time";
        QTest::newRow("a link to a good entry") << "link";
    }

    // Records one good entry, puts a damaged variant of it beside it, and expects both to be
    // listed but only the good one to be read.
    void aDamagedEntryIsListedAndRefused()
    {
        QFETCH(QString, damage);
        SystemSettingsRecord before = *Store();
        before.iJournalSaveDays = 7;
        QVERIFY(SettingsHistory::Record(Source::Apply, before, *Store()));
        const SettingsHistory::Entry good = SettingsHistory::List().value(0);
        const QByteArray bytes = ReadFile(good.file);
        QJsonObject object = EntryObject(good);
        // Named to sort last, as the newest.
        const QString damaged = SettingsHistory::Folder() + QStringLiteral("/29991231T235959999Z-000.json");
        // The link leads to an exact copy of the good entry outside the history folder. Its
        // contents are therefore in order, and it has to be refused for being a link.
        if (damage == QLatin1String("link")) {
            const QString outside = Home(QStringLiteral("UserData/entry.json"));
            WriteFile(outside, bytes);
            QVERIFY(QFile::link(outside, damaged));
        } else {
            // Stays empty in the rows that alter the parsed object. Those are turned into JSON
            // further down, while the first two rows supply bytes that are no longer valid JSON.
            QByteArray written;
            if (damage == QLatin1String("not JSON"))
                written = "settings";
            else if (damage == QLatin1String("cut off"))
                written = bytes.left(bytes.size() / 2);
            if (damage == QLatin1String("no groups"))
                object.remove(QStringLiteral("groups"));
            else if (damage == QLatin1String("a group missing")) {
                QJsonObject groups = object.value(QStringLiteral("groups")).toObject();
                groups.remove(QStringLiteral("AlarmConfig"));
                object.insert(QStringLiteral("groups"), groups);
            } else if (damage == QLatin1String("unknown source"))
                object.insert(QStringLiteral("source"), QStringLiteral("policy?"));
            else if (damage == QLatin1String("no time"))
                object.remove(QStringLiteral("time"));
            if (written.isEmpty())
                written = QJsonDocument(object).toJson();
            WriteFile(damaged, written);
        }

        const QVector<SettingsHistory::Entry> entries = SettingsHistory::List();
        QCOMPARE(entries.size(), 2);
        // The damaged entry must not hide the good one. Its far-future name puts it last.
        QVERIFY(!entries.first().damaged);
        QVERIFY(entries.last().damaged);
        QCOMPARE(entries.last().file, damaged);
        QVERIFY(SettingsHistory::ListAsJsonLines().split('\n').value(1).contains("\"damaged\":true"));

        SystemSettingsRecord read = *Store();
        QString reason;
        QVERIFY(!SettingsHistory::Read(entries.last(), &read, &reason));
        QVERIFY2(reason.contains(QLatin1String("damaged")), qPrintable(reason));
        // A refused read must leave the record as it was, here a copy of the store with 40 in it,
        // so a caller never ends up with half an entry.
        QCOMPARE(read.iJournalSaveDays, Store()->iJournalSaveDays);
        // The good entry can still be read with a damaged one beside it.
        QVERIFY(SettingsHistory::Read(entries.first(), &read));
        QCOMPARE(read.iJournalSaveDays, 7);
    }

    void anEntryOfANewerVersionIsRefused()
    {
        SystemSettingsRecord before = *Store();
        before.iJournalSaveDays = 7;
        QVERIFY(SettingsHistory::Record(Source::Import, before, *Store()));
        const SettingsHistory::Entry entry = SettingsHistory::List().value(0);
        QJsonObject object = EntryObject(entry);
        // Everything else in the entry stays as recorded, so the version number is the one reason
        // to refuse it.
        object.insert(QStringLiteral("settingsVersion"), SettingsHistory::kSettingsVersion + 1);
        WriteFile(entry.file, QJsonDocument(object).toJson());

        const SettingsHistory::Entry listed = SettingsHistory::List().value(0);
        // An entry of a newer version is not damaged: it is listed with its version, and only
        // reading it is refused, with a reason that says so.
        QVERIFY(!listed.damaged);
        QCOMPARE(listed.settingsVersion, SettingsHistory::kSettingsVersion + 1);
        SystemSettingsRecord read = *Store();
        QString reason;
        QVERIFY(!SettingsHistory::Read(listed, &read, &reason));
        QVERIFY2(reason.contains(QLatin1String("newer version")), qPrintable(reason));
        QCOMPARE(read.iJournalSaveDays, Store()->iJournalSaveDays);
    }

    // Passwords, those in the credential store and the language packages' in the file, are
    // never kept; whether one was held is.
    void noPasswordIsKept()
    {
        SystemSettingsRecord before = *Store();
        before.strSMTPPassword = QStringLiteral("Plain-Mail-Before");
        before.strLanguagePackagePassword = QStringLiteral("Plain-Package-Before");
        before.iJournalSaveDays = 7;
        // Both passwords differ between the two records, so they count as changed, and four
        // distinct texts can be searched for in the file.
        SystemSettingsRecord after = before;
        after.strSMTPPassword = QStringLiteral("Plain-Mail-After");
        after.strLanguagePackagePassword = QStringLiteral("Plain-Package-After");
        after.iJournalSaveDays = 8;
        QVERIFY(SettingsHistory::Record(Source::Apply, before, after));

        const SettingsHistory::Entry entry = SettingsHistory::List().value(0);
        const QByteArray bytes = ReadFile(entry.file);
        for (const char* secret :
             {"Plain-Mail-Before", "Plain-Package-Before", "Plain-Mail-After", "Plain-Package-After"}) {
            QVERIFY2(!bytes.contains(secret), secret);
            // Also catches a password that was merely encoded. The secret is given as the message,
            // so a failure names the one that was found.
            QVERIFY2(!bytes.contains(QByteArray(secret).toBase64()), secret);
        }
        // A changed password is reported by its key, without its value, and the keys come in
        // alphabetical order.
        QCOMPARE(entry.changedKeys,
                 (QStringList{"iJournalSaveDays", "strLanguagePackagePassword", "strSMTPPassword"}));
        const QJsonObject held = EntryObject(entry).value(QStringLiteral("secretsHeld")).toObject();
        QCOMPARE(held.value(QStringLiteral("strSMTPPassword")), QJsonValue(true));
        QCOMPARE(held.value(QStringLiteral("strAttSMTPPassword")), QJsonValue(false));

        // Read back, the passwords stay those of the record read into.
        SystemSettingsRecord read = after;
        // Reading into the newer record takes 8 back to 7, while both passwords keep their "After"
        // values, because the entry has none to offer.
        QVERIFY(SettingsHistory::Read(entry, &read));
        QCOMPARE(read.iJournalSaveDays, 7);
        QCOMPARE(read.strSMTPPassword, after.strSMTPPassword);
        QCOMPARE(read.strLanguagePackagePassword, after.strLanguagePackagePassword);
    }

    void aHistoryThatCannotBeWrittenNeverStopsAnApply()
    {
        // A plain file in the place of the folder keeps the folder from being created, so
        // recording fails in both applies below.
        WriteFile(SettingsHistory::Folder(), "a file where the folder goes");
        QSignalSpy notices(LxSingleton<LxMessageNotify>::Instance(), &LxMessageNotify::SignalNotified);
        auto dialog = ChangingDialog(true);
        QVERIFY(Apply(dialog.get()));
        QCOMPARE(Store()->iJournalSaveDays, 50);
        // The first apply left 50 in the store. Without this step the second would change nothing,
        // would have nothing to record, and the check for a single notice would prove little.
        Store()->iJournalSaveDays = 60;
        QVERIFY(Store()->WriteNorConfig());
        dialog = ChangingDialog(true);
        QVERIFY(Apply(dialog.get()));
        QCOMPARE(Store()->iJournalSaveDays, 50);
        // Two applies failed to record their version, but the user is told once.
        QCOMPARE(HistoryNotices(notices).size(), 1);
        QVERIFY(SettingsHistory::List().isEmpty());
    }

    void aBackupLeavesTheHistoryOut()
    {
        SystemSettingsRecord before = *Store();
        before.iJournalSaveDays = 7;
        QVERIFY(SettingsHistory::Record(Source::Apply, before, *Store()));
        // Makes sure there is a history to leave out. With none, the check at the end would pass
        // for any backup.
        QCOMPARE(SettingsHistory::List().size(), 1);
        const QString backup = Home(QStringLiteral("outside/data.dedata"));
        QVERIFY(QDir().mkpath(Home(QStringLiteral("outside"))));
        QCOMPARE(QRestoreAndBackup::BackupSystemData(backup), 0);
        QStringList paths;
        for (const ArchiveItem& item : ReadArchive(backup))
            paths << item.path;
        // The ordinary settings must be in the archive. Otherwise an empty one would satisfy the
        // loop below.
        QVERIFY2(paths.contains(QStringLiteral("Config/NorConfig.json")), qPrintable(paths.join(' ')));
        for (const QString& path : qAsConst(paths))
            QVERIFY2(!path.contains(QLatin1String("History")), qPrintable(path));
    }

    // A restore must never put an older audit log over the record of what happened since.
    void aBackupLeavesTheAuditLogOut()
    {
        SystemSettingsRecord before = *Store();
        before.iJournalSaveDays = 7;
        QVERIFY(SettingsAudit::Append(SettingsAudit::Source::Apply, before, *Store()));
        const QString log = SettingsAudit::LogPath();
        // Numbered files beside the log belong to it as well and must be left out too. The numbers
        // are not consecutive, so each must be recognised by its own name.
        WriteFile(log + QStringLiteral(".1"), "{}\n");
        WriteFile(log + QStringLiteral(".4"), "{}\n");
        // Beside it, what is not the audit log stays in the backup.
        WriteFile(QFileInfo(log).absolutePath() + QStringLiteral("/Client.log"), "kept");
        // This name merely ends like that of the audit log. It checks that the backup compares the
        // whole file name and not just its ending.
        WriteFile(QFileInfo(log).absolutePath() + QStringLiteral("/Old-SettingsAudit.jsonl"), "kept");
        const QString backup = Home(QStringLiteral("outside/data.dedata"));
        QVERIFY(QDir().mkpath(Home(QStringLiteral("outside"))));
        QCOMPARE(QRestoreAndBackup::BackupSystemData(backup), 0);
        QStringList paths;
        for (const ArchiveItem& item : ReadArchive(backup))
            paths << item.path;
        QVERIFY2(paths.contains(QStringLiteral("UserData/Log/Client.log")), qPrintable(paths.join(' ')));
        QVERIFY2(paths.contains(QStringLiteral("UserData/Log/Old-SettingsAudit.jsonl")),
                 qPrintable(paths.join(' ')));
        // The filter looks for the text anywhere in a path, so it also finds the names ending in
        // .1 and .4. The leading slash keeps Old-SettingsAudit.jsonl out of the match.
        QVERIFY2(paths.filter(QStringLiteral("/SettingsAudit.jsonl")).isEmpty(), qPrintable(paths.join(' ')));
    }

    void theShellPrintsTheHistory()
    {
        SystemSettingsRecord before = *Store();
        before.iJournalSaveDays = 7;
        QVERIFY(SettingsHistory::Record(Source::Restore, before, *Store()));
        // Sorts after the real entry, so the damaged one is expected on the second line of the
        // output.
        WriteFile(SettingsHistory::Folder() + QStringLiteral("/29991231T235959999Z-000.json"), "damaged");
        QProcess shell;
        // Runs as a process of its own and learns the home from its arguments, so it can show only
        // what lies on the disk and nothing of this test's memory.
        shell.start(QStringLiteral(HARRIER_SHELL_PATH),
                    {QStringLiteral("--home"), m_home->path(), QStringLiteral("--print-history")});
        QVERIFY(shell.waitForFinished(60000));
        // A damaged entry is part of the output and does not make the command fail.
        QCOMPARE(shell.exitCode(), 0);
        const QList<QByteArray> lines = shell.readAllStandardOutput().split('\n');
        // Two entries give three pieces: one line each, and the empty rest after the last line
        // break, which is checked at the end.
        QCOMPARE(lines.size(), 3);
        const QJsonObject first = QJsonDocument::fromJson(lines.at(0)).object();
        QCOMPARE(first.value(QStringLiteral("source")).toString(), QStringLiteral("restore"));
        QCOMPARE(first.value(QStringLiteral("changedKeys")).toArray().first().toString(),
                 QStringLiteral("iJournalSaveDays"));
        QVERIFY(!first.value(QStringLiteral("time")).toString().isEmpty());
        QCOMPARE(QJsonDocument::fromJson(lines.at(1)).object().value(QStringLiteral("damaged")),
                 QJsonValue(true));
        QVERIFY(lines.at(2).isEmpty());
    }
};

// Supplies main() with an application object for the dialogs, and runs the private slots as cases,
// with init() and cleanup() around each of them.
QTEST_MAIN(tst_SettingsHistory)
#include "tst_SettingsHistory.moc"
