#pragma once

#include "SmtpTransfer.h"

#include <QString>

// The part of the mail library that needs libcurl and the TLS library below it. It is a
// plugin of the client library, loaded with the first test mail: most runs send none, and
// those libraries are a large part of the client's memory.
struct MailTransport
{
    // What the loader checks first: a changed table gets a new kVersion.
    static constexpr quint32 kVersion = 1;
    quint32 version;
    quint32 size;
    bool (*hasTls)(const char* protocol);
    SmtpResult (*send)(const SmtpJob& job, const std::atomic_bool& cancel);
};

// The plugin's file and its one entry, which hands out the table; it sets up libcurl on its
// first call.
#define HARRIER_MAIL_TRANSPORT_ENTRY "HarrierDeskMailTransport"
#define HARRIER_MAIL_TRANSPORT_PLUGIN "HarrierDeskMail"

// Whether the transport can speak the protocol over TLS; loads it. False when it cannot be
// loaded.
bool MailTransportHasTls(const char* protocol);
