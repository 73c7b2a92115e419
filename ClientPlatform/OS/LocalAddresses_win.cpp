/*
 * Asks Windows for its adapters in one buffer, then walks two nested linked lists, adapters and
 * their unicast addresses, to gather the IPv4 ones as text without repeats. A query that fails
 * gives an empty list.
 */
#include "LocalAddresses.h"

#include <QByteArray>

#include <winsock2.h>

#include <iphlpapi.h>
#include <ws2tcpip.h>

namespace LocalAddresses {

QStringList IPv4()
{
    QStringList addresses;
    // Goes in as the buffer's size and comes back as the size needed, so after an overflow the
    // next round allocates enough.
    ULONG size = 16 * 1024;
    QByteArray buffer;
    ULONG result = ERROR_BUFFER_OVERFLOW;
    // The list may grow between the call that sizes it and the one that fills it.
    for (int attempt = 0; attempt < 3 && result == ERROR_BUFFER_OVERFLOW; ++attempt) {
        buffer.resize(int(size));
        result = GetAdaptersAddresses(
            AF_INET, GAA_FLAG_SKIP_ANYCAST | GAA_FLAG_SKIP_MULTICAST | GAA_FLAG_SKIP_DNS_SERVER, nullptr,
            reinterpret_cast<IP_ADAPTER_ADDRESSES*>(buffer.data()), &size);
    }
    if (result != NO_ERROR)
        return addresses;
    // The list's nodes and addresses lie inside the buffer, which must not be resized during the
    // walk.
    for (auto* adapter = reinterpret_cast<const IP_ADAPTER_ADDRESSES*>(buffer.constData()); adapter;
         adapter = adapter->Next) {
        if (adapter->OperStatus != IfOperStatusUp)
            continue;
        for (auto* unicast = adapter->FirstUnicastAddress; unicast; unicast = unicast->Next) {
            const sockaddr* address = unicast->Address.lpSockaddr;
            if (!address || address->sa_family != AF_INET)
                continue;
            char text[INET_ADDRSTRLEN] = {};
            const auto* ipv4 = reinterpret_cast<const sockaddr_in*>(address);
            if (inet_ntop(AF_INET, &ipv4->sin_addr, text, sizeof text))
                addresses << QString::fromLatin1(text);
        }
    }
    addresses.removeDuplicates();
    return addresses;
}

} // namespace LocalAddresses
