/*
 * Finds the hwmon chips under a root folder, lists one chip's numbered inputs of a kind with their
 * labels, and reads an input in display units. ListHwmonChips gives the chips; ListInputs,
 * FindLabel and ReadInput then work on one chip, and ReadChosenSensor chains them for a sensor the
 * user named, or reads a named file directly. Every system path is joined to the root through
 * UnderRoot, so the whole tree can sit below a folder other than "/". A reading that cannot be had
 * comes back with its reason in missing rather than a value.
 */
#include "hardware/hwmon_linux.h"

#include <algorithm>
#include <system_error>

#include "hardware/sensor_files_linux.h"

namespace linux_sensors {

namespace {

// Factor from the kernel's integer to display units, keyed by the input's kind prefix; any kind
// not listed, fans among them, is taken as is.
double Scale(std::string_view kind)
{
    if (kind == "temp")
        return 1e-3; // millidegrees Celsius
    if (kind == "freq" || kind == "power")
        return 1e-6; // Hz to MHz, microwatts to watts
    return 1.0;      // fans: RPM
}

std::string Quoted(const std::string& text)
{
    return "\"" + text + "\"";
}

// A file named by absolute path: only a temperature is scaled (millidegrees to °C), so a chosen
// fan file is read as RPM.
SensorReading ReadChosenFile(const std::filesystem::path& root, const std::string& choice, SensorKind kind)
{
    SensorReading reading;
    const KernelNumber number = ReadKernelInteger(UnderRoot(root, choice));
    if (!number.value) {
        reading.missing = "the chosen sensor " + Quoted(choice) + ": " + number.error;
        return reading;
    }
    reading.value = static_cast<double>(*number.value) * (kind == SensorKind::Temperature ? 1e-3 : 1.0);
    reading.source = choice + " (chosen)";
    return reading;
}

} // namespace

std::vector<HwmonChip> ListHwmonChips(const std::filesystem::path& root)
{
    std::vector<HwmonChip> chips;
    // For each hwmonN the folder itself is tried first, then hwmonN/device; the first with a
    // non-blank name wins, and device is recorded as hwmonN/device either way.
    for (const auto& hwmon : NumberedEntries(UnderRoot(root, "/sys/class/hwmon"), "hwmon")) {
        for (const auto& dir : {hwmon, hwmon / "device"}) {
            const KernelText name = ReadKernelText(dir / "name");
            if (name.text && !Trim(*name.text).empty()) {
                chips.push_back({dir, hwmon / "device", std::string(Trim(*name.text))});
                break;
            }
        }
    }
    return chips;
}

std::vector<HwmonInput> ListInputs(const HwmonChip& chip, std::string_view kind, std::string_view attribute)
{
    std::string suffix = "_";
    suffix += attribute;
    std::vector<HwmonInput> inputs;
    std::error_code error;
    std::filesystem::directory_iterator entry(chip.dir, error);
    for (; !error && entry != std::filesystem::directory_iterator(); entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        // Keeps names of the form kind + digits + "_" + attribute; the length test demands at
        // least one character between them, so "temp_input" (10 = 4 + 6) is skipped while
        // "temp3_input" (11) passes with digits "3".
        if (name.size() <= kind.size() + suffix.size() || name.compare(0, kind.size(), kind) != 0 ||
            name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
            continue;
        const std::string_view digits =
            std::string_view(name).substr(kind.size(), name.size() - kind.size() - suffix.size());
        if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
            continue;
        const auto index = ParseInteger(digits);
        // Indexes above 9999 are dropped, which keeps the value well inside an int.
        if (!index || *index > 9999)
            continue;
        HwmonInput input{std::string(kind), static_cast<int>(*index), {}, entry->path()};
        const KernelText label = ReadKernelText(chip.dir / (input.Channel() + "_label"));
        if (label.text)
            input.label = std::string(Trim(*label.text));
        inputs.push_back(std::move(input));
    }
    // Sorting puts inputs in channel order whatever order the directory listed them in; a
    // directory error ends the listing early and keeps what was found.
    std::sort(inputs.begin(), inputs.end(), [](const HwmonInput& a, const HwmonInput& b) { return a.index < b.index; });
    return inputs;
}

// The pointer is into `inputs`, so it is valid only while that vector lives; the first match in
// channel order wins.
const HwmonInput* FindLabel(const std::vector<HwmonInput>& inputs, std::string_view label)
{
    for (const auto& input : inputs)
        if (EqualsIgnoringCase(input.label, label))
            return &input;
    return nullptr;
}

SensorReading ReadInput(const HwmonInput& input, const std::string& source)
{
    SensorReading reading;
    const KernelNumber number = ReadKernelInteger(input.file);
    if (number.value) {
        reading.value = static_cast<double>(*number.value) * Scale(input.kind);
        reading.source = source;
    } else {
        reading.missing = source + ": " + input.file.filename().string() + " " + number.error;
    }
    return reading;
}

SensorReading ReadChosenSensor(const std::filesystem::path& root, const std::vector<HwmonChip>& chips,
                               const std::string& choice, SensorKind kind)
{
    if (!choice.empty() && choice.front() == '/')
        return ReadChosenFile(root, choice, kind);

    SensorReading reading;
    // Chip names never hold a slash; a label may.
    const auto slash = choice.find('/');
    const std::string chipName = choice.substr(0, slash);
    const std::string label = slash == std::string::npos ? std::string() : std::string(Trim(choice.substr(slash + 1)));
    if (slash == std::string::npos || chipName.empty() || label.empty()) {
        reading.missing = "the chosen sensor " + Quoted(choice) + " is neither chip/label nor a file path";
        return reading;
    }
    const std::string_view kindName = kind == SensorKind::Temperature ? "temp" : "fan";
    for (const auto& chip : chips) {
        if (!EqualsIgnoringCase(chip.name, chipName))
            continue;
        const auto inputs = ListInputs(chip, kindName);
        const HwmonInput* input = FindLabel(inputs, label);
        // A label match takes precedence; only when none exists is the label compared with the
        // channel name, so "nct6798/fan2" finds fan2_input on a chip that labels nothing.
        for (const auto& candidate : inputs)
            if (!input && EqualsIgnoringCase(candidate.Channel(), label))
                input = &candidate;
        // Read while `inputs` is still in scope, since input points into it; a chip of the same
        // name without a match lets the loop try the next one.
        if (input)
            return ReadInput(*input, chip.name + " " + (input->label.empty() ? input->Channel() : input->label) +
                                         " (chosen)");
    }
    reading.missing = "the chosen sensor " + Quoted(choice) + " names no sensor";
    return reading;
}

} // namespace linux_sensors
