// What reading another program's readings costs the worker once a cycle, besides getting them:
// HWiNFO's view of 500 readings (a large desktop's: about 60 sensors) walked, and
// LibreHardwareMonitor's answer of about 300 KB parsed, with the display's ten readings chosen from
// each.
//
//   build/linux-release/bench/other_programs_benchmark   (the native preset's build has sanitizers:
//   its figures are an upper bound)
#include <benchmark/benchmark.h>

#include <string>

#include "hardware/hwinfo/hwinfo_choice.h"
#include "hardware/hwinfo/hwinfo_view.h"
#include "hardware/lhm/lhm_choice.h"
#include "hardware/lhm/lhm_tree.h"
#include "tools/hwinfo_standin/hwinfo_view_writer.h"

namespace {

constexpr std::int64_t kNow = 1'800'000'000;

std::vector<std::uint8_t> LargeView()
{
    hwinfo_standin::ViewWriter writer;
    writer.pollTime = kNow;
    for (int i = 0; i < 60; ++i)
        writer.sensors.push_back("Sensor " + std::to_string(i));
    writer.sensors[0] = "CPU [#0]: AMD Ryzen 9 7950X: Enhanced";
    writer.sensors[1] = "GPU [#0]: NVIDIA GeForce RTX 4090";
    const std::string celsius = "\xB0" "C";
    for (int i = 0; i < 490; ++i)
        writer.readings.push_back({static_cast<std::uint32_t>(1 + i % 8), static_cast<std::uint32_t>(i % 60),
                                   "Reading " + std::to_string(i), "V", 1.0 + i});
    // The display's readings last, so that every choice walks the whole list.
    writer.readings.push_back({1, 0, "CPU (Tctl/Tdie)", celsius, 63.4});
    writer.readings.push_back({6, 0, "Core Clocks (avg)", "MHz", 4391.7});
    writer.readings.push_back({7, 0, "Total CPU Usage", "%", 12.5});
    writer.readings.push_back({5, 0, "CPU PPT", "W", 71.2});
    writer.readings.push_back({3, 5, "CPU", "RPM", 1234});
    writer.readings.push_back({1, 1, "GPU Temperature", celsius, 55});
    writer.readings.push_back({6, 1, "GPU Clock", "MHz", 1905});
    writer.readings.push_back({7, 1, "GPU Core Load", "%", 87});
    writer.readings.push_back({5, 1, "GPU Power", "W", 215.5});
    writer.readings.push_back({3, 1, "GPU Fan1", "RPM", 1450});
    return writer.Build();
}

void WalkAndChoose(benchmark::State& state)
{
    const std::vector<std::uint8_t> view = LargeView();
    for (auto _ : state) {
        const MachineReadings chosen = ChooseHwinfoReadings(ReadHwinfoView(view, kNow));
        benchmark::DoNotOptimize(chosen.cpuTemp.value);
    }
    state.counters["view_bytes"] = static_cast<double>(view.size());
}
BENCHMARK(WalkAndChoose)->Unit(benchmark::kMicrosecond);

// A tree as large as a big machine's answer: hardware nodes with type groups of sensors.
std::string LargeTree()
{
    std::string tree = R"({"id":0,"Text":"Sensor","Children":[{"id":1,"Text":"PC","Children":[)";
    for (int hardware = 0; hardware < 40; ++hardware) {
        const std::string id = hardware == 0 ? "/amdcpu/0" : "/other/" + std::to_string(hardware);
        tree += (hardware ? "," : "") + std::string(R"({"id":2,"Text":"Hardware","HardwareId":")") + id +
                R"(","Children":[{"id":3,"Text":"Temperatures","Children":[)";
        for (int sensor = 0; sensor < 30; ++sensor) {
            const std::string name = hardware == 0 && sensor == 29 ? "Core (Tctl/Tdie)" : "Sensor " + std::to_string(sensor);
            tree += (sensor ? "," : "") + std::string(R"({"id":4,"Text":")") + name +
                    R"(","Min":"40,0 °C","Value":"45,3 °C","Max":"80,1 °C","ImageURL":"images/temperature.png","SensorId":")" + id +
                    "/temperature/" + std::to_string(sensor) +
                    R"(","Type":"Temperature","RawMin":"40,0 °C","RawValue":"45,3 °C","RawMax":"80,1 °C","Children":[]})";
        }
        tree += "]}]}";
    }
    return tree + "]}]}";
}

void ParseAndChoose(benchmark::State& state)
{
    const std::string body = LargeTree();
    for (auto _ : state) {
        const MachineReadings chosen = ChooseLhmReadings(ReadLhmTree(body));
        benchmark::DoNotOptimize(chosen.cpuTemp.value);
    }
    state.counters["answer_bytes"] = static_cast<double>(body.size());
}
BENCHMARK(ParseAndChoose)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
