// Placeholder of the achievement toast until its screen is built: the arrivals are already saved
// and reported by the arrival checks, so nothing is lost while it shows nothing.
#include "achievements/NewAchvToast.h"

void NewAchvToast::show(const std::vector<CareerAchvItem>&) {}
