// The director and the frame step.
#include "engine/scene/Director.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/base/ReleasePool.h"
#include "engine/base/Transform.h"
#include "engine/input/EventDispatcher.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/render/ImageDecoder.h"
#include "engine/scene/ActionManager.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/TransitionScene.h"

namespace engine {

// Owns the scheduler, action manager and event dispatcher, and drives them and the running scene
// one frame at a time. replaceScene(), pushScene() and popScene() only edit the stack and set
// next_; swapScene() acts on that after the timers and before the drawing, and runs the exit and
// enter hooks. finishTransition() takes the same path with a flag that skips the incoming scene's
// hooks. The frame and design sizes give one scale, which the viewport and the point conversion
// share.
Director& Director::shared() {
    // Never destroyed: nodes released during process exit still reach it.
    static Director* director = new Director();
    return *director;
}

Director::Director()
    : scheduler_(std::make_unique<Scheduler>()),
      actions_(std::make_unique<ActionManager>()),
      dispatcher_(std::make_unique<EventDispatcher>()) {
    scheduler_->setActionManager(actions_.get());
}

// Defined here because the header only forward-declares the managers, and unique_ptr needs their
// complete types to delete them.
Director::~Director() = default;

void Director::setFrameSize(const Size& pixels) {
    frameSize_ = pixels;
    updateScale();
}

void Director::setDesignResolutionSize(const Size& design) {
    if (design.width <= 0 || design.height <= 0) {
        log("Director: design resolution %.0f x %.0f ignored", design.width, design.height);
        return;
    }
    designSize_ = design;
    updateScale();
}

void Director::updateScale() {
    if (designSize_.width <= 0 || designSize_.height <= 0) return;
    // The smaller ratio lets the whole design area fit: a 1000 x 1600 frame with a 400 x 800
    // design gives min(2.5, 2) = 2.
    scale_ = std::min(frameSize_.width / designSize_.width, frameSize_.height / designSize_.height);
    // Written as a negation so that NaN is caught along with zero and negative values;
    // convertToGL() divides by the result.
    if (!(scale_ > 0)) scale_ = 1;
}

Rect Director::getViewportInPixels() const {
    const float w = designSize_.width * scale_, h = designSize_.height * scale_;
    return {(frameSize_.width - w) / 2, (frameSize_.height - h) / 2, w, h};
}

// With a 1000 x 1600 frame and a 400 x 800 design the viewport is {100, 0, 800, 1600}, so the
// window point (500, 0) becomes ((500 - 100) / 2, (1600 - 0 - 0) / 2) = (200, 800), the top centre
// of the design area.
Vec2 Director::convertToGL(const Vec2& framePoint) const {
    const Rect vp = getViewportInPixels();
    return {(framePoint.x - vp.origin.x) / scale_, (frameSize_.height - framePoint.y - vp.origin.y) / scale_};
}

void Director::setTimeScale(float scale) { scheduler_->setTimeScale(scale); }
float Director::getTimeScale() const { return scheduler_->getTimeScale(); }

void Director::setFrameHooks(std::function<void()> begin, std::function<void()> end) {
    beginFrame_ = std::move(begin);
    endFrame_ = std::move(end);
}

// ---------------------------------------------------------------------------------------------
// Scenes

void Director::runWithScene(Scene* scene) {
    if (!scene) return;
    if (running_) {
        replaceScene(scene);
        return;
    }
    stack_.push_back(scene);
    next_ = scene;
    swapScene();
}

// The outgoing scene loses its place on the stack at once, but running_ keeps it alive until the
// swap. A second call before the swap overrides the first.
void Director::replaceScene(Scene* scene) {
    if (!scene) return;
    if (stack_.empty()) stack_.push_back(scene);
    else stack_.back() = scene;
    next_ = scene;
    nextIsHandover_ = false;
    keepOutgoing_ = false;
}

void Director::pushScene(Scene* scene) {
    if (!scene) return;
    stack_.push_back(scene);
    next_ = scene;
    nextIsHandover_ = false;
    keepOutgoing_ = true;
}

void Director::popScene() {
    if (stack_.size() <= 1) {
        log("Director: no scene below the running one to return to");
        return;
    }
    stack_.pop_back();
    next_ = stack_.back();
    nextIsHandover_ = false;
    keepOutgoing_ = false;
}

void Director::finishTransition(TransitionScene* transition, Scene* incoming) {
    // The stack still holds the transition, so its slot passes to the incoming scene; otherwise a
    // later pop could return to the finished transition.
    for (auto& s : stack_)
        if (s.get() == transition) s = incoming;
    next_ = incoming;
    nextIsHandover_ = true;
}

void Director::swapScene() {
    if (!next_) return;
    // The local references keep both scenes alive while their hooks run.
    RefPtr<Scene> old = running_;
    RefPtr<Scene> incoming = std::move(next_);
    next_ = nullptr;
    const bool handover = nextIsHandover_;
    const bool keepOld = keepOutgoing_;
    // The request is cleared before any hook runs, so a scene change asked for inside a hook stays
    // pending for the next swap.
    nextIsHandover_ = false;
    keepOutgoing_ = false;
    if (old == incoming) return;
    auto* transition = dynamic_cast<TransitionScene*>(incoming.get());

    if (handover) {
        // The transition already ran the hooks of both scenes; only the transition itself leaves.
        running_ = incoming;
        if (old) {
            old->onExit();
            old->cleanup();
        }
        return;
    }
    if (transition) {
        // The outgoing scene gets no exit hooks here; the transition receives it, along with
        // whether it is to be cleaned up, which is false after a push because the stack still
        // needs it.
        transition->setOutScene(old.get(), !keepOld);
    } else if (old) {
        old->onExitTransitionDidStart();
        old->onExit();
        if (!keepOld) old->cleanup();
    }
    running_ = incoming;
    incoming->onEnter();
    if (!transition) incoming->onEnterTransitionDidFinish();
}

void Director::end() {
    next_ = nullptr;
    nextIsHandover_ = false;
    keepOutgoing_ = false;
    if (running_) {
        RefPtr<Scene> old = std::move(running_);
        running_ = nullptr;
        old->onExitTransitionDidStart();
        old->onExit();
        old->cleanup();
    }
    // Reaches the scenes that pushes kept below, and the running scene once more if it is still on
    // the stack.
    for (auto& s : stack_)
        if (s) s->cleanup();
    stack_.clear();
}

// ---------------------------------------------------------------------------------------------
// Loop

void Director::stepFrame(float dt) {
    // Pictures queued for later screens decode from the second frame on: the first one, the
    // slowest of a start, draws without them taking processor time from it.
    if (frames_ == 1) ImageDecoder::shared().startWorkers();
    // Runs even while animation is stopped, so queued work does not wait for the app to return.
    MainThreadQueue::shared().drain();
    if (animating_) {
        scheduler_->update(dt);
        // Swapping after the timers lets a scene that one of them asked for be drawn in this same
        // frame.
        swapScene();
        if (running_) {
            if (renderer_ && beginFrame_) beginFrame_();
            running_->visit(renderer_, Transform::identity(), 0);
            if (renderer_ && endFrame_) endFrame_();
        }
    }
    // Outside the animating_ check, so an end request is also carried out while animation is
    // stopped.
    if (endRequested_) {
        endRequested_ = false;
        ended_ = true;
        end();
    }
    ReleasePool::shared().drain();
    ++frames_;
    totalTime_ += dt;
}

void Director::reset() {
    end();
    ReleasePool::shared().drain();
    // The new managers are in place before the old ones die, so nodes freed with them unregister cleanly.
    auto oldScheduler = std::move(scheduler_);
    auto oldActions = std::move(actions_);
    auto oldDispatcher = std::move(dispatcher_);
    scheduler_ = std::make_unique<Scheduler>();
    actions_ = std::make_unique<ActionManager>();
    dispatcher_ = std::make_unique<EventDispatcher>();
    scheduler_->setActionManager(actions_.get());
    // The old scheduler goes first, while the action manager it was given still exists.
    oldScheduler.reset();
    oldActions.reset();
    oldDispatcher.reset();
    ReleasePool::shared().drain();
    frameSize_ = {750, 1334};
    designSize_ = {750, 1334};
    scale_ = 1;
    animationInterval_ = 1.0 / 60;
    animating_ = true;
    endRequested_ = false;
    ended_ = false;
    renderer_ = nullptr;
    beginFrame_ = nullptr;
    endFrame_ = nullptr;
    // Counting from 0 again means the second step after a reset calls startWorkers() once more.
    frames_ = 0;
    totalTime_ = 0;
}

}  // namespace engine
