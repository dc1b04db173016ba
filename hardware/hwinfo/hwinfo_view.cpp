#include "hardware/hwinfo/hwinfo_view.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

using namespace hwinfo;

constexpr std::uint32_t kActive = 0x53695748; // "HWiS" as the bytes lie in memory
constexpr std::uint32_t kDead = 0x44414544;   // "DEAD"

template <typename T>
T ReadAt(std::span<const std::uint8_t> bytes, std::size_t at)
{
    T value;
    std::memcpy(&value, bytes.data() + at, sizeof value); // little-endian, as every machine it runs on
    return value;
}

// A text field: up to its first null, or all of it when it has none.
std::string TextAt(std::span<const std::uint8_t> bytes, std::size_t at, std::size_t size)
{
    const auto first = bytes.begin() + static_cast<std::ptrdiff_t>(at);
    const auto last = std::find(first, first + static_cast<std::ptrdiff_t>(size), std::uint8_t{0});
    return std::string(first, last);
}

// Whether `count` elements of `size` bytes from `offset` lie inside a view of `viewSize` bytes.
bool Fits(std::uint64_t offset, std::uint64_t size, std::uint64_t count, std::uint64_t viewSize)
{
    if (offset > viewSize)
        return false;
    // size and count are 32-bit: their product cannot overflow 64 bits.
    return size * count <= viewSize - offset;
}

} // namespace

HwinfoSnapshot ReadHwinfoView(std::span<const std::uint8_t> view, std::int64_t now)
{
    HwinfoSnapshot snapshot;
    if (view.size() < kHeaderSize) {
        snapshot.whyNot = "HWiNFO's shared memory is too small for its header";
        return snapshot;
    }
    const auto signature = ReadAt<std::uint32_t>(view, 0);
    if (signature == kDead) {
        snapshot.whyNot = "HWiNFO has stopped";
        return snapshot;
    }
    if (signature != kActive) {
        snapshot.whyNot = "HWiNFO's shared memory has no HWiNFO signature";
        return snapshot;
    }
    // How far the last poll is from now, either way, without overflow at the ends of the range.
    const auto pollTime = ReadAt<std::int64_t>(view, 12);
    const std::uint64_t gap = pollTime >= now ? static_cast<std::uint64_t>(pollTime) - static_cast<std::uint64_t>(now)
                                              : static_cast<std::uint64_t>(now) - static_cast<std::uint64_t>(pollTime);
    if (gap > static_cast<std::uint64_t>(kStaleAfterSeconds)) {
        snapshot.whyNot = "HWiNFO has not polled its sensors for more than 5 s";
        return snapshot;
    }
    const auto sensorOffset = ReadAt<std::uint32_t>(view, 20);
    const auto sensorSize = ReadAt<std::uint32_t>(view, 24);
    const auto sensorCount = ReadAt<std::uint32_t>(view, 28);
    const auto readingOffset = ReadAt<std::uint32_t>(view, 32);
    const auto readingSize = ReadAt<std::uint32_t>(view, 36);
    const auto readingCount = ReadAt<std::uint32_t>(view, 40);
    if (sensorSize < kSensorElementSize || readingSize < kReadingElementSize ||
        !Fits(sensorOffset, sensorSize, sensorCount, view.size()) ||
        !Fits(readingOffset, readingSize, readingCount, view.size())) {
        snapshot.whyNot = "HWiNFO's shared memory has a layout that does not fit in it";
        return snapshot;
    }

    std::vector<std::string> sensors;
    sensors.reserve(sensorCount);
    for (std::uint32_t i = 0; i < sensorCount; ++i) {
        const std::size_t at = sensorOffset + std::size_t{i} * sensorSize;
        sensors.push_back(TextAt(view, at + 8, kTextSize)); // after the id and the instance
    }
    snapshot.entries.reserve(readingCount);
    for (std::uint32_t i = 0; i < readingCount; ++i) {
        const std::size_t at = readingOffset + std::size_t{i} * readingSize;
        HwinfoEntry entry;
        entry.kind = static_cast<HwinfoKind>(ReadAt<std::uint32_t>(view, at));
        const auto sensorIndex = ReadAt<std::uint32_t>(view, at + 4);
        if (sensorIndex < sensors.size())
            entry.sensor = sensors[sensorIndex];
        entry.label = TextAt(view, at + 12, kTextSize);                          // the original label
        entry.unit = TextAt(view, at + 12 + 2 * kTextSize, kUnitSize);          // after the user's label
        entry.value = ReadAt<double>(view, at + 12 + 2 * kTextSize + kUnitSize);
        if (std::isfinite(entry.value))
            snapshot.entries.push_back(std::move(entry));
    }
    return snapshot;
}
