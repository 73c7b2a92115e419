// Display names of the alarm types the event page lists.
#include "AlarmSchemeCommon.h"

#include <QRegularExpression>
#include <QSet>
#include <QTranslator>
#include <QtTest>

namespace {

// Every alarm type the event page offers, in its lists' order: channel, external, device,
// thermal device.
QVector<int> ListedAlarmTypes()
{
    // Together with the additions below this makes 31 + 10 + 30 + 13 + 1 + 1 + 6 + 1 = 93 entries,
    // the number namesAreUnique() expects.
    QVector<int> types{1,  6,    3,    4,   5,   21,  22,  10,  302, 303, 665, 305, 577, 326, 30, 29,
                       34, 1001, 1002, 893, 307, 311, 309, 578, 24,  179, 180, 181, 101, 103, 119};
    for (int type = 168; type <= 177; ++type)
        types << type;
    types << 183 << 184 << 178 << 189 << 120 << 164 << 123 << 124 << 131 << 132 << 133 << 128 << 125 << 161
          << 162 << 166 << 163 << 167 << 185 << 186 << 187 << 105 << 108 << 109 << 116 << 113 << 107 << 110
          << 141 << 142;
    for (int type = 148; type <= 160; ++type)
        types << type;
    types << 182;
    types << 2;
    types << 12 << 8 << 7 << 14 << 28 << 31;
    types << 36;
    return types;
}

// Repeats the generic text expected for a type without a name of its own: 9 gives "Alarm 9".
QString Fallback(int type)
{
    return QStringLiteral("Alarm %1").arg(type);
}

// Answers every lookup of one context, so a test sees which texts go through the translator.
class MarkingTranslator : public QTranslator
{
public:
    QString translate(const char* context, const char* sourceText, const char* disambiguation,
                      int n) const override
    {
        Q_UNUSED(disambiguation);
        Q_UNUSED(n);
        // A null string tells Qt that this translator has no answer, so texts of other contexts
        // keep their normal lookup.
        if (qstrcmp(context, "AlarmSchemeCommon") != 0)
            return QString();
        return QStringLiteral("<%1>").arg(QString::fromUtf8(sourceText));
    }
    // The base class calls a translator without a loaded file empty, and installTranslator()
    // reports failure for an empty one.
    bool isEmpty() const override { return false; }
};

} // namespace

// ListedAlarmTypes() drives the naming and uniqueness tests, while Fallback() says what types
// outside the list must get. Types 1 and 9 serve as the named and the unnamed sample in the
// remaining tests.
class tst_AlarmSchemeCommon : public QObject
{
    Q_OBJECT

private slots:
    void listedTypeHasAName_data()
    {
        QTest::addColumn<int>("type");
        for (int type : ListedAlarmTypes())
            QTest::addRow("type %d", type) << type;
    }

    // One row per listed type, so a missing name is reported with its number and the other types
    // are still checked.
    void listedTypeHasAName()
    {
        QFETCH(int, type);
        const QString name = AlarmSchemeCommon::GetAlarmNameByType(type, false, 0);
        QVERIFY(!name.trimmed().isEmpty());
        QVERIFY2(name != Fallback(type), qPrintable(name));
        // A name, not a number standing in for one.
        QVERIFY2(!name.contains(QRegularExpression(QStringLiteral("\\d"))), qPrintable(name));
    }

    void namesAreUnique()
    {
        const QVector<int> types = ListedAlarmTypes();
        // A type listed twice would shrink the set and fail here, before the loop could report it
        // as a name clash with itself. Adding a type to the list means raising this number.
        QCOMPARE(QSet<int>(types.begin(), types.end()).size(), 93);
        // Keeps the type that first used each name, so the failure message can give both numbers.
        QHash<QString, int> typeByName;
        for (int type : types) {
            const QString name = AlarmSchemeCommon::GetAlarmNameByType(type, false, 0);
            QVERIFY2(!typeByName.contains(name), qPrintable(QStringLiteral("%1 named for both %2 and %3")
                                                                .arg(name)
                                                                .arg(typeByName.value(name))
                                                                .arg(type)));
            typeByName.insert(name, type);
        }
    }

    void unknownTypeGetsTheGenericName_data()
    {
        QTest::addColumn<int>("type");
        QTest::newRow("zero") << 0;
        QTest::newRow("negative") << -1;
        QTest::newRow("gap among the basic types") << 9;
        // 165 lies between the listed 164 and 166, just as 9 lies between 8 and 10 and 188 between
        // 187 and 189. Treating a range as known from end to end would fail these rows.
        QTest::newRow("gap in a family") << 165;
        QTest::newRow("beyond every family") << 188;
        QTest::newRow("large") << 100000;
    }

    void unknownTypeGetsTheGenericName()
    {
        QFETCH(int, type);
        QCOMPARE(AlarmSchemeCommon::GetAlarmNameByType(type, false, 0), Fallback(type));
    }

    void flagAndParameterDoNotChangeTheName()
    {
        // Checked for a named type and for one that falls back, since both must ignore the last
        // two arguments.
        QCOMPARE(AlarmSchemeCommon::GetAlarmNameByType(1, true, 7),
                 AlarmSchemeCommon::GetAlarmNameByType(1, false, 0));
        QCOMPARE(AlarmSchemeCommon::GetAlarmNameByType(9, true, 7), Fallback(9));
    }

    void namesAreTranslated()
    {
        // Fetched before the translator is installed, because afterwards the same call returns the
        // marked text.
        const QString english = AlarmSchemeCommon::GetAlarmNameByType(1, false, 0);
        MarkingTranslator translator;
        QCoreApplication::installTranslator(&translator);
        const QString known = AlarmSchemeCommon::GetAlarmNameByType(1, false, 0);
        const QString unknown = AlarmSchemeCommon::GetAlarmNameByType(9, false, 0);
        QCoreApplication::removeTranslator(&translator);
        QCOMPARE(known, QStringLiteral("<%1>").arg(english));
        // Holds whether the number is filled in before or after the lookup, as the marks go around
        // the whole text.
        QCOMPARE(unknown, QStringLiteral("<Alarm 9>"));
    }
};

QTEST_GUILESS_MAIN(tst_AlarmSchemeCommon)
#include "tst_AlarmSchemeCommon.moc"
