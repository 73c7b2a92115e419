/*
 * Fills its one static table on first use, running curl_global_init before a caller can reach the
 * send function.
 */
#include "MailTransport.h"

#include <QtGlobal>

#include <curl/curl.h>

extern "C" Q_DECL_EXPORT const MailTransport* HarrierDeskMailTransport()
{
    static const MailTransport transport = [] {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        return MailTransport{MailTransport::kVersion, sizeof(MailTransport), &SmtpHasTls, &SendSmtpJob};
    }();
    return &transport;
}
