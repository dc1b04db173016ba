// The three commands of kx-dunvale; each returns the process's exit status.
#pragma once

#include "daemon/command_line.h"

int RunDaemon(const CommandLine& line);
int PrintStatus(const CommandLine& line);
int PrintDisplays(const CommandLine& line);
