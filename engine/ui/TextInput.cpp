// The focused receiver of typed text.
#include "engine/ui/TextInput.h"

namespace engine {
namespace {
// Keeps a non-owning pointer to one receiver and forwards typed text, backspace and return to it;
// with no receiver, or for empty text, nothing is sent.
TextInputReceiver* focused = nullptr;
}

TextInputReceiver* TextInput::active() { return focused; }
void TextInput::setActive(TextInputReceiver* receiver) { focused = receiver; }

void TextInput::insert(const std::string& utf8) {
    if (focused && !utf8.empty()) focused->insertText(utf8);
}

void TextInput::deleteBackward() {
    if (focused) focused->deleteBackward();
}

void TextInput::submit() {
    if (focused) focused->submitText();
}

}  // namespace engine
