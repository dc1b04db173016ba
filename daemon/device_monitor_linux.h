// udev's device events that concern the display: a tty arriving (it may be the serial display, or
// the serial display with a new number after a USB reset) and a hidraw node leaving (it may be the
// HID display). The service decides from the ports it finds; this only wakes it.
#pragma once

#include <string>

struct udev;
struct udev_monitor;

class CDeviceMonitor {
public:
    // Listens to udev's events from now on; without udev (a container, a chroot) Fd() is -1 and
    // `whyNot` says why.
    CDeviceMonitor();
    ~CDeviceMonitor();
    CDeviceMonitor(const CDeviceMonitor&) = delete;
    CDeviceMonitor& operator=(const CDeviceMonitor&) = delete;

    int Fd() const;
    const std::string& WhyNot() const { return m_whyNot; }
    // What arrived since the last call.
    struct Events {
        bool ttyAdded = false;      // worth a discovery
        bool hidrawRemoved = false; // worth releasing the HID display (reopened while it is there)
    };
    Events TakeEvents();

private:
    struct udev* m_udev = nullptr;
    struct udev_monitor* m_monitor = nullptr;
    std::string m_whyNot;
};
