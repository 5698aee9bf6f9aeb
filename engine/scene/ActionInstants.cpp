// Instant actions.
#include "engine/scene/ActionInstants.h"

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

namespace engine {

// Applies each change to the target in update(), which the base step calls once per start.
// Parameters are set by the factories after construction, and clones are made from the same
// values. Without a target the node changes do nothing.
Place* Place::create(const Vec2& position) {
    auto* a = createRef<Place>();
    a->position_ = position;
    return a;
}
void Place::update(float) { if (target_) target_->setPosition(position_); }

Show* Show::create() { return createRef<Show>(); }
void Show::update(float) { if (target_) target_->setVisible(true); }

Hide* Hide::create() { return createRef<Hide>(); }
void Hide::update(float) { if (target_) target_->setVisible(false); }

CallFunc* CallFunc::create(std::function<void()> fn) {
    auto* a = createRef<CallFunc>();
    a->fn_ = std::move(fn);
    return a;
}

void CallFunc::update(float) {
    // Calling an empty std::function would throw, so it is skipped.
    if (!fn_) return;
    // The function may stop this action or free the node; both stay alive until it returns.
    RefPtr<CallFunc> self(this);
    RefPtr<Node> node(target_);
    auto fn = fn_;
    fn();
}

RemoveSelf* RemoveSelf::create(bool cleanup) {
    auto* a = createRef<RemoveSelf>();
    a->cleanup_ = cleanup;
    return a;
}

void RemoveSelf::update(float) {
    if (!target_) return;
    // Removal can drop the last references to the node and to this action, so both are held until
    // the call returns.
    RefPtr<RemoveSelf> self(this);
    RefPtr<Node> node(target_);
    target_->removeFromParentAndCleanup(cleanup_);
}

}  // namespace engine
