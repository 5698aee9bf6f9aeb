// Font hooks of the application.
#include "framework/FontHooks.h"

#include "framework/Language.h"

// Supplies the label factories with a font file and a system font name for each weight, and
// decides by language which kind they use.
const std::string kSystemFontName;
const std::string kSystemBoldFontName = "sans-serif-medium";
const std::string kSyatemLightFontName;

// Asked anew on each call; nothing is cached here.
bool shouldUseTTF() { return vantor::getLang() != 1; }

std::string defaultFontName() { return "fonts/WorkSans-Regular.ttf"; }
std::string defaultBoldFontName() { return "fonts/WorkSans-Medium.ttf"; }
std::string defaultLightFontName() { return "fonts/WorkSans-Light.ttf"; }

std::string defaultSystemFont() { return kSystemFontName; }
std::string defaultSystemBoldFont() { return kSystemBoldFontName; }
std::string defaultSystemLightFont() { return kSyatemLightFontName; }
