// The operating system's side of the serial transport: listing, opening and using ports.
// Windows: SetupAPI and the comm functions. POSIX: termios over device paths.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// An open port; kNoPort means none.
using PortHandle = std::uintptr_t;
constexpr PortHandle kNoPort = 0;

// A present Ports-class device: its friendly name, and whether its hardware ids are the display's.
struct PortListing {
    std::wstring friendlyName;
    bool displayHardware = false;
};

class ISerialPortLayer {
public:
    virtual ~ISerialPortLayer() = default;

    // Appends the present Ports-class devices in enumeration order. Returns false when the listing
    // failed (ports found before the failure stay appended).
    virtual bool ListPorts(std::vector<PortListing>& ports) = 0;

    // Opens a port by its name for synchronous reading and writing, without sharing, and sets it up
    // for the display: 100-byte queues, reads that return at once, writes bounded by 100 ms per byte
    // plus 500 ms, 115200 baud 8N1 (other line settings as the driver has them), both buffers purged.
    // Failures of the set-up steps are ignored. Returns kNoPort when the port cannot be opened.
    virtual PortHandle OpenPort(const std::wstring& name) = 0;

    // Clears the port's error state, then writes all bytes, waiting at most the write time-out. True
    // when every byte was written in time.
    virtual bool WritePort(PortHandle port, const std::uint8_t* data, std::size_t size) = 0;

    // Any thread: the write in progress ends at once, failed, and so does every write after it
    // until AllowWrites. Never waits on a port.
    virtual void AbortWrites() = 0;
    virtual void AllowWrites() = 0;

    // Reads what has already arrived, up to size bytes. True when the read call succeeds.
    virtual bool ReadPort(PortHandle port, std::uint8_t* data, std::size_t size) = 0;

    virtual void ClosePort(PortHandle port) = 0;

    // The pause between the probe and the read of its answer.
    virtual void Pause(unsigned milliseconds) = 0;
};

// The operating system's own ports.
std::unique_ptr<ISerialPortLayer> CreateSystemSerialPortLayer();
