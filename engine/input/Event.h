// An input event handed to listeners; any listener may stop it from reaching the ones after it.
#pragma once

namespace engine {

// Key codes as the game tests them: the phone's back key arrives as kBack.
enum class KeyCode : int {
    kNone = 0,
    kBack = 6,       // back on the phone, Escape on the desktop
    kBackspace = 7,  // handled like back
    kEnter = 35,
    kSpace = 59,
};

class Event {
public:
    enum class Type { kTouch, kKeyboard };
    explicit Event(Type type) : type_(type) {}
    Type getType() const { return type_; }
    // No listener after the current one hears this event.
    void stopPropagation() { stopped_ = true; }
    bool isStopped() const { return stopped_; }

private:
    Type type_;
    bool stopped_ = false;
};

}  // namespace engine
