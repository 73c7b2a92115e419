// The translation sources against the code, and the compiled files the client loads.
#include "ClientTranslations.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTranslator>
#include <QXmlStreamReader>
#include <QtTest>

namespace {

struct Message
{
    QString context;
    QString source;
    QString translation;
    bool bFinished = false;
};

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
            context = xml.readElementText();
        } else if (xml.name() == QLatin1String("message")) {
            message = Message();
            message.context = context;
        } else if (xml.name() == QLatin1String("source")) {
            message.source = xml.readElementText();
        } else if (xml.name() == QLatin1String("translation")) {
            message.bFinished = xml.attributes().value(QLatin1String("type")).isEmpty();
            message.translation = xml.readElementText();
            messages.append(message);
        }
    }
    return messages;
}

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

QString run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.setWorkingDirectory(QStringLiteral(HARRIER_SOURCE_DIR));
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForFinished(120000) || process.exitCode() != 0)
        return QStringLiteral("FAILED: ") + QString::fromLocal8Bit(process.readAll());
    return QString::fromLocal8Bit(process.readAll());
}

} // namespace

class tst_ClientTranslations : public QObject
{
    Q_OBJECT

private slots:
    void sourcesFollowTheCode_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<bool>("complete");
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
        const QString copy = work.filePath(QFileInfo(ts).fileName());
        QVERIFY(QFile::copy(ts, copy));

        const QStringList dirs = QStringLiteral(HARRIER_TRANSLATED_DIRS).split(QLatin1Char('|'));
        const QString update =
            run(QStringLiteral(HARRIER_LUPDATE),
                QStringList{QStringLiteral("-recursive")} + dirs +
                    QStringList{QStringLiteral("-no-obsolete"), QStringLiteral("-ts"), copy});
        QVERIFY2(update.contains(QStringLiteral("(0 new and")), qPrintable(update));

        if (!complete)
            return;
        const QString release = run(QStringLiteral(HARRIER_LRELEASE),
                                    {copy, QStringLiteral("-qm"), work.filePath(QStringLiteral("t.qm"))});
        QVERIFY2(release.contains(QStringLiteral("and 0 unfinished)")), qPrintable(release));
        QVERIFY2(!release.contains(QStringLiteral("untranslated")), qPrintable(release));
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
        QVERIFY(!messages.isEmpty());
        for (const Message& message : messages) {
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

    void compiledFileOfEachLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("context");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("shown");
        QTest::newRow("Chinese navigation") << QStringLiteral("Cn") << QStringLiteral("QSystemConfigView")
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
        const QString locale = UICommonMdl::ClientTranslations::LocaleOf(language);
        QVERIFY(!locale.isEmpty());
        QTranslator translator;
        QVERIFY2(translator.load(UICommonMdl::ClientTranslations::FilePath(locale)),
                 qPrintable(UICommonMdl::ClientTranslations::FilePath(locale)));
        QCOMPARE(translator.translate(context.toLatin1().constData(), source.toUtf8().constData()), shown);
    }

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
        QCOMPARE(ClientTranslations::LocaleOf(ClientTranslations::LanguageNameOf(id)), locale);
    }
};

QTEST_MAIN(tst_ClientTranslations)
#include "tst_ClientTranslations.moc"
