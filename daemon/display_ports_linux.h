// Which serial ports may be the display. Linux knows each port's USB identity, so only the USB
// serial devices with the display's vendor and product are probed: probing every serial device
// would reset boards that restart when their port is opened and disturb modems.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

struct UsbIdentity {
    std::uint16_t vendor;
    std::uint16_t product;
};

// The serial display's USB identity.
constexpr UsbIdentity kSerialDisplayUsb{0x2E3C, 0x5740};

// The /dev paths of the tty devices under `root`/sys/class/tty whose USB device has this identity,
// in name order. Found afresh every time: after a suspend or a USB reset the number can change.
std::vector<std::string> FindUsbSerialDevices(const std::filesystem::path& root, UsbIdentity identity);

enum class PortAccess { Free, InUse, NoPermission, Missing, Unusable };

// Whether the port could be opened now, told without keeping it open (a port that another program
// holds exclusively, as the daemon does, is in use).
PortAccess CheckPortAccess(const std::string& devicePath);
const char* PortAccessText(PortAccess access);
