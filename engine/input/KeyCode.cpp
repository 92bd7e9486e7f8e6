// Key names.
#include "engine/input/KeyCode.h"

#include <array>
#include <utility>

namespace engine {

// Maps a lower-case key name to its KeyCode, trying single letters and digits, then function keys,
// then a table of longer names. The first two are computed by offset, so the enum must number A to
// Z, Alpha0 to Alpha9 and F1 to F12 consecutively. A name that matches nothing gives an empty
// result.
std::optional<KeyCode> KeyCodeFromName(std::string_view name) {
    if (name.size() == 1) {
        const char c = name[0];
        if (c >= 'a' && c <= 'z') return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (c - 'a'));
        if (c >= '0' && c <= '9') return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (c - '0'));
    }
    if (name.size() >= 2 && name[0] == 'f') {
        int n = 0;
        for (size_t i = 1; i < name.size(); ++i) {
            // A non-digit resets n to 0, which fails the range test below and leaves the name to
            // the table.
            if (name[i] < '0' || name[i] > '9') { n = 0; break; }
            n = n * 10 + (name[i] - '0');
        }
        // "f12" gives n = 12 and so F1 + 11.
        if (n >= 1 && n <= 12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + n - 1);
    }
    static constexpr std::array<std::pair<std::string_view, KeyCode>, 16> kNamed{{
        {"backspace", KeyCode::Backspace}, {"tab", KeyCode::Tab}, {"return", KeyCode::Return},
        {"enter", KeyCode::Return}, {"escape", KeyCode::Escape}, {"space", KeyCode::Space},
        {"delete", KeyCode::Delete}, {"up", KeyCode::UpArrow}, {"down", KeyCode::DownArrow},
        {"right", KeyCode::RightArrow}, {"left", KeyCode::LeftArrow}, {"right shift", KeyCode::RightShift},
        {"left shift", KeyCode::LeftShift}, {"right ctrl", KeyCode::RightControl},
        {"left ctrl", KeyCode::LeftControl}, {"mouse 0", KeyCode::Mouse0},
    }};
    for (const auto& [n, k] : kNamed)
        if (n == name) return k;
    return std::nullopt;
}

}  // namespace engine
