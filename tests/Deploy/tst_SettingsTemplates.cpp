// The files the build generates from the settings declarations, against the declarations: the
// JSON Schema with a real validator (python3-jsonschema) on settings files the shell exported,
// the example policy files and documents it must refuse; the Group Policy templates with
// xmllint and by structure; the settings reference and its committed copy.
#include "PolicySource.h"
#include "SettingsDeclarations.h"
#include "SettingsFileFormat.h"
#include "SettingsPolicy.h"
#include "ShellRun.h"

#include <QDomDocument>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <limits>

namespace {

// Must stay above the constants built from it: within one source file they are initialised from
// top to bottom.
const QString kGenerated = QStringLiteral(HARRIER_GENERATED_DIR);
const QString kSchema = kGenerated + QStringLiteral("/harrier-desk-settings.schema.json");
const QString kAdmx = kGenerated + QStringLiteral("/policy-templates/harrier-desk.admx");
// Where the client reads its policies on Windows.
const QString kPolicyKey = QLatin1String(PolicySource::kRegistryKey);
// Recommended policies sit in a subkey of the mandatory ones, so one path is the other plus a
// backslash and the subkey's name.
const QString kRecommendedKey =
    kPolicyKey + QLatin1Char('\\') + QLatin1String(PolicySource::kRecommendedSubkey);

// Each language has its own folder with the same file name in it: en-US gives
// policy-templates/en-US/harrier-desk.adml.
QString Adml(const QString& language)
{
    return kGenerated + QStringLiteral("/policy-templates/%1/harrier-desk.adml").arg(language);
}

// An exit code of -1 stands for a program that did not start, ran out of time or crashed. In the
// first two cases the output stays empty as well.
struct Run
{
    int exitCode = -1;
    QByteArray out;
};

// Runs a program to its end and blocks meanwhile. The input is handed over once the program has
// started; the output is read in one go after it has finished.
Run RunProgram(const QString& program, const QStringList& arguments, const QByteArray& input = QByteArray())
{
    QProcess process;
    // Error messages land in the same output, so a failing test can show them.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    Run run;
    if (!process.waitForStarted())
        return run;
    process.write(input);
    // Closing the channel is what tells the program that its input has ended. One that reads
    // standard input to the end would otherwise wait until the time limit below.
    process.closeWriteChannel();
    // Two minutes at most; after that the program is killed and the result keeps its -1.
    if (!process.waitForFinished(120000)) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    // The exit code of a crashed process has no meaning, so it is replaced by one that the
    // callers' check for 0 rejects.
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = process.readAll();
    return run;
}

// All the files go to one run of the validator, and callers take exit code 0 to mean that it
// accepted every one.
Run Validate(const QStringList& files)
{
    return RunProgram(QStringLiteral(HARRIER_PYTHON),
                      QStringList{QStringLiteral(HARRIER_VALIDATOR), kSchema} + files);
}

// The validator's errors for each document, in order; empty when it did not run.
QVector<QStringList> ValidateDocuments(const QJsonArray& documents)
{
    // The dash stands in the place of file names, and the documents go in through standard input
    // as one JSON array. The answer is an array of message lists in the same order: [[], ["x"]]
    // means that the first document passed and the second has one error.
    const Run run = RunProgram(QStringLiteral(HARRIER_PYTHON),
                               {QStringLiteral(HARRIER_VALIDATOR), kSchema, QStringLiteral("-")},
                               QJsonDocument(documents).toJson(QJsonDocument::Compact));
    QVector<QStringList> results;
    // A document with errors still counts as a successful run here. Another exit code means there
    // are no results to use, and the empty return makes the size checks of the callers fail
    // instead of looking like documents without errors.
    if (run.exitCode != 0) {
        qWarning("validator: %s", run.out.constData());
        return results;
    }
    for (const QJsonValue& errors : QJsonDocument::fromJson(run.out).array()) {
        QStringList messages;
        for (const QJsonValue& message : errors.toArray())
            messages << message.toString();
        results << messages;
    }
    return results;
}

// Wraps groups in a correct format name and version, so a test case built with it can be refused
// only for what its groups hold.
QJsonObject SettingsFile(const QJsonObject& groups)
{
    return {{QStringLiteral("format"), QLatin1String(SettingsFileFormat::kFormat)},
            {QStringLiteral("formatVersion"), SettingsFileFormat::kFormatVersion},
            {QStringLiteral("groups"), groups}};
}

// A failed QVERIFY in here leaves this helper, not the test that called it; the test is marked as
// failed but goes on.
void WriteJson(const QString& path, const QJsonObject& object)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QJsonDocument(object).toJson());
}

// A file that cannot be opened gives a null document. Searching that finds nothing, so callers
// check for null or for an empty result before they trust a loop over it.
QDomDocument ReadXml(const QString& path)
{
    QDomDocument document;
    QFile file(path);
    if (file.open(QIODevice::ReadOnly))
        document.setContent(&file);
    return document;
}

// Searches at any depth below the node and leaves out the node itself; a null node gives an empty
// list. The elements are copied into a QList so that callers can use a range-based loop.
QList<QDomElement> Elements(const QDomNode& under, const QString& tag)
{
    QList<QDomElement> found;
    const QDomNodeList nodes = under.toElement().elementsByTagName(tag);
    for (int i = 0; i < nodes.size(); ++i)
        found << nodes.at(i).toElement();
    return found;
}

// Looks at direct children only, unlike Elements. A missing child is a null element whose
// attributes read as empty, so calls can be nested without a check at each level.
QDomElement Child(const QDomElement& parent, const QString& tag)
{
    return parent.firstChildElement(tag);
}

// The string ids an ADMX refers to, "$(string.X)", in every attribute.
QSet<QString> StringReferences(const QDomDocument& admx)
{
    // Anchored at both ends, so the whole attribute has to be one reference:
    // "$(string.BasicSettings)" gives BasicSettings, while "$(presentation.X)" or a reference
    // inside longer text gives nothing.
    static const QRegularExpression reference(QStringLiteral("^\\$\\(string\\.([^)]+)\\)$"));
    QSet<QString> ids;
    const QDomNodeList all = admx.elementsByTagName(QStringLiteral("*"));
    for (int i = 0; i < all.size(); ++i) {
        const QDomNamedNodeMap attributes = all.at(i).attributes();
        for (int a = 0; a < attributes.size(); ++a) {
            const QRegularExpressionMatch match = reference.match(attributes.item(a).nodeValue());
            if (match.hasMatch())
                ids << match.captured(1);
        }
    }
    return ids;
}

// Maps the id of a text to the text itself; if an id occurs twice, the later one stays.
QHash<QString, QString> StringTable(const QDomDocument& adml)
{
    QHash<QString, QString> strings;
    for (const QDomElement& string : Elements(adml.documentElement(), QStringLiteral("string")))
        strings.insert(string.attribute(QStringLiteral("id")), string.text());
    return strings;
}

} // namespace

// Keeps no state between tests: each one reads the generated files again. Tests that go through
// many settings gather their faults in a list and check it at the end, so one run reports them
// together.
class tst_SettingsTemplates : public QObject
{
    Q_OBJECT

private slots:
    void exportedSettingsFilesValidate_data()
    {
        QTest::addColumn<QJsonObject>("normal");
        QTest::addColumn<QJsonObject>("alarm");
        // Empty objects mean that no settings file is written, so the shell exports its own
        // defaults.
        QTest::newRow("defaults") << QJsonObject() << QJsonObject();
        // The second row changes texts, numbers and lists in two groups. 9999 days has to pass
        // here while badDocumentsAreRefused wants 10000 refused, so the two rows pin the upper
        // limit from both sides.
        QTest::newRow("changed values")
            << QJsonObject{{"strSkin", "DustyBlue"},
                           {"iJournalSaveDays", 9999},
                           {"iLanguageID", 2},
                           {"lstExtractTimes", QJsonArray{"01:00", "02:00", "03:00", "04:00", "05:00"}}}
            << QJsonObject{{"lstSMTPReceivers", QJsonArray{"a@example.net", "b@example.net", "c@example.net",
                                                           "d@example.net", "e@example.net"}},
                           {"iSMTPSendInterval", 3600}};
    }

    // What --export-settings writes is what the schema describes, defaults or not.
    void exportedSettingsFilesValidate()
    {
        QFETCH(QJsonObject, normal);
        QFETCH(QJsonObject, alarm);
        const QString testHome = qEnvironmentVariable("HARRIER_DESK_HOME");
        // The parent has to exist before QTemporaryDir can create a folder in it.
        QVERIFY(QDir().mkpath(testHome));
        QTemporaryDir work(QDir(testHome).filePath(QStringLiteral("export")));
        QVERIFY(work.isValid());
        // A home of its own, passed with --home, so the export reflects just the files written
        // below.
        const QString home = work.filePath(QStringLiteral("home"));
        if (!normal.isEmpty())
            WriteJson(home + QStringLiteral("/Config/NorConfig.json"), normal);
        if (!alarm.isEmpty())
            WriteJson(home + QStringLiteral("/Config/AlarmConfig.json"), alarm);
        const QString file = work.filePath(QStringLiteral("exported.sde"));
        const ShellRun exported =
            RunClientShell({QStringLiteral("--home"), home, QStringLiteral("--export-settings"), file});
        QVERIFY2(exported.exitCode == 0, qPrintable(exported.err));
        // The shell kept the changed values, so the schema saw them.
        QFile written(file);
        QVERIFY(written.open(QIODevice::ReadOnly));
        const QJsonObject groups =
            QJsonDocument::fromJson(written.readAll()).object().value("groups").toObject();
        // Compares with what was put into the file before the export. If the shell dropped a value
        // and exported the default, the schema would accept the file and the row would show
        // nothing.
        for (auto it = normal.begin(); it != normal.end(); ++it)
            QCOMPARE(groups.value("NorConfig").toObject().value(it.key()), it.value());

        const Run run = Validate({file});
        QVERIFY2(run.exitCode == 0, run.out.constData());
    }

    // The files of the fleet example are valid settings and policy files.
    void exampleFilesValidate()
    {
        QStringList files;
        QDirIterator it(QStringLiteral(HARRIER_SOURCE_DIR "/deploy/ansible/files"),
                        {QStringLiteral("*.json"), QStringLiteral("*.sde")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            files << it.next();
        // Guards against a moved or renamed folder, where the iterator would find too little and
        // the validator would have nothing to refuse.
        QVERIFY(files.size() >= 3);
        const Run run = Validate(files);
        QVERIFY2(run.exitCode == 0, run.out.constData());
    }

    void badDocumentsAreRefused_data()
    {
        // The one schema covers both kinds of document: a bare object of settings is a policy
        // file, one with format, version and groups is a settings file.
        QTest::addColumn<QJsonObject>("document");
        // The message has to contain this word, so a document refused for some other reason does
        // not satisfy its row.
        QTest::addColumn<QString>("named"); // what the validator's message names
        // Builds a settings file with a single group around the values under test.
        const auto sde = [](const QString& group, const QJsonObject& values) {
            return SettingsFile({{group, values}});
        };
        QTest::newRow("policy: wrong type") << QJsonObject{{"iJournalSaveDays", "90"}} << "iJournalSaveDays";
        // The value lies inside the range, so nothing but the fraction can be the reason to refuse
        // it.
        QTest::newRow("policy: number with a fraction")
            << QJsonObject{{"iJournalSaveDays", 90.5}} << "iJournalSaveDays";
        QTest::newRow("policy: above the range")
            << QJsonObject{{"iJournalSaveDays", 10000}} << "iJournalSaveDays";
        QTest::newRow("policy: not a choice") << QJsonObject{{"strSkin", "Pink"}} << "strSkin";
        QTest::newRow("policy: unknown key") << QJsonObject{{"iNoSuchSetting", 1}} << "iNoSuchSetting";
        QTest::newRow("policy: a password")
            << QJsonObject{{"strSMTPPassword", "secret"}} << "strSMTPPassword";
        QTest::newRow("policy: a package password")
            << QJsonObject{{"strLanguagePackagePassword", "secret"}} << "strLanguagePackagePassword";
        // The list itself is allowed; its entry is a number where an address as text is wanted.
        QTest::newRow("policy: a list entry not text")
            << QJsonObject{{"lstSMTPReceivers", QJsonArray{1}}} << "lstSMTPReceivers";
        QTest::newRow("settings file: no format") << QJsonObject{{"groups", QJsonArray()}} << "groups";
        QTest::newRow("settings file: wrong format")
            << QJsonObject{{"format", "Other settings"}, {"formatVersion", 1}, {"groups", QJsonObject{}}}
            << "format";
        // One above the present version, taken from the constant so that the row stays right when
        // the version is raised.
        QTest::newRow("settings file: newer version")
            << QJsonObject{{"format", QLatin1String(SettingsFileFormat::kFormat)},
                           {"formatVersion", SettingsFileFormat::kFormatVersion + 1},
                           {"groups", QJsonObject{{"NorConfig", QJsonObject{}}}}}
            << "formatVersion";
        QTest::newRow("settings file: no groups")
            << QJsonObject{{"format", QLatin1String(SettingsFileFormat::kFormat)}, {"formatVersion", 1}}
            << "groups";
        QTest::newRow("settings file: unknown group") << sde("OtherConfig", {}) << "OtherConfig";
        // The key exists and 30 is a fitting value, but it belongs to NorConfig. The schema has to
        // tie keys to their group and not just know them.
        QTest::newRow("settings file: key of another group")
            << sde("FileConfig", {{"iJournalSaveDays", 30}}) << "iJournalSaveDays";
        QTest::newRow("settings file: a password")
            << sde("AlarmConfig", {{"strSMTPPassword", "x"}}) << "strSMTPPassword";
        // This entry is the client's own note in its settings file that the store holds the
        // password. It describes one machine and does not belong in a file carried to others.
        QTest::newRow("settings file: password kept in the store")
            << sde("AlarmConfig", {{"strSMTPPasswordInStore", true}}) << "strSMTPPasswordInStore";
        // Below the range, whereas the 3600 in the export test above has to pass.
        QTest::newRow("settings file: out of range")
            << sde("AlarmConfig", {{"iSMTPSendInterval", 9}}) << "iSMTPSendInterval";
        // This list has a fixed number of slots, so a shorter one is refused as well as a longer
        // one.
        QTest::newRow("settings file: too few sound slots")
            << sde("AlarmConfig", {{"strEventWavPath", QJsonArray{"alarm.wav"}}}) << "strEventWavPath";
    }

    void badDocumentsAreRefused()
    {
        QFETCH(QJsonObject, document);
        QFETCH(QString, named);
        const QVector<QStringList> results = ValidateDocuments({document});
        // Checked before first() is called, which needs a list that is not empty; no result at all
        // means that the validator did not run.
        QCOMPARE(results.size(), 1);
        QVERIFY2(!results.first().isEmpty(), "accepted");
        QVERIFY2(results.first().join(QLatin1Char('\n')).contains(named),
                 qPrintable(results.first().join('\n')));
    }

    // Each declared setting in a policy file: its default and its bounds or choices pass, one
    // beyond, a value of another type and a text or list longer than the client takes do not;
    // a password or a program of this PC never passes.
    void everyDeclarationBoundsThePolicy()
    {
        // The documents, the case texts and the expected results run in parallel: index i means
        // the same check in each. They may only grow together, which is why additions go through
        // check.
        QJsonArray documents;
        QStringList cases;
        // Queues one setting with one value as a policy document, together with a readable text
        // for the fault list. Nothing is validated yet.
        const auto add = [&](const SettingDeclaration& d, const QJsonValue& value, bool good,
                             const char* what) {
            documents.append(QJsonObject{{d.key, value}});
            cases << QStringLiteral("%1 %2 (%3) should %4")
                         .arg(d.key, QLatin1String(what),
                              QString::fromUtf8(
                                  QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact)),
                              good ? "pass" : "fail");
        };
        QVector<bool> expected;
        const auto check = [&](const SettingDeclaration& d, const QJsonValue& value, bool good,
                               const char* what) {
            add(d, value, good, what);
            expected << good;
        };
        for (const SettingDeclaration& d : SettingsDeclarations()) {
            // For such a setting even its own default must be refused, and the remaining checks,
            // which expect some values to pass, do not apply.
            if (!SettingsPolicy::MaySet(d)) {
                check(d, QJsonValue::fromVariant(d.defaultValue), false, "never set by a policy");
                continue;
            }
            check(d, QJsonValue::fromVariant(d.defaultValue), true, "default");
            switch (d.type) {
            case SettingType::Bool:
                // JSON has a separate boolean type, so 1 is not accepted in place of true.
                check(d, 1, false, "number");
                break;
            case SettingType::Int:
                check(d, QStringLiteral("1"), false, "text");
                // A number without a declared range has no bounds to try; it may still have
                // choices, which are tried further down.
                if (d.ranged) {
                    check(d, d.minimum, true, "minimum");
                    check(d, d.maximum, true, "maximum");
                    // Calculated as double because the limit may be the largest int: 2147483647 +
                    // 1 would overflow an int but is exact as a double. The same holds one below
                    // the smallest.
                    check(d, double(d.minimum) - 1, false, "below");
                    check(d, double(d.maximum) + 1, false, "above");
                }
                break;
            case SettingType::Text:
                check(d, false, false, "boolean");
                // One character over the limit: with a maximum of 10 the text has 11.
                check(d, QString(d.maxLength + 1, QLatin1Char('a')), false, "too long");
                break;
            case SettingType::TextList: {
                check(d, QStringLiteral("a"), false, "text");
                // A positive entries is the fixed length of the list, otherwise maxEntries is its
                // upper limit. One more is too many in both cases: a fixed length of 5 gives 6.
                const int tooMany = (d.entries > 0 ? d.entries : d.maxEntries) + 1;
                // A vector created with a size holds that many empty texts, so the type of the
                // entries is right and the count is what goes beyond the limit.
                check(d, QJsonArray::fromStringList(QVector<QString>(tooMany).toList()), false, "too many");
                break;
            }
            }
            // Runs for all types; settings without choices skip both this loop and the check after
            // it.
            for (const QVariant& choice : d.choices)
                check(d, QJsonValue::fromVariant(choice), true, "choice");
            if (!d.choices.isEmpty()) {
                const QVariant last = d.choices.last();
                // Makes a value of the right type that is not offered: a last choice of 2 becomes
                // 3, DustyBlue becomes DustyBluex. This relies on the last number plus one not
                // being a choice itself, so number choices should be declared with the highest
                // last.
                check(d,
                      d.type == SettingType::Int ? QJsonValue(last.toInt() + 1)
                                                 : QJsonValue(last.toString() + "x"),
                      false, "no choice");
            }
        }
        // The documents are validated in one run at the end, which saves starting Python for each
        // value.
        const QVector<QStringList> results = ValidateDocuments(documents);
        // Must hold before the loop below, which pairs results, cases and expectations by index.
        QCOMPARE(results.size(), documents.size());
        QStringList faults;
        for (int i = 0; i < results.size(); ++i) {
            // No messages means accepted. An accepted value that should fail is as much a fault as
            // a refused one that should pass.
            if (results.at(i).isEmpty() != expected.at(i))
                faults << cases.at(i) + QStringLiteral(": ") + results.at(i).join(QStringLiteral("; "));
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    // The schema offers a key for a policy file exactly when the client takes a policy for it:
    // each declared setting's default, through the validator and through the client's check.
    void policySchemaAgreesWithTheClient()
    {
        // Each round gives some settings a value to try: the default, then texts and lists the
        // client may refuse by its own checks (a blank text, a time out of the day, a list too
        // short or too long). Folders are left to the default: whether one lies below the home
        // is the client's alone to say.
        const QVector<SettingDeclaration> declarations = SettingsDeclarations();
        // Returns the value a setting tries in the given round, or Undefined when it has nothing
        // for that round. Undefined is distinct from a JSON null, which would be a value to send.
        const auto probe = [](const SettingDeclaration& d, int round) -> QJsonValue {
            if (round == 0)
                return QJsonValue::fromVariant(d.defaultValue);
            if (d.folderBelowHome || d.choices.size() > 0)
                return QJsonValue(QJsonValue::Undefined);
            const auto list = [](int size, const QString& entry) {
                QJsonArray array;
                for (int i = 0; i < size; ++i)
                    array.append(entry);
                return array;
            };
            if (d.type == SettingType::Text) {
                const QStringList texts{QStringLiteral("  "), QStringLiteral("25:61:00"),
                                        QStringLiteral("32")};
                // Rounds count from 1 here because round 0 is the default: round 1 takes the first
                // text, round 3 the last, and round 4 has none for texts.
                return round <= texts.size() ? QJsonValue(texts.at(round - 1))
                                             : QJsonValue(QJsonValue::Undefined);
            }
            // Lists of a fixed length take part in round 0 only; the lists below are meant for
            // those of open length.
            if (d.type == SettingType::TextList && d.entries == 0) {
                // With a maximum of 5 entries, the rounds try no entry, 6 empty ones, a time past
                // the end of the day and a valid time. Neither side has to refuse a particular
                // one; the test asks just that both decide alike.
                const QVector<QJsonArray> lists{list(0, QString()), list(d.maxEntries + 1, QString()),
                                                list(1, QStringLiteral("25:00")),
                                                list(1, QStringLiteral("08:30"))};
                return round <= lists.size() ? QJsonValue(lists.at(round - 1))
                                             : QJsonValue(QJsonValue::Undefined);
            }
            return QJsonValue(QJsonValue::Undefined);
        };
        QStringList faults;
        int refusals = 0;
        // Round 4 is the last because the lists have four values to try; a fifth value would need
        // a higher limit here.
        for (int round = 0; round <= 4; ++round) {
            // Holds pointers into declarations, so that vector must stay unchanged and alive for
            // as long as the rounds run.
            QVector<const SettingDeclaration*> tried;
            QJsonArray documents;
            SettingsPolicy::RawPolicies raw;
            for (const SettingDeclaration& d : declarations) {
                const QJsonValue value = probe(d, round);
                if (value.isUndefined())
                    continue;
                tried << &d;
                documents.append(QJsonObject{{d.key, value}});
                // The client's check gets the same value as the schema. The document, the pointer
                // and this entry are added together, so settings that sit out a round leave no gap
                // in the numbering.
                raw.entries.append({QStringLiteral("policy.json"), d.key, value});
            }
            const QVector<QStringList> results = ValidateDocuments(documents);
            QCOMPARE(results.size(), tried.size());
            const SettingsPolicy::Policies checked = SettingsPolicy::Check(raw);
            // A setting occurs once per round, so its key is enough to find the client's refusal.
            QHash<QString, QString> refused;
            for (const SettingsPolicy::Refusal& refusal : checked.refused)
                refused.insert(refusal.key, refusal.reason);
            refusals += refused.size();
            for (int i = 0; i < tried.size(); ++i) {
                const QString& key = tried.at(i)->key;
                const bool schemaTakes = results.at(i).isEmpty();
                // The two flags have opposite meanings, so equal values are a disagreement: both
                // true means that the schema takes what the client refuses, both false that the
                // schema refuses what the client takes.
                if (schemaTakes == refused.contains(key))
                    faults << QStringLiteral("%1 = %2: the schema %3, the client %4")
                                  .arg(key,
                                       QString::fromUtf8(QJsonDocument(documents.at(i).toObject())
                                                             .toJson(QJsonDocument::Compact)),
                                       schemaTakes ? "takes it" : results.at(i).join("; "),
                                       refused.value(key, QStringLiteral("takes it")));
            }
        }
        // Were nothing ever refused, a schema without any limits would agree with the client too
        // and the comparison would prove little.
        QVERIFY(refusals > 0);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    void templatesAreWellFormed_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("admx") << kAdmx;
        QTest::newRow("en-US adml") << Adml(QStringLiteral("en-US"));
        QTest::newRow("zh-CN adml") << Adml(QStringLiteral("zh-CN"));
    }

    void templatesAreWellFormed()
    {
        QFETCH(QString, file);
        // With --noout xmllint parses the file and prints just its errors. This proves well-formed
        // XML; the structure is checked by the tests below.
        const Run run = RunProgram(QStringLiteral(HARRIER_XMLLINT), {QStringLiteral("--noout"), file});
        QVERIFY2(run.exitCode == 0, run.out.constData());
    }

    // One mandatory and one recommended policy per setting, for the machine and the user, of
    // the setting's type, range and choices; none for a password or a program of this PC, none
    // of anything else.
    void onePolicyPerSetting()
    {
        const QDomDocument admx = ReadXml(kAdmx);
        QVERIFY(!admx.isNull());
        // Keyed by name, where a second policy of the same name would replace the first unnoticed;
        // that is why duplicates are recorded before the insert.
        QHash<QString, QDomElement> policies;
        QStringList faults;
        for (const QDomElement& policy : Elements(admx.documentElement(), QStringLiteral("policy"))) {
            const QString name = policy.attribute(QStringLiteral("name"));
            if (policies.contains(name))
                faults << QStringLiteral("twice: ") + name;
            policies.insert(name, policy);
        }
        QSet<QString> categories;
        for (const QDomElement& category : Elements(admx.documentElement(), QStringLiteral("category")))
            categories << category.attribute(QStringLiteral("name"));

        int declared = 0;
        for (const SettingDeclaration& d : SettingsDeclarations()) {
            // Neither the mandatory nor the recommended form may exist for a setting that a policy
            // cannot set.
            if (!SettingsPolicy::MaySet(d)) {
                if (policies.contains(d.key) || policies.contains(d.key + QStringLiteral("_Recommended")))
                    faults << QStringLiteral("a policy, but never set by one: ") + d.key;
                continue;
            }
            ++declared;
            for (const bool recommended : {false, true}) {
                // The two forms differ by a suffix: iJournalSaveDays is mandatory,
                // iJournalSaveDays_Recommended is the other.
                const QString name = d.key + (recommended ? QStringLiteral("_Recommended") : QString());
                const QDomElement policy = policies.value(name);
                if (policy.isNull()) {
                    faults << QStringLiteral("missing: ") + name;
                    // Without the policy every check below would fail on a null element and bury
                    // the real fault.
                    continue;
                }
                const auto expect = [&](bool good, const QString& what) {
                    if (!good)
                        faults << name + QStringLiteral(": ") + what;
                };
                // In an ADMX file the class Both offers the policy under the computer and the user
                // configuration.
                expect(policy.attribute(QStringLiteral("class")) == QLatin1String("Both"), "class");
                expect(policy.attribute(QStringLiteral("key")) ==
                           (recommended ? kRecommendedKey : kPolicyKey),
                       "key " + policy.attribute(QStringLiteral("key")));
                const QString category =
                    Child(policy, QStringLiteral("parentCategory")).attribute(QStringLiteral("ref"));
                // The category has to be defined in this same file; the next two checks then read
                // its kind from its name.
                expect(categories.contains(category), "category " + category);
                // Both sides are true or both are false: a recommended policy must sit in a
                // recommended category, and a mandatory one must not.
                expect(category.endsWith(QLatin1String("_Recommended")) == recommended,
                       "category " + category);
                // Settings that can be changed in the files but not in the client's pages are
                // recognised by fileOnly, and exactly those belong under this prefix.
                expect(category.startsWith(QLatin1String("SettingsFilesOnly")) == d.fileOnly,
                       "category " + category);
                const QDomElement elements = Child(policy, QStringLiteral("elements"));
                switch (d.type) {
                case SettingType::Bool:
                    // A switch has no elements of its own. The value name stands on the policy
                    // itself, and turning the policy on or off writes 1 or 0.
                    expect(policy.attribute(QStringLiteral("valueName")) == d.key, "value name");
                    expect(
                        Child(Child(policy, QStringLiteral("enabledValue")), "decimal").attribute("value") ==
                                "1" &&
                            Child(Child(policy, QStringLiteral("disabledValue")), "decimal")
                                    .attribute("value") == "0",
                        "not a switch");
                    break;
                case SettingType::Int:
                case SettingType::Text:
                    // Numbers and texts share this branch because a setting with choices becomes a
                    // drop-down list in either case; only the element that holds each item's value
                    // differs.
                    if (!d.choices.isEmpty()) {
                        const QDomElement choices = Child(elements, QStringLiteral("enum"));
                        QStringList values;
                        for (const QDomElement& item : Elements(choices, QStringLiteral("value")))
                            values << (d.type == SettingType::Int ? Child(item, "decimal").attribute("value")
                                                                  : Child(item, "string").text());
                        QStringList wanted;
                        for (const QVariant& choice : d.choices)
                            wanted << choice.toString();
                        // The lists are compared in order, so the template has to offer the
                        // choices in the order in which they are declared.
                        expect(choices.attribute("valueName") == d.key && values == wanted,
                               "choices " + values.join(','));
                    } else if (d.type == SettingType::Int) {
                        const QDomElement number = Child(elements, QStringLiteral("decimal"));
                        expect(number.attribute("valueName") == d.key, "value name");
                        // A number with neither choices nor a range is a fault in itself, since
                        // the template would have no limits to show.
                        expect(d.ranged && number.attribute("minValue") == QString::number(d.minimum) &&
                                   number.attribute("maxValue") == QString::number(d.maximum),
                               "range " + number.attribute("minValue") + "-" + number.attribute("maxValue"));
                    } else {
                        const QDomElement text = Child(elements, QStringLiteral("text"));
                        expect(text.attribute("valueName") == d.key, "not a text");
                    }
                    break;
                case SettingType::TextList:
                    // A list does not go into a single registry value: its entries are written
                    // below a subkey named after the setting, so the policy's key gets a backslash
                    // and the setting's key appended.
                    expect(Child(elements, QStringLiteral("list")).attribute("key") ==
                               policy.attribute("key") + "\\" + d.key,
                           "not a list");
                    break;
                }
            }
        }
        // Ten settings need twenty policies. Missing ones are already in the list by now, so this
        // count brings out extra policies that belong to no declared setting.
        if (policies.size() != 2 * declared)
            faults << QStringLiteral("%1 policies for %2 settings").arg(policies.size()).arg(declared);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    void referencesResolve_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("en-US") << QStringLiteral("en-US");
        QTest::newRow("zh-CN") << QStringLiteral("zh-CN");
    }

    // Every text and presentation the ADMX names is in the language's ADML, and each
    // presentation shows exactly the elements of its policy.
    void referencesResolve()
    {
        QFETCH(QString, language);
        const QDomDocument admx = ReadXml(kAdmx);
        const QDomDocument adml = ReadXml(Adml(language));
        // Without this a missing file would pass, as the loops below would find no reference to
        // check.
        QVERIFY(!admx.isNull() && !adml.isNull());
        QStringList faults;
        const QHash<QString, QString> strings = StringTable(adml);
        for (const QString& id : StringReferences(admx)) {
            if (!strings.contains(id))
                faults << QStringLiteral("no string ") + id;
        }
        QHash<QString, QStringList> presentations;
        for (const QDomElement& presentation :
             Elements(adml.documentElement(), QStringLiteral("presentation"))) {
            // The controls are kept in document order, because the comparison further down depends
            // on it.
            QStringList refIds;
            for (QDomElement control = presentation.firstChildElement(); !control.isNull();
                 control = control.nextSiblingElement())
                refIds << control.attribute(QStringLiteral("refId"));
            presentations.insert(presentation.attribute(QStringLiteral("id")), refIds);
        }
        static const QRegularExpression reference(QStringLiteral("^\\$\\(presentation\\.([^)]+)\\)$"));
        for (const QDomElement& policy : Elements(admx.documentElement(), QStringLiteral("policy"))) {
            const QString name = policy.attribute(QStringLiteral("name"));
            QStringList elementIds;
            // Visits the direct children whatever their tag, so an element of any kind has to
            // appear in the presentation.
            for (QDomElement element = Child(policy, QStringLiteral("elements")).firstChildElement();
                 !element.isNull(); element = element.nextSiblingElement())
                elementIds << element.attribute(QStringLiteral("id"));
            const QString attribute = policy.attribute(QStringLiteral("presentation"));
            if (attribute.isEmpty()) {
                // A policy without elements, such as a switch, needs no presentation; with
                // elements, the editor would have no control to fill them in.
                if (!elementIds.isEmpty())
                    faults << name + QStringLiteral(": elements without a presentation");
                continue;
            }
            // An attribute in some other form does not match and gives an empty id, which is then
            // reported as a missing presentation.
            const QString id = reference.match(attribute).captured(1);
            if (!presentations.contains(id))
                faults << name + QStringLiteral(": no presentation ") + attribute;
            else if (presentations.value(id) != elementIds)
                faults << name + QStringLiteral(": presentation shows ") + presentations.value(id).join(',');
        }
        // Names of categories and of supported-on definitions share one set; both kinds of
        // reference are looked up in it.
        QSet<QString> defined;
        for (const QString& tag : {QStringLiteral("category"), QStringLiteral("definition")}) {
            for (const QDomElement& element : Elements(admx.documentElement(), tag))
                defined << element.attribute(QStringLiteral("name"));
        }
        for (const QString& tag : {QStringLiteral("parentCategory"), QStringLiteral("supportedOn")}) {
            for (const QDomElement& element : Elements(admx.documentElement(), tag)) {
                // The tag supportedOn is also the container of the definitions in an ADMX file.
                // That one carries no ref and is passed over.
                if (element.hasAttribute(QStringLiteral("ref")) &&
                    !defined.contains(element.attribute("ref")))
                    faults << QStringLiteral("no %1 %2").arg(tag, element.attribute("ref"));
            }
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    // The Chinese templates carry the client's Chinese texts: every name and explanation of a
    // policy and every page's category differ from the English.
    void chineseTemplatesAreTranslated()
    {
        const QHash<QString, QString> english = StringTable(ReadXml(Adml(QStringLiteral("en-US"))));
        const QHash<QString, QString> chinese = StringTable(ReadXml(Adml(QStringLiteral("zh-CN"))));
        const QDomDocument admx = ReadXml(kAdmx);
        // A set, because several policies may name the same text; at this point the entries are
        // still whole references such as "$(string.BasicSettings)".
        QSet<QString> named;
        for (const QDomElement& policy : Elements(admx.documentElement(), QStringLiteral("policy")))
            named << policy.attribute("displayName") << policy.attribute("explainText");
        for (const QDomElement& category : Elements(admx.documentElement(), QStringLiteral("category")))
            named << category.attribute("displayName");
        named.remove(QStringLiteral("$(string.HarrierDesk)")); // the product's name
        QStringList untranslated;
        // Taken by value because the loop cuts the id down in place.
        for (QString id : qAsConst(named)) {
            // Drops the 9 characters of "$(string." in front and the closing bracket:
            // "$(string.BasicSettings)" has 23 characters, so 13 are kept from position 9, which
            // is BasicSettings.
            id = id.mid(9, id.size() - 10);
            // A text that is missing from the Chinese table counts as untranslated, the same as
            // one equal to the English.
            if (chinese.value(id).isEmpty() || chinese.value(id) == english.value(id))
                untranslated << id + QStringLiteral(": ") + english.value(id);
        }
        QVERIFY(!named.isEmpty());
        QVERIFY2(untranslated.isEmpty(), qPrintable(untranslated.join(QLatin1Char('\n'))));
        // Being different from the English does not make a text Chinese, so one page title is
        // compared with its real wording, which also shows that the encoding survived.
        QCOMPARE(chinese.value(QStringLiteral("BasicSettings")), QStringLiteral("基本设置"));
    }

    // Every setting a policy may set once in the reference page, no other; the committed copy that
    // the README links is the generated one.
    void referenceListsEverySetting()
    {
        QFile generated(QStringLiteral(HARRIER_SETTINGS_REFERENCE));
        QVERIFY(generated.open(QIODevice::ReadOnly));
        const QString page = QString::fromUtf8(generated.readAll());
        QStringList faults;
        for (const SettingDeclaration& d : SettingsDeclarations()) {
            // Counts the key as a complete table cell. The bars and quote marks around it keep a
            // short key from being found inside a longer one or in running text.
            const int rows = page.count(QStringLiteral("| `%1` |").arg(d.key));
            // Two rows for one setting are as wrong as none, and a setting closed to policies must
            // have no row.
            if (rows != (SettingsPolicy::MaySet(d) ? 1 : 0))
                faults << QStringLiteral("%1 in %2 rows").arg(d.key).arg(rows);
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));

        QFile committed(QStringLiteral(HARRIER_SOURCE_DIR "/docs/settings-reference.md"));
        QVERIFY(committed.open(QIODevice::ReadOnly));
        // The whole text has to match, so any change to the declarations that alters the page
        // fails here until the committed copy is generated again.
        QVERIFY2(
            QString::fromUtf8(committed.readAll()) == page,
            "docs/settings-reference.md is out of date: cmake --build build --target settings-reference");
    }
};

QTEST_MAIN(tst_SettingsTemplates)
#include "tst_SettingsTemplates.moc"
