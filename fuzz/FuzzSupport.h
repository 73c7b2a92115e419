#pragma once

// What every fuzz target shares: a throwaway client home, Qt without a display, no keyring,
// and checks that stop the run with a message.
#include "CredentialStore.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <cstdio>
#include <cstdlib>

namespace FuzzSupport {

// Sets up once per process. The home comes from $HARRIER_DESK_HOME (the tests set one per
// test), else a fresh folder below the temporary folder.
inline void Start()
{
    static const bool started = [] {
        if (qEnvironmentVariableIsEmpty("HARRIER_DESK_HOME")) {
            char pattern[] = "/tmp/harrier-fuzz-XXXXXX";
            if (!mkdtemp(pattern))
                abort();
            qputenv("HARRIER_DESK_HOME", pattern);
        }
        qputenv("QT_QPA_PLATFORM", "offscreen");
        // The checks write their notices to the log on every refused input.
        qputenv("QT_LOGGING_RULES", "*.debug=false;*.warning=false");
        static int argc = 1;
        static char name[] = "fuzz";
        static char* argv[] = {name, nullptr};
        static QCoreApplication app(argc, argv);
        CredentialStore::SetUnreachable(true);
        QDir().mkpath(QString::fromLocal8Bit(qgetenv("HARRIER_DESK_HOME")));
        return true;
    }();
    (void)started;
}

inline QString Home()
{
    return QDir::cleanPath(QString::fromLocal8Bit(qgetenv("HARRIER_DESK_HOME")));
}

// A scratch folder below the home for the inputs themselves.
inline QString Scratch()
{
    const QString path = Home() + QStringLiteral("/fuzz-input");
    QDir().mkpath(path);
    return path;
}

inline QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// True when the folder holds nothing at all (hidden entries included) or does not exist.
inline bool IsEmptyFolder(const QString& path)
{
    return QDir(path)
        .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)
        .isEmpty();
}

[[noreturn]] inline void Fail(const char* what)
{
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    std::fflush(stderr);
    abort();
}

inline void Check(bool condition, const char* what)
{
    if (!condition)
        Fail(what);
}

// Writes the bytes to the path, making its folder; a file that cannot be written stops the run.
inline void WriteFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        Fail("input written");
}

inline QString WriteInput(const QString& name, const QByteArray& bytes)
{
    const QString path = Scratch() + QLatin1Char('/') + name;
    WriteFile(path, bytes);
    return path;
}

} // namespace FuzzSupport
