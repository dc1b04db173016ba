// A serial port layer for tests: ports described in memory, every call recorded. Safe to use from
// the link's thread while the test reads it through the locked accessors.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "device/port_name.h"
#include "device/serial_port_layer.h"

struct FakePortSpec {
    std::wstring friendlyName;
    bool openable = true;
    std::vector<std::uint8_t> answer = {0x5C}; // what a read returns after a write
    bool readFails = false;
    bool writeFails = false;
    bool displayHardware = true; // its hardware id is the display's
    bool writeHangs = false;     // a write waits until it is aborted (or the hang is ended), then fails
};

class FakeSerialPortLayer final : public ISerialPortLayer {
public:
    explicit FakeSerialPortLayer(std::vector<FakePortSpec> ports, bool listingSucceeds = true)
        : m_ports(std::move(ports)), m_listingSucceeds(listingSucceeds)
    {
    }

    // The call log: "open COM5", "write COM5", "read COM5", "close COM5", "pause 100".
    std::vector<std::string> log;
    // Bytes written, per port name.
    std::map<std::wstring, std::vector<std::vector<std::uint8_t>>> written;
    // Writes, reads or closes through a handle that was not open: always a fault.
    int strayHandleUses = 0;

    // Unlocked: for a test with no other thread, or between the locked calls below.
    std::vector<FakePortSpec>& Ports() { return m_ports; }

    // Locked accessors, for a test whose link runs on a thread of its own.
    template <typename Change>
    void ChangePorts(Change change)
    {
        std::lock_guard guard(m_lock);
        change(m_ports);
    }
    std::size_t OpenCount() const
    {
        std::lock_guard guard(m_lock);
        return m_open.size();
    }
    std::vector<std::vector<std::uint8_t>> Written(const std::wstring& port) const
    {
        std::lock_guard guard(m_lock);
        const auto found = written.find(port);
        return found == written.end() ? std::vector<std::vector<std::uint8_t>>{} : found->second;
    }
    std::vector<std::string> Log() const
    {
        std::lock_guard guard(m_lock);
        return log;
    }
    // How many listings (discoveries) there have been.
    std::size_t Listings() const
    {
        std::lock_guard guard(m_lock);
        return m_nListings;
    }
    bool InHangingWrite() const
    {
        std::lock_guard guard(m_lock);
        return m_nHanging > 0;
    }
    // Ends the hanging writes, as a display that reads again; later writes hang no more.
    void EndHangs()
    {
        std::lock_guard guard(m_lock);
        for (FakePortSpec& port : m_ports)
            port.writeHangs = false;
        m_changed.notify_all();
    }

    bool ListPorts(std::vector<PortListing>& ports) override
    {
        std::lock_guard guard(m_lock);
        ++m_nListings;
        for (const FakePortSpec& port : m_ports)
            ports.push_back({port.friendlyName, port.displayHardware});
        return m_listingSucceeds;
    }

    PortHandle OpenPort(const std::wstring& name) override
    {
        std::lock_guard guard(m_lock);
        for (const FakePortSpec& port : m_ports) {
            if (CutPortName(port.friendlyName) != name)
                continue;
            Log("open", name);
            if (!port.openable)
                return kNoPort;
            const PortHandle handle = ++m_lastHandle;
            m_open[handle] = name;
            return handle;
        }
        return kNoPort;
    }

    bool WritePort(PortHandle port, const std::uint8_t* data, std::size_t size) override
    {
        std::unique_lock guard(m_lock);
        const FakePortSpec* described = Find(port, "write");
        if (!described)
            return false;
        if (described->writeHangs && !m_bAborted) {
            ++m_nHanging;
            m_changed.wait_for(guard, std::chrono::seconds(30), [&] { return m_bAborted || !described->writeHangs; });
            --m_nHanging;
            if (described->writeHangs || m_bAborted)
                return false;
        }
        if (m_bAborted)
            return false;
        written[m_open[port]].emplace_back(data, data + size);
        m_pending[port] = described->answer;
        return !described->writeFails;
    }

    void AbortWrites() override
    {
        std::lock_guard guard(m_lock);
        m_bAborted = true;
        m_changed.notify_all();
    }

    void AllowWrites() override
    {
        std::lock_guard guard(m_lock);
        m_bAborted = false;
    }

    bool ReadPort(PortHandle port, std::uint8_t* data, std::size_t size) override
    {
        std::lock_guard guard(m_lock);
        const FakePortSpec* spec = Find(port, "read");
        if (!spec || spec->readFails)
            return false;
        const std::vector<std::uint8_t> answer = m_pending[port];
        for (std::size_t i = 0; i < answer.size() && i < size; ++i)
            data[i] = answer[i];
        m_pending.erase(port);
        return true;
    }

    void ClosePort(PortHandle port) override
    {
        std::lock_guard guard(m_lock);
        if (Find(port, "close")) {
            m_open.erase(port);
            m_pending.erase(port);
        }
    }

    void Pause(unsigned milliseconds) override
    {
        std::lock_guard guard(m_lock);
        log.push_back("pause " + std::to_string(milliseconds));
    }

private:
    const FakePortSpec* Find(PortHandle port, const char* what)
    {
        const auto open = m_open.find(port);
        if (open == m_open.end()) {
            ++strayHandleUses;
            return nullptr;
        }
        Log(what, open->second);
        for (const FakePortSpec& spec : m_ports)
            if (CutPortName(spec.friendlyName) == open->second)
                return &spec;
        return nullptr;
    }

    void Log(const char* what, const std::wstring& name)
    {
        log.push_back(std::string(what) + " " + std::string(name.begin(), name.end()));
    }

    mutable std::mutex m_lock;
    std::condition_variable m_changed;
    bool m_bAborted = false;
    int m_nHanging = 0;
    std::size_t m_nListings = 0;
    std::vector<FakePortSpec> m_ports;
    bool m_listingSucceeds;
    PortHandle m_lastHandle = kNoPort;
    std::map<PortHandle, std::wstring> m_open;
    std::map<PortHandle, std::vector<std::uint8_t>> m_pending;
};


// Lends a layer that the test keeps to a transport that wants to own one, so the test can still
// read the log after the transport is gone.
class BorrowedSerialPortLayer final : public ISerialPortLayer {
public:
    explicit BorrowedSerialPortLayer(ISerialPortLayer& layer) : m_layer(layer) {}
    bool ListPorts(std::vector<PortListing>& ports) override { return m_layer.ListPorts(ports); }
    PortHandle OpenPort(const std::wstring& name) override { return m_layer.OpenPort(name); }
    bool WritePort(PortHandle port, const std::uint8_t* data, std::size_t size) override
    {
        return m_layer.WritePort(port, data, size);
    }
    bool ReadPort(PortHandle port, std::uint8_t* data, std::size_t size) override
    {
        return m_layer.ReadPort(port, data, size);
    }
    void AbortWrites() override { m_layer.AbortWrites(); }
    void AllowWrites() override { m_layer.AllowWrites(); }
    void ClosePort(PortHandle port) override { m_layer.ClosePort(port); }
    void Pause(unsigned milliseconds) override { m_layer.Pause(milliseconds); }

private:
    ISerialPortLayer& m_layer;
};
