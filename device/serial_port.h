// The serial transport: finds the display among the serial ports by probing each one and carries
// frames to every port that answered.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "device/display_frame.h"
#include "device/frame_sink.h"
#include "device/serial_port_layer.h"

// Which ports a discovery opens: every COM port (at start, after a plug-in or a wake-up), or only
// those whose hardware id is the display's (the regular look while no display answers: opening
// another device's port may disturb it, an Arduino's resets the board).
enum class PortChoice { Every, DisplayHardware };

class CSerialPort : public IFrameSink {
public:
    static constexpr std::size_t kMaxPorts = 255;
    // A port whose writes failed (or timed out) this many deliveries in a row is closed: its
    // display is gone.
    static constexpr std::uint8_t kFailedDeliveriesToGone = 3;
    static constexpr unsigned kProbeAnswerWaitMs = 100;
    static constexpr std::size_t kProbeAnswerSize = 9;

    explicit CSerialPort(std::unique_ptr<ISerialPortLayer> layer = CreateSystemSerialPortLayer());
    ~CSerialPort() override;
    CSerialPort(const CSerialPort&) = delete;
    CSerialPort& operator=(const CSerialPort&) = delete;

    // Appends the COM port names of the chosen present Ports-class devices. False when the listing failed.
    bool EnumeratePorts(PortChoice choice = PortChoice::Every);

    // Closes every open port, lists the ports again, opens and probes each chosen one and keeps
    // those that answer. Returns 1 when at least one port answered, else 0. Never overlaps a broadcast.
    int OpenDisplayPorts(PortChoice choice = PortChoice::Every);

    // Whether a port is open for frames (one answered and has not gone since).
    bool AnyPortOpen() const;

    // Any thread, without waiting: the write in progress fails at once, and so does every write
    // after it until AllowWrites. Meanwhile a discovery stops at its next port and a probe waits
    // for no answer, and the failed writes do not count against their ports.
    void AbortWrites()
    {
        m_bAborted = true;
        m_pLayer->AbortWrites();
    }
    void AllowWrites()
    {
        m_pLayer->AllowWrites();
        m_bAborted = false;
    }

    // Sends one Blank frame to every port that answered the last discovery, then closes them all,
    // so no display keeps showing a reading that is no longer read. Never overlaps a delivery.
    void BlankAndCloseAll();

    // Writes one frame to one port and records the result in m_bWriteOk.
    void WriteFrame(PortHandle port, const DisplayFrame& frame);

    // Builds a frame, traces it, and delivers it: broadcast 0 writes to the active port and reads the
    // probe answer back; any other value writes to every open port in slot order.
    void SendFrame(std::uint8_t type, std::int32_t value, std::uint8_t kind, std::uint8_t gpu, std::uint8_t turn,
                   std::int32_t broadcast) override;

    // What the last discovery found, for the page and for tests.
    std::vector<std::wstring> PortNames() const;
    std::vector<std::wstring> OpenPortNames() const;

private:
    void CloseAllPorts();
    void SendFrameLocked(const DisplayFrame& frame, std::int32_t broadcast);
    bool ProbeActivePort();

    std::unique_ptr<ISerialPortLayer> m_pLayer;
    mutable std::mutex m_PortsLock; // held by every discovery and every delivery
    std::vector<std::wstring> m_PortNames;
    std::array<PortHandle, kMaxPorts> m_hPorts{};
    std::array<std::uint8_t, kMaxPorts> m_nFailedDeliveries{};
    PortHandle m_hActive = kNoPort;
    std::atomic<bool> m_bAborted{false};
    std::int32_t m_bWriteOk = 0;
    std::int32_t m_bAckOk = 0;
};
