/*
 * Implements the display link over its serial port, rotation scheduler and HID display. The atomic
 * ready flag is the link's one shared state: each discovery clears it and sets it only when a
 * serial display answered, and a frame clears it once no port stays open. The worker reads it from
 * its own thread, through SerialReady, to choose between serial frames and the HID report.
 */
#include "pages/display_link.h"

CDisplayLink::CDisplayLink(std::unique_ptr<ISerialPortLayer> serialLayer, std::unique_ptr<IHidLayer> hidLayer)
    : m_SerialPort(std::move(serialLayer)), m_HidDisplay(std::move(hidLayer))
{
}

bool CDisplayLink::OpenDisplayPorts(PortChoice choice)
{
    // Cleared before probing, so that SerialReady reads false for as long as the discovery runs.
    m_bSerialReady = 0;
    if (m_SerialPort.OpenDisplayPorts(choice) == 0)
        return false;
    m_bSerialReady = 1;
    return true;
}

bool CDisplayLink::OnDeviceWatch(DeviceWatchAction action)
{
    switch (action) {
    // True only when this discovery found nothing.
    case DeviceWatchAction::RediscoverSerialDisplay: return !OpenDisplayPorts();
    case DeviceWatchAction::ReleaseHidDisplay: m_HidDisplay.ReleaseIfOpen(); return false;
    case DeviceWatchAction::None: return false;
    }
    return false;
}

void CDisplayLink::BlankAndRelease()
{
    // The worker turns to the HID report from its next cycle, which stays silent while suspended.
    m_bSerialReady = 0;
    m_SerialPort.BlankAndCloseAll();
    m_HidDisplay.Suspend();
}

bool CDisplayLink::Resume()
{
    m_HidDisplay.Resume();
    return OpenDisplayPorts();
}

void CDisplayLink::ScheduleDisplayFrame(const DisplayReadings& readings)
{
    m_Scheduler.ScheduleDisplayFrame(readings);
    // Every port closing during the frame makes the link not ready until a discovery.
    if (!m_SerialPort.AnyPortOpen())
        m_bSerialReady = 0;
}

void CDisplayLink::SendHidReport(const DisplayReadings& readings)
{
    m_HidDisplay.SendHidReport(readings);
}
