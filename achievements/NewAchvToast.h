// The announcement of newly arrived achievements, shown over the running scene by the screens.
#pragma once

#include <vector>

#include "achievements/CareerAchvItem.h"

class NewAchvToast {
public:
    // Announces the arrived items in the order given.
    static void show(const std::vector<CareerAchvItem>& items);
};
