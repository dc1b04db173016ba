/*
 * Presents the machine as a fixed list of devices, each with the sensor classes it offers, to
 * callers that ask by device index and class. Every read goes through ReadNow: other monitoring
 * programs first, refreshed once per cycle when the processor's load is asked, then the source's
 * own readings through IBuiltInMachine. The last good value of each device and class is returned
 * when a read gives nothing. The time of its last answer decides whether it counts as fresh. The
 * latest processor load also feeds the ACPI zone judge.
 */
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

CBuiltInSource::CBuiltInSource(std::unique_ptr<IBuiltInMachine> machine, Now now)
    : m_machine(std::move(machine)), m_now(std::move(now))
{
    m_inventory = m_machine->ReadInventory();

    // The order of these pushes fixes the indices callers use: processor 0, graphics 1, mainboard
    // 2, and storage 3 only when a disk was named.
    m_devices.push_back({Processor, m_inventory.processor, {Load, Clock, Temperature, Power}});
    if (const std::optional<SystemTimes> times = m_machine->ReadSystemTimes())
        m_cpuTimes.Next(*times); // the first sample: the first cycle then has a load

    Device graphics{DisplayAdapter, m_inventory.graphics, {Temperature, Clock, FanSpeed, Power, Load}};
    if (m_machine->NvidiaGpu())
        if (const std::string name = m_machine->NvidiaGpuName(); !name.empty())
            graphics.label = Wide(name);
    m_devices.push_back(std::move(graphics));

    m_devices.push_back({Mainboard, m_inventory.board, {FanSpeed}}); // the CPU fan's header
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
    // Over all classes the total is at least 1, so a device with no classes, like the storage
    // drive, still counts one sensor; a single class counts 1 or 0.
    if (sensorClass == kAllSensorClasses)
        return std::max<std::int32_t>(1, static_cast<std::int32_t>(d->sensorClasses.size()));
    return std::ranges::find(d->sensorClasses, sensorClass) != d->sensorClasses.end() ? 1 : 0;
}

SensorTriple CBuiltInSource::SensorRead(std::int32_t device, std::int32_t sensorClass) const
{
    const Device* d = DeviceAt(device);
    if (!d || SensorTotal(device, sensorClass) == 0)
        return {};
    // operator[] makes a zero entry on the first read, so a pair that never answered reads 0;
    // Answered is what tells it apart.
    double& last = m_last[{device, sensorClass}];
    if (const std::optional<double> value = ReadNow(d->kind, sensorClass)) {
        last = *value;
        m_answeredAt[{device, sensorClass}] = m_now();
    }
    return {static_cast<float>(last), 0.0f, 0.0f};
}

bool CBuiltInSource::Answered(std::int32_t device, std::int32_t sensorClass) const
{
    const auto at = m_answeredAt.find({device, sensorClass});
    return at != m_answeredAt.end() && m_now() - at->second < kStaleAfter;
}

std::optional<double> CBuiltInSource::ReadNow(std::int32_t deviceKind, std::int32_t sensorClass) const
{
    // Each monitor cycle begins with the processor's load: the other programs are read then, once.
    if (deviceKind == Processor && sensorClass == kFirstClassOfACycle) {
        m_others.clear();
        for (IMachineReadingsSource* program : m_machine->OtherPrograms())
            m_others.push_back(program->Read());
    }
    if (const std::optional<double> value = FromOtherPrograms(deviceKind, sensorClass)) {
        // A load taken from another program is kept for the zone judge, just as an own reading
        // would be.
        if (deviceKind == Processor && sensorClass == Load)
            m_cpuLoad = value;
        return value;
    }
    return ReadOwn(deviceKind, sensorClass);
}

std::optional<double> CBuiltInSource::FromOtherPrograms(std::int32_t deviceKind, std::int32_t sensorClass) const
{
    // Programs are asked in OtherPrograms' order and the first one with a value wins; one without
    // a value for this class lets the next answer.
    for (const MachineReadings& readings : m_others) {
        const SensorReading* reading = nullptr;
        if (deviceKind == Processor) {
            switch (sensorClass) {
            case Temperature: reading = &readings.cpuTemp; break;
            case Clock: reading = &readings.cpuClock; break;
            case Load: reading = &readings.cpuLoad; break;
            case Power: reading = &readings.cpuPower; break;
            }
        } else if (deviceKind == Mainboard && sensorClass == FanSpeed) {
            reading = &readings.cpuFan;
        } else if (deviceKind == DisplayAdapter) {
            if (const std::optional<double> value = GpuValue(readings.gpu, sensorClass))
                return value;
        }
        if (reading && reading->value)
            return reading->value;
    }
    return std::nullopt;
}

std::optional<double> CBuiltInSource::ReadOwn(std::int32_t deviceKind, std::int32_t sensorClass) const
{
    if (deviceKind == Processor) {
        switch (sensorClass) {
        case Load: {
            const std::optional<SystemTimes> times = m_machine->ReadSystemTimes();
            // The constructor took the meter's first sample, so the first cycle already has a
            // load; a failed read of the system times clears the load the judge sees.
            m_cpuLoad = times ? m_cpuTimes.Next(*times) : std::nullopt;
            return m_cpuLoad;
        }
        case Clock: return m_machine->ReadCpuClockMhz();
        case Temperature: {
            if (m_acpiZone.Current() == CAcpiZoneJudge::Verdict::Fixed)
                return std::nullopt; // no more questions to WMI
            const std::optional<double> celsius = m_machine->ReadCpuTemperature();
            // The judge may hold back a plausible value while the zone has not moved; the caller
            // then keeps showing the last value in m_last.
            return celsius ? m_acpiZone.Judge(*celsius, m_cpuLoad, m_now()) : std::nullopt;
        }
        }
        return std::nullopt;
    }
    if (deviceKind != DisplayAdapter)
        return std::nullopt;
    IGpuSource* nvidia = m_machine->NvidiaGpu();
    // Without NVML only the load has a reading of the source's own.
    if (!nvidia)
        return sensorClass == Load ? m_machine->ReadGpuLoad() : std::nullopt;
    // The NVIDIA card is read once a cycle, at its load, and the other classes take their values
    // from that snapshot; the very first read fills it whatever class comes first.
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
