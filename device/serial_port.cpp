/*
 * Probes serial ports for the display and carries frames to those that answered. OpenDisplayPorts
 * lists names into m_PortNames, then opens and probes each chosen port through SendFrameLocked
 * with broadcast 0 on m_hActive. A port that answers keeps its handle in m_hPorts at its name's
 * index. Later broadcasts write to each kept slot and close a slot after repeated failures.
 * Discovery and delivery hold m_PortsLock, which CloseAllPorts, SendFrameLocked and
 * ProbeActivePort expect to be held already.
 */
#include "device/serial_port.h"

#include <algorithm>

#include "device/debug_output.h"
#include "device/port_name.h"

CSerialPort::CSerialPort(std::unique_ptr<ISerialPortLayer> layer) : m_pLayer(std::move(layer)) {}

CSerialPort::~CSerialPort()
{
    std::lock_guard lock(m_PortsLock);
    CloseAllPorts();
}

bool CSerialPort::EnumeratePorts(PortChoice choice)
{
    std::vector<PortListing> ports;
    const bool listed = m_pLayer->ListPorts(ports);
    // Names are appended, not replaced; only OpenDisplayPorts clears them first, and names
    // gathered before a failed listing stay.
    for (const PortListing& port : ports) {
        if (choice == PortChoice::DisplayHardware && !port.displayHardware)
            continue;
        std::wstring name = CutPortName(port.friendlyName);
        if (IsComPortName(name))
            m_PortNames.push_back(std::move(name));
    }
    return listed;
}

int CSerialPort::OpenDisplayPorts(PortChoice choice)
{
    std::lock_guard lock(m_PortsLock);
    CloseAllPorts();
    m_PortNames.clear();
    // A failed listing opens nothing and reports 0, though its partial names remain in
    // m_PortNames.
    if (!EnumeratePorts(choice))
        return 0;

    int anyAnswered = 0;
    // Index i ties each name to its slot in m_hPorts. Names past kMaxPorts (255) are never opened,
    // and an abort stops the loop before the next port.
    for (std::size_t i = 0; i < m_PortNames.size() && i < kMaxPorts && !m_bAborted; ++i) {
        const PortHandle port = m_pLayer->OpenPort(m_PortNames[i]);
        if (port == kNoPort)
            continue;
        m_hActive = port;
        // The probe goes to m_hActive through the broadcast-0 path of SendFrameLocked.
        if (ProbeActivePort()) {
            m_hPorts[i] = port;
            anyAnswered = 1;
        } else {
            m_pLayer->ClosePort(port);
        }
    }
    // The active port is only the target of the probe; never leave it pointing at a closed handle.
    m_hActive = kNoPort;
    return anyAnswered;
}

void CSerialPort::BlankAndCloseAll()
{
    // The frame is built before the lock is taken, so the lock covers only the delivery and the
    // close.
    const DisplayFrame blank = BuildDisplayFrame(static_cast<std::uint8_t>(FrameType::Blank), 0, 0, 0, 0);
    std::lock_guard lock(m_PortsLock);
    const bool anyOpen = std::any_of(m_hPorts.begin(), m_hPorts.end(), [](PortHandle port) { return port != kNoPort; });
    if (anyOpen)
        SendFrameLocked(blank, 1);
    CloseAllPorts();
}

void CSerialPort::WriteFrame(PortHandle port, const DisplayFrame& frame)
{
    m_bWriteOk = m_pLayer->WritePort(port, frame.bytes.data(), frame.bytes.size()) ? 1 : 0;
}

void CSerialPort::SendFrame(std::uint8_t type, std::int32_t value, std::uint8_t kind, std::uint8_t gpu,
                            std::uint8_t turn, std::int32_t broadcast)
{
    const DisplayFrame frame = BuildDisplayFrame(type, value, kind, gpu, turn);
    std::lock_guard lock(m_PortsLock);
    SendFrameLocked(frame, broadcast);
}

bool CSerialPort::AnyPortOpen() const
{
    std::lock_guard lock(m_PortsLock);
    return std::any_of(m_hPorts.begin(), m_hPorts.end(), [](PortHandle port) { return port != kNoPort; });
}

std::vector<std::wstring> CSerialPort::PortNames() const
{
    std::lock_guard lock(m_PortsLock);
    return m_PortNames;
}

std::vector<std::wstring> CSerialPort::OpenPortNames() const
{
    std::lock_guard lock(m_PortsLock);
    std::vector<std::wstring> open;
    for (std::size_t i = 0; i < m_PortNames.size() && i < kMaxPorts; ++i)
        if (m_hPorts[i] != kNoPort)
            open.push_back(m_PortNames[i]);
    return open;
}

void CSerialPort::CloseAllPorts()
{
    for (PortHandle& port : m_hPorts) {
        if (port != kNoPort)
            m_pLayer->ClosePort(port);
        port = kNoPort;
    }
    // Counts are reset so that a port opened later in a reused slot starts with no failures.
    m_nFailedDeliveries.fill(0);
    m_hActive = kNoPort;
}

void CSerialPort::SendFrameLocked(const DisplayFrame& frame, std::int32_t broadcast)
{
    WriteDebugOutput(FormatFrameTrace(frame));
    if (broadcast == 0) {
        if (m_hActive == kNoPort) {
            m_bWriteOk = 0;
            m_bAckOk = 0;
            return;
        }
        WriteFrame(m_hActive, frame);
        if (m_bAborted) {
            m_bAckOk = 0; // cut short: no answer to wait for
            return;
        }
        // Waits, then reads whatever has arrived. The answer buffer is zeroed, so a short or empty
        // read leaves no stale bytes to compare.
        m_pLayer->Pause(kProbeAnswerWaitMs);
        std::uint8_t answer[kProbeAnswerSize] = {};
        const bool read = m_pLayer->ReadPort(m_hActive, answer, sizeof answer);
        m_bAckOk = read && answer[0] == kProbeAnswer ? 1 : 0;
        return;
    }
    for (std::size_t i = 0; i < m_PortNames.size() && i < kMaxPorts; ++i) {
        if (m_hPorts[i] == kNoPort)
            continue;
        WriteFrame(m_hPorts[i], frame);
        // An aborted write neither resets nor advances the slot's count.
        if (m_bAborted)
            continue; // cut short by us: no sign of the display's health
        // Failures count in a row: write results fail, fail, fail give counts 1, 2, 3, and the
        // third closes the port. A success in between sets the count back to 0.
        m_nFailedDeliveries[i] = m_bWriteOk ? 0 : m_nFailedDeliveries[i] + 1;
        if (m_nFailedDeliveries[i] >= kFailedDeliveriesToGone) {
            WriteDebugOutput(L"serial: " + m_PortNames[i] + L" failed " + std::to_wstring(kFailedDeliveriesToGone) +
                             L" deliveries in a row; closed\r\n");
            m_pLayer->ClosePort(m_hPorts[i]);
            m_hPorts[i] = kNoPort;
            m_nFailedDeliveries[i] = 0;
        }
    }
}

bool CSerialPort::ProbeActivePort()
{
    SendFrameLocked(BuildDisplayFrame(static_cast<std::uint8_t>(FrameType::Probe), 0, 0, 0, 0), 0);
    return m_bWriteOk != 0 && m_bAckOk != 0;
}
