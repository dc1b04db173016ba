/*
 * Parses a pci.ids stream into vendor and device name maps, then builds short display names from
 * them. ParsePciIds remembers the latest vendor line, so the tab-indented device lines under it
 * are keyed as vendor << 16 | device. PciDeviceText looks a device up in both maps. It shortens
 * the vendor with ShortPciVendorName, or with a built-in table when the file lacks the vendor, and
 * prefers the bracketed product name.
 */
#include "hardware/linux_pci_names.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <optional>
#include <string_view>
#include <utility>

namespace {

// Reads only the first four characters as hex and ignores what follows: "10de  NVIDIA" gives
// 0x10de, while "10d" or "10dg" give nothing. Four hex digits never exceed 0xffff, so the
// narrowing cast keeps the value.
std::optional<std::uint16_t> Hex4(std::string_view text)
{
    if (text.size() < 4)
        return std::nullopt;
    unsigned value = 0;
    for (char c : text.substr(0, 4)) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (!std::isxdigit(u))
            return std::nullopt;
        value = value * 16 + static_cast<unsigned>(std::isdigit(u) ? c - '0' : std::tolower(u) - 'a' + 10);
    }
    return static_cast<std::uint16_t>(value);
}

// The name after the id: "10de  NVIDIA Corporation" -> "NVIDIA Corporation".
std::string NameAfterId(std::string_view line)
{
    // Drops the four id characters (or the whole line if it is shorter), then the separating
    // blanks; a trailing '\r' from CRLF files is cut as well.
    line.remove_prefix(std::min<std::size_t>(4, line.size()));
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t'))
        line.remove_prefix(1);
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t' || line.back() == '\r'))
        line.remove_suffix(1);
    return std::string(line);
}

// The text inside the last pair of square brackets, or empty.
std::string_view Bracketed(std::string_view name)
{
    const std::size_t close = name.rfind(']');
    if (close == std::string_view::npos)
        return {};
    // Searches backward from the last ']' so that the pair found is the final one; "[]" yields
    // empty, as does a ']' with no '[' before it.
    const std::size_t open = name.rfind('[', close);
    if (open == std::string_view::npos || close == open + 1)
        return {};
    return name.substr(open + 1, close - open - 1);
}

// Case-insensitive prefix test that also needs the word to end at a space or at the end of the
// text: "NVIDIA GeForce" starts with "nvidia", but "NVIDIAx" does not.
bool StartsWithWord(std::string_view text, std::string_view word)
{
    if (word.empty() || text.size() < word.size())
        return false;
    for (std::size_t i = 0; i < word.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != std::tolower(static_cast<unsigned char>(word[i])))
            return false;
    return text.size() == word.size() || text[word.size()] == ' ';
}

// Fallback short names for a few vendor ids, used only when the parsed ids have no entry for the
// vendor; any other id gives an empty string.
std::string KnownVendor(std::uint16_t vendor)
{
    static const std::array<std::pair<std::uint16_t, const char*>, 8> known{{
        {0x10de, "NVIDIA"}, {0x1002, "AMD"}, {0x1022, "AMD"}, {0x8086, "Intel"},
        {0x10ec, "Realtek"}, {0x14e4, "Broadcom"}, {0x168c, "Qualcomm Atheros"}, {0x14c3, "MediaTek"},
    }};
    for (const auto& [id, name] : known)
        if (id == vendor)
            return name;
    return {};
}

} // namespace

PciIds ParsePciIds(std::istream& in)
{
    PciIds ids;
    // The vendor whose devices follow (a plain pair: gcc 12 at -O2 warns wrongly of an optional here).
    std::uint16_t vendor = 0;
    bool inVendor = false;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        if (line[0] != '\t') {
            // A vendor line; anything else ("C 03  Display controller") ends the vendors' part.
            const auto id = Hex4(line);
            // A vendor line needs four hex digits followed by a blank. Class lines such as "C 03"
            // fail this and clear inVendor, so the indented lines after them are ignored.
            inVendor = id && line.size() > 4 && (line[4] == ' ' || line[4] == '\t');
            if (inVendor) {
                vendor = *id;
                ids.vendors[vendor] = NameAfterId(line);
            }
            continue;
        }
        if (!inVendor || line.size() < 2 || line[1] == '\t')
            continue; // no vendor above, or a subsystem line
        const std::string_view rest = std::string_view(line).substr(1);
        const auto device = Hex4(rest);
        if (device && rest.size() > 4 && (rest[4] == ' ' || rest[4] == '\t'))
            ids.devices[static_cast<std::uint32_t>(vendor) << 16 | *device] = NameAfterId(rest);
    }
    return ids;
}

PciIds ReadPciIds(const std::filesystem::path& file)
{
    std::ifstream in(file);
    if (!in)
        return {};
    return ParsePciIds(in);
}

std::string ShortPciVendorName(const std::string& vendorName)
{
    const std::string_view bracketed = Bracketed(vendorName);
    if (!bracketed.empty())
        return std::string(bracketed.substr(0, bracketed.find('/'))); // "[AMD/ATI]" -> "AMD"
    static const std::array<std::string_view, 13> endings{
        " Corporation", " Corp.", ", Inc.", " Inc.", " Co.,", " Co.", " Co ", " Ltd",
        " Semiconductor", " Technology", " Technologies", " Electronics", " GmbH"};
    // Cuts at the earliest ending found after the first character, so "Realtek Semiconductor Co.,
    // Ltd." becomes "Realtek". A name with no ending, or one found only at position 0, stays
    // whole.
    std::size_t cut = vendorName.size();
    for (std::string_view ending : endings) {
        const std::size_t at = vendorName.find(ending);
        if (at != std::string::npos && at > 0)
            cut = std::min(cut, at);
    }
    return vendorName.substr(0, cut);
}

bool PciIdsKnow(const PciIds& ids, std::uint16_t vendor, std::uint16_t device)
{
    return ids.devices.contains(static_cast<std::uint32_t>(vendor) << 16 | device);
}

std::string PciDeviceText(const PciIds& ids, std::uint16_t vendor, std::uint16_t device)
{
    const auto vendorName = ids.vendors.find(vendor);
    const std::string shortVendor =
        vendorName != ids.vendors.end() ? ShortPciVendorName(vendorName->second) : KnownVendor(vendor);
    // Sixteen bytes hold "xxxx:xxxx" and its terminator with room to spare.
    char hex[16];
    const auto deviceName = ids.devices.find(static_cast<std::uint32_t>(vendor) << 16 | device);
    if (deviceName == ids.devices.end()) {
        if (shortVendor.empty()) {
            std::snprintf(hex, sizeof hex, "%04x:%04x", vendor, device);
            return std::string("PCI device ") + hex;
        }
        std::snprintf(hex, sizeof hex, "%04x", device);
        return shortVendor + " device " + hex;
    }
    const std::string_view bracketed = Bracketed(deviceName->second);
    const std::string product = bracketed.empty() ? deviceName->second : std::string(bracketed);
    // Avoids doubling the vendor: vendor "Intel" with product "Iris Xe Graphics" gives "Intel Iris
    // Xe Graphics", but a product already starting with "NVIDIA" is returned as it is.
    if (shortVendor.empty() || StartsWithWord(product, shortVendor))
        return product;
    return shortVendor + " " + product;
}
