// The platform's cultures of a language and country (name, English name, number separators) and the device's language.
// ApplicationManager picks its number-format culture from these at start-up.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct CultureInfo {
    std::string name;              // "fr-FR"
    std::string englishName;       // "French (France)"
    std::string decimalSeparator;  // ","
    std::string groupSeparator;    // " " (narrow no-break space allowed)
};

// In a fixed order: each language's main culture comes before its other ones, "en-US" first of all.
const std::vector<CultureInfo>& SpecificCultures();  // at least a dozen, "en-US" among them
// The culture of that name ("fr-FR"), or nullptr.
const CultureInfo* FindCulture(std::string_view name);

// English name of a language code ("fr" → "French", "nb" → "Norwegian Bokmål"); "" when unknown.
std::string LanguageEnglishName(std::string_view languageCode);
// English name of the language of a POSIX locale value ("fr_FR.UTF-8", "de_DE@euro", "pt-BR");
// "English" when empty, "C", "POSIX" or unknown.
std::string LocaleLanguageEnglishName(std::string_view locale);
// English name of the device's language from LC_ALL / LC_MESSAGES / LANG (e.g. "fr_FR.UTF-8" → "French");
// "English" when unset, "C" or "POSIX" or unknown.
std::string SystemLanguageEnglishName();

}  // namespace engine
