/*
 * Lists processes from a system snapshot and ends one through a process handle. Process owns that
 * handle from a successful Open until Close, which the destructor and the next Open also call. The
 * handle is kept as an integer, with -1 for none.
 */
#include "ProcessList.h"

#include <atomic>

#include <windows.h>

#include <tlhelp32.h>

namespace ProcessList {

namespace {

std::atomic<qint64> g_scope{0};

// Process names in the ANSI code page, as the client's other tools report them.
QString AnsiName(const wchar_t* name)
{
    // The length counts the terminating null because -1 is passed for the input: "a.exe" gives 6
    // in a single-byte code page, an empty name 1 and a failure 0.
    const int size = WideCharToMultiByte(CP_ACP, 0, name, -1, nullptr, 0, nullptr, nullptr);
    if (size <= 1)
        return QString();
    QByteArray ansi(size, '\0');
    WideCharToMultiByte(CP_ACP, 0, name, -1, ansi.data(), size, nullptr, nullptr);
    return QString::fromLocal8Bit(ansi.constData());
}

} // namespace

void SetTestScope(qint64 parentProcessID)
{
    g_scope = parentProcessID;
}

QVector<Entry> Snapshot()
{
    const qint64 scope = g_scope;
    QVector<Entry> processes;
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        return processes;
    PROCESSENTRY32W entry;
    // Process32FirstW fails unless the structure's size is set beforehand.
    entry.dwSize = sizeof(entry);
    for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry)) {
        if (scope != 0 && qint64(entry.th32ParentProcessID) != scope)
            continue;
        processes.append({qint64(entry.th32ProcessID), AnsiName(entry.szExeFile)});
    }
    CloseHandle(snapshot);
    return processes;
}

Process::~Process()
{
    Close();
}

bool Process::Open(qint64 processID)
{
    Close();
    HANDLE process = OpenProcess(PROCESS_ALL_ACCESS, FALSE, DWORD(processID));
    // OpenProcess reports failure as null, not as the -1 that m_handle uses for none, so null must
    // never be stored.
    if (!process)
        return false;
    m_handle = reinterpret_cast<qintptr>(process);
    m_processID = processID;
    return true;
}

bool Process::Terminate()
{
    if (m_handle == -1)
        return false;
    // While the handle is open Windows does not reuse the process ID, so this ends the process
    // that was opened.
    return TerminateProcess(reinterpret_cast<HANDLE>(m_handle), 0) != FALSE;
}

bool Process::Close()
{
    if (m_handle == -1)
        return false;
    const bool closed = CloseHandle(reinterpret_cast<HANDLE>(m_handle)) != FALSE;
    m_handle = -1;
    m_processID = 0;
    return closed;
}

} // namespace ProcessList
