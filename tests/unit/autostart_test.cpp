// Autostart's rules: the logon task's definition, UAC from EnableLUA, and which of the Run value and
// the logon task the settings' owner writes or removes.
#include <gtest/gtest.h>

#include <map>
#include <optional>

#include "app/autostart.h"
#include "app/logon_task.h"
#include "app/program_trust.h"
#include "app/settings_owner.h"
#include "fake_profile_file.h"
#include "fake_security_layer.h"

namespace {

// The content of the first element of that name, attributes or not; "<none>" when there is none.
std::wstring ElementText(const std::wstring& xml, const std::wstring& name)
{
    // Each pass looks for the next "<name" after the previous match, so an element whose name only
    // starts with `name` (such as CommandLine when looking for Command) is skipped and the search
    // goes on to a later one.
    for (std::size_t at = xml.find(L"<" + name); at != std::wstring::npos; at = xml.find(L"<" + name, at + 1)) {
        const std::size_t after = at + 1 + name.size();
        if (after >= xml.size() || (xml[after] != L'>' && xml[after] != L' '))
            continue; // a longer name
        const std::size_t start = xml.find(L'>', after) + 1;
        const std::size_t end = xml.find(L"</" + name + L">", start);
        return end == std::wstring::npos ? L"<unclosed>" : xml.substr(start, end - start);
    }
    return L"<none>";
}

// Undoes XML's escapes; "<bad entity>" for an ampersand that starts none of them.
std::wstring XmlUnescaped(const std::wstring& text)
{
    // Only the five named entities are known, so a numeric reference such as "&#252;" also comes
    // back as "<bad entity>".
    static const std::pair<std::wstring, wchar_t> entities[] = {
        {L"&amp;", L'&'}, {L"&lt;", L'<'}, {L"&gt;", L'>'}, {L"&quot;", L'"'}, {L"&apos;", L'\''}};
    std::wstring plain;
    // The index moves forward by one plain character or by the full length of a matched entity,
    // never both.
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] != L'&') {
            plain += text[i++];
            continue;
        }
        bool known = false;
        for (const auto& [entity, character] : entities) {
            // With fewer characters left than the entity, compare sees only the shorter tail, so a
            // cut-off "&am" at the end matches nothing and the text is rejected.
            if (text.compare(i, entity.size(), entity) == 0) {
                plain += character;
                i += entity.size();
                known = true;
                break;
            }
        }
        // The whole result becomes the marker instead of the text with the '&' skipped, so a wrong
        // escape can never compare equal to the expected path.
        if (!known)
            return L"<bad entity>";
    }
    return plain;
}

// Each check reads inside its parent element (Triggers, Principals then Principal, Settings,
// Actions then Exec), so an element of the same name elsewhere in the definition cannot satisfy
// it.
TEST(LogonTask, TheDefinitionStartsTheProgramElevatedAtAnyLogonWithNoLimits)
{
    const std::wstring xml = LogonTaskXml(L"C:\\Program Files\\Zelvane\\KX-DUNVALE.exe");
    EXPECT_NE(xml.find(L"xmlns=\"http://schemas.microsoft.com/windows/2004/02/mit/task\""), std::wstring::npos);

    const std::wstring triggers = ElementText(xml, L"Triggers");
    EXPECT_NE(ElementText(triggers, L"LogonTrigger"), L"<none>");
    // Without a UserId under the trigger, the logon trigger fires for any user.
    EXPECT_EQ(ElementText(triggers, L"UserId"), L"<none>") << "any user's logon";

    const std::wstring principal = ElementText(ElementText(xml, L"Principals"), L"Principal");
    EXPECT_EQ(ElementText(principal, L"GroupId"), L"S-1-5-32-544");
    EXPECT_EQ(ElementText(principal, L"RunLevel"), L"HighestAvailable");
    EXPECT_EQ(ElementText(principal, L"UserId"), L"<none>") << "a group, not one user";

    const std::wstring settings = ElementText(xml, L"Settings");
    // PT0S is a zero duration, which Task Scheduler reads as no time limit; together with the
    // battery flags, the task is neither stopped nor held back.
    const std::pair<const wchar_t*, const wchar_t*> expected[] = {
        {L"ExecutionTimeLimit", L"PT0S"},       {L"StartWhenAvailable", L"true"}, {L"DisallowStartIfOnBatteries", L"false"},
        {L"StopIfGoingOnBatteries", L"false"}, {L"Priority", L"4"},
    };
    for (const auto& [name, value] : expected)
        EXPECT_EQ(ElementText(settings, name), value) << name;

    const std::wstring exec = ElementText(ElementText(xml, L"Actions"), L"Exec");
    // The command is the executable path in double quotes, so a path with spaces stays one program
    // name; it is compared unescaped because the raw element holds entities.
    EXPECT_EQ(XmlUnescaped(ElementText(exec, L"Command")), L"\"C:\\Program Files\\Zelvane\\KX-DUNVALE.exe\"");
    EXPECT_EQ(ElementText(exec, L"Arguments"), L"<none>");
}

TEST(LogonTask, TheCommandIsTheQuotedPathWithTheXmlSpecialCharactersEscaped)
{
    // The paths cover an ampersand, text that would close Command and open Arguments, an "&amp;"
    // that must itself be escaped to read back literally, non-ASCII folders, and a folder name of
    // 300 characters.
    const std::wstring paths[] = {
        L"C:\\Zelvane\\KX-DUNVALE.exe",
        L"C:\\Tools & Co\\KX-DUNVALE.exe",
        L"C:\\x</Command><Arguments>&amp;\"\\KX-DUNVALE.exe", // would end the element early if not escaped
        L"C:\\Programme\\K\u00fchler \u6e29\u5ea6\\KX-DUNVALE.exe",
        L"C:\\" + std::wstring(300, L'x') + L"\\KX-DUNVALE.exe",
    };
    for (const std::wstring& path : paths) {
        const std::wstring xml = LogonTaskXml(path);
        const std::wstring command = ElementText(xml, L"Command");
        // The raw element may hold none of these three characters, so even the quotes around the
        // path must be written as entities.
        EXPECT_EQ(command.find_first_of(L"<>\""), std::wstring::npos) << command;
        EXPECT_EQ(XmlUnescaped(command), L"\"" + path + L"\"");
        EXPECT_EQ(ElementText(xml, L"Arguments"), L"<none>") << path;
        // LogonTaskCommand must turn the generated definition back into exactly the quoted path,
        // which is what the owner later compares against the running executable.
        EXPECT_EQ(LogonTaskCommand(xml), L"\"" + path + L"\"") << "read back";
    }
}

TEST(LogonTask, TheCommandIsReadBackFromADefinitionAsTheSchedulerGivesIt)
{
    // Decimal and hex character references are accepted, as is a Command under Exec that follows
    // one elsewhere; an unknown entity, "&#0;", bad hex digits, a missing semicolon, an unclosed
    // Command and a definition with no Exec all give no command.
    const std::pair<std::wstring, std::optional<std::wstring>> cases[] = {
        {L"<Task><Actions><Exec><Command>\"C:\\A &amp; B\\K.exe\"</Command></Exec></Actions></Task>",
         L"\"C:\\A & B\\K.exe\""},
        {L"<Actions><Exec><Command>&quot;C:\\K&#252;hler&#x20;1\\K.exe&quot;</Command><Arguments>x</Arguments></Exec>",
         L"\"C:\\K\u00fchler 1\\K.exe\""},
        {L"<Description><Command>not this</Command></Description><Exec><Command>C:\\K.exe</Command></Exec>", L"C:\\K.exe"},
        {L"<Exec><Command>C:\\&bogus;.exe</Command></Exec>", std::nullopt},
        {L"<Exec><Command>C:\\&#0;.exe</Command></Exec>", std::nullopt},
        {L"<Exec><Command>C:\\&#xZZ;.exe</Command></Exec>", std::nullopt},
        {L"<Exec><Command>C:\\K.exe &amp</Command></Exec>", std::nullopt},
        {L"<Exec><Command>C:\\K.exe", std::nullopt},
        {L"<ComHandler><ClassId>{0}</ClassId></ComHandler>", std::nullopt},
    };
    for (const auto& [xml, command] : cases)
        EXPECT_EQ(LogonTaskCommand(xml), command) << std::string(xml.begin(), xml.end());
}

TEST(Uac, IsOnUnlessEnableLuaIsThereAndZero)
{
    // Only a stored 0 turns UAC off; a missing value counts as on, and so does every nonzero value
    // up to the largest.
    const std::pair<std::optional<std::uint32_t>, bool> cases[] = {
        {std::nullopt, true}, {0u, false}, {1u, true}, {2u, true}, {0xffffffffu, true},
    };
    for (const auto& [enableLua, on] : cases)
        EXPECT_EQ(UacOnFor(enableLua), on) << (enableLua ? std::to_string(*enableLua) : "missing");
}

// The machine as autostart sees it: Run values and tasks by name, and the UAC setting.
struct FakeMachine {
    std::map<std::wstring, std::wstring> runValues;
    std::map<std::wstring, std::wstring> tasks; // name: definition
    bool uacOn = true;
    bool hasRunKey = true;
    bool hasScheduler = true;
    // The same reason is returned for whatever path is asked about, so one FakeMachine models a
    // program that is either changeable by others everywhere or nowhere.
    std::optional<std::wstring> changeableBecause; // nothing: only administrators can change the program
    std::vector<std::wstring> told;                 // the debugger output

    // The five callbacks are, in order: open the Run key, open the scheduler, ask for UAC, ask why
    // the program is changeable, and write a line of output; all capture this machine, so it must
    // outlive any owner built from them.
    AutoStartSystem System()
    {
        struct RunKey final : IRunKey {
            explicit RunKey(FakeMachine& machine) : machine(machine) {}
            bool SetValue(const std::wstring& name, const std::wstring& data) override
            {
                machine.runValues[name] = data;
                return true;
            }
            // Deleting a value that is not there reports failure, as erase then returns 0.
            bool DeleteValue(const std::wstring& name) override { return machine.runValues.erase(name) == 1; }
            FakeMachine& machine;
        };
        struct Scheduler final : ILogonTaskScheduler {
            explicit Scheduler(FakeMachine& machine) : machine(machine) {}
            bool Register(const std::wstring& name, const std::wstring& xml) override
            {
                machine.tasks[name] = xml;
                return true;
            }
            bool Remove(const std::wstring& name) override { return machine.tasks.erase(name) == 1; }
            bool Exists(const std::wstring& name) override { return machine.tasks.count(name) == 1; }
            std::optional<std::wstring> Command(const std::wstring& name) override
            {
                const auto task = machine.tasks.find(name);
                // A stored definition is read back with the same LogonTaskCommand used on real
                // scheduler output, so a definition without a readable command gives no command
                // here too.
                return task == machine.tasks.end() ? std::nullopt : LogonTaskCommand(task->second);
            }
            FakeMachine& machine;
        };
        return {
            [this] { return hasRunKey ? std::make_unique<RunKey>(*this) : std::unique_ptr<IRunKey>(); },
            [this] {
                return hasScheduler ? std::make_unique<Scheduler>(*this) : std::unique_ptr<ILogonTaskScheduler>();
            },
            [this] { return uacOn; },
            [this](const std::wstring&) { return changeableBecause; },
            [this](const std::wstring& line) { told.push_back(line); },
        };
    }
};

const std::wstring kExecutable = L"C:\\Program Files\\Zelvane\\KX-DUNVALE.exe";
const std::wstring kOldExecutable = L"D:\\Old place\\KX-DUNVALE.exe";

// Each of the Run value and the task: missing, for an older path, or for the running executable.
enum class Entry { kMissing, kOld, kCurrent };

struct AutoStartState {
    Entry runValue;
    Entry task;
    // The defaulted comparison lets EXPECT_EQ compare whole states, and the printer below names
    // each entry when a case fails.
    bool operator==(const AutoStartState&) const = default;
};

std::ostream& operator<<(std::ostream& out, const AutoStartState& state)
{
    // The names are indexed by the enumerators' values, so they must stay in the order kMissing,
    // kOld, kCurrent.
    const char* names[] = {"missing", "old", "current"};
    return out << "{Run value " << names[static_cast<int>(state.runValue)] << ", task "
               << names[static_cast<int>(state.task)] << "}";
}

void Arrange(FakeMachine& machine, AutoStartState state)
{
    // Entries are made with AutoStartCommand and LogonTaskXml under the names the owner uses, so
    // Observe can tell old from current by plain string equality.
    if (state.runValue != Entry::kMissing)
        machine.runValues[kAutoStartValueName] =
            AutoStartCommand(state.runValue == Entry::kOld ? kOldExecutable : kExecutable);
    if (state.task != Entry::kMissing)
        machine.tasks[kLogonTaskName] = LogonTaskXml(state.task == Entry::kOld ? kOldExecutable : kExecutable);
}

// What is there, under the names Windows looks for; anything else on the machine fails the test.
AutoStartState Observe(const FakeMachine& machine)
{
    auto entry = [](const auto& entries, const std::wstring& name, const std::wstring& old,
                    const std::wstring& current) {
        // The size check counts every entry in the map, so anything written under another name
        // fails the test; an entry matching neither path also fails through the EXPECT_EQ below,
        // though it is still reported as current.
        EXPECT_LE(entries.size(), 1u) << "nothing under other names";
        const auto found = entries.find(name);
        if (found == entries.end())
            return Entry::kMissing;
        if (found->second == old)
            return Entry::kOld;
        EXPECT_EQ(found->second, current);
        return Entry::kCurrent;
    };
    return {entry(machine.runValues, kAutoStartValueName, AutoStartCommand(kOldExecutable), AutoStartCommand(kExecutable)),
            entry(machine.tasks, kLogonTaskName, LogonTaskXml(kOldExecutable), LogonTaskXml(kExecutable))};
}

enum class Step {
    kTurnOn,
    kTurnOff,
    kApplyOtherValue,
    kFirstStart,
    kStartWithAutostartOn,
    kStartWithAutostartOff,
    kStartWithAnotherValue, // a file edited by hand
};

void TakeStep(Step step, FakeMachine& machine)
{
    // Each step builds a new profile file and owner, as a fresh run of the program would, while
    // the machine and what it holds carry over between steps.
    auto file = std::make_unique<FakeProfileFile>();
    const std::wstring autoStartKey = std::wstring(kSettingsSection) + L"/" + kAutoStartKey;
    // Only a first start finds no stored value; the turn-on, turn-off and other-value steps start
    // from a stored "0", and the start steps store "1", "2" or "0".
    if (step != Step::kFirstStart) // a file from an earlier start
        file->values[autoStartKey] = step == Step::kStartWithAutostartOn    ? L"1"
                                     : step == Step::kStartWithAnotherValue ? L"2"
                                                                            : L"0";
    CSettingsOwner owner(std::move(file), machine.System(), kExecutable);
    switch (step) {
    case Step::kTurnOn:
        owner.ApplySetting(kAutoStartSetting, 1);
        return;
    case Step::kTurnOff:
        owner.ApplySetting(kAutoStartSetting, 0);
        return;
    case Step::kApplyOtherValue:
        owner.ApplySetting(kAutoStartSetting, 2);
        return;
    // Start steps read the stored settings first and then bring the task in line, as a start of
    // the program would; setting steps apply a value directly without loading.
    default:
        owner.LoadSettings();
        owner.BringLogonTaskInLine();
    }
}

// A step on a machine as it was before; what autostart holds after it, and whether the user was told
// why there is no logon task.
struct AutoStartCase {
    const char* what;
    Step step;
    bool uacOn;
    AutoStartState before;
    AutoStartState after;
    bool told = false;
};

void Check(const AutoStartCase& c, const std::optional<std::wstring>& changeableBecause = std::nullopt)
{
    FakeMachine machine;
    machine.uacOn = c.uacOn;
    machine.changeableBecause = changeableBecause;
    Arrange(machine, c.before);
    TakeStep(c.step, machine);
    EXPECT_EQ(Observe(machine), c.after) << c.what;
    const std::vector<std::wstring> told =
        c.told ? std::vector<std::wstring>{NoLogonTaskLine(*changeableBecause)} : std::vector<std::wstring>();
    EXPECT_EQ(machine.told, told) << c.what;
}

TEST(SettingsOwnerAutoStart, ExactlyOneOfRunValueAndLogonTaskStartsTheProgramAsUacIsNow)
{
    using enum Entry;
    // A setting change writes or removes both entries, with the task only while UAC is on; a later
    // start touches only the task and leaves the Run value as found; any stored value other than 0
    // and 1 changes nothing.
    const AutoStartCase cases[] = {
        {"turned on, UAC on: both", Step::kTurnOn, true, {kMissing, kMissing}, {kCurrent, kCurrent}},
        {"turned on, UAC on: both replaced for a moved program", Step::kTurnOn, true, {kOld, kOld}, {kCurrent, kCurrent}},
        {"turned on, UAC off: the Run value only", Step::kTurnOn, false, {kMissing, kOld}, {kCurrent, kMissing}},
        {"turned off, UAC on: both go", Step::kTurnOff, true, {kCurrent, kCurrent}, {kMissing, kMissing}},
        {"turned off, UAC off: both go, a task from UAC on too", Step::kTurnOff, false, {kCurrent, kOld},
         {kMissing, kMissing}},
        {"another value, UAC on: nothing", Step::kApplyOtherValue, true, {kMissing, kMissing}, {kMissing, kMissing}},
        {"another value, UAC off: nothing", Step::kApplyOtherValue, false, {kOld, kOld}, {kOld, kOld}},
        {"first start, UAC on: both", Step::kFirstStart, true, {kMissing, kMissing}, {kCurrent, kCurrent}},
        {"first start, UAC off: the Run value only", Step::kFirstStart, false, {kMissing, kOld}, {kCurrent, kMissing}},
        {"later start with autostart on, UAC on: the task follows the program, the Run value is left",
         Step::kStartWithAutostartOn, true, {kOld, kOld}, {kOld, kCurrent}},
        {"later start with autostart on, UAC on: a missing task comes back", Step::kStartWithAutostartOn, true,
         {kMissing, kMissing}, {kMissing, kCurrent}},
        {"later start with autostart on, UAC switched off since: the task goes", Step::kStartWithAutostartOn, false,
         {kCurrent, kCurrent}, {kCurrent, kMissing}},
        {"later start with autostart off, UAC on: nothing", Step::kStartWithAutostartOff, true, {kMissing, kOld},
         {kMissing, kOld}},
        {"later start with autostart off, UAC off: nothing", Step::kStartWithAutostartOff, false, {kOld, kOld},
         {kOld, kOld}},
        {"later start with another stored value: nothing", Step::kStartWithAnotherValue, false, {kOld, kOld},
         {kOld, kOld}},
    };
    for (const AutoStartCase& c : cases)
        Check(c);
}

TEST(SettingsOwnerAutoStart, NoLogonTaskForAProgramOthersCanChangeAndTheUserIsTold)
{
    using enum Entry;
    // With a reason for the program being changeable, no task is registered, a task holding this
    // path is removed, one holding another path is left alone, and only actions that would have
    // wanted a task tell the user.
    const AutoStartCase cases[] = {
        {"first start: the Run value as always, no task", Step::kFirstStart, true, {kMissing, kMissing},
         {kCurrent, kMissing}, true},
        {"later start: the task registered earlier for this path goes", Step::kStartWithAutostartOn, true,
         {kCurrent, kCurrent}, {kCurrent, kMissing}, true},
        {"later start: a task for another copy's path is that copy's and stays", Step::kStartWithAutostartOn, true,
         {kCurrent, kOld}, {kCurrent, kOld}, true},
        {"turned on: the Run value, no task", Step::kTurnOn, true, {kMissing, kMissing}, {kCurrent, kMissing}, true},
        {"turned off: both go, nothing to tell", Step::kTurnOff, true, {kCurrent, kCurrent}, {kMissing, kMissing}, false},
        {"UAC off: no task, as from any folder, nothing to tell", Step::kStartWithAutostartOn, false, {kCurrent, kCurrent},
         {kCurrent, kMissing}, false},
        {"autostart off: nothing", Step::kStartWithAutostartOff, true, {kMissing, kOld}, {kMissing, kOld}, false},
    };
    const std::wstring why = L"C:\\Tools belongs to the account S-1-5-21-1";
    for (const AutoStartCase& c : cases)
        Check(c, why);

    // A task whose command cannot be read may be this program's: it goes.
    FakeMachine unreadable;
    unreadable.changeableBecause = why;
    // The Exec element here has no Command, so LogonTaskCommand gives none and the owner cannot
    // tell the task belongs to another copy.
    unreadable.tasks[kLogonTaskName] = L"<Task><Actions><Exec/></Actions></Task>"; // as Wine gives it back
    TakeStep(Step::kStartWithAutostartOn, unreadable);
    EXPECT_EQ(unreadable.tasks.count(kLogonTaskName), 0u);

    // Once a run, however often the task is brought in line.
    FakeMachine machine;
    machine.changeableBecause = why;
    // One owner goes through a load, bringing the task in line and three setting changes, and the
    // reason is still written only once.
    CSettingsOwner owner(std::make_unique<FakeProfileFile>(), machine.System(), kExecutable);
    owner.LoadSettings();
    owner.BringLogonTaskInLine();
    owner.ApplySetting(kAutoStartSetting, 0);
    owner.ApplySetting(kAutoStartSetting, 1);
    owner.ApplySetting(kAutoStartSetting, 1);
    ASSERT_EQ(machine.told.size(), 1u);
    EXPECT_NE(machine.told[0].find(why), std::wstring::npos);
    EXPECT_NE(machine.told[0].find(L"autostart with highest privileges needs the program in a folder only "
                                   L"administrators can change, such as Program Files"),
              std::wstring::npos)
        << std::string(machine.told[0].begin(), machine.told[0].end());
}

// The library is looked up beside the program; no warning comes without such a library, for a
// protected library, or without a security layer.
TEST(SensorLibraryWarning, OnlyForALibraryBesideAProgramOthersCanChange)
{
    const std::wstring program = L"C:\\Program Files\\KX-DUNVALE\\KX-DUNVALE.exe";
    const std::wstring library = L"C:\\Program Files\\KX-DUNVALE\\cpuidsdk.dll";
    FakeSecurityLayer layer;
    layer.AddProtectedProgram();
    EXPECT_EQ(SensorLibraryWarning(&layer, program), std::nullopt) << "no library";
    layer.objects[library] = ProtectedObject();
    EXPECT_EQ(SensorLibraryWarning(&layer, program), std::nullopt) << "a protected library";
    EXPECT_EQ(SensorLibraryWarning(nullptr, program), std::nullopt) << "no layer";

    // Giving Users the right to modify the program's folder is enough to make the warning name the
    // library, the group and the folder.
    layer.objects[L"C:\\Program Files\\KX-DUNVALE"].entries.push_back(Allow(sid::kUsers, mask::kModify));
    const std::optional<std::wstring> warning = SensorLibraryWarning(&layer, program);
    ASSERT_TRUE(warning);
    for (const std::wstring& part : {library, std::wstring(L"Users can change C:\\Program Files\\KX-DUNVALE"),
                                     std::wstring(L"runs with those rights")})
        EXPECT_NE(warning->find(part), std::wstring::npos) << std::string(warning->begin(), warning->end());
}

// Each of the Run value and the logon task is handled on its own, so a machine lacking one still
// gets the other written and removed.
TEST(SettingsOwnerAutoStart, WhatIsThereFollowsWhenTheOtherIsMissing)
{
    // No Task Scheduler: the Run value is still written and deleted.
    FakeMachine noScheduler;
    noScheduler.hasScheduler = false;
    TakeStep(Step::kTurnOn, noScheduler);
    EXPECT_EQ(Observe(noScheduler), (AutoStartState{Entry::kCurrent, Entry::kMissing}));
    TakeStep(Step::kTurnOff, noScheduler);
    EXPECT_EQ(Observe(noScheduler), (AutoStartState{Entry::kMissing, Entry::kMissing}));

    // No Run key: the task is still registered and removed.
    FakeMachine noRunKey;
    noRunKey.hasRunKey = false;
    TakeStep(Step::kFirstStart, noRunKey);
    EXPECT_EQ(Observe(noRunKey), (AutoStartState{Entry::kMissing, Entry::kCurrent}));
    TakeStep(Step::kTurnOff, noRunKey);
    EXPECT_EQ(Observe(noRunKey), (AutoStartState{Entry::kMissing, Entry::kMissing}));

    // Neither: nothing, silently.
    FakeMachine nothing;
    // The chained assignment sets both flags to false, so both factories hand back nothing for
    // every step below.
    nothing.hasRunKey = nothing.hasScheduler = false;
    for (Step step : {Step::kFirstStart, Step::kStartWithAutostartOn, Step::kTurnOn, Step::kTurnOff})
        TakeStep(step, nothing);
    EXPECT_EQ(Observe(nothing), (AutoStartState{Entry::kMissing, Entry::kMissing}));
}

} // namespace
