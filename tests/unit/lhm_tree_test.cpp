// LibreHardwareMonitor's data.json over hand-made trees: the sensors with their hardware, values in
// either decimal notation, and every answer that is not its tree refused; then the choice of the
// display's readings by hardware, type and name.
#include <gtest/gtest.h>

#include <string>

#include "hardware/lhm/lhm_choice.h"
#include "hardware/lhm/lhm_tree.h"

namespace {

// Builds one sensor node with the fields the server writes. Min, Max and the display strings are
// left empty, so only SensorId, Type, Text and RawValue carry data, and its children are always
// empty.
std::string Sensor(const std::string& id, const std::string& type, const std::string& name, const std::string& raw)
{
    return R"({"id":9,"Text":")" + name + R"(","Min":"","Value":"","Max":"","ImageURL":"","SensorId":")" + id +
           R"(","Type":")" + type + R"(","RawMin":"","RawValue":")" + raw + R"(","RawMax":"","Children":[]})";
}
// A group node has neither HardwareId nor SensorId, so the sensors under it keep the hardware of
// the node above.
std::string Group(const std::string& text, const std::string& children)
{
    return R"({"id":5,"Text":")" + text + R"(","Children":[)" + children + "]}";
}
// A HardwareId node sets the hardware for every sensor below it until a nested hardware node
// replaces it.
std::string Hardware(const std::string& id, const std::string& text, const std::string& children)
{
    return R"({"id":3,"Text":")" + text + R"(","HardwareId":")" + id + R"(","Children":[)" + children + "]}";
}
std::string Tree(const std::string& hardware)
{
    // Wraps the hardware in the root "Sensor" node and a machine-name node, two levels that carry
    // no ids.
    return R"({"id":0,"Text":"Sensor","Children":[{"id":1,"Text":"DESKTOP-1","Children":[)" + hardware + "]}]}";
}

// A desktop as LibreHardwareMonitor shows it on a German system (comma decimals).
std::string GermanDesktop()
{
    const std::string cpu = Hardware(
        "/amdcpu/0", "AMD Ryzen 7 5800X",
        Group("Temperatures", Sensor("/amdcpu/0/temperature/2", "Temperature", "Core (Tctl/Tdie)", "63,4 °C")) + "," +
            Group("Clocks", Sensor("/amdcpu/0/clock/1", "Clock", "Core #1", "4391,7 MHz")) + "," +
            Group("Load", Sensor("/amdcpu/0/load/0", "Load", "CPU Total", "12,5 %")) + "," +
            Group("Powers", Sensor("/amdcpu/0/power/0", "Power", "Package", "71,2 W")));
    // The fans sit under a chip nested inside the board. Each fan should therefore take the chip's
    // id.
    const std::string board =
        Hardware("/motherboard", "ASUS TUF GAMING B550-PLUS",
                 Hardware("/lpc/nct6798d", "Nuvoton NCT6798D",
                          Group("Fans", Sensor("/lpc/nct6798d/fan/0", "Fan", "Fan #1", "800 RPM") + "," +
                                            Sensor("/lpc/nct6798d/fan/1", "Fan", "CPU Fan", "1234 RPM"))));
    const std::string gpu = Hardware(
        "/gpu-nvidia/0", "NVIDIA GeForce RTX 3080",
        Group("Temperatures", Sensor("/gpu-nvidia/0/temperature/0", "Temperature", "GPU Core", "55 °C")) + "," +
            Group("Load", Sensor("/gpu-nvidia/0/load/0", "Load", "GPU Core", "87 %")) + "," +
            Group("Powers", Sensor("/gpu-nvidia/0/power/0", "Power", "GPU Package", "215,5 W")) + "," +
            Group("Fans", Sensor("/gpu-nvidia/0/fan/1", "Fan", "GPU Fan 1", "1450 RPM")));
    // This gives ten sensors in document order: 0–3 are the CPU's, 4–5 the chip's fans (5 is "CPU
    // Fan"), and 6–9 the GPU's.
    return Tree(cpu + "," + board + "," + gpu);
}

TEST(LhmTree, SensorsWithTheirHardwareAndValuesInEitherNotation)
{
    const LhmSnapshot snapshot = ReadLhmTree(GermanDesktop());
    ASSERT_EQ(snapshot.whyNot, "");
    ASSERT_EQ(snapshot.sensors.size(), 10u);
    EXPECT_EQ(snapshot.sensors[0].hardwareId, "/amdcpu/0");
    EXPECT_DOUBLE_EQ(snapshot.sensors[0].value, 63.4);
    EXPECT_EQ(snapshot.sensors[5].hardwareId, "/lpc/nct6798d") << "the chip's id, not the board's";

    const MachineReadings chosen = ChooseLhmReadings(snapshot);
    EXPECT_DOUBLE_EQ(*chosen.cpuTemp.value, 63.4);
    // The label comes from the chosen sensor's name, not from its hardware's name.
    EXPECT_EQ(chosen.cpuTemp.source, "LibreHardwareMonitor: Core (Tctl/Tdie)");
    EXPECT_DOUBLE_EQ(*chosen.cpuClock.value, 4391.7);
    EXPECT_DOUBLE_EQ(*chosen.cpuLoad.value, 12.5);
    EXPECT_DOUBLE_EQ(*chosen.cpuPower.value, 71.2);
    // Two fans sit on the chip. The one whose name mentions the CPU is taken even though it comes
    // second.
    EXPECT_DOUBLE_EQ(*chosen.cpuFan.value, 1234.0) << "the header named for the CPU, not Fan #1";
    EXPECT_DOUBLE_EQ(*chosen.gpu.temp.value, 55.0);
    EXPECT_DOUBLE_EQ(*chosen.gpu.load.value, 87.0);
    EXPECT_DOUBLE_EQ(*chosen.gpu.power.value, 215.5);
    // The GPU has no Clock sensor, so the reading stays empty and carries a reason instead.
    EXPECT_FALSE(chosen.gpu.clock.value);
    EXPECT_EQ(chosen.gpu.clock.missing, "LibreHardwareMonitor has no GPU clock");
    EXPECT_EQ(chosen.gpu.fan.missing, "LibreHardwareMonitor has no GPU fan");
}

// Raw values are parsed from their leading number. Either a dot or a comma is accepted as the
// decimal mark, leading spaces and a trailing unit are allowed, and a minus sign is kept. Text
// with no digits, a lone sign or a lone comma, NaN, and a value too large for a double all give
// nullopt.
TEST(LhmTree, NumbersAsTheServerWritesThem)
{
    const struct {
        std::string text;
        std::optional<double> value;
    } cases[] = {
        {"45.3 °C", 45.3}, {"45,3 °C", 45.3}, {"-1,5 V", -1.5}, {"1234 RPM", 1234.0}, {"  7 %", 7.0},
        {"0,25", 0.25},    {"", std::nullopt}, {"°C", std::nullopt}, {"-", std::nullopt}, {",", std::nullopt},
        {"NaN", std::nullopt}, {std::string(400, '9'), std::nullopt}, // past what a double holds
    };
    for (const auto& c : cases) {
        const std::optional<double> value = ParseLhmNumber(c.text);
        // The presence check must pass before the value is dereferenced below.
        ASSERT_EQ(value.has_value(), c.value.has_value()) << c.text;
        if (c.value) {
            EXPECT_NEAR(*value, *c.value, 1e-9) << c.text;
        }
    }
}

TEST(LhmTree, AnswersThatAreNotItsTreeAreRefused)
{
    const char* const kNotTree = "the answer on LibreHardwareMonitor's port is not its sensor tree";
    // Each row is a body that must give no sensors. Deep nesting has its own reason, so depth is
    // refused by a limit rather than by recursing 100000 levels. One byte past lhm::kLargestAnswer
    // is refused on size alone.
    const struct {
        const char* name;
        std::string body;
        std::string why;
    } cases[] = {
        {"empty", "", kNotTree},
        {"a web page", "<html><body>It works!</body></html>", kNotTree},
        {"cut short", GermanDesktop().substr(0, 300), kNotTree},
        {"an array", "[1,2,3]", kNotTree},
        {"deep nesting", std::string(100000, '[') + std::string(100000, ']'),
         "the answer on LibreHardwareMonitor's port is nested deeper than its tree"},
        {"1 MiB of garbage", std::string(lhm::kLargestAnswer + 1, 'x'),
         "the answer on LibreHardwareMonitor's port is larger than 1 MiB"},
    };
    // The refusal reason must also reach the chosen readings, so a display shows why each reading
    // is missing.
    for (const auto& c : cases) {
        const LhmSnapshot snapshot = ReadLhmTree(c.body);
        EXPECT_TRUE(snapshot.sensors.empty()) << c.name;
        EXPECT_EQ(snapshot.whyNot, c.why) << c.name;
        EXPECT_EQ(ChooseLhmReadings(snapshot).cpuTemp.missing, c.why) << c.name;
    }
    // Nodes of the wrong shape are passed over, not trusted: a sensor without a type or a value, a
    // value that is no number, children that are not a list, brackets inside a name.
    const std::string odd = Tree(Hardware(
        "/intelcpu/0", "Intel [Core] {i7}",
        Sensor("/intelcpu/0/temperature/0", "", "CPU Package", "60 °C") + "," +
            Sensor("/intelcpu/0/temperature/1", "Temperature", "CPU Package", "n/a") + "," +
            R"({"SensorId":"/intelcpu/0/load/0","Type":"Load","Text":"CPU Total","RawValue":42,"Children":{}})" + "," +
            Sensor("/intelcpu/0/temperature/2", "Temperature", "CPU Package", "400 °C") + "," +
            Sensor("/intelcpu/0/temperature/3", "Temperature", "Core Max", "66,0 °C")));
    // The brackets and braces inside the hardware name sit within a JSON string, so the tree still
    // reads. Only the malformed sensors are dropped.
    const LhmSnapshot snapshot = ReadLhmTree(odd);
    ASSERT_EQ(snapshot.whyNot, "");
    const MachineReadings chosen = ChooseLhmReadings(snapshot);
    // The first sensor has an empty Type and the second reads "n/a", so neither counts. The
    // package's 400 °C is not taken either, which leaves Core Max at 66.0.
    EXPECT_DOUBLE_EQ(*chosen.cpuTemp.value, 66.0) << "past the package's 400 °C";
    // The only load sensor has a JSON number as its RawValue and an object as its children, so it
    // is passed over.
    EXPECT_EQ(chosen.cpuLoad.missing, "LibreHardwareMonitor has no CPU load");
}

} // namespace
