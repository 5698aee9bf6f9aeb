// The prompt asking the player to rate the app in the store: shown once after a won game when
// enough puzzles are solved, and on demand from the settings dialog.
#pragma once

#include "framework/DialogBase.h"

class RateUs : public vantor::DialogBase {
public:
    // Solved puzzles needed for the automatic prompt when the app's configuration has no
    // positive "rate".
    static constexpr int kDefaultThreshold = 5;

    using vantor::DialogBase::init;
    // Whether the automatic prompt is due: not shown yet and at least the "rate" threshold of
    // puzzles solved.
    static bool isReady();
    // "btn_yes" opens the store's rating page, "btn_cancel" closes; building it marks it shown.
    void makeContent() override;
};
