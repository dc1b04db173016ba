// The SMBIOS memory device records behind the inventory's memory type, over tables built here
// byte by byte in the structure layout the firmware writes.
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "hardware/smbios_memory.h"
#include "inventory_smbios_table.h"

namespace {

using smbios_table::Bytes;
using smbios_table::EndOfTable;
using smbios_table::MemoryArray;
using smbios_table::MemoryDevice;
using smbios_table::Table;

// An expected device as the parser should give it: megabytes empty when the record holds no usable
// size, and type the raw SMBIOS Memory Type byte, or 0 when the record ends before that byte.
struct Slot {
    std::optional<std::uint64_t> megabytes;
    std::uint8_t type;
};

void ExpectSlots(const std::vector<SmbiosMemoryDevice>& devices, const std::vector<Slot>& expected)
{
    // ASSERT rather than EXPECT: on a count mismatch the test stops here, so the loop below never
    // indexes past the shorter vector.
    ASSERT_EQ(devices.size(), expected.size());
    for (std::size_t i = 0; i < devices.size(); ++i) {
        SCOPED_TRACE("slot " + std::to_string(i));
        EXPECT_EQ(devices[i].megabytes, expected[i].megabytes);
        EXPECT_EQ(devices[i].type, expected[i].type);
    }
}

TEST(SmbiosMemory, PopulatedSlotsOfSystemMemory)
{
    struct Case {
        const char* what;
        Bytes table;
        std::vector<Slot> slots;
    };
    // A size word of 0 marks an empty slot and yields nothing. With bit 15 set the rest counts
    // kilobytes, so 0x7C00 is 31744 kB and 31744 / 1024 gives 31 MB. 0x7FFF sends the size to the
    // extended dword at 0x1C, which a record of length 0x15 does not reach, hence no size. Length
    // 0x0F ends before the type byte at 0x12, hence type 0. The expected slots keep a device
    // unless its array is listed with a use other than 3, wherever that array stands in the table.
    const Case cases[] = {
        {"two of four slots filled, with locator strings",
         Table({MemoryArray(0x1000, 0x03), MemoryDevice(0x1000, 0, 0x1A), MemoryDevice(0x1000, 16384, 0x1A),
                MemoryDevice(0x1000, 0, 0x1A), MemoryDevice(0x1000, 16384, 0x1A), EndOfTable()}),
         {{16384, 0x1A}, {16384, 0x1A}}},
        {"records with no strings at all",
         Table({MemoryDevice(0x1000, 8192, 0x18, {}, {}), MemoryDevice(0x1000, 8192, 0x18, {}, {}), EndOfTable()}),
         {{8192, 0x18}, {8192, 0x18}}},
        {"32 GB and more: the extended size",
         Table({MemoryDevice(0x1000, 0x7FFF, 0x22, 65536), MemoryDevice(0x1000, 0x7FFF, 0x22, 32768), EndOfTable()}),
         {{65536, 0x22}, {32768, 0x22}}},
        {"sizes in kilobytes (bit 15)", Table({MemoryDevice(0x1000, 0x8000 | 0x7C00, 0x07), EndOfTable()}),
         {{31, 0x07}}},
        {"size unknown to the firmware: populated all the same",
         Table({MemoryDevice(0x1000, 0xFFFF, 0x1E), EndOfTable()}), {{std::nullopt, 0x1E}}},
        {"an old record, too short for the extended size",
         Table({MemoryDevice(0x1000, 0x7FFF, 0x1A, 65536, {"DIMM0"}, 0x15), EndOfTable()}), {{std::nullopt, 0x1A}}},
        {"an older record, too short for the type",
         Table({MemoryDevice(0x1000, 4096, 0x1A, {}, {"DIMM0"}, 0x0F), EndOfTable()}), {{4096, 0}}},
        {"the board's flash and a video memory array are no system memory",
         Table({MemoryArray(0x1000, 0x03), MemoryArray(0x2000, 0x05), MemoryArray(0x3000, 0x04),
                MemoryDevice(0x2000, 16, 0x09), MemoryDevice(0x1000, 8192, 0x1A), MemoryDevice(0x3000, 2048, 0x1A),
                EndOfTable()}),
         {{8192, 0x1A}}},
        {"an array listed after its devices still counts",
         Table({MemoryDevice(0x2000, 16, 0x09), MemoryDevice(0x1000, 8192, 0x1A), MemoryArray(0x2000, 0x05),
                EndOfTable()}),
         {{8192, 0x1A}}},
        {"nothing after the end record",
         Table({MemoryDevice(0x1000, 8192, 0x1A), EndOfTable(), MemoryDevice(0x1000, 8192, 0x1A)}), {{8192, 0x1A}}},
        {"a table without an end record", Table({MemoryDevice(0x1000, 8192, 0x1A)}), {{8192, 0x1A}}},
        {"an empty table", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectSlots(ParseSmbiosMemoryDevices(c.table.data(), c.table.size()), c.slots);
    }
}

// Cut anywhere, a table gives the records whose formatted part is whole, in order, and nothing of
// the bytes past the cut (the address sanitizer watches the reads: each cut is a copy of its own).
TEST(SmbiosMemory, TruncatedTableKeepsTheRecordsBeforeTheCut)
{
    const Bytes first = MemoryDevice(0x1000, 16384, 0x1A);
    const Bytes second = MemoryDevice(0x1000, 8192, 0x1A);
    const Bytes third = MemoryDevice(0x1000, 4096, 0x18);
    const Bytes table = Table({first, second, third, EndOfTable()});
    // MemoryDevice writes its default length 0x28 into byte 1. With the three default strings (8 +
    // 7 + 8 bytes and a closing 0), each record takes 0x28 + 24 = 64 bytes in all.
    const std::size_t formatted = first[1]; // every record has the same formatted length
    const std::vector<Slot> all{{16384, 0x1A}, {8192, 0x1A}, {4096, 0x18}};

    for (std::size_t cut = 0; cut <= table.size(); ++cut) {
        SCOPED_TRACE("cut at " + std::to_string(cut));
        const Bytes part(table.begin(), table.begin() + static_cast<std::ptrdiff_t>(cut));
        std::size_t whole = 0;
        // A record counts once its formatted part fits before the cut, whatever happens to its
        // strings. At cut 104 the records at 0 and 64 both fit (they need 40 and 104 bytes), so
        // two are expected. The bound on all.size() keeps the end record from counting as a
        // fourth.
        for (std::size_t start = 0; whole < all.size() && start + formatted <= cut; start += first.size())
            ++whole;
        ExpectSlots(ParseSmbiosMemoryDevices(part.data(), part.size()),
                    std::vector<Slot>(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(whole)));
    }
}

TEST(SmbiosMemory, DamagedRecordLengthEndsTheTable)
{
    Bytes damaged = MemoryDevice(0x1000, 8192, 0x1A);
    // A length below the 4-byte header ends parsing at that record, so the third device, though
    // whole, is not returned either.
    damaged[1] = 2; // shorter than a header
    const Bytes table = Table({MemoryDevice(0x1000, 16384, 0x1A), damaged, MemoryDevice(0x1000, 8192, 0x1A)});
    ExpectSlots(ParseSmbiosMemoryDevices(table.data(), table.size()), {{16384, 0x1A}});
}

TEST(SmbiosMemory, TypeNamesAndSummary)
{
    // Memory Type codes without a name here, such as 0x01 and 0x02, give the empty string.
    const std::pair<std::uint8_t, const char*> names[] = {
        {0x18, "DDR3"}, {0x1A, "DDR4"}, {0x22, "DDR5"}, {0x1E, "LPDDR4"}, {0x23, "LPDDR5"}, {0x1D, "LPDDR3"},
        {0x13, "DDR2"}, {0x01, ""},     {0x02, ""},     {0x00, ""},       {0x15, ""},       {0xFF, ""},
    };
    for (const auto& [type, name] : names)
        EXPECT_EQ(SmbiosMemoryTypeName(type), name) << int(type);

    // The sum is 16384 + 16384 + 8192 = 40960 MB. The type skips both 0x02 entries, which have no
    // name, takes DDR4 and never reaches the later DDR3.
    const SmbiosMemorySummary summary =
        SummarizeSmbiosMemory({{std::nullopt, 0x02}, {16384, 0x02}, {16384, 0x1A}, {8192, 0x18}});
    EXPECT_EQ(summary.megabytes, 40960u); // the unknown size adds nothing
    EXPECT_EQ(summary.type, "DDR4");      // the first named type, past "unknown"
    // An empty list gives zero megabytes and an empty type.
    EXPECT_EQ(SummarizeSmbiosMemory({}).megabytes, 0u);
    EXPECT_EQ(SummarizeSmbiosMemory({}).type, "");
}

} // namespace
