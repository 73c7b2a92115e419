// Loading a plugin's table: only a table of the layout this client was built for is handed out.
#include "PluginTableFixture.h"

#include <ClientPlugin.h>

#include <QtTest>

namespace {

// Global because a Qt message handler is a plain function pointer and cannot capture a local list.
QStringList g_warnings;

void CollectWarnings(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtWarningMsg)
        g_warnings << message;
}

} // namespace

// Each row loads one entry of one plugin file and checks both sides of the result: a table that
// fits comes without a warning, a refused one gives a null pointer and exactly one warning that
// names the reason.
class tst_ClientPlugin : public QObject
{
    Q_OBJECT
private slots:
    void loadTable_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QByteArray>("entry");
        QTest::addColumn<bool>("loaded");
        QTest::addColumn<QString>("refusal"); // what the warning says after "cannot load ...: "
        QTest::newRow("fitting") << QByteArray(TEST_PLUGIN_TABLES) << QByteArray("FittingTable") << true
                                 << QString();
        // One arg() call fills both places of "%1". With 8-byte pointers the table takes 4 + 4 + 8
        // = 16 bytes, so the sizes agree and the version alone must refuse it.
        QTest::newRow("older version") << QByteArray(TEST_PLUGIN_TABLES) << QByteArray("OlderTable") << false
                                       << QStringLiteral("its table is version 1 of %1 bytes, this client "
                                                         "needs version 2 of %1 bytes")
                                              .arg(sizeof(TestPluginTable));
        QTest::newRow("newer version")
            << QByteArray(TEST_PLUGIN_TABLES) << QByteArray("NewerTable") << false
            << QStringLiteral("its table is version 3 of %1 bytes").arg(sizeof(TestPluginTable));
        // The extra function pointer makes 24 bytes instead of 16 with 8-byte pointers. The
        // version matches, so this row depends on the size being compared.
        QTest::newRow("other size") << QByteArray(TEST_PLUGIN_TABLES) << QByteArray("LargerSameVersion")
                                    << false
                                    << QStringLiteral("its table is version 2 of %1 bytes")
                                           .arg(sizeof(TestPluginTable) + sizeof(void*));
        QTest::newRow("no table") << QByteArray(TEST_PLUGIN_TABLES) << QByteArray("NoTable") << false
                                  << QStringLiteral("its entry gave no table");
        // Missing ones, which a table of the wrong build is refused like.
        QTest::newRow("no entry") << QByteArray(TEST_PLUGIN_TABLES) << QByteArray("NoSuchEntry") << false
                                  << QString();
        QTest::newRow("no file") << QByteArray("NoSuchPlugin") << QByteArray("FittingTable") << false
                                 << QStringLiteral("Cannot load library");
    }

    void loadTable()
    {
        QFETCH(QByteArray, file);
        QFETCH(QByteArray, entry);
        QFETCH(bool, loaded);
        QFETCH(QString, refusal);
        g_warnings.clear();
        // The collector is in place just for the load. The previous handler returns before the
        // checks, because a failing check leaves the function at once and would otherwise leave
        // the collector installed.
        const QtMessageHandler previous = qInstallMessageHandler(&CollectWarnings);
        const TestPluginTable* table =
            ClientPlugin::LoadTableFrom<TestPluginTable>(QStringLiteral(TEST_PLUGIN_FOLDER), file.constData(),
                                                         entry.constData(), "Test", "the test table");
        qInstallMessageHandler(previous);

        QCOMPARE(table != nullptr, loaded);
        if (table) {
            // Calling through the table shows that the plugin's code is still loaded after the
            // loader has returned.
            QCOMPARE(table->answer(), 42);
            QCOMPARE(g_warnings, QStringList());
        } else {
            // The count comes first, as first() needs a list that is not empty.
            QCOMPARE(g_warnings.size(), 1);
            QVERIFY2(g_warnings.first().startsWith(QStringLiteral("Test: cannot load the test table: ")),
                     qPrintable(g_warnings.first()));
            QVERIFY2(g_warnings.first().contains(refusal), qPrintable(g_warnings.first()));
        }
    }
};

QTEST_GUILESS_MAIN(tst_ClientPlugin)
#include "tst_ClientPlugin.moc"
