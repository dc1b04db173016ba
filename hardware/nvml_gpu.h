// An NVIDIA graphics card read through the NVIDIA Management Library, which comes with the driver
// and is loaded at run time: without the driver there is simply no such source.
#pragma once

#include <memory>
#include <string>

#include "hardware/library_module.h"
#include "hardware/nvml_api.h"
#include "hardware/sensor_reading.h"

class CNvmlGpu : public IGpuSource {
public:
    // NVML from the library at this full path, for its GPU number `index`. Null when the library
    // cannot be loaded, lacks an entry this needs, nvmlInit_v2 fails or there is no such GPU; the
    // reason then goes to *whyNot when given.
    static std::unique_ptr<CNvmlGpu> Load(const std::wstring& fullPath, std::string* whyNot = nullptr,
                                          unsigned int index = 0);
    // The driver's own library, found the way the dynamic linker finds it: libnvidia-ml.so.1 on
    // Linux (the unversioned name comes only with development packages). Each system defines it
    // (nvml_gpu_linux.cpp).
    static std::unique_ptr<CNvmlGpu> LoadInstalled(std::string* whyNot = nullptr, unsigned int index = 0);

    // Shuts NVML down, then frees the library.
    ~CNvmlGpu() override;
    CNvmlGpu(const CNvmlGpu&) = delete;
    CNvmlGpu& operator=(const CNvmlGpu&) = delete;

    // As NVML names the card, e.g. "NVIDIA GeForce RTX 3080"; "NVIDIA GPU" when it gives none.
    const std::string& Name() const { return m_name; }
    // Temperature (°C), graphics clock (MHz), fan (RPM), power (W) and load (GPU busy, %). The fan
    // is read only through nvmlDeviceGetFanSpeedRPM, of newer drivers: the older fan call gives a
    // percentage of the fan's top speed, which is no RPM. Each call that fails leaves its reading
    // missing with the call's error.
    GpuReadings Read() override;
    // True once a call answered that the GPU is lost or the driver not loaded (a driver reset): this
    // NVML will not answer again, a new one may.
    bool Lost() const { return m_lost; }

private:
    CNvmlGpu() = default;

    CLibraryModule m_module; // declared first: freed after the shutdown
    bool m_initialised = false;
    nvmlDevice_t m_device = nullptr;
    std::string m_name;
    bool m_lost = false;

    nvml::InitFn m_init = nullptr;
    nvml::ShutdownFn m_shutdown = nullptr;
    nvml::DeviceGetCountFn m_getCount = nullptr;
    nvml::DeviceGetHandleByIndexFn m_getHandleByIndex = nullptr;
    nvml::DeviceGetNameFn m_getName = nullptr;
    nvml::DeviceGetTemperatureFn m_getTemperature = nullptr;
    nvml::DeviceGetClockInfoFn m_getClockInfo = nullptr;
    nvml::DeviceGetPowerUsageFn m_getPowerUsage = nullptr;
    nvml::DeviceGetUtilizationRatesFn m_getUtilizationRates = nullptr;
    nvml::DeviceGetFanSpeedRPMFn m_getFanSpeedRPM = nullptr; // optional
};

// "not supported (3)": an NVML result for a reason text.
std::string NvmlResultText(nvmlReturn_t result);
