// The app shell's layout kinds and hooks; none yet.
#include "screens/shell/ShellHooks.h"

void registerShellHooks() {}
