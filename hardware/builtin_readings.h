// The arithmetic of the built-in source, apart from the system calls that feed it: CPU load from
// two samples of the system's times, the clock as Task Manager shows it, ACPI's temperature unit,
// the memory type of the SMBIOS table.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

// The system's times since boot, in 100 ns ticks, as GetSystemTimes gives them: the kernel time
// includes the idle time.
struct SystemTimes {
    std::uint64_t idle = 0;
    std::uint64_t kernel = 0;
    std::uint64_t user = 0;
};

// CPU load from one sample to the next: the busy share of the time that passed, in percent.
class CCpuTimesMeter {
public:
    // Nothing for the first sample, for times that did not move (no division by zero; the next
    // sample measures from the older one) and for times that went back (measured again from the
    // new one).
    std::optional<double> Next(const SystemTimes& now);

private:
    std::optional<SystemTimes> m_last;
};

// What Task Manager shows as the speed: the processor frequency scaled by its performance percentage
// (which goes above 100 under turbo).
double ProcessorClockMhz(double performancePercent, double frequencyMhz);

// ACPI's thermal zones count in tenths of a kelvin.
double CelsiusOfTenthsKelvin(std::uint32_t tenths);

// The memory kinds the inventory names, in the sensor library's numbering; DDR5, which that
// numbering has not, gets a code of the built-in source's own (inventory_text.h).
std::int32_t MemoryKindOfSmbiosType(std::uint8_t smbiosType);

// The structure table inside a raw SMBIOS firmware table (GetSystemFirmwareTable('RSMB')): after
// its 8-byte header, as long as the header says and the bytes allow.
std::span<const std::uint8_t> SmbiosStructuresOfRawTable(std::span<const std::uint8_t> raw);
