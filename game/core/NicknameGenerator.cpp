// NicknameGenerator: the list and the draw.
#include "game/core/NicknameGenerator.h"

#include "engine/core/Random.h"

namespace Tolvane {

// Lines are cut as views into `text` and copied only when kept, so the result does not depend on
// the caller's buffer.
std::vector<std::string> NicknameGenerator::Split(std::string_view text) {
    std::vector<std::string> nicknames;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // A last line without a newline leaves `text` empty, which ends the loop: "Ann\n\n Bob"
        // gives "Ann" and "Bob".
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) line.remove_suffix(1);
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
        if (!line.empty()) nicknames.emplace_back(line);
    }
    return nicknames;
}

std::string NicknameGenerator::GetRandomNickname() {
    if (s_nicknames.empty()) return {};
    return s_nicknames[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(s_nicknames.size())))];
}

}  // namespace Tolvane
