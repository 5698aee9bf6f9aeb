// The bottom-sheet animation pair of the shell's dialogs: the content rises from below while the
// dim fades in, and the whole dialog slides down and removes itself on the way out.
#pragma once

namespace vantor { class DialogBase; }

namespace bottom_sheet {

// After delay seconds the content rises by its own height in 0.15 s and the dim fades to 102.
void enter(vantor::DialogBase* dialog, float delay);
// The whole dialog slides down by its own height in 0.2 s, then removes itself.
void exit(vantor::DialogBase* dialog);

}  // namespace bottom_sheet
