/*
 * Pure arithmetic for the built-in source. CCpuTimesMeter keeps the previous SystemTimes and turns
 * each next one into a load percent, while the free functions convert clock, temperature and
 * SMBIOS values without calling the system.
 */
#include "hardware/builtin_readings.h"

#include <algorithm>

#include "hardware/inventory_text.h"

std::optional<double> CCpuTimesMeter::Next(const SystemTimes& now)
{
    const std::optional<SystemTimes> last = m_last;
    const std::uint64_t total = now.kernel + now.user;
    if (!last || total < last->kernel + last->user || now.idle < last->idle) {
        m_last = now;
        return std::nullopt;
    }
    const std::uint64_t passed = total - (last->kernel + last->user);
    const std::uint64_t idle = now.idle - last->idle;
    if (passed == 0)
        return std::nullopt;
    m_last = now;
    // Idle is part of kernel time, so busy is the rest, and min keeps the subtraction from
    // wrapping when idle grew more than the total. Example: 1000 ticks passed with 250 idle gives
    // 75 %.
    const std::uint64_t busy = passed - std::min(idle, passed);
    return 100.0 * static_cast<double>(busy) / static_cast<double>(passed);
}

double ProcessorClockMhz(double performancePercent, double frequencyMhz)
{
    return performancePercent * frequencyMhz / 100.0;
}

double CelsiusOfTenthsKelvin(std::uint32_t tenths)
{
    // Example: 3000 tenths are 300.0 K, which is 26.85 °C.
    return static_cast<double>(tenths) / 10.0 - 273.15;
}

std::int32_t MemoryKindOfSmbiosType(std::uint8_t smbiosType)
{
    switch (smbiosType) {
    case 0x18: return kMemoryKindDdr3;
    case 0x1A: return kMemoryKindDdr4;
    case 0x22: return kMemoryKindDdr5;
    }
    return -1;
}

std::span<const std::uint8_t> SmbiosStructuresOfRawTable(std::span<const std::uint8_t> raw)
{
    constexpr std::size_t kHeader = 8;
    if (raw.size() < kHeader)
        return {};
    // Bytes 4 to 7 of the header hold the table's length, low byte first; min clips it to what
    // follows the header, so 100 raw bytes give at most 92.
    const std::size_t length = static_cast<std::size_t>(raw[4]) | static_cast<std::size_t>(raw[5]) << 8 |
                               static_cast<std::size_t>(raw[6]) << 16 | static_cast<std::size_t>(raw[7]) << 24;
    return raw.subspan(kHeader, std::min(length, raw.size() - kHeader));
}
