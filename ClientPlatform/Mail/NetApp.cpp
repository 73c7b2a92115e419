#include "NetApp.h"

#include "ClientPlugin.h"
#include "MailRecordCheck.h"
#include "MailTransport.h"

#include <QCoreApplication>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <list>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

constexpr int kMaxRunningTests = 8;

using Registration = std::pair<SMTPMessageCallBack, void*>;

// Process-wide state of the library. Every mail thread is kept until it has been joined:
// Close() stops the running ones and waits for them, so nothing they use is freed while they
// run and no thread outlives the code it runs.
class MailLibrary
{
public:
    ~MailLibrary() { Close(); }

    // Starts a thread that runs work(tooMany) for one test; false once the library is closed.
    template <typename Work> bool Start(Work work);
    void Finished(std::thread::id id);
    void Close();

    std::mutex configMutex;
    tagSMTPConfig config{};
    std::string caFile;
    bool verifyPeer = true;

    // Recursive so that a result function may register again from inside its call.
    std::recursive_mutex callbackMutex;
    std::vector<Registration> callbacks;

    // Tells running transfers to stop and keeps results from being delivered.
    std::atomic_bool closed{false};

private:
    void JoinFinished();

    std::mutex threadsMutex;
    std::list<std::thread> threads;
    std::vector<std::thread::id> finished;
};

MailLibrary& Library()
{
    static MailLibrary library;
    return library;
}

using std::chrono::milliseconds;
constexpr milliseconds kDefaultTimeLimit{60000};
std::atomic<milliseconds::rep> g_timeLimitMs{kDefaultTimeLimit.count()};

void CloseAtExit()
{
    Library().Close();
}

// A client that does not call SMTP_Cleanup still has its test mails stopped while Qt is whole:
// when its event loop ends (its windows, which host the result functions, usually go after
// that), and at the latest when its application object goes, before Qt's globals. Hooked to
// each application object once.
void CloseWithTheApplication()
{
    static std::mutex hookMutex;
    static QCoreApplication* hooked = nullptr;
    QCoreApplication* app = QCoreApplication::instance();
    std::lock_guard<std::mutex> lock(hookMutex);
    if (!app || app == hooked)
        return;
    hooked = app;
    QObject::connect(app, &QCoreApplication::aboutToQuit, &CloseAtExit);
    qAddPostRoutine(&CloseAtExit);
}

// The transport plugin, loaded once, beside the client library; nullptr when it cannot be.
const MailTransport* Transport()
{
    static const MailTransport* const transport = []() -> const MailTransport* {
        const MailTransport* loaded = ClientPlugin::LoadTable<MailTransport>(
            HARRIER_MAIL_TRANSPORT_PLUGIN, HARRIER_MAIL_TRANSPORT_ENTRY, "Mail", "the mail transport");
        if (!loaded)
            return nullptr;
        // libcurl and the TLS library registered their exit handlers just now; this one runs
        // before them, so no mail thread is left using them.
        std::atexit(&CloseAtExit);
        return loaded;
    }();
    return transport;
}

template <typename Work> bool MailLibrary::Start(Work work)
{
    std::lock_guard<std::mutex> lock(threadsMutex);
    if (closed)
        return false;
    JoinFinished();
    const bool tooMany = threads.size() >= size_t(kMaxRunningTests);
    threads.emplace_back(std::move(work), tooMany);
    return true;
}

// The last thing a mail thread does: after this it touches nothing of the library.
void MailLibrary::Finished(std::thread::id id)
{
    std::lock_guard<std::mutex> lock(threadsMutex);
    finished.push_back(id);
}

// Threads that reported their end have nothing left to do; joining them is quick.
void MailLibrary::JoinFinished()
{
    for (auto it = threads.begin(); it != threads.end();) {
        if (std::find(finished.begin(), finished.end(), it->get_id()) == finished.end()) {
            ++it;
            continue;
        }
        it->join();
        it = threads.erase(it);
    }
    finished.clear();
}

void MailLibrary::Close()
{
    std::list<std::thread> running;
    {
        std::lock_guard<std::mutex> lock(threadsMutex);
        closed = true;
        running.swap(threads);
        finished.clear();
    }
    for (std::thread& thread : running) {
        if (thread.get_id() == std::this_thread::get_id())
            thread.detach(); // called from a result function: its thread ends right after
        else
            thread.join();
    }
}

void Deliver(const Registration& target, const SmtpResult& result)
{
    MailLibrary& library = Library();
    if (library.closed)
        return;
    const QByteArray text = result.text.toUtf8();
    std::lock_guard<std::recursive_mutex> lock(library.callbackMutex);
    // A host that removed its function meanwhile no longer hears of the test.
    if (std::find(library.callbacks.begin(), library.callbacks.end(), target) != library.callbacks.end())
        target.first(result.code, text.constData(), target.second);
}

} // namespace

int SMTP_SetMailConfig(const tagSMTPConfig* pConfig, bool /*bTest*/)
{
    if (!pConfig)
        return 1;
    MailLibrary& library = Library();
    std::lock_guard<std::mutex> lock(library.configMutex);
    library.config = *pConfig;
    return 0;
}

int SMTP_GetMailConfig(tagSMTPConfig* pConfig)
{
    if (!pConfig)
        return 1;
    MailLibrary& library = Library();
    std::lock_guard<std::mutex> lock(library.configMutex);
    *pConfig = library.config;
    return 0;
}

int SMTP_AddMessageCallBack(SMTPMessageCallBack pCallBack, void* pUser, bool bAdd)
{
    if (!pCallBack)
        return 1;
    MailLibrary& library = Library();
    std::lock_guard<std::recursive_mutex> lock(library.callbackMutex);
    const Registration registration(pCallBack, pUser);
    library.callbacks.erase(std::remove(library.callbacks.begin(), library.callbacks.end(), registration),
                            library.callbacks.end());
    if (bAdd)
        library.callbacks.push_back(registration);
    return 0;
}

int SMTP_SetTlsOptions(const char* szCAFile, bool bVerifyPeer)
{
    MailLibrary& library = Library();
    std::lock_guard<std::mutex> lock(library.configMutex);
    library.caFile = szCAFile ? szCAFile : "";
    library.verifyPeer = bVerifyPeer;
    return 0;
}

int SMTP_Test()
{
    MailLibrary& library = Library();

    tagSMTPConfig config;
    std::string caFile;
    bool verifyPeer = true;
    {
        std::lock_guard<std::mutex> lock(library.configMutex);
        config = library.config;
        caFile = library.caFile;
        verifyPeer = library.verifyPeer;
    }
    static const tagSMTPConfig empty{};
    if (std::memcmp(&config, &empty, sizeof config) == 0)
        return 1;
    SmtpJob job;
    if (const int problem = CheckMailRecord(config, caFile, verifyPeer, &job))
        return problem;
    job.timeLimit = milliseconds(g_timeLimitMs.load());

    Registration target(nullptr, nullptr);
    {
        std::lock_guard<std::recursive_mutex> lock(library.callbackMutex);
        if (!library.callbacks.empty())
            target = library.callbacks.back();
    }

    CloseWithTheApplication();
    const bool started = library.Start([job, target](bool tooMany) {
        MailLibrary& library = Library();
        const MailTransport* transport = Transport();
        const SmtpResult result = tooMany     ? SmtpResult{7, QString()}
                                  : transport ? transport->send(job, library.closed)
                                              : SmtpResult{1, QString()};
        if (target.first)
            Deliver(target, result);
        library.Finished(std::this_thread::get_id());
    });
    return started ? 0 : 1;
}

bool MailTransportHasTls(const char* protocol)
{
    const MailTransport* transport = Transport();
    return transport && transport->hasTls(protocol);
}

void SetSmtpTimeLimit(milliseconds limit)
{
    g_timeLimitMs = std::max<milliseconds::rep>(1, limit.count());
}

int SMTP_Cleanup()
{
    Library().Close();
    return 0;
}
