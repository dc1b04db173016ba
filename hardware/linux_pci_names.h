// Names of PCI vendors and devices from a pci.ids file (the list lspci uses; Debian installs it at
// /usr/share/misc/pci.ids), for the inventory's graphics and network lines.
#pragma once

#include <cstdint>
#include <filesystem>
#include <istream>
#include <map>
#include <string>

struct PciIds {
    std::map<std::uint16_t, std::string> vendors;
    std::map<std::uint32_t, std::string> devices; // vendor << 16 | device
};

// Reads the vendor lines ("10de  NVIDIA Corporation") and the device lines under them
// ("<tab>2206  GA102 [GeForce RTX 3080]"); subsystem lines and the device class list at the end
// are passed over. Lines it cannot read are skipped.
PciIds ParsePciIds(std::istream& in);
// Empty when the file cannot be read.
PciIds ReadPciIds(const std::filesystem::path& file);

// A short name for a device: the vendor's short name, then the device's product name (the part in
// square brackets when there is one), e.g. "NVIDIA GeForce RTX 3080", "Intel Iris Xe Graphics".
// Unknown device: "NVIDIA device 2206"; unknown vendor too: "PCI device 10de:2206". A few
// vendors of graphics and network chips are known without the file.
std::string PciDeviceText(const PciIds& ids, std::uint16_t vendor, std::uint16_t device);
// True when the file names this device.
bool PciIdsKnow(const PciIds& ids, std::uint16_t vendor, std::uint16_t device);

// "NVIDIA" for "NVIDIA Corporation", "AMD" for "Advanced Micro Devices, Inc. [AMD/ATI]",
// "Realtek" for "Realtek Semiconductor Co., Ltd.".
std::string ShortPciVendorName(const std::string& vendorName);
