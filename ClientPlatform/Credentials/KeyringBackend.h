#pragma once

#include "CredentialStore.h"

#include <QString>

// The part of the credential store that talks to the platform's keyring (QtKeychain, and on
// Linux libsecret, GLib and D-Bus below it). It is a plugin of the client library, loaded with
// the first call that needs the keyring: most starts read no password from it, and those
// libraries are a large part of the client's memory and start-up.
struct KeyringBackend
{
    // What the loader checks first: a changed table gets a new kVersion.
    static constexpr quint32 kVersion = 1;
    quint32 version;
    quint32 size;
    // Each call waits for its job in a local event loop for at most timeLimitMs (Unavailable
    // after that); a job that outlives it frees itself when it ends.
    CredentialStore::Status (*read)(const QString& service, const QString& key, QString* secret,
                                    int timeLimitMs);
    CredentialStore::Status (*write)(const QString& service, const QString& key, const QString& secret,
                                     int timeLimitMs);
    CredentialStore::Status (*remove)(const QString& service, const QString& key, int timeLimitMs);
};

// The plugin's file and its one entry, which hands out the table.
#define HARRIER_KEYRING_BACKEND_ENTRY "HarrierDeskKeyringBackend"
#define HARRIER_KEYRING_BACKEND_PLUGIN "HarrierDeskKeyring"
