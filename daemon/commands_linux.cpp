#include "daemon/commands_linux.h"

#include <poll.h>
#include <systemd/sd-daemon.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "daemon/display_ports_linux.h"
#include "daemon/display_probe_linux.h"
#include "daemon/display_service.h"
#include "daemon/instance_lock_linux.h"
#include "daemon/sleep_watch_linux.h"
#include "daemon/device_monitor_linux.h"
#include "daemon/status_report.h"
#include "daemon/status_rows_linux.h"
#include "device/serial_port_layer_posix.h"
#include "device/truncate.h"
#include "hardware/linux_inventory.h"
#include "hardware/linux_sensors.h"
#include "hardware/nvidia_gpu_keeper.h"
#include "hardware/nvml_gpu.h"
#include "settings/profile_file.h"

namespace fs = std::filesystem;

namespace {

void Log(const std::string& line)
{
    std::fprintf(stderr, "%s\n", line.c_str());
}

// The candidate serial ports: the --port paths (for the daemon, those that exist now, so that
// one appearing later counts as an arrival), else the USB serial devices of the display.
std::vector<std::string> CandidatePorts(const CommandLine& line, bool existingOnly)
{
    if (line.ports.empty())
        return FindUsbSerialDevices(line.root, kSerialDisplayUsb);
    std::vector<std::string> ports;
    for (const std::string& port : line.ports) {
        std::error_code error;
        if (!existingOnly || fs::exists(port, error))
            ports.push_back(port);
    }
    return ports;
}

std::string Narrow(const std::wstring& text)
{
    return {text.begin(), text.end()}; // the keys and paths we read are ASCII
}

// The exact sources a user named for a board the heuristics get wrong.
SensorChoices ReadSensorChoices(const std::string& settingsFile)
{
    const std::unique_ptr<IProfileFile> file = OpenProfileFile(fs::path(settingsFile).wstring());
    auto choice = [&file](const wchar_t* key) { return Narrow(file->ReadString(L"SENSORS", key)); };
    return {.cpuTemp = choice(L"CPU_TEMP"), .cpuFan = choice(L"CPU_FAN"), .gpuTemp = choice(L"GPU_TEMP"),
            .gpuFan = choice(L"GPU_FAN")};
}

std::int32_t Whole(const SensorReading& reading)
{
    return reading.value ? TruncateToInt32(*reading.value) : 0;
}

DisplayReadings DisplayReadingsOf(const MachineReadings& readings)
{
    return {.cpuClock = Whole(readings.cpuClock),
            .cpuTemp = Whole(readings.cpuTemp),
            .mainboardFan = Whole(readings.cpuFan),
            .cpuPower = Whole(readings.cpuPower),
            .cpuLoad = Whole(readings.cpuLoad),
            .gpuClock = Whole(readings.gpu.clock),
            .gpuTemp = Whole(readings.gpu.temp),
            .gpuFan = Whole(readings.gpu.fan),
            .gpuPower = Whole(readings.gpu.power),
            .gpuLoad = Whole(readings.gpu.load)};
}

// The machine's sensors, with NVIDIA's library while the driver gives one (looked for again every
// 30 s while it does not).
struct MachineSensors {
    explicit MachineSensors(const CommandLine& line)
        : nvidia([](std::string* whyNot) { return CNvmlGpu::LoadInstalled(whyNot); }),
          sensors(line.root, ReadSensorChoices(line.config), [this] { return nvidia.Current(); })
    {
    }
    // One cycle's readings; a graphics reading that nothing gave says why NVIDIA's library did not.
    MachineReadings Read()
    {
        MachineReadings readings = sensors.Read();
        if (!nvidia.Current())
            for (SensorReading* reading : {&readings.gpu.temp, &readings.gpu.clock, &readings.gpu.fan,
                                           &readings.gpu.power, &readings.gpu.load})
                if (!reading->value)
                    reading->missing += "; NVIDIA: " + nvidia.WhyNot();
        return readings;
    }
    CNvidiaGpuKeeper nvidia;
    CLinuxSensors sensors;
};

// SIGTERM and SIGINT (stop) and SIGHUP (read the settings again), taken as a readable descriptor
// instead of handlers.
int ControlSignals()
{
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGHUP);
    sigprocmask(SIG_BLOCK, &signals, nullptr);
    return signalfd(-1, &signals, SFD_CLOEXEC);
}

// What woke the loop before the next cycle was due.
struct Wakeups {
    bool stop = false;
    bool readSettings = false; // SIGHUP
    CDeviceMonitor::Events devices;
    std::vector<bool> sleepChanges;
};

// Waits until `until` or a signal, taking the device and sleep events that come meanwhile.
Wakeups WaitUntil(std::chrono::steady_clock::time_point until, int signalFd, CDeviceMonitor& devices,
                  CSleepWatch& sleep)
{
    using namespace std::chrono;
    Wakeups wakeups;
    for (;;) {
        const auto left = duration_cast<milliseconds>(until - steady_clock::now()).count();
        pollfd watched[] = {{.fd = signalFd, .events = POLLIN, .revents = 0},
                            {.fd = devices.Fd(), .events = POLLIN, .revents = 0},
                            {.fd = sleep.Fd(), .events = sleep.PollEvents(), .revents = 0}};
        const int ready = ::poll(watched, std::size(watched), left > 0 ? static_cast<int>(left) : 0);
        if (ready > 0 && (watched[0].revents & POLLIN)) {
            signalfd_siginfo info{};
            if (::read(signalFd, &info, sizeof info) == sizeof info) {
                if (info.ssi_signo == SIGHUP) {
                    wakeups.readSettings = true;
                    return wakeups;
                }
                Log(std::string("stopping on ") + (info.ssi_signo == SIGINT ? "SIGINT" : "SIGTERM"));
                wakeups.stop = true;
                return wakeups;
            }
        }
        if (ready > 0 && watched[1].revents) {
            const CDeviceMonitor::Events events = devices.TakeEvents();
            wakeups.devices.ttyAdded |= events.ttyAdded;
            wakeups.devices.hidrawRemoved |= events.hidrawRemoved;
        }
        if (ready > 0 && watched[2].revents) {
            std::vector<bool> changes = sleep.TakeChanges();
            wakeups.sleepChanges.insert(wakeups.sleepChanges.end(), changes.begin(), changes.end());
            if (sleep.Fd() < 0)
                Log("sleep: " + sleep.WhyNot() + "; the display is not blanked before the machine sleeps");
        }
        const bool anything = wakeups.devices.ttyAdded || wakeups.devices.hidrawRemoved || !wakeups.sleepChanges.empty();
        if (ready <= 0 || anything || steady_clock::now() >= until)
            return wakeups;
    }
}

// The machine going to sleep: the Blank frame first, then logind may go on. Woken: a discovery.
void FollowSleep(const std::vector<bool>& changes, CDisplayService& service, CSleepWatch& sleep)
{
    for (const bool goingToSleep : changes) {
        if (goingToSleep) {
            Log("sleep: the machine goes to sleep");
            service.Suspend();
            sleep.ReleaseLock();
        } else {
            Log("sleep: the machine woke");
            if (!sleep.TakeLock())
                Log("sleep: " + sleep.WhyNot());
            service.Resume();
        }
    }
}

} // namespace

int RunDaemon(const CommandLine& line)
{
    const CInstanceLock instance(line.config);
    if (!instance.Held()) {
        Log("kx-dunvale: " + instance.WhyNot() + "; not started");
        return 1;
    }
    const int signalFd = ControlSignals();
    if (signalFd < 0) {
        Log("cannot watch for SIGTERM; not started");
        return 1;
    }
    MachineSensors machine(line);
    CDisplayLink link(CreatePosixSerialPortLayer([&line] { return NamePortsInOrder(CandidatePorts(line, true)); }),
                      CreateHidapiLayer());
    int cycle = 0;
    int sayWhatIsReadAtCycle = 2; // load and power need two samples
    CDisplayService service(link, line.config,
                            {.listCandidates = [&line] { return CandidatePorts(line, true); },
                             .log = Log,
                             .settingsReadAgain = [&] {
                                 machine.sensors.SetChoices(ReadSensorChoices(line.config));
                                 sayWhatIsReadAtCycle = cycle + 2;
                             }});
    Log("kx-dunvale: settings " + line.config + (line.ports.empty() ? ", serial display by its USB identity" : ", serial display on the given ports"));
    CDeviceMonitor devices;
    if (devices.Fd() < 0)
        Log("display: " + devices.WhyNot() + "; the ports are looked at every " +
            std::to_string(CDisplayService::kCandidateCheckCycles) + " s");
    CSleepWatch sleep;
    if (!sleep.WhyNot().empty())
        Log("sleep: " + sleep.WhyNot() + "; the display is not blanked before the machine sleeps");
    service.Start();
    sd_notify(0, "READY=1");

    using namespace std::chrono;
    auto next = steady_clock::now();
    for (;;) {
        const auto now = steady_clock::now();
        if (now >= next) {
            const MachineReadings readings = machine.Read();
            service.Cycle(DisplayReadingsOf(readings));
            sd_notify(0, "WATCHDOG=1"); // a cycle ended: alive (WatchdogSec= of the unit)
            if (++cycle == sayWhatIsReadAtCycle) // what is read and what is not: at the start, and after the settings
                for (const StatusSensor& sensor : SensorStatus(readings))
                    Log("sensor: " + sensor.name + ": " + (sensor.value ? sensor.source : "not available (" + sensor.missing + ")"));
            next += seconds(1);
            if (steady_clock::now() > next + seconds(5))
                next = steady_clock::now(); // the machine slept or the process was stopped: no burst of cycles
        }
        const Wakeups wakeups = WaitUntil(next, signalFd, devices, sleep);
        if (wakeups.stop)
            break;
        if (wakeups.readSettings)
            service.ReadSettingsAgain("on SIGHUP");
        if (wakeups.devices.hidrawRemoved)
            service.OnHidNodeRemoved();
        if (wakeups.devices.ttyAdded)
            service.OnPortArrived();
        FollowSleep(wakeups.sleepChanges, service, sleep);
    }
    sd_notify(0, "STOPPING=1");
    service.Stop();
    ::close(signalFd);
    return 0;
}

int PrintStatus(const CommandLine& line)
{
    MachineSensors machine(line);
    machine.Read();
    // Load and power are differences: a second sample a moment later.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    StatusReport report;
    report.sensors = SensorStatus(machine.Read());
    const std::unique_ptr<IHidLayer> hid = CreateHidapiLayer();
    report.displays = ProbeDisplays(CandidatePorts(line, false), !line.ports.empty(), *hid);
    report.inventory = InventoryStatus(ReadLinuxInventory(line.root, fs::path(line.root) / "usr/share/misc/pci.ids",
                                                          machine.nvidia.Current() ? machine.nvidia.Current()->Name() : std::string()));
    std::fputs((line.json ? StatusJson(report) : StatusText(report)).c_str(), stdout);
    return 0;
}

int PrintDisplays(const CommandLine& line)
{
    const std::unique_ptr<IHidLayer> hid = CreateHidapiLayer();
    const std::vector<StatusDisplay> displays = ProbeDisplays(CandidatePorts(line, false), !line.ports.empty(), *hid);
    std::fputs(DisplaysText(displays).c_str(), stdout);
    for (const StatusDisplay& display : displays)
        if (display.answered)
            return 0;
    return 1; // none answered
}
