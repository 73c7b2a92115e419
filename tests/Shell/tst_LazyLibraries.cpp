// The libraries only some parts of the client need (the keyring, the archiver, the mail
// transport) are loaded when first used, not at start; a plugin that is missing is a failure
// the caller and the operator hear of, never a crash.
#include "CredentialStore.h"
#include "KestrelDeviceSdk.h"
#include "LxMessageNotify.h"
#include "PendingNotices.h"
#include "QRestoreAndBackup.h"
#include "QSystem.h"
#include "QSystemConfigDlg.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>

namespace {

constexpr char kWithoutPlugins[] = "HARRIER_TEST_WITHOUT_PLUGINS";

// The file names of the shared objects mapped into this process.
QStringList LoadedLibraries()
{
    QStringList names;
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly | QIODevice::Text))
        return names;
    // Its size reads as 0: read to its end.
    const QStringList lines = QString::fromLocal8Bit(maps.readAll()).split(QLatin1Char('\n'));
    for (const QString& line : lines) {
        const int path = line.indexOf(QLatin1Char('/'));
        if (path >= 0)
            names << QFileInfo(line.mid(path).trimmed()).fileName();
    }
    names.removeDuplicates();
    return names;
}

bool IsLoaded(const QString& prefix)
{
    const QStringList names = LoadedLibraries();
    return std::any_of(names.begin(), names.end(),
                       [&](const QString& name) { return name.startsWith(prefix); });
}

// Asks for a device's power-off at a port where nothing listens; the SDK's result and why.
QString PowerOffNobody()
{
    VqSdk::DevConfigEx_RSBOXPowerOff powerOff(
        VqSdk::DevLogin_Info(1, QStringLiteral("127.0.0.1"), 1, QStringLiteral("admin"), QString()), true);
    const int result = KestrelDeviceSdk::GetInstance()->SetDevConfigEx(&powerOff);
    return QStringLiteral("%1 %2").arg(result).arg(powerOff.strErrorText);
}

// A client whose library sits alone in a folder, without the plugins beside it. Prints the
// credential store's answer, the backup's result, whether a restore file was staged, and the
// notices.
int RunWithoutPlugins(int argc, char** argv)
{
    QApplication app(argc, argv);
    QStringList notices;
    QObject::connect(LxSingleton<LxMessageNotify>::Instance(), &LxMessageNotify::SignalNotified,
                     [&notices](int, const QString&, const QString& text) { notices << text; });
    QString secret;
    const CredentialStore::Status read = CredentialStore().Read(QStringLiteral("probe"), &secret);
    QTemporaryDir folder;
    const int backup = QRestoreAndBackup::BackupSystemData(folder.filePath(QStringLiteral("data.dedata")));
    const QString restore = folder.filePath(QStringLiteral("restore.dedata"));
    QFile file(restore);
    if (file.open(QIODevice::WriteOnly))
        file.write("not checked");
    file.close();
    const bool staged = QRestoreAndBackup::CopyImportWaitDir(restore);
    const QString device = PowerOffNobody();
    DeletePendingNotices();
    std::printf("%d\n%d\n%s\n%s\n%s\n", int(read), backup, staged ? "staged" : "refused",
                notices.join(QLatin1Char('|')).toUtf8().constData(), device.toUtf8().constData());
    return 0;
}

} // namespace

class tst_LazyLibraries : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
#ifndef Q_OS_LINUX
        QSKIP("reads the process's mappings from /proc");
#endif
    }

    void cleanup()
    {
        DeletePendingNotices();
    }

    // A start as the shell makes it, on a fresh home: staged imports, the store, the dialog open.
    // Each library comes with the first call that needs it.
    void aFreshStartLoadsThemOnFirstUse()
    {
        QCOMPARE(QRestoreAndBackup::ApplyStagedImport(), 0);
        QVERIFY(QSystem::GetInstance());
        QSystemConfigDlg dialog;
        dialog.InitDisplayPos();
        dialog.open();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QVERIFY(IsLoaded(QStringLiteral("libHarrierDeskClient")));
        for (const char* library : {"libqt5keychain", "libsecret", "libHarrierDeskKeyring", "libarchive",
                                    "libHarrierDeskBackup", "libcurl", "libHarrierDeskMail", "libQt5Network",
                                    "libHarrierDeskDeviceLink", "libQt5Multimedia", "libHarrierDeskSound"})
            QVERIFY2(!IsLoaded(QLatin1String(library)), library);
        // The English dialog shows no Chinese until a language list opens: no CJK face yet.
        QVERIFY(!IsLoaded(QStringLiteral("wqy-")));

        QTemporaryDir folder;
        QCOMPARE(QRestoreAndBackup::BackupSystemData(folder.filePath(QStringLiteral("data.dedata"))), 0);
        QVERIFY(IsLoaded(QStringLiteral("libHarrierDeskBackup")));
        QVERIFY(IsLoaded(QStringLiteral("libarchive")));
        QVERIFY(!IsLoaded(QStringLiteral("libqt5keychain")));
        QString secret;
        CredentialStore().Read(QStringLiteral("probe"), &secret);
        QVERIFY(IsLoaded(QStringLiteral("libHarrierDeskKeyring")));
        QVERIFY(IsLoaded(QStringLiteral("libqt5keychain")));
        QVERIFY(!IsLoaded(QStringLiteral("libQt5Network")));
        QVERIFY(PowerOffNobody().startsWith(QString::number(KestrelDeviceSdk::kNoAnswer)));
        QVERIFY(IsLoaded(QStringLiteral("libHarrierDeskDeviceLink")));
        QVERIFY(IsLoaded(QStringLiteral("libQt5Network")));
    }

    void aMissingPluginIsAFailureNotACrash()
    {
        QTemporaryDir alone;
        const QString library = QStringLiteral("libHarrierDeskClient.so.0");
        QVERIFY(QFile::copy(QStringLiteral(HARRIER_PROGRAM_DIR "/") + library, alone.filePath(library)));
        QTemporaryDir home;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QLatin1String(kWithoutPlugins), QStringLiteral("1"));
        environment.insert(QStringLiteral("LD_LIBRARY_PATH"), alone.path());
        environment.insert(QStringLiteral("HARRIER_DESK_HOME"), home.path());
        environment.insert(QStringLiteral("HARRIER_DESK_PROGRAM_DIR"), QStringLiteral(HARRIER_PROGRAM_DIR));
        QProcess child;
        child.setProcessEnvironment(environment);
        child.start(QCoreApplication::applicationFilePath(), QStringList());
        QVERIFY(child.waitForFinished(60000));
        const QString err = QString::fromLocal8Bit(child.readAllStandardError());
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QVERIFY2(child.exitCode() == 0, qPrintable(err));
        const QStringList out = QString::fromUtf8(child.readAllStandardOutput()).split(QLatin1Char('\n'));
        QCOMPARE(out.value(0), QString::number(int(CredentialStore::Status::Unavailable)));
        QCOMPARE(out.value(1), QStringLiteral("3")); // the archive failed
        QCOMPARE(out.value(2), QStringLiteral("refused"));
        QCOMPARE(out.value(3), QStringLiteral("The backup file \"restore.dedata\" cannot be checked: the "
                                              "client's backup library is missing."));
        QVERIFY2(err.contains(QStringLiteral("cannot load the credential store")), qPrintable(err));
        QVERIFY2(err.contains(QStringLiteral("cannot load the backup archiver")), qPrintable(err));
        QCOMPARE(out.value(4), QStringLiteral("%1 the client's device link library is missing")
                                   .arg(int(KestrelDeviceSdk::kNoAnswer)));
        QVERIFY2(err.contains(QStringLiteral("cannot load the device link")), qPrintable(err));
    }
};

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsSet(kWithoutPlugins))
        return RunWithoutPlugins(argc, argv);
    // A fresh home: no settings file, no staged import, no password kept anywhere.
    QTemporaryDir home;
    qputenv("HARRIER_DESK_HOME", QFile::encodeName(home.path()));
    QApplication app(argc, argv);
    tst_LazyLibraries test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_LazyLibraries.moc"
