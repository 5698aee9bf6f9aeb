// A handle through which actions end a transition without keeping it alive: once the transition
// is gone, the handle does nothing.
#pragma once

#include <functional>
#include <memory>

#include "engine/scene/TransitionScene.h"

namespace vantor {

class TransitionFinisher {
public:
    explicit TransitionFinisher(engine::TransitionScene* transition)
        : target_(std::make_shared<engine::TransitionScene*>(transition)) {}
    ~TransitionFinisher() { *target_ = nullptr; }
    TransitionFinisher(const TransitionFinisher&) = delete;
    TransitionFinisher& operator=(const TransitionFinisher&) = delete;

    // A function that runs the transition's finish step while the transition exists.
    std::function<void()> callback() const {
        std::shared_ptr<engine::TransitionScene*> target = target_;
        return [target] {
            if (*target) (*target)->finish();
        };
    }

private:
    std::shared_ptr<engine::TransitionScene*> target_;
};

}  // namespace vantor
