/*
 * Keeps one CPUIDSDK pointer that is either the external sensor library's table or the built-in
 * source, and copies its answers into the public text and reading fields. LoadSensorSource tries
 * the library and falls back to the built-in source; CollectInventory fills the texts once;
 * RefreshReadings, once per sensor class, routes each device's reading through ReadingFor and
 * records in m_measured which fields got one. A source must be started before either call: without
 * one, Sdk() answers with defaults and RefreshReadings does nothing. ShutDown ends the source in
 * an orderly way, while Abandon leaves it loaded without calling into it again.
 */
#include "hardware/sensor_hub.h"

#include <algorithm>

#include "hardware/builtin_source.h"
#include "hardware/inventory_text.h"
#include "hardware/library_text.h"
#include "hardware/system_queries.h"

using namespace cpuidsdk;

CSensorHub::~CSensorHub()
{
    // After Abandon, m_pSdk is null, so no call goes into the source from here.
    ShutDown();
}

void CSensorHub::ShutDown()
{
    // The source is shut down and its handle freed before the table goes, and the table goes
    // before the module, so no entry outlives the library it points into; a second call finds the
    // pointer null.
    if (m_pSdk) {
        m_pSdk->ShutDown();
        m_pSdk->FreeHandle();
        m_pSdk.reset();
    }
    m_hLibrary.Free();
}

void CSensorHub::Abandon()
{
    // For the built-in source, m_pSdk owns a CBuiltInSource. Moving it into a list reached only
    // through a static pointer that is never deleted means its destructor never runs.
    if (m_bBuiltInSource) {
        // Destroying the built-in source would call what the worker may have died inside (NVML's
        // shutdown, PDH's close, FreeLibrary): it is kept, never to be called, for the process's life,
        // in a list that is not destroyed at its end either.
        static auto* const abandonedForGood = new std::vector<std::unique_ptr<CPUIDSDK>>;
        abandonedForGood->push_back(std::move(m_pSdk));
    }
    m_pSdk.reset(); // the library's: only our table of its entries, so nothing is called
    m_hLibrary.Leave();
}

void CSensorHub::LoadSensorLibrary(const std::wstring& folder, const std::wstring& fileName)
{
    // An empty name or a failed load leaves m_pSdk as it was, so a hub with no library keeps
    // answering from Sdk()'s defaults.
    if (fileName.empty() || !m_hLibrary.Load(folder + fileName))
        return;
    StartSensorLibrary(reinterpret_cast<QueryInterfaceFn>(m_hLibrary.Symbol(kQueryInterfaceExport)), folder,
                       fileName);
}

void CSensorHub::LoadSensorSource(const std::wstring& folder, const std::wstring& fileName,
                                  const std::function<std::unique_ptr<IBuiltInMachine>()>& openMachine)
{
    LoadSensorLibrary(folder, fileName);
    // DeviceTotal is asked through Sdk(), so a failed load counts as no device. If openMachine
    // gives null, a loaded library that found nothing stays in use.
    if (Sdk().DeviceTotal() > 0)
        return;
    if (std::unique_ptr<IBuiltInMachine> machine = openMachine())
        StartBuiltInSource(std::move(machine));
}

void CSensorHub::StartBuiltInSource(std::unique_ptr<IBuiltInMachine> machine,
                                    std::function<std::chrono::steady_clock::time_point()> now)
{
    // This also frees m_hLibrary, so the built-in source never leaves the library loaded beside
    // it.
    ShutDown(); // a library that found no device goes
    m_pSdk = std::make_unique<CBuiltInSource>(std::move(machine), std::move(now));
    m_bBuiltInSource = true;
}

void CSensorHub::StartSensorLibrary(QueryInterfaceFn queryInterface, const std::wstring& folder,
                                    const std::wstring& fileName)
{
    // The order of steps is kept: bind the table, allocate the handle, start with both names
    // through ToAnsi, post-start, then Rescan, so DeviceTotal is ready for CollectInventory.
    m_pSdk = std::make_unique<CPUIDSDK>();
    m_pSdk->Bind(queryInterface);
    m_pSdk->AllocHandle();
    m_pSdk->StartUp(ToAnsi(folder, kLibraryPathBytes), ToAnsi(fileName, kLibraryPathBytes));
    m_pSdk->PostStartUp();
    m_pSdk->Rescan();
}

const CPUIDSDK& CSensorHub::Sdk() const
{
    static const CPUIDSDK kAbsent;
    // A reference to one static table spares callers a null check; it lives until the process
    // ends.
    return m_pSdk ? *m_pSdk : kAbsent;
}

SensorTriple* CSensorHub::ReadingFor(std::int32_t deviceClass, std::int32_t sensorClass)
{
    // Any pair not listed, e.g. Memory with Clock, gives null, and RefreshReadings skips that
    // device.
    switch (deviceClass) {
    case Processor:
        switch (sensorClass) {
        case Temperature: return &m_cpuTemp;
        case Clock: return &m_cpuClock;
        case Load: return &m_cpuLoad;
        case Power: return &m_cpuPower;
        }
        return nullptr;
    case DisplayAdapter:
        switch (sensorClass) {
        case Temperature: return &m_gpuTemp;
        case FanSpeed: return &m_gpuFan;
        case Clock: return &m_gpuClock;
        case Load: return &m_gpuLoad;
        case Power: return &m_gpuPower;
        }
        return nullptr;
    case Mainboard:
        switch (sensorClass) {
        case Temperature: return &m_mainboardTemp;
        case FanSpeed: return &m_mainboardFan;
        }
        return nullptr;
    case Memory: return sensorClass == Temperature ? &m_memoryTemp : nullptr;
    case StorageDrive: return sensorClass == Temperature ? &m_driveTemp : nullptr;
    }
    return nullptr;
}

std::int32_t CSensorHub::DevicesToVisit() const
{
    // Worked: a count of -5 visits 0 devices, 1000 visits 256.
    return std::clamp(m_nDeviceCount, std::int32_t{0}, kMaxDevices);
}

void CSensorHub::RefreshReadings(std::int32_t sensorClass)
{
    if (!m_pSdk)
        return;
    m_pSdk->Rescan();
    // Devices in index order, each over the one before: the last device of a class wins.
    const std::int32_t devices = DevicesToVisit();
    for (std::int32_t device = 0; device < devices; ++device) {
        // A device without a sensor of this class leaves the field as an earlier device set it.
        if (m_pSdk->SensorTotal(device, sensorClass) <= 0)
            continue;
        const SensorTriple reading = m_pSdk->SensorRead(device, sensorClass);
        const std::int32_t deviceClass = m_pSdk->DeviceKind(device);
        SensorTriple* field = ReadingFor(deviceClass, sensorClass);
        if (!field)
            continue;
        // A sensor that did not answer clears the field and drops it from m_measured, so
        // NotMeasured turns true for it.
        if (!m_pSdk->Answered(device, sensorClass)) {
            *field = {}; // the display gets 0, as for a reading nothing measures
            m_measured.erase(field);
            continue;
        }
        *field = reading;
        m_measured.insert(field);
        // Only a processor temperature of exactly 0 is replaced, by ProcessorTemperature; other
        // zeros stay.
        if (deviceClass == Processor && sensorClass == Temperature && field->value == 0.0f)
            field->value = m_pSdk->ProcessorTemperature();
    }
}

void CSensorHub::CollectInventory()
{
    const CPUIDSDK& sdk = Sdk();
    m_nDeviceCount = sdk.DeviceTotal();
    const std::int32_t devices = DevicesToVisit();
    for (std::int32_t device = 0; device < devices; ++device) {
        // A device without any sensor is not part of the inventory.
        if (sdk.SensorTotal(device, kAllSensorClasses) <= 0)
            continue;
        const std::int32_t deviceClass = sdk.DeviceKind(device);
        std::wstring label = sdk.DeviceLabel(device);
        // Later devices overwrite the single labels, and drives accumulate; m_arrDrives is not
        // cleared, so a second call lists each drive again.
        switch (deviceClass) {
        case StorageDrive: m_arrDrives.push_back(std::move(label)); break;
        case Processor: m_strCpu = std::move(label); break;
        case DisplayAdapter: m_strGpu = std::move(label); break;
        case Mainboard: m_strMainboard = std::move(label); break;
        case Memory: m_strMemory = std::move(label); break;
        }
    }
    // Must follow the loop: it replaces the Memory device's label with the summary text.
    QueryMemory();
    m_strNetwork = QueryFirstAdapterDescription();
    QueryOsVersion();
    QueryWmiDescriptions(L"SELECT * FROM Win32_SoundDevice");
}

void CSensorHub::QueryMemory()
{
    const CPUIDSDK& sdk = Sdk();
    const std::int32_t megabytes = sdk.MemoryMegabytes();
    const std::int32_t kind = sdk.MemoryKind();
    // With no source these are the absent table's defaults, which MemoryText receives as they are.
    m_strMemory = MemoryText(sdk.MemoryLabel(), megabytes, kind);
}

void CSensorHub::QueryOsVersion()
{
    const OsVersionValues values = QueryOsVersionValues();
    m_strSystem = OsVersionText(values.productName, values.displayVersion, values.currentBuild);
}

bool CSensorHub::QueryWmiDescriptions(const std::wstring& query)
{
    // Qualified with :: so that it reaches the free function of the same name and not this member.
    return ::QueryWmiDescriptions(query, m_arrSoundDevices);
}
