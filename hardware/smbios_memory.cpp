#include "hardware/smbios_memory.h"

#include <array>
#include <set>
#include <utility>

namespace {

constexpr std::uint8_t kPhysicalMemoryArray = 16;
constexpr std::uint8_t kMemoryDevice = 17;
constexpr std::uint8_t kEndOfTable = 127;

// Physical Memory Array "Use" values of arrays that hold no system memory.
constexpr std::uint8_t kUseVideo = 0x04;
constexpr std::uint8_t kUseFlash = 0x05;
constexpr std::uint8_t kUseNonVolatile = 0x06;
constexpr std::uint8_t kUseCache = 0x07;

std::uint16_t Word(const std::uint8_t* at) { return static_cast<std::uint16_t>(at[0] | (at[1] << 8)); }

std::uint32_t Dword(const std::uint8_t* at)
{
    return static_cast<std::uint32_t>(at[0]) | (static_cast<std::uint32_t>(at[1]) << 8) |
           (static_cast<std::uint32_t>(at[2]) << 16) | (static_cast<std::uint32_t>(at[3]) << 24);
}

struct Structure {
    const std::uint8_t* data; // the formatted area, `length` bytes
    std::uint8_t length;
};

// The structures of the table up to the end record or the first damaged one. A structure whose
// formatted area is whole counts even when its strings run past the end.
std::vector<Structure> Structures(const std::uint8_t* table, std::size_t size)
{
    std::vector<Structure> structures;
    std::size_t at = 0;
    while (at + 4 <= size) {
        const std::uint8_t type = table[at];
        const std::uint8_t length = table[at + 1];
        if (length < 4 || at + length > size)
            break;
        if (type == kEndOfTable)
            break;
        structures.push_back({table + at, length});
        // The strings follow, ended by an empty one: two zero bytes in a row.
        std::size_t next = at + length;
        while (next + 1 < size && !(table[next] == 0 && table[next + 1] == 0))
            ++next;
        if (next + 1 >= size)
            break;
        at = next + 2;
    }
    return structures;
}

struct DeviceSize {
    bool populated = false;
    std::optional<std::uint64_t> megabytes; // empty: unknown
};

DeviceSize SizeOf(const Structure& device)
{
    if (device.length < 0x0E)
        return {true, std::nullopt}; // no size field: populated, size unknown
    const std::uint16_t size = Word(device.data + 0x0C);
    if (size == 0)
        return {}; // an empty slot
    if (size == 0xFFFF)
        return {true, std::nullopt};
    if (size == 0x7FFF) // 32 GB or more: the extended size, in MB
        return {true, device.length >= 0x20 ? std::optional<std::uint64_t>{Dword(device.data + 0x1C) & 0x7FFFFFFFu}
                                            : std::nullopt};
    if (size & 0x8000) // the size is in kilobytes
        return {true, (size & 0x7FFFu) / 1024u};
    return {true, size};
}

} // namespace

std::vector<SmbiosMemoryDevice> ParseSmbiosMemoryDevices(const std::uint8_t* table, std::size_t size)
{
    const std::vector<Structure> structures = Structures(table, size);

    std::set<std::uint16_t> otherArrays; // arrays that hold no system memory
    for (const Structure& s : structures) {
        if (s.data[0] != kPhysicalMemoryArray || s.length < 0x06)
            continue;
        const std::uint8_t use = s.data[0x05];
        if (use == kUseVideo || use == kUseFlash || use == kUseNonVolatile || use == kUseCache)
            otherArrays.insert(Word(s.data + 2));
    }

    std::vector<SmbiosMemoryDevice> devices;
    for (const Structure& s : structures) {
        if (s.data[0] != kMemoryDevice)
            continue;
        if (s.length >= 0x06 && otherArrays.contains(Word(s.data + 0x04)))
            continue;
        const DeviceSize size = SizeOf(s);
        if (!size.populated)
            continue;
        SmbiosMemoryDevice device;
        device.megabytes = size.megabytes;
        device.type = s.length > 0x12 ? s.data[0x12] : 0;
        devices.push_back(device);
    }
    return devices;
}

std::string SmbiosMemoryTypeName(std::uint8_t type)
{
    static const std::array<std::pair<std::uint8_t, const char*>, 29> names{{
        {0x03, "DRAM"},   {0x04, "EDRAM"},  {0x05, "VRAM"},   {0x06, "SRAM"},   {0x07, "RAM"},
        {0x08, "ROM"},    {0x09, "Flash"},  {0x0A, "EEPROM"}, {0x0B, "FEPROM"}, {0x0C, "EPROM"},
        {0x0D, "CDRAM"},  {0x0E, "3DRAM"},  {0x0F, "SDRAM"},  {0x10, "SGRAM"},  {0x11, "RDRAM"},
        {0x12, "DDR"},    {0x13, "DDR2"},   {0x14, "DDR2 FB-DIMM"}, {0x18, "DDR3"}, {0x19, "FBD2"},
        {0x1A, "DDR4"},   {0x1B, "LPDDR"},  {0x1C, "LPDDR2"}, {0x1D, "LPDDR3"}, {0x1E, "LPDDR4"},
        {0x20, "HBM"},    {0x21, "HBM2"},   {0x22, "DDR5"},   {0x23, "LPDDR5"},
    }};
    for (const auto& [value, name] : names)
        if (value == type)
            return name;
    return {};
}

SmbiosMemorySummary SummarizeSmbiosMemory(const std::vector<SmbiosMemoryDevice>& devices)
{
    SmbiosMemorySummary summary;
    for (const SmbiosMemoryDevice& device : devices) {
        if (device.megabytes)
            summary.megabytes += *device.megabytes;
        if (summary.type.empty())
            summary.type = SmbiosMemoryTypeName(device.type);
    }
    return summary;
}
