/*
 * Unit tests for the settings layer: turning stored text into setting bytes, writing the settings
 * file on first run and reading it on later runs, the profile file's lookup and write rules, the
 * autostart Run value, the settings owner, and the read-only sources section. Real files live in a
 * temporary directory and are compared byte for byte. Tests that only need key lookups use a fake
 * profile file whose values map is keyed "SECTION/KEY". The owner test joins these parts: the file
 * decides first run, first run switches autostart on, and later setting changes reach both the
 * file and the listeners.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <fstream>
#include <sstream>

#include "app/autostart.h"
#include "settings/profile_file.h"
#include "fake_profile_file.h"
#include "settings/settings.h"
#include "settings/source_settings.h"
#include "app/settings_owner.h"
#include "temporary_directory.h"

namespace {

// Binary mode keeps the "\r\n" endings, which the exact string comparisons below depend on.
std::string ReadFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

void WriteFile(const std::string& path, const std::string& text)
{
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // the next read.
    std::ofstream(path, std::ios::binary) << text;
}

std::wstring Wide(const std::string& text)
{
    // Each char becomes a wchar_t of the same value, which gives the same text only for plain
    // ASCII paths.
    return std::wstring(text.begin(), text.end());
}

TEST(Settings, ParsesLikeWcstolAndKeepsTheLowEightBits)
{
    struct Case {
        const wchar_t* text;
        int value;
    };
    // Only the low byte of the long survives: "300" gives 300 mod 256 = 44, and "-1" gives 255. An
    // overflowing value clamps first, so "4294967340" (2^32 + 44) gives the low byte of
    // 2147483647, which is 255 rather than 44. "- 5" gives 0 because no digit follows the sign.
    const Case cases[] = {
        {L"1", 1},       {L"0", 0},      {L"  12abc", 12}, {L"x", 0},  {L"", 0},     {L"300", 44},
        {L"256", 0},     {L"-1", 255},   {L"+7", 7},       {L"\t 9", 9}, {L"- 5", 0}, {L"99999999999999999999", 255},
        // Past the ends of a 32-bit long the value stays there, as wcstol's does.
        {L"2147483647", 255}, {L"2147483648", 255}, {L"4294967340", 255}, {L"-2147483648", 0},
        {L"-2147483649", 0},  {L"-99999999999999999999", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseSettingByte(c.text), c.value) << c.text;
}

TEST(Settings, FirstRunWritesEveryKeyInOrderThenLaterRunsReadThem)
{
    TemporaryDirectory dir;
    const std::string path = dir.Path("Setting.ini");
    auto file = OpenProfileFile(Wide(path));

    bool firstRun = false;
    Settings first = LoadSettings(*file, firstRun);
    EXPECT_TRUE(firstRun);
    // The expected text fixes every key's spelling, its order and its CRLF ending. A renamed key
    // would no longer match files that users already have.
    EXPECT_EQ(ReadFile(path), "[ZELVANE SETTINGS]\r\nTEMPERATURE=1\r\nATUO START=1\r\nTFT_CTEMP=1\r\nTFT_CFREQ=1\r\n"
                              "TFT_CTRPM=1\r\nTFT_CPOWER=1\r\nTFT_CLOAD=1\r\nTFT_GTEMP=1\r\nTFT_GFREQ=1\r\n"
                              "TFT_GTRPM=1\r\nTFT_GPOWER=1\r\nTFT_GLOAD=1\r\nTFT_OPEN=1\r\nTFT_SPEED=0\r\n"
                              "TFT_ANIMATION=1\r\nTFT_TURN=0\r\n");
    EXPECT_EQ(first.tempUnit, 1);
    EXPECT_EQ(first.autoStart, 1);
    EXPECT_EQ(first.tftOptions[TFT_SPEED], 0);
    EXPECT_EQ(first.tftOptions[TFT_ANIMATION], 1);

    // Hand edits and a change made by the program: the next start reads them as they stand.
    WriteSetting(*file, L"TFT_SPEED", 2);
    // Lookups ignore case and spaces, so this line names the same key; the earlier TFT_TURN=0
    // wins, and the value 300 (which would give 44) is never read.
    WriteFile(path, ReadFile(path) + "tft_turn = 300\r\n"); // a second, later entry: the first one counts
    Settings second = LoadSettings(*file, firstRun);
    EXPECT_FALSE(firstRun);
    EXPECT_EQ(second.tftOptions[TFT_SPEED], 2);
    EXPECT_EQ(second.tftOptions[TFT_TURN], 0);
}

TEST(Settings, AFileWithOnlyTheSectionReadsAllZerosAndIsNotRepaired)
{
    TemporaryDirectory dir;
    const std::string path = dir.Path("Setting.ini");
    WriteFile(path, "[ZELVANE SETTINGS]\r\n");
    auto file = OpenProfileFile(Wide(path));
    // firstRun starts true to show that LoadSettings sets it either way; an existing file, even an
    // almost empty one, is not a first run.
    bool firstRun = true;
    // Each missing key reads as the empty string, which ParseSettingByte turns into 0, and nothing
    // is written back.
    const Settings settings = LoadSettings(*file, firstRun);
    EXPECT_FALSE(firstRun);
    EXPECT_EQ(settings.tempUnit, 0);
    EXPECT_EQ(settings.autoStart, 0);
    EXPECT_EQ(settings.tftOptions.bytes, TftOptions{}.bytes);
    EXPECT_EQ(ReadFile(path), "[ZELVANE SETTINGS]\r\n");
}

TEST(ProfileFile, LooksUpAndWritesLikeTheWindowsProfileFunctions)
{
    TemporaryDirectory dir;
    const std::string path = dir.Path("Setting.ini");
    auto file = OpenProfileFile(Wide(path));
    EXPECT_FALSE(file->Exists());
    EXPECT_EQ(file->ReadString(L"ZELVANE SETTINGS", L"TEMPERATURE"), L"");

    // The lines test the lookup rules. A key in another section is invisible, section names ignore
    // case, spaces and surrounding quotes around a value are dropped while inner spaces stay, and
    // a line without "=" is skipped.
    WriteFile(path, "; made by hand\r\n[Other]\r\nTEMPERATURE=7\r\n[zelvane settings]\r\n  Temperature =  \"0\"  \r\n"
                    "NAME = two  words \r\nbroken line\r\n[Last]\r\nx=1\r\n");
    EXPECT_TRUE(file->Exists());
    EXPECT_EQ(file->ReadString(L"ZELVANE SETTINGS", L"TEMPERATURE"), L"0");
    EXPECT_EQ(file->ReadString(L"ZELVANE SETTINGS", L"name"), L"two  words");
    // x exists only under [Last], so the search stays inside the named section.
    EXPECT_EQ(file->ReadString(L"ZELVANE SETTINGS", L"x"), L"");
    EXPECT_EQ(file->ReadString(L"Missing", L"x"), L"");

    // A write replaces the key in its own section, or adds it after the section's last key.
    ASSERT_TRUE(file->WriteString(L"ZELVANE SETTINGS", L"TEMPERATURE", L"1"));
    ASSERT_TRUE(file->WriteString(L"ZELVANE SETTINGS", L"TFT_TURN", L"2"));
    // The replaced line is rewritten as KEY=value, with the key's case taken from the call. The
    // new key goes after NAME, the last line holding "=", and so before "broken line".
    EXPECT_EQ(ReadFile(path), "; made by hand\r\n[Other]\r\nTEMPERATURE=7\r\n[zelvane settings]\r\nTEMPERATURE=1\r\n"
                              "NAME = two  words \r\nTFT_TURN=2\r\nbroken line\r\n[Last]\r\nx=1\r\n");

    // Long values come back cut to the read buffer.
    ASSERT_TRUE(file->WriteString(L"Last", L"long", std::wstring(400, L'7')));
    // The write stores all 400 characters, but the read returns one character fewer than
    // kProfileValueChars.
    EXPECT_EQ(file->ReadString(L"Last", L"long"), std::wstring(kProfileValueChars - 1, L'7'));
}

TEST(ProfileFile, AWriteLeavesLinesThatAreNotUtf8ByteForByte)
{
    TemporaryDirectory dir;
    const std::string path = dir.Path("Setting.ini");
    auto file = OpenProfileFile(Wide(path));
    // A comment saved in a Windows code page, and an overlong form of "/".
    WriteFile(path, "[ZELVANE SETTINGS]\r\n; K\xFChler: Einstellungen\r\n; \xC0\xAF\r\nTFT_SPEED=0\r\n");
    ASSERT_TRUE(file->WriteString(L"ZELVANE SETTINGS", L"TFT_SPEED", L"1"));
    // Only the TFT_SPEED line changes; the other lines are copied as raw bytes rather than decoded
    // and re-encoded.
    EXPECT_EQ(ReadFile(path), "[ZELVANE SETTINGS]\r\n; K\xFChler: Einstellungen\r\n; \xC0\xAF\r\nTFT_SPEED=1\r\n");
}

TEST(ProfileFile, AWriteThatCannotBeDoneFailsAndLeavesNothingBehind)
{
    auto missingFolder = OpenProfileFile(L"/nonexistent-folder/Setting.ini");
    // With no parent folder the write fails, and no file appears at the path.
    EXPECT_FALSE(missingFolder->WriteString(L"S", L"k", L"1"));
    EXPECT_FALSE(missingFolder->Exists());

    // The temporary file beside it is written, but cannot replace a folder of that name.
    TemporaryDirectory dir;
    const std::string path = dir.Path("Setting.ini");
    // A folder at the file's path makes the final replace fail. The test then checks that the
    // ".new" file written beside it has been removed.
    std::filesystem::create_directory(path);
    auto file = OpenProfileFile(Wide(path));
    EXPECT_FALSE(file->WriteString(L"S", L"k", L"1"));
    EXPECT_FALSE(std::filesystem::exists(path + ".new"));
}

// Records each call as one line in order and always reports success, so the tests compare the
// whole sequence of calls.
class FakeRunKey final : public IRunKey {
public:
    std::vector<std::wstring> log;
    bool SetValue(const std::wstring& name, const std::wstring& data) override
    {
        log.push_back(L"set " + name + L" " + data);
        return true;
    }
    bool DeleteValue(const std::wstring& name) override
    {
        log.push_back(L"delete " + name);
        return true;
    }
};

TEST(AutoStart, WritesTheQuotedFullPathOrDeletesTheValue)
{
    const std::wstring longPath = L"C:\\Program Files\\" + std::wstring(300, L'x') + L"\\KX-DUNVALE.exe";
    FakeRunKey key;
    SetAutoStart(&key, L"C:\\Program Files\\Zelvane\\KX-DUNVALE.exe", 1);
    // A path longer than MAX_PATH is still written whole, inside quotes.
    SetAutoStart(&key, longPath, 1);
    SetAutoStart(&key, longPath, 0);
    // Only 1 sets the value and only 0 deletes it; 2 makes no call.
    SetAutoStart(&key, longPath, 2); // neither
    // A null key makes no call, so nothing reaches the log.
    SetAutoStart(nullptr, longPath, 1); // no key (no rights): nothing, silently
    EXPECT_EQ(key.log, (std::vector<std::wstring>{
                           L"set Zelvane \"C:\\Program Files\\Zelvane\\KX-DUNVALE.exe\"",
                           L"set Zelvane \"" + longPath + L"\"",
                           L"delete Zelvane",
                       }));
}

} // namespace

namespace {

struct UnitRecorder final : ITemperatureUnitListener {
    std::vector<int> units;
    // Keeps every unit it is told, so repeated or missing notifications show up.
    void SetTemperatureUnit(std::uint8_t unit) override { units.push_back(unit); }
};

TEST(SettingsOwner, FirstRunTurnsAutostartOnAndTheGeneralSettingsAreWrittenAtOnce)
{
    TemporaryDirectory dir;
    const std::string path = dir.Path("Setting.ini");
    FakeRunKey runKey;
    // Each call wraps the one runKey in a new owning forwarder. Whatever the owner destroys, the
    // calls still reach the log the test reads.
    auto lend = [&] {
        struct Lent final : IRunKey {
            explicit Lent(IRunKey& key) : key(key) {}
            bool SetValue(const std::wstring& n, const std::wstring& d) override { return key.SetValue(n, d); }
            bool DeleteValue(const std::wstring& n) override { return key.DeleteValue(n); }
            IRunKey& key;
        };
        return std::unique_ptr<IRunKey>(std::make_unique<Lent>(runKey));
    };
    const std::wstring exe = L"C:\\Zelvane\\KX-DUNVALE.exe";
    // This test is about the Run value; the logon task's rules have tests of their own.
    const AutoStartSystem system{lend, [] { return std::unique_ptr<ILogonTaskScheduler>(); }, [] { return true; },
                                 [](const std::wstring&) { return std::optional<std::wstring>(); },
                                 [](const std::wstring&) {}};

    // The path has no file yet, so this is a first run: the defaults are written, and autostart 1
    // sets the quoted Run value once.
    CSettingsOwner first(OpenProfileFile(Wide(path)), system, exe);
    first.LoadSettings();
    EXPECT_EQ(runKey.log, std::vector<std::wstring>{L"set Zelvane \"C:\\Zelvane\\KX-DUNVALE.exe\""});

    // The next start reads the file and leaves the Run value alone, even one deleted by hand.
    runKey.log.clear();
    CSettingsOwner owner(OpenProfileFile(Wide(path)), system, exe);
    // The file now exists, so the stored autostart value is only read and the Run key gets no
    // call.
    owner.LoadSettings();
    EXPECT_TRUE(runKey.log.empty());
    EXPECT_EQ(owner.m_nTempUnit, 1);

    UnitRecorder monitorPage, displayPage;
    owner.AddTemperatureUnitListener(&monitorPage);
    owner.AddTemperatureUnitListener(&displayPage);
    // 0 is written to the file at once and sent to both listeners.
    owner.ApplySetting(kTemperatureUnitSetting, 0); // Fahrenheit
    owner.ApplySetting(kAutoStartSetting, 0); // autostart off
    // Index 2 matches neither setting, so the file, the listeners and the Run key all stay
    // untouched.
    owner.ApplySetting(2, 1); // nothing
    EXPECT_EQ(owner.ReadSetting(kTemperatureKey), 0);
    EXPECT_EQ(owner.ReadSetting(kAutoStartKey), 0);
    EXPECT_EQ(owner.m_nTempUnit, 0);
    EXPECT_EQ(owner.m_bAutoStart, 0);
    EXPECT_EQ(monitorPage.units, std::vector<int>{0});
    EXPECT_EQ(displayPage.units, std::vector<int>{0});
    // Only the autostart change reaches the Run key; the temperature change does not touch it.
    EXPECT_EQ(runKey.log, std::vector<std::wstring>{L"delete Zelvane"});
}

} // namespace

namespace {

TEST(SourceSettings, TheUsersOwnSectionReadAndNeverWritten)
{
    struct Case {
        const char* name;
        std::map<std::wstring, std::wstring> values;
        bool hwinfo, lhm;
        std::uint16_t port;
        std::size_t unusable;
    };
    // Missing keys leave both sources on and the port at 8085. A switch other than "0" or "1", or
    // a port that is not 1 to 65535 written plainly, counts as one unusable entry and keeps the
    // default, so the bad-switches case reports 2.
    const Case cases[] = {
        {"no section: all on", {}, true, true, 8085, 0},
        {"both off", {{L"SOURCES/HWINFO", L"0"}, {L"SOURCES/LIBREHARDWAREMONITOR", L"0"}}, false, false, 8085, 0},
        {"another port", {{L"SOURCES/LIBREHARDWAREMONITOR_PORT", L"8086"}}, true, true, 8086, 0},
        {"bad switches stay on", {{L"SOURCES/HWINFO", L"off"}, {L"SOURCES/LIBREHARDWAREMONITOR", L"2"}}, true, true, 8085, 2},
        {"bad ports", {{L"SOURCES/LIBREHARDWAREMONITOR_PORT", L"0"}}, true, true, 8085, 1},
        {"a port too large", {{L"SOURCES/LIBREHARDWAREMONITOR_PORT", L"65536"}}, true, true, 8085, 1},
        {"a port with a sign", {{L"SOURCES/LIBREHARDWAREMONITOR_PORT", L"-8085"}}, true, true, 8085, 1},
        {"a port of many digits", {{L"SOURCES/LIBREHARDWAREMONITOR_PORT", L"000000008085"}}, true, true, 8085, 1},
    };
    for (const Case& c : cases) {
        FakeProfileFile file;
        file.values = c.values;
        std::vector<std::wstring> unusable;
        const SourceSettings settings = ReadSourceSettings(file, &unusable);
        EXPECT_EQ(settings.hwinfo, c.hwinfo) << c.name;
        EXPECT_EQ(settings.librehardwaremonitor, c.lhm) << c.name;
        EXPECT_EQ(settings.librehardwaremonitorPort, c.port) << c.name;
        EXPECT_EQ(unusable.size(), c.unusable) << c.name;
        // Reading the sources never writes, not even when an entry could not be used.
        EXPECT_TRUE(file.writes.empty()) << c.name;
    }
    // The first-run file keeps its keys and nothing of this section.
    FakeProfileFile firstRun;
    bool isFirstRun = false;
    // The empty fake file makes this a first run, so every default is written; none of these
    // writes may fall under SOURCES/.
    LoadSettings(firstRun, isFirstRun);
    for (const std::wstring& write : firstRun.writes)
        EXPECT_EQ(write.find(L"SOURCES/"), std::wstring::npos) << std::string(write.begin(), write.end());
}

} // namespace
