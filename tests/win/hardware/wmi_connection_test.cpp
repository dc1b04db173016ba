// WMI under Wine: one connection serves every query made through it, and the built-in source asks
// nothing of WMI when it starts (that runs before the tray icon) and connects at most once however
// often it reads the ACPI zone.
#include <gtest/gtest.h>
#include <windows.h>

#include <thread>

#include "hardware/builtin_source.h"
#include "hardware/wmi_connection_win32.h"

namespace {

TEST(WmiConnection, OneConnectionForEveryQueryMadeThroughIt)
{
    std::size_t processors = 0;
    std::size_t queries = 0;
    const std::size_t before = CWmiConnection::ConnectsMade();
    // On a thread of its own, as the worker's: the connection joins its apartment and stays.
    std::thread asker([&] {
        CWmiConnection cimv2(L"ROOT\\CIMV2");
        for (int i = 0; i < 5; ++i)
            queries += cimv2.Query(L"SELECT Name FROM Win32_Processor", [&](IWbemClassObject*) { ++processors; }) ? 1 : 0;
    });
    asker.join();
    EXPECT_EQ(queries, 5u);
    EXPECT_GE(processors, 5u);
    EXPECT_EQ(CWmiConnection::ConnectsMade() - before, 1u);
}

TEST(WmiConnection, TheBuiltInSourceStartsWithoutWmiAndConnectsOnceForItsZone)
{
    const std::size_t before = CWmiConnection::ConnectsMade();
    CBuiltInSource source(OpenBuiltInMachine());
    EXPECT_EQ(CWmiConnection::ConnectsMade(), before) << "WMI asked when the source started";
    std::thread worker([&] {
        for (int cycle = 0; cycle < 5; ++cycle)
            for (std::int32_t device = 0; device < source.DeviceTotal(); ++device)
                source.SensorRead(device, cpuidsdk::Temperature);
    });
    worker.join();
    EXPECT_EQ(CWmiConnection::ConnectsMade() - before, 1u);
}

} // namespace
