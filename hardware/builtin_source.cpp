#include "hardware/builtin_source.h"

#include <algorithm>

using namespace cpuidsdk;

namespace {

// Each monitor cycle reads load first: the graphics card's readings are taken then, once.
constexpr std::int32_t kFirstClassOfACycle = Load;

std::wstring Wide(const std::string& text)
{
    return {text.begin(), text.end()}; // NVML names its cards in ASCII
}

} // namespace

CBuiltInSource::CBuiltInSource(std::unique_ptr<IBuiltInMachine> machine) : m_machine(std::move(machine))
{
    m_inventory = m_machine->ReadInventory();

    Device processor{Processor, m_inventory.processor, {}};
    if (const std::optional<SystemTimes> times = m_machine->ReadSystemTimes()) {
        processor.sensorClasses.push_back(Load);
        m_cpuTimes.Next(*times); // the first sample: the first cycle then has a load
    }
    if (m_machine->ReadCpuClockMhz())
        processor.sensorClasses.push_back(Clock);
    if (m_machine->ReadCpuTemperature())
        processor.sensorClasses.push_back(Temperature);
    m_devices.push_back(std::move(processor));

    Device graphics{DisplayAdapter, m_inventory.graphics, {}};
    if (IGpuSource* nvidia = m_machine->NvidiaGpu()) {
        const GpuReadings readings = nvidia->Read();
        for (const std::int32_t sensorClass : {Temperature, Clock, FanSpeed, Power, Load})
            if (GpuValue(readings, sensorClass))
                graphics.sensorClasses.push_back(sensorClass);
        if (const std::string name = m_machine->NvidiaGpuName(); !name.empty())
            graphics.label = Wide(name);
    } else if (m_machine->ReadGpuLoad()) {
        graphics.sensorClasses.push_back(Load);
    }
    if (!graphics.label.empty() || !graphics.sensorClasses.empty())
        m_devices.push_back(std::move(graphics));

    if (!m_inventory.board.empty())
        m_devices.push_back({Mainboard, m_inventory.board, {}});
    if (!m_inventory.disk.empty())
        m_devices.push_back({StorageDrive, m_inventory.disk, {}});
}

const CBuiltInSource::Device* CBuiltInSource::DeviceAt(std::int32_t device) const
{
    if (device < 0 || static_cast<std::size_t>(device) >= m_devices.size())
        return nullptr;
    return &m_devices[static_cast<std::size_t>(device)];
}

std::int32_t CBuiltInSource::DeviceTotal() const
{
    return static_cast<std::int32_t>(m_devices.size());
}

std::int32_t CBuiltInSource::DeviceKind(std::int32_t device) const
{
    const Device* d = DeviceAt(device);
    return d ? d->kind : -1;
}

std::wstring CBuiltInSource::DeviceLabel(std::int32_t device) const
{
    const Device* d = DeviceAt(device);
    return d ? d->label : std::wstring();
}

std::int32_t CBuiltInSource::SensorTotal(std::int32_t device, std::int32_t sensorClass) const
{
    const Device* d = DeviceAt(device);
    if (!d)
        return 0;
    if (sensorClass == kAllSensorClasses)
        return std::max<std::int32_t>(1, static_cast<std::int32_t>(d->sensorClasses.size()));
    return std::ranges::find(d->sensorClasses, sensorClass) != d->sensorClasses.end() ? 1 : 0;
}

SensorTriple CBuiltInSource::SensorRead(std::int32_t device, std::int32_t sensorClass) const
{
    const Device* d = DeviceAt(device);
    if (!d || SensorTotal(device, sensorClass) == 0)
        return {};
    double& last = m_last[{device, sensorClass}];
    if (const std::optional<double> value = ReadNow(d->kind, sensorClass))
        last = *value;
    return {static_cast<float>(last), 0.0f, 0.0f};
}

std::optional<double> CBuiltInSource::ReadNow(std::int32_t deviceKind, std::int32_t sensorClass) const
{
    if (deviceKind == Processor) {
        switch (sensorClass) {
        case Load: {
            const std::optional<SystemTimes> times = m_machine->ReadSystemTimes();
            return times ? m_cpuTimes.Next(*times) : std::nullopt;
        }
        case Clock: return m_machine->ReadCpuClockMhz();
        case Temperature: return m_machine->ReadCpuTemperature();
        }
        return std::nullopt;
    }
    if (deviceKind != DisplayAdapter)
        return std::nullopt;
    IGpuSource* nvidia = m_machine->NvidiaGpu();
    if (!nvidia)
        return sensorClass == Load ? m_machine->ReadGpuLoad() : std::nullopt;
    if (!m_gpu || sensorClass == kFirstClassOfACycle)
        m_gpu = nvidia->Read();
    return GpuValue(*m_gpu, sensorClass);
}

std::optional<double> CBuiltInSource::GpuValue(const GpuReadings& readings, std::int32_t sensorClass)
{
    switch (sensorClass) {
    case Temperature: return readings.temp.value;
    case Clock: return readings.clock.value;
    case FanSpeed: return readings.fan.value; // RPM only: NVML's percentage never comes here
    case Power: return readings.power.value;
    case Load: return readings.load.value;
    }
    return std::nullopt;
}
