// The application's font choice for every label the framework makes: TrueType files while the
// language allows them, system fonts otherwise.
#pragma once

#include <string>

// The system font names of the three weights; "" lets the platform choose.
extern const std::string kSystemFontName;
extern const std::string kSystemBoldFontName;
extern const std::string kSyatemLightFontName;

// Whether TrueType fonts may be used: false only for Simplified Chinese.
bool shouldUseTTF();
// The TrueType font files of the regular, bold and light weights.
std::string defaultFontName();
std::string defaultBoldFontName();
std::string defaultLightFontName();
// The system font names of the regular, bold and light weights.
std::string defaultSystemFont();
std::string defaultSystemBoldFont();
std::string defaultSystemLightFont();
