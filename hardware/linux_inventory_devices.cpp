// The inventory's disk, graphics and network lines, from the kernel's device lists in /sys.

#include <algorithm>
#include <array>
#include <string_view>
#include <system_error>

#include "hardware/linux_inventory_rows.h"

namespace fs = std::filesystem;

namespace linux_inventory {

namespace {

InventoryRow Missing(const char* name, std::string why) { return {name, {}, std::move(why)}; }

bool IsSoftwareDisk(const std::string& name)
{
    static const std::array<std::string_view, 8> prefixes{"loop", "ram", "zram", "dm-", "md", "sr", "fd", "nbd"};
    return std::any_of(prefixes.begin(), prefixes.end(), [&](std::string_view p) { return name.starts_with(p); });
}

// "0x10de" files of a PCI device.
std::optional<std::uint16_t> PciId(const fs::path& file)
{
    const auto value = ReadNumber(file, 16);
    if (!value || *value > 0xFFFF)
        return std::nullopt;
    return static_cast<std::uint16_t>(*value);
}

// A display controller: PCI class 0x03xxxx.
bool IsDisplayClass(const fs::path& device)
{
    const auto pciClass = ReadNumber(device / "class", 16);
    return pciClass && (*pciClass >> 16) == 0x03;
}

// The PCI bus of "0000:01:00.0".
int PciBus(const std::string& address)
{
    if (address.size() < 7 || address[4] != ':')
        return -1;
    try {
        return std::stoi(address.substr(5, 2), nullptr, 16);
    } catch (const std::exception&) {
        return -1;
    }
}

struct DisplayDevice {
    fs::path path;
    std::uint16_t vendor = 0;
    std::uint16_t device = 0;
    int rank = 0;                  // higher: more likely the discrete card
    std::uint64_t videoMemory = 0; // amdgpu's mem_info_vram_total; 0 when absent
};

int DisplayRank(std::uint16_t vendor, int bus)
{
    switch (vendor) {
    case 0x10de: // NVIDIA: no integrated PC graphics
        return 3;
    case 0x1002: // AMD: cards and APUs alike; video memory tells them apart
        return 2;
    case 0x8086: // Intel: the integrated graphics is 00:02.0; Arc cards sit behind a bridge
        return bus == 0 ? 0 : 2;
    default:     // virtual machines' adapters, servers' management controllers
        return 1;
    }
}

} // namespace

InventoryRow DiskRow(const fs::path& root)
{
    const fs::path block = root / "sys/block";
    std::error_code error;
    if (!fs::is_directory(block, error))
        return Missing("Disk", "no /sys/block");
    for (const fs::path& disk : SortedEntries(block)) {
        const std::string name = disk.filename().string();
        if (IsSoftwareDisk(name) || IsVirtualDevice(disk))
            continue;
        if (ReadLine(disk / "removable") == "1")
            continue;
        if (name.starts_with("mmcblk") && ReadLine(disk / "device/type") == "SD")
            continue; // an SD card in a reader that does not say it is removable
        const auto sectors = ReadNumber(disk / "size", 10); // always 512-byte units
        if (!sectors || *sectors == 0)
            continue; // a reader without a card
        std::string model = ReadLine(disk / "device/model");
        if (model.empty())
            model = ReadLine(disk / "device/name"); // eMMC gives its product name there
        if (model.empty())
            model = name; // e.g. virtio disks have no model
        const std::uint64_t gigabytes = (*sectors * 512 + 500'000'000) / 1'000'000'000;
        return {"Disk", model + " (" + std::to_string(gigabytes) + " GB)", {}};
    }
    return Missing("Disk", "/sys/block lists no fixed disk");
}

InventoryRow GraphicsRow(const fs::path& root, const PciIds& ids, const std::string& nvmlGpuName)
{
    if (!nvmlGpuName.empty())
        return {"Graphics", nvmlGpuName, {}};
    std::vector<DisplayDevice> displays;
    for (const fs::path& device : SortedEntries(root / "sys/bus/pci/devices")) {
        if (!IsDisplayClass(device))
            continue;
        const auto vendor = PciId(device / "vendor");
        const auto id = PciId(device / "device");
        if (!vendor || !id)
            continue;
        DisplayDevice display{device, *vendor, *id, DisplayRank(*vendor, PciBus(device.filename().string())), 0};
        display.videoMemory = ReadNumber(device / "mem_info_vram_total", 10).value_or(0);
        displays.push_back(display);
    }
    if (displays.empty())
        return Missing("Graphics", "no display device in /sys/bus/pci/devices");
    // The stable sort keeps address order among equals.
    std::stable_sort(displays.begin(), displays.end(), [](const DisplayDevice& a, const DisplayDevice& b) {
        if (a.rank != b.rank)
            return a.rank > b.rank;
        return a.videoMemory > b.videoMemory;
    });
    return {"Graphics", PciDeviceText(ids, displays.front().vendor, displays.front().device), {}};
}

InventoryRow NetworkRow(const fs::path& root, const PciIds& ids)
{
    std::vector<fs::path> interfaces;
    for (const fs::path& entry : SortedEntries(root / "sys/class/net")) {
        std::error_code error;
        if (entry.filename() == "lo" || !fs::exists(entry / "device", error) || IsVirtualDevice(entry))
            continue;
        interfaces.push_back(entry);
    }
    if (interfaces.empty())
        return Missing("Network", "no physical network interface in /sys/class/net");
    const auto up = std::find_if(interfaces.begin(), interfaces.end(),
                                 [](const fs::path& entry) { return ReadLine(entry / "operstate") == "up"; });
    const fs::path chosen = up != interfaces.end() ? *up : interfaces.front();
    const fs::path device = chosen / "device";

    const auto vendor = PciId(device / "vendor");
    const auto id = PciId(device / "device");
    if (vendor && id && PciIdsKnow(ids, *vendor, *id))
        return {"Network", PciDeviceText(ids, *vendor, *id), {}};
    std::string driver;
    if (const auto uevent = ReadText(device / "uevent")) {
        const std::size_t at = uevent->find("DRIVER=");
        if (at != std::string::npos && (at == 0 || (*uevent)[at - 1] == '\n'))
            driver = Trim(uevent->substr(at + 7, uevent->find('\n', at) - at - 7));
    }
    const std::string name = chosen.filename().string();
    return {"Network", driver.empty() ? name : name + " (" + driver + ")", {}};
}

} // namespace linux_inventory
