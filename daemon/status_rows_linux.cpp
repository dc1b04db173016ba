/*
 * Maps the machine's readings and inventory onto status rows. Each row gets its JSON key, display
 * name and unit here, while value, source and reason for absence are copied unchanged. The order
 * of these lists is the order the status output shows.
 */
#include "daemon/status_rows_linux.h"

namespace {

StatusSensor Line(const char* key, const char* name, const char* unit, const SensorReading& reading)
{
    return {key, name, unit, reading.value, reading.source, reading.missing};
}

StatusRow Row(const char* key, const InventoryRow& row)
{
    return {key, row.name, row.value, row.missing};
}

} // namespace

std::vector<StatusSensor> SensorStatus(const MachineReadings& readings)
{
    // The units set here drive ReadingText's precision: MHz and RPM print whole, W prints whole
    // from 100, and the rest get one decimal.
    return {
        Line("cpu_temperature", "CPU temperature", "°C", readings.cpuTemp),
        Line("cpu_clock", "CPU clock", "MHz", readings.cpuClock),
        Line("cpu_fan", "CPU fan", "RPM", readings.cpuFan),
        Line("cpu_power", "CPU power", "W", readings.cpuPower),
        Line("cpu_load", "CPU load", "%", readings.cpuLoad),
        Line("gpu_temperature", "GPU temperature", "°C", readings.gpu.temp),
        Line("gpu_clock", "GPU clock", "MHz", readings.gpu.clock),
        Line("gpu_fan", "GPU fan", "RPM", readings.gpu.fan),
        Line("gpu_power", "GPU power", "W", readings.gpu.power),
        Line("gpu_load", "GPU load", "%", readings.gpu.load),
    };
}

std::vector<StatusRow> InventoryStatus(const LinuxInventory& inventory)
{
    // Inventory rows keep the name carried in InventoryRow; only the JSON key is supplied here.
    return {
        Row("processor", inventory.processor), Row("board", inventory.board),   Row("memory", inventory.memory),
        Row("disk", inventory.disk),           Row("graphics", inventory.graphics), Row("sound", inventory.sound),
        Row("network", inventory.network),     Row("os", inventory.os),
    };
}
