// Hands the desktop window's life to the app delegate: minimising and restoring the window are
// the trips to the background and back, closing it is the quit dialog's quit.
#pragma once

class AppDelegate;

namespace desktop {

class DesktopHost;

// Sets the host's background, foreground and quit hooks to the delegate's sequences. The delegate
// must outlive the host's run.
void connectApp(DesktopHost& host, AppDelegate& app);

}  // namespace desktop
