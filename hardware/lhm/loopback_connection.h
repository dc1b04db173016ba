// One TCP connection to this machine (127.0.0.1), never blocking: every wait has its time-out.
// Windows: Winsock; elsewhere: BSD sockets.
#pragma once

#include <cstddef>
#include <cstdint>

class CLoopbackConnection {
public:
    CLoopbackConnection();
    ~CLoopbackConnection();
    CLoopbackConnection(const CLoopbackConnection&) = delete;
    CLoopbackConnection& operator=(const CLoopbackConnection&) = delete;

    // True once connected to `port` within `timeoutMs`.
    bool Connect(std::uint16_t port, int timeoutMs);
    // True when a send (or a receive) will not wait, within `timeoutMs`.
    bool WaitReady(bool forSending, int timeoutMs);
    // Bytes sent or received; 0 from Receive: the other side closed; below 0: failed (kWouldWait:
    // nothing there yet).
    long Send(const char* data, std::size_t size);
    long Receive(char* data, std::size_t size);
    static constexpr long kWouldWait = -2;

private:
    std::intptr_t m_socket;
};
