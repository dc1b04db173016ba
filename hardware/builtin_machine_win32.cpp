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
#include <vector>

#include "device/setupapi_text_win32.h"
#include "hardware/builtin_source.h"
#include "hardware/library_module.h"
#include "hardware/nvml_gpu.h"
#include "hardware/smbios_memory.h"
#include "hardware/system_queries.h"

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

std::wstring Trimmed(std::wstring text)
{
    const std::size_t first = text.find_first_not_of(L' ');
    const std::size_t last = text.find_last_not_of(L' ');
    return first == std::wstring::npos ? std::wstring() : text.substr(first, last - first + 1);
}

class CWindowsMachine final : public IBuiltInMachine {
public:
    CWindowsMachine()
        : m_nvidia(CNvmlGpu::LoadInstalled()),
          m_performance(m_clockQuery.Add(L"\\Processor Information(_Total)\\% Processor Performance")),
          m_frequency(m_clockQuery.Add(L"\\Processor Information(_Total)\\Processor Frequency")),
          m_gpuEngines(m_nvidia ? nullptr : m_gpuQuery.Add(L"\\GPU Engine(*engtype_3D)\\Utilization Percentage")),
          m_hasThermalZone(QueryAcpiThermalZoneTenthsKelvin().has_value())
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
        if (m_performance && m_frequency && m_clockQuery.Collect()) {
            const std::optional<double> performance = m_clockQuery.Value(m_performance);
            const std::optional<double> frequency = m_clockQuery.Value(m_frequency);
            if (performance && frequency && *frequency > 0)
                return ProcessorClockMhz(*performance, *frequency);
        }
        return PowerInformationClockMhz();
    }

    std::optional<double> ReadCpuTemperature() override
    {
        // No further WMI calls where the firmware has no thermal zone.
        if (!m_hasThermalZone)
            return std::nullopt;
        const std::optional<std::uint32_t> tenths = QueryAcpiThermalZoneTenthsKelvin();
        return tenths ? std::optional<double>(CelsiusOfTenthsKelvin(*tenths)) : std::nullopt;
    }

    IGpuSource* NvidiaGpu() override { return m_nvidia.get(); }
    std::string NvidiaGpuName() override { return m_nvidia ? m_nvidia->Name() : std::string(); }

    std::optional<double> ReadGpuLoad() override
    {
        if (!m_gpuEngines || !m_gpuQuery.Collect())
            return std::nullopt;
        const std::optional<double> sum = m_gpuQuery.Sum(m_gpuEngines);
        return sum ? std::optional<double>(std::min(*sum, 100.0)) : std::nullopt;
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
    std::unique_ptr<CNvmlGpu> m_nvidia;
    // One query each: a rate counter measures from one collection of its query to the next, once a
    // cycle each, which a collection for the other would cut short.
    CPdhQuery m_clockQuery;
    CPdhQuery m_gpuQuery;
    PDH_HCOUNTER m_performance;
    PDH_HCOUNTER m_frequency;
    PDH_HCOUNTER m_gpuEngines;
    bool m_hasThermalZone;
};

} // namespace

std::unique_ptr<IBuiltInMachine> OpenBuiltInMachine()
{
    return std::make_unique<CWindowsMachine>();
}
