/*
 * Writes a debugger line for each finished step: time since the previous step or construction,
 * process age and working set. With enabled false, nothing is measured or written.
 */
#include "ui/step_timer.h"

// GetProcessMemoryInfo from kernel32 (K32GetProcessMemoryInfo): no import of psapi.dll.
#define PSAPI_VERSION 2
#include <psapi.h>

#include <string>

#include "device/debug_output.h"

namespace {

double Milliseconds(LONGLONG ticks)
{
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    // Ticks over counts per second, times 1000: 412,000 ticks at 10,000,000 per second is 41.2 ms.
    return 1000.0 * static_cast<double>(ticks) / static_cast<double>(frequency.QuadPart);
}

// Milliseconds since the process was created.
long long ProcessAgeMs()
{
    FILETIME created, exited, kernel, user, now;
    // Returns -1, printed as "at -1 ms", when process times are unavailable.
    if (!GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user))
        return -1;
    GetSystemTimeAsFileTime(&now);
    const auto value = [](FILETIME t) { return (static_cast<long long>(t.dwHighDateTime) << 32) | t.dwLowDateTime; };
    // FILETIME counts 100 ns units, so 3,770,000 units divide by 10000 to 377 ms.
    return (value(now) - value(created)) / 10000;
}

// The process's working set in KiB (VmRSS under Wine).
unsigned long WorkingSetKiB()
{
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof(counters);
    // A failed query reports 0 KiB.
    if (!GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof(counters)))
        return 0;
    return static_cast<unsigned long>(counters.WorkingSetSize / 1024);
}

} // namespace

CStepTimer::CStepTimer(const wchar_t* sequence, bool enabled) : m_pSequence(sequence), m_bEnabled(enabled)
{
    if (m_bEnabled)
        QueryPerformanceCounter(&m_previous);
}

void CStepTimer::Done(const wchar_t* step)
{
    if (!m_bEnabled)
        return;
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    wchar_t line[160];
    swprintf(line, std::size(line), L"%ls: %ls %.1f ms (at %lld ms, working set %lu KiB)\n", m_pSequence, step,
             Milliseconds(now.QuadPart - m_previous.QuadPart), ProcessAgeMs(), WorkingSetKiB());
    WriteDebugOutput(line);
    // Each Done measures from the previous Done, so step times do not accumulate.
    m_previous = now;
}
