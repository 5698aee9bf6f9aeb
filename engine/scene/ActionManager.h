// Runs the actions of every node, in the order they were started, once per frame.
#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class Action;
class Node;

class ActionManager {
public:
    ActionManager() = default;
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    // Starts action on target (retained until it ends or is stopped). Actions of a paused node wait.
    void addAction(Action* action, Node* target);
    // Stops every action of the target.
    void removeAllActionsFromTarget(const Node* target);
    // Stops one action.
    void removeAction(Action* action);
    // Stops the first action of the target with the tag.
    void removeActionByTag(int tag, const Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    // Number of actions running on every node.
    size_t getNumberOfRunningActions() const;

    // Marks the start of a frame: actions started from now until the end of update() wait for the next frame.
    void beginFrame() { inFrame_ = true; }
    // Steps every action of nodes that are not paused; finished actions stop and are released.
    void update(float dt);

private:
    struct Entry {
        Action* action;  // holds one reference
        Node* target;
        bool removed;
        bool fresh;  // started during this frame
    };
    void retire(Entry& e);
    void purge();

    std::vector<Entry> entries_;
    std::vector<Action*> retired_;  // released after the tick, so a running action is never freed under itself
    bool ticking_ = false;
    bool inFrame_ = false;
    bool needsPurge_ = false;
};

}  // namespace engine
