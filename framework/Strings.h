// The string tables: every text the player sees is looked up by its English key, first in the
// current language's table, then in the English table, else the key itself is shown.
#pragma once

#include <string>
#include <vector>

namespace vantor {

// Fills the English table from "i18n/en.json" and the current table from the current language's
// file (emptied when the language is English). A missing or broken file leaves its table empty.
void loadStrings();

// The text to show for a key: the current language's text, else the English one, else the key.
std::string L_STR(const std::string& key);

// The English texts of the keys whose current-language text is exactly `text`, ordered by key.
// Lets a caller that was handed a translated text fall back to the English one.
std::vector<std::string> englishTextsFor(const std::string& text);

}  // namespace vantor
