/*
 * Runs the description as a live machine. The constructor gives each sensor, and the processor
 * temperature, a LiveValue with a period and a phase and takes the first reading; each Rescan
 * moves every value to the given time and widens its lowest and highest. The queries answer from
 * the description and these values, with bad indices giving -1, 0, null or nullopt, and the quirks
 * overriding the totals and readings. sensorValues_ mirrors description_.devices sensor for
 * sensor, which lets ReadSensor use one position for both.
 */
#include "simulated_machine.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace sensor_standin {
namespace {

// Values given the same period swing in step, as a load and the power it draws do. Each value
// without a period gets one of several and its own starting point, so that those do not all rise
// and fall together.
struct Swing {
    SimulatedValue value;
    double phase = 0.0;
};

// Example: serial 0 gets 20 s and phase 0, serial 1 gets 27 s and phase 0.618..., serial 2 gets 34
// s and phase 0.236..., and serial 6 comes back to 20 s with phase 0.708....
Swing SwingFor(SimulatedValue value, std::size_t serial)
{
    if (value.periodSeconds > 0.0)
        return {value, 0.0};
    value.periodSeconds = 20.0 + 7.0 * static_cast<double>(serial % 6);
    constexpr double kGoldenFraction = 0.6180339887498949;
    double whole = 0.0;
    return {value, std::modf(static_cast<double>(serial) * kGoldenFraction, &whole)};
}

bool InClass(const SensorDescription& sensor, std::int32_t sensorClass)
{
    return sensorClass == cpuidsdk::kAllSensorClasses || sensor.sensorClass == sensorClass;
}

}  // namespace

void SimulatedMachine::LiveValue::Start(double seconds)
{
    // All three start at the first reading, so minimum and maximum cover only times the machine
    // has seen.
    current = minimum = maximum = static_cast<float>(value.At(seconds, phase));
}

void SimulatedMachine::LiveValue::Update(double seconds)
{
    current = static_cast<float>(value.At(seconds, phase));
    minimum = std::min(minimum, current);
    maximum = std::max(maximum, current);
}

SimulatedMachine::SimulatedMachine(MachineDescription description, double seconds)
    : description_(std::move(description))
{
    // serial counts sensors across all devices in description order, and the processor temperature
    // takes the next one, so no two values without a period share a serial.
    std::size_t serial = 0;
    for (const DeviceDescription& device : description_.devices) {
        auto& values = sensorValues_.emplace_back();
        for (const SensorDescription& sensor : device.sensors) {
            const Swing swing = SwingFor(sensor.value, serial);
            LiveValue& live = values.emplace_back(LiveValue{swing.value, swing.phase});
            live.Start(seconds);
            ++serial;
        }
    }
    const Swing swing = SwingFor(description_.processorTemperature, serial);
    processorTemperature_ = LiveValue{swing.value, swing.phase};
    processorTemperature_.Start(seconds);
}

void SimulatedMachine::Rescan(double seconds)
{
    // Nothing is returned here; callers see the new values through later ReadSensor and
    // ProcessorTemperature calls.
    for (auto& values : sensorValues_)
        for (LiveValue& live : values)
            live.Update(seconds);
    processorTemperature_.Update(seconds);
}

const DeviceDescription* SimulatedMachine::Device(std::int32_t device) const
{
    // The negative check comes first so that the cast to size_t cannot turn -1 into a huge index.
    if (device < 0 || static_cast<std::size_t>(device) >= description_.devices.size())
        return nullptr;
    return &description_.devices[static_cast<std::size_t>(device)];
}

std::int32_t SimulatedMachine::DeviceTotal() const
{
    // With the quirk set the claimed total can differ from the devices Device accepts, e.g.
    // 2147483647 with one device.
    return description_.quirks.deviceTotal.value_or(static_cast<std::int32_t>(description_.devices.size()));
}

std::int32_t SimulatedMachine::DeviceKind(std::int32_t device) const
{
    const DeviceDescription* found = Device(device);
    return found ? found->deviceClass : -1;
}

const std::string* SimulatedMachine::DeviceLabel(std::int32_t device) const
{
    const DeviceDescription* found = Device(device);
    return found && found->label ? &*found->label : nullptr;
}

std::int32_t SimulatedMachine::SensorTotal(std::int32_t device, std::int32_t sensorClass) const
{
    // The quirk answers for any device and class, even an index with no device, as the tests check
    // with device 1000.
    if (description_.quirks.sensorTotal)
        return *description_.quirks.sensorTotal;
    const DeviceDescription* found = Device(device);
    if (!found)
        return 0;
    return static_cast<std::int32_t>(std::count_if(found->sensors.begin(), found->sensors.end(),
                                                   [&](const SensorDescription& s) { return InClass(s, sensorClass); }));
}

std::optional<std::size_t> SimulatedMachine::SensorPosition(std::int32_t device, std::int32_t sensor,
                                                            std::int32_t sensorClass) const
{
    const DeviceDescription* found = Device(device);
    if (!found || sensor < 0)
        return std::nullopt;
    // Example: with sensors temperature, clock, load, clock, asking for Clock 1 skips the
    // temperature and the load and returns position 3.
    std::int32_t seen = 0;
    for (std::size_t position = 0; position < found->sensors.size(); ++position) {
        if (!InClass(found->sensors[position], sensorClass))
            continue;
        if (seen == sensor)
            return position;
        ++seen;
    }
    // A sensor past the class's count, or a class with no sensor on the device, gives nullopt.
    return std::nullopt;
}

std::optional<SensorReading> SimulatedMachine::ReadSensor(std::int32_t device, std::int32_t sensor,
                                                          std::int32_t sensorClass) const
{
    const auto position = SensorPosition(device, sensor, sensorClass);
    if (!position)
        return std::nullopt;
    // SensorPosition has checked the device, so the cast and both lookups stay in range.
    const auto index = static_cast<std::size_t>(device);
    const LiveValue& live = sensorValues_[index][*position];
    const std::string& name = description_.devices[index].sensors[*position].name;
    // The forced reading replaces value, minimum and maximum alike; the name still comes from the
    // description.
    if (const auto forced = description_.quirks.everyReading)
        return SensorReading{name, *forced, *forced, *forced};
    return SensorReading{name, live.current, live.minimum, live.maximum};
}

float SimulatedMachine::ProcessorTemperature(std::int32_t processor) const
{
    // Any other index, negative included, reads 0.
    return processor == 0 ? processorTemperature_.current : 0.0f;
}

const std::string* SimulatedMachine::MemoryLabel(std::int32_t index) const
{
    return index == 0 && description_.memory.label ? &*description_.memory.label : nullptr;
}

}  // namespace sensor_standin
