#pragma once

#include "HarrierDeskClientExport.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <atomic>
#include <chrono>

// One test mail to send, taken from the mail record at the time the test starts.
struct SmtpJob
{
    QString server;
    int port = 25;
    QString user;
    QString password;
    QString sender;
    QStringList receivers;
    int encryption = 0; // 0 plain, 1 STARTTLS required, 2 implicit TLS
    QByteArray extraCa; // PEM added to the system's trust store; empty for none
    bool verifyPeer = true;
    std::chrono::milliseconds timeLimit{60000}; // the whole exchange
};

struct SmtpResult
{
    int code = 0; // the mail library's result codes
    QString text; // libcurl's text for codes outside the table
};

// Sends the mail with libcurl and maps the outcome to a result code. The whole exchange, from
// connecting to the server's last reply, ends within the job's time limit (a timeout is code
// 2); it ends within about a second when cancel turns true. Part of the mail transport plugin.
SmtpResult SendSmtpJob(const SmtpJob& job, const std::atomic_bool& cancel);
// Whether libcurl can speak the protocol ("smtp", "smtps") over TLS. Part of the plugin.
bool SmtpHasTls(const char* protocol);

// The time limit of one test mail, 60 s. Test seam: a test shortens it to stay quick; it
// applies to mails started afterwards.
HDCLIENT_EXPORT void SetSmtpTimeLimit(std::chrono::milliseconds limit);
