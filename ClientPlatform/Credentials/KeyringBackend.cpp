/*
 * Turns QtKeychain's asynchronous jobs into blocking calls and exports them as a function table.
 * Read, Write and Remove each build a heap job and hand it to Run, which lets RunJob wait in a
 * nested event loop. Run then deletes the job, unless the time limit passed first.
 */
#include "KeyringBackend.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <qt5keychain/keychain.h>

#include <type_traits>

namespace {

// Runs a job on the heap; one that outlives its time limit deletes itself when it ends.
CredentialStore::Status RunJob(QKeychain::Job* job, int timeLimitMs, bool* timedOut)
{
    *timedOut = false;
    // Off while waiting, because error() and textData() are still read after finished was emitted.
    job->setAutoDelete(false);
    // Without a keyring the job fails instead of storing plain text, so the caller learns of it
    // and picks its own fallback.
    job->setInsecureFallback(false);
    QEventLoop loop;
    bool finished = false;
    QObject::connect(job, &QKeychain::Job::finished, &loop, [&] {
        finished = true;
        loop.quit();
    });
    QTimer::singleShot(timeLimitMs, &loop, &QEventLoop::quit);
    job->start();
    // A quit() before exec() has no effect, so a job that finished inside start() must not enter
    // the loop.
    if (!finished)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (!finished) {
        // The lambda writes to locals of this call; a late finished signal must not reach it.
        QObject::disconnect(job, nullptr, &loop, nullptr);
        job->setAutoDelete(true);
        *timedOut = true;
        return CredentialStore::Status::Unavailable;
    }
    switch (job->error()) {
    case QKeychain::NoError:
        return CredentialStore::Status::Ok;
    case QKeychain::EntryNotFound:
        return CredentialStore::Status::NotFound;
    default:
        return CredentialStore::Status::Unavailable;
    }
}

template <typename Job> CredentialStore::Status Run(Job* job, int timeLimitMs, QString* text = nullptr)
{
    bool timedOut = false;
    const CredentialStore::Status status = RunJob(job, timeLimitMs, &timedOut);
    if (timedOut)
        return status; // the job frees itself
    // The caller's string changes only on Ok.
    if constexpr (std::is_same_v<Job, QKeychain::ReadPasswordJob>) {
        if (status == CredentialStore::Status::Ok && text)
            *text = job->textData();
    }
    delete job;
    return status;
}

CredentialStore::Status Read(const QString& service, const QString& key, QString* secret, int timeLimitMs)
{
    auto* job = new QKeychain::ReadPasswordJob(service);
    job->setKey(key);
    return Run(job, timeLimitMs, secret);
}

CredentialStore::Status Write(const QString& service, const QString& key, const QString& secret,
                              int timeLimitMs)
{
    auto* job = new QKeychain::WritePasswordJob(service);
    job->setKey(key);
    job->setTextData(secret);
    return Run(job, timeLimitMs);
}

CredentialStore::Status Remove(const QString& service, const QString& key, int timeLimitMs)
{
    auto* job = new QKeychain::DeletePasswordJob(service);
    job->setKey(key);
    return Run(job, timeLimitMs);
}

} // namespace

extern "C" Q_DECL_EXPORT const KeyringBackend* HarrierDeskKeyringBackend()
{
    static const KeyringBackend backend{KeyringBackend::kVersion, sizeof(KeyringBackend), &Read, &Write,
                                        &Remove};
    return &backend;
}
