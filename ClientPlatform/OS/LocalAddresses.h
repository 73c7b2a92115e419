#pragma once

#include "HarrierDeskClientExport.h"

#include <QStringList>

// The addresses of this machine: a Linux and a Windows unit behind this header.
namespace LocalAddresses {

// The IPv4 addresses of the interfaces that are up, dotted ("127.0.0.1" among them).
HDCLIENT_EXPORT QStringList IPv4();

} // namespace LocalAddresses
