/*
 * Turns the JSON text of LibreHardwareMonitor's /data.json into a flat list of sensors.
 * ReadLhmTree bounds the text's size and nesting first, parses it without exceptions, and then
 * Collect walks the node tree recursively. Each sensor takes its hardware id from the nearest node
 * above it that has one. ParseLhmNumber reads the numeric start of a value text.
 */
#include "hardware/lhm/lhm_tree.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::json;

// The deepest nesting of arrays and objects, counted outside strings, stopping past `limit`.
int NestingDepth(std::string_view text, int limit)
{
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    // Brackets inside strings, escaped quotes included, are not counted; a closer at depth 0 is
    // ignored.
    for (const char c : text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            deepest = std::max(deepest, ++depth);
            // Returning as soon as the limit is passed saves scanning the rest of a deeply nested
            // answer.
            if (deepest > limit)
                return deepest;
        } else if ((c == '}' || c == ']') && depth > 0) {
            --depth;
        }
    }
    return deepest;
}

std::string TextOf(const Json& node, const char* key)
{
    const auto found = node.find(key);
    // A missing key and a non-string value both give an empty text, which the callers treat as
    // absent.
    return found != node.end() && found->is_string() ? found->get<std::string>() : std::string();
}

void Collect(const Json& node, const std::string& hardwareId, std::vector<LhmSensor>& sensors)
{
    if (!node.is_object())
        return;
    std::string hardware = TextOf(node, "HardwareId");
    if (hardware.empty())
        hardware = hardwareId;
    const std::string type = TextOf(node, "Type");
    // A node counts as a sensor only with a SensorId, a Type and a RawValue that parses; it can
    // still have children, which are walked anyway.
    if (!TextOf(node, "SensorId").empty() && !type.empty()) {
        if (const std::optional<double> value = ParseLhmNumber(TextOf(node, "RawValue")))
            sensors.push_back({hardware, type, TextOf(node, "Text"), *value});
    }
    const auto children = node.find("Children");
    if (children != node.end() && children->is_array())
        for (const Json& child : *children)
            Collect(child, hardware, sensors); // the depth is bounded before parsing
}

} // namespace

std::optional<double> ParseLhmNumber(std::string_view text)
{
    std::size_t at = 0;
    // Reads leading spaces, a minus, digits, then '.' or ',' and more digits, and stops at
    // anything else, so "45,5 °C" gives 45.5 and "-" gives nothing.
    while (at < text.size() && text[at] == ' ')
        ++at;
    const bool negative = at < text.size() && text[at] == '-';
    if (negative)
        ++at;
    double value = 0;
    bool digits = false;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
        value = value * 10 + (text[at++] - '0');
        digits = true;
    }
    if (at < text.size() && (text[at] == '.' || text[at] == ',')) {
        ++at;
        double scale = 0.1;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
            value += (text[at++] - '0') * scale;
            scale /= 10;
            digits = true;
        }
    }
    // A long run of digits can overflow to infinity; the finiteness test refuses it.
    if (!digits || !std::isfinite(value))
        return std::nullopt;
    return negative ? -value : value;
}

LhmSnapshot ReadLhmTree(std::string_view body)
{
    LhmSnapshot snapshot;
    if (body.size() > lhm::kLargestAnswer) {
        snapshot.whyNot = "the answer on LibreHardwareMonitor's port is larger than 1 MiB";
        return snapshot;
    }
    // Bounding the depth first keeps both the parser's and Collect's recursion within kDeepestTree
    // levels.
    if (NestingDepth(body, lhm::kDeepestTree) > lhm::kDeepestTree) {
        snapshot.whyNot = "the answer on LibreHardwareMonitor's port is nested deeper than its tree";
        return snapshot;
    }
    const Json tree = Json::parse(body, nullptr, /*allow_exceptions=*/false);
    if (tree.is_discarded() || !tree.is_object()) {
        snapshot.whyNot = "the answer on LibreHardwareMonitor's port is not its sensor tree";
        return snapshot;
    }
    Collect(tree, std::string(), snapshot.sensors);
    return snapshot;
}
