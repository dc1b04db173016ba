// Tells systemd that the service is up (Type=notify), through the socket it names in
// NOTIFY_SOCKET; nothing happens when the daemon was not started by systemd.
#pragma once

#include <string_view>

void NotifyServiceManager(std::string_view state); // e.g. "READY=1", "STOPPING=1"
