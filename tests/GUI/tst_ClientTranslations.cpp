// The translation sources against the code, and the compiled files the client loads.
#include "ClientTranslations.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTranslator>
#include <QXmlStreamReader>
#include <QtTest>

namespace {

// One entry of a .ts file. The pair of context and source identifies it, and hasMessage() looks it
// up by exactly that pair.
struct Message
{
    QString context;
    QString source;
    QString translation;
    bool bFinished = false;
};

// Walks the file once and adds a message when its translation element is reached, so context,
// source and translation must come in that order, as they do in a .ts file. A file that cannot be
// opened gives an empty list, and broken XML ends the loop with the messages read so far. Callers
// that would pass on an empty list therefore check for it.
QVector<Message> readTs(const QString& path)
{
    QVector<Message> messages;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return messages;
    QXmlStreamReader xml(&file);
    QString context;
    Message message;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("name")) {
            // The name stands once at the head of a context, so it is kept here and copied into
            // each message that follows.
            context = xml.readElementText();
        } else if (xml.name() == QLatin1String("message")) {
            // Starts from a blank message, so nothing of the one before carries over.
            message = Message();
            message.context = context;
        } else if (xml.name() == QLatin1String("source")) {
            message.source = xml.readElementText();
        } else if (xml.name() == QLatin1String("translation")) {
            // The attributes must be read before readElementText(), which moves the reader on to
            // the end tag. No type attribute means finished; type="unfinished" leaves the flag
            // false.
            message.bFinished = xml.attributes().value(QLatin1String("type")).isEmpty();
            // A numerus message holds its forms as child elements (Chinese has one).
            message.translation = xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
            messages.append(message);
        }
    }
    return messages;
}

// The markers of a text in sorted order, with repeats kept. "%2 of %1" and "%1: %2" both give [%1,
// %2] and compare equal, while "%1 %1" differs from "%1". One digit is taken, so "%12" counts as
// %1.
QStringList placeholders(const QString& text)
{
    static const QRegularExpression marker(QStringLiteral("%\\d"));
    QStringList found;
    auto it = marker.globalMatch(text);
    while (it.hasNext())
        found << it.next().captured();
    found.sort();
    return found;
}

// Runs a tool to its end and returns what it printed. A tool that does not start, takes longer
// than two minutes or exits with a code other than 0 gives its output behind "FAILED: ", so the
// caller's message shows why.
QString run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.setWorkingDirectory(QStringLiteral(HARRIER_SOURCE_DIR));
    // Warnings on the error channel land in the same text as the summary, and the callers search
    // both.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForFinished(120000) || process.exitCode() != 0)
        return QStringLiteral("FAILED: ") + QString::fromLocal8Bit(process.readAll());
    return QString::fromLocal8Bit(process.readAll());
}

// The folders come from the build as one string joined with '|'. Both the lupdate run and the scan
// of sourceFiles() take them from here, so the two look at the same code.
QStringList translatedDirs()
{
    return QStringLiteral(HARRIER_TRANSLATED_DIRS).split(QLatin1Char('|'));
}

// Gives the form in which kLookUps names its files, so a call can be compared with that table on
// any machine.
QString relativePath(const QString& path)
{
    return QDir(QStringLiteral(HARRIER_SOURCE_DIR)).relativeFilePath(path);
}

// The C++ sources under the translated folders, by path relative to the source tree.
QStringList sourceFiles()
{
    QStringList files;
    for (const QString& dir : translatedDirs()) {
        QDirIterator it(dir, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            files << it.next();
    }
    // The iterator promises no order; sorting keeps the failure lists the same from run to run.
    files.sort();
    return files;
}

// The code of a source with its comments blanked (line breaks kept), so a comment that names
// tr() is no call.
QString codeOf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    // Blanking replaces characters one for one, so offsets and line numbers in the result are
    // those of the file. An unreadable file gives a null string and thus no calls.
    QString code = QString::fromUtf8(file.readAll());
    enum
    {
        Code,
        Line,
        Block,
        String,
        Char
    } state = Code;
    // The slash that opens a comment is seen in state Code and stays; blanking begins with the
    // character after it. So // tr("x") becomes one slash and nine spaces, which no call pattern
    // matches.
    for (int i = 0; i < code.size(); ++i) {
        const QChar c = code.at(i);
        const QChar next = i + 1 < code.size() ? code.at(i + 1) : QChar();
        switch (state) {
        // Quotes are tracked so that the slashes in "a//b" open no comment. A single quote right
        // after a letter or digit is not taken as the start of a character literal: in 1'000 it
        // separates digits.
        case Code:
            if (c == QLatin1Char('/') && next == QLatin1Char('/'))
                state = Line;
            else if (c == QLatin1Char('/') && next == QLatin1Char('*'))
                state = Block;
            else if (c == QLatin1Char('"'))
                state = String;
            else if (c == QLatin1Char('\'') && !(i > 0 && code.at(i - 1).isLetterOrNumber()))
                state = Char;
            break;
        case Line:
            if (c == QLatin1Char('\n'))
                state = Code;
            else
                code[i] = QLatin1Char(' ');
            break;
        case Block:
            if (c == QLatin1Char('*') && next == QLatin1Char('/')) {
                // Both characters are blanked together, so the closing slash cannot open a new
                // comment with whatever follows it.
                code[i] = code[i + 1] = QLatin1Char(' ');
                ++i;
                state = Code;
            } else if (c != QLatin1Char('\n')) {
                code[i] = QLatin1Char(' ');
            }
            break;
        case String:
        case Char:
            // The character after a backslash is skipped, so \" does not end the string. Literals
            // are left as they are because literal() reads the texts from them later.
            if (c == QLatin1Char('\\'))
                ++i;
            else if (c == (state == String ? QLatin1Char('"') : QLatin1Char('\'')))
                state = Code;
            break;
        }
    }
    return code;
}

// The arguments of the call whose parenthesis opens at `open`, split at its own commas.
QStringList callArguments(const QString& code, int open, int* end)
{
    // For tr("a, b", f(1, 2)) the result is "a, b" with its quotes and f(1, 2): commas in a string
    // or in inner parentheses do not split. An empty pair of parentheses gives one empty argument.
    // If the call is never closed, *end is the size of the code and the argument in progress is
    // not added.
    QStringList arguments;
    QString current;
    int depth = 0;
    bool inString = false;
    for (int i = open; i < code.size(); ++i) {
        const QChar c = code.at(i);
        if (inString) {
            // Strings are copied raw, quotes and backslashes included, because literal() needs
            // them to recognise and decode the text.
            current += c;
            if (c == QLatin1Char('\\') && i + 1 < code.size())
                current += code.at(++i);
            else if (c == QLatin1Char('"'))
                inString = false;
            continue;
        }
        if (c == QLatin1Char('"'))
            inString = true;
        // The outermost parenthesis takes depth from 0 to 1 and is not stored; an inner one fails
        // the comparison and falls through to be added to its argument.
        if (c == QLatin1Char('(') && depth++ == 0)
            continue;
        // Mirrors the opening side: depth back at 0 ends the call, and an inner closing
        // parenthesis is kept.
        if (c == QLatin1Char(')') && --depth == 0) {
            arguments << current.trimmed();
            *end = i;
            return arguments;
        }
        if (c == QLatin1Char(',') && depth == 1) {
            arguments << current.trimmed();
            current.clear();
            continue;
        }
        current += c;
    }
    *end = code.size();
    return arguments;
}

// A string literal, or adjacent ones, as lupdate reads them; null for anything else.
QString literal(const QString& argument)
{
    static const QRegularExpression literals(QStringLiteral("^(\\s*\"((?:[^\"\\\\]|\\\\.)*)\")+\\s*$"));
    // The whole argument has to be quoted pieces. A variable, a missing argument or a macro around
    // a string all give null, which callers read as "no text named here".
    if (!literals.match(argument).hasMatch())
        return QString();
    static const QRegularExpression piece(QStringLiteral("\"((?:[^\"\\\\]|\\\\.)*)\""));
    // Starts as an empty string that is not null, so tr("") still counts as a literal.
    QString text = QStringLiteral("");
    auto it = piece.globalMatch(argument);
    // Adjacent pieces are joined without a gap: "Save " "as" gives Save as.
    while (it.hasNext()) {
        const QString raw = it.next().captured(1);
        for (int i = 0; i < raw.size(); ++i) {
            if (raw.at(i) != QLatin1Char('\\') || i + 1 == raw.size()) {
                text += raw.at(i);
                continue;
            }
            const QChar escaped = raw.at(++i);
            text += escaped == QLatin1Char('n') ? QChar(QLatin1Char('\n')) : escaped;
        }
    }
    return text;
}

// One call of tr(), a wrapper named Tr() or QCoreApplication::translate().
struct TranslateCall
{
    QString file; // relative to the source tree
    int line = 0;
    QString text;    // the call as written, on one line
    QString context; // the literal context of translate(); null otherwise
    QString source;  // the literal text; null when it is not one
};

// Finds the calls in the comment-free code by pattern, then cuts each one out with callArguments()
// and decodes it with literal(). A text that is no literal is still returned, with a null source,
// so that the caller can report it.
QVector<TranslateCall> translateCalls(const QString& path)
{
    // The word boundary keeps names that merely end in tr, such as substr(, from matching.
    static const QRegularExpression call(QStringLiteral("\\b(tr|Tr|trUtf8|translate)\\s*\\("));
    static const QRegularExpression member(QStringLiteral("(\\.|->)\\s*$"));
    static const QRegularExpression spaces(QStringLiteral("\\s+"));
    const QString code = codeOf(path);
    QVector<TranslateCall> calls;
    auto it = call.globalMatch(code);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        // Up to eight characters before the name, fewer near the start of the file: a call at
        // offset 3 gets the three before it. That is enough to see a member access and the six
        // characters of qApp->.
        const QString before = code.mid(qMax(0, match.capturedStart() - 8), qMin(8, match.capturedStart()));
        if (member.match(before).hasMatch() && !before.endsWith(QLatin1String("qApp->")))
            continue; // painter.translate() and the like
        int end = 0;
        // The pattern ends with the parenthesis, so the last matched character is where the
        // arguments open.
        const QStringList arguments = callArguments(code, match.capturedEnd() - 1, &end);
        TranslateCall found;
        found.file = relativePath(path);
        found.line = code.leftRef(match.capturedStart()).count(QLatin1Char('\n')) + 1;
        // Runs of white space shrink to one space, so a call wrapped over several lines still fits
        // a kLookUps entry. The decoded source keeps its own spacing.
        found.text = code.mid(match.capturedStart(), end + 1 - match.capturedStart())
                         .replace(spaces, QStringLiteral(" "));
        const bool translate = match.captured(1) == QLatin1String("translate");
        if (translate) {
            // translate() takes the context first and the text second. value() gives a null string
            // for an argument that is not there, so a call with too few arguments counts as
            // unnamed.
            found.context = literal(arguments.value(0));
            found.source = literal(arguments.value(1));
        } else {
            found.source = literal(arguments.value(0));
        }
        calls.append(found);
    }
    return calls;
}

// Look-ups whose texts lupdate takes from QT_TRANSLATE_NOOP tables.
struct LookUp
{
    const char* file;
    const char* call; // the start of the call as written
};

// An entry excuses calls in its own file that begin with this text, whatever arguments follow. The
// start is compared after white space has been reduced, so it must be written with single spaces.
const LookUp kLookUps[] = {
    {"SystemConfig/QSystemConfigDlg.cpp", "tr(entry.szHeader)"},
    {"ClientPlatform/Common/AlarmSchemeCommon.cpp", "translate(\"AlarmSchemeCommon\", entry.name)"},
    {"SystemConfig/QSystemConfigSearch.cpp", "translate(\"QSystemConfigSearch\", entry.keywords)"},
};

// File and start of the call must both fit. Line numbers play no part, so moving the code within
// its file does not break an entry.
bool isLookUp(const TranslateCall& call)
{
    for (const LookUp& lookUp : kLookUps) {
        if (call.file == QLatin1String(lookUp.file) && call.text.startsWith(QLatin1String(lookUp.call)))
            return true;
    }
    return false;
}

// Context and source must be equal to the letter. An entry without a translation counts as present
// too.
bool hasMessage(const QVector<Message>& messages, const QString& context, const QString& source)
{
    for (const Message& message : messages) {
        if (message.context == context && message.source == source)
            return true;
    }
    return false;
}

} // namespace

// Qt Test runs a slot once for each row of the slot with the same name and the suffix _data. The
// column names and types there must match the QFETCH lines, or the test stops at run time.
class tst_ClientTranslations : public QObject
{
    Q_OBJECT

private slots:
    void sourcesFollowTheCode_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<bool>("complete");
        // English may have gaps, since Qt shows the source text where a translation is missing;
        // Chinese has to be complete.
        QTest::newRow("English") << QStringLiteral("en") << false;
        QTest::newRow("Chinese") << QStringLiteral("zh_CN") << true;
    }

    // A text added to the code or a form without running lupdate, or left untranslated in a
    // language the client ships finished, fails here.
    void sourcesFollowTheCode()
    {
        QFETCH(QString, locale);
        QFETCH(bool, complete);
        const QString ts = QStringLiteral(HARRIER_SOURCE_DIR "/translations/HarrierDesk_%1.ts").arg(locale);
        QTemporaryDir work;
        // lupdate rewrites the file it is given, so it works on a copy in a temporary folder and
        // the source tree stays as it was.
        const QString copy = work.filePath(QFileInfo(ts).fileName());
        QVERIFY(QFile::copy(ts, copy));

        const QString update =
            run(QStringLiteral(HARRIER_LUPDATE),
                QStringList{QStringLiteral("-recursive")} + translatedDirs() +
                    QStringList{QStringLiteral("-no-obsolete"), QStringLiteral("-ts"), copy});
        // The opening parenthesis belongs to the search: without it, "10 new and" would match as
        // well.
        QVERIFY2(update.contains(QStringLiteral("(0 new and")), qPrintable(update));
        // ... and a text the code no longer has (a list entry lost, say) is gone from the file.
        const QString found = QStringLiteral("Found %1 source text(s)").arg(readTs(ts).size());
        // The count comes from the untouched file. With 500 entries there and one text deleted
        // from the code, lupdate finds 499 and 0 new: the check above passes and this one fails.
        QVERIFY2(update.contains(found), qPrintable(found + QLatin1Char('\n') + update));

        if (complete) {
            const QString release = run(QStringLiteral(HARRIER_LRELEASE),
                                        {copy, QStringLiteral("-qm"), work.filePath(QStringLiteral("t.qm"))});
            // The space before 0 keeps "10 unfinished" from matching. lrelease reports entries
            // with no translation in a separate line, hence the second check.
            QVERIFY2(release.contains(QStringLiteral("and 0 unfinished)")), qPrintable(release));
            QVERIFY2(!release.contains(QStringLiteral("untranslated")), qPrintable(release));
        }
        // lupdate names the calls it cannot place, such as tr() in a class without Q_OBJECT
        // (whose context at run time is its base class's).
        static const QRegularExpression warning(QStringLiteral("^.+:\\d+: .+$"),
                                                QRegularExpression::MultilineOption);
        // The multi-line option makes the pattern try each line of the output, so one line such as
        // "Page.cpp:12: some message" anywhere in it fails the test.
        QVERIFY2(!warning.match(update).hasMatch(), qPrintable(update));
    }

    // lupdate reads a text only where the call names it: tr("..."), translate("Context", "..."),
    // QT_TRANSLATE_NOOP("Context", "..."), or Texts::tr("...") of a class with
    // Q_DECLARE_TR_FUNCTIONS(Context). A wrapper that hands a variable to tr() or translate()
    // hides every text it is given, which then stays English; only the look-ups of kLookUps may.
    void everyTranslationNamesItsText()
    {
        // Collected over the whole scan, so one run lists each hidden text with its file and line.
        QStringList hidden;
        int calls = 0;
        for (const QString& file : sourceFiles()) {
            for (const TranslateCall& call : translateCalls(file)) {
                ++calls;
                // tr("Save") passes with its source alone, while translate(context, "Save") with a
                // variable context does not, because lupdate could not tell where the text
                // belongs.
                const bool named =
                    !call.source.isNull() &&
                    (!call.text.startsWith(QLatin1String("translate")) || !call.context.isNull());
                if (!named && !isLookUp(call))
                    hidden << QStringLiteral("%1:%2: %3").arg(call.file).arg(call.line).arg(call.text);
            }
        }
        // Without this, a wrong folder list would leave nothing to complain about and the test
        // would pass.
        QVERIFY(calls > 100); // the scan sees the code
        QVERIFY2(hidden.isEmpty(), qPrintable(hidden.join(QLatin1Char('\n'))));
    }

    void mailBlockTextsInItsOwnContext_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::newRow("English") << QStringLiteral("en");
        QTest::newRow("Chinese") << QStringLiteral("zh_CN");
    }

    // Both mail pages show the one mail block: its texts, of the code and of its form, are
    // translated once in the block's context, and no host page keeps a copy of its own.
    void mailBlockTextsInItsOwnContext()
    {
        QFETCH(QString, locale);
        static const QRegularExpression hostUse(QStringLiteral("QSystemMailHost<(\\w+)>"));
        QStringList hosts;
        for (const QString& file : sourceFiles()) {
            // The host pages are found by the template argument: QSystemMailHost<SomePage> gives
            // SomePage. Comments are blanked first, so a mention in one adds no host.
            auto it = hostUse.globalMatch(codeOf(file));
            while (it.hasNext())
                hosts << it.next().captured(1);
        }
        hosts.removeDuplicates();
        // A change in the number of host pages has to be made here too.
        QCOMPARE(hosts.size(), 2);

        const QVector<Message> messages =
            readTs(QStringLiteral(HARRIER_SOURCE_DIR "/translations/HarrierDesk_%1.ts").arg(locale));
        QStringList texts;
        for (const TranslateCall& call :
             translateCalls(QStringLiteral(HARRIER_SOURCE_DIR "/SystemConfig/CompUI/QSystemMailBlock.cpp"))) {
            // Only tr() with a literal is accepted in the block: translate() could name another
            // context, and a variable could not be looked up below.
            QVERIFY2(call.text.startsWith(QLatin1String("tr(")) && !call.source.isNull(),
                     qPrintable(call.text));
            texts << call.source;
        }
        QFile form(QStringLiteral(HARRIER_SOURCE_DIR "/SystemConfig/CompUI/QSystemMailBlock.ui"));
        QVERIFY(form.open(QIODevice::ReadOnly));
        QXmlStreamReader xml(&form);
        while (!xml.atEnd()) {
            // The strings of the form are added to those of the code, except the ones marked
            // notr="true", which are not for translation.
            if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("string") &&
                xml.attributes().value(QLatin1String("notr")) != QLatin1String("true"))
                texts << xml.readElementText();
        }
        // Guards against a scan that found too little, which would leave the loop below with next
        // to nothing to check.
        QVERIFY(texts.size() > 40);

        QStringList faults;
        for (const QString& text : qAsConst(texts)) {
            // Two faults are possible for each text: the block's context lacks it, or a host's
            // context has it as well. The second is reported even if the page uses the same text
            // for itself.
            if (!hasMessage(messages, QStringLiteral("QSystemMailBlock"), text))
                faults << QStringLiteral("QSystemMailBlock lacks: ") + text;
            for (const QString& host : qAsConst(hosts)) {
                if (hasMessage(messages, host, text))
                    faults << host + QLatin1String(" keeps: ") + text;
            }
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    void translationsKeepTheirPlaceholders_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::newRow("English") << QStringLiteral("en");
        QTest::newRow("Chinese") << QStringLiteral("zh_CN");
    }

    // arg() fills %1, %2...: a translation that drops or invents one shows the wrong text.
    void translationsKeepTheirPlaceholders()
    {
        QFETCH(QString, locale);
        const QVector<Message> messages =
            readTs(QStringLiteral(HARRIER_SOURCE_DIR "/translations/HarrierDesk_%1.ts").arg(locale));
        // A file that cannot be read gives no messages, and the loop would then pass without
        // checking anything.
        QVERIFY(!messages.isEmpty());
        for (const Message& message : messages) {
            // With no translation the source itself is shown, and its markers are right by
            // definition.
            if (message.translation.isEmpty())
                continue;
            QVERIFY2(placeholders(message.translation) == placeholders(message.source),
                     qPrintable(message.context + QLatin1String(": ") + message.source));
        }
    }

    // Chinese texts are written for the operator, not the English left in place. Formats, units
    // and names read the same in both.
    void chineseIsNoCopyOfTheEnglish()
    {
        // The pattern covers the whole text: hh:mm:ss and 50% may stay the same, while a sentence
        // that merely contains them may not. A new text that is rightly equal in both languages
        // has to be added here.
        static const QRegularExpression sameInBothLanguages(
            QStringLiteral("^([ydMHhms/:]+|\\d+%|SMTP|Harrier-Desk)$"));
        const QVector<Message> messages =
            readTs(QStringLiteral(HARRIER_SOURCE_DIR "/translations/HarrierDesk_zh_CN.ts"));
        QVERIFY(!messages.isEmpty());
        for (const Message& message : messages) {
            if (message.translation == message.source)
                QVERIFY2(sameInBothLanguages.match(message.source).hasMatch(),
                         qPrintable(message.context + QLatin1String(": ") + message.source));
        }
    }

    // The rows name a language both by its short name (Cn, En) and by its locale (zh_CN). In the
    // English row the source is a key, DEFAULTPAGE, so the English file is needed to show a
    // readable text.
    void compiledFileOfEachLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("context");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("shown");
        QTest::newRow("Chinese navigation") << QStringLiteral("Cn") << QStringLiteral("QSystemConfigDlg")
                                            << QStringLiteral("Basic Setting") << QStringLiteral("基本设置");
        QTest::newRow("Chinese page header") << QStringLiteral("Cn") << QStringLiteral("QSystemConfigDlg")
                                             << QStringLiteral("Event") << QStringLiteral("事件");
        QTest::newRow("Chinese toolkit") << QStringLiteral("Cn") << QStringLiteral("LxMessageBox")
                                         << QStringLiteral("Cancel") << QStringLiteral("取消");
        QTest::newRow("Chinese by its locale")
            << QStringLiteral("zh_CN") << QStringLiteral("QSystemBasicSettings") << QStringLiteral("Skin")
            << QStringLiteral("皮肤");
        QTest::newRow("English list entry")
            << QStringLiteral("En") << QStringLiteral("QSystemBasicSettings") << QStringLiteral("DEFAULTPAGE")
            << QStringLiteral("Default Page");
    }

    void compiledFileOfEachLanguage()
    {
        QFETCH(QString, language);
        QFETCH(QString, context);
        QFETCH(QString, source);
        QFETCH(QString, shown);
        // Follows the language to its locale, from there to the file path and into a translator of
        // its own. That translator is not installed in the application, so rows do not affect each
        // other.
        const QString locale = UICommonMdl::ClientTranslations::LocaleOf(language);
        QVERIFY(!locale.isEmpty());
        QTranslator translator;
        QVERIFY2(translator.load(UICommonMdl::ClientTranslations::FilePath(locale)),
                 qPrintable(UICommonMdl::ClientTranslations::FilePath(locale)));
        // translate() takes C strings and reads the source as UTF-8. The temporary byte arrays
        // live until the end of the statement, so their pointers stay valid during the call. A
        // missing entry gives a null string and fails the comparison.
        QCOMPARE(translator.translate(context.toLatin1().constData(), source.toUtf8().constData()), shown);
    }

    // Ids 1 and 2 lead to a locale; 0 and 999 must end in an empty one instead of reading outside
    // the table.
    void languageOfAStoredId_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("locale");
        QTest::newRow("English") << 1 << QStringLiteral("en");
        QTest::newRow("Chinese") << 2 << QStringLiteral("zh_CN");
        QTest::newRow("unknown id") << 0 << QString();
        QTest::newRow("past the table") << 999 << QString();
    }

    void languageOfAStoredId()
    {
        QFETCH(int, id);
        QFETCH(QString, locale);
        using UICommonMdl::ClientTranslations;
        // The id becomes a language name and the name a locale, so this also checks that
        // LocaleOf() copes with whatever LanguageNameOf() returns for an unknown id.
        QCOMPARE(ClientTranslations::LocaleOf(ClientTranslations::LanguageNameOf(id)), locale);
    }
};

// The class with Q_OBJECT stands in a .cpp file, so its moc output is included below it; without
// that the meta-object would be missing when linking.
QTEST_MAIN(tst_ClientTranslations)
#include "tst_ClientTranslations.moc"
