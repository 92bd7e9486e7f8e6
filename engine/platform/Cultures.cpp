// The culture table and the language lookup. Separators follow the common locale data: "\u202F" is the
// narrow no-break space, "\u00A0" the no-break space, "\u2019" the apostrophe used by Swiss German.
#include "engine/platform/Cultures.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <utility>

namespace engine {
namespace {

// Serves two fixed tables, one of cultures with their number separators and one of English
// language names. SystemLanguageEnglishName picks an environment variable,
// LocaleLanguageEnglishName cuts its value down to a language code, and LanguageEnglishName looks
// that up. An unknown code comes back from the lookup as an empty string, which the locale step
// replaces with English.
constexpr const char* kNoBreakSpace = "\u00A0";
constexpr const char* kNarrowNoBreakSpace = "\u202F";

// The decimal separator precedes the group separator in each row: 1234.5 is written 1,234.5 for
// en-US and 1.234,5 for de-DE. The non-ASCII separators take several bytes in UTF-8, so a
// separator can't be handled as a single char.
std::vector<CultureInfo> BuildCultures() {
    return {
        {"en-US", "English (United States)", ".", ","},
        {"en-GB", "English (United Kingdom)", ".", ","},
        {"fr-FR", "French (France)", ",", kNarrowNoBreakSpace},
        {"fr-CA", "French (Canada)", ",", kNoBreakSpace},
        {"de-DE", "German (Germany)", ",", "."},
        {"de-CH", "German (Switzerland)", ".", "\u2019"},
        {"es-ES", "Spanish (Spain)", ",", "."},
        {"es-MX", "Spanish (Mexico)", ".", ","},
        {"it-IT", "Italian (Italy)", ",", "."},
        {"pt-BR", "Portuguese (Brazil)", ",", "."},
        {"pt-PT", "Portuguese (Portugal)", ",", kNoBreakSpace},
        {"ru-RU", "Russian (Russia)", ",", kNoBreakSpace},
        {"uk-UA", "Ukrainian (Ukraine)", ",", kNoBreakSpace},
        {"ja-JP", "Japanese (Japan)", ".", ","},
        {"zh-CN", "Chinese (Simplified, China)", ".", ","},
        {"ko-KR", "Korean (South Korea)", ".", ","},
        {"tr-TR", "Turkish (Turkey)", ",", "."},
        {"pl-PL", "Polish (Poland)", ",", kNoBreakSpace},
        {"nl-NL", "Dutch (Netherlands)", ",", "."},
        {"sv-SE", "Swedish (Sweden)", ",", kNoBreakSpace},
        {"da-DK", "Danish (Denmark)", ",", "."},
        {"nb-NO", "Norwegian Bokmål (Norway)", ",", kNoBreakSpace},
        {"fi-FI", "Finnish (Finland)", ",", kNoBreakSpace},
        {"cs-CZ", "Czech (Czechia)", ",", kNoBreakSpace},
        {"id-ID", "Indonesian (Indonesia)", ",", "."},
        {"vi-VN", "Vietnamese (Vietnam)", ",", "."},
        {"th-TH", "Thai (Thailand)", ".", ","},
        {"hi-IN", "Hindi (India)", ".", ","},
    };
}

// Keys must be lower case, because the lookup lowers its input before comparing. Some languages
// here, such as Arabic and Greek, have no row in the culture table.
constexpr std::pair<std::string_view, std::string_view> kLanguages[] = {
    {"en", "English"},   {"fr", "French"},     {"de", "German"},           {"es", "Spanish"},
    {"it", "Italian"},   {"pt", "Portuguese"}, {"ru", "Russian"},          {"uk", "Ukrainian"},
    {"ja", "Japanese"},  {"zh", "Chinese"},    {"ko", "Korean"},           {"tr", "Turkish"},
    {"pl", "Polish"},    {"nl", "Dutch"},      {"sv", "Swedish"},          {"da", "Danish"},
    {"nb", "Norwegian Bokmål"}, {"nn", "Norwegian Nynorsk"}, {"no", "Norwegian"}, {"fi", "Finnish"},
    {"cs", "Czech"},     {"id", "Indonesian"}, {"vi", "Vietnamese"},       {"th", "Thai"},
    {"hi", "Hindi"},     {"ar", "Arabic"},     {"el", "Greek"},            {"he", "Hebrew"},
    {"hu", "Hungarian"}, {"ro", "Romanian"},   {"sk", "Slovak"},           {"bg", "Bulgarian"},
};

}  // namespace

// Built on the first call and unchanged afterwards, which keeps the pointers FindCulture hands out
// valid.
const std::vector<CultureInfo>& SpecificCultures() {
    static const std::vector<CultureInfo> cultures = BuildCultures();  // immutable after first use
    return cultures;
}

// The match is exact and case-sensitive, so "en-us" gives null although "en-US" is found.
const CultureInfo* FindCulture(std::string_view name) {
    for (const auto& culture : SpecificCultures()) {
        if (culture.name == name) return &culture;
    }
    return nullptr;
}

std::string LanguageEnglishName(std::string_view languageCode) {
    std::string code(languageCode);
    // Taking unsigned char matters: tolower is undefined for negative values, which a plain char
    // may hold for non-ASCII bytes.
    std::transform(code.begin(), code.end(), code.begin(), [](unsigned char c) { return std::tolower(c); });
    for (const auto& [key, english] : kLanguages) {
        if (key == code) return std::string(english);
    }
    return {};
}

// "pt_BR.UTF-8" is cut at the underscore to "pt" and gives "Portuguese"; a bare "fr" has no
// separator and is used whole.
std::string LocaleLanguageEnglishName(std::string_view locale) {
    // language[_territory][.codeset][@modifier]; a hyphen is accepted as the territory separator too.
    const std::string_view language = locale.substr(0, locale.find_first_of("_-.@"));
    // "C.UTF-8" also ends up here, since the codeset is already cut off.
    if (language.empty() || language == "C" || language == "POSIX") return "English";
    std::string english = LanguageEnglishName(language);
    return english.empty() ? "English" : english;
}

std::string SystemLanguageEnglishName() {
    // The POSIX precedence for message language: the first of these that is set and not empty.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        // The first non-empty variable decides even if its language is unknown: LC_ALL=C with
        // LANG=fr_FR gives English, while an empty LC_ALL falls through to the next.
        if (value && *value) return LocaleLanguageEnglishName(value);
    }
    return "English";
}

}  // namespace engine
