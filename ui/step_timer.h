// Times the steps of a sequence and says on the debugger output how long each took, with the time
// since the process was created and its working set then
// ("start-up: pages 41.2 ms (at 377 ms, working set 40312 KiB)"). Silent unless enabled.
#pragma once

#include <windows.h>

class CStepTimer {
public:
    CStepTimer(const wchar_t* sequence, bool enabled);

    // The step that ended now.
    void Done(const wchar_t* step);

private:
    const wchar_t* m_pSequence;
    bool m_bEnabled;
    LARGE_INTEGER m_previous{};
};
