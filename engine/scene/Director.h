// The director: the running scene and its replacement, the view's design resolution, and the frame step.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/base/Types.h"

namespace engine {

class ActionManager;
class EventDispatcher;
class Node;
class Renderer;
class Scene;
class Scheduler;
class TransitionScene;

class Director {
public:
    // The one director of the process (created on first use, headless until a host gives it a renderer).
    static Director& shared();
    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;

    Scheduler* getScheduler() const { return scheduler_.get(); }
    ActionManager* getActionManager() const { return actions_.get(); }
    EventDispatcher* getEventDispatcher() const { return dispatcher_.get(); }

    // --- View -------------------------------------------------------------------------------
    // The window (frame) size in pixels.
    void setFrameSize(const Size& pixels);
    const Size& getFrameSize() const { return frameSize_; }
    // Sets the design area; it is scaled uniformly to fit inside the frame, so all of it is shown.
    void setDesignResolutionSize(const Size& design);
    const Size& getDesignResolutionSize() const { return designSize_; }
    // The part of the design area that is visible (the whole of it under the fit-inside policy).
    Size getVisibleSize() const { return designSize_; }
    Vec2 getVisibleOrigin() const { return {0, 0}; }
    Size getWinSize() const { return designSize_; }
    // Pixels per design point along each axis.
    float getScaleX() const { return scale_; }
    float getScaleY() const { return scale_; }
    // The design-point rectangle that the frame shows (the design area centred in letterbox bars).
    Rect getViewportInPixels() const;
    // A window point (pixels, origin top left, y down) as a design point (origin bottom left, y up).
    Vec2 convertToGL(const Vec2& framePoint) const;

    // --- Scenes -----------------------------------------------------------------------------
    // The scene being shown, or null before the first one runs.
    Scene* getRunningScene() const { return running_.get(); }
    // Starts the first scene at once.
    void runWithScene(Scene* scene);
    // Makes scene the running one at the scene swap of the next frame step; the old one exits and is
    // cleaned up. A transition scene runs both scenes until it finishes.
    void replaceScene(Scene* scene);
    // Keeps the running scene below and shows scene (at the next swap).
    void pushScene(Scene* scene);
    // Returns to the scene below (at the next swap); with none below, nothing happens.
    void popScene();
    // Scenes on the stack, the running one included.
    size_t getSceneCount() const { return stack_.size(); }
    // Exits and drops every scene (the app is ending).
    void end();
    // Ends the main loop at the close of the current frame step: the scenes are dropped there
    // (not inside the touch or key handler that asked) and hasEnded() turns true.
    void requestEnd() { endRequested_ = true; }
    // Whether requestEnd() has been carried out; the host's loop stops then.
    bool hasEnded() const { return ended_; }

    // --- Loop -------------------------------------------------------------------------------
    void setAnimationInterval(double seconds) { animationInterval_ = seconds; }
    double getAnimationInterval() const { return animationInterval_; }
    // While stopped, frame steps neither tick timers nor draw (the app is in the background).
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }
    // Multiplies the dt of every timer and action.
    void setTimeScale(float scale);
    float getTimeScale() const;
    // The renderer the frame draws with; null runs headless (visits still lay out).
    void setRenderer(Renderer* renderer) { renderer_ = renderer; }
    Renderer* getRenderer() const { return renderer_; }
    // Functions run around the visit when a renderer is set (clear and present the frame).
    void setFrameHooks(std::function<void()> begin, std::function<void()> end);

    // One frame: the main-thread queue, timers and actions (dt x time scale), the pending scene
    // swap, the visit, then the release pool.
    void stepFrame(float dt);
    // Frames stepped so far.
    uint64_t getTotalFrames() const { return frames_; }
    // Seconds of unscaled frame time stepped so far.
    double getTotalTime() const { return totalTime_; }

    // Drops every scene, timer, action and listener and restores the defaults (tests start from here).
    void reset();

private:
    friend class TransitionScene;
    Director();
    ~Director();
    void swapScene();
    void updateScale();
    // Called by a finishing transition: the incoming scene takes over without hooks (the transition ran them).
    void finishTransition(TransitionScene* transition, Scene* incoming);

    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<ActionManager> actions_;
    std::unique_ptr<EventDispatcher> dispatcher_;

    Size frameSize_{750, 1334};
    Size designSize_{750, 1334};
    float scale_ = 1;

    std::vector<RefPtr<Scene>> stack_;
    RefPtr<Scene> running_;
    RefPtr<Scene> next_;
    bool nextIsHandover_ = false;  // next_ comes from a finished transition
    bool keepOutgoing_ = false;    // a push: the outgoing scene is not cleaned up

    double animationInterval_ = 1.0 / 60;
    bool animating_ = true;
    bool endRequested_ = false;
    bool ended_ = false;
    Renderer* renderer_ = nullptr;
    std::function<void()> beginFrame_, endFrame_;
    uint64_t frames_ = 0;
    double totalTime_ = 0;
};

}  // namespace engine
