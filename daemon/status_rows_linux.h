// The Linux readings and inventory as the lines of `status`.
#pragma once

#include <vector>

#include "daemon/status_report.h"
#include "hardware/linux_inventory.h"
#include "hardware/linux_sensors.h"

std::vector<StatusSensor> SensorStatus(const MachineReadings& readings);
std::vector<StatusRow> InventoryStatus(const LinuxInventory& inventory);
