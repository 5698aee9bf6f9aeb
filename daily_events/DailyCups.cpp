// Cup pictures by month.
#include "daily_events/DailyCups.h"

#include "framework/Format.h"

// Formats the month unpadded and without a range check: 3 gives icon_cup_3_on.png, 12 gives
// icon_cup_12_on.png.
std::string getGoldCup(int, int month) { return vantor::format("icon_cup_%d_on.png", month); }

std::string getGreyCup(int, int month) { return vantor::format("icon_cup_%d_off.png", month); }

std::string getSmallGreyCup(int, int month) { return vantor::format("icon_cup_%d_off_gray.png", month); }
