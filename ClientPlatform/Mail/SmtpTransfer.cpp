#include "SmtpTransfer.h"

#include "MailMessage.h"

#include <QFile>

#include <curl/curl.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr milliseconds kConnectTimeout{15000};

struct TransferState
{
    QByteArray message;
    qsizetype sent = 0;
    bool loginWanted = false;
    bool authOffered = false;
    bool abortedNoAuth = false;
    const std::atomic_bool* cancel = nullptr;
    Clock::time_point deadline;
    bool timedOut = false;
};

// libcurl skips AUTH without a word when the server advertises none; watching the EHLO
// reply lets the read callback refuse to send the mail unauthenticated.
int OnDebug(CURL*, curl_infotype type, char* data, size_t size, void* user)
{
    auto* state = static_cast<TransferState*>(user);
    if (type == CURLINFO_HEADER_OUT) {
        if (size >= 4 && (qstrnicmp(data, "EHLO", 4) == 0 || qstrnicmp(data, "HELO", 4) == 0))
            state->authOffered = false;
    } else if (type == CURLINFO_HEADER_IN) {
        // "250-AUTH PLAIN LOGIN", "250 AUTH=LOGIN"
        if (size >= 8 && data[0] == '2' && data[1] == '5' && data[2] == '0' &&
            (data[3] == '-' || data[3] == ' ') && qstrnicmp(data + 4, "AUTH", 4) == 0)
            state->authOffered = true;
    }
    return 0;
}

size_t OnRead(char* buffer, size_t size, size_t count, void* user)
{
    auto* state = static_cast<TransferState*>(user);
    if (state->loginWanted && !state->authOffered) {
        state->abortedNoAuth = true;
        return CURL_READFUNC_ABORT;
    }
    const qsizetype left = state->message.size() - state->sent;
    const qsizetype chunk = qMin<qsizetype>(left, qsizetype(size * count));
    std::memcpy(buffer, state->message.constData() + state->sent, size_t(chunk));
    state->sent += chunk;
    return size_t(chunk);
}

// libcurl calls this at least once a second in every phase, also while it waits for a reply.
// Its own timeout does not cover the wait for the reply to QUIT (up to 120 s), so the
// deadline is kept here as well.
int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    auto* state = static_cast<TransferState*>(user);
    if (state->cancel->load())
        return 1;
    if (Clock::now() >= state->deadline) {
        state->timedOut = true;
        return 1;
    }
    return 0;
}

int MapCode(CURLcode code)
{
    switch (code) {
    case CURLE_OK:
        return 0;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
    case CURLE_OPERATION_TIMEDOUT:
        return 2;
    case CURLE_LOGIN_DENIED:
        return 4;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_USE_SSL_FAILED:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_CRL_BADFILE:
    case CURLE_SSL_INVALIDCERTSTATUS:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
        return 5;
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING:
        return 6;
    default:
        return -int(code);
    }
}

// The system's bundle (when libcurl knows one) followed by the extra certificates, so
// that the extra file adds trust instead of replacing it.
QByteArray TrustBundle(CURL* curl, const QByteArray& extraCa)
{
    QByteArray bundle;
    char* defaultFile = nullptr;
    if (curl_easy_getinfo(curl, CURLINFO_CAINFO, &defaultFile) == CURLE_OK && defaultFile) {
        QFile file(QString::fromLocal8Bit(defaultFile));
        if (file.open(QIODevice::ReadOnly))
            bundle = file.readAll();
    }
    return bundle + "\n" + extraCa + "\n";
}

} // namespace

bool SmtpHasTls(const char* protocol)
{
    const curl_version_info_data* info = curl_version_info(CURLVERSION_NOW);
    if (!(info->features & CURL_VERSION_SSL))
        return false;
    for (const char* const* p = info->protocols; *p; ++p) {
        if (std::strcmp(*p, protocol) == 0)
            return true;
    }
    return false;
}

SmtpResult SendSmtpJob(const SmtpJob& job, const std::atomic_bool& cancel)
{
    const std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
    if (!curl)
        return {1, QString()};

    TransferState state;
    state.message = BuildTestMail(job.sender, job.receivers, job.server);
    state.loginWanted = !job.user.isEmpty();
    state.cancel = &cancel;
    const milliseconds limit = std::max(milliseconds(1), job.timeLimit);
    state.deadline = Clock::now() + limit;

    const QString host =
        job.server.contains(QLatin1Char(':')) ? QLatin1Char('[') + job.server + QLatin1Char(']') : job.server;
    const QByteArray url = (job.encryption == 2 ? QByteArray("smtps://") : QByteArray("smtp://")) +
                           host.toUtf8() + ":" + QByteArray::number(job.port);
    const QByteArray sender = "<" + job.sender.toUtf8() + ">";
    const QByteArray user = job.user.toUtf8();
    const QByteArray password = job.password.toUtf8();

    curl_slist* receivers = nullptr;
    for (const QString& receiver : job.receivers)
        receivers = curl_slist_append(receivers, ("<" + receiver.toUtf8() + ">").constData());
    const std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> receiverList(receivers,
                                                                                   &curl_slist_free_all);

    char error[CURL_ERROR_SIZE] = {};
    CURL* h = curl.get();
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, error);
    curl_easy_setopt(h, CURLOPT_URL, url.constData());
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, long(std::min(kConnectTimeout, limit).count()));
    curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, long(limit.count()));
    // A connection left to libcurl's cache is closed at cleanup on a handle without our
    // progress function: its QUIT would wait for a stuck server past the deadline and past
    // a cancel.
    curl_easy_setopt(h, CURLOPT_FORBID_REUSE, 1L);
    if (job.encryption == 1)
        curl_easy_setopt(h, CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
    if (job.encryption != 0) {
        curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, job.verifyPeer ? 1L : 0L);
        curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, job.verifyPeer ? 2L : 0L);
    }
    const QByteArray trust = job.extraCa.isEmpty() ? QByteArray() : TrustBundle(h, job.extraCa);
    if (!trust.isEmpty()) {
        curl_blob blob{const_cast<char*>(trust.constData()), size_t(trust.size()), CURL_BLOB_NOCOPY};
        curl_easy_setopt(h, CURLOPT_CAINFO_BLOB, &blob);
    }
    if (state.loginWanted) {
        curl_easy_setopt(h, CURLOPT_USERNAME, user.constData());
        curl_easy_setopt(h, CURLOPT_PASSWORD, password.constData());
    }
    curl_easy_setopt(h, CURLOPT_MAIL_FROM, sender.constData());
    curl_easy_setopt(h, CURLOPT_MAIL_RCPT, receiverList.get());
    curl_easy_setopt(h, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(h, CURLOPT_INFILESIZE_LARGE, curl_off_t(state.message.size()));
    curl_easy_setopt(h, CURLOPT_READFUNCTION, &OnRead);
    curl_easy_setopt(h, CURLOPT_READDATA, &state);
    // Verbose only feeds the debug function, which reads the server's capabilities and
    // never prints anything (the AUTH line carries the password).
    curl_easy_setopt(h, CURLOPT_VERBOSE, 1L);
    curl_easy_setopt(h, CURLOPT_DEBUGFUNCTION, &OnDebug);
    curl_easy_setopt(h, CURLOPT_DEBUGDATA, &state);
    curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, &OnProgress);
    curl_easy_setopt(h, CURLOPT_XFERINFODATA, &state);

    const CURLcode code = curl_easy_perform(h);
    if (state.abortedNoAuth)
        return {1, QString()};
    // Past the deadline after the mail was taken is only the wait for the reply to QUIT.
    if (state.timedOut && code != CURLE_OK)
        return {MapCode(CURLE_OPERATION_TIMEDOUT), QString()};
    SmtpResult result;
    result.code = MapCode(code);
    if (result.code < 0) {
        result.text = QString::fromUtf8(curl_easy_strerror(code));
        if (error[0])
            result.text += QStringLiteral(": ") + QString::fromUtf8(error);
    }
    return result;
}
