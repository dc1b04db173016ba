/*
 * Turns the description text into a MachineDescription one line at a time. ParseMachineDescription
 * keeps the current section from the last bracketed header and passes each key = value line to
 * that section's reader. Library keys fill the omitted entries, the processor temperature and the
 * quirks; memory keys fill the single memory record; device keys fill the newest device, which
 * each [device] header appends. Blank, comment and malformed lines, and keys outside a known
 * section, are skipped, so any text yields a description.
 */
#include "machine_description.h"

#include "description_names.h"
#include "description_text.h"

#include <algorithm>
#include <limits>

namespace sensor_standin {
namespace {

// None is the state before any header and Unknown a header with another name; keys under either
// are dropped.
enum class Section { None, Library, Memory, Device, Unknown };

Section SectionFromName(std::string_view name)
{
    if (EqualsIgnoringCase(name, "library"))
        return Section::Library;
    if (EqualsIgnoringCase(name, "memory"))
        return Section::Memory;
    if (EqualsIgnoringCase(name, "device"))
        return Section::Device;
    return Section::Unknown;
}

// Declared ahead because ReadLibraryKey, defined first, uses it for every_reading.
std::optional<float> ParseReadingValue(std::string_view text);

void ReadLibraryKey(std::string_view key, std::string_view value, MachineDescription& machine)
{
    if (EqualsIgnoringCase(key, "omit")) {
        // Names that EntryFromName does not know are dropped; a name listed twice is stored twice,
        // which Omits does not mind.
        for (const std::string_view name : SplitList(value, ','))
            if (const auto entry = EntryFromName(name))
                machine.omittedEntries.push_back(*entry);
    } else if (EqualsIgnoringCase(key, "processor_temperature")) {
        // An unparsable temperature leaves the earlier value in place.
        if (const auto temperature = ParseSimulatedValue(value))
            machine.processorTemperature = *temperature;
    } else if (EqualsIgnoringCase(key, "device_total")) {
        // Stored as parsed, so a later line with an unparsable count clears a quirk set before it;
        // the same holds for sensor_total and every_reading.
        machine.quirks.deviceTotal = ParseInt32(value);
    } else if (EqualsIgnoringCase(key, "sensor_total")) {
        machine.quirks.sensorTotal = ParseInt32(value);
    } else if (EqualsIgnoringCase(key, "sensor_read")) {
        // Any other value turns the quirk off again.
        machine.quirks.sensorReadWritesNothing = EqualsIgnoringCase(value, "writes nothing");
    } else if (EqualsIgnoringCase(key, "every_reading")) {
        machine.quirks.everyReading = ParseReadingValue(value);
    }
}

// A number, or one of the values a broken library may answer: nan, inf, -inf.
std::optional<float> ParseReadingValue(std::string_view text)
{
    // The three words are matched, in any case, before the number parse; text that is neither
    // gives nullopt, which clears the quirk.
    if (EqualsIgnoringCase(text, "nan"))
        return std::numeric_limits<float>::quiet_NaN();
    if (EqualsIgnoringCase(text, "inf"))
        return std::numeric_limits<float>::infinity();
    if (EqualsIgnoringCase(text, "-inf"))
        return -std::numeric_limits<float>::infinity();
    if (const auto number = ParseNumber(text))
        return static_cast<float>(*number);
    return std::nullopt;
}

void ReadMemoryKey(std::string_view key, std::string_view value, MemoryDescription& memory)
{
    // Unparsable megabytes or kind keep the earlier value, -1 if none.
    if (EqualsIgnoringCase(key, "megabytes")) {
        if (const auto megabytes = ParseInt32(value))
            memory.megabytes = *megabytes;
    } else if (EqualsIgnoringCase(key, "kind")) {
        if (const auto kind = ParseInt32(value))
            memory.kind = *kind;
    } else if (EqualsIgnoringCase(key, "label")) {
        memory.label = std::string(value);
    }
}

// "<name>: <value>" or "<value>" alone; the value never holds a colon, so the last one splits.
std::optional<SensorDescription> ReadSensor(std::int32_t sensorClass, std::string_view text)
{
    // Example: Core #0: 3000..4000 every 20s gives the name Core #0 and the text after the colon
    // as value; A:B: 5 keeps A:B as the name.
    const auto colon = text.rfind(':');
    const std::string_view name = colon == std::string_view::npos ? std::string_view{} : Trim(text.substr(0, colon));
    const auto value = ParseSimulatedValue(colon == std::string_view::npos ? text : text.substr(colon + 1));
    // A value that does not parse drops the sensor, so it is neither counted nor readable.
    if (!value)
        return std::nullopt;
    // With no colon, or only spaces before it, the class's default name is used, as fan = 900
    // reads as Fan in the tests.
    return SensorDescription{sensorClass, std::string(name.empty() ? DefaultSensorName(sensorClass) : name), *value};
}

void ReadDeviceKey(std::string_view key, std::string_view value, DeviceDescription& device)
{
    // class and label are tried before sensor keys; an unknown class text keeps the previous
    // class, and a key that is no sensor class is ignored.
    if (EqualsIgnoringCase(key, "class")) {
        if (const auto deviceClass = DeviceClassFromText(value))
            device.deviceClass = *deviceClass;
    } else if (EqualsIgnoringCase(key, "label")) {
        device.label = std::string(value);
    } else if (const auto sensorClass = SensorClassFromKey(key)) {
        if (auto sensor = ReadSensor(*sensorClass, value))
            device.sensors.push_back(std::move(*sensor));
    }
}

}  // namespace

bool MachineDescription::Omits(cpuidsdk::Code entry) const
{
    return std::find(omittedEntries.begin(), omittedEntries.end(), entry) != omittedEntries.end();
}

MachineDescription ParseMachineDescription(std::string_view text)
{
    // A leading UTF-8 byte-order mark, as some editors write, is dropped so that the first header
    // or key still matches.
    constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
    if (text.starts_with(kUtf8Mark))
        text.remove_prefix(kUtf8Mark.size());

    MachineDescription machine;
    Section section = Section::None;
    while (!text.empty()) {
        // Lines end at a newline; the last line needs none.
        const auto end = text.find('\n');
        const std::string_view line = Trim(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);

        // Lines starting with # or ; are comments.
        if (line.empty() || line.starts_with('#') || line.starts_with(';'))
            continue;
        if (line.starts_with('[')) {
            // A header without its closing bracket is skipped and the previous section stays in
            // effect.
            if (!line.ends_with(']'))
                continue;
            section = SectionFromName(Trim(line.substr(1, line.size() - 2)));
            // Each [device] header starts a new device, so devices.back() exists whenever the
            // section is Device; repeated [library] or [memory] headers write into the same
            // record, later keys overwriting earlier ones.
            if (section == Section::Device)
                machine.devices.emplace_back();
            continue;
        }
        const auto equals = line.find('=');
        if (equals == std::string_view::npos)
            continue;
        const std::string_view key = Trim(line.substr(0, equals));
        const std::string_view value = Trim(line.substr(equals + 1));
        // A line such as = 5 has no key and is skipped; an empty value is kept and left to the
        // readers.
        if (key.empty())
            continue;

        switch (section) {
        case Section::Library: ReadLibraryKey(key, value, machine); break;
        case Section::Memory: ReadMemoryKey(key, value, machine.memory); break;
        case Section::Device: ReadDeviceKey(key, value, machine.devices.back()); break;
        case Section::None:
        case Section::Unknown: break;
        }
    }
    return machine;
}

}  // namespace sensor_standin
