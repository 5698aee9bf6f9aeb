// The scene-graph node.
#include "engine/scene/Node.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <numbers>

#include "engine/base/LiveObjects.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Action.h"
#include "engine/scene/ActionManager.h"
#include "engine/scene/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Scheduler.h"

namespace engine {

namespace {
// Stamps children so that a stable order among equal z survives any later sort.
uint32_t nextOrderOfArrival() {
    // The pre-increment makes the first stamp 1, so it sorts after the default 0 of a node that
    // was never inserted. insertChild takes a fresh stamp on each insertion, so a child removed
    // and added again goes behind its siblings of equal z.
    static uint32_t counter = 0;
    return ++counter;
}
}  // namespace

Node* Node::create() { return createRef<Node>(); }

namespace {
// Raised in the constructor and lowered in the destructor, so nodes of derived classes count too.
std::atomic<int64_t> liveNodes{0};
}  // namespace

int64_t liveNodeCount() { return liveNodes.load(); }

Node::Node() { ++liveNodes; }

// Children are let go without exit hooks or clean-up. A child that someone else still holds lives
// on, so its parent_ must be nulled before the release or it would point at a destroyed node.
Node::~Node() {
    --liveNodes;
    for (Node* child : children_) {
        child->parent_ = nullptr;
        child->release();
    }
    Director& director = Director::shared();
    // The managers were given this node as a target, so their entries must go before its memory
    // does. The flags spare nodes that never used a manager the lookup; stopping actions or timers
    // does not lower them again.
    if (hasActions_) director.getActionManager()->removeAllActionsFromTarget(this);
    if (hasTimers_) director.getScheduler()->unscheduleAllForTarget(this);
    if (hasListeners_) director.getEventDispatcher()->removeEventListenersForTarget(this);
}

bool Node::init() { return true; }

// ---------------------------------------------------------------------------------------------
// Geometry

void Node::setPosition(const Vec2& p) {
    // Setting an equal value must stay free: a dirty transform makes the next visit recompute the
    // world transform of this node and of its visible subtree.
    if (position_ == p) return;
    position_ = p;
    markTransformDirty();
}

void Node::setAnchorPoint(const Vec2& anchor) {
    if (anchorPoint_ == anchor) return;
    anchorPoint_ = anchor;
    markTransformDirty();
}

// The anchor is stored as a fraction, so a new size moves the pivot in points and the cached
// matrix goes stale with it.
void Node::setContentSize(const Size& size) {
    if (contentSize_ == size) return;
    contentSize_ = size;
    markTransformDirty();
}

void Node::setScale(float scaleX, float scaleY) {
    if (scaleX_ == scaleX && scaleY_ == scaleY) return;
    scaleX_ = scaleX;
    scaleY_ = scaleY;
    markTransformDirty();
}

void Node::setRotation(float degrees) {
    if (rotation_ == degrees) return;
    rotation_ = degrees;
    markTransformDirty();
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    if (ignoreAnchor_ == ignore) return;
    ignoreAnchor_ = ignore;
    markTransformDirty();
}

// Only marks the parent's list; the sorting waits for its next sortAllChildren, so many changes in
// one frame cost one sort. orderOfArrival_ is untouched, so a node that changes z and returns
// regains its old place among its equals.
void Node::setLocalZOrder(int z) {
    if (localZOrder_ == z) return;
    localZOrder_ = z;
    if (parent_) parent_->reorderDirty_ = true;
}

// Rebuilds the matrix on demand and caches it in mutable fields. This clears transformDirty_ but
// not worldDirty_, so a query between frames does not hide the change from the next visit.
const Transform& Node::getNodeToParentTransform() const {
    if (!transformDirty_) return nodeToParent_;
    // Scale, then rotate (clockwise in a y-up space) about the anchor, then move the anchor to the position.
    const Vec2 anchor = getAnchorPointInPoints();
    Vec2 offset = position_;
    // Adding the anchor here cancels its subtraction in tx and ty for an unscaled, unrotated node.
    // With position (10, 10), size 100 x 50 and anchor (0.5, 0.5), the offset becomes (60, 35) and
    // tx, ty come out as (10, 10), the bottom-left corner.
    if (ignoreAnchor_) offset += anchor;
    float cosR = 1, sinR = 0;
    if (rotation_ != 0) {
        const double rad = static_cast<double>(rotation_) * std::numbers::pi / 180.0;
        cosR = static_cast<float>(std::cos(rad));
        sinR = static_cast<float>(std::sin(rad));
    }
    Transform t;
    t.a = scaleX_ * cosR;
    // The minus sign makes positive angles clockwise with y up. At 90 degrees and scale 1, a and d
    // are about 0, b is -1 and c is 1, so a step of (1, 0) turns into (0, -1).
    t.b = -scaleX_ * sinR;
    t.c = scaleY_ * sinR;
    t.d = scaleY_ * cosR;
    t.tx = offset.x - (t.a * anchor.x + t.c * anchor.y);
    t.ty = offset.y - (t.b * anchor.x + t.d * anchor.y);
    nodeToParent_ = t;
    transformDirty_ = false;
    return nodeToParent_;
}

// Climbs from the node to the root, applying each parent after its child. It uses the local
// matrices rather than worldTransform_, so the result is current even before the first visit or
// after a move in the same frame.
Transform Node::getNodeToWorldTransform() const {
    Transform t = getNodeToParentTransform();
    for (const Node* p = parent_; p; p = p->parent_) t = t.concat(p->getNodeToParentTransform());
    return t;
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const { return getWorldToNodeTransform().apply(worldPoint); }

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const { return getNodeToWorldTransform().apply(nodePoint); }

Rect Node::getBoundingBox() const {
    // The size is read first because getContentSize is virtual and may lay the node out, which can
    // change the transform used on the next line.
    const Size& size = getContentSize();
    return getNodeToParentTransform().apply(Rect(0, 0, size.width, size.height));
}

// ---------------------------------------------------------------------------------------------
// Colour and opacity

void Node::setOpacity(uint8_t opacity) {
    opacity_ = opacity;
    // 255 stands for a parent that does not contribute: multiplying by it and dividing by 255
    // leaves the node's own value.
    updateDisplayedOpacity(parent_ && parent_->cascadeOpacity_ ? parent_->displayedOpacity_ : 255);
}

void Node::updateDisplayedOpacity(uint8_t parentOpacity) {
    // The product is computed as int, at most 65025, so it cannot overflow before the division.
    // The division truncates: 128 under a parent showing 128 gives 16384 / 255 = 64.
    displayedOpacity_ = static_cast<uint8_t>(opacity_ * parentOpacity / 255);
    if (cascadeOpacity_) cascadeOpacityToChildren();
}

void Node::cascadeOpacityToChildren() {
    for (Node* child : children_) child->updateDisplayedOpacity(displayedOpacity_);
}

void Node::setCascadeOpacityEnabled(bool enabled) {
    if (cascadeOpacity_ == enabled) return;
    cascadeOpacity_ = enabled;
    // Switching off hands the children 255, which returns them to their own opacity instead of
    // leaving the last cascaded value in place.
    const uint8_t shown = enabled ? displayedOpacity_ : 255;
    for (Node* child : children_) child->updateDisplayedOpacity(shown);
}

void Node::setColor(const Color3B& color) {
    color_ = color;
    updateDisplayedColor(parent_ && parent_->cascadeColor_ ? parent_->displayedColor_ : Color3B::WHITE);
}

void Node::updateDisplayedColor(const Color3B& parentColor) {
    // Each channel follows the same rule as opacity, with white as the neutral parent: 200 under a
    // parent channel of 100 shows 20000 / 255 = 78.
    displayedColor_ = Color3B(static_cast<uint8_t>(color_.r * parentColor.r / 255),
                              static_cast<uint8_t>(color_.g * parentColor.g / 255),
                              static_cast<uint8_t>(color_.b * parentColor.b / 255));
    if (cascadeColor_) cascadeColorToChildren();
}

void Node::cascadeColorToChildren() {
    for (Node* child : children_) child->updateDisplayedColor(displayedColor_);
}

void Node::setCascadeColorEnabled(bool enabled) {
    if (cascadeColor_ == enabled) return;
    cascadeColor_ = enabled;
    const Color3B shown = enabled ? displayedColor_ : Color3B::WHITE;
    for (Node* child : children_) child->updateDisplayedColor(shown);
}

// ---------------------------------------------------------------------------------------------
// Children

void Node::addChild(Node* child, int localZOrder, int tag) {
    // Checked here as well as in insertChild because the tag is written first. It is set before
    // insertion so that the child's enter hooks already see it.
    if (!child) return;
    child->setTag(tag);
    insertChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    if (!child) return;
    child->setName(name);
    insertChild(child, localZOrder);
}

void Node::insertChild(Node* child, int localZOrder) {
    if (!child) return;
    // A node has at most one parent, and only that parent's list holds the reference taken below.
    // To move a child, remove it from its old parent first, holding a reference of your own if
    // nothing else does.
    if (child->parent_) {
        log("Node: a child that already has a parent was not added again");
        return;
    }
    if (child == this) return;
    child->retain();
    children_.push_back(child);
    child->parent_ = this;
    child->localZOrder_ = localZOrder;
    child->orderOfArrival_ = nextOrderOfArrival();
    // The child's local matrix may still be cached and valid, but its world transform depends on
    // the new parent, so the next visit has to recompute it.
    child->worldDirty_ = true;
    reorderDirty_ = true;
    // The shown opacity and colour are settled before the enter hooks run, so a hook reads the
    // values that apply under this parent.
    child->updateDisplayedOpacity(cascadeOpacity_ ? displayedOpacity_ : 255);
    child->updateDisplayedColor(cascadeColor_ ? displayedColor_ : Color3B::WHITE);
    if (running_) {
        child->onEnter();
        // A child added to a scene that has already finished its entry goes through both steps.
        child->onEnterTransitionDidFinish();
    }
}

// With duplicate tags the first in list order wins, and that order changes when the children are
// sorted by z.
Node* Node::getChildByTag(int tag) const {
    for (Node* child : children_)
        if (child->tag_ == tag) return child;
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* child : children_)
        if (child->name_ == name) return child;
    return nullptr;
}

// A whole branch is searched before the next sibling, so a match under the first child is returned
// ahead of a second direct child with the same name.
Node* Node::findDescendantByName(const std::string& name) const {
    for (Node* child : children_) {
        if (child->name_ == name) return child;
        if (Node* found = child->findDescendantByName(name)) return found;
    }
    return nullptr;
}

void Node::reorderChild(Node* child, int localZOrder) {
    if (child && child->parent_ == this) child->setLocalZOrder(localZOrder);
}

void Node::sortAllChildren() {
    if (!reorderDirty_) return;
    reorderDirty_ = false;
    // Insertion sort: stable, allocation-free, and nearly linear on the usual almost-sorted list.
    for (size_t i = 1; i < children_.size(); ++i) {
        Node* n = children_[i];
        size_t j = i;
        while (j > 0) {
            const Node* m = children_[j - 1];
            // Example as (z, stamp): in (0, 1), (5, 2), (0, 3) the last entry moves past z 5, then
            // stops at (0, 1) because the z is equal and 1 < 3. The result is (0, 1), (0, 3), (5,
            // 2).
            if (m->localZOrder_ < n->localZOrder_ ||
                (m->localZOrder_ == n->localZOrder_ && m->orderOfArrival_ < n->orderOfArrival_))
                break;
            children_[j] = children_[j - 1];
            --j;
        }
        children_[j] = n;
    }
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

// The exit hooks and clean-up run while the child is still in the list with parent_ set, so they
// can reach their parent. The list's reference is released last, as that may destroy the child.
void Node::detachChild(size_t index, bool doCleanup) {
    Node* child = children_[index];
    if (running_) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (doCleanup) child->cleanup();
    // The exit hooks may have added or moved other children of this node (a dialog putting a
    // lifted node back), so the child's place is looked up again rather than trusted.
    if (index >= children_.size() || children_[index] != child) {
        auto it = std::find(children_.begin(), children_.end(), child);
        // A hook that removed the child also gave up the list's reference, so releasing here would
        // be one too many.
        if (it == children_.end()) return;
        index = static_cast<size_t>(it - children_.begin());
    }
    children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(index));
    child->parent_ = nullptr;
    // Without a parent nothing cascades, so the shown values go back to the node's own.
    child->updateDisplayedOpacity(255);
    child->updateDisplayedColor(Color3B::WHITE);
    child->release();
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child) return;
    // A pointer that is not a direct child is ignored; it is only compared, not dereferenced.
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    detachChild(static_cast<size_t>(it - children_.begin()), cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    if (Node* child = getChildByName(name)) removeChild(child, cleanup);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    // Hooks may touch the list, so take it over first.
    std::vector<Node*> old;
    // While the hooks run children_ starts out empty, so a removeChild call for one of the old
    // children finds nothing and cannot release it twice. A child added by a hook lands in the new
    // list and stays.
    old.swap(children_);
    for (Node* child : old) {
        if (running_) {
            child->onExitTransitionDidStart();
            child->onExit();
        }
        if (cleanup) child->cleanup();
        child->parent_ = nullptr;
        child->release();
    }
}

// ---------------------------------------------------------------------------------------------
// Lifecycle

void Node::onEnter() {
    running_ = true;
    resume();
    // Index loop: a hook may add children.
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->onEnter();
}

void Node::onEnterTransitionDidFinish() {
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->onEnterTransitionDidFinish();
}

void Node::onExitTransitionDidStart() {
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->onExitTransitionDidStart();
}

// The node pauses and stops counting as running before its children exit, and its callback comes
// after the whole subtree has left.
void Node::onExit() {
    pause();
    running_ = false;
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->onExit();
    if (onExitCallback_) {
        // Keep the node alive and the function intact while it runs.
        RefPtr<Node> hold(this);
        // The callback may call setOnExitCallback, which would destroy the stored function in the
        // middle of its own call; the copy outlives that.
        auto fn = onExitCallback_;
        fn();
    }
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->cleanup();
}

// ---------------------------------------------------------------------------------------------
// Frame

void Node::visit(Renderer* renderer, const Transform& parentToWorld, uint32_t parentFlags) {
    if (!visible_) return;
    // Layout comes before the dirty test because it may change sizes or positions, which must
    // count in this frame.
    updateLayoutIfDirty();
    uint32_t flags = parentFlags;
    // transformDirty_ alone is not enough: setPosition followed by getBoundingBox leaves it false,
    // while worldDirty_ stays set until this point. The flag is then passed on because the
    // children's world transforms build on this one.
    if (transformDirty_ || worldDirty_ || (parentFlags & kNodeFlagTransformDirty)) {
        worldTransform_ = getNodeToParentTransform().concat(parentToWorld);
        worldDirty_ = false;
        flags |= kNodeFlagTransformDirty;
    }
    sortAllChildren();
    size_t i = 0;
    const size_t n = children_.size();
    // After the sort the negative z values sit at the front, so this loop stops at the first child
    // with z 0 or more and the loop after draw carries on from the same index. With z of -1, 0 and
    // 3, one child is drawn beneath this node and two above.
    for (; i < n && children_[i]->localZOrder_ < 0; ++i) children_[i]->visit(renderer, worldTransform_, flags);
    draw(renderer, worldTransform_, flags);
    for (; i < children_.size(); ++i) children_[i]->visit(renderer, worldTransform_, flags);
}

void Node::draw(Renderer*, const Transform&, uint32_t) {}

void Node::update(float) {}

// ---------------------------------------------------------------------------------------------
// Timers and actions

void Node::schedule(std::function<void(float)> fn, float interval, const std::string& key) {
    // The flag must be raised here, since unschedule, pause, resume and the destructor skip the
    // scheduler without it. Passing paused_ lets a timer set up before the node enters the scene
    // wait for resume.
    hasTimers_ = true;
    Director::shared().getScheduler()->schedule(std::move(fn), this, interval, paused_, key);
}

void Node::scheduleOnce(std::function<void(float)> fn, float delay, const std::string& key) {
    hasTimers_ = true;
    Director::shared().getScheduler()->scheduleOnce(std::move(fn), this, delay, paused_, key);
}

void Node::unschedule(const std::string& key) {
    if (hasTimers_) Director::shared().getScheduler()->unschedule(key, this);
}

bool Node::isScheduled(const std::string& key) const {
    return hasTimers_ && Director::shared().getScheduler()->isScheduled(key, this);
}

void Node::unscheduleAllCallbacks() {
    if (hasTimers_) Director::shared().getScheduler()->unscheduleAllForTarget(this);
}

void Node::scheduleUpdate() {
    hasTimers_ = true;
    Director::shared().getScheduler()->scheduleUpdate(this, paused_);
}

void Node::unscheduleUpdate() {
    if (hasTimers_) Director::shared().getScheduler()->unscheduleUpdate(this);
}

Action* Node::runAction(Action* action) {
    if (!action) return nullptr;
    // Raised before the action is added; stopping and querying actions, and the destructor, all
    // depend on it.
    hasActions_ = true;
    Director::shared().getActionManager()->addAction(action, this);
    return action;
}

void Node::stopAllActions() {
    if (hasActions_) Director::shared().getActionManager()->removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) {
    if (hasActions_) Director::shared().getActionManager()->removeAction(action);
}

void Node::stopActionByTag(int tag) {
    if (hasActions_) Director::shared().getActionManager()->removeActionByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
    return hasActions_ ? Director::shared().getActionManager()->getActionByTag(tag, this) : nullptr;
}

size_t Node::getNumberOfRunningActions() const {
    return hasActions_ ? Director::shared().getActionManager()->getNumberOfRunningActionsInTarget(this) : 0;
}

void Node::pause() {
    // Recorded even when there are no timers, because timers scheduled later start in the state
    // held here.
    paused_ = true;
    if (hasTimers_) Director::shared().getScheduler()->pauseTarget(this);
}

void Node::resume() {
    paused_ = false;
    if (hasTimers_) Director::shared().getScheduler()->resumeTarget(this);
}

}  // namespace engine
