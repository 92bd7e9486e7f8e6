// Cultures and the device language: the table's consistency and the lookup from locale variables.
#include "engine/platform/Cultures.h"

#include <gtest/gtest.h>

#include <set>

#include "ScratchDir.h"

TEST(Cultures, TableIsUsableForChoosingByLanguageName) {
    const auto& cultures = engine::SpecificCultures();
    ASSERT_GE(cultures.size(), 12u);
    EXPECT_EQ(cultures.front().name, "en-US") << "the first English culture is the fallback";
    std::set<std::string> names;
    for (const auto& c : cultures) {
        SCOPED_TRACE(c.name);
        // `insert` reports false in `second` when the name is already in the set.
        EXPECT_TRUE(names.insert(c.name).second) << "duplicate";
        EXPECT_FALSE(c.decimalSeparator.empty());
        EXPECT_FALSE(c.groupSeparator.empty());
        // With equal separators a formatted number such as 1,234 could be read in two ways.
        EXPECT_NE(c.decimalSeparator, c.groupSeparator);
        // The game picks a culture whose English name contains the language's English name.
        const std::string language = engine::LanguageEnglishName(c.name.substr(0, c.name.find('-')));
        // Must hold before the search below: an empty string is found in every string, so a
        // culture without a language name would pass unnoticed. For "fr-FR" the code looked up is
        // "fr", the part before the hyphen.
        ASSERT_FALSE(language.empty());
        EXPECT_NE(c.englishName.find(language), std::string::npos) << c.englishName << " / " << language;
        // Compares addresses, so the lookup has to return the table's own entry and not merely an
        // equal one.
        EXPECT_EQ(engine::FindCulture(c.name), &c);
    }
    for (const char* required : {"en-US", "en-GB", "fr-FR", "de-DE", "es-ES", "it-IT", "pt-BR", "ru-RU", "ja-JP",
                                 "zh-CN", "ko-KR", "tr-TR", "pl-PL", "nl-NL"})
        EXPECT_NE(engine::FindCulture(required), nullptr) << required;
    EXPECT_EQ(engine::FindCulture("fr-FR")->decimalSeparator, ",");
    EXPECT_EQ(engine::FindCulture("de-DE")->groupSeparator, ".");
    EXPECT_EQ(engine::FindCulture("xx-YY"), nullptr);
}

// Sets the three locale variables and checks the language name that results. The encoding after
// '.' and the modifier after '@' must not matter, and both '_' and '-' may separate the region.
// "C", "POSIX" and unknown languages all end as English.
TEST(Cultures, SystemLanguageFromLocaleVariables) {
    struct Case {
        std::optional<std::string> lcAll, lcMessages, lang;
        const char* expected;
    };
    using std::nullopt;
    const Case cases[] = {
        {nullopt, nullopt, "fr_FR.UTF-8", "French"},
        {nullopt, nullopt, "de_DE@euro", "German"},
        {nullopt, nullopt, "pt_BR", "Portuguese"},
        {nullopt, nullopt, "ja", "Japanese"},
        {nullopt, nullopt, "zh-CN", "Chinese"},
        {nullopt, nullopt, "nb_NO.UTF-8", "Norwegian Bokmål"},
        {nullopt, nullopt, "C", "English"},
        {nullopt, nullopt, "C.UTF-8", "English"},
        {nullopt, nullopt, "POSIX", "English"},
        {nullopt, nullopt, "xx_XX.UTF-8", "English"},
        {nullopt, nullopt, nullopt, "English"},
        {nullopt, "es_ES.UTF-8", "fr_FR.UTF-8", "Spanish"},  // LC_MESSAGES before LANG
        {"it_IT.UTF-8", "es_ES.UTF-8", "fr_FR.UTF-8", "Italian"},  // LC_ALL before everything
        {"", "", "ru_RU.UTF-8", "Russian"},  // empty values count as unset
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lcAll.value_or("-") << " | " << c.lcMessages.value_or("-") << " | "
                                        << c.lang.value_or("-"));
        platform_test::EnvironmentGuard env;
        // All three variables are assigned in each case, so the locale of the machine running the
        // test can't decide the result.
        env.Set("LC_ALL", c.lcAll);
        env.Set("LC_MESSAGES", c.lcMessages);
        env.Set("LANG", c.lang);
        EXPECT_EQ(engine::SystemLanguageEnglishName(), c.expected);
    }
}
