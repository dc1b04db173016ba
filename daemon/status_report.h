// What `kx-dunvale status` prints: every sensor with its value and source (or why it is missing),
// the displays found and the machine's inventory, as text for people or as one JSON object.
#pragma once

#include <optional>
#include <string>
#include <vector>

struct StatusSensor {
    std::string key;  // JSON name, e.g. "cpu_temperature"
    std::string name; // e.g. "CPU temperature"
    std::string unit; // e.g. "°C"
    std::optional<double> value;
    std::string source;  // where the value came from
    std::string missing; // why there is no value
};

struct StatusDisplay {
    std::string kind;   // "serial" or "hid"
    std::string device; // a port path, or the USB identity
    bool answered = false;
    std::string state; // e.g. "answered the probe", "in use (...)", "not found"
};

struct StatusRow {
    std::string key;  // JSON name, e.g. "processor"
    std::string name; // e.g. "Processor"
    std::string value;
    std::string missing;
};

struct StatusReport {
    std::vector<StatusSensor> sensors;
    std::vector<StatusDisplay> displays;
    std::vector<StatusRow> inventory;
};

std::string StatusText(const StatusReport& report);
std::string DisplaysText(const std::vector<StatusDisplay>& displays); // the displays part alone
std::string StatusJson(const StatusReport& report);
// A reading as people read it: whole numbers for clocks, fans and power of 100 W and more, one
// decimal otherwise ("47.5 °C", "4650 MHz", "12.3 W").
std::string ReadingText(double value, const std::string& unit);
