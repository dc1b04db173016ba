// Autostart through the real Windows layers: the Task Scheduler's COM interface, the EnableLUA value,
// the owners and access lists of the program's folders, and the settings' owner keeping the Run value
// and the logon task with them. Everything is done under a test-only name, so the program's own
// entries are never touched.
#include <gtest/gtest.h>
#include <windows.h>
#include <objbase.h>

#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/autostart.h"
#include "app/logon_task.h"
#include "app/program_trust.h"
#include "app/settings_owner.h"
#include "fake_profile_file.h"
#include "security/object_security.h"
#include "temporary_directory.h"

namespace {

// Each test has a name of its own, so the two can run at the same time in one prefix.
const std::wstring kTestName = L"Zelvane test";
const std::wstring kSchedulerTestName = L"Zelvane scheduler test";
const std::wstring kChangeableTestName = L"Zelvane changeable test";

TEST(LogonTaskOnWindows, RegistersFindsAndRemovesATaskByNameFromAThreadInOrOutOfCom)
{
    struct Case {
        const char* what;
        std::optional<DWORD> callersApartment;
    };
    const Case cases[] = {
        {"a thread outside COM", std::nullopt},
        {"a thread in a single-threaded apartment", COINIT_APARTMENTTHREADED},
        {"a thread in the multithreaded apartment", COINIT_MULTITHREADED},
    };
    const std::wstring executable = L"C:\\Program Files\\Tools & Co\\KX-DUNVALE.exe";
    for (const Case& c : cases) {
        std::vector<std::string> log;
        auto note = [&log](bool ok, const std::string& what) { log.push_back(ok ? what : "NOT " + what); };
        std::thread([&] {
            if (c.callersApartment)
                CoInitializeEx(nullptr, *c.callersApartment);
            {
                const auto scheduler = OpenLogonTaskScheduler();
                note(scheduler != nullptr, "opened");
                if (!scheduler)
                    return;
                scheduler->Remove(kSchedulerTestName); // left by an earlier, broken run
                note(!scheduler->Exists(kSchedulerTestName), "absent");
                note(scheduler->Register(kSchedulerTestName, LogonTaskXml(executable)), "registered");
                note(scheduler->Exists(kSchedulerTestName), "found");
                // Wine 8.0 keeps no command of a registered task: nothing is read back there.
                const std::optional<std::wstring> command = scheduler->Command(kSchedulerTestName);
                note(!command || *command == L"\"" + executable + L"\"", "its command read back");
                const auto second = OpenLogonTaskScheduler();
                note(second && second->Exists(kSchedulerTestName), "found by a second scheduler at the same time");
                note(scheduler->Register(kSchedulerTestName, LogonTaskXml(executable + L".new")), "replaced");
                note(scheduler->Remove(kSchedulerTestName), "removed");
                note(!scheduler->Exists(kSchedulerTestName), "gone");
                note(!scheduler->Remove(kSchedulerTestName), "nothing left to remove");
            }
            // The thread's place in COM is as it was: still in the caller's apartment, and out of COM
            // once the caller leaves it.
            bool asBefore = true;
            if (c.callersApartment) {
                const HRESULT stillIn = CoInitializeEx(nullptr, *c.callersApartment);
                asBefore = stillIn == S_FALSE;
                if (SUCCEEDED(stillIn))
                    CoUninitialize();
                CoUninitialize();
            }
            const HRESULT out = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
            if (SUCCEEDED(out))
                CoUninitialize();
            note(asBefore && out == S_OK, "the thread's COM as before");
        }).join();
        EXPECT_EQ(log, (std::vector<std::string>{"opened", "absent", "registered", "found", "its command read back",
                                                 "found by a second scheduler at the same time", "replaced", "removed",
                                                 "gone", "nothing left to remove", "the thread's COM as before"}))
            << c.what;
    }
}

// Sets EnableLUA for a test (a missing value stays missing) and puts back what was there.
class CEnableLuaForTest {
public:
    CEnableLuaForTest() : m_original(ReadEnableLuaValue()) {}
    ~CEnableLuaForTest() { Set(m_original); }
    CEnableLuaForTest(const CEnableLuaForTest&) = delete;
    CEnableLuaForTest& operator=(const CEnableLuaForTest&) = delete;

    static bool Set(std::optional<DWORD> value)
    {
        HKEY key = nullptr;
        if (RegCreateKeyExW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Policies\\System", 0,
                            nullptr, 0, KEY_SET_VALUE | KEY_WOW64_64KEY, nullptr, &key, nullptr) != ERROR_SUCCESS)
            return false;
        LSTATUS status = ERROR_SUCCESS;
        if (value)
            status = RegSetValueExW(key, L"EnableLUA", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&*value),
                                    sizeof *value);
        else if (RegDeleteValueW(key, L"EnableLUA") == ERROR_FILE_NOT_FOUND)
            status = ERROR_SUCCESS;
        RegCloseKey(key);
        return status == ERROR_SUCCESS;
    }

private:
    std::optional<DWORD> m_original;
};

std::wstring TestName(const std::wstring& name, const std::wstring& testName)
{
    return name == kAutoStartValueName || name == kLogonTaskName ? testName : L"unexpected " + name;
}

// This machine's autostart system with the test's name in place of the program's, and the debugger
// output kept in `told`.
AutoStartSystem TestNamedMachineSystem(const std::wstring& testName = kTestName,
                                       std::vector<std::wstring>* told = nullptr)
{
    struct RunKey final : IRunKey {
        RunKey(std::unique_ptr<IRunKey> real, std::wstring testName) : real(std::move(real)), testName(std::move(testName)) {}
        bool SetValue(const std::wstring& name, const std::wstring& data) override
        {
            return real->SetValue(TestName(name, testName), data);
        }
        bool DeleteValue(const std::wstring& name) override { return real->DeleteValue(TestName(name, testName)); }
        std::unique_ptr<IRunKey> real;
        std::wstring testName;
    };
    struct Scheduler final : ILogonTaskScheduler {
        Scheduler(std::unique_ptr<ILogonTaskScheduler> real, std::wstring testName)
            : real(std::move(real)), testName(std::move(testName))
        {
        }
        bool Register(const std::wstring& name, const std::wstring& xml) override
        {
            return real->Register(TestName(name, testName), xml);
        }
        bool Remove(const std::wstring& name) override { return real->Remove(TestName(name, testName)); }
        bool Exists(const std::wstring& name) override { return real->Exists(TestName(name, testName)); }
        std::optional<std::wstring> Command(const std::wstring& name) override
        {
            return real->Command(TestName(name, testName));
        }
        std::unique_ptr<ILogonTaskScheduler> real;
        std::wstring testName;
    };
    AutoStartSystem system = MachineAutoStartSystem();
    system.openRunKey = [open = system.openRunKey, testName]() -> std::unique_ptr<IRunKey> {
        auto real = open();
        return real ? std::make_unique<RunKey>(std::move(real), testName) : nullptr;
    };
    system.openTaskScheduler = [open = system.openTaskScheduler, testName]() -> std::unique_ptr<ILogonTaskScheduler> {
        auto real = open();
        return real ? std::make_unique<Scheduler>(std::move(real), testName) : nullptr;
    };
    if (told)
        system.tell = [told](const std::wstring& line) { told->push_back(line); };
    return system;
}

// The same, for a program only administrators could change: under Wine every folder is changeable,
// and these tests are about the scheduler and UAC.
AutoStartSystem TestNamedSystemForAProtectedProgram()
{
    AutoStartSystem system = TestNamedMachineSystem();
    system.whyChangeableByOthers = [](const std::wstring&) { return std::optional<std::wstring>(); };
    return system;
}

// "Run value, task": what would start the program at logon.
std::wstring Observe(const std::wstring& executable, const std::wstring& testName = kTestName)
{
    wchar_t data[1024] = {};
    DWORD bytes = sizeof data - sizeof(wchar_t);
    std::wstring runValue = L"no Run value";
    if (RegGetValueW(HKEY_LOCAL_MACHINE, L"Software\\Microsoft\\Windows\\CurrentVersion\\Run", testName.c_str(),
                     RRF_RT_REG_SZ, nullptr, data, &bytes) == ERROR_SUCCESS)
        runValue = data == L"\"" + executable + L"\"" ? L"Run value" : L"Run value " + std::wstring(data);
    const auto scheduler = OpenLogonTaskScheduler();
    const bool task = scheduler && scheduler->Exists(testName);
    return runValue + (task ? L", task" : L", no task");
}

TEST(AutoStartOnWindows, TheOwnerKeepsTheRunValueAndTheLogonTaskInLineWithEnableLua)
{
    const std::wstring executable = RunningExecutablePath();
    CEnableLuaForTest enableLua;
    const std::wstring autoStartKey = std::wstring(kSettingsSection) + L"/" + kAutoStartKey;
    auto startWith = [&](const wchar_t* storedAutoStart) {
        auto file = std::make_unique<FakeProfileFile>();
        if (storedAutoStart)
            file->values[autoStartKey] = storedAutoStart;
        auto owner = std::make_unique<CSettingsOwner>(std::move(file), TestNamedSystemForAProtectedProgram(), executable);
        owner->LoadSettings();
        owner->BringLogonTaskInLine();
        return owner;
    };

    ASSERT_TRUE(CEnableLuaForTest::Set(std::nullopt));
    startWith(L"1")->ApplySetting(kAutoStartSetting, 0); // whatever an earlier, broken run left
    EXPECT_EQ(Observe(executable), L"no Run value, no task");

    startWith(nullptr); // the first start, with no EnableLUA: UAC is on
    EXPECT_EQ(Observe(executable), L"Run value, task");

    ASSERT_TRUE(CEnableLuaForTest::Set(0));
    startWith(L"1");
    EXPECT_EQ(Observe(executable), L"Run value, no task") << "UAC off since: the Run value alone starts it";

    ASSERT_TRUE(CEnableLuaForTest::Set(1));
    auto owner = startWith(L"1");
    EXPECT_EQ(Observe(executable), L"Run value, task") << "UAC on again";

    owner->ApplySetting(kAutoStartSetting, 0);
    EXPECT_EQ(Observe(executable), L"no Run value, no task");

    ASSERT_TRUE(CEnableLuaForTest::Set(0));
    owner->ApplySetting(kAutoStartSetting, 1);
    EXPECT_EQ(Observe(executable), L"Run value, no task");
    owner->ApplySetting(kAutoStartSetting, 0);
    EXPECT_EQ(Observe(executable), L"no Run value, no task");
}

// What Wine answers (checked with Wine 8.0): an owner and an access list made from the Unix mode
// bits, the user's own account owning every file with full control; nothing is kept of an access list
// written. So every folder counts as changeable by others, Program Files included.
TEST(SecurityLayerOnWindows, ReadsOwnersAndAccessListsAndTellsAMissingFile)
{
    const std::unique_ptr<ISecurityLayer> layer = OpenMachineSecurityLayer();
    ASSERT_TRUE(layer);
    TemporaryDirectory folder;
    const std::wstring path = std::filesystem::path(folder.Path("")).wstring();
    const ObjectSecurity security = layer->Read(path);
    ASSERT_EQ(security.result, SecurityReadResult::kRead);
    EXPECT_TRUE(security.owner.starts_with(L"S-1-5-")) << std::string(security.owner.begin(), security.owner.end());
    EXPECT_TRUE(security.hasAccessList);
    EXPECT_FALSE(security.entries.empty());
    for (const AccessEntry& entry : security.entries)
        EXPECT_TRUE(entry.sid.starts_with(L"S-1-")) << "an account for every entry";
    EXPECT_EQ(layer->Read(path + L"\\no such file").result, SecurityReadResult::kMissing);
    EXPECT_EQ(layer->Read(path + L"\\no such folder\\file").result, SecurityReadResult::kMissing);

    const std::optional<std::wstring> why = WhyProgramChangeableByOthers(layer.get(), RunningExecutablePath());
    ASSERT_TRUE(why) << "under Wine every folder is changeable";
    EXPECT_NE(why->find(L"S-1-5-21-"), std::wstring::npos) << std::string(why->begin(), why->end());
}

TEST(AutoStartOnWindows, NoTaskForAProgramOthersCanChangeAndOneRegisteredEarlierGoes)
{
    const std::wstring executable = RunningExecutablePath();
    if (const auto runKey = TestNamedMachineSystem(kChangeableTestName).openRunKey())
        runKey->DeleteValue(kAutoStartValueName); // whatever an earlier, broken run left
    {
        const auto scheduler = OpenLogonTaskScheduler();
        ASSERT_TRUE(scheduler);
        ASSERT_TRUE(scheduler->Register(kChangeableTestName, LogonTaskXml(executable))) << "as an earlier version did";
    }
    std::vector<std::wstring> told;
    auto file = std::make_unique<FakeProfileFile>();
    file->values[std::wstring(kSettingsSection) + L"/" + kAutoStartKey] = L"1";
    // UAC on, without touching EnableLUA, which the test above changes.
    AutoStartSystem system = TestNamedMachineSystem(kChangeableTestName, &told);
    system.isUacOn = [] { return true; };
    CSettingsOwner owner(std::move(file), system, executable);
    owner.LoadSettings();
    owner.BringLogonTaskInLine();
    EXPECT_EQ(Observe(executable, kChangeableTestName), L"no Run value, no task");
    owner.ApplySetting(kAutoStartSetting, 1);
    EXPECT_EQ(Observe(executable, kChangeableTestName), L"Run value, no task");
    ASSERT_EQ(told.size(), 1u) << "said once";
    EXPECT_NE(told[0].find(L"autostart with highest privileges needs the program in a folder only administrators "
                           L"can change, such as Program Files"),
              std::wstring::npos);
    owner.ApplySetting(kAutoStartSetting, 0);
    EXPECT_EQ(Observe(executable, kChangeableTestName), L"no Run value, no task");
}

} // namespace
