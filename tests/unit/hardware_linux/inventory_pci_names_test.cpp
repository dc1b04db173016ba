// Naming PCI devices through pci.ids: the excerpt beside this file has the list's real layout.
#include <gtest/gtest.h>

#include <sstream>

#include "hardware/linux_pci_names.h"

namespace {

const char* const kPciIds = MACHINES_DIR "/../pci.ids";

TEST(PciNames, ReadsVendorsAndDevicesButNotSubsystems)
{
    const PciIds ids = ReadPciIds(kPciIds);
    EXPECT_EQ(ids.vendors.size(), 4u);
    EXPECT_EQ(ids.vendors.at(0x10de), "NVIDIA Corporation");
    EXPECT_EQ(ids.devices.at(0x10de2206), "GA102 [GeForce RTX 3080]");
    EXPECT_EQ(ids.devices.at(0x8086a0f0), "Wi-Fi 6 AX201");
    EXPECT_EQ(ids.devices.size(), 11u);
    // "<tab><tab>1043 87b5  ..." under 10de 2206 is a card maker's board, no NVIDIA device 1043.
    EXPECT_FALSE(PciIdsKnow(ids, 0x10de, 0x1043));
    EXPECT_FALSE(PciIdsKnow(ids, 0x8086, 0x8086));
    // The device classes at the end belong to no vendor.
    EXPECT_FALSE(PciIdsKnow(ids, 0x8086, 0x0000));

    EXPECT_TRUE(ReadPciIds(MACHINES_DIR "/no-such-pci.ids").vendors.empty());
}

TEST(PciNames, DeviceText)
{
    const PciIds ids = ReadPciIds(kPciIds);
    const PciIds none;
    struct Case {
        const PciIds& ids;
        std::uint16_t vendor, device;
        const char* text;
    };
    const Case cases[] = {
        {ids, 0x10de, 0x2206, "NVIDIA GeForce RTX 3080"},                // the product in brackets
        {ids, 0x8086, 0x9a49, "Intel Iris Xe Graphics"},
        {ids, 0x1002, 0x73bf, "AMD Radeon RX 6800/6800 XT / 6900 XT"},   // "[AMD/ATI]": AMD
        {ids, 0x1002, 0x164e, "AMD Raphael"},                            // no brackets: the whole name
        {ids, 0x8086, 0xa0f0, "Intel Wi-Fi 6 AX201"},
        {ids, 0x10ec, 0x8125, "Realtek RTL8125 2.5GbE Controller"},
        {ids, 0x10de, 0x9999, "NVIDIA device 9999"},                     // vendor known, device not
        {ids, 0x1234, 0x1111, "PCI device 1234:1111"},                   // neither
        {none, 0x10de, 0x2206, "NVIDIA device 2206"},                    // no file: the big vendors still
        {none, 0x1af4, 0x1050, "PCI device 1af4:1050"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PciDeviceText(c.ids, c.vendor, c.device), c.text) << std::hex << c.vendor << ":" << c.device;
}

TEST(PciNames, ProductNameKeepsAVendorItAlreadyHas)
{
    std::istringstream list("1af4  Red Hat, Inc.\n"
                            "\t1050  Virtio 1.0 GPU\n"
                            "15ad  VMware\n"
                            "\t0405  SVGA II Adapter\n"
                            "\t0406  VMware SVGA 3D\n");
    const PciIds ids = ParsePciIds(list);
    EXPECT_EQ(PciDeviceText(ids, 0x1af4, 0x1050), "Red Hat Virtio 1.0 GPU");
    EXPECT_EQ(PciDeviceText(ids, 0x15ad, 0x0405), "VMware SVGA II Adapter");
    EXPECT_EQ(PciDeviceText(ids, 0x15ad, 0x0406), "VMware SVGA 3D"); // not "VMware VMware SVGA 3D"
}

TEST(PciNames, ShortVendorName)
{
    const std::pair<const char*, const char*> cases[] = {
        {"NVIDIA Corporation", "NVIDIA"},
        {"Intel Corporation", "Intel"},
        {"Advanced Micro Devices, Inc. [AMD/ATI]", "AMD"},
        {"Advanced Micro Devices, Inc. [AMD]", "AMD"},
        {"Realtek Semiconductor Co., Ltd.", "Realtek"},
        {"Broadcom Inc. and subsidiaries", "Broadcom"},
        {"Qualcomm Atheros", "Qualcomm Atheros"},
        {"MEDIATEK Corp.", "MEDIATEK"},
        {"Samsung Electronics Co Ltd", "Samsung"},
        {"ASMedia Technology Inc.", "ASMedia"},
        {"", ""},
    };
    for (const auto& [name, shortName] : cases)
        EXPECT_EQ(ShortPciVendorName(name), shortName) << name;
}

} // namespace
