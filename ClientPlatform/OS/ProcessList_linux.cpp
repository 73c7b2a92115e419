/*
 * Lists processes from /proc and ends one with SIGKILL, through a process descriptor where the
 * system offers them and by number otherwise. Open decides which way applies and records it in
 * m_handle, as a descriptor or a negative marker; Terminate and Close branch on that value. The
 * test scope is atomic, so it may be set while another thread takes a snapshot.
 */
#include "ProcessList.h"

#include <QDir>
#include <QFile>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <sys/syscall.h>
#include <unistd.h>

namespace ProcessList {

namespace {

std::atomic<qint64> g_scope{0};

// Empty when the file cannot be opened, as when the process has ended since it was listed; the
// callers skip such a process.
QByteArray ReadProcFile(qint64 pid, const char* name)
{
    QFile file(QStringLiteral("/proc/%1/%2").arg(pid).arg(QLatin1String(name)));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// State and parent from /proc/<pid>/stat; the name field may hold spaces and parentheses,
// so the fields are read after its last ')'.
bool ReadStat(qint64 pid, char* state, qint64* parent)
{
    const QByteArray stat = ReadProcFile(pid, "stat");
    const int close = stat.lastIndexOf(')');
    if (close < 0)
        return false;
    // From "42 (a) b) S 7 1" the part after the last ')' is " S 7 1", which splits into state "S"
    // and parent "7".
    const QList<QByteArray> fields = stat.mid(close + 1).simplified().split(' ');
    if (fields.size() < 2 || fields.at(0).isEmpty())
        return false;
    *state = fields.at(0).at(0);
    *parent = fields.at(1).toLongLong();
    return true;
}

// Without the call number at build time this fails with ENOSYS, as a kernel lacking the call does,
// so Open needs just one test for both.
int PidfdOpen(qint64 pid)
{
#ifdef SYS_pidfd_open
    return int(syscall(SYS_pidfd_open, pid_t(pid), 0));
#else
    Q_UNUSED(pid)
    errno = ENOSYS;
    return -1;
#endif
}

int PidfdSendSignal(int pidfd, int signal)
{
#ifdef SYS_pidfd_send_signal
    return int(syscall(SYS_pidfd_send_signal, pidfd, signal, nullptr, 0));
#else
    Q_UNUSED(pidfd)
    Q_UNUSED(signal)
    errno = ENOSYS;
    return -1;
#endif
}

// Matches the initial m_handle in the header. Descriptors are never negative, so neither marker
// can be mistaken for one.
constexpr qintptr kNoHandle = -1;
constexpr qintptr kPlainPid = -2; // kernels without process descriptors: signal by number

} // namespace

void SetTestScope(qint64 parentProcessID)
{
    g_scope = parentProcessID;
}

QVector<Entry> Snapshot()
{
    // Read once, so that the whole walk uses the same scope even if it is changed meanwhile.
    const qint64 scope = g_scope;
    QVector<Entry> processes;
    const QStringList names = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& name : names) {
        bool isNumber = false;
        const qint64 pid = name.toLongLong(&isNumber);
        if (!isNumber)
            continue;
        char state = 0;
        qint64 parent = 0;
        if (!ReadStat(pid, &state, &parent))
            continue; // ended meanwhile
        // A zombie has ended; only its parent has not collected it yet.
        if (state == 'Z' || state == 'X')
            continue;
        if (scope != 0 && parent != scope)
            continue;
        // The process can also end between the two reads, which leaves the name empty.
        const QByteArray comm = ReadProcFile(pid, "comm");
        if (comm.isEmpty())
            continue;
        processes.append({pid, QString::fromLocal8Bit(comm.endsWith('\n') ? comm.chopped(1) : comm)});
    }
    return processes;
}

Process::~Process()
{
    Close();
}

bool Process::Open(qint64 processID)
{
    Close();
    // To kill, zero and negative numbers mean process groups, so they must not get through.
    if (processID <= 0)
        return false;
    // A process descriptor keeps naming this process even if its number is reused.
    const int pidfd = PidfdOpen(processID);
    if (pidfd >= 0) {
        m_handle = pidfd;
    } else if (errno == ENOSYS) {
        // Signal 0 sends nothing; it just tests that the process exists and may be signalled.
        if (::kill(pid_t(processID), 0) != 0)
            return false;
        m_handle = kPlainPid;
    } else {
        return false;
    }
    m_processID = processID;
    return true;
}

bool Process::Terminate()
{
    if (m_handle == kNoHandle)
        return false;
    if (m_handle == kPlainPid)
        return ::kill(pid_t(m_processID), SIGKILL) == 0;
    return PidfdSendSignal(int(m_handle), SIGKILL) == 0;
}

bool Process::Close()
{
    if (m_handle == kNoHandle)
        return false;
    // A plain number holds nothing to release, so closing it counts as success.
    const bool closed = m_handle == kPlainPid || ::close(int(m_handle)) == 0;
    m_handle = kNoHandle;
    m_processID = 0;
    return closed;
}

} // namespace ProcessList
