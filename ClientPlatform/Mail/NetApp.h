#pragma once

#include "HarrierDeskClientExport.h"

#include <cstddef>
#include <cstdint>

// The client's mail library: takes one mail settings record and sends test mails.

// Mail settings record, 560 bytes, little-endian. Text fields hold UTF-8 without a
// terminating zero when they fill their field; unused bytes are zero.
struct tagSMTPConfig
{
    char szServer[64];      // 0
    int32_t iPort;          // 64
    uint8_t byFlag;         // 68, always 0
    char szUser[64];        // 69
    char szSender[64];      // 133
    char szReceivers[320];  // 197: "a;b;" in the first 192 bytes
    char szPassword[32];    // 517
    uint8_t byReserved1[3]; // 549
    int32_t iEncryption;    // 552: 0 none, 1 STARTTLS, 2 implicit TLS
    uint8_t byReserved2[4]; // 556
};
static_assert(sizeof(tagSMTPConfig) == 560, "tagSMTPConfig is 560 bytes");
static_assert(offsetof(tagSMTPConfig, iPort) == 64, "port at 64");
static_assert(offsetof(tagSMTPConfig, byFlag) == 68, "flag at 68");
static_assert(offsetof(tagSMTPConfig, szUser) == 69, "user at 69");
static_assert(offsetof(tagSMTPConfig, szSender) == 133, "sender at 133");
static_assert(offsetof(tagSMTPConfig, szReceivers) == 197, "receivers at 197");
static_assert(offsetof(tagSMTPConfig, szPassword) == 517, "password at 517");
static_assert(offsetof(tagSMTPConfig, iEncryption) == 552, "encryption at 552");

constexpr int kSMTPReceiverBytes = 192; // the part of szReceivers the library reads

// Result function of a test mail: code (0 success, see SMTP_Test), UTF-8 text, user pointer.
// Called on a thread of the library.
using SMTPMessageCallBack = int (*)(int iCode, const char* szText, void* pUser);

// Takes over the mail settings; bTest is true before a test mail, false when they are saved.
HDCLIENT_EXPORT int SMTP_SetMailConfig(const tagSMTPConfig* pConfig, bool bTest);
// The record last set (zero-filled before any); 0 on success.
HDCLIENT_EXPORT int SMTP_GetMailConfig(tagSMTPConfig* pConfig);
// Registers (bAdd true) or removes a result function with its user pointer.
HDCLIENT_EXPORT int SMTP_AddMessageCallBack(SMTPMessageCallBack pCallBack, void* pUser, bool bAdd);
// TLS peer checks: an extra CA file (PEM, empty for none) and whether to verify the server's
// certificate (on unless a private server needs it off).
HDCLIENT_EXPORT int SMTP_SetTlsOptions(const char* szCAFile, bool bVerifyPeer);
// Checks the record at once (non-zero: 1 no settings, 2 server or port, 3 user or password,
// 4 sender, 5 receivers, 6 implicit TLS unavailable, 7 STARTTLS unavailable) and otherwise
// sends one test mail on a thread of its own; its result reaches the result function that was
// registered last before this call: 0 success, 1 failure, 2 cannot connect, 3 user refused,
// 4 password refused, 5 TLS failure, 6 socket error, 7 too many sends at once, any other
// code with the library's text; a closed library refuses with 1.
HDCLIENT_EXPORT int SMTP_Test();
// Closes the library at client exit, before the hosts of result functions go away: running
// test mails are told to stop and waited for (about a second), no result is delivered any
// more and SMTP_Test refuses. Safe to call more than once. For a client that does not call it,
// the library closes itself when the application's event loop ends or, at the latest, when the
// application object goes (before Qt's globals), and at exit without one.
HDCLIENT_EXPORT int SMTP_Cleanup();
