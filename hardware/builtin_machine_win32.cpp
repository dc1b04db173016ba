// The built-in source's questions to Windows: GetSystemTimes, the performance counters (PDH) for the
// clock and the graphics engines, the power information as the clock's fallback, ACPI's thermal
// zone through WMI, NVML, the registry, SetupAPI and the SMBIOS table. PDH and the power library
// are no KnownDLLs: they are loaded from the system folder by full path, never imported.
#include <windows.h>
// windows.h first: the headers below need its types.
#include <devguid.h>
#include <pdh.h>
#include <pdhmsg.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "device/setupapi_text_win32.h"
#include "hardware/builtin_source.h"
#include "hardware/hwinfo/hwinfo_source.h"
#include "hardware/lhm/lhm_source.h"
#include "hardware/library_module.h"
#include "hardware/nvidia_gpu_keeper.h"
#include "hardware/nvml_gpu.h"
#include "hardware/smbios_memory.h"
#include "hardware/system_queries.h"
#include "hardware/wmi_connection_win32.h"

namespace {

template <typename Fn>
Fn Entry(void* module, const char* name)
{
    return module ? reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(module), name)))
                  : nullptr;
}

// A PDH query of English counter paths (the localized paths differ by language), collected on demand.
class CPdhQuery {
public:
    CPdhQuery()
    {
        void* pdh = LoadSystemLibrary(L"pdh.dll");
        m_open = Entry<decltype(m_open)>(pdh, "PdhOpenQueryW");
        m_add = Entry<decltype(m_add)>(pdh, "PdhAddEnglishCounterW");
        m_collect = Entry<decltype(m_collect)>(pdh, "PdhCollectQueryData");
        m_value = Entry<decltype(m_value)>(pdh, "PdhGetFormattedCounterValue");
        m_array = Entry<decltype(m_array)>(pdh, "PdhGetFormattedCounterArrayW");
        m_close = Entry<decltype(m_close)>(pdh, "PdhCloseQuery");
        if (m_open && m_add && m_collect && m_value && m_array && m_close && m_open(nullptr, 0, &m_query) != ERROR_SUCCESS)
            m_query = nullptr;
    }
    ~CPdhQuery()
    {
        if (m_query)
            m_close(m_query);
    }
    CPdhQuery(const CPdhQuery&) = delete;
    CPdhQuery& operator=(const CPdhQuery&) = delete;

    // Null when the system has no such counter.
    PDH_HCOUNTER Add(const wchar_t* path)
    {
        PDH_HCOUNTER counter = nullptr;
        if (!m_query || m_add(m_query, path, 0, &counter) != ERROR_SUCCESS)
            return nullptr;
        m_collect(m_query); // rates need two samples: the first one now
        return counter;
    }
    bool Collect() { return m_query && m_collect(m_query) == ERROR_SUCCESS; }
    std::optional<double> Value(PDH_HCOUNTER counter) const
    {
        PDH_FMT_COUNTERVALUE value{};
        if (!counter || m_value(counter, PDH_FMT_DOUBLE | PDH_FMT_NOCAP100, nullptr, &value) != ERROR_SUCCESS ||
            value.CStatus != ERROR_SUCCESS)
            return std::nullopt;
        return value.doubleValue;
    }
    // The sum over a wildcard counter's instances.
    std::optional<double> Sum(PDH_HCOUNTER counter) const
    {
        DWORD bytes = 0, count = 0;
        if (!counter || m_array(counter, PDH_FMT_DOUBLE, &bytes, &count, nullptr) != static_cast<LONG>(PDH_MORE_DATA))
            return std::nullopt;
        std::vector<BYTE> buffer(bytes);
        auto* items = reinterpret_cast<PDH_FMT_COUNTERVALUE_ITEM_W*>(buffer.data());
        if (m_array(counter, PDH_FMT_DOUBLE, &bytes, &count, items) != ERROR_SUCCESS)
            return std::nullopt;
        double sum = 0;
        for (DWORD i = 0; i < count; ++i)
            if (items[i].FmtValue.CStatus == ERROR_SUCCESS)
                sum += items[i].FmtValue.doubleValue;
        return sum;
    }

private:
    PDH_HQUERY m_query = nullptr;
    PDH_STATUS(WINAPI* m_open)(LPCWSTR, DWORD_PTR, PDH_HQUERY*) = nullptr;
    PDH_STATUS(WINAPI* m_add)(PDH_HQUERY, LPCWSTR, DWORD_PTR, PDH_HCOUNTER*) = nullptr;
    PDH_STATUS(WINAPI* m_collect)(PDH_HQUERY) = nullptr;
    PDH_STATUS(WINAPI* m_value)(PDH_HCOUNTER, DWORD, LPDWORD, PPDH_FMT_COUNTERVALUE) = nullptr;
    PDH_STATUS(WINAPI* m_array)(PDH_HCOUNTER, DWORD, LPDWORD, LPDWORD, PPDH_FMT_COUNTERVALUE_ITEM_W) = nullptr;
    PDH_STATUS(WINAPI* m_close)(PDH_HQUERY) = nullptr;
};

std::uint64_t Ticks(const FILETIME& time)
{
    return static_cast<std::uint64_t>(time.dwHighDateTime) << 32 | time.dwLowDateTime;
}

// The fastest core's current clock from the power information, as the clock's fallback.
std::optional<double> PowerInformationClockMhz()
{
    // The layout of PROCESSOR_POWER_INFORMATION, which the SDK headers leave out.
    struct ProcessorPower {
        ULONG number, maxMhz, currentMhz, mhzLimit, maxIdleState, currentIdleState;
    };
    using CallNtPowerInformationFn = LONG(WINAPI*)(POWER_INFORMATION_LEVEL, PVOID, ULONG, PVOID, ULONG);
    const auto call = Entry<CallNtPowerInformationFn>(LoadSystemLibrary(L"powrprof.dll"), "CallNtPowerInformation");
    SYSTEM_INFO system{};
    GetSystemInfo(&system);
    std::vector<ProcessorPower> processors(std::max<DWORD>(1, system.dwNumberOfProcessors));
    const auto bytes = static_cast<ULONG>(processors.size() * sizeof(ProcessorPower));
    if (!call || call(ProcessorInformation, nullptr, 0, processors.data(), bytes) != 0)
        return std::nullopt;
    ULONG fastest = 0;
    for (const ProcessorPower& processor : processors)
        fastest = std::max(fastest, processor.currentMhz);
    return fastest > 0 ? std::optional<double>(fastest) : std::nullopt;
}

std::int32_t SmbiosMemoryKind()
{
    constexpr DWORD kRawSmbios = 0x52534D42; // 'RSMB'
    const UINT size = GetSystemFirmwareTable(kRawSmbios, 0, nullptr, 0);
    if (size == 0)
        return -1;
    std::vector<std::uint8_t> raw(size);
    if (GetSystemFirmwareTable(kRawSmbios, 0, raw.data(), size) != size)
        return -1;
    const std::span<const std::uint8_t> table = SmbiosStructuresOfRawTable(raw);
    for (const SmbiosMemoryDevice& device : ParseSmbiosMemoryDevices(table.data(), table.size()))
        if (const std::int32_t kind = MemoryKindOfSmbiosType(device.type); kind != -1)
            return kind;
    return -1;
}

// The first ACPI thermal zone's temperature (MSAcpi_ThermalZoneTemperature), in tenths of a kelvin;
// nothing when the class has no instance or the query fails.
std::optional<std::uint32_t> AcpiThermalZoneTenthsKelvin(CWmiConnection& rootWmi)
{
    std::optional<std::uint32_t> tenths;
    rootWmi.Query(L"SELECT CurrentTemperature FROM MSAcpi_ThermalZoneTemperature", [&tenths](IWbemClassObject* object) {
        VARIANT value;
        VariantInit(&value);
        if (!tenths && SUCCEEDED(object->Get(L"CurrentTemperature", 0, &value, nullptr, nullptr)) &&
            (value.vt == VT_I4 || value.vt == VT_UI4))
            tenths = value.vt == VT_I4 ? static_cast<std::uint32_t>(value.lVal) : value.ulVal;
        VariantClear(&value);
    });
    return tenths;
}

// A performance counter that the system may add later (its provider not started yet): looked for
// again every 30 s while it is missing.
class CLateCounter {
public:
    static constexpr std::chrono::seconds kLookAgainEvery{30};
    CLateCounter(CPdhQuery& query, const wchar_t* path) : m_query(query), m_path(path) { Look(); }
    PDH_HCOUNTER Get()
    {
        if (!m_counter && std::chrono::steady_clock::now() >= m_nextLook)
            Look();
        return m_counter;
    }

private:
    void Look()
    {
        m_counter = m_query.Add(m_path);
        m_nextLook = std::chrono::steady_clock::now() + kLookAgainEvery;
    }

    CPdhQuery& m_query;
    const wchar_t* m_path;
    PDH_HCOUNTER m_counter = nullptr;
    std::chrono::steady_clock::time_point m_nextLook;
};

std::wstring Trimmed(std::wstring text)
{
    const std::size_t first = text.find_first_not_of(L' ');
    const std::size_t last = text.find_last_not_of(L' ');
    return first == std::wstring::npos ? std::wstring() : text.substr(first, last - first + 1);
}

class CWindowsMachine final : public IBuiltInMachine {
public:
    // Nothing of WMI here (this runs before the tray icon): the zone's connection is made by the
    // first read, on the worker's thread, and kept there.
    explicit CWindowsMachine(const OtherProgramsWanted& wanted)
        : m_wanted(wanted),
          m_lhm(wanted.librehardwaremonitorPort),
          m_nvidia([](std::string* whyNot) { return CNvmlGpu::LoadInstalled(whyNot); }),
          m_performance(m_clockQuery, L"\\Processor Information(_Total)\\% Processor Performance"),
          m_frequency(m_clockQuery, L"\\Processor Information(_Total)\\Processor Frequency"),
          m_gpuEngines(m_gpuQuery, L"\\GPU Engine(*engtype_3D)\\Utilization Percentage")
    {
    }

    std::optional<SystemTimes> ReadSystemTimes() override
    {
        FILETIME idle, kernel, user;
        if (!GetSystemTimes(&idle, &kernel, &user))
            return std::nullopt;
        return SystemTimes{Ticks(idle), Ticks(kernel), Ticks(user)};
    }

    std::optional<double> ReadCpuClockMhz() override
    {
        const PDH_HCOUNTER performanceCounter = m_performance.Get();
        const PDH_HCOUNTER frequencyCounter = m_frequency.Get();
        if (performanceCounter && frequencyCounter && m_clockQuery.Collect()) {
            const std::optional<double> performance = m_clockQuery.Value(performanceCounter);
            const std::optional<double> frequency = m_clockQuery.Value(frequencyCounter);
            if (performance && frequency && *frequency > 0)
                return ProcessorClockMhz(*performance, *frequency);
        }
        return PowerInformationClockMhz();
    }

    std::optional<double> ReadCpuTemperature() override
    {
        // A firmware without a thermal zone answers with no instance: until a zone has answered, it
        // is asked again only every 30 s.
        const auto now = std::chrono::steady_clock::now();
        if (now < m_nextZoneLook)
            return std::nullopt;
        const std::optional<std::uint32_t> tenths = AcpiThermalZoneTenthsKelvin(m_rootWmi);
        if (!tenths) {
            if (!m_zoneAnswered)
                m_nextZoneLook = now + CWmiConnection::kLookAgainEvery;
            return std::nullopt;
        }
        m_zoneAnswered = true;
        return CelsiusOfTenthsKelvin(*tenths);
    }

    IGpuSource* NvidiaGpu() override { return m_nvidia.Current(); }
    std::string NvidiaGpuName() override
    {
        const CNvmlGpu* gpu = m_nvidia.Current();
        return gpu ? gpu->Name() : std::string();
    }

    std::optional<double> ReadGpuLoad() override
    {
        const PDH_HCOUNTER engines = m_gpuEngines.Get();
        if (!engines || !m_gpuQuery.Collect())
            return std::nullopt;
        const std::optional<double> sum = m_gpuQuery.Sum(engines);
        return sum ? std::optional<double>(std::min(*sum, 100.0)) : std::nullopt;
    }

    // HWiNFO first, then LibreHardwareMonitor, as the user left them.
    std::vector<IMachineReadingsSource*> OtherPrograms() override
    {
        std::vector<IMachineReadingsSource*> programs;
        if (m_wanted.hwinfo)
            programs.push_back(&m_hwinfo);
        if (m_wanted.librehardwaremonitor)
            programs.push_back(&m_lhm);
        return programs;
    }

    BuiltInInventory ReadInventory() override
    {
        BuiltInInventory inventory;
        inventory.processor =
            Trimmed(QueryMachineRegistryText(L"HARDWARE\\DESCRIPTION\\System\\CentralProcessor\\0", L"ProcessorNameString"));
        const wchar_t* bios = L"HARDWARE\\DESCRIPTION\\System\\BIOS";
        inventory.board = Trimmed(QueryMachineRegistryText(bios, L"BaseBoardManufacturer") + L" " +
                                  QueryMachineRegistryText(bios, L"BaseBoardProduct"));
        inventory.disk = FirstDeviceText(GUID_DEVCLASS_DISKDRIVE, SPDRP_FRIENDLYNAME);
        inventory.graphics = FirstDeviceText(GUID_DEVCLASS_DISPLAY, SPDRP_DEVICEDESC);
        // What is installed; GlobalMemoryStatusEx leaves out what the firmware keeps.
        ULONGLONG kilobytes = 0;
        if (GetPhysicallyInstalledSystemMemory(&kilobytes) && kilobytes > 0)
            inventory.memoryMegabytes = static_cast<std::int32_t>(std::min<ULONGLONG>(kilobytes / 1024, INT32_MAX));
        inventory.memoryKind = SmbiosMemoryKind();
        return inventory;
    }

private:
    OtherProgramsWanted m_wanted;
    CHwinfoSource m_hwinfo;
    CLhmSource m_lhm;
    CNvidiaGpuKeeper m_nvidia; // looked for again every 30 s while missing or lost
    // One query each: a rate counter measures from one collection of its query to the next, once a
    // cycle each, which a collection for the other would cut short.
    CPdhQuery m_clockQuery;
    CPdhQuery m_gpuQuery;
    CLateCounter m_performance;
    CLateCounter m_frequency;
    CLateCounter m_gpuEngines;
    CWmiConnection m_rootWmi{L"ROOT\\WMI"};
    std::chrono::steady_clock::time_point m_nextZoneLook{};
    bool m_zoneAnswered = false;
};

} // namespace

std::unique_ptr<IBuiltInMachine> OpenBuiltInMachine(const OtherProgramsWanted& wanted)
{
    return std::make_unique<CWindowsMachine>(wanted);
}
