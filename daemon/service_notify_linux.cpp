/*
 * Sends one state datagram to the service manager's notification socket and silently does nothing
 * when no usable socket is named or any step fails.
 */
#include "daemon/service_notify_linux.h"

#include <cstddef>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

void NotifyServiceManager(std::string_view state)
{
    const char* socketName = std::getenv("NOTIFY_SOCKET");
    // Only an absolute path, or an abstract name marked with '@', is accepted.
    if (socketName == nullptr || (socketName[0] != '/' && socketName[0] != '@'))
        return;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::size_t length = std::strlen(socketName);
    if (length >= sizeof address.sun_path)
        return;
    std::memcpy(address.sun_path, socketName, length);
    // An abstract address begins with a zero byte. The length given to sendto covers only the name
    // bytes, with no terminator.
    if (address.sun_path[0] == '@')
        address.sun_path[0] = '\0'; // an abstract socket
    const int fd = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return;
    ::sendto(fd, state.data(), state.size(), MSG_NOSIGNAL, reinterpret_cast<const sockaddr*>(&address),
             static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + length));
    ::close(fd);
}
