// The installed memory from an SMBIOS structure table: the memory device records (type 17) with
// their size and kind. Portable: Linux reads the table from /sys/firmware/dmi/tables/DMI, Windows
// gets the same structures from its raw firmware table (after that table's 8-byte header).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// One populated memory slot.
struct SmbiosMemoryDevice {
    std::optional<std::uint64_t> megabytes; // empty: the firmware says the size is unknown
    std::uint8_t type = 0;                  // the record's Memory Type byte, 0 when the record is too short
};

// The populated slots of system memory, in table order. Empty slots (size 0) and devices of a
// memory array used for something else (video memory, flash, non-volatile RAM, cache) are left
// out. A truncated or damaged table gives the records before the damage.
std::vector<SmbiosMemoryDevice> ParseSmbiosMemoryDevices(const std::uint8_t* table, std::size_t size);

// "DDR4", "LPDDR5" ... for a Memory Type byte; empty for "other", "unknown" and unknown bytes.
std::string SmbiosMemoryTypeName(std::uint8_t type);

// What the slots add up to.
struct SmbiosMemorySummary {
    std::uint64_t megabytes = 0; // the sum of the known sizes
    std::string type;            // the first named type among the slots; empty when none is named
};
SmbiosMemorySummary SummarizeSmbiosMemory(const std::vector<SmbiosMemoryDevice>& devices);
