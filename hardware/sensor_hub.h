// The one way to the hardware: the sensor library, the inventory texts and the latest readings.
// The pages read the fields directly; the monitor worker alone refreshes and reads the readings.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "hardware/cpuidsdk.h"
#include "hardware/library_module.h"

class IBuiltInMachine;

// The sensor library's file, in the program's own folder.
constexpr const wchar_t* kSensorLibraryFileName = L"cpuidsdk.dll";

class CSensorHub {
public:
    // No machine has more devices than this; a library that counts more (or fewer than none) is
    // not trusted with the length of a loop. The stored count stays as the library gave it.
    static constexpr std::int32_t kMaxDevices = 256;

    CSensorHub() = default;
    ~CSensorHub();
    CSensorHub(const CSensorHub&) = delete;
    CSensorHub& operator=(const CSensorHub&) = delete;

    // Loads `folder` + `fileName` (folder ends with a separator; a full path only) and starts it.
    void LoadSensorLibrary(const std::wstring& folder, const std::wstring& fileName);
    // Loads `folder` + `fileName` as above; where that gives no library or one that finds no
    // device, the program's built-in source takes its place, over what `openMachine` gives (this
    // system's answers, or a test's; null: no built-in source).
    void LoadSensorSource(const std::wstring& folder, const std::wstring& fileName,
                          const std::function<std::unique_ptr<IBuiltInMachine>()>& openMachine);
    // The built-in source over this machine's answers (OpenBuiltInMachine, or a test's), on its
    // clock (a test's, or the steady clock).
    void StartBuiltInSource(std::unique_ptr<IBuiltInMachine> machine,
                            std::function<std::chrono::steady_clock::time_point()> now = std::chrono::steady_clock::now);
    bool UsesBuiltInSource() const { return m_bBuiltInSource; }
    // True for a field that the built-in source, in use, has no reading for: no sensor, or none that
    // answered lately. The window shows "--" and the field holds 0, which the display gets. Worker
    // thread, as the refreshes that decide it.
    bool NotMeasured(const SensorTriple& field) const { return m_bBuiltInSource && !m_measured.contains(&field); }
    // Binds and starts a library reached through its QueryInterface export (also how tests bring
    // a library table of their own).
    void StartSensorLibrary(cpuidsdk::QueryInterfaceFn queryInterface, const std::wstring& folder,
                            const std::wstring& fileName);
    // The one-time survey of the machine.
    void CollectInventory();
    // Rescans, then stores sensor 0 of this class of every device that has one.
    void RefreshReadings(std::int32_t sensorClass);
    // Shuts the library down and frees it; the destructor does it when nobody did before.
    void ShutDown();
    // Lets go of the source without calling into it again, for when a thread that was stopped by
    // force may have died inside it: the library stays loaded, the built-in source (NVML, PDH)
    // alive, both untouched until the process ends.
    void Abandon();

    void QueryMemory();
    void QueryOsVersion();
    bool QueryWmiDescriptions(const std::wstring& query);

    CLibraryModule m_hLibrary;
    std::unique_ptr<CPUIDSDK> m_pSdk;
    std::int32_t m_nDeviceCount = 0;

    std::wstring m_strMainboard;
    std::wstring m_strCpu;
    std::wstring m_strMemory;
    std::wstring m_strGpu;
    std::wstring m_strNetwork;
    std::wstring m_strSystem;
    std::vector<std::wstring> m_arrDrives;
    std::vector<std::wstring> m_arrSoundDevices;

    SensorTriple m_mainboardTemp;
    SensorTriple m_cpuTemp;
    SensorTriple m_memoryTemp;
    SensorTriple m_driveTemp;
    SensorTriple m_gpuTemp;
    SensorTriple m_mainboardFan; // shown as the CPU fan
    SensorTriple m_gpuFan;
    SensorTriple m_cpuClock;
    SensorTriple m_gpuClock;
    SensorTriple m_cpuLoad;
    SensorTriple m_gpuLoad;
    SensorTriple m_cpuPower;
    SensorTriple m_gpuPower;

private:
    bool m_bBuiltInSource = false;
    std::set<const SensorTriple*> m_measured; // the fields a refresh has stored into

    // How many devices a loop visits: the library's count, within 0 and kMaxDevices.
    std::int32_t DevicesToVisit() const;
    // The field for a pair of device class and sensor class, or null when the pair is not kept.
    SensorTriple* ReadingFor(std::int32_t deviceClass, std::int32_t sensorClass);
    // With no library every operation takes its default: an unbound table gives exactly those.
    const CPUIDSDK& Sdk() const;
};
