/*
 * Binds the NVML entries of a loaded library at run time and reads one GPU's sensors through them.
 * Load resolves every required entry, initialises NVML, checks the index against the device count,
 * and takes the handle and name, reporting the first failure through whyNot; the fan RPM entry is
 * optional. Read fills each reading from its own call and turns failures into reasons. It marks
 * the object lost when NVML says the GPU or its driver is gone. The destructor shuts NVML down
 * only after initialisation succeeded.
 */
#include "hardware/nvml_gpu.h"

#include <array>
#include <utility>

namespace {

constexpr const char* kNoFanRpm = "the driver gives no fan RPM";

// Casts the module's symbol address to the entry's pointer type; false when the library does not
// export the name.
template <typename Fn>
bool Resolve(const CLibraryModule& module, const char* name, Fn& entry)
{
    entry = reinterpret_cast<Fn>(module.Symbol(name));
    return entry != nullptr;
}

// Keeps ASCII characters and replaces every other one with '?', so a path with non-ASCII letters
// still gives a readable message.
std::string Narrow(const std::wstring& text)
{
    std::string out;
    for (wchar_t c : text)
        out += c < 0x80 ? static_cast<char>(c) : '?';
    return out;
}

SensorReading Value(double value, const char* source)
{
    SensorReading reading;
    reading.value = value;
    reading.source = source;
    return reading;
}

// Leaves the value empty and records the call with NVML's result text, e.g.
// "nvmlDeviceGetPowerUsage failed: not supported (3)".
SensorReading Failed(const char* call, nvmlReturn_t result)
{
    SensorReading reading;
    reading.missing = std::string(call) + " failed: " + NvmlResultText(result);
    return reading;
}

} // namespace

// A known code gives its text and number, e.g. 15 gives "the GPU is lost (15)"; any other code
// gives "error 42" and the like.
std::string NvmlResultText(nvmlReturn_t result)
{
    static const std::array<std::pair<nvmlReturn_t, const char*>, 10> texts{{
        {nvml::kSuccess, "success"},
        {nvml::kErrorUninitialized, "not initialised"},
        {nvml::kErrorInvalidArgument, "invalid argument"},
        {nvml::kErrorNotSupported, "not supported"},
        {nvml::kErrorNoPermission, "no permission"},
        {nvml::kErrorNotFound, "not found"},
        {nvml::kErrorInsufficientSize, "buffer too small"},
        {nvml::kErrorDriverNotLoaded, "the NVIDIA driver is not loaded"},
        {nvml::kErrorGpuIsLost, "the GPU is lost"},
        {nvml::kErrorUnknown, "unknown error"},
    }};
    for (const auto& [code, text] : texts)
        if (code == result)
            return std::string(text) + " (" + std::to_string(result) + ")";
    return "error " + std::to_string(result);
}

std::unique_ptr<CNvmlGpu> CNvmlGpu::Load(const std::wstring& fullPath, std::string* whyNot, unsigned int index)
{
    std::string ignored;
    // Lets callers pass null for whyNot, while the code below writes reasons without checking.
    std::string& why = whyNot ? *whyNot : ignored;
    std::unique_ptr<CNvmlGpu> gpu(new CNvmlGpu);
    // The object owns the module, so every early return below frees the library along with it.
    if (!gpu->m_module.Load(fullPath)) {
        why = "cannot load " + Narrow(fullPath);
        return nullptr;
    }
    const CLibraryModule& module = gpu->m_module;
    // Entries are resolved in order and the first absent one is named; the ones after it are not
    // tried.
    const char* lacking = nullptr;
    if (!Resolve(module, nvml::kInit, gpu->m_init))
        lacking = nvml::kInit;
    else if (!Resolve(module, nvml::kShutdown, gpu->m_shutdown))
        lacking = nvml::kShutdown;
    else if (!Resolve(module, nvml::kDeviceGetCount, gpu->m_getCount))
        lacking = nvml::kDeviceGetCount;
    else if (!Resolve(module, nvml::kDeviceGetHandleByIndex, gpu->m_getHandleByIndex))
        lacking = nvml::kDeviceGetHandleByIndex;
    else if (!Resolve(module, nvml::kDeviceGetName, gpu->m_getName))
        lacking = nvml::kDeviceGetName;
    else if (!Resolve(module, nvml::kDeviceGetTemperature, gpu->m_getTemperature))
        lacking = nvml::kDeviceGetTemperature;
    else if (!Resolve(module, nvml::kDeviceGetClockInfo, gpu->m_getClockInfo))
        lacking = nvml::kDeviceGetClockInfo;
    else if (!Resolve(module, nvml::kDeviceGetPowerUsage, gpu->m_getPowerUsage))
        lacking = nvml::kDeviceGetPowerUsage;
    else if (!Resolve(module, nvml::kDeviceGetUtilizationRates, gpu->m_getUtilizationRates))
        lacking = nvml::kDeviceGetUtilizationRates;
    if (lacking) {
        why = Narrow(fullPath) + " has no " + lacking;
        return nullptr;
    }
    // Optional: when it is absent the pointer stays null and Read reports the fan as missing.
    Resolve(module, nvml::kDeviceGetFanSpeedRPM, gpu->m_getFanSpeedRPM);

    if (const nvmlReturn_t result = gpu->m_init(); result != nvml::kSuccess) {
        why = "nvmlInit_v2 failed: " + NvmlResultText(result);
        return nullptr;
    }
    gpu->m_initialised = true; // from here on the destructor shuts it down

    unsigned int count = 0;
    if (const nvmlReturn_t result = gpu->m_getCount(&count); result != nvml::kSuccess) {
        why = "nvmlDeviceGetCount_v2 failed: " + NvmlResultText(result);
        return nullptr;
    }
    // Also covers a count of zero: index 0 with count 0 gives "NVML finds no GPU", while index 2
    // with count 1 names both numbers.
    if (index >= count) {
        why = count == 0 ? "NVML finds no GPU"
                         : "no GPU " + std::to_string(index) + ": NVML finds " + std::to_string(count);
        return nullptr;
    }
    // A null handle is a failure even when the call reports success.
    if (const nvmlReturn_t result = gpu->m_getHandleByIndex(index, &gpu->m_device);
        result != nvml::kSuccess || !gpu->m_device) {
        why = "nvmlDeviceGetHandleByIndex_v2 failed: " + NvmlResultText(result);
        return nullptr;
    }

    std::array<char, nvml::kDeviceNameBufferSize> name{};
    if (gpu->m_getName(gpu->m_device, name.data(), static_cast<unsigned int>(name.size())) == nvml::kSuccess) {
        // Forces a terminator in case the driver filled the whole buffer.
        name.back() = '\0';
        gpu->m_name = name.data();
    }
    // A failed call or an empty name falls back to a generic one, so the stored name is never
    // empty.
    if (gpu->m_name.empty())
        gpu->m_name = "NVIDIA GPU";
    return gpu;
}

CNvmlGpu::~CNvmlGpu()
{
    if (m_initialised)
        m_shutdown();
}

GpuReadings CNvmlGpu::Read()
{
    GpuReadings readings;
    // Shared output of the unsigned-valued calls; each call's value is read only after that call
    // succeeds.
    unsigned int number = 0;
    // A call's failure; one that says the GPU or its driver is gone marks this NVML lost.
    auto failed = [this](const char* call, nvmlReturn_t result) {
        if (result == nvml::kErrorGpuIsLost || result == nvml::kErrorDriverNotLoaded)
            m_lost = true;
        return Failed(call, result);
    };

    if (const nvmlReturn_t result = m_getTemperature(m_device, nvml::kTemperatureGpu, &number); result == nvml::kSuccess)
        readings.temp = Value(number, "NVML GPU temperature");
    else
        readings.temp = failed("nvmlDeviceGetTemperature", result);

    if (const nvmlReturn_t result = m_getClockInfo(m_device, nvml::kClockGraphics, &number); result == nvml::kSuccess)
        readings.clock = Value(number, "NVML graphics clock");
    else
        readings.clock = failed("nvmlDeviceGetClockInfo", result);

    // Asks for fan 0 with version 1 of the info structure. A "not supported" result is reported
    // like an absent entry rather than as a failure, and does not mark the GPU lost.
    if (!m_getFanSpeedRPM) {
        readings.fan.missing = kNoFanRpm;
    } else {
        nvmlFanSpeedInfo_t fan{};
        fan.version = nvml::kFanSpeedInfoVersion1;
        fan.fan = 0;
        const nvmlReturn_t result = m_getFanSpeedRPM(m_device, &fan);
        if (result == nvml::kSuccess)
            readings.fan = Value(fan.speed, "NVML fan 0 speed");
        else if (result == nvml::kErrorNotSupported)
            readings.fan.missing = kNoFanRpm;
        else
            readings.fan = failed("nvmlDeviceGetFanSpeedRPM", result);
    }

    if (const nvmlReturn_t result = m_getPowerUsage(m_device, &number); result == nvml::kSuccess)
        readings.power = Value(number / 1000.0, "NVML power usage");
    else
        readings.power = failed("nvmlDeviceGetPowerUsage", result);

    nvmlUtilization_t utilization{};
    // Only the GPU busy percentage is used; the memory figure is dropped.
    if (const nvmlReturn_t result = m_getUtilizationRates(m_device, &utilization); result == nvml::kSuccess)
        readings.load = Value(utilization.gpu, "NVML GPU utilization");
    else
        readings.load = failed("nvmlDeviceGetUtilizationRates", result);
    return readings;
}
