/*
 * Drives the HID display through an IHidLayer: a send with no handle opens the device, and a send
 * with one writes a report built from the readings. Release, suspend and resume change the same
 * handle and flag under m_DeviceLock, so none of them runs in the middle of a write.
 */
#include "device/hid_display.h"

#include "device/hid_report.h"

CHidDisplay::CHidDisplay(std::unique_ptr<IHidLayer> layer) : m_pLayer(std::move(layer)) {}

CHidDisplay::~CHidDisplay()
{
    std::lock_guard lock(m_DeviceLock);
    if (m_hHidDevice)
        CloseAndExitLocked();
}

void CHidDisplay::SendHidReport(const DisplayReadings& readings)
{
    std::lock_guard lock(m_DeviceLock);
    if (m_bSuspended)
        return;
    if (!m_hHidDevice) {
        // The first cycle only opens; the first report goes out one cycle later.
        m_hHidDevice = m_pLayer->Open(kHidDisplayVendorId, kHidDisplayProductId);
        // Whatever Open returns is kept; a null handle sends the next call down this opening path
        // again.
        return;
    }
    const HidReadingsReport report = BuildHidReadingsReport(readings);
    m_pLayer->Write(m_hHidDevice, report.bytes.data(), report.bytes.size());
}

void CHidDisplay::ReleaseIfOpen()
{
    std::lock_guard lock(m_DeviceLock);
    if (m_hHidDevice)
        CloseAndExitLocked();
}

// Unlike ReleaseIfOpen, this reaches the layer's Exit even when nothing is open.
void CHidDisplay::Release()
{
    std::lock_guard lock(m_DeviceLock);
    CloseAndExitLocked();
}

void CHidDisplay::Suspend()
{
    std::lock_guard lock(m_DeviceLock);
    m_bSuspended = true;
    CloseAndExitLocked();
}

void CHidDisplay::Resume()
{
    std::lock_guard lock(m_DeviceLock);
    m_bSuspended = false;
}

bool CHidDisplay::IsOpen() const
{
    std::lock_guard lock(m_DeviceLock);
    return m_hHidDevice != nullptr;
}

void CHidDisplay::CloseAndExitLocked()
{
    // Close the handle before releasing the library, so no handle leaks.
    if (m_hHidDevice)
        m_pLayer->Close(m_hHidDevice);
    m_hHidDevice = nullptr;
    m_pLayer->Exit();
}
