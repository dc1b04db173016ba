// The machine's inventory on Linux: what processor, board, memory, disk, graphics, sound and
// network it has and which system runs, read from /proc, /sys and /etc under a root path (the
// tests hand it a machine's tree; the daemon "/").
//
// How each line is found:
//  processor  the first "model name" of /proc/cpuinfo.
//  board      /sys/class/dmi/id: board_vendor and board_name; for laptops, tablets and all-in-ones
//             (chassis_type), and where the board name is blank or a placeholder, the machine's
//             sys_vendor and product_name instead (Lenovo: product_version, which holds the model
//             where product_name holds a type code).
//  memory     the installed size, then the type from the SMBIOS memory devices when the table
//             (/sys/firmware/dmi/tables/DMI, readable by root only) can be read: "32 GB DDR4".
//             The size is the modules' sum from that table; without it, MemTotal of /proc/meminfo
//             rounded up (InstalledGigabytes). Run by a user the line is the size alone, "32 GB",
//             with no note: the size is still right, and only root could add the type.
//  disk       the first block device of /sys/block in name order that is no loop, RAM, zram,
//             device-mapper, md, optical, floppy or network block device, not removable, not an SD
//             card, not virtual and not empty: its device/model (eMMC: device/name; else the
//             device's name) and size in GB (10^9 bytes), "Samsung SSD 980 PRO 1TB (1000 GB)".
//  graphics   the NVML name when there is one; else the PCI display devices (class 0x03xxxx),
//             the discrete one first: NVIDIA (which makes no integrated PC graphics); then AMD and
//             Intel cards off the root bus (Intel's integrated graphics is always on bus 0; among
//             AMD devices, an APU's graphics against a card, the one with more video memory); then
//             other makers (virtual machines' and servers' management adapters); Intel's integrated
//             graphics last. Named through pci.ids (PciDeviceText).
//  sound      /proc/asound/cards: the first card that is not a graphics card's HDMI output (else
//             the first card), by its long name less the " at <address> irq N" part.
//  network    /sys/class/net: the physical interfaces (those with a device link) in name order,
//             one that is up first; named through pci.ids, else "<interface> (<driver>)", else
//             the interface name.
//  os         PRETTY_NAME of /etc/os-release (else /usr/lib/os-release), else NAME and VERSION.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

struct InventoryRow {
    std::string name;    // what the line is, e.g. "Processor"
    std::string value;   // the text shown; empty when the source gave nothing
    std::string missing; // only with an empty value: why, e.g. "/proc/asound/cards lists no card"
};

struct LinuxInventory {
    InventoryRow processor, board, memory, disk, graphics, sound, network, os;
};

// `pciIds` names PCI devices (Debian: /usr/share/misc/pci.ids of the pci.ids package); without
// it the graphics line reads e.g. "NVIDIA device 2206" and the network line the interface name.
// `nvmlGpuName` is the name NVML gives the graphics card, empty when there is none.
LinuxInventory ReadLinuxInventory(const std::filesystem::path& root, const std::filesystem::path& pciIds,
                                  const std::string& nvmlGpuName);

// The installed memory users expect from MemTotal (kB), which leaves out what the firmware and the
// kernel keep (16 GB reads as about 15.6 GiB): up to the next whole GiB, and above 8 GiB up to an
// even number, as memory comes in pairs of modules. Memory taken for integrated graphics can still
// make it read low; the SMBIOS sum, when readable, does not.
std::uint64_t InstalledGigabytes(std::uint64_t memTotalKilobytes);
