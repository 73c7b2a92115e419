#pragma once

#include "QSystem.h"

#include <QCoreApplication>
#include <QProcess>
#include <QStringList>

#include <cstdio>

// The test run again as a fresh process that only prints the passwords the settings store
// holds once it exists, as the client sees them at its next start.
inline constexpr char kProbeVariable[] = "HARRIER_TEST_PRINT_PASSWORDS";

inline int RunPasswordProbe(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QSystem* store = QSystem::GetInstance();
    std::printf("%s\n%s\n%s\n", store->strSMTPPassword.toUtf8().constData(),
                store->strAttSMTPPassword.toUtf8().constData(),
                store->strBackupPassword.toUtf8().constData());
    return 0;
}

// This test run again as a fresh process with the given environment; the lines it printed,
// none when it did not end.
inline QStringList RunTestProcess(const QProcessEnvironment& environment)
{
    QProcess child;
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), QStringList());
    if (!child.waitForFinished(60000))
        return {};
    return QString::fromUtf8(child.readAllStandardOutput()).split(QLatin1Char('\n'));
}

// {alarm password, attendance password} as a fresh process reads them.
inline QStringList PasswordsAtNextStart()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QLatin1String(kProbeVariable), QStringLiteral("1"));
    return RunTestProcess(environment).mid(0, 2);
}

// The automatic backups' data password as a fresh process reads it.
inline QString BackupPasswordAtNextStart()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QLatin1String(kProbeVariable), QStringLiteral("1"));
    return RunTestProcess(environment).value(2);
}

#define HARRIER_PROBE_MAIN(TestClass, AppClass)                                                              \
    int main(int argc, char** argv)                                                                          \
    {                                                                                                        \
        if (qEnvironmentVariableIsSet(kProbeVariable))                                                       \
            return RunPasswordProbe(argc, argv);                                                             \
        AppClass app(argc, argv);                                                                            \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                             \
        TestClass test;                                                                                      \
        QTEST_SET_MAIN_SOURCE_PATH                                                                           \
        return QTest::qExec(&test, argc, argv);                                                              \
    }
