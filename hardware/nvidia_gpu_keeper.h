// NVIDIA's library for as long as it answers. It is looked for at the start, and again every 30 s
// while it is missing (a driver that comes up after the program) or after it lost its GPU (a driver
// reset: NVML then answers every call with "GPU is lost" or "driver not loaded"), and used as soon as
// it answers.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "hardware/nvml_gpu.h"

class CNvidiaGpuKeeper {
public:
    static constexpr std::chrono::seconds kLookAgainEvery{30};
    // How NVML is loaded: CNvmlGpu::LoadInstalled in the program; the reason goes to *whyNot.
    using Loader = std::function<std::unique_ptr<CNvmlGpu>(std::string* whyNot)>;

    explicit CNvidiaGpuKeeper(Loader load);

    // The GPU now, or null while there is none; looks for it first when that is due.
    CNvmlGpu* Current(std::chrono::steady_clock::time_point now = std::chrono::steady_clock::now());
    // Why there is none, as of the last look.
    const std::string& WhyNot() const { return m_whyNot; }

private:
    Loader m_load;
    std::unique_ptr<CNvmlGpu> m_gpu;
    std::string m_whyNot;
    std::chrono::steady_clock::time_point m_nextLook{};
};
