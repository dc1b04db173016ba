/*
 * Builds the Linux inventory rows for processor, board, memory, sound and the OS, plus the file
 * and text helpers the device rows share. ReadLinuxInventory runs each row against the same root
 * and hands one parsed pci.ids table to the graphics and network rows. Every path is taken
 * relative to root, so the same code reads a copied tree or the live system. A row either carries
 * a value or, through Missing, an empty value with the reason.
 */
#include "hardware/linux_inventory.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string_view>
#include <system_error>

#include "hardware/linux_inventory_rows.h"
#include "hardware/smbios_memory.h"

namespace fs = std::filesystem;

namespace linux_inventory {

// Reads the whole file as bytes; a file that cannot be opened or whose read fails gives nothing,
// while an empty file gives an empty string.
std::optional<std::string> ReadText(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        return std::nullopt; // e.g. a directory
    return text;
}

std::string Trim(const std::string& text)
{
    const auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    const auto first = std::find_if_not(text.begin(), text.end(), space);
    // base() turns the reverse iterator at the last non-space into one past it; for an all-space
    // text first is end and last is begin, so the check below returns empty.
    const auto last = std::find_if_not(text.rbegin(), text.rend(), space).base();
    return first < last ? std::string(first, last) : std::string();
}

std::string ReadLine(const fs::path& file)
{
    const auto text = ReadText(file);
    if (!text)
        return {};
    // Only the first line counts; with no newline, find gives npos and substr keeps the whole
    // text.
    return Trim(text->substr(0, text->find('\n')));
}

std::optional<std::uint64_t> ReadNumber(const fs::path& file, int base)
{
    const std::string line = ReadLine(file);
    if (line.empty())
        return std::nullopt;
    try {
        std::size_t used = 0;
        // The whole line must be a number: "42" gives 42, "42 kB" stops early and gives nothing;
        // with base 16 a leading 0x is accepted, and text that is no number or overflows throws
        // and is caught.
        const unsigned long long value = std::stoull(line, &used, base);
        if (used != line.size())
            return std::nullopt;
        return value;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::vector<fs::path> SortedEntries(const fs::path& directory)
{
    std::vector<fs::path> entries;
    std::error_code error;
    // A directory that cannot be opened, or an error midway, ends the listing with what was
    // gathered; sorting fixes a name order so the first match is the same on every run.
    for (fs::directory_iterator it(directory, error), end; !error && it != end; it.increment(error))
        entries.push_back(it->path());
    std::sort(entries.begin(), entries.end());
    return entries;
}

bool IsVirtualDevice(const fs::path& entry)
{
    std::error_code error;
    // canonical follows the /sys symlinks to the device's real place; a path that cannot be
    // resolved counts as not virtual.
    const fs::path real = fs::canonical(entry, error);
    return !error && real.string().find("/devices/virtual/") != std::string::npos;
}

namespace {

std::string CollapseSpaces(const std::string& text)
{
    std::string out;
    for (char c : Trim(text)) {
        const bool space = std::isspace(static_cast<unsigned char>(c)) != 0;
        // Whitespace runs inside become one space, so a model with doubled spaces or tabs reads
        // with single spaces; trimming first leaves none at either end.
        if (space && (out.empty() || out.back() == ' '))
            continue;
        out += space ? ' ' : c;
    }
    return out;
}

bool EqualNoCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size() && EqualNoCase(text.substr(0, prefix.size()), prefix);
}

// What firmware writes where the maker left a field unfilled.
bool IsPlaceholder(const std::string& text)
{
    static const std::array<std::string_view, 17> placeholders{
        "", "To be filled by O.E.M.", "To Be Filled By O.E.M.", "Default string", "Not Applicable",
        "Not Specified", "N/A", "None", "OEM", "O.E.M.", "0123456789", "System manufacturer",
        "System Product Name", "System Version", "Base Board Product Name", "Type2 - Board Product Name1",
        "x.x"};
    // Compared without case; a blank field matches too, so callers treat missing and unfilled
    // fields alike.
    return std::any_of(placeholders.begin(), placeholders.end(),
                       [&](std::string_view p) { return EqualNoCase(text, p); });
}

// "Vendor Name", without the vendor twice ("HP" and "HP EliteBook 840 G8").
std::string VendorAndName(const std::string& vendor, const std::string& name)
{
    if (IsPlaceholder(vendor))
        return name;
    // Only the vendor's first word is checked: vendor "HP" and name "HP EliteBook 840 G8" give the
    // name alone, while "ASUSTeK COMPUTER INC." and "PRIME B550-PLUS" are joined with a space.
    const std::string firstWord = vendor.substr(0, vendor.find(' '));
    if (StartsWithNoCase(name, firstWord))
        return name;
    return vendor + " " + name;
}

std::uint64_t DivideRoundingUp(std::uint64_t value, std::uint64_t by) { return (value + by - 1) / by; }

std::string SizeText(std::uint64_t megabytes)
{
    if (megabytes < 1024)
        return std::to_string(megabytes) + " MB";
    // Below 1024 MB the size stays in MB; from there it rounds to the nearest GB: 1536 MB gives
    // (1536 + 512) / 1024 = 2 GB.
    return std::to_string((megabytes + 512) / 1024) + " GB";
}

// Os-release values may be quoted, with backslash escapes inside double quotes.
std::string Unquote(const std::string& value)
{
    if (value.size() < 2 || (value.front() != '"' && value.front() != '\'') || value.back() != value.front())
        return value;
    const char quote = value.front();
    std::string out;
    // Characters between the quotes are copied. Inside double quotes a backslash is dropped and
    // the next character kept, so "a\"b" becomes a"b. A backslash just before the closing quote is
    // kept.
    for (std::size_t i = 1; i + 1 < value.size(); ++i) {
        if (quote == '"' && value[i] == '\\' && i + 2 < value.size())
            ++i;
        out += value[i];
    }
    return out;
}

InventoryRow Missing(const char* name, std::string why) { return {name, {}, std::move(why)}; }

} // namespace

InventoryRow ProcessorRow(const fs::path& root)
{
    const auto cpuinfo = ReadText(root / "proc/cpuinfo");
    if (!cpuinfo)
        return Missing("Processor", "/proc/cpuinfo cannot be read");
    std::istringstream lines(*cpuinfo);
    std::string line;
    while (std::getline(lines, line)) {
        const std::size_t colon = line.find(':');
        // The key is trimmed, so padding before the colon does not matter; a model name that is
        // blank after collapsing is passed over and the next line tried.
        if (colon == std::string::npos || Trim(line.substr(0, colon)) != "model name")
            continue;
        const std::string model = CollapseSpaces(line.substr(colon + 1));
        if (!model.empty())
            return {"Processor", model, {}};
    }
    return Missing("Processor", "/proc/cpuinfo gives no model name");
}

InventoryRow BoardRow(const fs::path& root)
{
    const fs::path dmi = root / "sys/class/dmi/id";
    std::error_code error;
    if (!fs::is_directory(dmi, error))
        return Missing("Board", "no /sys/class/dmi/id: the firmware gives no DMI data");
    // An unreadable field gives empty, which IsPlaceholder treats as unfilled.
    const auto field = [&](const char* name) { return CollapseSpaces(ReadLine(dmi / name)); };
    const std::string boardVendor = field("board_vendor");
    const std::string boardName = field("board_name");
    const std::string sysVendor = field("sys_vendor");
    std::string product = field("product_name");
    if (EqualNoCase(sysVendor, "LENOVO") && !IsPlaceholder(field("product_version")))
        product = field("product_version");

    // Portable (8), laptop (9), notebook (10), hand held (11), all in one (13), sub notebook (14),
    // tablet (30), convertible (31), detachable (32): their board names are makers' codes.
    static const std::array<std::uint64_t, 9> complete{8, 9, 10, 11, 13, 14, 30, 31, 32};
    const auto chassis = ReadNumber(dmi / "chassis_type", 10);
    const bool wholeMachine = chassis && std::find(complete.begin(), complete.end(), *chassis) != complete.end();

    // The machine's product name wins for whole machines or when the board name is unfilled,
    // provided it is usable itself; otherwise a usable board name, otherwise nothing.
    if ((wholeMachine || IsPlaceholder(boardName)) && !IsPlaceholder(product))
        return {"Board", VendorAndName(sysVendor, product), {}};
    if (!IsPlaceholder(boardName))
        return {"Board", VendorAndName(boardVendor, boardName), {}};
    return Missing("Board", "the firmware leaves the board and product names blank");
}

InventoryRow MemoryRow(const fs::path& root)
{
    std::optional<std::uint64_t> memTotalKilobytes;
    const auto meminfo = ReadText(root / "proc/meminfo");
    if (meminfo) {
        std::istringstream lines(*meminfo);
        std::string line;
        while (std::getline(lines, line)) {
            if (!line.starts_with("MemTotal:"))
                continue;
            // Nine characters skip "MemTotal:"; the stream skips the spaces and stops before "kB",
            // so "MemTotal: 16303000 kB" gives 16303000. Only the first MemTotal line is used,
            // even when unreadable.
            std::istringstream value(line.substr(9));
            std::uint64_t kilobytes = 0;
            if (value >> kilobytes)
                memTotalKilobytes = kilobytes;
            break;
        }
    }

    SmbiosMemorySummary modules;
    if (const auto table = ReadText(root / "sys/firmware/dmi/tables/DMI"))
        modules = SummarizeSmbiosMemory(ParseSmbiosMemoryDevices(
            reinterpret_cast<const std::uint8_t*>(table->data()), table->size()));

    // The modules' sum, unless the table lists less than the system has (some firmware lists
    // only some of the modules).
    std::uint64_t megabytes = modules.megabytes;
    // Traced: no table and MemTotal 16303000 kB give a sum of 0 below 15921 MB, so 16 * 1024 =
    // 16384 MB, shown as 16 GB; a 32768 MB sum against MemTotal 32600000 kB (31836 MB) is kept.
    if (memTotalKilobytes && megabytes < DivideRoundingUp(*memTotalKilobytes, 1024))
        megabytes = InstalledGigabytes(*memTotalKilobytes) * 1024;
    // Zero means neither source gave a size; the reason depends on whether /proc/meminfo could be
    // read at all.
    if (megabytes == 0)
        return Missing("Memory", meminfo ? "/proc/meminfo gives no MemTotal" : "/proc/meminfo cannot be read");
    std::string text = SizeText(megabytes);
    if (!modules.type.empty())
        text += " " + modules.type;
    return {"Memory", text, {}};
}

InventoryRow SoundRow(const fs::path& root)
{
    const auto cards = ReadText(root / "proc/asound/cards");
    if (!cards)
        return Missing("Sound", "no /proc/asound/cards: no sound driver");
    // Each card: " 0 [PCH            ]: HDA-Intel - HDA Intel PCH", then its long name indented
    // on the next line: "                      HDA Intel PCH at 0xf7f10000 irq 32".
    std::vector<std::string> names;
    std::istringstream lines(*cards);
    std::string line;
    bool longNameNext = false;
    while (std::getline(lines, line)) {
        const std::string text = Trim(line);
        if (longNameNext) {
            longNameNext = false;
            const std::size_t at = text.rfind(" at ");
            const std::string name = Trim(at == std::string::npos ? text : text.substr(0, at));
            if (!name.empty())
                names.push_back(name);
            continue;
        }
        // A card's header starts with its index and holds "]: "; the flag makes the very next line
        // be read as that card's long name.
        longNameNext = !text.empty() && std::isdigit(static_cast<unsigned char>(text[0])) &&
                       text.find("]: ") != std::string::npos;
    }
    if (names.empty())
        return Missing("Sound", "/proc/asound/cards lists no card");
    // A graphics card's HDMI output ("HDA NVidia", "HDA ATI HDMI") is seldom what one listens to.
    const auto hdmi = [](const std::string& name) {
        std::string lower;
        for (char c : name)
            lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        // Lower-cased first, so "HDMI", "NVidia" and "nvidia" all match.
        return lower.find("hdmi") != std::string::npos || lower.find("nvidia") != std::string::npos;
    };
    const auto card = std::find_if_not(names.begin(), names.end(), hdmi);
    // When every card looks like an HDMI output, the first card is still shown.
    return {"Sound", card != names.end() ? *card : names.front(), {}};
}

InventoryRow OsRow(const fs::path& root)
{
    auto release = ReadText(root / "etc/os-release");
    if (!release)
        release = ReadText(root / "usr/lib/os-release");
    if (!release)
        return Missing("OS", "no /etc/os-release");
    std::string pretty, name, version;
    std::istringstream lines(*release);
    std::string line;
    while (std::getline(lines, line)) {
        const std::size_t equals = line.find('=');
        if (equals == std::string::npos)
            continue;
        const std::string key = Trim(line.substr(0, equals));
        const std::string value = Unquote(Trim(line.substr(equals + 1)));
        // A key given twice keeps its last value.
        if (key == "PRETTY_NAME")
            pretty = value;
        else if (key == "NAME")
            name = value;
        else if (key == "VERSION")
            version = value;
    }
    if (!pretty.empty())
        return {"OS", pretty, {}};
    if (!name.empty())
        return {"OS", version.empty() ? name : name + " " + version, {}};
    return Missing("OS", "os-release gives no PRETTY_NAME or NAME");
}

} // namespace linux_inventory

std::uint64_t InstalledGigabytes(std::uint64_t memTotalKilobytes)
{
    const std::uint64_t gigabytes = (memTotalKilobytes + 1024 * 1024 - 1) / (1024 * 1024);
    // MemTotal is rounded up to whole GiB, then above 8 up to an even count: 3900000 kB gives 4;
    // 8500000 kB gives 9, which is odd and above 8, so 10; 12000000 kB gives 12.
    return gigabytes > 8 && gigabytes % 2 ? gigabytes + 1 : gigabytes;
}

LinuxInventory ReadLinuxInventory(const fs::path& root, const fs::path& pciIds, const std::string& nvmlGpuName)
{
    using namespace linux_inventory;
    // pci.ids is parsed once here and shared by the graphics and network rows.
    const PciIds ids = ReadPciIds(pciIds);
    LinuxInventory inventory;
    inventory.processor = ProcessorRow(root);
    inventory.board = BoardRow(root);
    inventory.memory = MemoryRow(root);
    inventory.disk = DiskRow(root);
    inventory.graphics = GraphicsRow(root, ids, nvmlGpuName);
    inventory.sound = SoundRow(root);
    inventory.network = NetworkRow(root, ids);
    inventory.os = OsRow(root);
    return inventory;
}
