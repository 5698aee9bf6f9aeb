// The bottom tab bar of the home and Me screens: Home (0), Daily (1) and Me (2); a tap on another
// tab replaces the running scene at once.
#pragma once

#include "achievements/AchvHelper.h"
#include "engine/scene/Node.h"

class NavigationController : public engine::Node, public AchvListener {
public:
    NavigationController() = default;
    // Leaves the claimed-achievement listeners also when the bar never entered the stage.
    ~NavigationController() override;

    // Builds "layout/navigation_controller.xml", wires the three tabs and registers for claimed
    // achievements. False only when the node cannot be initialised.
    bool init() override;
    void onEnter() override;
    // Unregisters the claimed-achievement listener.
    void onExit() override;

    // Selects a tab: the old one turns to its outline picture in "txtSecondary", the new one to
    // its filled picture in "txtBlue". Nothing when index is already selected.
    void setCurrentIndex(int index);
    int getCurrentIndex() const { return currentIndex_; }
    // The content root's size (zero without one).
    engine::Size getNavigationSize() const;

    // Do nothing.
    void onClaimedAchvReceived() override;
    void updateAchvRedPoint();

private:
    void onTab(int index);

    engine::Node* content_ = nullptr;
    int currentIndex_ = 0;
};
