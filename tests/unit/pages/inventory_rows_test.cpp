/*
 * Checks that InventoryRows turns a filled CSensorHub into eight caption and value rows in a fixed
 * order, taking the first entry of the drive and sound-device lists, and an empty value once the
 * sound list is empty.
 */
#include <gtest/gtest.h>

#include "hardware/sensor_hub.h"
#include "pages/inventory_rows.h"

namespace {

TEST(InventoryRows, CaptionsInOrderWithTheFirstDriveAndSoundDevice)
{
    CSensorHub hub;
    hub.m_strCpu = L"Processor";
    hub.m_strMainboard = L"Board";
    hub.m_strMemory = L"16 GB DDR4";
    hub.m_arrDrives = {L"Drive A", L"Drive B"};
    hub.m_strGpu = L"Graphics";
    hub.m_arrSoundDevices = {L"Sound A", L"Sound B"};
    hub.m_strNetwork = L"Network";
    hub.m_strSystem = L"Windows 10 Pro\t22H2";
    const auto rows = InventoryRows(hub);
    const wchar_t* captions[] = {L"CPU",           L"Mainboard",  L"RAM",          L"Disk Drive",
                                 L"Graphics Card", L"Sound Card", L"Network Card", L"System Version"};
    const wchar_t* values[] = {L"Processor", L"Board",   L"16 GB DDR4", L"Drive A",
                               L"Graphics",  L"Sound A", L"Network",    L"Windows 10 Pro\t22H2"};
    // Rows are compared by position against both tables, so the order of the captions is part of
    // what is checked.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_STREQ(rows[i].caption, captions[i]);
        EXPECT_EQ(rows[i].value, values[i]) << rows[i].caption;
    }

    hub.m_arrSoundDevices.clear();
    EXPECT_EQ(InventoryRows(hub)[5].value, L"") << "no sound device";
}

} // namespace
