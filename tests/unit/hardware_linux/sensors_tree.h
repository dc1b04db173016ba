// A machine tree in a temporary folder, for the sensor tests that change files between two reads
// or build a small tree of their own.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "../../shared/temporary_directory.h"
#include "hardware/sensor_reading.h"

// Files by their path under the root, e.g. {"sys/class/hwmon/hwmon0/name", "k10temp\n"}.
using TreeFiles = std::vector<std::pair<std::string, std::string>>;

class SensorsTree {
public:
    // An empty tree.
    SensorsTree() { std::filesystem::create_directories(Root()); }
    // A copy of one of the machines.
    explicit SensorsTree(const std::string& machine)
    {
        std::filesystem::copy(std::filesystem::path(MACHINES_DIR) / machine, Root(),
                              std::filesystem::copy_options::recursive);
    }
    explicit SensorsTree(const TreeFiles& files) : SensorsTree()
    {
        for (const auto& [path, text] : files)
            Write(path, text);
    }

    std::filesystem::path Root() const { return m_dir.Path("root"); }

    void Write(const std::string& path, const std::string& text) const
    {
        const auto file = Root() / path;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    }
    void Remove(const std::string& path) const { std::filesystem::remove_all(Root() / path); }

private:
    TemporaryDirectory m_dir;
};

// One hwmon chip's files as hwmonN/<file>, its name included: {"name", "k10temp"}.
inline TreeFiles HwmonChipFiles(int number, const TreeFiles& files)
{
    TreeFiles tree;
    for (const auto& [file, text] : files)
        tree.emplace_back("sys/class/hwmon/hwmon" + std::to_string(number) + "/" + file, text + "\n");
    return tree;
}

// What a test expects of a reading: a value from a source, or no value and a reason holding a text.
struct Expected {
    std::optional<double> value;
    std::string text; // the exact source with a value, else a part of the reason

    static Expected Value(double value, std::string source) { return {value, std::move(source)}; }
    static Expected Missing(std::string reason) { return {std::nullopt, std::move(reason)}; }
};

inline void ExpectReading(const SensorReading& reading, const Expected& expected, const std::string& what)
{
    SCOPED_TRACE(what);
    if (expected.value) {
        ASSERT_TRUE(reading.value.has_value()) << "missing: " << reading.missing;
        EXPECT_NEAR(*reading.value, *expected.value, 1e-6);
        EXPECT_EQ(reading.source, expected.text);
        EXPECT_EQ(reading.missing, "");
    } else {
        EXPECT_FALSE(reading.value.has_value()) << "a value " << reading.value.value_or(0) << " from " << reading.source;
        EXPECT_NE(reading.missing.find(expected.text), std::string::npos) << "reason: " << reading.missing;
    }
}
