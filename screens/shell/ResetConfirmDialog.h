// Asks before the statistics of one difficulty or of the daily challenges are set to zero.
#pragma once

#include "framework/DialogBase.h"

class ResetConfirmDialog : public vantor::DialogBase {
public:
    using vantor::DialogBase::init;
    // type 0 to 3 a difficulty, above 3 the daily challenges; pops in without delay.
    bool init(int type);
    // The message for the type, "btn_cancel" and "btn_reset"; the back key closes it.
    void makeContent() override;
    int getType() const { return type_; }

private:
    int type_ = 0;
};
