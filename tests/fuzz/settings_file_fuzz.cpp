// The settings file as a user may have left it: any bytes. Reading it never changes it and reads
// a value as wcstol would; writing one key changes that key's line only (or adds one), every other
// line staying as it was, byte for byte and in order.
//
// Input: the byte to write, the key up to the first NUL (Latin-1), then the file's content.
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cwchar>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "settings/profile_file.h"
#include "settings/settings.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/shared/temporary_directory.h"

namespace {

const std::string& SettingsPath()
{
    static const TemporaryDirectory folder; // one per process, removed at exit
    static const std::string path = folder.Path("Setting.ini");
    if (path.front() != '/')
        FuzzFailure("no temporary folder");
    return path;
}

std::string ReadAll(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The lines as the reader sees them: cut at "\n", one "\r" before it dropped, nothing after a
// final "\n".
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// The rule settings are read by: wcstol in base 10 with Windows' 32-bit long, which stops at its
// limits, then the low 8 bits.
std::uint8_t WcstolByte(const std::wstring& text)
{
    const long long value = std::wcstoll(text.c_str(), nullptr, 10);
    return static_cast<std::uint8_t>(std::clamp<long long>(value, INT32_MIN, INT32_MAX) & 0xFF);
}

// A key that the file can hold as it is: printable ASCII, no "=", no blanks around it, and not
// looking like a section.
bool PlainKey(const std::string& key)
{
    if (!key.empty() && (key.front() == ' ' || key.back() == ' ' || key.front() == '['))
        return false;
    for (char c : key)
        if (c < ' ' || c > '~' || c == '=')
            return false;
    return true;
}

// Whether `line` may be the entry of `key`: it holds a key, and for a plain key that very one (the
// file's names are compared without regard to ASCII case, blanks around them ignored).
bool MayHoldKey(const std::string& line, const std::string& key)
{
    const std::size_t equals = line.find('=');
    if (equals == std::string::npos)
        return false;
    if (!PlainKey(key))
        return true;
    std::string name = line.substr(0, equals);
    const char* blanks = " \t\n\v\f\r";
    name.erase(0, name.find_first_not_of(blanks));
    name.erase(name.find_last_not_of(blanks) + 1);
    return std::equal(name.begin(), name.end(), key.begin(), key.end(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CFuzzInput input(data, size);
    const std::uint8_t value = input.Byte();
    const std::string key = input.Until('\0');
    const std::wstring wideKey = WideLatin1(key);
    const std::string content = input.Rest();

    const std::string& path = SettingsPath();
    std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
    const auto file = OpenProfileFile(WideLatin1(path));

    bool firstRun = true;
    LoadSettings(*file, firstRun);
    if (firstRun)
        FuzzFailure("an existing file is taken for a first run");
    if (ReadSetting(*file, wideKey.c_str()) != WcstolByte(file->ReadString(kSettingsSection, wideKey)))
        FuzzFailure("a setting is not read by wcstol's rules");
    if (ReadAll(path) != content)
        FuzzFailure("reading changed the file");

    if (!WriteSetting(*file, wideKey.c_str(), value))
        FuzzFailure("the write failed");
    if (std::filesystem::exists(path + ".new"))
        FuzzFailure("the write left its temporary file behind");

    // The write is one edit: what lies between the common first and last lines of the two files.
    const std::vector<std::string> before = Lines(content);
    const std::vector<std::string> after = Lines(ReadAll(path));
    std::size_t head = 0;
    while (head < before.size() && head < after.size() && before[head] == after[head])
        ++head;
    std::size_t tail = 0;
    while (tail < before.size() - head && tail < after.size() - head &&
           before[before.size() - 1 - tail] == after[after.size() - 1 - tail])
        ++tail;
    const std::size_t lost = before.size() - head - tail;
    if (lost > 1 || (lost == 1 && !MayHoldKey(before[head], key)))
        FuzzFailure("a line other than the key's own was changed or lost");

    if (PlainKey(key) && ReadSetting(*file, wideKey.c_str()) != value)
        FuzzFailure("the value written does not read back");
    return 0;
}
