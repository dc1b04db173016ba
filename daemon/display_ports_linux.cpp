/*
 * Finds the display's serial ports by resolving each ttyACM or ttyUSB sysfs entry and climbing
 * toward the USB device that carries idVendor and idProduct. It also classifies whether a port can
 * be opened right now, closing it again at once.
 */
#include "daemon/display_ports_linux.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <fstream>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// A sysfs attribute such as idVendor: four hex digits and a newline.
bool ReadHexId(const fs::path& file, std::uint16_t& id)
{
    std::ifstream in(file);
    std::string text;
    // Accepts one to four characters, such as "2e3c" giving 0x2E3C. A prefixed "0x2e" fails,
    // because parsing stops at 'x' and leaves text unread.
    if (!(in >> text) || text.empty() || text.size() > 4)
        return false;
    unsigned value = 0;
    const auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    if (status != std::errc() || end != text.data() + text.size())
        return false;
    id = static_cast<std::uint16_t>(value);
    return true;
}

// The tty's `device` link leads to the USB interface; its USB device, which carries the ids, is
// the interface's parent (a USB-serial converter's tty sits one level further down).
bool HasUsbIdentity(const fs::path& ttyDir, UsbIdentity identity)
{
    std::error_code error;
    fs::path dir = fs::canonical(ttyDir / "device", error);
    if (error)
        return false;
    // Looks at the resolved path and at most three of its parents, stopping at the filesystem
    // root. The first directory holding both ids decides, so a mismatch there ends the search with
    // false.
    for (int level = 0; level < 4 && dir.has_relative_path(); ++level, dir = dir.parent_path()) {
        std::uint16_t vendor = 0;
        std::uint16_t product = 0;
        if (ReadHexId(dir / "idVendor", vendor) && ReadHexId(dir / "idProduct", product))
            return vendor == identity.vendor && product == identity.product;
    }
    return false;
}

} // namespace

std::vector<std::string> FindUsbSerialDevices(const fs::path& root, UsbIdentity identity)
{
    std::vector<std::string> names;
    std::error_code error;
    // A missing or unreadable directory sets the error and yields no entries, giving an empty
    // list.
    for (const fs::directory_entry& entry : fs::directory_iterator(root / "sys/class/tty", error)) {
        const std::string name = entry.path().filename().string();
        if ((name.starts_with("ttyACM") || name.starts_with("ttyUSB")) && HasUsbIdentity(entry.path(), identity))
            names.push_back(name);
    }
    // Plain string order puts ttyACM before ttyUSB, and "ttyACM10" before "ttyACM2".
    std::sort(names.begin(), names.end());
    std::vector<std::string> paths;
    for (const std::string& name : names)
        paths.push_back("/dev/" + name);
    return paths;
}

PortAccess CheckPortAccess(const std::string& devicePath)
{
    // O_NONBLOCK keeps open from waiting on modem lines; O_NOCTTY keeps the port from becoming the
    // controlling terminal.
    const int fd = ::open(devicePath.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) {
        // Root opens a port held with TIOCEXCL all the same; the holder's lock still tells.
        const bool locked = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
        ::close(fd);
        // Only a flock refused with EWOULDBLOCK counts as in use; any other flock error reports
        // the port free.
        return locked ? PortAccess::InUse : PortAccess::Free;
    }
    // Classifies by the errno of the failed open. EBUSY is what an exclusive TIOCEXCL hold gives a
    // non-root opener.
    switch (errno) {
    case EBUSY:
        return PortAccess::InUse;
    case EACCES:
    case EPERM:
        return PortAccess::NoPermission;
    case ENOENT:
    case ENODEV:
    case ENXIO:
        return PortAccess::Missing;
    default:
        return PortAccess::Unusable;
    }
}

const char* PortAccessText(PortAccess access)
{
    switch (access) {
    case PortAccess::Free:
        return "free";
    case PortAccess::InUse:
        return "in use (another program holds it, such as the kx-dunvale service)";
    case PortAccess::NoPermission:
        return "no permission (run as root, or install the udev rule)";
    case PortAccess::Missing:
        return "not there";
    case PortAccess::Unusable:
        // Unusable falls through to the text after the switch, which also serves any value outside
        // the enum.
        break;
    }
    return "cannot be opened";
}
