// The app shell's layout kinds and hooks.
#include "screens/shell/ShellHooks.h"

#include "framework/CustomNodeMaker.h"
#include "screens/shell/NavigationController.h"

void registerShellHooks() {
    vantor::registerCustomNodeKind("NavigationController", vantor::plainNodeFactory<NavigationController>());
}
