/*
 * Exports the marked classes while SYSTEMCONFIGUI_LIBRARY is defined, and otherwise imports them.
 */
#pragma once

#include <QtGlobal>

#if defined(SYSTEMCONFIGUI_LIBRARY)
#define SYSTEMCONFIGUI_EXPORT Q_DECL_EXPORT
#else
#define SYSTEMCONFIGUI_EXPORT Q_DECL_IMPORT
#endif
