#include "CredentialStore.h"

#include <QCoreApplication>
#include <QEventLoop>

#include <qt5keychain/keychain.h>

#include <atomic>

namespace {

std::atomic_bool g_unreachable{false};

CredentialStore::Status RunJob(QKeychain::Job& job)
{
    // Jobs report through the event loop; without an application there is none.
    if (!QCoreApplication::instance() || g_unreachable)
        return CredentialStore::Status::Unavailable;
    job.setAutoDelete(false);
    job.setInsecureFallback(false);
    QEventLoop loop;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    job.start();
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    switch (job.error()) {
    case QKeychain::NoError:
        return CredentialStore::Status::Ok;
    case QKeychain::EntryNotFound:
        return CredentialStore::Status::NotFound;
    default:
        return CredentialStore::Status::Unavailable;
    }
}

} // namespace

CredentialStore::CredentialStore(QString service) : m_service(std::move(service)) {}

CredentialStore::Status CredentialStore::Read(const QString& key, QString* secret) const
{
    QKeychain::ReadPasswordJob job(m_service);
    job.setKey(key);
    const Status status = RunJob(job);
    if (status == Status::Ok && secret)
        *secret = job.textData();
    return status;
}

CredentialStore::Status CredentialStore::Write(const QString& key, const QString& secret) const
{
    QKeychain::WritePasswordJob job(m_service);
    job.setKey(key);
    job.setTextData(secret);
    return RunJob(job);
}

CredentialStore::Status CredentialStore::Remove(const QString& key) const
{
    QKeychain::DeletePasswordJob job(m_service);
    job.setKey(key);
    return RunJob(job);
}

void CredentialStore::SetUnreachable(bool unreachable)
{
    g_unreachable = unreachable;
}
