/*
 * Exports the marked symbols while the client library is built, imports them elsewhere.
 */
#pragma once

#include <QtGlobal>

#if defined(HARRIERDESK_CLIENT_LIBRARY)
#define HDCLIENT_EXPORT Q_DECL_EXPORT
#else
#define HDCLIENT_EXPORT Q_DECL_IMPORT
#endif
