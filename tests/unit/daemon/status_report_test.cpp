/*
 * Checks the two renderings of a StatusReport and the way single readings are turned into text.
 * The text form lists sensors, displays and inventory in aligned columns and shows a missing entry
 * as "not available (reason)". The JSON form keeps a missing reading as null plus a "missing"
 * reason instead of zero, and escapes quotes and tabs.
 */
#include <gtest/gtest.h>

#include "daemon/status_report.h"

namespace {

StatusReport SmallReport()
{
    // Sensor fields run as id, label, unit, optional value, source, and missing reason. The
    // cpu_power entry has no value, so it is the missing one.
    StatusReport report;
    report.sensors = {
        {"cpu_temperature", "CPU temperature", "°C", 47.5, "k10temp Tctl", ""},
        {"cpu_power", "CPU power", "W", std::nullopt, "", "no RAPL, or no permission: run as root"},
        {"gpu_fan", "GPU fan", "RPM", 1450.4, "NVML", ""},
    };
    report.displays = {{"serial", "/dev/ttyACM0", true, "answered the probe"},
                       {"hid", "5131:2007", false, "not found"}};
    // The processor text holds a quote and a tab so that escaping can be checked. The sound entry
    // has an empty value and a reason.
    report.inventory = {{"processor", "Processor", "AMD Ryzen 7 5800X \"8-Core\"\tProcessor", ""},
                        {"sound", "Sound", "", "/proc/asound/cards lists no card"}};
    return report;
}

TEST(StatusReport, TextSaysWhatWasReadAndWhatIsMissing)
{
    // The display kind "hid" prints as "HID", and 1450.4 RPM prints as 1450. The tab in the
    // inventory text passes through unescaped in the text form.
    EXPECT_EQ(StatusText(SmallReport()),
              "Sensors\n"
              "  CPU temperature  47.5 °C    k10temp Tctl\n"
              "  CPU power        not available (no RAPL, or no permission: run as root)\n"
              "  GPU fan          1450 RPM   NVML\n"
              "Displays\n"
              "  serial  /dev/ttyACM0    answered the probe\n"
              "  HID     5131:2007       not found\n"
              "Inventory\n"
              "  Processor        AMD Ryzen 7 5800X \"8-Core\"\tProcessor\n"
              "  Sound            not available (/proc/asound/cards lists no card)\n");
}

TEST(StatusReport, JsonKeepsMissingApartFromZeroAndEscapesTexts)
{
    const std::string json = StatusJson(SmallReport());
    EXPECT_NE(json.find("\"cpu_temperature\": {\n      \"value\": 47.5,\n      \"unit\": \"°C\",\n      \"source\": \"k10temp Tctl\"\n    }"),
              std::string::npos) << json;
    EXPECT_NE(json.find("\"cpu_power\": {\n      \"value\": null,\n      \"unit\": \"W\",\n      \"missing\": \"no RAPL"),
              std::string::npos) << json;
    // In JSON the quote becomes \" and the tab becomes \t inside the value string.
    EXPECT_NE(json.find("\"value\": \"AMD Ryzen 7 5800X \\\"8-Core\\\"\\tProcessor\""), std::string::npos) << json;
    EXPECT_NE(json.find("\"answered\": true"), std::string::npos) << json;
    EXPECT_EQ(json.front(), '{');
    // The document must end with the closing brace and a newline.
    EXPECT_EQ(json.substr(json.size() - 2), "}\n");
}

TEST(StatusReport, ReadingTexts)
{
    const struct {
        double value;
        const char* unit;
        const char* text;
    } cases[] = {{47.56, "°C", "47.6 °C"}, {4650.4, "MHz", "4650 MHz"}, {12.34, "W", "12.3 W"},
                 {215.5, "W", "216 W"},    {3.0, "%", "3.0 %"},         {0, "RPM", "0 RPM"}};
    for (const auto& c : cases)
        EXPECT_EQ(ReadingText(c.value, c.unit), c.text);
}

} // namespace
