// `displays` and `status`: each candidate serial port probed once (a port another program holds
// is reported in use, not probed), and whether the HID display is there.
#pragma once

#include <string>
#include <vector>

#include "daemon/status_report.h"
#include "device/hid_layer.h"

// `candidates`: device paths; `explicitPorts`: they came from --port rather than the USB identity.
std::vector<StatusDisplay> ProbeDisplays(const std::vector<std::string>& candidates, bool explicitPorts, IHidLayer& hid);
