/*
 * Walks the system's interface list once and gathers the IPv4 addresses as text without repeats; a
 * failed query gives an empty list.
 */
#include "LocalAddresses.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

namespace LocalAddresses {

QStringList IPv4()
{
    QStringList addresses;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0)
        return addresses;
    for (const ifaddrs* entry = list; entry; entry = entry->ifa_next) {
        // An interface may have no address at all, so the null test must come before the family is
        // read.
        if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_INET || !(entry->ifa_flags & IFF_UP))
            continue;
        char text[INET_ADDRSTRLEN] = {};
        const auto* address = reinterpret_cast<const sockaddr_in*>(entry->ifa_addr);
        if (inet_ntop(AF_INET, &address->sin_addr, text, sizeof text))
            addresses << QString::fromLatin1(text);
    }
    freeifaddrs(list);
    addresses.removeDuplicates();
    return addresses;
}

} // namespace LocalAddresses
