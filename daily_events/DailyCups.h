// The sprite-frame names of a month's cup: gold once every day of the month is solved, grey on
// the calendar, small grey in the cup history. One picture per month; the year does not matter.
#pragma once

#include <string>

// "icon_cup_<month>_on.png".
std::string getGoldCup(int year, int month);
// "icon_cup_<month>_off.png".
std::string getGreyCup(int year, int month);
// "icon_cup_<month>_off_gray.png".
std::string getSmallGreyCup(int year, int month);
