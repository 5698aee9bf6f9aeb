// The announcement of newly arrived achievements: a panel that drops in at the top of the running
// screen listing them, leaves after 3.5 s, and opens the achievement list over a paused game when
// a row is tapped. Arrivals while one is showing wait their turn behind it.
#pragma once

#include <vector>

#include "achievements/CareerAchvItem.h"
#include "engine/render/Scale9Sprite.h"

namespace engine::ui {
class ListView;
}

class NewAchvToast : public engine::Scale9Sprite {
public:
    static constexpr float kWidth = 734, kRowHeight = 90;
    // The dialogs' level, above the screens' content and the game's pause overlay: the toast lies
    // over the dialogs already open when it arrives (the won dialog, which covers the whole game
    // screen when the win's arrivals are announced) and under those opened after it.
    static constexpr int kZOrder = 500;
    // From the start of the drop until the toast leaves.
    static constexpr float kShowSeconds = 3.5f;

    NewAchvToast() = default;
    ~NewAchvToast() override;

    // Announces the arrived items in the order given: at once, or after the toasts before it.
    static void show(const std::vector<CareerAchvItem>& items);
    // The toast on screen, or null.
    static NewAchvToast* getCurrent();
    // Announcements waiting behind the current toast.
    static size_t pendingCount();
    // Drops the current toast's claim and every waiting announcement (tests).
    static void resetForTesting();

    using engine::Scale9Sprite::init;
    // The panel for the items: one row each, three and a half rows visible at most.
    bool init(const std::vector<CareerAchvItem>& items);
    // Places the toast at position and lets it drop in there while it fades in.
    void showEnterAnimation(const engine::Vec2& position);
    // Leaves upwards, fading out, 3.5 s from now.
    void autoDismiss();
    // Opens the achievement list over the paused game, once per toast, and fades out.
    void showAchvDialog(const CareerAchvItem& item);

    void onExit() override;

    engine::ui::ListView* getList() const { return list_; }
    bool hasOpenedDialog() const { return dialogOpened_; }

private:
    // Builds and shows a toast for items on the running scene; false when there is no scene.
    static bool present(const std::vector<CareerAchvItem>& items);
    // Lets the next waiting announcement show on the next frame.
    static void scheduleNext();
    void leave();

    engine::ui::ListView* list_ = nullptr;
    bool dialogOpened_ = false;
};
