// The reward dialog: a number of diamonds and a collect button that stores them and lets them
// fly into the diamond counter. Opened for a claimed achievement and, kept ready by the ads
// manager, for the reward of the diamonds-shortage video.
#pragma once

#include "framework/DialogBase.h"

class CollectReward : public vantor::DialogBase {
public:
    using vantor::DialogBase::init;

    // Keeps n and builds the dialog; only the collect button closes it. Callers add it at z 500.
    bool init(int n);
    // "layout/reward_dialog.xml": "label_count" shows n, "label_x" sits 15 left of it, and
    // "btn_collect" stores the credits, starts the flight, reports 1 and closes the dialog.
    void makeContent() override;

    int getCount() const { return count_; }

private:
    void collect();

    int count_ = 0;
};
