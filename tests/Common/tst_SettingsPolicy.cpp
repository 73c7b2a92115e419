// Administrator policies: each entry through the settings' own checks, the precedence of the
// layers, the registry's value types, the policy folders' safety rules on real files, and the
// store, which holds the effective values while the files keep the operator's.
#include "FileTestSupport.h"
#include "PolicySource.h"
#include "QSystem.h"
#include "SafeFileIO.h"
#include "SettingsFileImport.h"
#include "SettingsPolicy.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

using namespace SettingsPolicy;

namespace {

// QJsonDocument takes only an array or an object at the top level, so the text is wrapped in
// brackets and the first element taken out: 90 is parsed as [90] and comes back as the number 90.
// Text that does not parse, and empty text, give an undefined value instead of an error.
QJsonValue Json(const QByteArray& text)
{
    return QJsonDocument::fromJson("[" + text + "]").array().at(0);
}

// The path comes from the store's class, so what a test writes here is the file that LoadConfing()
// reads and WriteNorConfig() replaces.
QString NorFile()
{
    return QSystem::SettingsFilePath(QStringLiteral("NorConfig"));
}

// The keys that a settings file records as not chosen by the operator. Such a key still has a
// value in the file, so a test has to look at both the value and this list to tell a choice from a
// filled-in default.
QStringList Inherited(const QString& path)
{
    return InheritedKeys(SettingsGroup::Normal, ReadJson(path));
}

// A policy for direct use with Resolve(), without a file or Check(). The braces fill the members
// by position: key, value, source, level, scope. A raw entry, as built in the tests below, begins
// with the source instead.
Policy Managed(int value)
{
    return {QStringLiteral("iJournalSaveDays"), value, QStringLiteral("m.json"), Level::Managed,
            Scope::Machine};
}

Policy Recommended(int value)
{
    return {QStringLiteral("iJournalSaveDays"), value, QStringLiteral("r.json"), Level::Recommended,
            Scope::Machine};
}

} // namespace

// The tests go from the inside out: Check() and Resolve() on values built in memory, then
// PolicySource on real folders, then the store and the import on top of both. The folder tests
// share m_policies, which an environment variable makes the policy folder of the process. The
// store is a single instance that outlives each test, so a test writes its files first and then
// loads; until then the store still holds the values of the test before.
class tst_SettingsPolicy : public QObject
{
    Q_OBJECT

    QTemporaryDir m_policies;

    // The level is the name of the folder directly below the policy folder, "managed" or
    // "recommended". The tests also compare this path with the source a policy reports, so both
    // must be spelled alike.
    QString PolicyFile(const QString& level, const QString& name) const
    {
        return m_policies.filePath(level + QLatin1Char('/') + name);
    }

    // Most tests create only one of the two folders, so this relies on RemoveTree() returning true
    // for a folder that is not there. A failed QVERIFY leaves only this helper; the calling test
    // is marked as failed but runs on.
    void ClearPolicies()
    {
        // Without following links: a test may leave one in place of a folder.
        QVERIFY(SafeFileIO::RemoveTree(m_policies.filePath("managed")));
        QVERIFY(SafeFileIO::RemoveTree(m_policies.filePath("recommended")));
    }

private slots:
    // The variable is set before any test reads policies, so that those installed on the PC have
    // no part in the results. Whatever the client's home holds is removed as well, or settings of
    // an earlier run would count as the operator's.
    void initTestCase()
    {
        QVERIFY(m_policies.isValid());
        qputenv("HARRIER_DESK_POLICY_DIR", QFile::encodeName(m_policies.path()));
        QDir(QGetClientHomePath()).removeRecursively();
    }

    // Qt Test calls this before each row of a data-driven test too, so a row starts without
    // policies and without a settings file. The fields of the store are not reset here.
    void init()
    {
        ClearPolicies();
        QDir(QgetConfBasePath()).removeRecursively();
    }

    // A row expects one of two outcomes: with an empty reason the entry is taken and "taken" holds
    // its value, otherwise it is refused and "taken" is not looked at. The reason needs to be only
    // the start of the message. Values are compared as parsed JSON, so spacing within a list does
    // not matter.
    void checksEachEntry_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QString>("reason"); // empty: taken
        QTest::addColumn<QByteArray>("taken");

        QTest::newRow("number in range") << "iJournalSaveDays" << QByteArray("90") << "" << QByteArray("90");
        QTest::newRow("text") << "strRecordPath" << QByteArray("\"/srv/records\"") << ""
                              << QByteArray("\"/srv/records\"");
        QTest::newRow("list") << "lstExtractTimes" << QByteArray("[\"08:00\", \"20:30\"]") << ""
                              << QByteArray("[\"08:00\", \"20:30\"]");
        QTest::newRow("switch") << "bAutoBackup" << QByteArray("true") << "" << QByteArray("true");
        QTest::newRow("unknown key") << "iNoSuchSetting" << QByteArray("1") << "unknown setting"
                                     << QByteArray();
        // The value is a proper text, so it is the key alone that gets it refused. The next row
        // expects the same for a password that is kept elsewhere, so the rule cannot rest on the
        // credential store's list of keys.
        QTest::newRow("secret") << "strSMTPPassword" << QByteArray("\"hunter2\"")
                                << "a password is never set by a policy" << QByteArray();
        QTest::newRow("password not kept in the credential store")
            << "strLanguagePackagePassword" << QByteArray("\"hunter2\"")
            << "a password is never set by a policy" << QByteArray();
        QTest::newRow("program of this PC") << "strLanguageArchiver" << QByteArray("\"/tmp/evil\"")
                                            << "names a program of this PC" << QByteArray();
        QTest::newRow("number as text") << "iJournalSaveDays" << QByteArray("\"90\"")
                                        << "wrong type: a whole number expected" << QByteArray();
        QTest::newRow("fraction") << "iJournalSaveDays" << QByteArray("1.5")
                                  << "wrong type: a whole number expected" << QByteArray();
        QTest::newRow("switch as number")
            << "bAutoStart" << QByteArray("1") << "wrong type: true or false expected" << QByteArray();
        QTest::newRow("list as text") << "lstSMTPReceivers" << QByteArray("\"a@example.com\"")
                                      << "wrong type: a list of texts expected" << QByteArray();
        // A JSON null is a value of the wrong type. It does not count as an absent entry, and it
        // does not clear the setting.
        QTest::newRow("null") << "strRecordPath" << QByteArray("null") << "wrong type: a text expected"
                              << QByteArray();
        // 0 and 10000 lie one step outside the range of 1 to 9999, so this row and the next pin
        // both ends: moving either bound outwards by one would make one of them fail.
        QTest::newRow("below the range")
            << "iJournalSaveDays" << QByteArray("0") << "out of range: 1 to 9999" << QByteArray();
        QTest::newRow("above the range")
            << "iJournalSaveDays" << QByteArray("10000") << "out of range: 1 to 9999" << QByteArray();
        QTest::newRow("not a choice")
            << "strSkin" << QByteArray("\"Pink\"") << "not one of: White, DustyBlue" << QByteArray();
        // From here the type is right and there is no plain range or choice to break. The refusal
        // comes from the setting's own check, which gives one general reason for a bad time, too
        // many receivers, a wrong number of slots and an over-long text.
        QTest::newRow("refused by its own check") << "strAutoCheckTime" << QByteArray("\"25:00:00\"")
                                                  << "value not accepted by the setting" << QByteArray();
        QTest::newRow("too many receivers")
            << "lstSMTPReceivers" << QByteArray("[\"a\", \"b\", \"c\", \"d\", \"e\", \"f\"]")
            << "value not accepted by the setting" << QByteArray();
        QTest::newRow("slot list of the wrong length") << "strEventWavPath" << QByteArray("[\"a.wav\"]")
                                                       << "value not accepted by the setting" << QByteArray();
        QTest::newRow("over-long text") << "strRecordPath"
                                        << "\"" + QByteArray(9000, 'x') + "\""
                                        << "value not accepted by the setting" << QByteArray();
        QTest::newRow("backup folder outside the home")
            << "strBackupPath" << QByteArray("\"/srv/backups\"") << "not a folder below the client's home"
            << QByteArray();
    }

    // One entry goes in, and it must come out in exactly one place: under Managed() or in the
    // refused list. An entry found in neither would be a policy that vanished without a word to
    // the administrator.
    void checksEachEntry()
    {
        QFETCH(QString, key);
        QFETCH(QByteArray, value);
        QFETCH(QString, reason);
        QFETCH(QByteArray, taken);
        RawPolicies raw;
        raw.entries.append(
            {QStringLiteral("/p/10-a.json"), key, Json(value), Level::Managed, Scope::Machine});
        const Policies checked = Check(raw);
        if (reason.isEmpty()) {
            // value(0) gives an empty refusal when the list is empty, where at(0) would assert.
            // The message may be built even when the check passes.
            QVERIFY2(checked.refused.isEmpty(), qPrintable(Describe(checked.refused.value(0))));
            QVERIFY(checked.Managed(key));
            QCOMPARE(checked.Managed(key)->value, Json(taken));
            QCOMPARE(checked.Managed(key)->source, QStringLiteral("/p/10-a.json"));
            return;
        }
        QVERIFY(!checked.Managed(key));
        QCOMPARE(checked.refused.size(), 1);
        QCOMPARE(checked.refused.at(0).key, key);
        QVERIFY2(checked.refused.at(0).reason.startsWith(reason), qPrintable(checked.refused.at(0).reason));
        // Describe() joins source, key and reason with a colon and a space, as in "/p/10-a.json:
        // iJournalSaveDays: out of range: 1 to 9999". An administrator finds the file and the
        // entry from this line.
        QCOMPARE(Describe(checked.refused.at(0)),
                 QStringLiteral("/p/10-a.json: %1: %2").arg(key, checked.refused.at(0).reason));
    }

    // The counterpart of the refused "/srv/backups" row. The path is built from the home of this
    // run, and the test does not create the folder, so the entry is judged by where the path lies.
    void aFolderBelowTheHomeIsTaken()
    {
        RawPolicies raw;
        const QString below = QGetClientHomePath() + QStringLiteral("/Backups");
        raw.entries.append({QStringLiteral("a.json"), QStringLiteral("strBackupPath"), below, Level::Managed,
                            Scope::Machine});
        QCOMPARE(Check(raw).Managed(QStringLiteral("strBackupPath"))->value, QJsonValue(below));
    }

    // "value" and "source" are what is in effect; the "underneath" pair is what would be in effect
    // without the managed policy. With 90 recommended, 50 from the operator and 120 managed, the
    // result is 120 from "managed" with 50 from "user" underneath. The store needs the lower pair
    // to write the file and to fall back when a policy goes.
    void precedence_data()
    {
        QTest::addColumn<int>("recommended"); // 0: none
        QTest::addColumn<int>("operatorValue");
        QTest::addColumn<int>("managed");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("source");
        QTest::addColumn<int>("underneath");
        QTest::addColumn<QString>("underneathSource");

        QTest::newRow("default") << 0 << 0 << 0 << 30 << "default" << 30 << "default";
        QTest::newRow("recommended over the default")
            << 90 << 0 << 0 << 90 << "recommended" << 90 << "recommended";
        QTest::newRow("the operator's") << 0 << 50 << 0 << 50 << "user" << 50 << "user";
        QTest::newRow("the operator's over recommended") << 90 << 50 << 0 << 50 << "user" << 50 << "user";
        QTest::newRow("managed over the default") << 0 << 0 << 120 << 120 << "managed" << 30 << "default";
        QTest::newRow("managed over recommended")
            << 90 << 0 << 120 << 120 << "managed" << 90 << "recommended";
        QTest::newRow("managed over the operator's") << 0 << 50 << 120 << 120 << "managed" << 50 << "user";
        QTest::newRow("all four") << 90 << 50 << 120 << 120 << "managed" << 50 << "user";
    }

    void precedence()
    {
        QFETCH(int, recommended);
        QFETCH(int, operatorValue);
        QFETCH(int, managed);
        const Policy recommendedPolicy = Recommended(recommended);
        const Policy managedPolicy = Managed(managed);
        // A layer that is absent is passed as a null pointer, or as an undefined value for the
        // operator's. A 0 would be a real value and would win over the layers below it. The 30 is
        // this test's own default and matches the "default" rows of the table.
        const Layered layered =
            Resolve(30, recommended ? &recommendedPolicy : nullptr,
                    operatorValue ? QJsonValue(operatorValue) : QJsonValue(QJsonValue::Undefined),
                    managed ? &managedPolicy : nullptr);
        QTEST(layered.value.toInt(), "value");
        QTEST(SourceName(layered.source), "source");
        QTEST(layered.underneath.toInt(), "underneath");
        QTEST(SourceName(layered.underneathSource), "underneathSource");
    }

    // Scope is decided before order. For "u", "m", "u" the values are 10, 11 and 12, and 11 wins:
    // the machine's entry replaces the first user entry, and the later user entry cannot replace
    // it. Order counts only between entries of the same scope.
    void machineBeatsUser_data()
    {
        // Entries for one key, in the order a source reads them: "m" the machine's, "u" the user's.
        QTest::addColumn<QStringList>("scopes");
        QTest::addColumn<int>("winner"); // index into scopes; the value is 10 + index

        QTest::newRow("the later of the machine's") << QStringList{"m", "m"} << 1;
        QTest::newRow("the later of the user's") << QStringList{"u", "u"} << 1;
        QTest::newRow("machine after user") << QStringList{"u", "m"} << 1;
        QTest::newRow("machine before user") << QStringList{"m", "u"} << 0;
        QTest::newRow("machine between users") << QStringList{"u", "m", "u"} << 1;
    }

    void machineBeatsUser()
    {
        QFETCH(QStringList, scopes);
        QFETCH(int, winner);
        // The rule is the same for both levels, so each row runs twice. The value 10 + i and the
        // source name carry the same index, which shows that the value and the source reported for
        // it come from one entry.
        for (const Level level : {Level::Managed, Level::Recommended}) {
            RawPolicies raw;
            for (int i = 0; i < scopes.size(); ++i)
                raw.entries.append({QStringLiteral("source %1").arg(i), QStringLiteral("iPicSaveDays"),
                                    10 + i, level,
                                    scopes.at(i) == QLatin1String("m") ? Scope::Machine : Scope::User});
            const Policies checked = Check(raw);
            const Policy* taken = level == Level::Managed
                                      ? checked.Managed(QStringLiteral("iPicSaveDays"))
                                      : checked.Recommended(QStringLiteral("iPicSaveDays"));
            QVERIFY(taken);
            QCOMPARE(taken->value.toInt(), 10 + winner);
            QCOMPARE(taken->source, QStringLiteral("source %1").arg(winner));
            // A level never takes the other's entries.
            QVERIFY(!(level == Level::Managed ? checked.Recommended(QStringLiteral("iPicSaveDays"))
                                              : checked.Managed(QStringLiteral("iPicSaveDays"))));
        }
    }

    // A row fills both "dword" and "strings", and the kind says which of them counts. The kind
    // travels as an int, so the enum needs no registration with Qt's type system. An empty "taken"
    // marks a refusal, which works because no accepted value has an empty JSON text.
    void registryValues_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("kind");
        QTest::addColumn<uint>("dword");
        QTest::addColumn<QStringList>("strings");
        QTest::addColumn<QByteArray>("taken"); // empty: refused
        QTest::addColumn<QString>("reason");

        const int dword = int(RegistryValue::Kind::Dword);
        const int text = int(RegistryValue::Kind::String);
        const int multi = int(RegistryValue::Kind::MultiString);
        const int other = int(RegistryValue::Kind::Other);
        QTest::newRow("DWORD 1 to a switch")
            << "bAutoStart" << dword << 1u << QStringList() << QByteArray("true") << "";
        QTest::newRow("DWORD 0 to a switch")
            << "bAutoStart" << dword << 0u << QStringList() << QByteArray("false") << "";
        // Only 0 and 1 stand for a switch. Any other number stays a number and fails the type
        // check, so a mistyped 2 does not quietly turn the switch on.
        QTest::newRow("DWORD 2 to a switch") << "bAutoStart" << dword << 2u << QStringList() << QByteArray()
                                             << "wrong type: true or false expected";
        QTest::newRow("DWORD to a number")
            << "iJournalSaveDays" << dword << 90u << QStringList() << QByteArray("90") << "";
        QTest::newRow("DWORD out of range") << "iJournalSaveDays" << dword << 0u << QStringList()
                                            << QByteArray() << "out of range: 1 to 9999";
        // A text of digits is not converted, just as "90" in quotes is refused in a JSON policy.
        // Both kinds of source thus follow one type rule.
        QTest::newRow("REG_SZ to a number") << "iJournalSaveDays" << text << 0u << QStringList{"90"}
                                            << QByteArray() << "wrong type: a whole number expected";
        // A single text travels as a list of one. The expected JSON has twice the backslashes
        // because the path is escaped once for C++ and once more for JSON.
        QTest::newRow("REG_SZ to a text") << "strRecordPath" << text << 0u << QStringList{"D:\\Records"}
                                          << QByteArray("\"D:\\\\Records\"") << "";
        QTest::newRow("REG_MULTI_SZ to a list")
            << "lstSMTPReceivers" << multi << 0u << QStringList{"a@example.com", "b@example.com"}
            << QByteArray("[\"a@example.com\", \"b@example.com\"]") << "";
        QTest::newRow("REG_MULTI_SZ to a text") << "strRecordPath" << multi << 0u << QStringList{"a", "b"}
                                                << QByteArray() << "wrong type: a text expected";
        QTest::newRow("REG_BINARY") << "strRecordPath" << other << 0u << QStringList() << QByteArray()
                                    << "wrong type: a text expected";
        // There is no setting whose type could guide the conversion, yet the reason must still be
        // the unknown name and not a wrong type.
        QTest::newRow("unknown value name")
            << "iNoSuchSetting" << dword << 1u << QStringList() << QByteArray() << "unknown setting";
    }

    // No registry is opened: the test builds the value by hand, so it also runs where there is
    // none. FromRegistry() needs the key because the same DWORD 1 means true for a switch and 1
    // for a number. What it returns goes through the same Check() as an entry from a file, and
    // here the reason is compared in full.
    void registryValues()
    {
        QFETCH(QString, key);
        QFETCH(int, kind);
        QFETCH(uint, dword);
        QFETCH(QStringList, strings);
        QFETCH(QByteArray, taken);
        QFETCH(QString, reason);
        RegistryValue value;
        value.kind = RegistryValue::Kind(kind);
        value.dword = dword;
        value.strings = strings;
        RawPolicies raw;
        raw.entries.append({QStringLiteral("HKLM\\Software\\Policies\\Harrier-Desk\\Harrier-Desk"), key,
                            FromRegistry(key, value), Level::Managed, Scope::Machine});
        const Policies checked = Check(raw);
        if (taken.isEmpty()) {
            QCOMPARE(checked.refused.size(), 1);
            QCOMPARE(checked.refused.at(0).reason, reason);
        } else {
            QVERIFY(checked.refused.isEmpty());
            QCOMPARE(checked.Managed(key)->value, Json(taken));
        }
    }

    // The later file is written first, so the order of creation cannot give the right result by
    // chance. Files are merged key by key: 120 from 20-site.json replaces the 90 of 10-base.json,
    // while iPicSaveDays keeps the 100 that only the base file sets. The replaced entry is not
    // reported as refused, and neither is the text file, which is passed over.
    void filesAreReadInNameOrder()
    {
        WriteBytes(PolicyFile("recommended", "20-site.json"), R"({"iJournalSaveDays": 120})");
        WriteBytes(PolicyFile("recommended", "10-base.json"),
                   R"({"iJournalSaveDays": 90, "iPicSaveDays": 100})");
        WriteBytes(PolicyFile("managed", "50-skin.json"), R"({"strSkin": "DustyBlue"})");
        WriteBytes(PolicyFile("managed", "README.txt"), "not a policy");
        const Policies policies = InForce();
        QVERIFY2(policies.refused.isEmpty(), qPrintable(Describe(policies.refused.value(0))));
        QCOMPARE(policies.Recommended("iJournalSaveDays")->value.toInt(), 120);
        QCOMPARE(policies.Recommended("iJournalSaveDays")->source, PolicyFile("recommended", "20-site.json"));
        QCOMPARE(policies.Recommended("iPicSaveDays")->value.toInt(), 100);
        QCOMPARE(policies.Managed("strSkin")->value.toString(), QStringLiteral("DustyBlue"));
        QCOMPARE(policies.managed.size(), 1);
        // Three recommended entries were read, but the result holds one policy for each key.
        QCOMPARE(policies.recommended.size(), 2);
    }

    // "refusedPath" has two uses: it is the source the refusal must name, and its ending tells how
    // much is lost. A path ending in .json costs that file alone; "managed" costs the whole level.
    void unsafeSourcesAreRefused_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("refusedPath"); // below the policy folder
        QTest::addColumn<QString>("reason");

        QTest::newRow("damaged JSON") << "damaged"
                                      << "managed/50-bad.json"
                                      << "damaged JSON at byte";
        QTest::newRow("not an object") << "array"
                                       << "managed/50-bad.json"
                                       << "not a JSON object of settings";
        QTest::newRow("a link") << "link"
                                << "managed/50-bad.json"
                                << "is a link";
        QTest::newRow("writable by others") << "others"
                                            << "managed/50-bad.json"
                                            << "writable by others than its owner";
        QTest::newRow("writable by the group") << "group"
                                               << "managed/50-bad.json"
                                               << "writable by others than its owner";
        QTest::newRow("owned by another user") << "owner"
                                               << "managed/50-bad.json"
                                               << "not owned by root";
        QTest::newRow("huge") << "huge"
                              << "managed/50-bad.json"
                              << "larger than 1024 KiB";
        QTest::newRow("a folder named like a file") << "folder"
                                                    << "managed/50-bad.json"
                                                    << "not a regular file";
        QTest::newRow("folder writable by others") << "managed others"
                                                   << "managed"
                                                   << "writable by others than its owner";
        QTest::newRow("folder owned by another user") << "managed owner"
                                                      << "managed"
                                                      << "not owned by root";
        QTest::newRow("folder is a link") << "managed link"
                                          << "managed"
                                          << "is a link";
    }

    // Each fault is set up on disk and then read twice, as the client reads its policies and as
    // the folder check does. Everything else in the folder is in order, so there must be exactly
    // one refusal.
    void unsafeSourcesAreRefused()
    {
        QFETCH(QString, fault);
        QFETCH(QString, refusedPath);
        QFETCH(QString, reason);
        // Only root can give a file to another user. The other rows run under any account, with
        // files that belong to whoever runs the test.
        if (::geteuid() != 0 && (fault.contains("owner")))
            QSKIP("changing a file's owner needs root");
        // A good file beside the bad one, and one of the other level, are still read.
        WriteBytes(PolicyFile("managed", "10-good.json"), R"({"iPicSaveDays": 100})");
        WriteBytes(PolicyFile("recommended", "10-good.json"), R"({"iJournalSaveDays": 90})");
        const QString bad = PolicyFile("managed", "50-bad.json");
        // This content would be taken without objection. When strSkin is missing below, the cause
        // is the state of the file or its folder and not what it says.
        const QByteArray good = R"({"strSkin": "DustyBlue"})";
        // Holds the targets of the links, outside the policy folder. It must live until both reads
        // are done, or the links would point to nothing and the rows would test another fault.
        QTemporaryDir elsewhere;
        if (fault == "damaged") {
            WriteBytes(bad, R"({"strSkin": "DustyBlue", )");
        } else if (fault == "array") {
            WriteBytes(bad, R"(["strSkin", "DustyBlue"])");
        } else if (fault == "link") {
            WriteBytes(elsewhere.filePath("target.json"), good);
            QVERIFY(QFile::link(elsewhere.filePath("target.json"), bad));
        } else if (fault == "others" || fault == "group" || fault == "owner") {
            WriteBytes(bad, good);
            // The permission rows add a single bit to what the file already has, so nothing but
            // that bit can cause the refusal. The owner row leaves the permissions alone.
            if (fault == "owner")
                QCOMPARE(::chown(QFile::encodeName(bad).constData(), 65534, 65534), 0);
            else
                QVERIFY(QFile::setPermissions(
                    bad,
                    QFile::permissions(bad) | (fault == "group" ? QFile::WriteGroup : QFile::WriteOther)));
        } else if (fault == "huge") {
            // The filler alone is as long as the limit, and the JSON around it takes the file just
            // past it. The text is well formed, so size is the only ground for refusing it.
            WriteBytes(bad, "{\"strSkin\": \"DustyBlue\", \"x\": \"" +
                                QByteArray(int(PolicySource::kMaxPolicyFileSize), 'x') + "\"}");
        } else if (fault == "folder") {
            QVERIFY(QDir().mkpath(bad));
        } else if (fault == "managed others") {
            WriteBytes(bad, good);
            QVERIFY(QFile::setPermissions(m_policies.filePath("managed"),
                                          QFile::permissions(m_policies.filePath("managed")) |
                                              QFile::WriteOther));
        } else if (fault == "managed owner") {
            WriteBytes(bad, good);
            QCOMPARE(::chown(QFile::encodeName(m_policies.filePath("managed")).constData(), 65534, 65534), 0);
        } else if (fault == "managed link") {
            WriteBytes(elsewhere.filePath("managed/50-bad.json"), good);
            // QFile::link() does not replace an existing name, so the real folder, which already
            // holds the good file, has to go first.
            QVERIFY(QDir(m_policies.filePath("managed")).removeRecursively());
            QVERIFY(QFile::link(elsewhere.filePath("managed"), m_policies.filePath("managed")));
        }

        // A fault of a whole file or folder gives one refusal with an empty key, however many
        // settings were in it. The recommended level must come through unharmed in every row.
        const Policies policies = InForce();
        QCOMPARE(policies.refused.size(), 1);
        QCOMPARE(policies.refused.at(0).source, m_policies.filePath(refusedPath));
        QVERIFY(policies.refused.at(0).key.isEmpty());
        QVERIFY2(policies.refused.at(0).reason.startsWith(reason), qPrintable(policies.refused.at(0).reason));
        QVERIFY(!policies.Managed("strSkin"));
        QCOMPARE(policies.Recommended("iJournalSaveDays")->value.toInt(), 90);
        // The good file beside is lost only with its folder.
        QCOMPARE(policies.Managed("iPicSaveDays") != nullptr, refusedPath.endsWith(".json"));
        // The same faults through the folder check.
        const Policies checked = Check(PolicySource::ReadFolder(m_policies.path()));
        QCOMPARE(checked.refused.size(), 1);
        QCOMPARE(Describe(checked.refused.at(0)), Describe(policies.refused.at(0)));
    }

    // Read() and ReadFolder() differ on what is missing. A client without policies is the normal
    // case and reports nothing, while an administrator who names a folder to be checked is told
    // when it is absent or holds no policies.
    void missingFolders()
    {
        // No policies at all: nothing to say.
        QTemporaryDir empty;
        qputenv("HARRIER_DESK_POLICY_DIR", QFile::encodeName(empty.filePath("none")));
        RawPolicies raw = PolicySource::Read();
        QVERIFY(raw.entries.isEmpty() && raw.refused.isEmpty());
        // Only one level.
        WriteBytes(empty.filePath("only/recommended/a.json"), R"({"iPicSaveDays": 100})");
        qputenv("HARRIER_DESK_POLICY_DIR", QFile::encodeName(empty.filePath("only")));
        raw = PolicySource::Read();
        QCOMPARE(raw.entries.size(), 1);
        QVERIFY(raw.refused.isEmpty());
        // The variable belongs to the whole process and the temporary folder goes at the end of
        // this test, so it is set back for the tests that follow.
        qputenv("HARRIER_DESK_POLICY_DIR", QFile::encodeName(m_policies.path()));

        // A folder to check must be there, and hold policies.
        raw = PolicySource::ReadFolder(empty.filePath("none"));
        QCOMPARE(raw.refused.size(), 1);
        // With no key to name, Describe() leaves that part out: path, colon, "missing".
        QCOMPARE(Describe(raw.refused.at(0)), empty.filePath("none") + ": missing");
        QVERIFY(QDir().mkpath(empty.filePath("bare")));
        raw = PolicySource::ReadFolder(empty.filePath("bare"));
        QCOMPARE(raw.refused.size(), 1);
        QVERIFY(raw.refused.at(0).reason.startsWith("holds neither"));
        // Policy files straight in the folder are checked as managed ones.
        WriteBytes(empty.filePath("flat/a.json"), R"({"iPicSaveDays": 100})");
        // This lets a file be checked before it is put in its place. Without a level folder around
        // them the entries count as managed, so the value is found under Managed().
        const Policies flat = Check(PolicySource::ReadFolder(empty.filePath("flat")));
        QVERIFY(flat.refused.isEmpty());
        QCOMPARE(flat.Managed("iPicSaveDays")->value.toInt(), 100);
    }

    // Three numbers are in play: 50 is the operator's, 120 the policy's and 77 a stray change to
    // the field in the store. The file must show 50 throughout, since writing 120 or 77 would lose
    // the operator's choice for good once the policy is withdrawn.
    void theFileKeepsTheOperatorsValueUnderAManagedOne()
    {
        QSystem* store = QSystem::GetInstance();
        WriteBytes(NorFile(), R"({"iJournalSaveDays": 50, "iPicSaveDays": 100})");
        WriteBytes(PolicyFile("managed", "a.json"), R"({"iJournalSaveDays": 120})");
        QVERIFY(store->LoadConfing());
        QCOMPARE(store->iJournalSaveDays, 120);
        QCOMPARE(store->SettingSourceOf("iJournalSaveDays"), QStringLiteral("managed"));
        QVERIFY(store->IsManagedSetting("iJournalSaveDays"));
        QCOMPARE(store->SettingSourceOf("iPicSaveDays"), QStringLiteral("user"));

        // An apply writes the operator's value, whatever the store holds.
        store->iPicSaveDays = 101;
        QVERIFY(store->WriteNorConfig());
        QCOMPARE(ReadJson(NorFile()).value("iJournalSaveDays").toInt(), 50);
        QCOMPARE(ReadJson(NorFile()).value("iPicSaveDays").toInt(), 101);
        // Even a direct change to a managed field has no effect: the write puts 50 in the file and
        // sets the field back to 120, before any new load.
        store->iJournalSaveDays = 77;
        QVERIFY(store->WriteNorConfig());
        QCOMPARE(ReadJson(NorFile()).value("iJournalSaveDays").toInt(), 50);
        QCOMPARE(store->iJournalSaveDays, 120);
        QVERIFY(store->LoadConfing());
        QCOMPARE(store->iJournalSaveDays, 120);

        // Once the policy is gone the operator's value is back.
        ClearPolicies();
        QVERIFY(store->LoadConfing());
        QCOMPARE(store->iJournalSaveDays, 50);
        QCOMPARE(store->SettingSourceOf("iJournalSaveDays"), QStringLiteral("user"));
    }

    // There is no settings file at first, so nothing is the operator's choice. The write stores
    // the default, not 120, and lists the key as inherited. Without that mark the stored default
    // would pass for a choice and hide the 90 recommended afterwards.
    void aManagedValueOverADefaultStaysUnset()
    {
        QSystem* store = QSystem::GetInstance();
        WriteBytes(PolicyFile("managed", "a.json"), R"({"iJournalSaveDays": 120})");
        QVERIFY(store->LoadConfing());
        QVERIFY(store->WriteNorConfig());
        QCOMPARE(ReadJson(NorFile()).value("iJournalSaveDays").toInt(),
                 SystemSettingsRecord().iJournalSaveDays);
        QVERIFY(Inherited(NorFile()).contains("iJournalSaveDays"));
        ClearPolicies();
        WriteBytes(PolicyFile("recommended", "a.json"), R"({"iJournalSaveDays": 90})");
        QVERIFY(store->LoadConfing());
        QCOMPARE(store->iJournalSaveDays, 90);
    }

    // Applying the settings writes every value, including those the operator did not touch. The
    // inherited list keeps the untouched ones apart, which is why a recommendation changed from 90
    // to 120 still reaches the client after an apply.
    void aRecommendedValueIsNotFrozenByAnApply()
    {
        QSystem* store = QSystem::GetInstance();
        WriteBytes(PolicyFile("recommended", "a.json"), R"({"iJournalSaveDays": 90})");
        QVERIFY(store->LoadConfing());
        QCOMPARE(store->iJournalSaveDays, 90);
        QCOMPARE(store->SettingSourceOf("iJournalSaveDays"), QStringLiteral("recommended"));
        QCOMPARE(store->SettingSourceOf("iPicSaveDays"), QStringLiteral("default"));
        QVERIFY(store->WriteNorConfig());
        QVERIFY(Inherited(NorFile()).contains("iJournalSaveDays"));
        QVERIFY(Inherited(NorFile()).contains("iPicSaveDays"));

        // The administrator changes the recommendation: the client follows.
        WriteBytes(PolicyFile("recommended", "a.json"), R"({"iJournalSaveDays": 120})");
        QVERIFY(store->LoadConfing());
        QCOMPARE(store->iJournalSaveDays, 120);

        // The operator's own choice then stands against any recommendation.
        store->iJournalSaveDays = 200;
        // The field was only assigned, with no write or load in between, so the source is worked
        // out from the present value of the field and not remembered from the last load.
        QCOMPARE(store->SettingSourceOf("iJournalSaveDays"), QStringLiteral("user"));
        QVERIFY(store->WriteNorConfig());
        QVERIFY(!Inherited(NorFile()).contains("iJournalSaveDays"));
        // 150 differs from the earlier recommendations and from the operator's 200, so the result
        // shows clearly which layer won.
        WriteBytes(PolicyFile("recommended", "a.json"), R"({"iJournalSaveDays": 150})");
        QVERIFY(store->LoadConfing());
        QCOMPARE(store->iJournalSaveDays, 200);
        QCOMPARE(store->SettingSourceOf("iJournalSaveDays"), QStringLiteral("user"));
    }

    // ReloadPolicies() takes in new policies without a LoadConfing() and returns whether anything
    // changed, which is why a second call in a row gives false. The store must therefore know the
    // operator's value beneath a managed one: 200 gives way to 150 and comes back when that policy
    // is removed.
    void policiesChangeUnderARunningStore()
    {
        QSystem* store = QSystem::GetInstance();
        WriteBytes(PolicyFile("recommended", "a.json"), R"({"iJournalSaveDays": 90, "iPicSaveDays": 10})");
        QVERIFY(store->LoadConfing());
        // The operator applies a value of their own; the files are not read again.
        store->iJournalSaveDays = 200;
        QVERIFY(store->WriteNorConfig());
        WriteBytes(PolicyFile("recommended", "a.json"), R"({"iJournalSaveDays": 120, "iPicSaveDays": 20})");
        QVERIFY(store->ReloadPolicies());
        // The same reload treats the two settings differently: 200 is the operator's and stands
        // against the new 120, while iPicSaveDays was left alone and moves from 10 to 20.
        QCOMPARE(store->iJournalSaveDays, 200);
        QCOMPARE(store->iPicSaveDays, 20);
        WriteBytes(PolicyFile("managed", "a.json"), R"({"iJournalSaveDays": 150})");
        QVERIFY(store->ReloadPolicies());
        QCOMPARE(store->iJournalSaveDays, 150);
        QVERIFY(store->IsManagedSetting("iJournalSaveDays"));
        QVERIFY(!store->ReloadPolicies());
        // Only the managed folder goes. The recommended 120 is still there, so the return to 200
        // also shows that the operator's value ranks above it.
        QVERIFY(SafeFileIO::RemoveTree(m_policies.filePath("managed")));
        QVERIFY(store->ReloadPolicies());
        QCOMPARE(store->iJournalSaveDays, 200);
        QCOMPARE(store->SettingSourceOf("iJournalSaveDays"), QStringLiteral("user"));
    }

    // Without the "inheritedValues" entry the file cannot say what was chosen, so a value equal to
    // the default counts as unset and gives way to the recommended 90. The 100 differs from the
    // default and is kept as the operator's. The default is taken from the record, so the test
    // holds if it changes.
    void aFileWithoutTheListCountsDefaultsAsUnset()
    {
        QSystem* store = QSystem::GetInstance();
        const int defaultDays = SystemSettingsRecord().iJournalSaveDays;
        WriteBytes(
            NorFile(),
            QStringLiteral(R"({"iJournalSaveDays": %1, "iPicSaveDays": 100})").arg(defaultDays).toUtf8());
        WriteBytes(PolicyFile("recommended", "a.json"), R"({"iJournalSaveDays": 90, "iPicSaveDays": 10})");
        QVERIFY(store->LoadConfing());
        QCOMPARE(store->iJournalSaveDays, 90);
        QCOMPARE(store->iPicSaveDays, 100);
    }

    // The four settings cover the combinations that matter. iJournalSaveDays is chosen and managed
    // and keeps 50, neither the imported 5 nor the policy's 120. iPicSaveDays is free and becomes
    // 7. iDatabaseSaveDays is managed but unset and must stay unset. iLocalRecordTime was unset
    // and free, so the import makes 60 a choice and takes it off the inherited list.
    void anImportLeavesManagedSettings()
    {
        WriteBytes(NorFile(), R"({"iJournalSaveDays": 50, "iPicSaveDays": 100, "iDatabaseSaveDays": 62,
            "iLocalRecordTime": 1800, "inheritedValues": {"iDatabaseSaveDays": 62, "iLocalRecordTime": 1800}})");
        WriteBytes(PolicyFile("managed", "a.json"), R"({"iJournalSaveDays": 120, "iDatabaseSaveDays": 20})");
        QTemporaryDir staging;
        const QString file = staging.filePath("in.sde");
        WriteBytes(file, R"({"format": "Harrier-Desk settings", "formatVersion": 1, "groups": {"NorConfig":
            {"iJournalSaveDays": 5, "iPicSaveDays": 7, "iDatabaseSaveDays": 8, "iLocalRecordTime": 60}}})");
        QVector<BackupEntry> entries;
        QString reason;
        QStringList notes;
        QVERIFY(SettingsFileImport::Stage(file, staging.filePath("files"), &entries, &reason, &notes));
        const QJsonObject staged = ReadJson(staging.filePath("files/Config/NorConfig.json"));
        QCOMPARE(staged.value("iJournalSaveDays").toInt(), 50);
        QCOMPARE(staged.value("iPicSaveDays").toInt(), 7);
        QCOMPARE(staged.value("iLocalRecordTime").toInt(), 60);
        // What the operator had not set stays so, and what the file set is the operator's.
        const QStringList inherited = Inherited(staging.filePath("files/Config/NorConfig.json"));
        QVERIFY(inherited.contains("iDatabaseSaveDays"));
        QVERIFY(!inherited.contains("iLocalRecordTime"));
        // contains() on a list matches a whole note, so the count, the wording and the sorted
        // order of the names are all fixed here, while other notes may stand beside it.
        QVERIFY(notes.contains("2 setting(s) are managed by your administrator and were not changed: "
                               "iDatabaseSaveDays, iJournalSaveDays"));
    }

    // KeepLocalSettings() changes the unpacked backup in place, before it replaces the live files.
    // The backup lists iJournalSaveDays as inherited, whereas here it is the operator's choice, so
    // both the value 50 and its standing as a choice must be carried over; with the old mark left
    // in, 50 would count as unset.
    void aRestoredBackupLeavesManagedSettings()
    {
        WriteBytes(NorFile(), R"({"iJournalSaveDays": 50, "iPicSaveDays": 100, "inheritedValues": {}})");
        WriteBytes(PolicyFile("managed", "a.json"), R"({"iJournalSaveDays": 120})");
        QTemporaryDir staging;
        const QString staged = staging.filePath("Config/NorConfig.json");
        WriteBytes(
            staged,
            R"({"iJournalSaveDays": 5, "iPicSaveDays": 7, "inheritedValues": {"iJournalSaveDays": 5}})");
        QStringList notes;
        QVERIFY(SettingsFileImport::KeepLocalSettings(staging.path(), &notes));
        QCOMPARE(ReadJson(staged).value("iJournalSaveDays").toInt(), 50);
        QCOMPARE(ReadJson(staged).value("iPicSaveDays").toInt(), 7);
        QVERIFY(!Inherited(staged).contains("iJournalSaveDays"));
        QCOMPARE(notes, QStringList{"1 setting(s) are managed by your administrator and were not changed: "
                                    "iJournalSaveDays"});

        // Without a managed setting a backup is restored as it was, byte for byte.
        ClearPolicies();
        // This text has no "inheritedValues" entry and its own spacing. Comparing bytes and not
        // parsed values shows that the file is left alone when nothing is managed, and not merely
        // written again with the same settings.
        const QByteArray before = R"({"iJournalSaveDays": 5, "iPicSaveDays": 7})";
        WriteBytes(staged, before);
        notes.clear();
        QVERIFY(SettingsFileImport::KeepLocalSettings(staging.path(), &notes));
        QCOMPARE(ReadBytes(staged), before);
        QVERIFY(notes.isEmpty());
    }
};

// The tests need an event-free core application only, so they run without a display. The .moc file
// is included below because the class with Q_OBJECT is declared in this source file and not in a
// header.
QTEST_GUILESS_MAIN(tst_SettingsPolicy)
#include "tst_SettingsPolicy.moc"
