#include "security/object_security.h"

// Outside Windows nothing runs from a folder with access lists; the rules are tested over a layer
// of the tests' own.
std::unique_ptr<ISecurityLayer> OpenMachineSecurityLayer()
{
    return nullptr;
}

std::wstring ProcessUserSid()
{
    return {};
}
