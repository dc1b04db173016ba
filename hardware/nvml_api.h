// Our declarations of the part of the NVIDIA Management Library's public C API we use, for
// loading the library at run time (libnvidia-ml.so.1 on Linux, nvml.dll on Windows): the types,
// the constants and the entries' pointer types. Every entry returns an nvmlReturn_t.
#pragma once

extern "C" {

typedef int nvmlReturn_t;
typedef struct nvmlDevice_st* nvmlDevice_t; // opaque
typedef int nvmlTemperatureSensors_t;       // an enum in the C API: int-sized
typedef int nvmlClockType_t;                // likewise

typedef struct nvmlUtilization_st {
    unsigned int gpu;    // percent of the last sample period the GPU was busy
    unsigned int memory; // percent of it the memory was read or written
} nvmlUtilization_t;

// nvmlDeviceGetFanSpeedRPM's argument (version 1): `version` and `fan` in, `speed` out in RPM.
typedef struct nvmlFanSpeedInfo_st {
    unsigned int version;
    unsigned int fan;
    unsigned int speed;
} nvmlFanSpeedInfo_t;

} // extern "C"

namespace nvml {

constexpr nvmlReturn_t kSuccess = 0;
constexpr nvmlReturn_t kErrorUninitialized = 1;
constexpr nvmlReturn_t kErrorInvalidArgument = 2;
constexpr nvmlReturn_t kErrorNotSupported = 3;
constexpr nvmlReturn_t kErrorNoPermission = 4;
constexpr nvmlReturn_t kErrorNotFound = 6;
constexpr nvmlReturn_t kErrorInsufficientSize = 7;
constexpr nvmlReturn_t kErrorDriverNotLoaded = 9;
constexpr nvmlReturn_t kErrorGpuIsLost = 15;
constexpr nvmlReturn_t kErrorUnknown = 999;

constexpr nvmlTemperatureSensors_t kTemperatureGpu = 0;
constexpr nvmlClockType_t kClockGraphics = 0;
// The buffer nvmlDeviceGetName fills at most.
constexpr unsigned int kDeviceNameBufferSize = 96;
// A structure's version word: its size, and the version number in the top byte.
constexpr unsigned int kFanSpeedInfoVersion1 = static_cast<unsigned int>(sizeof(nvmlFanSpeedInfo_t)) | (1u << 24);

// The entries. The library exports nvmlInit_v2, nvmlDeviceGetCount_v2 and
// nvmlDeviceGetHandleByIndex_v2 under those names: the C header maps the plain names to them with
// macros, which a run-time lookup does not see.
using InitFn = nvmlReturn_t (*)();
using ShutdownFn = nvmlReturn_t (*)();
using DeviceGetCountFn = nvmlReturn_t (*)(unsigned int* deviceCount);
using DeviceGetHandleByIndexFn = nvmlReturn_t (*)(unsigned int index, nvmlDevice_t* device);
using DeviceGetNameFn = nvmlReturn_t (*)(nvmlDevice_t device, char* name, unsigned int length);
using DeviceGetTemperatureFn = nvmlReturn_t (*)(nvmlDevice_t device, nvmlTemperatureSensors_t sensor,
                                                unsigned int* celsius);
using DeviceGetClockInfoFn = nvmlReturn_t (*)(nvmlDevice_t device, nvmlClockType_t type, unsigned int* megahertz);
using DeviceGetPowerUsageFn = nvmlReturn_t (*)(nvmlDevice_t device, unsigned int* milliwatts);
using DeviceGetUtilizationRatesFn = nvmlReturn_t (*)(nvmlDevice_t device, nvmlUtilization_t* utilization);
// Newer drivers only.
using DeviceGetFanSpeedRPMFn = nvmlReturn_t (*)(nvmlDevice_t device, nvmlFanSpeedInfo_t* fanSpeed);

constexpr const char* kInit = "nvmlInit_v2";
constexpr const char* kShutdown = "nvmlShutdown";
constexpr const char* kDeviceGetCount = "nvmlDeviceGetCount_v2";
constexpr const char* kDeviceGetHandleByIndex = "nvmlDeviceGetHandleByIndex_v2";
constexpr const char* kDeviceGetName = "nvmlDeviceGetName";
constexpr const char* kDeviceGetTemperature = "nvmlDeviceGetTemperature";
constexpr const char* kDeviceGetClockInfo = "nvmlDeviceGetClockInfo";
constexpr const char* kDeviceGetPowerUsage = "nvmlDeviceGetPowerUsage";
constexpr const char* kDeviceGetUtilizationRates = "nvmlDeviceGetUtilizationRates";
constexpr const char* kDeviceGetFanSpeedRPM = "nvmlDeviceGetFanSpeedRPM";

} // namespace nvml
