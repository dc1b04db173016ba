/*
 * Wraps a udev netlink monitor filtered to the tty and hidraw subsystems. The constructor sets it
 * up or records why it could not. Fd exposes the socket for polling, and TakeEvents drains what is
 * pending into two flags.
 */
#include "daemon/device_monitor_linux.h"

#include <libudev.h>

CDeviceMonitor::CDeviceMonitor()
{
    m_udev = udev_new();
    if (m_udev)
        m_monitor = udev_monitor_new_from_netlink(m_udev, "udev");
    // A failure at any step drops the monitor, so Fd gives -1 and TakeEvents returns empty events.
    // The udev context stays until the destructor.
    if (!m_monitor || udev_monitor_filter_add_match_subsystem_devtype(m_monitor, "tty", nullptr) < 0 ||
        udev_monitor_filter_add_match_subsystem_devtype(m_monitor, "hidraw", nullptr) < 0 ||
        udev_monitor_enable_receiving(m_monitor) < 0) {
        m_whyNot = "udev's events cannot be received";
        if (m_monitor)
            m_monitor = udev_monitor_unref(m_monitor);
    }
}

CDeviceMonitor::~CDeviceMonitor()
{
    if (m_monitor)
        udev_monitor_unref(m_monitor);
    if (m_udev)
        udev_unref(m_udev);
}

int CDeviceMonitor::Fd() const
{
    return m_monitor ? udev_monitor_get_fd(m_monitor) : -1;
}

CDeviceMonitor::Events CDeviceMonitor::TakeEvents()
{
    Events events;
    if (!m_monitor)
        return events;
    // The monitor's socket does not block: each call takes one event until none is left.
    while (udev_device* device = udev_monitor_receive_device(m_monitor)) {
        // A missing action or subsystem counts as empty and so matches neither flag.
        const std::string action = udev_device_get_action(device) ? udev_device_get_action(device) : "";
        const std::string subsystem = udev_device_get_subsystem(device) ? udev_device_get_subsystem(device) : "";
        // Flags are OR-ed over the whole drain, so several arrivals in one call still give a
        // single true.
        events.ttyAdded |= subsystem == "tty" && action == "add";
        events.hidrawRemoved |= subsystem == "hidraw" && action == "remove";
        udev_device_unref(device);
    }
    return events;
}
