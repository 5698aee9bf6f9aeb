// Images whose name carries the English language code ("..._en.png") and that may exist in the
// current language too.
#pragma once

#include <string>

namespace vantor {

// For a name ending in "_en.png": the same name with the current language's code in place of "en"
// when the sprite-frame cache holds that frame, else the name. Any other name is returned as it is.
std::string getLocalizedImage(const std::string& name);

}  // namespace vantor
