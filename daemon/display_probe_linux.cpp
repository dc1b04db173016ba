/*
 * Builds the display list for the status and displays commands. Each candidate serial port is
 * first checked for another holder, and only a free port is probed, through a serial port whose
 * layer sees just that path. An empty candidate list gets one explanatory row instead. The HID
 * display is then opened and closed once to see whether it is there, and its layer is exited
 * afterwards.
 */
#include "daemon/display_probe_linux.h"

#include <cstdio>

#include "daemon/display_ports_linux.h"
#include "device/hid_report.h"
#include "device/serial_port.h"
#include "device/serial_port_layer_posix.h"

namespace {

std::string IdentityText(std::uint16_t vendor, std::uint16_t product)
{
    // Sixteen bytes fit two four-digit hex numbers, the colon and the terminator; for example,
    // vendor 0x0001 and product 0x00ab give "0001:00ab".
    char text[16];
    std::snprintf(text, sizeof text, "%04x:%04x", vendor, product);
    return text;
}

StatusDisplay ProbeSerialPort(const std::string& path)
{
    StatusDisplay display{.kind = "serial", .device = path, .answered = false, .state = {}};
    const PortAccess access = CheckPortAccess(path);
    // A port that is held or inaccessible is reported with its access text and never opened, so
    // the probe cannot disturb the program holding it.
    if (access != PortAccess::Free) {
        display.state = PortAccessText(access);
        return display;
    }
    // The layer is given only this path, so the probe can only answer for it; any nonzero result
    // from OpenDisplayPorts counts as an answer.
    CSerialPort serial(CreatePosixSerialPortLayer(NamePortsInOrder({path})));
    display.answered = serial.OpenDisplayPorts() != 0;
    display.state = display.answered ? "answered the probe" : "no answer to the probe";
    return display;
}

} // namespace

std::vector<StatusDisplay> ProbeDisplays(const std::vector<std::string>& candidates, bool explicitPorts, IHidLayer& hid)
{
    std::vector<StatusDisplay> displays;
    for (const std::string& path : candidates)
        displays.push_back(ProbeSerialPort(path));
    // With no candidates the list would have no serial row at all, so one is added whose device
    // and text depend on whether the paths came from --port or from the USB identity search.
    if (candidates.empty()) {
        const std::string identity = IdentityText(kSerialDisplayUsb.vendor, kSerialDisplayUsb.product);
        displays.push_back({.kind = "serial",
                            .device = explicitPorts ? "--port" : identity,
                            .answered = false,
                            .state = explicitPorts ? "none of the given ports is there"
                                                   : "no USB serial device " + identity + " attached"});
    }

    StatusDisplay hidDisplay{
        .kind = "hid", .device = IdentityText(kHidDisplayVendorId, kHidDisplayProductId), .answered = false, .state = {}};
    // Opening and at once closing is enough to report presence; a failed open can also mean an
    // unreadable hidraw node, which the text says.
    if (const HidHandle device = hid.Open(kHidDisplayVendorId, kHidDisplayProductId)) {
        hid.Close(device);
        hidDisplay.answered = true;
        hidDisplay.state = "present";
    } else {
        hidDisplay.state = "not found (or its hidraw node is not readable: run as root, or install the udev rule)";
    }
    // Exit is called whether or not the open succeeded.
    hid.Exit();
    displays.push_back(hidDisplay);
    return displays;
}
