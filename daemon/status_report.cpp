/*
 * Formats a StatusReport in two ways. The text form uses aligned columns, padded by character
 * count so that multi-byte units line up. The JSON form is one object written through CJsonText,
 * with sensors and inventory keyed by name and displays as an array. ReadingText picks whole or
 * one-decimal precision from the unit.
 */
#include "daemon/status_report.h"

#include <cmath>
#include <cstdio>

#include "daemon/json_text.h"

namespace {

std::string Padded(const std::string& text, std::size_t width)
{
    // Column widths count characters, not bytes: "°" is two bytes of UTF-8.
    std::size_t characters = 0;
    for (const char c : text)
        characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    // A text already as wide as its column still gets one space, so the next column never touches
    // it.
    return characters >= width ? text + " " : text + std::string(width - characters, ' ');
}

} // namespace

std::string ReadingText(double value, const std::string& unit)
{
    char number[32];
    // Example: 123.4 W prints as "123 W" and 12.34 W as "12.3 W"; -150 W also prints whole because
    // the absolute value is compared.
    const bool whole = unit == "MHz" || unit == "RPM" || (unit == "W" && std::fabs(value) >= 100);
    std::snprintf(number, sizeof number, whole ? "%.0f" : "%.1f", value);
    return std::string(number) + " " + unit;
}

std::string DisplaysText(const std::vector<StatusDisplay>& displays)
{
    std::string text = "Displays\n";
    for (const StatusDisplay& display : displays)
        text += "  " + Padded(display.kind == "hid" ? "HID" : "serial", 8) + Padded(display.device, 16) + display.state + '\n';
    return text;
}

std::string StatusText(const StatusReport& report)
{
    std::string text = "Sensors\n";
    for (const StatusSensor& sensor : report.sensors) {
        text += "  " + Padded(sensor.name, 17);
        // A missing value prints its reason in place of value and source.
        if (sensor.value)
            text += Padded(ReadingText(*sensor.value, sensor.unit), 11) + sensor.source;
        else
            text += "not available (" + sensor.missing + ")";
        text += '\n';
    }
    text += DisplaysText(report.displays);
    text += "Inventory\n";
    for (const StatusRow& row : report.inventory)
        text += "  " + Padded(row.name, 17) + (row.value.empty() ? "not available (" + row.missing + ")" : row.value) + '\n';
    return text;
}

std::string StatusJson(const StatusReport& report)
{
    CJsonText json;
    json.BeginObject();
    json.BeginObject("sensors");
    for (const StatusSensor& sensor : report.sensors) {
        json.BeginObject(sensor.key);
        json.Number("value", sensor.value);
        json.String("unit", sensor.unit);
        // The value is always written, as null when missing, followed by exactly one of source or
        // missing.
        if (sensor.value)
            json.String("source", sensor.source);
        else
            json.String("missing", sensor.missing);
        json.EndObject();
    }
    json.EndObject();
    json.BeginArray("displays");
    for (const StatusDisplay& display : report.displays) {
        json.BeginObject();
        json.String("kind", display.kind);
        json.String("device", display.device);
        json.Bool("answered", display.answered);
        json.String("state", display.state);
        json.EndObject();
    }
    json.EndArray();
    json.BeginObject("inventory");
    for (const StatusRow& row : report.inventory) {
        json.BeginObject(row.key);
        // An empty inventory value is treated as missing and written as null with its reason.
        if (row.value.empty()) {
            json.Number("value", std::nullopt);
            json.String("missing", row.missing);
        } else {
            json.String("value", row.value);
        }
        json.EndObject();
    }
    json.EndObject();
    json.EndObject();
    return json.Text();
}
