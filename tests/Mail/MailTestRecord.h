/*
 * Builds the settings record that the tests hand to the mail library and gathers the results it
 * calls back with. Record() fills a zeroed tagSMTPConfig through Put(), and a test may then spoil
 * single fields. An Inbox is registered as Inbox::CallBack with its own address as the user
 * pointer; Count() and First() read under the mutex the callback takes.
 */
#pragma once

// Mail records and a result inbox shared by the mail library's tests.

#include "NetApp.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <cstring>
#include <mutex>

const QString kUser = QStringLiteral("alarm");
const QString kPassword = QStringLiteral("s3cret!");
const QString kSender = QStringLiteral("desk@example.com");
const QStringList kReceivers{QStringLiteral("guard@example.com"), QStringLiteral("chief@example.org")};

struct Result
{
    int code;
    QString text;
};

// Collects what reaches one registered result function, from any thread.
struct Inbox
{
    std::mutex mutex;
    QList<Result> results;

    // user must point to an Inbox that lives as long as results can arrive.
    static int CallBack(int code, const char* text, void* user)
    {
        auto* inbox = static_cast<Inbox*>(user);
        std::lock_guard<std::mutex> lock(inbox->mutex);
        inbox->results.append({code, QString::fromUtf8(text)});
        return 0;
    }
    int Count()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return results.size();
    }
    Result First()
    {
        std::lock_guard<std::mutex> lock(mutex);
        // An empty inbox gives -1000.
        return results.value(0, {-1000, QString()});
    }
};

// Writes no terminator and cuts longer text at size, so the field must be zeroed beforehand.
inline void Put(char* field, size_t size, const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    std::memcpy(field, bytes.constData(), qMin(size, size_t(bytes.size())));
}

inline tagSMTPConfig Record(quint16 port, int encryption, const QString& password = kPassword,
                            const QString& user = kUser)
{
    tagSMTPConfig config;
    // The zeros end the texts Put() copies and give padding bytes a fixed value for comparisons
    // with memcmp.
    std::memset(&config, 0, sizeof config);
    Put(config.szServer, sizeof config.szServer, QStringLiteral("127.0.0.1"));
    config.iPort = port;
    Put(config.szUser, sizeof config.szUser, user);
    Put(config.szSender, sizeof config.szSender, kSender);
    Put(config.szReceivers, kSMTPReceiverBytes, kReceivers.join(QLatin1Char(';')) + QLatin1Char(';'));
    Put(config.szPassword, sizeof config.szPassword, password);
    config.iEncryption = encryption;
    return config;
}
