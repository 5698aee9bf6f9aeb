// The one start-up call that fills the hooks and registries the lower layers declare (layout
// kinds, callbacks up from services) with the screens' own classes. The app and the screen tests
// call it before any layout is built.
#pragma once

// Registers every screen folder's hooks; calling it again changes nothing.
void registerScreenHooks();
