// The kernel's hwmon chips (/sys/class/hwmon/hwmonN): each has a `name` (k10temp, coretemp,
// nct6798, amdgpu, ...) and numbered inputs such as temp3_input with an optional temp3_label.
// Sensors are found by chip name and label: the numbers differ between kernels and boards.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "hardware/sensor_reading.h"

namespace linux_sensors {

struct HwmonChip {
    std::filesystem::path dir;    // the folder holding name, temp1_input, ...
    std::filesystem::path device; // the device the chip belongs to (hwmonN/device)
    std::string name;
};

// One input of a chip: temp3_input with the text of temp3_label, fan2_input, power1_average, ...
struct HwmonInput {
    std::string kind; // "temp", "fan", "freq", "power"
    int index = 0;
    std::string label; // empty when the chip labels nothing
    std::filesystem::path file;
    std::string Channel() const { return kind + std::to_string(index); } // "temp3"
};

// Every chip with a readable name, in the order of their numbers. Old kernels kept the attributes
// in hwmonN/device rather than hwmonN; such a chip's dir is that folder.
std::vector<HwmonChip> ListHwmonChips(const std::filesystem::path& root);

// The chip's inputs of one kind, ordered by number; `attribute` is the file's ending ("input",
// "average").
std::vector<HwmonInput> ListInputs(const HwmonChip& chip, std::string_view kind, std::string_view attribute = "input");
// The input with this label (any case), or null.
const HwmonInput* FindLabel(const std::vector<HwmonInput>& inputs, std::string_view label);

// Reads one input in display units (temp millidegrees to °C, fan RPM, freq Hz to MHz, power µW
// to W), with `source` as its source or, when it cannot be read, in its reason.
SensorReading ReadInput(const HwmonInput& input, const std::string& source);

enum class SensorKind { Temperature, Fan };

// A sensor the user named in the settings instead of the heuristics: "chip/label" ("k10temp/Tccd1",
// "nct6798/CPU Fan"; "nct6798/fan2" for a chip that labels nothing) or an absolute path of a hwmon
// file, read under the root. One that names nothing is missing, and the reason quotes it.
SensorReading ReadChosenSensor(const std::filesystem::path& root, const std::vector<HwmonChip>& chips,
                               const std::string& choice, SensorKind kind);

} // namespace linux_sensors
