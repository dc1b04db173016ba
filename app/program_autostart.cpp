/*
 * Hands back the machine's autostart system exactly as it comes.
 */
#include "app/program_autostart.h"

AutoStartSystem ProgramAutoStartSystem()
{
    return MachineAutoStartSystem();
}
