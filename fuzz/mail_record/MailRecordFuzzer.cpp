// The mail record check on arbitrary records. A record the check refuses is refused by
// SMTP_Test with the same code, before any connection; one it lets through goes into the
// SMTP commands, so what it holds must be safe there. Such a record is sent, by SMTP_Test,
// only to a local port that refuses connections.
#include "FuzzSupport.h"
#include "MailRecordCheck.h"
#include "NetApp.h"

#include <netinet/in.h>
#include <sys/socket.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <mutex>

namespace {

// A port on 127.0.0.1 that is bound but never listens: every connection is refused.
int ClosedPort()
{
    static const int port = [] {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            FuzzSupport::Fail("a closed local port");
        return int(ntohs(address.sin_port));
    }();
    return port;
}

// Results of the tries, which end before the next input: no mail thread is left running
// when the process ends and takes Qt's globals with it.
struct Results
{
    std::mutex mutex;
    std::condition_variable arrived;
    int count = 0;
    int lastCode = -1;
};

Results& Delivered()
{
    static Results results;
    return results;
}

int OnResult(int code, const char*, void*)
{
    Results& results = Delivered();
    std::lock_guard<std::mutex> lock(results.mutex);
    ++results.count;
    results.lastCode = code;
    results.arrived.notify_all();
    return 0;
}

bool SafeInCommand(const QString& text)
{
    for (const QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f || c == QLatin1Char('<') || c == QLatin1Char('>'))
            return false;
    }
    return !text.isEmpty();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace FuzzSupport;
    Start();
    tagSMTPConfig config{};
    std::memcpy(&config, data, qMin(size, sizeof config));
    SmtpJob job;
    const int code = CheckMailRecord(config, std::string(), true, &job);

    if (code != 0) {
        static const tagSMTPConfig empty{};
        SMTP_SetMailConfig(&config, true);
        const int expected = std::memcmp(&config, &empty, sizeof config) == 0 ? 1 : code;
        Check(SMTP_Test() == expected, "SMTP_Test refuses what the check refuses, with its code");
        return 0;
    }
    Check(job.port >= 1 && job.port <= 65535, "the port is a port");
    Check(SafeInCommand(job.server) && !job.server.contains(QLatin1Char(' ')) &&
              !job.server.contains(QLatin1Char('/')) && !job.server.contains(QLatin1Char('@')),
          "the server is a plain host name");
    Check(SafeInCommand(job.sender) && !job.sender.contains(QLatin1Char(' ')), "the sender is one address");
    Check(!job.receivers.isEmpty(), "there is a receiver");
    for (const QString& receiver : job.receivers)
        Check(SafeInCommand(receiver) && !receiver.contains(QLatin1Char(' ')),
              "each receiver is one address");
    Check(job.encryption >= 0 && job.encryption <= 2, "the encryption is known");
    Check(job.user.isEmpty() == job.password.isEmpty(), "user and password come together");

    tagSMTPConfig local = config;
    std::memset(local.szServer, 0, sizeof local.szServer);
    std::strcpy(local.szServer, "127.0.0.1");
    local.iPort = ClosedPort();
    SMTP_SetMailConfig(&local, true);
    static const bool registered = SMTP_AddMessageCallBack(OnResult, nullptr, true) == 0;
    Check(registered, "the result function is registered");
    Results& results = Delivered();
    std::unique_lock<std::mutex> lock(results.mutex);
    const int before = results.count;
    lock.unlock();
    Check(SMTP_Test() == 0, "a record that passes the check is tried");
    lock.lock();
    Check(results.arrived.wait_for(lock, std::chrono::seconds(30), [&] { return results.count > before; }),
          "the try ends");
    // The closed local port refuses, whatever the encryption: "cannot connect".
    Check(results.lastCode == 2, "the try reached only the closed local port");
    return 0;
}
