// A stand-in of the NVIDIA management library (libnvidia-ml.so.1, nvml.dll) for tests; never shipped. It
// exports the entries our binding uses and gives fixed readings for its GPUs, all alike but for the
// temperature: each GPU after the first reads one degree more than the one before it (temp + index).
//
// Set before nvmlInit_v2, which reads them:
//   NVML_STANDIN_VALUES  comma-separated key=value pairs, any of
//       temp=64 clock=1905 fanrpm=1450 fanpercent=45 power=215.5 (W) load=87 count=1 (GPUs)
//       init=9 (what nvmlInit_v2 returns), tempresult=3 clockresult= fanrpmresult= powerresult=
//       loadresult= (what that reading's call returns instead of success), and name=... last: the
//       name takes the rest of the text, commas too.
//   NVML_STANDIN_NO_FAN_RPM=1  nvmlDeviceGetFanSpeedRPM answers "not supported", as a driver that
//       has the entry but no fan speed to give.
// Read again at every call, for a test that changes the driver under a running program:
//   NVML_STANDIN_VALUES_FILE  a file of the same pairs as NVML_STANDIN_VALUES, over them (missing or
//       empty: nothing changes); "tempresult=15" then plays a GPU lost in a driver reset.
// The build without nvmlDeviceGetFanSpeedRPM (NVML_STANDIN_WITHOUT_FAN_RPM) stands for drivers
// older than that entry. nvmlDeviceGetFanSpeed (a percentage) is there in both, as in every driver.
// nvmlStandinInitCount, of the stand-in alone, tells how many nvmlInit_v2 calls have had no
// nvmlShutdown yet.

#include <array>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <cstring>
#include <mutex>
#include <string>
#include <string_view>

#include "hardware/nvml_api.h"

#if defined(_WIN32)
#define STANDIN_EXPORT extern "C" __declspec(dllexport)
#else
#define STANDIN_EXPORT extern "C" __attribute__((visibility("default")))
#endif

namespace {

constexpr nvmlReturn_t kArgumentVersionMismatch = 25;
constexpr unsigned int kMostGpus = 4;

struct Values {
    unsigned int temp = 64;
    unsigned int clock = 1905;
    unsigned int fanRpm = 1450;
    unsigned int fanPercent = 45;
    unsigned int powerMilliwatts = 215500;
    unsigned int load = 87;
    unsigned int count = 1;
    nvmlReturn_t init = nvml::kSuccess;
    nvmlReturn_t tempResult = nvml::kSuccess;
    nvmlReturn_t clockResult = nvml::kSuccess;
    nvmlReturn_t fanRpmResult = nvml::kSuccess;
    nvmlReturn_t powerResult = nvml::kSuccess;
    nvmlReturn_t loadResult = nvml::kSuccess;
    std::string name = "NVIDIA GeForce RTX 3080";
};

struct Standin {
    std::mutex mutex;
    Values values;
    int initCount = 0;
    std::array<int, kMostGpus> devices{}; // their addresses are the handles
};

Standin& State()
{
    static Standin standin;
    return standin;
}

// Sets the values that `text` names (its pairs as NVML_STANDIN_VALUES has them).
void Apply(std::string_view rest, Values& values)
{
    while (!rest.empty()) {
        const std::size_t equals = rest.find('=');
        if (equals == std::string_view::npos)
            break;
        const std::string key(rest.substr(0, equals));
        rest.remove_prefix(equals + 1);
        if (key == "name") {
            values.name = std::string(rest);
            break;
        }
        const std::size_t comma = rest.find(',');
        const std::string value(rest.substr(0, comma));
        rest.remove_prefix(comma == std::string_view::npos ? rest.size() : comma + 1);
        const auto number = static_cast<unsigned int>(std::strtoul(value.c_str(), nullptr, 10));
        const auto result = static_cast<nvmlReturn_t>(std::strtol(value.c_str(), nullptr, 10));
        if (key == "temp")
            values.temp = number;
        else if (key == "clock")
            values.clock = number;
        else if (key == "fanrpm")
            values.fanRpm = number;
        else if (key == "fanpercent")
            values.fanPercent = number;
        else if (key == "power")
            values.powerMilliwatts = static_cast<unsigned int>(std::strtod(value.c_str(), nullptr) * 1000.0 + 0.5);
        else if (key == "load")
            values.load = number;
        else if (key == "count")
            values.count = number < kMostGpus ? number : kMostGpus;
        else if (key == "init")
            values.init = result;
        else if (key == "tempresult")
            values.tempResult = result;
        else if (key == "clockresult")
            values.clockResult = result;
        else if (key == "fanrpmresult")
            values.fanRpmResult = result;
        else if (key == "powerresult")
            values.powerResult = result;
        else if (key == "loadresult")
            values.loadResult = result;
    }
}

Values ReadValues()
{
    Values values;
    const char* text = std::getenv("NVML_STANDIN_VALUES");
    Apply(text ? text : "", values);
    if (const char* path = std::getenv("NVML_STANDIN_VALUES_FILE")) {
        std::ostringstream content;
        content << std::ifstream(path).rdbuf();
        std::string pairs = content.str();
        while (!pairs.empty() && (pairs.back() == '\n' || pairs.back() == '\r'))
            pairs.pop_back();
        Apply(pairs, values);
    }
    const char* noFanRpm = std::getenv("NVML_STANDIN_NO_FAN_RPM");
    if (noFanRpm && std::string_view(noFanRpm) == "1")
        values.fanRpmResult = nvml::kErrorNotSupported;
    return values;
}

// The check every device call makes first: initialised, and one of our handles (its index in `index`).
nvmlReturn_t CheckDevice(const Standin& standin, nvmlDevice_t device, unsigned int& index)
{
    if (standin.initCount == 0)
        return nvml::kErrorUninitialized;
    for (index = 0; index < standin.values.count; ++index)
        if (device == reinterpret_cast<nvmlDevice_t>(const_cast<int*>(&standin.devices[index])))
            return nvml::kSuccess;
    return nvml::kErrorInvalidArgument;
}

// Runs a device call: the checks, then `give` with that device's values under the lock.
template <typename Give>
nvmlReturn_t Answer(nvmlDevice_t device, void* out, Give give)
{
    Standin& standin = State();
    const std::lock_guard lock(standin.mutex);
    unsigned int index = 0;
    if (const nvmlReturn_t result = CheckDevice(standin, device, index); result != nvml::kSuccess)
        return result;
    if (!out)
        return nvml::kErrorInvalidArgument;
    Values values = std::getenv("NVML_STANDIN_VALUES_FILE") ? ReadValues() : standin.values;
    values.temp += index;
    return give(values);
}

} // namespace

STANDIN_EXPORT nvmlReturn_t nvmlInit_v2()
{
    Standin& standin = State();
    const std::lock_guard lock(standin.mutex);
    const Values values = ReadValues();
    if (values.init != nvml::kSuccess)
        return values.init;
    if (standin.initCount == 0)
        standin.values = values;
    ++standin.initCount;
    return nvml::kSuccess;
}

STANDIN_EXPORT nvmlReturn_t nvmlShutdown()
{
    Standin& standin = State();
    const std::lock_guard lock(standin.mutex);
    if (standin.initCount == 0)
        return nvml::kErrorUninitialized;
    --standin.initCount;
    return nvml::kSuccess;
}

STANDIN_EXPORT int nvmlStandinInitCount()
{
    Standin& standin = State();
    const std::lock_guard lock(standin.mutex);
    return standin.initCount;
}

STANDIN_EXPORT nvmlReturn_t nvmlDeviceGetCount_v2(unsigned int* deviceCount)
{
    Standin& standin = State();
    const std::lock_guard lock(standin.mutex);
    if (standin.initCount == 0)
        return nvml::kErrorUninitialized;
    if (!deviceCount)
        return nvml::kErrorInvalidArgument;
    *deviceCount = standin.values.count;
    return nvml::kSuccess;
}

STANDIN_EXPORT nvmlReturn_t nvmlDeviceGetHandleByIndex_v2(unsigned int index, nvmlDevice_t* device)
{
    Standin& standin = State();
    const std::lock_guard lock(standin.mutex);
    if (standin.initCount == 0)
        return nvml::kErrorUninitialized;
    if (!device || index >= standin.values.count)
        return nvml::kErrorInvalidArgument;
    *device = reinterpret_cast<nvmlDevice_t>(&standin.devices[index]);
    return nvml::kSuccess;
}

STANDIN_EXPORT nvmlReturn_t nvmlDeviceGetName(nvmlDevice_t device, char* name, unsigned int length)
{
    return Answer(device, name, [&](const Values& values) {
        if (values.name.size() + 1 > length)
            return nvml::kErrorInsufficientSize;
        std::memcpy(name, values.name.c_str(), values.name.size() + 1);
        return nvml::kSuccess;
    });
}

STANDIN_EXPORT nvmlReturn_t nvmlDeviceGetTemperature(nvmlDevice_t device, nvmlTemperatureSensors_t sensor,
                                                     unsigned int* celsius)
{
    return Answer(device, celsius, [&](const Values& values) {
        if (sensor != nvml::kTemperatureGpu)
            return nvml::kErrorInvalidArgument;
        if (values.tempResult == nvml::kSuccess)
            *celsius = values.temp;
        return values.tempResult;
    });
}

STANDIN_EXPORT nvmlReturn_t nvmlDeviceGetClockInfo(nvmlDevice_t device, nvmlClockType_t type, unsigned int* megahertz)
{
    return Answer(device, megahertz, [&](const Values& values) {
        if (values.clockResult != nvml::kSuccess)
            return values.clockResult;
        // Graphics; the other clocks (SM 1, memory 2, video 3) give values of their own.
        *megahertz = type == nvml::kClockGraphics ? values.clock : values.clock / 2 + 1;
        return nvml::kSuccess;
    });
}

STANDIN_EXPORT nvmlReturn_t nvmlDeviceGetPowerUsage(nvmlDevice_t device, unsigned int* milliwatts)
{
    return Answer(device, milliwatts, [&](const Values& values) {
        if (values.powerResult == nvml::kSuccess)
            *milliwatts = values.powerMilliwatts;
        return values.powerResult;
    });
}

STANDIN_EXPORT nvmlReturn_t nvmlDeviceGetUtilizationRates(nvmlDevice_t device, nvmlUtilization_t* utilization)
{
    return Answer(device, utilization, [&](const Values& values) {
        if (values.loadResult == nvml::kSuccess)
            *utilization = {values.load, values.load / 3};
        return values.loadResult;
    });
}

// The fan's speed as a percentage of its top speed: no RPM.
STANDIN_EXPORT nvmlReturn_t nvmlDeviceGetFanSpeed(nvmlDevice_t device, unsigned int* percent)
{
    return Answer(device, percent, [&](const Values& values) {
        *percent = values.fanPercent;
        return nvml::kSuccess;
    });
}

#if !defined(NVML_STANDIN_WITHOUT_FAN_RPM)
STANDIN_EXPORT nvmlReturn_t nvmlDeviceGetFanSpeedRPM(nvmlDevice_t device, nvmlFanSpeedInfo_t* fanSpeed)
{
    return Answer(device, fanSpeed, [&](const Values& values) {
        if (fanSpeed->version != nvml::kFanSpeedInfoVersion1)
            return kArgumentVersionMismatch;
        if (fanSpeed->fan != 0)
            return nvml::kErrorInvalidArgument; // one fan
        if (values.fanRpmResult == nvml::kSuccess)
            fanSpeed->speed = values.fanRpm;
        return values.fanRpmResult;
    });
}
#endif
