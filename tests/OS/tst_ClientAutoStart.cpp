// The Linux autostart entry, read back as the desktop-entry format reads it and started by
// GLib's launcher, for program paths with the characters that format treats specially.
#include "ClientAutoStart.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Gives back the rest of the first "Exec=" line with its escapes untouched. An unreadable entry or
// one without such a line gives an empty string, which ExecArguments turns into an empty list, so
// the comparison with the program path fails.
QString ExecValue(const QString& entry)
{
    QFile file(entry);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("Exec=")))
            return line.mid(5);
    }
    return QString();
}

// The arguments of an Exec value: string escapes first, then the quoting of arguments, then
// "%%" for a literal "%" (any other field code is refused). Empty with *ok false when malformed.
QStringList ExecArguments(const QString& value, bool* ok)
{
    *ok = false;
    // First pass: the string escapes are undone on the whole value before any quote is looked at.
    // A path holding one backslash therefore needs four inside quotes: this pass makes two of
    // them, and the quoting pass below makes one.
    QString text;
    for (int i = 0; i < value.size(); ++i) {
        if (value.at(i) != QLatin1Char('\\')) {
            text += value.at(i);
            continue;
        }
        // A backslash as the last character escapes nothing, so the value is malformed.
        if (++i == value.size())
            return {};
        const QChar c = value.at(i);
        // The position found here picks the character at the same position in the second string:
        // "s" is 0 and gives a space, "n" is 2 and gives a newline. The two strings must keep the
        // same order.
        const int known = QStringLiteral("s\\ntr").indexOf(c);
        if (known < 0)
            return {};
        text += QStringLiteral(" \\\n\t\r").at(known);
    }
    QStringList arguments;
    QString argument;
    // Tells an empty argument from none: a run of spaces adds nothing, while a pair of quotes with
    // nothing between them adds an empty argument.
    bool inArgument = false;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char(' ')) {
            if (inArgument)
                arguments << argument;
            argument.clear();
            inArgument = false;
            continue;
        }
        inArgument = true;
        if (c == QLatin1Char('"')) {
            // Inside quotes a space belongs to the argument, and a backslash may stand before a
            // double quote, backtick, dollar or backslash and nothing else.
            for (++i; i < text.size() && text.at(i) != QLatin1Char('"'); ++i) {
                if (text.at(i) == QLatin1Char('\\')) {
                    if (++i == text.size() || !QStringLiteral("\"`$\\").contains(text.at(i)))
                        return {};
                } else if (QStringLiteral("`$").contains(text.at(i))) {
                    return {}; // must be escaped inside quotes
                }
                argument += text.at(i);
            }
            // The text ended before the closing quote.
            if (i == text.size())
                return {};
            // The argument stays open after the closing quote, so quoted and plain pieces join
            // until the next space.
            continue;
        }
        if (QStringLiteral("\\\"`$'<>~|&;*?#()").contains(c))
            return {}; // reserved outside quotes
        argument += c;
    }
    if (inArgument)
        arguments << argument;
    // Field codes come last, on finished arguments: "100%% sure %%u" becomes "100% sure %u", while
    // a single "%" before another character is refused.
    for (QString& a : arguments) {
        QString plain;
        for (int i = 0; i < a.size(); ++i) {
            if (a.at(i) == QLatin1Char('%')) {
                if (++i == a.size() || a.at(i) != QLatin1Char('%'))
                    return {};
            }
            plain += a.at(i);
        }
        a = plain;
    }
    *ok = true;
    return arguments;
}

} // namespace

class tst_ClientAutoStart : public QObject
{
    Q_OBJECT

private slots:
    // Runs after each data row, also a failed or skipped one, so the next row does not start with
    // autostart still switched on.
    void cleanup() { QVERIFY(ClientAutoStart::Write(false, QString())); }

    void theEntryStartsTheProgramItNames_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<bool>("launch"); // GLib also checks the program exists, before undoing "%%"
        QTest::newRow("plain") << "bin" << true;
        QTest::newRow("space") << "my programs" << true;
        QTest::newRow("percent") << "100% sure %u" << false;
        QTest::newRow("backslash") << "back\\slash" << true;
        QTest::newRow("double quote") << "say \"hi\"" << true;
        QTest::newRow("backtick") << "`id`" << true;
        QTest::newRow("dollar") << "$HOME" << true;
        // The single quote needs quoting too, but no backslash inside the quotes.
        QTest::newRow("all at once") << "a\\\"`$%b '" << false;
    }

    void theEntryStartsTheProgramItNames()
    {
        QFETCH(QString, folder);
        QFETCH(bool, launch);
        QTemporaryDir root;
        QVERIFY(root.isValid());
        const QString program = root.filePath(folder + QStringLiteral("/harrier-desk"));
        QVERIFY(QDir().mkpath(QFileInfo(program).absolutePath()));
        QFile script(program);
        QVERIFY(script.open(QIODevice::WriteOnly));
        // The script reports the path it was started by. It writes a side file and renames it, so
        // the marker appears with its content complete, and printf adds no newline that would
        // upset the comparison.
        script.write("#!/bin/sh\nprintf '%s' \"$0\" > \"$HARRIER_TEST_MARKER.part\" && "
                     "mv \"$HARRIER_TEST_MARKER.part\" \"$HARRIER_TEST_MARKER\"\n");
        script.close();
        QVERIFY(script.setPermissions(script.permissions() | QFileDevice::ExeOwner));

        QVERIFY(ClientAutoStart::Write(true, program));
        QVERIFY(ClientAutoStart::IsWritten());
        bool ok = false;
        // One argument is expected: a path split at a space would give two.
        QCOMPARE(ExecArguments(ExecValue(ClientAutoStart::Location()), &ok), QStringList{program});
        QVERIFY(ok);

        if (!launch)
            return;
        const QString gio = QStandardPaths::findExecutable(QStringLiteral("gio"));
        if (gio.isEmpty())
            QSKIP("GLib's gio is not installed");
        const QString marker = root.filePath(QStringLiteral("ran"));
        QProcess launcher;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The script inherits this variable through gio and learns from it where to leave its
        // marker.
        environment.insert(QStringLiteral("HARRIER_TEST_MARKER"), marker);
        launcher.setProcessEnvironment(environment);
        launcher.start(gio, {QStringLiteral("launch"), ClientAutoStart::Location()});
        QVERIFY(launcher.waitForFinished(30000));
        QVERIFY2(launcher.exitCode() == 0, launcher.readAllStandardError().constData());
        // The program runs on its own once launched.
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(marker), 30000);
        QFile ran(marker);
        QVERIFY(ran.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(ran.readAll()), program);
    }
};

QTEST_GUILESS_MAIN(tst_ClientAutoStart)
#include "tst_ClientAutoStart.moc"
