// An AMD graphics card's readings from the amdgpu driver: its hwmon chip (temperature, clock, fan,
// power) and its device folder (load).
#pragma once

#include <filesystem>
#include <utility>
#include <vector>

#include "hardware/hwmon_linux.h"
#include "hardware/sensor_reading.h"

namespace linux_sensors {

inline constexpr const char* kNoGpuText = "no NVIDIA or AMD graphics found";

// The card among the chips named amdgpu: with several (a Ryzen 7000's graphics beside a Radeon
// card, a laptop's APU beside its discrete card) the discrete one, known by its fan attributes
// (fan1_input or pwm1; the driver gives none for APUs), then one with gpu_busy_percent, then the
// first. Every reading is missing with kNoGpuText when there is no amdgpu chip at all.
GpuReadings ReadAmdGpu(const std::vector<HwmonChip>& chips);

// The same as a source of its own, listing the chips under `root` on every read.
class CAmdGpuSource : public IGpuSource {
public:
    explicit CAmdGpuSource(std::filesystem::path root) : m_root(std::move(root)) {}
    GpuReadings Read() override { return ReadAmdGpu(ListHwmonChips(m_root)); }

private:
    std::filesystem::path m_root;
};

} // namespace linux_sensors
