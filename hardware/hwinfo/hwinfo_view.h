// HWiNFO's shared memory as this program reads it: a copy of the view HWiNFO publishes while its
// "Shared Memory Support" is on, walked by the sizes and counts its own header gives. Everything in
// it is outside data: every offset, size and count is checked against the copy before anything is
// read, and every text is read within its field, terminated or not. Windows maps the view (the
// source beside this file); the walk is portable and tested natively.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

// What a reading measures, as HWiNFO numbers it.
enum class HwinfoKind : std::uint32_t {
    None = 0,
    Temperature = 1,
    Voltage = 2,
    Fan = 3,
    Current = 4,
    Power = 5,
    Clock = 6,
    Usage = 7,
    Other = 8,
};

struct HwinfoEntry {
    std::string sensor; // the sensor's original (English) name, e.g. "CPU [#0]: AMD Ryzen 7 5800X: Enhanced"
    std::string label;  // the reading's original (English) label, e.g. "CPU (Tctl/Tdie)"
    HwinfoKind kind = HwinfoKind::None;
    std::string unit; // as HWiNFO writes it (ANSI), e.g. "\xB0C", "RPM", "W"
    double value = 0;
};

struct HwinfoSnapshot {
    std::vector<HwinfoEntry> entries;
    std::string whyNot; // empty when the view was HWiNFO's and read
};

// The layout's figures that the reader relies on.
namespace hwinfo {
inline constexpr std::size_t kHeaderSize = 48;
inline constexpr std::size_t kSensorElementSize = 264;  // version 1; version 2 appends fields
inline constexpr std::size_t kReadingElementSize = 316; // version 1; version 2 appends fields
inline constexpr std::size_t kTextSize = 128;
inline constexpr std::size_t kUnitSize = 16;
inline constexpr std::int64_t kStaleAfterSeconds = 5;
} // namespace hwinfo

// `view`: the bytes of the view; `now`: the time (seconds since 1970) to judge its last poll by.
// No entries, and the reason, when the view is not an active HWiNFO's ("DEAD", a last poll more
// than 5 s away from now, another signature) or its layout does not fit in it. Entries whose value
// is not a finite number are left out.
HwinfoSnapshot ReadHwinfoView(std::span<const std::uint8_t> view, std::int64_t now);
