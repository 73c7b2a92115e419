// recorder-sim [--name NAME] [--port N] [--version V] [--type T] [--user U] [--no-answer]
//              [--follow PID] [--parent PID]
// Serves the device protocol on 127.0.0.1 and prints "ready <port>" once it does. The login
// it accepts is --user and the password in $RECORDER_SIM_PASSWORD (defaults: the recorder's
// factory login). --no-answer takes requests and never answers; --follow ends the program when
// that process ends (the recorder's companion does so); --parent ends it with the process that
// started it, so a test that fails leaves no recorder behind.
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QHostAddress>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSocketNotifier>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTextStream>

#include <cstdio>

#ifdef Q_OS_LINUX
#include <csignal>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace {

// The version, type and user values here are overwritten by the parser's own option defaults, so a
// new default has to be changed in main as well. Only the password keeps its value from here,
// unless the environment sets one.
struct Options
{
    int version = 30;
    int type = 15;
    QString user = QStringLiteral("admin");
    QString password = QStringLiteral("qorvu");
    bool answer = true;
};

// The login is checked before the command, so a wrong login is refused whatever it asks for. A
// line that is not a JSON object arrives as an empty object and, with the default login, ends at
// that same refusal. powerOff is raised but never cleared, so the caller has to pass it in as
// false.
QJsonObject Handle(const Options& options, const QJsonObject& request, bool* powerOff)
{
    if (request.value(QStringLiteral("user")).toString() != options.user ||
        request.value(QStringLiteral("password")).toString() != options.password)
        return {{QStringLiteral("result"), 1}, {QStringLiteral("error"), QStringLiteral("login refused")}};
    const QString command = request.value(QStringLiteral("cmd")).toString();
    if (command == QLatin1String("hello") || command == QLatin1String("version"))
        return {{QStringLiteral("result"), 0},
                {QStringLiteral("type"), options.type},
                {QStringLiteral("version"), options.version}};
    // Only raises the flag: the caller ends the program, after this answer has been written.
    if (command == QLatin1String("poweroff")) {
        *powerOff = true;
        return {{QStringLiteral("result"), 0}};
    }
    return {{QStringLiteral("result"), 1}, {QStringLiteral("error"), QStringLiteral("unknown command")}};
}

// PR_SET_NAME names the calling thread, so this has to run on the main thread for the name to show
// as that of the process. Elsewhere than on Linux it returns false, and main then refuses --name.
bool SetProcessName(const QString& name)
{
#ifdef Q_OS_LINUX
    // The kernel keeps 15 bytes of it.
    return prctl(PR_SET_NAME, name.toLocal8Bit().constData(), 0, 0, 0) == 0;
#else
    Q_UNUSED(name)
    return false;
#endif
}

// The signal is requested first and the parent compared second: a parent that ended before the
// request shows up as a different getppid(), and one that ends later triggers the signal. SIGKILL
// ends the program with no cleanup.
bool EndWithParent(qint64 pid)
{
#ifdef Q_OS_LINUX
    // The parent may have gone before the signal was asked for.
    return prctl(PR_SET_PDEATHSIG, SIGKILL, 0, 0, 0) == 0 && qint64(getppid()) == pid;
#else
    Q_UNUSED(pid)
    return false;
#endif
}

// A pidfd becomes readable when its process ends, and that process need not be a child of this
// one. A pid given as text that is no number arrives as 0, which the kernel refuses, so the result
// is false.
bool Follow(qint64 pid, QObject* parent)
{
#if defined(Q_OS_LINUX) && defined(SYS_pidfd_open)
    const int pidfd = int(syscall(SYS_pidfd_open, pid_t(pid), 0));
    if (pidfd < 0)
        return false;
    // Owned by the application object and served by its event loop. If the process ends before
    // app.exec() runs, the descriptor stays readable and the exit follows as soon as the loop
    // starts.
    auto* notifier = new QSocketNotifier(pidfd, QSocketNotifier::Read, parent);
    QObject::connect(notifier, &QSocketNotifier::activated, [] { QCoreApplication::exit(0); });
    return true;
#else
    Q_UNUSED(pid)
    Q_UNUSED(parent)
    return false;
#endif
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    const QCommandLineOption nameOption(QStringLiteral("name"), QStringLiteral("process name"),
                                        QStringLiteral("name"));
    const QCommandLineOption portOption(QStringLiteral("port"), QStringLiteral("port, 0 for any"),
                                        QStringLiteral("port"), QStringLiteral("0"));
    const QCommandLineOption versionOption(QStringLiteral("version"), QStringLiteral("recorder version"),
                                           QStringLiteral("version"), QStringLiteral("30"));
    const QCommandLineOption typeOption(QStringLiteral("type"), QStringLiteral("device type"),
                                        QStringLiteral("type"), QStringLiteral("15"));
    const QCommandLineOption userOption(QStringLiteral("user"), QStringLiteral("login user name"),
                                        QStringLiteral("user"), QStringLiteral("admin"));
    const QCommandLineOption silentOption(QStringLiteral("no-answer"), QStringLiteral("never answer"));
    const QCommandLineOption followOption(QStringLiteral("follow"), QStringLiteral("end with that process"),
                                          QStringLiteral("pid"));
    const QCommandLineOption parentOption(QStringLiteral("parent"), QStringLiteral("end with that parent"),
                                          QStringLiteral("pid"));
    parser.addOptions({nameOption, portOption, versionOption, typeOption, userOption, silentOption,
                       followOption, parentOption});
    parser.addHelpOption();
    // Ends the program itself for --help and for unknown options, so the code below sees only
    // options declared above.
    parser.process(app);

    Options options;
    options.version = parser.value(versionOption).toInt();
    options.type = parser.value(typeOption).toInt();
    options.user = parser.value(userOption);
    // A variable that is set but empty counts too, and makes the accepted password empty.
    if (qEnvironmentVariableIsSet("RECORDER_SIM_PASSWORD"))
        options.password = qEnvironmentVariable("RECORDER_SIM_PASSWORD");
    options.answer = !parser.isSet(silentOption);

    // Comes before the other setup, so the process is already tied to its parent when it takes a
    // name or opens the port.
    if (parser.isSet(parentOption) && !EndWithParent(parser.value(parentOption).toLongLong()))
        return 2;
    if (parser.isSet(nameOption) && !SetProcessName(parser.value(nameOption))) {
        std::fprintf(stderr, "recorder-sim: cannot take the process name\n");
        return 2;
    }
    if (parser.isSet(followOption) && !Follow(parser.value(followOption).toLongLong(), &app)) {
        std::fprintf(stderr, "recorder-sim: cannot follow process %s\n",
                     qPrintable(parser.value(followOption)));
        return 2;
    }

    QTcpServer server;
    // Port 0 lets the system pick a free port; serverPort() below then gives the real number.
    if (!server.listen(QHostAddress::LocalHost, quint16(parser.value(portOption).toUInt()))) {
        std::fprintf(stderr, "recorder-sim: %s\n", qPrintable(server.errorString()));
        return 2;
    }
    // server and options are captured by reference, which holds because both live in main until
    // exec() returns.
    QObject::connect(&server, &QTcpServer::newConnection, [&server, &options] {
        // One signal can stand for several waiting connections, so the queue is emptied each time.
        while (QTcpSocket* socket = server.nextPendingConnection()) {
            QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket, &options] {
                // One request per line: a partial line stays buffered until its end arrives, and
                // two requests received together get two answers, in order.
                while (socket->canReadLine()) {
                    const QByteArray line = socket->readLine();
                    // The line has been read by now, so an unanswered request leaves the buffer
                    // and the connection stays open.
                    if (!options.answer)
                        continue;
                    bool powerOff = false;
                    const QJsonObject answer =
                        Handle(options, QJsonDocument::fromJson(line).object(), &powerOff);
                    // Compact JSON holds no line breaks, so the newline marks the end of the
                    // answer.
                    socket->write(QJsonDocument(answer).toJson(QJsonDocument::Compact) + '\n');
                    socket->flush();
                    if (powerOff) {
                        // Leaving the event loop would stop the sending, so bytes that flush()
                        // left get up to a second to go out.
                        socket->waitForBytesWritten(1000);
                        QCoreApplication::exit(0);
                    }
                }
            });
        }
    });

    // Printed once the port listens and the handler is connected; endl flushes, so a starter
    // reading through a pipe sees it at once.
    QTextStream(stdout) << "ready " << server.serverPort() << Qt::endl;
    return app.exec();
}
