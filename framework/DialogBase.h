// The base of every modal dialog: a dimming full-screen layer holding one content node, taking
// every touch, animating in and out, closing on a touch outside or the back key when asked, and
// reporting how it was closed through a callback with an integer.
#pragma once

#include <functional>
#include <utility>

#include "engine/input/Event.h"
#include "engine/render/LayerColor.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionScene.h"
#include "framework/InputListeners.h"

namespace engine {
class Scale9Sprite;
class Touch;
}  // namespace engine

namespace vantor {

class FlatButton;

class DialogBase : public engine::LayerColor {
public:
    using Callback = std::function<void(int)>;

    DialogBase() = default;
    ~DialogBase() override = default;
    using engine::LayerColor::init;

    // Dims the screen, builds the content (makeContent), adds it and starts the enter animation
    // after delay seconds. False when the layer cannot be made.
    virtual bool init(float delay);
    // Stores the result callback.
    virtual void setCallback(Callback callback) { callback_ = std::move(callback); }
    // Builds content; subclasses must.
    virtual void makeContent() {}
    // Content pops in from scale 0 (to 1.2, then 1.0) and the dim fades in, after delay.
    virtual void showEnterAnimation(float delay);
    // Content shrinks away and the layer fades out and removes itself.
    virtual void showExitAnimation();

    // Calls the callback with code (nothing when none is set).
    void notifyCallback(int code);
    // Blocks input over the dialog and starts the exit animation; a second call does nothing.
    void dismiss();
    bool isDismissing() const { return dismissing_; }

    // A "dialog/bg.png" nine-slice of size, centred on the screen (not added).
    engine::Scale9Sprite* createBg(const engine::Size& size);
    // A close button in the top-right corner of content that dismisses the dialog.
    FlatButton* createCloseBtn();

    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    virtual void onTouchMoved(engine::Touch* touch, engine::Event* event);
    virtual void onTouchEnded(engine::Touch* touch, engine::Event* event);
    virtual void onTouchCancelled(engine::Touch* touch, engine::Event* event);
    virtual void onKeyPressed(engine::KeyCode code, engine::Event* event);
    virtual void onKeyReleased(engine::KeyCode code, engine::Event* event);

    void onEnter() override;
    void onExit() override;

    engine::Node* content = nullptr;
    // A touch that ends outside the content closes the dialog.
    bool dismissOnTouchOutside = false;
    // The back key closes the dialog.
    bool dismissOnBack = false;

protected:
    Callback callback_;

private:
    bool dismissing_ = false;
};

// Creates a T on the running scene (the incoming scene while a transition runs) at local z-order
// 500, or null without a scene or when T::init fails.
template <class T, class... Args>
T* show(Args&&... args) {
    engine::Scene* scene = engine::Director::shared().getRunningScene();
    if (auto* transition = dynamic_cast<engine::TransitionScene*>(scene)) scene = transition->getInScene();
    if (!scene) return nullptr;
    T* dialog = new T();
    if (!dialog->init(std::forward<Args>(args)...)) {
        delete dialog;
        return nullptr;
    }
    dialog->autorelease();
    scene->addChild(dialog, 500);
    return dialog;
}

}  // namespace vantor
