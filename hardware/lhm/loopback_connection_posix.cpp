#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

#include "hardware/lhm/loopback_connection.h"

CLoopbackConnection::CLoopbackConnection() : m_socket(::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0)) {}

CLoopbackConnection::~CLoopbackConnection()
{
    if (m_socket >= 0)
        ::close(static_cast<int>(m_socket));
}

bool CLoopbackConnection::Connect(std::uint16_t port, int timeoutMs)
{
    if (m_socket < 0)
        return false;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // A non-blocking connect usually answers -1 with EINPROGRESS; once poll reports the socket
    // writable, SO_ERROR tells whether the connection was made or refused.
    if (::connect(static_cast<int>(m_socket), reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0)
        return true;
    int error = 0;
    socklen_t length = sizeof error;
    return errno == EINPROGRESS && WaitReady(true, timeoutMs) &&
           ::getsockopt(static_cast<int>(m_socket), SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0;
}

bool CLoopbackConnection::WaitReady(bool forSending, int timeoutMs)
{
    pollfd ready{.fd = static_cast<int>(m_socket), .events = static_cast<short>(forSending ? POLLOUT : POLLIN), .revents = 0};
    // poll also returns 1 for POLLERR or POLLHUP, so a refused connect counts as ready here and is
    // caught by Connect's SO_ERROR check.
    return m_socket >= 0 && ::poll(&ready, 1, timeoutMs) == 1;
}

long CLoopbackConnection::Send(const char* data, std::size_t size)
{
    // With MSG_NOSIGNAL a closed peer fails with EPIPE instead of raising SIGPIPE; EINTR is
    // reported as kWouldWait so the caller simply tries again.
    const ssize_t n = ::send(static_cast<int>(m_socket), data, size, MSG_NOSIGNAL);
    return n >= 0 ? n : (errno == EAGAIN || errno == EINTR ? kWouldWait : -1);
}

long CLoopbackConnection::Receive(char* data, std::size_t size)
{
    const ssize_t n = ::recv(static_cast<int>(m_socket), data, size, 0);
    return n >= 0 ? n : (errno == EAGAIN || errno == EINTR ? kWouldWait : -1);
}
