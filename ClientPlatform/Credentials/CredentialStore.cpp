#include "CredentialStore.h"

#include "ClientPlugin.h"
#include "KeyringBackend.h"

#include <QCoreApplication>

#include <atomic>

namespace {

std::atomic_bool g_unreachable{false};
// A store that failed once, or did not answer in time, is not asked again in this process:
// each attempt would hold the operator's input for as long again.
std::atomic_bool g_failed{false};
// How long a call may hold input; a locked store that waits for a prompt nobody answers
// would otherwise hold it for good.
const int kTimeLimitMs = 3000;

// The keyring plugin, loaded once, beside the client library; nullptr when it cannot be.
const KeyringBackend* Backend()
{
    static const KeyringBackend* const backend = ClientPlugin::LoadTable<KeyringBackend>(
        HARRIER_KEYRING_BACKEND_PLUGIN, HARRIER_KEYRING_BACKEND_ENTRY, "Credentials", "the credential store");
    return backend;
}

// Whether a call may reach the platform at all; loads the plugin on the first that may.
const KeyringBackend* Reachable()
{
    // Jobs report through the event loop; without an application there is none.
    if (!QCoreApplication::instance() || g_unreachable || g_failed)
        return nullptr;
    return Backend();
}

CredentialStore::Status Remember(CredentialStore::Status status)
{
    if (status == CredentialStore::Status::Unavailable)
        g_failed = true;
    return status;
}

} // namespace

CredentialStore::CredentialStore(QString service) : m_service(std::move(service)) {}

CredentialStore::Status CredentialStore::Read(const QString& key, QString* secret) const
{
    const KeyringBackend* backend = Reachable();
    if (!backend)
        return Status::Unavailable;
    QString text;
    const Status status = Remember(backend->read(m_service, key, &text, kTimeLimitMs));
    if (status == Status::Ok && secret)
        *secret = text;
    return status;
}

CredentialStore::Status CredentialStore::Write(const QString& key, const QString& secret) const
{
    const KeyringBackend* backend = Reachable();
    if (!backend)
        return Status::Unavailable;
    return Remember(backend->write(m_service, key, secret, kTimeLimitMs));
}

CredentialStore::Status CredentialStore::Remove(const QString& key) const
{
    const KeyringBackend* backend = Reachable();
    if (!backend)
        return Status::Unavailable;
    return Remember(backend->remove(m_service, key, kTimeLimitMs));
}

void CredentialStore::SetUnreachable(bool unreachable)
{
    g_unreachable = unreachable;
}
