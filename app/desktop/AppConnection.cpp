// The window's events as the app delegate's sequences.
#include "app/desktop/AppConnection.h"

#include "app/desktop/DesktopHost.h"
#include "screens/shell/AppDelegate.h"

namespace desktop {

void connectApp(DesktopHost& host, AppDelegate& app) {
    host.setBackgroundHooks([&app] { app.applicationDidEnterBackground(); },
                            [&app] { app.applicationWillEnterForeground(); });
    host.setQuitHook([] { AppDelegate::quitApp(); });
}

}  // namespace desktop
