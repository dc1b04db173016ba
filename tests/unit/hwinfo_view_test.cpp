// HWiNFO's shared memory over hand-made views: the walk by the header's sizes, every hostile figure
// refused, and the choice of the display's readings by label, sensor and unit.
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "hardware/hwinfo/hwinfo_choice.h"
#include "hardware/hwinfo/hwinfo_view.h"
#include "tools/hwinfo_standin/hwinfo_view_writer.h"

namespace {

// The "now" passed to ReadHwinfoView, in the same seconds as the header's poll time; the builder
// polls at kNow - 1, one second before.
constexpr std::int64_t kNow = 1'800'000'000;

using hwinfo_standin::Reading;

// A view with a desktop's sensors, polled a second ago.
class ViewBuilder : public hwinfo_standin::ViewWriter {
public:
    // version picks which header layout Build writes; the tests read both 1 and 2.
    explicit ViewBuilder(int version = 2) : ViewWriter(version)
    {
        // Sensor indices 0, 1 and 2 in each Reading's second field refer to these three in order.
        sensors = {"CPU [#0]: AMD Ryzen 7 5800X: Enhanced", "GPU [#0]: NVIDIA GeForce RTX 3080",
                   "ASUS TUF GAMING B550-PLUS (Nuvoton NCT6798D)"};
        pollTime = kNow - 1;
    }
};

const std::string kDegreesC = "\xB0" "C";
const std::string kDegreesF = "\xB0" "F";

// A desktop with an AMD processor, an NVIDIA card and a Nuvoton Super I/O chip.
std::vector<Reading> Desktop()
{
    // Fields: kind code (1 reads back as HwinfoKind::Temperature), sensor index, label, unit,
    // value. The board chip, sensor 2, has both a Chassis1 and a CPU fan, so the chosen CPU fan
    // must come by label, not by being first.
    return {
        {1, 0, "CPU (Tctl/Tdie)", kDegreesC, 63.4},   {6, 0, "Core Clocks (avg)", "MHz", 4391.7},
        {7, 0, "Total CPU Usage", "%", 12.5},         {5, 0, "CPU PPT", "W", 71.2},
        {1, 1, "GPU Temperature", kDegreesC, 55.0},   {6, 1, "GPU Clock", "MHz", 1905.0},
        {7, 1, "GPU Core Load", "%", 87.0},           {5, 1, "GPU Power", "W", 215.5},
        {3, 1, "GPU Fan1", "RPM", 1450.0},            {3, 2, "Chassis1", "RPM", 800.0},
        {3, 2, "CPU", "RPM", 1234.0},                 {2, 2, "Vcore", "V", 1.2},
    };
}

TEST(HwinfoView, ReadsBothVersionsByTheHeadersSizes)
{
    for (const int version : {1, 2}) {
        ViewBuilder builder(version);
        builder.readings = Desktop();
        // Build writes the bytes and ReadHwinfoView walks them by the sizes in the header, so both
        // versions give the same 12 entries.
        const HwinfoSnapshot snapshot = ReadHwinfoView(builder.Build(), kNow);
        ASSERT_EQ(snapshot.whyNot, "") << version;
        ASSERT_EQ(snapshot.entries.size(), 12u) << version;
        EXPECT_EQ(snapshot.entries[0].sensor, "CPU [#0]: AMD Ryzen 7 5800X: Enhanced");
        EXPECT_EQ(snapshot.entries[0].label, "CPU (Tctl/Tdie)") << "the original label, not the user's";
        EXPECT_EQ(snapshot.entries[0].kind, HwinfoKind::Temperature);
        EXPECT_EQ(snapshot.entries[0].unit, kDegreesC);
        EXPECT_DOUBLE_EQ(snapshot.entries[0].value, 63.4);
        EXPECT_EQ(snapshot.entries[10].sensor, "ASUS TUF GAMING B550-PLUS (Nuvoton NCT6798D)");

        // The source text is the label with "HWiNFO: " in front.
        const MachineReadings chosen = ChooseHwinfoReadings(snapshot);
        EXPECT_DOUBLE_EQ(*chosen.cpuTemp.value, 63.4);
        EXPECT_EQ(chosen.cpuTemp.source, "HWiNFO: CPU (Tctl/Tdie)");
        EXPECT_DOUBLE_EQ(*chosen.cpuClock.value, 4391.7);
        EXPECT_DOUBLE_EQ(*chosen.cpuLoad.value, 12.5);
        EXPECT_DOUBLE_EQ(*chosen.cpuPower.value, 71.2);
        EXPECT_DOUBLE_EQ(*chosen.cpuFan.value, 1234.0) << "the board's CPU header, not the chassis fan";
        EXPECT_DOUBLE_EQ(*chosen.gpu.temp.value, 55.0);
        EXPECT_DOUBLE_EQ(*chosen.gpu.clock.value, 1905.0);
        EXPECT_DOUBLE_EQ(*chosen.gpu.load.value, 87.0);
        EXPECT_DOUBLE_EQ(*chosen.gpu.power.value, 215.5);
        EXPECT_DOUBLE_EQ(*chosen.gpu.fan.value, 1450.0);
    }
}

TEST(HwinfoView, AViewThatIsNotAnActiveHwinfosIsRefusedWithItsReason)
{
    struct Case {
        const char* name;
        // Each spoil edits the built bytes after Build, so each case has exactly one thing wrong.
        void (*spoil)(ViewBuilder&, std::vector<std::uint8_t>&);
        const char* why;
    };
    using V = std::vector<std::uint8_t>;
    // The poll time is the int64 at byte 12: 6 s old and an hour ahead are both refused, so the 5
    // s limit holds in both directions. 47 bytes is too short for a header.
    const Case cases[] = {
        {"stopped", [](ViewBuilder&, V& v) { std::memcpy(v.data(), "DEAD", 4); }, "HWiNFO has stopped"},
        {"another signature", [](ViewBuilder&, V& v) { std::memcpy(v.data(), "ABCD", 4); },
         "HWiNFO's shared memory has no HWiNFO signature"},
        {"an old poll", [](ViewBuilder&, V& v) { ViewBuilder::Put<std::int64_t>(v, 12, kNow - 6); },
         "HWiNFO has not polled its sensors for more than 5 s"},
        {"a poll far ahead", [](ViewBuilder&, V& v) { ViewBuilder::Put<std::int64_t>(v, 12, kNow + 3600); },
         "HWiNFO has not polled its sensors for more than 5 s"},
        {"shorter than a header", [](ViewBuilder&, V& v) { v.resize(47); }, "HWiNFO's shared memory is too small for its header"},
    };
    const char* const kLayout = "HWiNFO's shared memory has a layout that does not fit in it";
    // Each hostile case writes one 32-bit value at a header offset. The reader must refuse the
    // layout rather than read past the buffer or overflow when it multiplies counts by sizes; 13
    // readings is one more than the 12 written.
    const struct {
        const char* name;
        std::size_t at;
        std::uint32_t value;
    } hostile[] = {
        {"sensor offset past the end", 20, 0xFFFFFFF0u},
        {"sensor element too small", 24, 263},
        {"sensor count past the end", 28, 1000},
        {"huge sensor count and size", 28, 0xFFFFFFFFu},
        {"reading offset past the end", 32, 0x7FFFFFFFu},
        {"reading element too small", 36, 315},
        {"reading element huge", 36, 0xFFFFFFFFu},
        {"reading count one too many", 40, 13},
    };
    for (const Case& c : cases) {
        ViewBuilder builder;
        builder.readings = Desktop();
        V view = builder.Build();
        c.spoil(builder, view);
        const HwinfoSnapshot snapshot = ReadHwinfoView(view, kNow);
        EXPECT_TRUE(snapshot.entries.empty()) << c.name;
        EXPECT_EQ(snapshot.whyNot, c.why) << c.name;
        // The reason for refusing the view is also the missing text of the chosen readings.
        EXPECT_EQ(ChooseHwinfoReadings(snapshot).cpuTemp.missing, c.why) << c.name;
    }
    for (const auto& h : hostile) {
        ViewBuilder builder;
        builder.readings = Desktop();
        V view = builder.Build();
        ViewBuilder::Put(view, h.at, h.value);
        const HwinfoSnapshot snapshot = ReadHwinfoView(view, kNow);
        EXPECT_TRUE(snapshot.entries.empty()) << h.name;
        EXPECT_EQ(snapshot.whyNot, kLayout) << h.name;
    }
}

TEST(HwinfoView, TextsWithoutTerminatorsAndSensorIndicesOutOfRangeStayWithinTheirFields)
{
    ViewBuilder builder;
    // The name comes back cut off at its field's end, and sensor 7 is out of range, so the entry's
    // sensor is empty.
    builder.sensors = {std::string(200, 'S')}; // fills its 128-byte field with no terminator
    // A 128-character label with no terminator comes back whole; the unit is longer than its field
    // and comes back as 16 bytes.
    builder.readings = {{1, 7, std::string(128, 'L'), "\xB0" "CXXXXXXXXXXXXXXXX", 40.0}, // sensor 7 does not exist
                        {1, 0, "NaN", kDegreesC, std::numeric_limits<double>::quiet_NaN()}};
    const HwinfoSnapshot snapshot = ReadHwinfoView(builder.Build(), kNow);
    // The NaN entry is dropped, so only the 40.0 reading stays.
    ASSERT_EQ(snapshot.entries.size(), 1u) << "a value that is not a number is left out";
    EXPECT_EQ(snapshot.entries[0].label, std::string(128, 'L'));
    EXPECT_EQ(snapshot.entries[0].unit.size(), 16u);
    EXPECT_EQ(snapshot.entries[0].sensor, "");
    // A view with no readings is still a valid one, with an empty reason.
    EXPECT_EQ(ReadHwinfoView(ViewBuilder().Build(), kNow).whyNot, "") << "no readings at all is still HWiNFO";
}

TEST(HwinfoChoice, LabelsByPreferenceUnitsAndRanges)
{
    struct Case {
        const char* name;
        std::vector<Reading> readings;
        std::optional<double> cpuTemp;
        std::string sourceOrWhy;
    };
    // CPU Package beats Core Max, and Tctl/Tdie beats Tdie. 149 degrees F gives (149 - 32) * 5 / 9
    // = 65. A matching label on the GPU sensor, in volts or in kelvin is not taken. 255 is out of
    // range, so CPU Package at 64 wins; -128 alone gives the out-of-range reason.
    const Case cases[] = {
        {"Intel's package", {{1, 0, "Core Max", kDegreesC, 70}, {1, 0, "CPU Package", kDegreesC, 66}}, 66, "HWiNFO: CPU Package"},
        {"Tctl/Tdie over Tdie", {{1, 0, "CPU (Tdie)", kDegreesC, 60}, {1, 0, "CPU (Tctl/Tdie)", kDegreesC, 61}}, 61,
         "HWiNFO: CPU (Tctl/Tdie)"},
        {"Fahrenheit", {{1, 0, "CPU Package", kDegreesF, 149}}, 65, "HWiNFO: CPU Package"},
        {"UTF-8 degree sign", {{1, 0, "CPU Package", "\xC2\xB0" "C", 58}}, 58, "HWiNFO: CPU Package"},
        {"a GPU's label on the GPU", {{1, 1, "CPU Package", kDegreesC, 50}}, std::nullopt, "HWiNFO has no CPU temperature"},
        {"not a temperature", {{2, 0, "CPU Package", "V", 1.1}}, std::nullopt, "HWiNFO has no CPU temperature"},
        {"an unknown unit", {{1, 0, "CPU Package", "K", 330}}, std::nullopt, "HWiNFO has no CPU temperature"},
        {"out of range, then a good one", {{1, 0, "CPU (Tctl/Tdie)", kDegreesC, 255}, {1, 0, "CPU Package", kDegreesC, 64}},
         64, "HWiNFO: CPU Package"},
        {"only out of range", {{1, 0, "CPU Package", kDegreesC, -128}}, std::nullopt, "HWiNFO's CPU temperature is out of range"},
    };
    for (const Case& c : cases) {
        ViewBuilder builder;
        builder.readings = c.readings;
        const SensorReading chosen = ChooseHwinfoReadings(ReadHwinfoView(builder.Build(), kNow)).cpuTemp;
        ASSERT_EQ(chosen.value.has_value(), c.cpuTemp.has_value()) << c.name;
        if (c.cpuTemp) {
            EXPECT_NEAR(*chosen.value, *c.cpuTemp, 1e-9) << c.name;
        }
        // With a value the source is compared, without one the exact reason.
        EXPECT_EQ(c.cpuTemp ? chosen.source : chosen.missing, c.sourceOrWhy) << c.name;
    }
}

} // namespace
