// The sensor hub over a sensor library that answers anything: any counts, device kinds, labels of
// any length with or without their terminator, any floats, and entries missing. The hub asks only
// for devices and sensors that exist (and no more than kMaxDevices devices a pass), passes the
// library its own instance, releases every text it is given, and shuts the library down once.
//
// Input: the device total (32-bit), a 16-bit mask of missing entries (bit k: the k-th code of
// kCodes), the processor temperature (float), the memory size and kind (32-bit), the memory label,
// the library folder (16-bit characters up to a zero one) and an extra sensor class (32-bit);
// then one record per device: kind and sensor total (32-bit), a byte of the sensor classes it has
// (bit k: kSensorClasses[k], bit 5: any other class), how its read answers (a byte, see
// CFuzzSensorLibrary::SensorRead), the value, aux1 and aux2 (floats) and its label. A label: a
// byte of flags (bit 0 none at all, bit 1 without terminator, bit 2 repeated to 4 KiB), its
// length and bytes. All numbers little-endian. Devices past the records repeat them.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "hardware/cpuidsdk_abi.h"
#include "hardware/library_text.h"
#include "hardware/sensor_hub.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

using namespace cpuidsdk;

constexpr Code kCodes[] = {
    Code::AllocHandle, Code::StartUp,     Code::PostStartUp,          Code::Rescan,          Code::DeviceTotal,
    Code::DeviceKind,  Code::DeviceLabel, Code::SensorTotal,          Code::SensorRead,      Code::ProcessorTemperature,
    Code::MemoryMegabytes, Code::MemoryKind, Code::MemoryLabel, Code::ShutDown, Code::FreeHandle,
};
constexpr std::int32_t kSensorClasses[] = {Temperature, FanSpeed, Power, Load, Clock};

struct CLabel {
    bool none = true;
    bool unterminated = false;
    std::string bytes;

    static CLabel Read(CFuzzInput& input)
    {
        CLabel label;
        const std::uint8_t flags = input.Byte();
        label.none = flags & 1;
        label.unterminated = flags & 2;
        label.bytes = input.Bytes(input.Byte());
        while ((flags & 4) && !label.bytes.empty() && label.bytes.size() < 4096)
            label.bytes += label.bytes;
        return label;
    }

    // Allocated as the library allocates its texts natively. One without a terminator is at least
    // as long as the binding may read.
    Text Make() const
    {
        if (none)
            return nullptr;
        if (!unterminated) {
            Text text = static_cast<Text>(std::malloc(bytes.size() + 1));
            std::memcpy(text, bytes.data(), bytes.size());
            text[bytes.size()] = '\0';
            return text;
        }
        const std::size_t length = std::max(bytes.size(), kLibraryTextBytes - 1);
        Text text = static_cast<Text>(std::malloc(length));
        std::memset(text, 'x', length);
        std::memcpy(text, bytes.data(), bytes.size());
        return text;
    }
};

struct CFuzzDevice {
    std::int32_t kind = 0;
    std::int32_t sensorTotal = 0;
    std::uint8_t classes = 0;
    std::uint8_t readMode = 0;
    float value = 0, aux1 = 0, aux2 = 0;
    CLabel label;
};

class CFuzzSensorLibrary {
public:
    std::int32_t deviceTotal = 0;
    std::uint16_t missing = 0;
    float processorTemperature = 0;
    std::int32_t memoryMegabytes = 0, memoryKind = 0;
    CLabel memoryLabel;
    std::vector<CFuzzDevice> devices;

    bool started = false; // AllocHandle gave the instance
    int shutDownCalls = 0;
    int freeHandleCalls = 0;
    int sensorTotalCalls = 0; // in the current pass

    static CFuzzSensorLibrary*& Current()
    {
        static CFuzzSensorLibrary* current = nullptr;
        return current;
    }

    bool Missing(Code code) const
    {
        for (std::size_t k = 0; k < std::size(kCodes); ++k)
            if (kCodes[k] == code)
                return missing & (1u << k);
        return true;
    }

    static void* QueryInterface(std::uint32_t code)
    {
        if (Lib().Missing(static_cast<Code>(code)))
            return nullptr;
        switch (static_cast<Code>(code)) {
        case Code::AllocHandle: return reinterpret_cast<void*>(&AllocHandle);
        case Code::StartUp: return reinterpret_cast<void*>(&StartUp);
        case Code::PostStartUp:
            return reinterpret_cast<void*>(+[](Instance instance, std::int32_t* out) -> std::int32_t {
                Check(instance);
                *out = 1;
                return 1;
            });
        case Code::Rescan: return reinterpret_cast<void*>(+[](Instance instance) { Check(instance); });
        case Code::DeviceTotal:
            return reinterpret_cast<void*>(+[](Instance instance) -> std::int32_t {
                Check(instance);
                return Lib().deviceTotal;
            });
        case Code::DeviceKind:
            return reinterpret_cast<void*>(+[](Instance instance, std::int32_t device) -> std::int32_t {
                return Device(instance, device).kind;
            });
        case Code::DeviceLabel:
            return reinterpret_cast<void*>(+[](Instance instance, std::int32_t device) -> Text {
                return Device(instance, device).label.Make();
            });
        case Code::SensorTotal:
            return reinterpret_cast<void*>(+[](Instance instance, std::int32_t device, std::int32_t sensorClass) {
                if (++Lib().sensorTotalCalls > CSensorHub::kMaxDevices)
                    FuzzFailure("more devices visited in one pass than any machine has");
                return SensorTotal(Device(instance, device), sensorClass);
            });
        case Code::SensorRead: return reinterpret_cast<void*>(&SensorRead);
        case Code::ProcessorTemperature:
            return reinterpret_cast<void*>(+[](Instance instance, std::int32_t) -> float {
                Check(instance);
                return Lib().processorTemperature;
            });
        case Code::MemoryMegabytes:
            return reinterpret_cast<void*>(+[](Instance instance) -> std::int32_t {
                Check(instance);
                return Lib().memoryMegabytes;
            });
        case Code::MemoryKind:
            return reinterpret_cast<void*>(+[](Instance instance) -> std::int32_t {
                Check(instance);
                return Lib().memoryKind;
            });
        case Code::MemoryLabel:
            return reinterpret_cast<void*>(+[](Instance instance, std::int32_t) -> Text {
                Check(instance);
                return Lib().memoryLabel.Make();
            });
        case Code::ShutDown:
            return reinterpret_cast<void*>(+[](Instance instance) {
                Check(instance);
                ++Lib().shutDownCalls;
            });
        case Code::FreeHandle:
            return reinterpret_cast<void*>(+[](Instance instance) {
                Check(instance, true);
                ++Lib().freeHandleCalls;
            });
        }
        return nullptr;
    }

private:
    static CFuzzSensorLibrary& Lib() { return *Current(); }

    // Every entry gets the instance AllocHandle made (none when AllocHandle is missing), and
    // nothing but FreeHandle comes after ShutDown.
    static void Check(Instance instance, bool freeing = false)
    {
        const Instance expected = Lib().started ? static_cast<Instance>(&Lib()) : nullptr;
        if (instance != expected)
            FuzzFailure("an entry called with another instance than the library's own");
        if (Lib().freeHandleCalls > 0 || (Lib().shutDownCalls > 0 && !freeing))
            FuzzFailure("an entry called after the library was shut down");
    }

    static const CFuzzDevice& Device(Instance instance, std::int32_t device)
    {
        Check(instance);
        if (device < 0 || device >= Lib().deviceTotal || device >= CSensorHub::kMaxDevices)
            FuzzFailure("a device asked for that the library did not count");
        static const CFuzzDevice kNone{-1, 0, 0, 0, 0, 0, 0, {}};
        const auto& devices = Lib().devices;
        return devices.empty() ? kNone : devices[static_cast<std::size_t>(device) % devices.size()];
    }

    static std::int32_t SensorTotal(const CFuzzDevice& device, std::int32_t sensorClass)
    {
        if (sensorClass == kAllSensorClasses)
            return device.sensorTotal;
        std::size_t bit = 5;
        for (std::size_t k = 0; k < std::size(kSensorClasses); ++k)
            if (kSensorClasses[k] == sensorClass)
                bit = k;
        return (device.classes & (1u << bit)) ? device.sensorTotal : 0;
    }

    static Instance AllocHandle()
    {
        Lib().started = true;
        return &Lib();
    }

    static std::int32_t StartUp(Instance instance, const char* folder, const char* fileName, std::int32_t,
                                std::int32_t* out1, std::int32_t* out2)
    {
        Check(instance);
        if (strnlen(folder, kLibraryPathBytes) == kLibraryPathBytes ||
            strnlen(fileName, kLibraryPathBytes) == kLibraryPathBytes)
            FuzzFailure("a path reaches the library without its terminator");
        *out1 = *out2 = 1;
        return 1;
    }

    // Read modes: 0 nothing read; 1 the reading with its name; 2 the reading without a name;
    // 3 the reading written but the call failing (and no name).
    static std::int32_t SensorRead(Instance instance, std::int32_t deviceIndex, std::int32_t sensor,
                                   std::int32_t sensorClass, std::int32_t* out1, Text* name, std::int32_t* out2,
                                   float* value, float* aux1, float* aux2)
    {
        const CFuzzDevice& device = Device(instance, deviceIndex);
        if (sensor < 0 || sensor >= SensorTotal(device, sensorClass))
            FuzzFailure("a sensor read that the library did not count");
        const int mode = device.readMode % 4;
        if (mode == 0)
            return 0;
        *out1 = *out2 = 0;
        *value = device.value;
        *aux1 = device.aux1;
        *aux2 = device.aux2;
        if (mode == 1)
            *name = device.label.Make();
        return mode == 3 ? 0 : 1;
    }
};

std::uint16_t U16(CFuzzInput& input)
{
    const std::uint8_t low = input.Byte();
    return static_cast<std::uint16_t>(low | input.Byte() << 8);
}

std::wstring WideText(CFuzzInput& input)
{
    std::wstring text;
    for (std::uint16_t c = U16(input); c != 0; c = U16(input))
        text += static_cast<wchar_t>(c);
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CFuzzInput input(data, size);
    CFuzzSensorLibrary library;
    library.deviceTotal = input.I32();
    library.missing = U16(input);
    library.processorTemperature = input.Float();
    library.memoryMegabytes = input.I32();
    library.memoryKind = input.I32();
    library.memoryLabel = CLabel::Read(input);
    const std::wstring folder = WideText(input);
    const std::int32_t extraClass = input.I32();
    while (!input.AtEnd()) {
        CFuzzDevice device;
        device.kind = input.I32();
        device.sensorTotal = input.I32();
        device.classes = input.Byte();
        device.readMode = input.Byte();
        device.value = input.Float();
        device.aux1 = input.Float();
        device.aux2 = input.Float();
        device.label = CLabel::Read(input);
        library.devices.push_back(device);
    }
    CFuzzSensorLibrary::Current() = &library;

    {
        CSensorHub hub;
        hub.StartSensorLibrary(&CFuzzSensorLibrary::QueryInterface, folder, L"cpuidsdk.so");
        library.sensorTotalCalls = 0;
        hub.CollectInventory();
        for (const std::wstring* label : {&hub.m_strCpu, &hub.m_strGpu, &hub.m_strMainboard})
            if (label->size() >= kLibraryTextBytes)
                FuzzFailure("a label longer than the binding keeps");
        for (const std::wstring& drive : hub.m_arrDrives)
            if (drive.size() >= kLibraryTextBytes)
                FuzzFailure("a label longer than the binding keeps");
        std::vector<std::int32_t> sensorClasses(std::begin(kSensorClasses), std::end(kSensorClasses));
        sensorClasses.push_back(extraClass);
        for (std::int32_t sensorClass : sensorClasses) {
            library.sensorTotalCalls = 0;
            hub.RefreshReadings(sensorClass);
        }
    }
    if (library.shutDownCalls != (library.Missing(Code::ShutDown) ? 0 : 1) ||
        library.freeHandleCalls != (library.Missing(Code::FreeHandle) ? 0 : 1))
        FuzzFailure("the library was not shut down and freed exactly once");
    CFuzzSensorLibrary::Current() = nullptr;
    return 0;
}
