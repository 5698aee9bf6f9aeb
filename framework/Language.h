// The current language: the player's choice kept under "lang" in the key-value store, else the
// system language, and the table of languages that have string files of their own.
#pragma once

#include <string>

#include "engine/platform/Device.h"

namespace vantor {

using LanguageType = engine::LanguageType;

// The language number in use: the stored "lang" unless it is -1 or absent, else the system language.
int getLang();
// The code of getLang() ("fr", "jp", "zh_TW", ...); "en" for a language without a string file.
std::string getLanguageCode();
// Switches to another language: stores it, writes the store to disk and reloads the string tables.
// Nothing happens when lang is already the one in use.
void setLang(LanguageType lang);

// The code of a language number, "en" when the language has no string file of its own.
const char* languageCodeOf(int lang);
// The string file of a language number ("i18n/<code>.json"), the English file when it has none.
std::string languageFileOf(int lang);

}  // namespace vantor
