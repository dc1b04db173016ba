// The Linux inventory over the machine trees, and each line's choices over small trees of their own.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "hardware/linux_inventory.h"
#include "inventory_smbios_table.h"
#include "sensors_tree.h"

namespace {

namespace fs = std::filesystem;

// This is the same list the PCI name tests read, one level above the machine trees.
const fs::path kPciIds = MACHINES_DIR "/../pci.ids";

// A line's value, or "missing: <why>" when it has none.
std::string Shown(const InventoryRow& row)
{
    // Folding value and reason into one string lets each expected line in the tables below be a
    // plain string; ExpectShown keys on the "missing: " prefix added here.
    return row.value.empty() ? "missing: " + row.missing : row.value;
}

std::vector<const InventoryRow*> Rows(const LinuxInventory& inventory)
{
    // The order must match Case::rows in the Machines test, which pairs the two by index, so a new
    // inventory line has to be added here and to every machine case.
    return {&inventory.processor, &inventory.board,   &inventory.memory,  &inventory.disk,
            &inventory.graphics,  &inventory.sound,   &inventory.network, &inventory.os};
}

// Each line has a name, and a value or a reason, never both.
void ExpectWellFormed(const LinuxInventory& inventory)
{
    for (const InventoryRow* row : Rows(inventory)) {
        EXPECT_FALSE(row->name.empty());
        // Comparing the two emptiness flags with NE passes only when exactly one of value and
        // missing is filled.
        EXPECT_NE(row->value.empty(), row->missing.empty()) << row->name << ": " << row->value << " / " << row->missing;
    }
}

// An expected line: the exact value, or "missing: " and a part of the reason.
void ExpectShown(const InventoryRow& row, const std::string& expected)
{
    const std::string shown = Shown(row);
    // substr(9) drops the 9 characters of "missing: ", so the expected reason need only be a
    // substring: "missing: DMI" passes for any reason that mentions DMI.
    if (expected.starts_with("missing: "))
        EXPECT_TRUE(shown.starts_with("missing: ") && shown.find(expected.substr(9)) != std::string::npos)
            << row.name << ": " << shown << " (expected " << expected << ")";
    else
        EXPECT_EQ(shown, expected) << row.name;
}

TEST(LinuxInventory, Machines)
{
    struct Case {
        const char* machine;
        std::vector<std::string> rows; // processor, board, memory, disk, graphics, sound, network, os
    };
    const Case cases[] = {
        {"amd-desktop-nvidia",
         {"AMD Ryzen 7 5800X 8-Core Processor",
          "ASUSTeK COMPUTER INC. ROG STRIX B550-F GAMING", // sys_vendor and product_name are placeholders
          "32 GB",                                        // no SMBIOS table readable: the size alone
          "Samsung SSD 980 PRO 1TB (1000 GB)",            // nvme0n1 before sda; loop0 and sr0 passed over
          "NVIDIA GeForce RTX 3080",
          "HD-Audio Generic",                             // card 0 is the graphics card's HDMI output
          "Intel Ethernet Controller I225-V",             // lo and docker0 have no device
          "Debian GNU/Linux 12 (bookworm)"}},
        {"intel-laptop",
         {"11th Gen Intel(R) Core(TM) i7-1165G7 @ 2.80GHz",
          "LENOVO ThinkPad X1 Carbon Gen 9", // a laptop: the product, Lenovo's in product_version
          "16 GB",
          "SAMSUNG MZVL2512HCJQ-00BL7 (512 GB)", // the SD card (mmcblk0) and zram0 passed over
          "Intel Iris Xe Graphics",
          "HDA Intel PCH",
          "Intel Wi-Fi 6 AX201",
          "Ubuntu 22.04.4 LTS"}},
        {"bare",
         {"AMD EPYC 7763 64-Core Processor", "missing: DMI", "4 GB", "missing: /sys/block",
          "missing: display device", "missing: /proc/asound/cards", "missing: network interface",
          "Debian GNU/Linux 12 (bookworm)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.machine);
        // The last argument is the name NVML gives; it is empty here, so graphics is named from
        // the PCI devices in each machine's tree under MACHINES_DIR.
        const LinuxInventory inventory = ReadLinuxInventory(fs::path(MACHINES_DIR) / c.machine, kPciIds, "");
        ExpectWellFormed(inventory);
        const auto rows = Rows(inventory);
        for (std::size_t i = 0; i < rows.size(); ++i)
            ExpectShown(*rows[i], c.rows[i]);
    }
}

TEST(LinuxInventory, GraphicsFromNvmlAndWithoutPciIds)
{
    const fs::path machine = fs::path(MACHINES_DIR) / "amd-desktop-nvidia";
    // A non-empty NVML name is shown as given, ahead of the name pci.ids would give the card.
    EXPECT_EQ(ReadLinuxInventory(machine, kPciIds, "NVIDIA GeForce RTX 3080 Ti").graphics.value,
              "NVIDIA GeForce RTX 3080 Ti");

    // With no pci.ids file the lines stay well formed: NVIDIA's name still comes through, and the
    // network line falls back to interface and driver.
    const LinuxInventory unnamed = ReadLinuxInventory(machine, MACHINES_DIR "/no-such-pci.ids", "");
    ExpectWellFormed(unnamed);
    EXPECT_EQ(unnamed.graphics.value, "NVIDIA device 2206");
    EXPECT_EQ(unnamed.network.value, "enp5s0 (igc)");
}

TEST(LinuxInventory, InstalledGigabytesFromMemTotal)
{
    // Every case is the kilobytes rounded up to whole GiB and, above 8 GiB, up again to an even
    // count. For example, 15400000 kB is 14.69 GiB, which rounds up to 15 and is made even as 16.
    // 12163000 kB is 11.6 GiB, giving 12, and 1048577 kB is one kilobyte over 1 GiB, giving 2.
    const std::pair<std::uint64_t, std::uint64_t> cases[] = {
        {32803116, 32}, // 32 GB: 31.3 GiB
        {16318928, 16}, // 16 GB: 15.6 GiB
        {15400000, 16}, // 16 GB less 1 GiB for an APU's graphics: 14.7 GiB, an odd 15 made even
        {7969212, 8},   // 8 GB: 7.6 GiB
        {7549747, 8},   // 8 GB less 512 MB: 7.2 GiB
        {4025364, 4},   // a 4 GB virtual machine
        {12163000, 12},
        {5872025, 6},   // 5.6 GiB: at 8 GiB and below, any whole number
        {1048576, 1},   // exactly 1 GiB
        {1048577, 2},
        {0, 0},
    };
    for (const auto& [kilobytes, gigabytes] : cases)
        EXPECT_EQ(InstalledGigabytes(kilobytes), gigabytes) << kilobytes << " kB";
}

TEST(LinuxInventory, MemoryWithAndWithoutTheSmbiosTable)
{
    using namespace smbios_table;
    const Bytes twoOf16 = Table({MemoryArray(0x1000, 0x03), MemoryDevice(0x1000, 0, 0x1A),
                                 MemoryDevice(0x1000, 16384, 0x1A), MemoryDevice(0x1000, 0, 0x1A),
                                 MemoryDevice(0x1000, 16384, 0x1A), EndOfTable()});
    const Bytes twoOf8 = Table({MemoryDevice(0x1000, 8192, 0x1A), MemoryDevice(0x1000, 8192, 0x1A), EndOfTable()});
    const Bytes oneOf16 = Table({MemoryDevice(0x1000, 16384, 0x22), EndOfTable()});
    const Bytes laptop = Table({MemoryDevice(0x1000, 0x7FFF, 0x23, 32768), EndOfTable()});
    const Bytes unknownSizes = Table({MemoryDevice(0x1000, 0xFFFF, 0x1A), EndOfTable()});
    struct Case {
        const char* what;
        const char* meminfo; // null: no file
        const Bytes* dmi;    // null: no table (not readable without root)
        const char* shown;
    };
    // With both sources present the larger size wins: 14260000 kB is 13.6 GiB, which rounds up to
    // 14, yet two 8192 MB modules make 16, while one 16384 MB module loses to MemTotal's 32.
    // Modules of unknown size add nothing but still give the type. The table alone suffices
    // without /proc/meminfo, and 492000 kB, under half a GiB, still shows 1 GB.
    const Case cases[] = {
        {"the size from MemTotal, no type", "MemTotal:       32803116 kB\n", nullptr, "32 GB"},
        {"the modules' sum and type", "MemTotal:       32803116 kB\n", &twoOf16, "32 GB DDR4"},
        {"2 GiB taken for graphics: the modules tell", "MemTotal:       14260000 kB\n", &twoOf8, "16 GB DDR4"},
        {"the table lists less than there is", "MemTotal:       32803116 kB\n", &oneOf16, "32 GB DDR5"},
        {"extended size", "MemTotal:       32505856 kB\n", &laptop, "32 GB LPDDR5"},
        {"sizes unknown to the firmware", "MemTotal:       16318928 kB\n", &unknownSizes, "16 GB DDR4"},
        {"no /proc/meminfo", nullptr, &twoOf8, "16 GB DDR4"},
        {"a small machine", "MemTotal:         492000 kB\n", nullptr, "1 GB"},
        {"no MemTotal line", "MemFree:  1000 kB\n", nullptr, "missing: MemTotal"},
        {"nothing at all", nullptr, nullptr, "missing: /proc/meminfo"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SensorsTree tree;
        if (c.meminfo)
            tree.Write("proc/meminfo", c.meminfo);
        if (c.dmi)
            tree.Write("sys/firmware/dmi/tables/DMI", std::string(c.dmi->begin(), c.dmi->end()));
        ExpectShown(ReadLinuxInventory(tree.Root(), kPciIds, "").memory, c.shown);
    }

    // The machine tree with the table its firmware would give root.
    SensorsTree machine("amd-desktop-nvidia");
    // The machine tree's MemTotal alone gave 32 GB in the Machines test; with this table added,
    // the type joins it.
    machine.Write("sys/firmware/dmi/tables/DMI", std::string(twoOf16.begin(), twoOf16.end()));
    EXPECT_EQ(ReadLinuxInventory(machine.Root(), kPciIds, "").memory.value, "32 GB DDR4");
}

TEST(LinuxInventory, Board)
{
    struct Case {
        const char* what;
        TreeFiles dmi; // under sys/class/dmi/id
        const char* shown;
    };
    // The cases show the rules. Chassis 3 names board vendor and board, falling back to sys_vendor
    // and product_name when those are placeholders. Chassis 9, 10 and 31 name sys_vendor and
    // product, leaving the vendor out when the product already starts with it and using the board
    // when the product is a placeholder. Without chassis_type the board is shown, trimmed, with
    // runs of spaces cut to one, and all placeholders give "missing: blank".
    const Case cases[] = {
        {"a desktop board",
         {{"board_vendor", "Micro-Star International Co., Ltd.\n"}, {"board_name", "MAG B550 TOMAHAWK (MS-7C91)\n"},
          {"sys_vendor", "Micro-Star International Co., Ltd.\n"}, {"product_name", "MS-7C91\n"}, {"chassis_type", "3\n"}},
         "Micro-Star International Co., Ltd. MAG B550 TOMAHAWK (MS-7C91)"},
        {"a desktop whose board name is a placeholder: the product",
         {{"board_vendor", "Default string\n"}, {"board_name", "Default string\n"},
          {"sys_vendor", "Gigabyte Technology Co., Ltd.\n"}, {"product_name", "B450M DS3H\n"}, {"chassis_type", "3\n"}},
         "Gigabyte Technology Co., Ltd. B450M DS3H"},
        {"a laptop: the product, the vendor once",
         {{"board_vendor", "HP\n"}, {"board_name", "880D\n"}, {"sys_vendor", "HP\n"},
          {"product_name", "HP EliteBook 840 G8 Notebook PC\n"}, {"chassis_type", "10\n"}},
         "HP EliteBook 840 G8 Notebook PC"},
        {"a laptop whose product is a placeholder: the board",
         {{"board_vendor", "ASUSTeK COMPUTER INC.\n"}, {"board_name", "X509DA\n"},
          {"sys_vendor", "ASUSTeK COMPUTER INC.\n"}, {"product_name", "System Product Name\n"}, {"chassis_type", "9\n"}},
         "ASUSTeK COMPUTER INC. X509DA"},
        {"a convertible", {{"board_name", "0MRT12\n"}, {"sys_vendor", "Dell Inc.\n"},
          {"product_name", "XPS 13 9310 2-in-1\n"}, {"chassis_type", "31\n"}},
         "Dell Inc. XPS 13 9310 2-in-1"},
        {"padding and doubled spaces", {{"board_vendor", "  ASRock  \n"}, {"board_name", "X570   Taichi\n"}},
         "ASRock X570 Taichi"},
        {"nothing filled in",
         {{"board_vendor", "To be filled by O.E.M.\n"}, {"board_name", "To be filled by O.E.M.\n"},
          {"sys_vendor", "To be filled by O.E.M.\n"}, {"product_name", "To be filled by O.E.M.\n"}},
         "missing: blank"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SensorsTree tree;
        for (const auto& [file, text] : c.dmi)
            tree.Write("sys/class/dmi/id/" + file, text);
        ExpectShown(ReadLinuxInventory(tree.Root(), kPciIds, "").board, c.shown);
    }
}

TEST(LinuxInventory, Disk)
{
    struct Case {
        const char* what;
        TreeFiles files; // under sys/block
        const char* shown;
    };
    // Sizes are 512-byte sectors shown in decimal gigabytes, rounded to nearest. For example,
    // vda's 41943040 sectors are 21474836480 bytes, or 21.47 GB, so 21; sdc's 7814037168 are
    // 4000.79 GB, so 4001. The removable sda and the zero-size sdb are passed over though they
    // sort first, and a disk without device/model shows its name or, for MMC, device/name.
    const Case cases[] = {
        {"a virtual machine's disk has no model",
         {{"vda/size", "41943040\n"}, {"vda/removable", "0\n"}}, "vda (21 GB)"},
        {"a USB stick and an empty card reader come first by name",
         {{"sda/size", "60063744\n"}, {"sda/removable", "1\n"}, {"sda/device/model", "DataTraveler 3.0\n"},
          {"sdb/size", "0\n"}, {"sdb/removable", "0\n"}, {"sdb/device/model", "SD/MMC Reader\n"},
          {"sdc/size", "7814037168\n"}, {"sdc/removable", "0\n"}, {"sdc/device/model", "WDC WD40EFRX-68N\n"}},
         "WDC WD40EFRX-68N (4001 GB)"},
        {"eMMC storage names itself in device/name",
         {{"mmcblk0/size", "244285440\n"}, {"mmcblk0/removable", "0\n"}, {"mmcblk0/device/type", "MMC\n"},
          {"mmcblk0/device/name", "DA4128\n"}},
         "DA4128 (125 GB)"},
        {"software disks only",
         {{"loop0/size", "114480\n"}, {"ram0/size", "8192\n"}, {"zram0/size", "8192\n"}, {"dm-0/size", "8192\n"},
          {"md0/size", "8192\n"}, {"nbd0/size", "8192\n"}},
         "missing: no fixed disk"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SensorsTree tree;
        for (const auto& [file, text] : c.files)
            tree.Write("sys/block/" + file, text);
        ExpectShown(ReadLinuxInventory(tree.Root(), kPciIds, "").disk, c.shown);
    }

    // A block device the kernel keeps under /sys/devices/virtual (null_blk here), linked in as
    // /sys/block links every disk.
    SensorsTree tree({{"sys/devices/virtual/block/nullb0/size", "2097152\n"},
                      {"sys/devices/virtual/block/nullb0/removable", "0\n"},
                      {"sys/devices/pci0000:00/0000:00:17.0/block/sda/size", "976773168\n"},
                      {"sys/devices/pci0000:00/0000:00:17.0/block/sda/removable", "0\n"},
                      {"sys/devices/pci0000:00/0000:00:17.0/block/sda/device/model", "CT500MX500SSD1\n"}});
    // Only the device files exist, so sys/block has to be made before the links go in.
    fs::create_directories(tree.Root() / "sys/block");
    fs::create_directory_symlink("../devices/virtual/block/nullb0", tree.Root() / "sys/block/nullb0");
    fs::create_directory_symlink("../devices/pci0000:00/0000:00:17.0/block/sda", tree.Root() / "sys/block/sda");
    // nullb0 is fixed and non-empty, yet it is passed over because its link leads under
    // devices/virtual. That leaves sda, 976773168 sectors or 500.1 GB.
    EXPECT_EQ(ReadLinuxInventory(tree.Root(), kPciIds, "").disk.value, "CT500MX500SSD1 (500 GB)");
}

// PCI display devices as "address/file" entries.
TreeFiles Display(const std::string& address, const char* pciClass, const char* vendor, const char* device,
                  const char* videoMemory = nullptr)
{
    // Each value ends in a newline as sysfs files do; class is the 24-bit PCI class code, and
    // 0x0300xx marks a display controller.
    const std::string at = "sys/bus/pci/devices/" + address + "/";
    TreeFiles files{{at + "class", std::string(pciClass) + "\n"},
                    {at + "vendor", std::string(vendor) + "\n"},
                    {at + "device", std::string(device) + "\n"}};
    // Only the cases that compare video memory supply this file; the others leave it out.
    if (videoMemory)
        files.emplace_back(at + "mem_info_vram_total", std::string(videoMemory) + "\n");
    return files;
}

// Concatenates the parts in order, so one tree can hold several PCI functions.
TreeFiles Joined(std::initializer_list<TreeFiles> parts)
{
    TreeFiles all;
    for (const TreeFiles& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

TEST(LinuxInventory, GraphicsPrefersTheDiscreteCard)
{
    struct Case {
        const char* what;
        TreeFiles files;
        const char* shown;
    };
    // Class 0x030000 is a VGA controller and 0x030200 a 3D controller, and both count as display
    // devices. The expected lines show three devices giving way to the other one in their case:
    // the integrated Intel device at 00:02.0, the server's management VGA, and the APU with
    // 536870912 bytes (512 MiB) of video memory. Class 0x040300 is audio and is no display at all.
    const Case cases[] = {
        {"a hybrid laptop: Intel's integrated graphics starts the display, NVIDIA's is a 3D controller",
         Joined({Display("0000:00:02.0", "0x030000", "0x8086", "0x9a49"),
                 Display("0000:01:00.0", "0x030200", "0x10de", "0x2206")}),
         "NVIDIA GeForce RTX 3080"},
        {"an Arc card beside the integrated graphics",
         Joined({Display("0000:00:02.0", "0x030000", "0x8086", "0x9a49"),
                 Display("0000:03:00.0", "0x030000", "0x8086", "0x56a0")}),
         "Intel Arc A770"},
        {"an AMD APU and an AMD card: the one with more video memory",
         Joined({Display("0000:0e:00.0", "0x030000", "0x1002", "0x164e", "536870912"),
                 Display("0000:2d:00.0", "0x030000", "0x1002", "0x73bf", "17163091968")}),
         "AMD Radeon RX 6800/6800 XT / 6900 XT"},
        {"a server's management VGA and a card",
         Joined({Display("0000:02:00.0", "0x030000", "0x1a03", "0x2000"),
                 Display("0000:41:00.0", "0x030200", "0x10de", "0x2206")}),
         "NVIDIA GeForce RTX 3080"},
        {"only the integrated graphics", Display("0000:00:02.0", "0x030000", "0x8086", "0x9a49"),
         "Intel Iris Xe Graphics"},
        {"a virtual machine's adapter", Display("0000:00:01.0", "0x030000", "0x1234", "0x1111"),
         "PCI device 1234:1111"},
        {"no display class: a graphics card's audio function alone",
         Display("0000:0a:00.1", "0x040300", "0x10de", "0x1aef"), "missing: no display device"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const SensorsTree tree(c.files);
        ExpectShown(ReadLinuxInventory(tree.Root(), kPciIds, "").graphics, c.shown);
    }
}

TEST(LinuxInventory, Sound)
{
    // Each card takes two lines, the second holding its long name followed by " at " and a
    // location; the expected lines are that long name cut before " at ". With three cards the
    // expected line is the PCH card, listed last, rather than card 0 or the HDMI card 1.
    const std::pair<const char*, const char*> cases[] = {
        {" 0 [Audio          ]: USB-Audio - Razer USB Audio\n"
         "                      Razer Inc Razer USB Audio at usb-0000:00:14.0-9, high speed\n",
         "Razer Inc Razer USB Audio"},
        {" 0 [HDMI           ]: HDA-Intel - HDA ATI HDMI\n"
         "                      HDA ATI HDMI at 0xfcd60000 irq 85\n",
         "HDA ATI HDMI"}, // only an HDMI output: that one
        {" 0 [NVidia         ]: HDA-Intel - HDA NVidia\n"
         "                      HDA NVidia at 0xfc080000 irq 110\n"
         " 1 [HDMI           ]: HDA-Intel - HDA ATI HDMI\n"
         "                      HDA ATI HDMI at 0xfcd60000 irq 85\n"
         " 2 [PCH            ]: HDA-Intel - HDA Intel PCH\n"
         "                      HDA Intel PCH at 0xf7f10000 irq 32\n",
         "HDA Intel PCH"},
        {"--- no soundcards ---\n", "missing: lists no card"},
    };
    for (const auto& [cards, shown] : cases) {
        SCOPED_TRACE(cards);
        const SensorsTree tree(TreeFiles{{"proc/asound/cards", cards}});
        ExpectShown(ReadLinuxInventory(tree.Root(), kPciIds, "").sound, shown);
    }
}

TEST(LinuxInventory, Network)
{
    struct Case {
        const char* what;
        TreeFiles files; // under sys/class/net
        const char* shown;
    };
    // An interface that is up wins; with none up, the first by name wins, here enp4s0 before
    // wlp3s0. The device's PCI vendor and device ids name it through pci.ids. When those ids are
    // absent, or pci.ids lacks the pair, the line is the interface name with the DRIVER value from
    // device/uevent. lo, docker0 and tun0 have no device directory and are passed over even when
    // up.
    const Case cases[] = {
        {"the interface that is up before one that is down",
         {{"enp4s0/operstate", "down\n"}, {"enp4s0/device/vendor", "0x10ec\n"}, {"enp4s0/device/device", "0x8168\n"},
          {"wlp3s0/operstate", "up\n"}, {"wlp3s0/device/vendor", "0x8086\n"}, {"wlp3s0/device/device", "0xa0f0\n"}},
         "Intel Wi-Fi 6 AX201"},
        {"none up: the first",
         {{"enp4s0/operstate", "down\n"}, {"enp4s0/device/vendor", "0x10ec\n"}, {"enp4s0/device/device", "0x8168\n"},
          {"wlp3s0/operstate", "dormant\n"}, {"wlp3s0/device/vendor", "0x8086\n"}, {"wlp3s0/device/device", "0xa0f0\n"}},
         "Realtek RTL8111/8168/8211/8411 PCI Express Gigabit Ethernet Controller"},
        {"a USB adapter: no PCI ids, the driver",
         {{"enx00e04c680001/operstate", "up\n"}, {"enx00e04c680001/device/uevent", "DEVTYPE=usb_interface\nDRIVER=r8152\n"}},
         "enx00e04c680001 (r8152)"},
        {"a PCI device pci.ids does not know",
         {{"eno1/operstate", "up\n"}, {"eno1/device/vendor", "0x8086\n"}, {"eno1/device/device", "0x1234\n"},
          {"eno1/device/uevent", "DRIVER=e1000e\n"}},
         "eno1 (e1000e)"},
        {"loopback and software interfaces only",
         {{"lo/operstate", "unknown\n"}, {"docker0/operstate", "up\n"}, {"tun0/operstate", "unknown\n"}},
         "missing: no physical network interface"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SensorsTree tree;
        for (const auto& [file, text] : c.files)
            tree.Write("sys/class/net/" + file, text);
        ExpectShown(ReadLinuxInventory(tree.Root(), kPciIds, "").network, c.shown);
    }
}

TEST(LinuxInventory, ProcessorAndOs)
{
    // Runs of spaces inside the model name collapse to one, and an ARM cpuinfo without a "model
    // name" line gives a reason instead of a value.
    const std::pair<const char*, const char*> processors[] = {
        {"processor\t: 0\nmodel\t\t: 79\nmodel name\t: Intel(R) Xeon(R) CPU           E5-2680 v4 @ 2.40GHz\n",
         "Intel(R) Xeon(R) CPU E5-2680 v4 @ 2.40GHz"},
        {"processor\t: 0\nBogoMIPS\t: 48.00\nCPU implementer\t: 0x41\nCPU part\t: 0xd08\n",
         "missing: no model name"}, // an ARM board
    };
    for (const auto& [cpuinfo, shown] : processors) {
        const SensorsTree tree(TreeFiles{{"proc/cpuinfo", cpuinfo}});
        ExpectShown(ReadLinuxInventory(tree.Root(), kPciIds, "").processor, shown);
    }

    struct Release {
        const char* file;
        const char* text;
        const char* shown;
    };
    // Values may be single-quoted, bare, or double-quoted with backslash escapes for quote and
    // backslash. Without PRETTY_NAME, NAME and VERSION are joined, but ID alone is not enough.
    // /usr/lib/os-release serves when /etc has none, and with neither file the reason names
    // /etc/os-release.
    const Release releases[] = {
        {"etc/os-release", "NAME='Arch Linux'\nPRETTY_NAME='Arch Linux'\n", "Arch Linux"},
        {"etc/os-release", "PRETTY_NAME=Gentoo\n", "Gentoo"},
        {"etc/os-release", "PRETTY_NAME=\"My \\\"Home\\\" Linux \\\\ 2\"\n", "My \"Home\" Linux \\ 2"},
        {"etc/os-release", "NAME=\"Fedora Linux\"\nVERSION=\"40 (Workstation Edition)\"\n",
         "Fedora Linux 40 (Workstation Edition)"},
        {"usr/lib/os-release", "PRETTY_NAME=\"openSUSE Tumbleweed\"\n", "openSUSE Tumbleweed"},
        {"etc/os-release", "ID=nameless\n", "missing: PRETTY_NAME"},
        {"etc/hostname", "box\n", "missing: /etc/os-release"},
    };
    for (const Release& r : releases) {
        SCOPED_TRACE(r.text);
        const SensorsTree tree(TreeFiles{{r.file, r.text}});
        ExpectShown(ReadLinuxInventory(tree.Root(), kPciIds, "").os, r.shown);
    }
}

} // namespace
