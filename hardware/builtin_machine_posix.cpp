#include "hardware/builtin_source.h"

// The Windows program's built-in source reads what Windows gives; the native build has no system
// of that kind to ask (the Linux edition reads its sensors its own way).
std::unique_ptr<IBuiltInMachine> OpenBuiltInMachine(const OtherProgramsWanted&)
{
    return nullptr;
}
