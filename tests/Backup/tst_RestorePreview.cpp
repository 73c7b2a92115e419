// What a restore would change, told before anything is staged, and restores of only the
// settings: real backups made by the library, real settings files, staged and put in place.
#include "BackupTestSupport.h"
#include "QRestoreAndBackup.h"
#include "QSystem.h"
#include "RestorePreview.h"
#include "StagedImport.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>

#include <memory>

using namespace BackupTest;
using BackupLayout::Half;

namespace {

// Builds the value MakeClient() stores as the mail password in AlarmConfig.json. The preview test
// searches its output for this base64 form as well as the plain text, since either one would give
// the password away.
QString Fallback(const char* secret)
{
    return QString::fromLatin1(QByteArray(secret).toBase64());
}

} // namespace

// Tests mostly follow one pattern: MakeClient() writes the state to back up, DataBackup() packs
// it, and a second MakeClient() with other values turns the same files into "this PC now". In a
// preview, "old" is then the second state and "new" the first.
class tst_RestorePreview : public QObject
{
    Q_OBJECT

private:
    // Replaced by init() before each test and each data row. Replacing it deletes the previous
    // folder with everything in it, so no test sees files of another.
    std::unique_ptr<QTemporaryDir> m_home;
    // Where backups and exported files are written. It lies inside the temporary home despite its
    // name, so comparisons of the whole home have to leave it out.
    QString m_outside;

    QString Home(const QString& relative) const { return m_home->filePath(relative); }

    // The settings, a password among them, user configuration and user data as a PC has them.
    void MakeClient(int journalDays, const QString& mailPassword)
    {
        // The day count goes into NorConfig.json, layout.ini and client.db alike, so the content
        // of each tells which call wrote it. The language stays 1 in each call and serves as the
        // setting that must not be reported as changed.
        WriteFile(Home("Config/NorConfig.json"),
                  QJsonDocument(QJsonObject{{"iJournalSaveDays", journalDays}, {"iLanguageID", 1}}).toJson());
        // The server name is the same in each call, so between two calls only the password can
        // make this file differ.
        WriteFile(Home("Config/AlarmConfig.json"),
                  QJsonDocument(QJsonObject{{"strSMTPServer", "smtp.test"},
                                            {"strSMTPPasswordInStore", false},
                                            {"strSMTPPasswordFallback", Fallback(qPrintable(mailPassword))}})
                      .toJson());
        // All three settings files on disk, so that the backup takes none from the store.
        WriteFile(Home("Config/FileConfig.json"), "{}");
        // User configuration and user data carry the number too: after MakeClient(40, ...) and
        // MakeClient(90, ...), "split=40" on disk can only have come from the backup.
        WriteFile(Home("UserConfig/Views/layout.ini"), "split=" + QByteArray::number(journalDays));
        WriteFile(Home("UserData/client.db"), "client data " + QByteArray::number(journalDays));
    }

    // Returns the path of the new backup, or an empty string if the library reports an error. The
    // name is the same on each call, so a test that needs two backups has to move the first away
    // before it makes the second.
    QString DataBackup()
    {
        const QString file = m_outside + QStringLiteral("/data.dedata");
        if (QRestoreAndBackup::BackupSystemData(file) != 0)
            return QString();
        return file;
    }

    // A failed preview comes back as an empty object, with the cause in the reason. Tests can
    // therefore check for refusal and success alike with isEmpty().
    static QJsonObject Preview(const QString& file, QRestoreAndBackup::BackupHalf half, QString* reason)
    {
        QJsonObject preview;
        if (!QRestoreAndBackup::PreviewRestore(file, half, QString(), &preview, reason))
            return QJsonObject();
        return preview;
    }

    // Finds the entry for a setting in the "changes" list, or in another list such as "managed".
    // An empty result means the setting is not listed; a list missing from the preview reads as an
    // empty array and gives the same answer.
    static QJsonObject ChangeOf(const QJsonObject& preview, const QString& key, const char* list = "changes")
    {
        for (const QJsonValue& value : preview.value(QLatin1String(list)).toArray()) {
            if (value.toObject().value("key").toString() == key)
                return value.toObject();
        }
        return QJsonObject();
    }

    // Reads the paths from the description a staged import leaves in its slot, so a test can see
    // what was chosen before it is applied. The slot must still be there: after an apply it is
    // gone.
    QStringList StagedEntries() const
    {
        QStringList paths;
        const QJsonObject description =
            QJsonDocument::fromJson(ReadFile(Home("Import/Data/import.json"))).object();
        for (const QJsonValue& entry : description.value("entries").toArray())
            paths << entry.toObject().value("path").toString();
        return paths;
    }

private slots:
    // Qt Test calls this once, before the first test, whereas init() runs again for each test and
    // each data row.
    void initTestCase() { LoadedStore(); }

    // The environment variable and the store are shared by the whole process, so both must be
    // pointed at the new home each time. Otherwise a test would work on the folder that reset()
    // has just deleted.
    void init()
    {
        m_home.reset(new QTemporaryDir);
        QVERIFY(m_home->isValid());
        qputenv("HARRIER_DESK_HOME", m_home->path().toLocal8Bit());
        m_outside = Home("outside");
        QDir().mkpath(m_outside);
        ResetStore();
        QSystem* store = QSystem::GetInstance();
        // Set after ResetStore(), so that nothing the reset does to the store can replace these
        // paths.
        store->strBackupPath = Home("UserData/Backup");
        store->strPlatConfigBackupPath = Home("UserData/BackupPlatConfig");
        store->strRecordPath = Home("UserData/Records");
    }

    // Runs after a failed test as well. The check installed by settingsOnlyApplyCutOffIsUndone()
    // refers to that test's local variables; left in place, a later apply would call it after they
    // are gone.
    void cleanup() { StagedImport::SetAfterStepCheck({}); }

    // The facts of the manifest, and each setting that differs from this PC's, a password
    // only as changed; the file is checked and nothing is staged.
    void previewListsFactsAndChanges_data()
    {
        QTest::addColumn<QString>("passwordNow");
        QTest::addColumn<bool>("passwordChanges");
        // The backup is made with "mail-secret" in both rows; this column is the password the PC
        // has when the preview is taken.
        QTest::newRow("password changed since") << "newer-secret" << true;
        QTest::newRow("password as in the backup") << "mail-secret" << false;
    }

    void previewListsFactsAndChanges()
    {
        QFETCH(QString, passwordNow);
        QFETCH(bool, passwordChanges);
        MakeClient(40, QStringLiteral("mail-secret"));
        const QString file = DataBackup();
        QVERIFY(!file.isEmpty());
        // From here the PC has 90 days and the backup 40, so the preview must say old 90, new 40.
        MakeClient(90, passwordNow);

        QString reason;
        const QDateTime made = QDateTime::currentDateTimeUtc();
        const QJsonObject preview = Preview(file, QRestoreAndBackup::DataHalf, &reason);
        QVERIFY2(!preview.isEmpty(), qPrintable(reason));
        QCOMPARE(preview.value("half").toString(), QStringLiteral("data"));
        QCOMPARE(preview.value("kind").toString(), QStringLiteral("backup"));
        QVERIFY(!preview.value("clientVersion").toString().isEmpty());
        // The time is taken after the backup was made, so the two differ by however long that
        // took. Ten minutes leaves ample room for a slow machine.
        QVERIFY(qAbs(QDateTime::fromString(preview.value("created").toString(), Qt::ISODate).secsTo(made)) <
                600);
        // NorConfig, AlarmConfig, FileConfig, layout.ini, client.db
        QCOMPARE(preview.value("files").toInt(), 5);

        const QJsonObject days = ChangeOf(preview, "iJournalSaveDays");
        QCOMPARE(days.value("old").toInt(), 90);
        QCOMPARE(days.value("new").toInt(), 40);
        QVERIFY(ChangeOf(preview, "iLanguageID").isEmpty());
        QVERIFY(ChangeOf(preview, "strSMTPServer").isEmpty());
        // The file stores the password in two fields, a flag and the fallback text, but the
        // preview reports it under this one name.
        const QJsonObject password = ChangeOf(preview, "strSMTPPassword");
        QCOMPARE(!password.isEmpty(), passwordChanges);
        if (passwordChanges) {
            QCOMPARE(password.value("value").toString(), QStringLiteral("changed"));
            QVERIFY(!password.contains("old") && !password.contains("new"));
        }
        // Searches the whole preview as text, not just the password's entry, so a password that
        // slipped into another field is found too. Both the backup's and this PC's are looked for.
        const QByteArray text = QJsonDocument(preview).toJson();
        QVERIFY(!text.contains("mail-secret") && !text.contains(Fallback("mail-secret").toLatin1()));
        QVERIFY(!text.contains(passwordNow.toUtf8()) &&
                !text.contains(Fallback(qPrintable(passwordNow)).toLatin1()));

        QVERIFY(Snapshot(Home("Import")).isEmpty());
        QVERIFY(!StagedImport::HasStaged());
    }

    // A setting an administrator manages is listed apart, the backup's value beside this PC's,
    // and is not among the changes: the restore leaves it as it is.
    void previewListsManagedSettingsApart()
    {
        MakeClient(40, QStringLiteral("mail-secret"));
        const QString file = DataBackup();
        QVERIFY(!file.isEmpty());
        MakeClient(90, QStringLiteral("mail-secret"));
        const QString policies = qEnvironmentVariable("HARRIER_DESK_POLICY_DIR");
        // With an empty folder name the policy would be written to "/managed" at the root of the
        // file system, so the test stops here instead.
        QVERIFY(!policies.isEmpty());
        const QString policy = policies + QStringLiteral("/managed/10-fleet.json");
        // The policy holds the value this PC already has, 90, while the backup offers 40. The
        // difference is real, and only the policy moves it from "changes" to "managed".
        WriteFile(policy, R"({"iJournalSaveDays": 90})");
        // The policy folder does not belong to the temporary home that init() replaces. The guard
        // removes the file even when a QVERIFY returns early; left behind, it would manage this
        // setting in later tests too.
        const auto removePolicy = qScopeGuard([&policy] { QFile::remove(policy); });

        QString reason;
        const QJsonObject preview = Preview(file, QRestoreAndBackup::DataHalf, &reason);
        QVERIFY2(!preview.isEmpty(), qPrintable(reason));
        QVERIFY(ChangeOf(preview, "iJournalSaveDays").isEmpty());
        const QJsonObject managed = ChangeOf(preview, "iJournalSaveDays", "managed");
        QCOMPARE(managed.value("old").toInt(), 90);
        QCOMPARE(managed.value("new").toInt(), 40);
    }

    // The byte count is the manifest's: what the files of the backup hold.
    void previewCountsTheBytesOfTheBackup()
    {
        MakeClient(40, QStringLiteral("mail-secret"));
        // Added up before the backup is made, over the same five files that
        // previewListsFactsAndChanges() counts.
        const qint64 bytes = ReadFile(Home("Config/NorConfig.json")).size() +
                             ReadFile(Home("Config/AlarmConfig.json")).size() +
                             ReadFile(Home("Config/FileConfig.json")).size() +
                             ReadFile(Home("UserConfig/Views/layout.ini")).size() +
                             ReadFile(Home("UserData/client.db")).size();
        const QString file = DataBackup();
        QString reason;
        // JSON numbers are doubles, so the count is read as one and turned back into an integer.
        // This is exact for sizes up to 2^53 bytes.
        QCOMPARE(qint64(Preview(file, QRestoreAndBackup::DataHalf, &reason).value("bytes").toDouble()),
                 bytes);
    }

    // Refused files are refused by the preview as by a restore, with the same reason.
    void previewRefusesWhatARestoreRefuses_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        // No file is written for this row, so the path handed to the preview does not exist.
        QTest::newRow("missing") << "missing"
                                 << "cannot be read";
        QTest::newRow("damaged") << "damaged"
                                 << "damaged";
        QTest::newRow("other half") << "platform"
                                    << "is a platform configuration backup, not a data backup";
    }

    void previewRefusesWhatARestoreRefuses()
    {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        MakeClient(40, QStringLiteral("mail-secret"));
        // Gives the platform configuration backup a file to hold. The other rows do not use it.
        WriteFile(Home("RS-BOX/Config/Lang.ini"), "[Lang]\n");
        QString file = m_outside + QStringLiteral("/file.dedata");
        if (kind == QLatin1String("platform")) {
            QCOMPARE(QRestoreAndBackup::BackupPlatformConfigSystemData(file), 0);
        } else if (kind == QLatin1String("damaged")) {
            file = DataBackup();
            // A byte of the compressed stream's checksum.
            QByteArray bytes = ReadFile(file);
            // Flipping one bit always changes the byte, whatever it held, and leaves the length as
            // it was, so the damage does not show in the file's size.
            bytes[bytes.size() - 8] = char(bytes.at(bytes.size() - 8) ^ 0x01);
            WriteFile(file, bytes);
        }
        QString refused;
        QVERIFY(Preview(file, QRestoreAndBackup::DataHalf, &refused).isEmpty());
        QVERIFY2(refused.contains(reason), qPrintable(refused));
        // A refusal must clean up as well: whatever was unpacked before the fault was found may
        // not stay in the import folder.
        QVERIFY(Snapshot(Home("Import")).isEmpty());
    }

    // A settings file: what it would set, its passwords never (this PC's stay).
    void previewOfASettingsFile()
    {
        MakeClient(40, QStringLiteral("mail-secret"));
        const QString file = m_outside + QStringLiteral("/settings.sde");
        QVERIFY(QSystem::GetInstance()->ExportSettingsFile(file));
        QJsonObject settings = QJsonDocument::fromJson(ReadFile(file)).object();
        // QJsonObject hands out copies, so changing the inner object does not touch the outer one.
        // Each level has to be inserted again, from the innermost outwards, before the file is
        // written.
        QJsonObject groups = settings.value("groups").toObject();
        QJsonObject normal = groups.value("NorConfig").toObject();
        normal.insert("iJournalSaveDays", 60);
        groups.insert("NorConfig", normal);
        settings.insert("groups", groups);
        WriteFile(file, QJsonDocument(settings).toJson());

        QString reason;
        const QJsonObject preview = Preview(file, QRestoreAndBackup::DataHalf, &reason);
        QVERIFY2(!preview.isEmpty(), qPrintable(reason));
        QCOMPARE(preview.value("kind").toString(), QStringLiteral("settings"));
        // The PC still has 40 here. Only the edited 60 in the file differs from it.
        QCOMPARE(ChangeOf(preview, "iJournalSaveDays").value("new").toInt(), 60);
        QVERIFY(ChangeOf(preview, "strSMTPPassword").isEmpty());
        // The exported file is a single one, yet the count is 3, as many as the settings files
        // MakeClient() writes.
        QCOMPARE(preview.value("files").toInt(), 3);
    }

    // "Settings only" stages the settings files alone; "Everything" all. Put in place at
    // start, each changes exactly what it staged.
    void scopeDecidesWhatIsPutInPlace_data()
    {
        QTest::addColumn<bool>("settingsOnly");
        QTest::newRow("settings only") << true;
        QTest::newRow("everything") << false;
    }

    void scopeDecidesWhatIsPutInPlace()
    {
        QFETCH(bool, settingsOnly);
        MakeClient(40, QStringLiteral("mail-secret"));
        const QString file = DataBackup();
        // Must be read before the second MakeClient() overwrites the file. It holds the bytes the
        // backup was made from, with 40 days.
        const QByteArray backedUpNormal = ReadFile(Home("Config/NorConfig.json"));
        MakeClient(90, QStringLiteral("mail-secret"));
        const QByteArray layoutNow = ReadFile(Home("UserConfig/Views/layout.ini"));
        const QByteArray dataNow = ReadFile(Home("UserData/client.db"));

        QString reason;
        QStringList notes;
        QVERIFY2(QRestoreAndBackup::StageRestore(file, QRestoreAndBackup::DataHalf,
                                                 settingsOnly ? QRestoreAndBackup::RestoreSettingsOnly
                                                              : QRestoreAndBackup::RestoreEverything,
                                                 QString(), &reason, &notes),
                 qPrintable(reason));
        const QStringList staged = StagedEntries();
        for (const QString& entry : staged) {
            // A settings file lies directly in Config. "Config/" is 7 characters long, so
            // "Config/NorConfig.json" leaves "NorConfig.json" and counts, while "Config/Sub/a.ini"
            // would leave "Sub/a.ini", whose slash rules it out. The folder's own entry is allowed
            // too.
            const bool setting = entry == QLatin1String("Config") ||
                                 (entry.startsWith(QLatin1String("Config/")) && !entry.mid(7).contains('/'));
            // With "everything" this passes for any entry; the two checks after the loop make sure
            // that the expected files are there.
            QVERIFY2(setting || !settingsOnly, qPrintable(entry));
        }
        QVERIFY(staged.contains(QStringLiteral("Config/NorConfig.json")));
        QCOMPARE(staged.contains(QStringLiteral("UserData/client.db")), !settingsOnly);

        QCOMPARE(QRestoreAndBackup::ApplyStagedImport(), 0);
        QCOMPARE(ReadFile(Home("Config/NorConfig.json")), backedUpNormal);
        // After "settings only" the layout must still be this PC's "split=90"; after "everything"
        // it is the backup's "split=40". The user data follows the same rule.
        QCOMPARE(ReadFile(Home("UserConfig/Views/layout.ini")),
                 settingsOnly ? layoutNow : QByteArray("split=40"));
        QCOMPARE(ReadFile(Home("UserData/client.db")), settingsOnly ? dataNow : QByteArray("client data 40"));
        QVERIFY(Snapshot(Home("Import")).isEmpty());
    }

    // A settings-only apply cut off after its first file is undone at the next start like any
    // other; the next apply then runs through and changes only the settings.
    void settingsOnlyApplyCutOffIsUndone()
    {
        MakeClient(40, QStringLiteral("mail-secret"));
        const QString file = DataBackup();
        MakeClient(90, QStringLiteral("newer-secret"));
        QString reason;
        QVERIFY(StagedImport::Stage(file, Half::Data, StagedImport::Scope::SettingsOnly, &reason));
        // Taken after staging and before the apply, as the state the rollback has to bring back.
        // The import folder is left out because staging and applying change it by design.
        const auto before = Snapshot(m_home->path(), {QStringLiteral("Import"), QStringLiteral("outside")});

        // A type of its own, so that the test accepts only the exception it threw itself and not
        // some other failure of the apply.
        struct CutOff
        {
        };
        QStringList placed;
        // Called with the path of each entry as the apply proceeds. Throwing leaves the apply in
        // the middle, much as if the program had ended there, while returning true lets it go on.
        StagedImport::SetAfterStepCheck([&](const QString& entry) {
            placed << entry;
            if (entry == QLatin1String("Config/NorConfig.json"))
                throw CutOff();
            return true;
        });
        QVERIFY_EXCEPTION_THROWN(QRestoreAndBackup::ApplyStagedImport(), CutOff);
        // Shows that the interrupted apply had really changed something. Without this, the
        // comparison after the rollback would also pass if nothing had ever been put in place.
        QVERIFY(Snapshot(m_home->path(), {QStringLiteral("Import"), QStringLiteral("outside")}) != before);
        // Has to go before the next apply, or the exception could be thrown again.
        StagedImport::SetAfterStepCheck({});
        // This call only undoes the interrupted apply and says so by its result; it does not try
        // the import again. That is why the file is staged anew below.
        QCOMPARE(QRestoreAndBackup::ApplyStagedImport(), int(QRestoreAndBackup::RestoreRolledBack));
        QCOMPARE(Snapshot(m_home->path(), {QStringLiteral("Import"), QStringLiteral("outside")}), before);

        placed.clear();
        StagedImport::SetAfterStepCheck([&](const QString& entry) {
            placed << entry;
            return true;
        });
        QVERIFY(StagedImport::Stage(file, Half::Data, StagedImport::Scope::SettingsOnly, &reason));
        // The slot keeps only what it puts in place, no copy of the user data.
        const QStringList stagedFiles = Snapshot(Home("Import")).keys();
        // Makes sure the slot really holds the settings file. With an empty slot the loop below
        // would have nothing to look at and would pass without proving anything.
        QVERIFY(std::any_of(stagedFiles.cbegin(), stagedFiles.cend(), [](const QString& path) {
            return path.endsWith(QLatin1String("/files/Config/NorConfig.json"));
        }));
        for (const QString& path : stagedFiles)
            QVERIFY2(!path.contains(QLatin1String("/files/UserData")) &&
                         !path.contains(QLatin1String("/files/UserConfig")),
                     qPrintable(path));
        QCOMPARE(QRestoreAndBackup::ApplyStagedImport(), 0);
        // Checks each step the apply reported, not just the final content, so an entry outside
        // Config that was rewritten with the same bytes would be noticed too.
        for (const QString& entry : qAsConst(placed))
            QVERIFY2(entry == QLatin1String("Config") || entry.startsWith(QLatin1String("Config/")),
                     qPrintable(entry));
        QCOMPARE(ReadFile(Home("UserData/client.db")), QByteArray("client data 90"));
        // The days come from the backup, 40, while the user data keeps its 90: the settings were
        // restored and nothing else.
        QCOMPARE(QJsonDocument::fromJson(ReadFile(Home("Config/NorConfig.json")))
                     .object()
                     .value("iJournalSaveDays")
                     .toInt(),
                 40);
    }

    // A checked file holds the import folder until it is staged or let go; let go, it leaves
    // nothing behind.
    void checkedFileHoldsTheImportFolder()
    {
        MakeClient(40, QStringLiteral("mail-secret"));
        const QString file = DataBackup();
        QString reason;
        {
            // The inner block sets how long this object lives. At its closing brace the destructor
            // lets go of the checked file, and the checks after the block rely on that.
            StagedImport::Pending pending;
            QVERIFY2(pending.Check(file, Half::Data, &reason), qPrintable(reason));
            // Check() has already unpacked the files, so a preview can read them before anything
            // is staged.
            QVERIFY(QFileInfo::exists(pending.FilesFolder() + QStringLiteral("/Config/NorConfig.json")));
            // Both ways to start another import are refused while the file is held, even for this
            // same file.
            QVERIFY(!QRestoreAndBackup::CopyImportWaitDir(file));
            QString busy;
            QVERIFY(!StagedImport::Stage(file, Half::Data, &busy));
            QVERIFY2(busy.contains(QStringLiteral("Another import")), qPrintable(busy));
        }
        QVERIFY(Snapshot(Home("Import")).isEmpty());
        // The very call refused inside the block now succeeds, so it was the held file that stood
        // in the way.
        QVERIFY(StagedImport::Stage(file, Half::Data, &reason));
    }

    // A second check with the same pending restore (a retry, another file) keeps nothing of
    // the first: what would be staged is the second file's alone.
    void aSecondCheckStartsAfresh()
    {
        MakeClient(40, QStringLiteral("mail-secret"));
        const QString first = DataBackup();
        const QString second = m_outside + QStringLiteral("/second.dedata");
        // DataBackup() writes to the same path each time, so the first backup is moved aside
        // before the second is made.
        QVERIFY(QFile::rename(first, second));
        // The second backup thus lacks exactly one file of the first. If entries of the first
        // check were kept, client.db would still be found.
        QVERIFY(QFile::remove(Home("UserData/client.db")));
        const QString without = DataBackup();
        const auto holdsDatabase = [](const StagedImport::Pending& pending) {
            return std::any_of(
                pending.Entries().cbegin(), pending.Entries().cend(),
                [](const BackupEntry& entry) { return entry.path == QLatin1String("UserData/client.db"); });
        };
        StagedImport::Pending pending;
        QString reason;
        QVERIFY2(pending.Check(second, Half::Data, &reason), qPrintable(reason));
        QVERIFY(holdsDatabase(pending));
        const int entries = pending.Entries().size();
        QVERIFY2(pending.Check(without, Half::Data, &reason), qPrintable(reason));
        QVERIFY(!holdsDatabase(pending));
        // One entry fewer, not just client.db missing: this also catches entries of the first
        // check that were added to those of the second.
        QCOMPARE(pending.Entries().size(), entries - 1);
        QVERIFY(!QJsonDocument::fromJson(pending.Manifest()).object().isEmpty());
        WriteFile(m_outside + QStringLiteral("/junk.dedata"), "not a backup");
        // A failed check must not fall back on the previous good one. Entries and manifest are
        // empty afterwards, so nothing of the earlier file is left to be staged by mistake.
        QVERIFY(!pending.Check(m_outside + QStringLiteral("/junk.dedata"), Half::Data, &reason));
        QVERIFY(pending.Entries().isEmpty() && pending.Manifest().isEmpty());
    }

    // A platform configuration backup holds no settings: only everything can be restored.
    void platformBackupHoldsNoSettings()
    {
        WriteFile(Home("RS-BOX/Config/Lang.ini"), "[Lang]\n");
        const QString file = m_outside + QStringLiteral("/platform.dedata");
        QCOMPARE(QRestoreAndBackup::BackupPlatformConfigSystemData(file), 0);
        StagedImport::Pending pending;
        QString reason;
        QVERIFY2(pending.Check(file, Half::PlatformConfig, &reason), qPrintable(reason));
        // The preview is built from the file already checked, so the same pending object can be
        // staged afterwards without reading the backup again.
        const RestorePreview preview = RestorePreview::Of(pending);
        QVERIFY(!preview.holdsSettings);
        QVERIFY(preview.changes.isEmpty());
        // Lang.ini is the only file the platform backup holds.
        QCOMPARE(preview.files, 1);
        QVERIFY(!pending.Stage(StagedImport::Scope::SettingsOnly, &reason));
        QVERIFY2(reason.contains(QStringLiteral("holds no settings")), qPrintable(reason));
        // The pending object is still alive here, so it was the refused Stage() that cleared the
        // import folder, not the destructor.
        QVERIFY(Snapshot(Home("Import")).isEmpty());
    }
};

// Supplies main(), which runs the test slots. The moc file has to be included below because the
// Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(tst_RestorePreview)
#include "tst_RestorePreview.moc"
