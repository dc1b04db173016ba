// The inventory's lines, one reader each, and the file helpers they share (linux_inventory.cpp,
// linux_inventory_devices.cpp).
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "hardware/linux_inventory.h"
#include "hardware/linux_pci_names.h"

namespace linux_inventory {

// The whole file, or nothing when it cannot be read.
std::optional<std::string> ReadText(const std::filesystem::path& file);
// The file's first line without surrounding spaces; empty when unreadable.
std::string ReadLine(const std::filesystem::path& file);
std::string Trim(const std::string& text);
// A sysfs number like "0x10de" or "1953525168"; nothing when the file holds none.
std::optional<std::uint64_t> ReadNumber(const std::filesystem::path& file, int base);
// The entries of a directory by name; empty when it cannot be listed.
std::vector<std::filesystem::path> SortedEntries(const std::filesystem::path& directory);
// True when the entry resolves under /sys/devices/virtual (a software device).
bool IsVirtualDevice(const std::filesystem::path& entry);

InventoryRow ProcessorRow(const std::filesystem::path& root);
InventoryRow BoardRow(const std::filesystem::path& root);
InventoryRow MemoryRow(const std::filesystem::path& root);
InventoryRow DiskRow(const std::filesystem::path& root);
InventoryRow GraphicsRow(const std::filesystem::path& root, const PciIds& ids, const std::string& nvmlGpuName);
InventoryRow SoundRow(const std::filesystem::path& root);
InventoryRow NetworkRow(const std::filesystem::path& root, const PciIds& ids);
InventoryRow OsRow(const std::filesystem::path& root);

} // namespace linux_inventory
