// The localised names of the difficulties.
#include "model/Difficulty.h"

#include "framework/Strings.h"

// Looks the text up in the string table on each call; kEasy has no case and takes the default.
std::string getName(Difficulty difficulty) {
    switch (difficulty) {
        case kMedium: return vantor::L_STR("Medium");
        case kHard: return vantor::L_STR("Hard");
        case kExpert: return vantor::L_STR("Expert");
        default: return vantor::L_STR("Easy");
    }
}
