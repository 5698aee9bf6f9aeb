// The scene-graph node: geometry, colour and opacity with cascading, children ordered by z and
// insertion, lifecycle hooks, conversions between node and world space, timers and actions.
//
// Drawing interface (stable; the drawing layer's sprites, labels and other drawn nodes subclass Node):
//   virtual void visit(Renderer* renderer, const Transform& parentToWorld, uint32_t parentFlags);
//     lays out (updateLayoutIfDirty), skips itself and its subtree when invisible, computes its world
//     transform, sorts the children by (local z, insertion), visits children with z < 0, calls draw,
//     then visits the rest.
//   virtual void draw(Renderer* renderer, const Transform& nodeToWorld, uint32_t flags);
//     draws this node alone; flags carry kNodeFlagTransformDirty when the world transform changed.
// Renderer is only declared here (engine/render defines it) and is null when running headless.
// Transform (engine/base/Transform.h) maps local design points to world design points.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Transform.h"
#include "engine/base/Types.h"

namespace engine {

class Action;
class Renderer;  // defined by the drawing layer (engine/render); null when running headless

// Flags handed down the visit: the parent's world transform changed since the last frame.
inline constexpr uint32_t kNodeFlagTransformDirty = 1u << 0;

// Coordinates are in design points with y pointing up. A node's local space has its origin at the
// bottom-left corner of its content box; the anchor point (a fraction of the content size) is the
// point placed at the position and the pivot of scale and rotation. Rotation is in degrees, clockwise.
class Node : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    // A plain node with anchor (0, 0) and no content size.
    static Node* create();
    Node();
    ~Node() override;
    // Second construction phase; subclasses call the base first.
    virtual bool init();

    // --- Geometry -----------------------------------------------------------------------------
    // Moves the anchor point to p in the parent's space.
    virtual void setPosition(const Vec2& p);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
    // Sets the anchor as a fraction of the content size ((0, 0) bottom left, (1, 1) top right).
    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return anchorPoint_; }
    // The anchor in local points (anchor times content size).
    Vec2 getAnchorPointInPoints() const { return {anchorPoint_.x * contentSize_.width, anchorPoint_.y * contentSize_.height}; }
    // Sets the untransformed size; virtual so nodes that lay out lazily can react.
    virtual void setContentSize(const Size& size);
    // The untransformed size; virtual so nodes that lay out lazily can bring it up to date first.
    virtual const Size& getContentSize() const { return contentSize_; }
    // Sets both scale factors.
    virtual void setScale(float scale) { setScale(scale, scale); }
    // Sets the horizontal and vertical scale.
    virtual void setScale(float scaleX, float scaleY);
    void setScaleX(float sx) { setScale(sx, scaleY_); }
    void setScaleY(float sy) { setScale(scaleX_, sy); }
    // The horizontal scale (the uniform scale when both agree).
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    // Sets the rotation in degrees, clockwise.
    virtual void setRotation(float degrees);
    float getRotation() const { return rotation_; }
    // When set, the position places the bottom-left corner instead of the anchor (scenes and layers).
    void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }

    // --- Identity and visibility --------------------------------------------------------------
    virtual void setVisible(bool visible) { visible_ = visible; }
    bool isVisible() const { return visible_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setName(const std::string& name) { name_ = name; }
    const std::string& getName() const { return name_; }
    // Changes the drawing and touch order among siblings; insertion order holds among equal z.
    virtual void setLocalZOrder(int z);
    int getLocalZOrder() const { return localZOrder_; }

    // --- Colour and opacity --------------------------------------------------------------------
    // Sets the node's own opacity (0-255) and cascades the shown value to the children when enabled.
    virtual void setOpacity(uint8_t opacity);
    uint8_t getOpacity() const { return opacity_; }
    // The opacity shown: own x the parent's shown / 255 when the parent cascades.
    uint8_t getDisplayedOpacity() const { return displayedOpacity_; }
    // Called when the parent's shown opacity changes; override to pass the value to parts that are not children.
    virtual void updateDisplayedOpacity(uint8_t parentOpacity);
    // Whether this node's shown opacity multiplies into its children.
    virtual void setCascadeOpacityEnabled(bool enabled);
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    // Sets the node's own tint and cascades it when enabled.
    virtual void setColor(const Color3B& color);
    const Color3B& getColor() const { return color_; }
    // The colour shown: own x the parent's shown / 255 per channel when the parent cascades.
    const Color3B& getDisplayedColor() const { return displayedColor_; }
    // Called when the parent's shown colour changes.
    virtual void updateDisplayedColor(const Color3B& parentColor);
    virtual void setCascadeColorEnabled(bool enabled);
    bool isCascadeColorEnabled() const { return cascadeColor_; }

    // --- Children --------------------------------------------------------------------------------
    // Adds a child keeping its tag and name, at its current local z.
    void addChild(Node* child) { insertChild(child, child ? child->localZOrder_ : 0); }
    // Adds a child at local z.
    void addChild(Node* child, int localZOrder) { insertChild(child, localZOrder); }
    // Adds a child at local z with a tag.
    void addChild(Node* child, int localZOrder, int tag);
    // Adds a child at local z with a name.
    void addChild(Node* child, int localZOrder, const std::string& name);
    const std::vector<Node*>& getChildren() const { return children_; }
    size_t getChildrenCount() const { return children_.size(); }
    Node* getParent() const { return parent_; }
    // The first direct child with the tag, or null.
    Node* getChildByTag(int tag) const;
    // The first direct child with the name, or null.
    Node* getChildByName(const std::string& name) const;
    // The first node with the name below this one, depth first in child-list order, or null.
    Node* findDescendantByName(const std::string& name) const;
    // Changes a child's local z (same as child->setLocalZOrder).
    void reorderChild(Node* child, int localZOrder);
    // Sorts the child list by local z, keeping insertion order among equal z (done before each draw).
    void sortAllChildren();

    // Removes this node from its parent, with clean-up.
    void removeFromParent() { removeFromParentAndCleanup(true); }
    // Removes this node from its parent; with clean-up its actions and timers stop, without they keep running.
    void removeFromParentAndCleanup(bool cleanup);
    // Removes a direct child.
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    // Removes every child, with clean-up.
    void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    virtual void removeAllChildrenWithCleanup(bool cleanup);

    // --- Lifecycle hooks -------------------------------------------------------------------------
    // The node (and its subtree) joined the running scene; timers and actions resume.
    virtual void onEnter();
    // The transition that brought the node's scene in has finished (or there was none).
    virtual void onEnterTransitionDidFinish();
    // The node's scene starts leaving behind a transition (or is about to be replaced).
    virtual void onExitTransitionDidStart();
    // The node left the running scene; timers and actions pause. Runs the on-exit callback.
    virtual void onExit();
    // Stops the node's actions and timers, and its children's. Listeners stay until the node is
    // destroyed; they are silent while it is not running.
    virtual void cleanup();
    // A function run at the end of every onExit (also when the whole scene is replaced).
    void setOnExitCallback(std::function<void()> fn) { onExitCallback_ = std::move(fn); }
    // Whether the node is part of the running scene.
    bool isRunning() const { return running_; }

    // --- Frame -----------------------------------------------------------------------------------
    // Lays out, sorts the children, and draws the subtree: children with z < 0, then this node, then the rest.
    virtual void visit(Renderer* renderer, const Transform& parentToWorld, uint32_t parentFlags);
    // Draws this node alone with its node-to-world transform; nothing for a plain node.
    virtual void draw(Renderer* renderer, const Transform& nodeToWorld, uint32_t flags);
    // Brings a lazily laid-out node up to date; called at the start of every visit, headless too.
    virtual void updateLayoutIfDirty() {}
    // The per-frame update callback (see scheduleUpdate).
    virtual void update(float dt);

    // --- Spaces ----------------------------------------------------------------------------------
    // Local to parent space.
    virtual const Transform& getNodeToParentTransform() const;
    Transform getParentToNodeTransform() const { return getNodeToParentTransform().inverse(); }
    // Local to world space (through every ancestor).
    Transform getNodeToWorldTransform() const;
    Transform getWorldToNodeTransform() const { return getNodeToWorldTransform().inverse(); }
    // A world point in local space (origin at the bottom-left corner).
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    // A local point in world space.
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    // A world point relative to the anchor point.
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const { return convertToNodeSpace(worldPoint) - getAnchorPointInPoints(); }
    // A point relative to the anchor point, in world space.
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const { return convertToWorldSpace(nodePoint + getAnchorPointInPoints()); }
    // The content box in the parent's space.
    Rect getBoundingBox() const;

    // --- Timers ----------------------------------------------------------------------------------
    // Calls fn(dt) every interval seconds (0: every frame) under key; an existing key is updated.
    void schedule(std::function<void(float)> fn, float interval, const std::string& key);
    // Calls fn(dt) every frame under key.
    void schedule(std::function<void(float)> fn, const std::string& key) { schedule(std::move(fn), 0, key); }
    // Calls fn once after delay seconds (0: the next frame) under key.
    void scheduleOnce(std::function<void(float)> fn, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    // Stops every keyed timer and the update callback of this node.
    void unscheduleAllCallbacks();
    // Calls update(dt) every frame, before the keyed timers.
    void scheduleUpdate();
    void unscheduleUpdate();

    // --- Actions ---------------------------------------------------------------------------------
    // Starts the action on this node; returns it.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    // A running action with the tag, or null.
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;

    // Pauses this node's own timers and actions (not its children's).
    void pause();
    // Resumes this node's own timers and actions.
    void resume();
    bool isPaused() const { return paused_; }

    // Shows one frame of a frame animation; a sprite overrides this to show the frame it is given.
    virtual void showAnimationFrame(Ref* frame) { (void)frame; }

protected:
    // Inserts a child at local z; overridden by containers that hold their children elsewhere.
    virtual void insertChild(Node* child, int localZOrder);
    // Marks the local transform for recomputation.
    void markTransformDirty() { transformDirty_ = true; worldDirty_ = true; }
    // The cached world transform of the last visit (valid during draw).
    const Transform& lastWorldTransform() const { return worldTransform_; }

private:
    void detachChild(size_t index, bool cleanup);
    void setParent(Node* parent) { parent_ = parent; }
    void cascadeOpacityToChildren();
    void cascadeColorToChildren();

    Vec2 position_;
    Vec2 anchorPoint_;
    Size contentSize_;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    bool ignoreAnchor_ = false;
    bool visible_ = true;
    int tag_ = kInvalidTag;
    std::string name_;
    int localZOrder_ = 0;
    uint32_t orderOfArrival_ = 0;
    bool reorderDirty_ = false;

    uint8_t opacity_ = 255, displayedOpacity_ = 255;
    Color3B color_, displayedColor_;
    bool cascadeOpacity_ = false, cascadeColor_ = false;

    Node* parent_ = nullptr;
    std::vector<Node*> children_;  // each holds one reference

    bool running_ = false;
    bool paused_ = true;  // timers and actions wait until the node enters the running scene
    bool hasTimers_ = false, hasActions_ = false, hasListeners_ = false;
    std::function<void()> onExitCallback_;

    mutable Transform nodeToParent_;
    mutable bool transformDirty_ = true;
    bool worldDirty_ = true;
    Transform worldTransform_;

    friend class EventDispatcher;
};

}  // namespace engine
