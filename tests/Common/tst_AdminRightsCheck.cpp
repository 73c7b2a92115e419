// Where a user without administrator rights may not keep the client's folders. The Windows
// rules are built and checked on every system; the Linux rules only where they are used.
#include "AdminRightsCheck.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// On the Windows side PathNeedsAdminRights() gets plain strings and fixed environment variables,
// so none of the named folders has to exist. On the Linux side the answer depends on file types
// and permission bits, so a real tree is built in a temporary folder for each row.
// RIGHTS_RULES_WINDOWS decides which of the two sets of slots is compiled.
class tst_AdminRightsCheck : public QObject
{
    Q_OBJECT

private slots:
#ifdef RIGHTS_RULES_WINDOWS
    // QtTest calls this once before the other slots, and unsetFoldersProtectNothing() calls it
    // again to put the variables back. Fixed values give the same results on every machine.
    void initTestCase()
    {
        qputenv("ProgramFiles", "C:\\Program Files");
        qputenv("ProgramFiles(x86)", "C:\\Program Files (x86)");
        qputenv("ProgramW6432", "C:\\Program Files");
        // Upper case on purpose: the table asks for C:\\Windows\\Temp\\Pics, so the comparison has
        // to ignore case.
        qputenv("SystemRoot", "C:\\WINDOWS");
        qunsetenv("windir");
    }

    void windowsLocations_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("needsAdmin");
        QTest::newRow("program files") << "C:\\Program Files\\Harrier\\Capture" << true;
        // Lower case and forward slashes must still match the backslashed value of ProgramFiles.
        QTest::newRow("program files, other case, slashes") << "c:/program files/x" << true;
        QTest::newRow("program files (x86)") << "C:/Program Files (x86)" << true;
        QTest::newRow("Windows folder") << "C:\\Windows\\Temp\\Pics" << true;
        // The bare root needs the rights although a folder directly below it, such as C:/Capture,
        // does not.
        QTest::newRow("system drive root") << "C:\\" << true;
        QTest::newRow("another drive's root") << "D:/" << true;
        QTest::newRow("a drive without slash") << "e:" << true;
        QTest::newRow("a folder on another drive") << "D:\\Pics" << false;
        QTest::newRow("a folder on the system drive") << "C:/Users/op/Pictures" << false;
        // Begins with the text of ProgramFiles but lies beside that folder; a plain prefix
        // comparison would wrongly answer true.
        QTest::newRow("a sibling named like program files") << "C:/Program Files Data/x" << false;
        QTest::newRow("a folder below a drive root") << "C:/Capture" << false;
    }

    void windowsLocations()
    {
        QFETCH(QString, path);
        QFETCH(bool, needsAdmin);
        QCOMPARE(PathNeedsAdminRights(path), needsAdmin);
    }

    void unsetFoldersProtectNothing()
    {
        qunsetenv("ProgramFiles");
        qunsetenv("SystemRoot");
        qunsetenv("ProgramFiles(x86)");
        qunsetenv("ProgramW6432");
        // The same folder needs the rights in the table above, so the variables alone make the
        // difference.
        QVERIFY(!PathNeedsAdminRights(QStringLiteral("C:/Program Files/x")));
        QVERIFY(!PathNeedsAdminRights(QStringLiteral("/home/op")));
        initTestCase();
    }
#else
    // permissionsMatter marks the rows whose result rests on permission bits; only those are
    // skipped for a user whom the bits do not hold back.
    void linuxLocations_data()
    {
        QTest::addColumn<QString>("relative");
        QTest::addColumn<bool>("needsAdmin");
        QTest::addColumn<bool>("permissionsMatter");
        QTest::newRow("a writable folder") << "open" << false << false;
        // Neither new nor deeper exists, so the nearest existing parent, open, has to give the
        // answer.
        QTest::newRow("a folder still to create") << "open/new/deeper" << false << false;
        QTest::newRow("below a file") << "file.txt/Capture" << true << false;
        QTest::newRow("a file") << "file.txt" << true << false;
        QTest::newRow("a read-only folder") << "locked" << true << true;
        QTest::newRow("to create in a read-only folder") << "locked/Capture" << true << true;
        // Creating an entry in a folder takes the search bit as well as the write bit.
        QTest::newRow("writable but not searchable") << "unsearchable/Capture" << true << true;
    }

    void linuxLocations()
    {
        QFETCH(QString, relative);
        QFETCH(bool, needsAdmin);
        QFETCH(bool, permissionsMatter);
        QTemporaryDir root;
        QVERIFY(QDir(root.path()).mkpath(QStringLiteral("open")));
        QVERIFY(QDir(root.path()).mkpath(QStringLiteral("locked")));
        QVERIFY(QDir(root.path()).mkpath(QStringLiteral("unsearchable")));
        QFile file(root.filePath(QStringLiteral("file.txt")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        // Executable and writable, so only its being no folder tells.
        QFile::setPermissions(file.fileName(),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QFile::setPermissions(root.filePath(QStringLiteral("locked")),
                              QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        QFile::setPermissions(root.filePath(QStringLiteral("unsearchable")),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        // Declared after root and so destroyed before it: the bits are back when the temporary
        // tree is removed, also when a check below returns early.
        const auto unlock = qScopeGuard([&] {
            const auto all = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
            QFile::setPermissions(root.filePath(QStringLiteral("locked")), all);
            QFile::setPermissions(root.filePath(QStringLiteral("unsearchable")), all);
        });
        // A folder without its write bit that still counts as writable means the bits do not bind
        // this user, as with root.
        if (permissionsMatter && QFileInfo(root.filePath(QStringLiteral("locked"))).isWritable())
            QSKIP("running with rights that write everywhere");
        QCOMPARE(PathNeedsAdminRights(root.filePath(relative)), needsAdmin);
    }
#endif
};

QTEST_GUILESS_MAIN(tst_AdminRightsCheck)
#include "tst_AdminRightsCheck.moc"
