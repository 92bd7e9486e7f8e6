// The byte layout of the save file: a binary-serialization stream (header, one text object, end record)
// around the saved record's JSON text. Files written in this layout by any writer load here, byte for byte.
// Used by GameDatas.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Tolvane {

// Strict UTF-8: no overlong forms, no surrogates, nothing past U+10FFFF.
bool IsValidUtf8(std::string_view text);

// The stream around `text`; std::nullopt (and `error`) when the text is not valid UTF-8 or longer than the
// stream's 31-bit length field allows.
std::optional<std::string> EncodeSaveFile(std::string_view text, std::string* error = nullptr);
// The text of a stream; std::nullopt (and `error` naming the fault and its offset) for anything that is not
// exactly such a stream: a wrong header, a bad length field, a short or overlong file, invalid UTF-8.
std::optional<std::string> DecodeSaveFile(std::string_view bytes, std::string* error = nullptr);

}  // namespace Tolvane
