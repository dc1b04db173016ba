// SMBIOS structure tables for the memory tests: physical memory arrays (type 16) and memory
// devices (type 17) laid out as firmware writes them, each record's formatted part followed by its
// strings and an empty one.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

namespace smbios_table {

using Bytes = std::vector<std::uint8_t>;

inline void PutWord(Bytes& bytes, std::size_t at, std::uint16_t value)
{
    bytes[at] = static_cast<std::uint8_t>(value);
    bytes[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

inline void PutStrings(Bytes& bytes, const std::vector<std::string>& strings)
{
    for (const std::string& text : strings) {
        bytes.insert(bytes.end(), text.begin(), text.end());
        bytes.push_back(0);
    }
    if (strings.empty())
        bytes.push_back(0);
    bytes.push_back(0);
}

inline std::uint16_t g_nextHandle = 0x0040;

// A physical memory array; `use` 3 is system memory, 4 video, 5 flash.
inline Bytes MemoryArray(std::uint16_t handle, std::uint8_t use)
{
    Bytes bytes(0x17, 0);
    bytes[0] = 16;
    bytes[1] = 0x17;
    PutWord(bytes, 2, handle);
    bytes[4] = 0x03; // on the board
    bytes[5] = use;
    PutStrings(bytes, {});
    return bytes;
}

// A memory device of the array `array`: `size` as the record's size word (0 empty, 0xFFFF
// unknown, 0x7FFF: see `extendedMegabytes`), `type` its Memory Type. `length` 0x28 is an SMBIOS 2.8
// record; older ones are shorter.
inline Bytes MemoryDevice(std::uint16_t array, std::uint16_t size, std::uint8_t type,
                          std::optional<std::uint32_t> extendedMegabytes = std::nullopt,
                          const std::vector<std::string>& strings = {"DIMM_A1", "BANK 0", "Samsung"},
                          std::uint8_t length = 0x28)
{
    Bytes bytes(0x28, 0);
    bytes[0] = 17;
    bytes[1] = length;
    PutWord(bytes, 2, g_nextHandle++);
    PutWord(bytes, 0x04, array);
    PutWord(bytes, 0x06, 0xFFFE);
    PutWord(bytes, 0x08, 64);
    PutWord(bytes, 0x0A, 64);
    PutWord(bytes, 0x0C, size);
    bytes[0x0E] = 0x09; // DIMM
    bytes[0x10] = strings.empty() ? 0 : 1;
    bytes[0x11] = strings.size() > 1 ? 2 : 0;
    bytes[0x12] = type;
    PutWord(bytes, 0x15, 3200);
    bytes[0x17] = strings.size() > 2 ? 3 : 0;
    if (extendedMegabytes) {
        const std::uint32_t value = *extendedMegabytes;
        for (int i = 0; i < 4; ++i)
            bytes[0x1C + i] = static_cast<std::uint8_t>(value >> (8 * i));
    }
    bytes.resize(length);
    PutStrings(bytes, strings);
    return bytes;
}

inline Bytes EndOfTable()
{
    Bytes bytes{127, 4, 0xFE, 0xFF};
    PutStrings(bytes, {});
    return bytes;
}

inline Bytes Table(std::initializer_list<Bytes> records)
{
    Bytes table;
    for (const Bytes& record : records)
        table.insert(table.end(), record.begin(), record.end());
    return table;
}

} // namespace smbios_table
