#pragma once

#include "HarrierDeskClientExport.h"
#include "NetApp.h"
#include "SmtpTransfer.h"

#include <string>

// The checks SMTP_Test makes at once, before any connection: 0 and the job filled in when a
// mail can be tried, else SMTP_Test's refusal code (2 server or port, 3 user or password,
// 4 sender, 5 receivers, 1 encryption, 6/7 TLS unavailable or the CA file unusable).
HDCLIENT_EXPORT int CheckMailRecord(const tagSMTPConfig& config, const std::string& caFile, bool verifyPeer,
                                    SmtpJob* job);
