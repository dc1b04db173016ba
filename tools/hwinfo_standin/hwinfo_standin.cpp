// HWiNFO's stand-in for the tests under Wine; never shipped. Publishes a desktop's readings in
// HWiNFO's shared memory (Global\HWiNFO_SENS_SM2, the version 2 layout), writing them again once a
// second under HWiNFO's write lock with a fresh poll time, for SECONDS seconds; then marks the view
// "DEAD", as HWiNFO does when it stops, and ends.
//
//   hwinfo_standin SECONDS
//
// It prints "ready" once the view is there. Exit code 0, or 1 when the view cannot be made.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <cstring>
#include <vector>

#include "tools/hwinfo_standin/hwinfo_view_writer.h"

namespace {

std::vector<std::uint8_t> DesktopView(std::int64_t now, const char* signature)
{
    hwinfo_standin::ViewWriter writer;
    writer.signature = signature;
    writer.pollTime = now;
    writer.sensors = {"CPU [#0]: AMD Ryzen 7 5800X: Enhanced", "GPU [#0]: NVIDIA GeForce RTX 3080",
                      "ASUS TUF GAMING B550-PLUS (Nuvoton NCT6798D)"};
    const std::string celsius = "\xB0" "C";
    writer.readings = {
        {1, 0, "CPU (Tctl/Tdie)", celsius, 63.4}, {6, 0, "Core Clocks (avg)", "MHz", 4391.7},
        {7, 0, "Total CPU Usage", "%", 12.5},     {5, 0, "CPU PPT", "W", 71.2},
        {1, 1, "GPU Temperature", celsius, 55.0}, {6, 1, "GPU Clock", "MHz", 1905.0},
        {7, 1, "GPU Core Load", "%", 87.0},       {5, 1, "GPU Power", "W", 215.5},
        {3, 1, "GPU Fan1", "RPM", 1450.0},        {3, 2, "CPU", "RPM", 1234.0},
    };
    return writer.Build();
}

} // namespace

int main(int argc, char** argv)
{
    const long seconds = argc == 2 ? std::strtol(argv[1], nullptr, 10) : 0;
    if (seconds <= 0) {
        std::fprintf(stderr, "usage: hwinfo_standin SECONDS\n");
        return 2;
    }
    const std::vector<std::uint8_t> first = DesktopView(std::time(nullptr), "HWiS");
    const HANDLE mapping = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0,
                                              static_cast<DWORD>(first.size()), L"Global\\HWiNFO_SENS_SM2");
    const HANDLE writeLock = CreateMutexW(nullptr, FALSE, L"Global\\HWiNFO_SM2_MUTEX");
    auto* view = mapping ? static_cast<std::uint8_t*>(MapViewOfFile(mapping, FILE_MAP_WRITE, 0, 0, 0)) : nullptr;
    if (!view || !writeLock) {
        std::fprintf(stderr, "hwinfo_standin: cannot make the shared memory (error %lu)\n", GetLastError());
        return 1;
    }
    const auto publish = [&](const char* signature) {
        const std::vector<std::uint8_t> bytes = DesktopView(std::time(nullptr), signature);
        WaitForSingleObject(writeLock, INFINITE);
        std::memcpy(view, bytes.data(), bytes.size());
        ReleaseMutex(writeLock);
    };
    publish("HWiS");
    std::printf("ready\n");
    std::fflush(stdout);
    for (long i = 0; i < seconds; ++i) {
        Sleep(1000);
        publish("HWiS");
    }
    publish("DEAD");
    UnmapViewOfFile(view);
    CloseHandle(writeLock);
    CloseHandle(mapping);
    return 0;
}
