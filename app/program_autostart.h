// The autostart system the program uses: the machine's (program_autostart.cpp). The diagnostic
// build, which is never shipped, has its own (program_autostart_diagnostic.cpp): under Wine every
// folder can be changed by its user, so its end-to-end tests may name one folder whose program
// counts as changeable by administrators only, to see the logon task registered and removed.
#pragma once

#include "app/autostart.h"

AutoStartSystem ProgramAutoStartSystem();
