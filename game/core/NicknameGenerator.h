// Random player-style nicknames (the boss's name) from the text resource "nicknames", one per line.
// ApplicationManager fills the list at creation and empties it when it goes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Tolvane {

class NicknameGenerator {
public:
    // One nickname per line; carriage returns, surrounding blanks and empty lines are dropped.
    static void SetNicknames(std::string_view text) { s_nicknames = Split(text); }
    static std::vector<std::string> Split(std::string_view text);
    static void Clear() { s_nicknames.clear(); }
    static const std::vector<std::string>& Nicknames() { return s_nicknames; }
    // A uniformly random line; "" when the list is empty.
    static std::string GetRandomNickname();

private:
    static inline std::vector<std::string> s_nicknames;
};

}  // namespace Tolvane
