#include "hardware/nvidia_gpu_keeper.h"

CNvidiaGpuKeeper::CNvidiaGpuKeeper(Loader load) : m_load(std::move(load)) {}

CNvmlGpu* CNvidiaGpuKeeper::Current(std::chrono::steady_clock::time_point now)
{
    if (m_gpu && m_gpu->Lost()) {
        m_gpu.reset(); // shuts NVML down and frees the library, so that the next look starts afresh
        m_whyNot = "the NVIDIA GPU was lost (a driver reset?)";
        m_nextLook = now + kLookAgainEvery;
    }
    if (!m_gpu && now >= m_nextLook) {
        std::string why;
        m_gpu = m_load(&why);
        if (!m_gpu) {
            m_whyNot = why.empty() ? "no NVIDIA GPU" : why;
            m_nextLook = now + kLookAgainEvery;
        }
    }
    return m_gpu.get();
}
