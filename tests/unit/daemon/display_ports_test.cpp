#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "daemon/display_ports_linux.h"
#include "device/serial_port_layer_posix.h"
#include "temporary_directory.h"

namespace fs = std::filesystem;

namespace {

// A sysfs tree as the kernel lays it out: /sys/class/tty/NAME is a link into /sys/devices whose
// `device` link leads to the USB interface (an ACM port) or to the converter's port below it (a
// USB-serial port); the USB device above carries the ids.
void AddTty(const fs::path& root, const std::string& name, const std::string& deviceDir, const std::string& idsDir,
            const char* vendor, const char* product)
{
    const fs::path devices = root / "sys/devices/pci0000:00/usb1";
    const fs::path ttyDir = devices / deviceDir / "tty" / name;
    fs::create_directories(ttyDir);
    if (vendor) {
        std::ofstream(devices / idsDir / "idVendor") << vendor << "\n";
        std::ofstream(devices / idsDir / "idProduct") << product << "\n";
    }
    fs::create_directory_symlink(devices / deviceDir, ttyDir / "device");
    fs::create_directories(root / "sys/class/tty");
    fs::create_directory_symlink(ttyDir, root / "sys/class/tty" / name);
}

TEST(DisplayPorts, OnlyTheUsbSerialDevicesWithTheDisplaysIdentityInNameOrder)
{
    TemporaryDirectory dir;
    const fs::path root = dir.Path("root");
    AddTty(root, "ttyACM1", "1-2/1-2:1.0", "1-2", "2e3c", "5740");
    AddTty(root, "ttyACM0", "1-3/1-3:1.0", "1-3", "2E3C", "5740"); // upper-case hex is the same id
    AddTty(root, "ttyACM2", "1-4/1-4:1.0", "1-4", "2341", "0043"); // a board that restarts when opened
    AddTty(root, "ttyUSB0", "1-5/1-5:1.0/ttyUSB0", "1-5", "2e3c", "5740"); // behind a converter
    AddTty(root, "ttyACM3", "1-6/1-6:1.0", "1-6", "2e3c", "57400");        // garbage ids
    AddTty(root, "ttyACM4", "1-7/1-7:1.0", "1-7", nullptr, nullptr);       // no ids at all
    fs::create_directories(root / "sys/class/tty/ttyS0");          // a board's own port: no device link

    EXPECT_EQ(FindUsbSerialDevices(root, kSerialDisplayUsb),
              (std::vector<std::string>{"/dev/ttyACM0", "/dev/ttyACM1", "/dev/ttyUSB0"}));
    EXPECT_TRUE(FindUsbSerialDevices(dir.Path("nothing"), kSerialDisplayUsb).empty());
}

TEST(DisplayPorts, AccessToldWithoutKeepingThePort)
{
    TemporaryDirectory dir;
    EXPECT_EQ(CheckPortAccess(dir.Path("missing")), PortAccess::Missing);
    std::ofstream(dir.Path("file")) << "x";
    EXPECT_EQ(CheckPortAccess(dir.Path("file")), PortAccess::Free);

    // Held by the daemon's serial layer: in use, for root as well (whom TIOCEXCL lets through).
    const std::unique_ptr<ISerialPortLayer> layer = CreatePosixSerialPortLayer(NamePortsInOrder({dir.Path("file")}));
    std::vector<PortListing> names;
    ASSERT_TRUE(layer->ListPorts(names));
    const PortHandle held = layer->OpenPort(L"COM1");
    ASSERT_NE(held, kNoPort);
    EXPECT_EQ(CheckPortAccess(dir.Path("file")), PortAccess::InUse);
    layer->ClosePort(held);
    EXPECT_EQ(CheckPortAccess(dir.Path("file")), PortAccess::Free);
}

} // namespace
