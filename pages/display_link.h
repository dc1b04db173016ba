// The monitor page's link to the display device: the serial transport with the rotation scheduler,
// and the HID display as the fallback when no serial display answered the last discovery.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

#include "device/device_watch.h"
#include "device/hid_display.h"
#include "device/rotation_scheduler.h"
#include "device/serial_port.h"
#include "pages/monitor_cycle.h"

class CDisplayLink final : public IDisplayDevices {
public:
    CDisplayLink(std::unique_ptr<ISerialPortLayer> serialLayer = CreateSystemSerialPortLayer(),
                 std::unique_ptr<IHidLayer> hidLayer = CreateHidapiLayer());

    // A new discovery among the chosen ports. The HID report is used until it has found a display.
    // True when a serial display answered.
    bool OpenDisplayPorts(PortChoice choice = PortChoice::Every);
    // UI thread: what the device presence watch decided. True when that was a discovery that found
    // no display (after a plug-in the port may not exist yet: worth another try a little later).
    bool OnDeviceWatch(DeviceWatchAction action);
    // UI thread, when the page goes (after its worker) or the machine goes to sleep: one Blank frame
    // to every serial display that answered the last discovery, their ports closed, the HID display
    // released. Nothing goes out after it (a running worker's cycles send nothing) until Resume.
    void BlankAndRelease();
    // UI thread, after the machine woke: the HID display may be opened again, and a new discovery
    // runs. True when a serial display answered.
    bool Resume();

    void SetTftOptions(const TftOptions& options) { m_Scheduler.SetTftOptions(options); }
    void SetTempUnit(std::uint8_t unit) { m_Scheduler.SetTempUnit(unit); }
    bool SerialReady() const { return m_bSerialReady != 0; }
    const CRotationScheduler& Scheduler() const { return m_Scheduler; }

    // Any thread, without waiting: the serial write in progress fails at once, and so does every
    // one after it until AllowWrites.
    void AbortWrites() { m_SerialPort.AbortWrites(); }
    void AllowWrites() { m_SerialPort.AllowWrites(); }

    // The next frame of the rotation. When every display has gone (its writes failed deliveries
    // in a row), the link is no longer ready and the HID report takes over until a discovery.
    void ScheduleDisplayFrame(const DisplayReadings& readings) override;
    void SendHidReport(const DisplayReadings& readings) override;

    CSerialPort m_SerialPort;
    CHidDisplay m_HidDisplay;

private:
    CRotationScheduler m_Scheduler{m_SerialPort};
    std::atomic<std::int32_t> m_bSerialReady{0};
};
