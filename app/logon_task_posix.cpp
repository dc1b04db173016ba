#include "app/logon_task.h"

// There is no Task Scheduler outside Windows; the rules that use one are tested with a scheduler of
// the tests' own.
std::unique_ptr<ILogonTaskScheduler> OpenLogonTaskScheduler()
{
    return nullptr;
}
