// A scene that stands between two others while an animation hands the screen over.
#pragma once

#include "engine/base/RefPtr.h"
#include "engine/scene/Scene.h"

namespace engine {

// Shown with Director::replaceScene. At its start the outgoing scene gets exit-transition-started and
// the incoming one enter; at finish() the outgoing one gets exit and the incoming one
// enter-transition-finished, and the incoming scene becomes the running one in that frame.
// Subclasses animate the two scenes (usually with actions that end in a call to finish()).
class TransitionScene : public Scene {
public:
    // A transition with no animation of its own; something must call finish().
    static TransitionScene* create(float duration, Scene* incoming);
    bool init(float duration, Scene* incoming);
    bool init() override { return false; }  // a transition needs its incoming scene

    Scene* getInScene() const { return in_.get(); }
    Scene* getOutScene() const { return out_.get(); }
    float getDuration() const { return duration_; }
    // Whether the incoming scene is drawn over the outgoing one.
    bool isInSceneOnTop() const { return inSceneOnTop_; }
    // Hands the screen to the incoming scene (once).
    virtual void finish();
    bool isFinished() const { return finished_; }

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void visit(Renderer* renderer, const Transform& parentToWorld, uint32_t parentFlags) override;

protected:
    // Decides the drawing order of the two scenes; the default puts the incoming scene on top.
    virtual void sceneOrder() { inSceneOnTop_ = true; }
    void setInSceneOnTop(bool onTop) { inSceneOnTop_ = onTop; }

private:
    friend class Director;
    // The director tells the transition what it replaces and whether that scene is cleaned up after.
    void setOutScene(Scene* out, bool cleanupOut) {
        out_ = out;
        cleanupOut_ = cleanupOut;
    }

    RefPtr<Scene> in_, out_;
    float duration_ = 0;
    bool inSceneOnTop_ = true;
    bool cleanupOut_ = true;
    bool finished_ = false;
};

}  // namespace engine
