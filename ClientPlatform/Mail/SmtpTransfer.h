#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <atomic>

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
};

struct SmtpResult
{
    int code = 0; // the mail library's result codes
    QString text; // libcurl's text for codes outside the table
};

// Sends the mail with libcurl and maps the outcome to a result code. Returns early when
// cancel turns true.
SmtpResult SendSmtpJob(const SmtpJob& job, const std::atomic_bool& cancel);
