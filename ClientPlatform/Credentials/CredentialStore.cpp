#include "CredentialStore.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <qt5keychain/keychain.h>

#include <atomic>
#include <type_traits>

namespace {

std::atomic_bool g_unreachable{false};
// A store that failed once, or did not answer in time, is not asked again in this process:
// each attempt would hold the operator's input for as long again.
std::atomic_bool g_failed{false};
// How long a call may hold input; a locked store that waits for a prompt nobody answers
// would otherwise hold it for good.
const int kTimeLimitMs = 3000;

// Runs a job on the heap; one that outlives its time limit deletes itself when it ends.
CredentialStore::Status RunJob(QKeychain::Job* job, bool* timedOut)
{
    *timedOut = false;
    // Jobs report through the event loop; without an application there is none.
    if (!QCoreApplication::instance() || g_unreachable || g_failed)
        return CredentialStore::Status::Unavailable;
    job->setAutoDelete(false);
    job->setInsecureFallback(false);
    QEventLoop loop;
    bool finished = false;
    QObject::connect(job, &QKeychain::Job::finished, &loop, [&] {
        finished = true;
        loop.quit();
    });
    QTimer::singleShot(kTimeLimitMs, &loop, &QEventLoop::quit);
    job->start();
    if (!finished)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (!finished) {
        QObject::disconnect(job, nullptr, &loop, nullptr);
        job->setAutoDelete(true);
        *timedOut = true;
        g_failed = true;
        return CredentialStore::Status::Unavailable;
    }
    switch (job->error()) {
    case QKeychain::NoError:
        return CredentialStore::Status::Ok;
    case QKeychain::EntryNotFound:
        return CredentialStore::Status::NotFound;
    default:
        g_failed = true;
        return CredentialStore::Status::Unavailable;
    }
}

template <typename Job> CredentialStore::Status Run(Job* job, QString* text = nullptr)
{
    bool timedOut = false;
    const CredentialStore::Status status = RunJob(job, &timedOut);
    if (timedOut)
        return status; // the job frees itself
    if constexpr (std::is_same_v<Job, QKeychain::ReadPasswordJob>) {
        if (status == CredentialStore::Status::Ok && text)
            *text = job->textData();
    }
    delete job;
    return status;
}

} // namespace

CredentialStore::CredentialStore(QString service) : m_service(std::move(service)) {}

CredentialStore::Status CredentialStore::Read(const QString& key, QString* secret) const
{
    auto* job = new QKeychain::ReadPasswordJob(m_service);
    job->setKey(key);
    QString text;
    const Status status = Run(job, &text);
    if (status == Status::Ok && secret)
        *secret = text;
    return status;
}

CredentialStore::Status CredentialStore::Write(const QString& key, const QString& secret) const
{
    auto* job = new QKeychain::WritePasswordJob(m_service);
    job->setKey(key);
    job->setTextData(secret);
    return Run(job);
}

CredentialStore::Status CredentialStore::Remove(const QString& key) const
{
    auto* job = new QKeychain::DeletePasswordJob(m_service);
    job->setKey(key);
    return Run(job);
}

void CredentialStore::SetUnreachable(bool unreachable)
{
    g_unreachable = unreachable;
}
