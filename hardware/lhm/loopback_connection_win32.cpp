/*
 * Implements the loopback connection on Winsock. Winsock is started once, and the socket is
 * switched to non-blocking with FIONBIO. Connect waits through WaitReady, which uses select with
 * an error set so that a refused connection reads as not ready.
 */
#include <winsock2.h>
#include <windows.h>

#include "hardware/lhm/loopback_connection.h"

namespace {

// Winsock for the process's life, started by the first connection.
bool WinsockStarted()
{
    // A function-local static runs the lambda once, on first use, even with several threads; a
    // failed start is remembered, and every later socket is then INVALID_SOCKET.
    static const bool started = [] {
        WSADATA data;
        return WSAStartup(MAKEWORD(2, 2), &data) == 0;
    }();
    return started;
}

SOCKET ToSocket(std::intptr_t s) { return static_cast<SOCKET>(s); }

} // namespace

CLoopbackConnection::CLoopbackConnection()
    : m_socket(static_cast<std::intptr_t>(WinsockStarted() ? socket(AF_INET, SOCK_STREAM, IPPROTO_TCP) : INVALID_SOCKET))
{
    u_long nonBlocking = 1;
    if (ToSocket(m_socket) != INVALID_SOCKET)
        ioctlsocket(ToSocket(m_socket), FIONBIO, &nonBlocking);
}

CLoopbackConnection::~CLoopbackConnection()
{
    if (ToSocket(m_socket) != INVALID_SOCKET)
        closesocket(ToSocket(m_socket));
}

bool CLoopbackConnection::Connect(std::uint16_t port, int timeoutMs)
{
    if (ToSocket(m_socket) == INVALID_SOCKET)
        return false;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(ToSocket(m_socket), reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0)
        return true;
    // A non-blocking connect in progress fails with WSAEWOULDBLOCK; success is then judged only by
    // WaitReady, which rejects a socket found in the error set.
    return WSAGetLastError() == WSAEWOULDBLOCK && WaitReady(true, timeoutMs);
}

bool CLoopbackConnection::WaitReady(bool forSending, int timeoutMs)
{
    if (ToSocket(m_socket) == INVALID_SOCKET)
        return false;
    fd_set ready, failed;
    FD_ZERO(&ready);
    FD_SET(ToSocket(m_socket), &ready);
    FD_ZERO(&failed);
    FD_SET(ToSocket(m_socket), &failed); // a connection refused shows here
    // Milliseconds are split into seconds and microseconds: 1500 ms gives {1, 500000}. Winsock
    // ignores select's first argument, hence the 0.
    timeval wait{timeoutMs / 1000, (timeoutMs % 1000) * 1000};
    const int count = select(0, forSending ? nullptr : &ready, forSending ? &ready : nullptr, &failed, &wait);
    return count > 0 && FD_ISSET(ToSocket(m_socket), &ready) && !FD_ISSET(ToSocket(m_socket), &failed);
}

long CLoopbackConnection::Send(const char* data, std::size_t size)
{
    const int n = send(ToSocket(m_socket), data, static_cast<int>(size), 0);
    return n >= 0 ? n : (WSAGetLastError() == WSAEWOULDBLOCK ? kWouldWait : -1);
}

long CLoopbackConnection::Receive(char* data, std::size_t size)
{
    const int n = recv(ToSocket(m_socket), data, static_cast<int>(size), 0);
    return n >= 0 ? n : (WSAGetLastError() == WSAEWOULDBLOCK ? kWouldWait : -1);
}
