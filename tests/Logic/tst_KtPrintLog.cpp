// The client log appends each text as it is given.
#include "KtPrintLog.h"
#include "QSystem.h"

#include <QFile>
#include <QtTest>

class tst_KtPrintLog : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each data row, so the file holds just the lines of the current row; otherwise
    // the count of 2 below would fail from the second row on.
    void init() { QFile::remove(ktl::KtPrintLog::LogFilePath()); }

    void appendsTheTextUnchanged_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("plain") << "Err rsbox exist along!";
        // If the text were used as a format string, %s, %n and %x would be consumed instead of
        // written.
        QTest::newRow("printf formats") << "Err close %s%n%x failed!";
        QTest::newRow("Qt placeholders") << "Err close %1 failed! %2 %L1";
        QTest::newRow("non-ASCII") << QString::fromUtf8("Gerät ist nicht erreichbar – 录像机");
    }

    void appendsTheTextUnchanged()
    {
        QFETCH(QString, text);
        ktl::KtPrintLog* log = ktl::KtPrintLog::instance();
        // The earlier line proves that the log appends: a log that rewrote its file would leave
        // one line, not two.
        QVERIFY(log->Log("first.cpp", 1, "First", "", 6, QStringLiteral("earlier line")));
        QVERIFY(
            log->Log("SystemConfig\\CompUI\\QSystemRestoreBackup", 1461, "QCloseRSBOX::OnLog", "", 6, text));

        QVERIFY(ktl::KtPrintLog::LogFilePath().startsWith(QGetUserDataDirPath()));
        QFile file(ktl::KtPrintLog::LogFilePath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QStringList lines =
            QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 2);
        QVERIFY(lines.at(0).endsWith(QStringLiteral("earlier line")));
        // The space in front marks where the text starts, so nothing may be glued to its
        // beginning.
        QVERIFY2(lines.at(1).endsWith(QStringLiteral(" ") + text), qPrintable(lines.at(1)));
        QVERIFY(lines.at(1).contains(QStringLiteral("[6] SystemConfig\\CompUI\\QSystemRestoreBackup:1461 "
                                                    "QCloseRSBOX::OnLog")));
    }
};

QTEST_GUILESS_MAIN(tst_KtPrintLog)
#include "tst_KtPrintLog.moc"
