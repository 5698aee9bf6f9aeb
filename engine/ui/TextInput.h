// The window's text input, routed to the one edit box that has focus. The desktop host feeds it
// from the keyboard; tests feed it directly.
#pragma once

#include <string>

namespace engine {

class TextInputReceiver {
public:
    virtual ~TextInputReceiver() = default;
    virtual void insertText(const std::string& utf8) = 0;
    virtual void deleteBackward() = 0;
    // The return key.
    virtual void submitText() = 0;
};

class TextInput {
public:
    // The receiver with focus, or null.
    static TextInputReceiver* active();
    // Gives the focus to a receiver (null: none).
    static void setActive(TextInputReceiver* receiver);
    static void insert(const std::string& utf8);
    static void deleteBackward();
    static void submit();
};

}  // namespace engine
