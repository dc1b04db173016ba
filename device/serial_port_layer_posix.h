// POSIX serial ports for the transport. Each port carries a Windows-style friendly name whose
// cut name ("COM3") is what the transport opens, so discovery runs the same rules everywhere.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "device/serial_port_layer.h"

struct PosixSerialPort {
    std::wstring friendlyName; // e.g. L"USB Serial Device (COM5)"
    std::string devicePath;    // e.g. "/dev/ttyACM0" or a pty
    bool displayHardware = true; // the lister's ports are the display's candidates
};

// A layer over exactly these ports, listed in this order.
std::unique_ptr<ISerialPortLayer> CreatePosixSerialPortLayer(std::vector<PosixSerialPort> ports);
// A layer that asks `list` for the ports at every discovery.
using PortLister = std::function<std::vector<PosixSerialPort>()>;
std::unique_ptr<ISerialPortLayer> CreatePosixSerialPortLayer(PortLister list);

// Device paths named "<path> (COM1)", "<path> (COM2)", ... in this order.
std::vector<PosixSerialPort> NamePortsInOrder(const std::vector<std::string>& devicePaths);

// The system's USB serial devices (/dev/ttyACM*, then /dev/ttyUSB*, each in name order), named
// "<path> (COM1)", "<path> (COM2)", ... in that order.
std::vector<PosixSerialPort> ListSystemSerialPorts();
