// The settings rules over the real profile functions and the real registry.
#include <gtest/gtest.h>
#include <windows.h>

#include <fstream>
#include <regex>
#include <sstream>

#include "app/autostart.h"
#include "settings/settings.h"
#include "temporary_directory.h"

namespace {

// Widens each char to one wchar_t, which maps ASCII text one to one.
std::wstring Wide(const std::string& text)
{
    return std::wstring(text.begin(), text.end());
}

std::string ReadFile(const std::string& path)
{
    // Binary mode keeps the "\r\n" line ends as written, for the searches below.
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Collects each key in file order: a match starts at the text's start or after a newline and runs
// to the first '=' with no '[', CR or LF before it, so section headers never match;
// "[S]\r\nA=1\r\nB=2" gives {"A", "B"}.
std::vector<std::string> KeysInFileOrder(const std::string& text)
{
    std::vector<std::string> keys;
    const std::regex line(R"((^|\n)([^=\[\r\n]+)=)");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), line); it != std::sregex_iterator(); ++it)
        keys.push_back((*it)[2]);
    return keys;
}

TEST(SettingsFileOnWindows, FirstRunWritesTheKeysInOrderAndHandEditsReadByTheRules)
{
    TemporaryDirectory dir;
    const std::string path = dir.Path("Setting.ini");
    // The file does not exist yet, so LoadSettings reports a first run and writes the defaults.
    auto file = OpenProfileFile(Wide(path));
    bool firstRun = false;
    LoadSettings(*file, firstRun);
    ASSERT_TRUE(firstRun);

    const std::vector<std::string> expected = {
        "TEMPERATURE", "ATUO START", "TFT_CTEMP", "TFT_CFREQ", "TFT_CTRPM", "TFT_CPOWER", "TFT_CLOAD", "TFT_GTEMP",
        "TFT_GFREQ", "TFT_GTRPM", "TFT_GPOWER", "TFT_GLOAD", "TFT_OPEN", "TFT_SPEED", "TFT_ANIMATION", "TFT_TURN",
    };
    EXPECT_EQ(KeysInFileOrder(ReadFile(path)), expected);
    EXPECT_NE(ReadFile(path).find("[ZELVANE SETTINGS]"), std::string::npos);

    // Hand edits read by the rules the expectations below show: leading spaces are skipped and
    // reading stops at the first non-digit ("  12abc" gives 12), "x" gives 0, and display options
    // keep only the low byte (300 - 256 = 44, -1 gives 255).
    std::ofstream(path, std::ios::binary) << "[ZELVANE SETTINGS]\r\nTEMPERATURE=  12abc\r\nATUO START=x\r\n"
                                             "TFT_SPEED=300\r\nTFT_TURN=-1\r\n";
    // The same profile object reads the edited file; since the file now exists, firstRun is false.
    const Settings edited = LoadSettings(*file, firstRun);
    EXPECT_FALSE(firstRun);
    EXPECT_EQ(edited.tempUnit, 12);
    EXPECT_EQ(edited.autoStart, 0);
    EXPECT_EQ(edited.tftOptions[TFT_SPEED], 44);
    EXPECT_EQ(edited.tftOptions[TFT_TURN], 255);
    EXPECT_EQ(edited.tftOptions[TFT_CTEMP], 0) << "a missing key reads as 0";
}

std::wstring ReadRunValue()
{
    wchar_t data[1024] = {};
    // One wchar_t of the zeroed buffer stays reserved, so the data always ends in a terminator.
    DWORD bytes = sizeof data - sizeof(wchar_t);
    if (RegGetValueW(HKEY_LOCAL_MACHINE, L"Software\\Microsoft\\Windows\\CurrentVersion\\Run", kAutoStartValueName,
                     RRF_RT_REG_SZ, nullptr, data, &bytes) != ERROR_SUCCESS)
        return L"<missing>";
    return data;
}

TEST(AutoStartOnWindows, TheRunValueHoldsTheQuotedPathAndIsDeleted)
{
    const std::wstring executable = RunningExecutablePath();
    ASSERT_TRUE(executable.ends_with(L".exe"));
    auto runKey = OpenMachineRunKey();
    ASSERT_NE(runKey, nullptr);

    // Writes to the machine's real Run key; the last step deletes the value again.
    SetAutoStart(runKey.get(), executable, 1);
    EXPECT_EQ(ReadRunValue(), L"\"" + executable + L"\"");

    // The path is 3 + 300 + 15 = 318 characters, more than MAX_PATH (260), so a buffer of that
    // size would cut it.
    const std::wstring longPath = L"C:\\" + std::wstring(300, L'x') + L"\\KX-DUNVALE.exe";
    SetAutoStart(runKey.get(), longPath, 1);
    EXPECT_EQ(ReadRunValue(), L"\"" + longPath + L"\"") << "a long path is not cut";

    // A value other than 0 or 1 leaves the previous longer path in place.
    SetAutoStart(runKey.get(), executable, 7);
    EXPECT_EQ(ReadRunValue(), L"\"" + longPath + L"\"") << "other values change nothing";

    SetAutoStart(runKey.get(), executable, 0);
    EXPECT_EQ(ReadRunValue(), L"<missing>");
}

// A settings file made a link to another file (as a user could, in a folder others can change) is
// not written through: the elevated program would change that other file.
TEST(SettingsFileOnWindows, ALinkedSettingsFileIsNotWrittenThrough)
{
    TemporaryDirectory dir;
    const std::string other = dir.Path("system.ini");
    const std::string original = "[boot]\r\nshell=explorer.exe\r\n";
    std::ofstream(other, std::ios::binary) << original;
    const std::string path = dir.Path("Setting.ini");
    // Both names share one file's data, so a write through Setting.ini would change system.ini.
    ASSERT_TRUE(CreateHardLinkW(Wide(path).c_str(), Wide(other).c_str(), nullptr));
    auto file = OpenProfileFile(Wide(path));
    EXPECT_FALSE(file->WriteString(L"ZELVANE SETTINGS", L"TEMPERATURE", L"1"));
    EXPECT_EQ(ReadFile(other), original);

    // A plain file is written, and so is a missing one.
    DeleteFileW(Wide(path).c_str());
    // With the link name deleted, the write makes a new, separate file, and the second write
    // replaces the value rather than adding a second line.
    EXPECT_TRUE(file->WriteString(L"ZELVANE SETTINGS", L"TEMPERATURE", L"1"));
    EXPECT_TRUE(file->WriteString(L"ZELVANE SETTINGS", L"TEMPERATURE", L"0"));
    EXPECT_NE(ReadFile(path).find("TEMPERATURE=0"), std::string::npos);
    EXPECT_EQ(ReadFile(other), original);
}

} // namespace
