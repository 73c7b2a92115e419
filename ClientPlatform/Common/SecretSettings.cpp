#include "SecretSettings.h"

#include "CredentialStore.h"
#include "OperatorNotice.h"

#include <QApplication>
#include <QMutex>
#include <QtDebug>

#include <atomic>

namespace {

struct SecretField
{
    SettingsGroup group;
    const char* key;
    QString SystemSettingsRecord::*member;
    // Kept in the credential store or not at all: without a store it lasts until the client ends.
    bool storeOnly = false;
};

const SecretField kSecrets[] = {
    {SettingsGroup::Alarm, "strSMTPPassword", &SystemSettingsRecord::strSMTPPassword},
    {SettingsGroup::Normal, "strAttSMTPPassword", &SystemSettingsRecord::strAttSMTPPassword},
    {SettingsGroup::Normal, "strRSBOXPassword", &SystemSettingsRecord::strRSBOXPassword},
    // A backup password in a settings file would sit beside the backups it opens.
    {SettingsGroup::Normal, "strBackupPassword", &SystemSettingsRecord::strBackupPassword, true},
    {SettingsGroup::Normal, "strPlatConfigBackupPassword", &SystemSettingsRecord::strPlatConfigBackupPassword,
     true},
};
constexpr int kSecretCount = int(sizeof kSecrets / sizeof kSecrets[0]);

// What is known of one password since the load.
struct SecretState
{
    // The store could not be read, so the empty value in memory says nothing about what it holds.
    bool unread = false;
    // The file said the store holds one.
    bool storedInStore = false;
    // What the store is known to hold since it was read or written: an unchanged password is
    // not sent again, each call holds the operator's input until the store answers.
    bool knownValid = false;
    QString known;
};

QMutex g_stateLock;
SecretState g_state[kSecretCount];

SecretState StateOf(int i)
{
    const QMutexLocker lock(&g_stateLock);
    return g_state[i];
}

void SetState(int i, const SecretState& state)
{
    const QMutexLocker lock(&g_stateLock);
    g_state[i] = state;
}

// Beside a password the store holds, its file says so: a store that cannot be read at the
// next start is then known to hold one.
QString InStoreKey(const char* field)
{
    return QLatin1String(field) + QStringLiteral("InStore");
}

// Only Base64, so the password is not readable at a glance in the file; the file is the
// fallback when nothing better exists, not a safe.
QString Encode(const QString& secret)
{
    return QString::fromLatin1(secret.toUtf8().toBase64());
}

QString Decode(const QString& stored)
{
    return QString::fromUtf8(QByteArray::fromBase64(stored.toLatin1()));
}

void Tell(const QString& text)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!qobject_cast<QApplication*>(app))
        return;
    OperatorNotice::Tell(text);
}

void TellFallbackOnce()
{
    static std::atomic_bool told{false};
    if (told.exchange(true))
        return;
    qWarning("Settings: no credential store reachable; mail passwords kept in the settings files");
    Tell(QCoreApplication::translate(
        "QSystem", "No credential store is available. The mail passwords are kept in the settings file."));
}

void TellNotKeptOnce()
{
    static std::atomic_bool told{false};
    if (told.exchange(true))
        return;
    qWarning("Settings: no credential store reachable; the backup password is not kept");
    Tell(QCoreApplication::translate(
        "QSystem", "No credential store is available. The backup password is not kept, so "
                   "encrypted automatic backups cannot run after the client is restarted."));
}

void TellUnreadOnce()
{
    static std::atomic_bool told{false};
    if (told.exchange(true))
        return;
    qWarning("Settings: the credential store could not be read; stored mail passwords kept");
    Tell(QCoreApplication::translate("QSystem",
                                     "The stored mail password could not be read; it is kept unchanged."));
}

} // namespace

QString SecretSettings::FallbackKey(const char* field)
{
    return QLatin1String(field) + QStringLiteral("Fallback");
}

void SecretSettings::MarkNoneStored(SettingsGroup group, QJsonObject* file)
{
    for (const SecretField& secret : kSecrets) {
        if (secret.group == group)
            file->insert(InStoreKey(secret.key), false);
    }
}

void SecretSettings::Write(const SystemSettingsRecord& record, SettingsGroup group, QJsonObject* file)
{
    const CredentialStore store;
    const SystemSettingsRecord defaults;
    for (int i = 0; i < kSecretCount; ++i) {
        const SecretField& secret = kSecrets[i];
        if (secret.group != group)
            continue;
        // A built-in default (the recorder's factory login) is no secret of the operator's: not kept.
        const QString value =
            record.*secret.member == defaults.*secret.member ? QString() : record.*secret.member;
        // Said either way, so that the next start asks the store only for what it holds.
        file->insert(InStoreKey(secret.key), false);
        const SecretState state = StateOf(i);
        // Not read is not empty: only a password the operator typed replaces it. One the store
        // is known to hold already is not sent again.
        if ((value.isEmpty() && state.unread) || (state.knownValid && state.known == value)) {
            if (state.storedInStore)
                file->insert(InStoreKey(secret.key), true);
            continue;
        }
        const CredentialStore::Status status = value.isEmpty()
                                                   ? store.Remove(QLatin1String(secret.key))
                                                   : store.Write(QLatin1String(secret.key), value);
        SecretState written;
        written.storedInStore = status == CredentialStore::Status::Ok && !value.isEmpty();
        written.knownValid = status != CredentialStore::Status::Unavailable;
        written.known = written.knownValid ? value : QString();
        SetState(i, written);
        if (written.storedInStore)
            file->insert(InStoreKey(secret.key), true);
        if (status != CredentialStore::Status::Unavailable || value.isEmpty())
            continue;
        if (secret.storeOnly) {
            TellNotKeptOnce();
            continue;
        }
        file->insert(FallbackKey(secret.key), Encode(value));
        TellFallbackOnce();
    }
}

void SecretSettings::Load(SystemSettingsRecord& record, const QJsonObject& normalFile,
                          const QJsonObject& alarmFile)
{
    const CredentialStore store;
    for (int i = 0; i < kSecretCount; ++i) {
        const SecretField& secret = kSecrets[i];
        const QJsonObject& file = secret.group == SettingsGroup::Alarm ? alarmFile : normalFile;
        const QJsonValue marked = file.value(InStoreKey(secret.key));
        const bool storedInStore = marked.toBool();
        SecretState state;
        state.storedInStore = storedInStore;
        SetState(i, state);
        // A fallback entry is newer than the store: a write that reaches the store drops it.
        const QJsonValue stored = file.value(FallbackKey(secret.key));
        if (stored.isString() && !secret.storeOnly) {
            record.*secret.member = Decode(stored.toString());
            continue;
        }
        // The file says whether the store holds the password, and only then is the store asked:
        // a start without stored passwords never loads the keyring. No file means none was
        // saved; a file of an older version says nothing, and the store is asked.
        const bool olderFile = marked.isUndefined() && !file.isEmpty();
        if (!storedInStore && !olderFile) {
            state.knownValid = true; // it holds none
            SetState(i, state);
            continue;
        }
        QString value;
        const CredentialStore::Status status = store.Read(QLatin1String(secret.key), &value);
        if (status == CredentialStore::Status::Ok)
            record.*secret.member = value;
        state.unread = status == CredentialStore::Status::Unavailable;
        state.knownValid = !state.unread;
        state.known = status == CredentialStore::Status::Ok ? value : QString();
        // What an older file's store holds is not known: a save keeps it marked as held, so a
        // later start asks again.
        state.storedInStore = storedInStore || (state.unread && olderFile);
        SetState(i, state);
        if (state.unread && storedInStore)
            TellUnreadOnce();
    }
}
