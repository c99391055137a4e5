#pragma once
// The manager's start-up: system check, single copy, program folder, communication set-up,
// then the main window until it closes. Returns the process exit code.
int runManager();
