// Save-file stream: header record (0x00, root id 1, header id -1, version 1.0), a text-object record (0x06,
// object id 1, 7-bit variable-length byte count, UTF-8 bytes), then the end record (0x0B).
#include "game/core/SaveFileFormat.h"

#include <array>
#include <cstdint>

namespace Tolvane {

namespace {

// Turns a text into a framed byte stream and takes it out again. EncodeSaveFile checks the text,
// then appends the two fixed byte runs, the length, the text and the end byte; DecodeSaveFile
// walks the same order and stops at the first mismatch. Both share the two arrays and the UTF-8
// check, so changing either array makes streams already stored undecodable. Failure comes back as
// an empty optional, with a message if the caller passed a string for it.
constexpr std::array<uint8_t, 17> kHeader{0x00, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF,
                                          0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
constexpr std::array<uint8_t, 5> kTextRecord{0x06, 0x01, 0x00, 0x00, 0x00};
constexpr uint8_t kEndRecord = 0x0B;
constexpr size_t kMaxTextBytes = 0x7FFFFFFF;

void SetError(std::string* error, std::string message) {
    if (error) *error = std::move(message);
}

}  // namespace

// Rebuilds each character's code point and tests that, for example E2 82 AC gives 0x02, then 0x82,
// then 0x20AC. An empty text is valid.
bool IsValidUtf8(std::string_view text) {
    size_t i = 0;
    const size_t n = text.size();
    while (i < n) {
        const auto b0 = static_cast<uint8_t>(text[i]);
        if (b0 < 0x80) {
            ++i;
            continue;
        }
        size_t len = 0;
        uint32_t cp = 0;
        uint32_t min = 0;
        // min is the smallest code point that needs this length: C0 AF decodes to 0x2F, below
        // 0x80, and is refused as overlong. A stray continuation byte such as 0x80 matches none of
        // the patterns.
        if ((b0 & 0xE0) == 0xC0) { len = 2; cp = b0 & 0x1F; min = 0x80; }
        else if ((b0 & 0xF0) == 0xE0) { len = 3; cp = b0 & 0x0F; min = 0x800; }
        else if ((b0 & 0xF8) == 0xF0) { len = 4; cp = b0 & 0x07; min = 0x10000; }
        else return false;
        // Refuses a character cut off by the end of the text before the loop below can read past
        // it.
        if (i + len > n) return false;
        for (size_t k = 1; k < len; ++k) {
            const auto b = static_cast<uint8_t>(text[i + k]);
            if ((b & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (b & 0x3F);
        }
        if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += len;
    }
    return true;
}

std::optional<std::string> EncodeSaveFile(std::string_view text, std::string* error) {
    if (!IsValidUtf8(text)) {
        SetError(error, "the text to save is not valid UTF-8");
        return std::nullopt;
    }
    if (text.size() > kMaxTextBytes) {
        SetError(error, "the text to save is too long for the stream's length field");
        return std::nullopt;
    }
    std::string out(kHeader.begin(), kHeader.end());
    out.append(kTextRecord.begin(), kTextRecord.end());
    // The size check above makes this narrowing lossless.
    auto length = static_cast<uint32_t>(text.size());
    // The low seven bits go first and 0x80 marks that more follow, so 300 is written as AC 02.
    // Testing at the bottom gives an empty text its one length byte, 00.
    do {
        uint8_t byte = length & 0x7F;
        length >>= 7;
        if (length != 0) byte |= 0x80;
        out.push_back(static_cast<char>(byte));
    } while (length != 0);
    out.append(text);
    out.push_back(static_cast<char>(kEndRecord));
    return out;
}

std::optional<std::string> DecodeSaveFile(std::string_view bytes, std::string* error) {
    // Compares bytes as unsigned, since a plain char may be negative for 0xFF. It has no bounds
    // check, so the position must be tested before each use.
    const auto at = [&](size_t i) { return static_cast<uint8_t>(bytes[i]); };
    const size_t fixed = kHeader.size() + kTextRecord.size();
    // 22 fixed bytes, at least one length byte and the end record make 24 the smallest stream, so
    // the two loops below cannot run out of bytes.
    if (bytes.size() < fixed + 2) {
        SetError(error, "the stream is too short (" + std::to_string(bytes.size()) + " bytes)");
        return std::nullopt;
    }
    for (size_t i = 0; i < kHeader.size(); ++i) {
        if (at(i) != kHeader[i]) {
            SetError(error, "unexpected header byte at offset " + std::to_string(i));
            return std::nullopt;
        }
    }
    for (size_t i = 0; i < kTextRecord.size(); ++i) {
        if (at(kHeader.size() + i) != kTextRecord[i]) {
            SetError(error, "unexpected text-record byte at offset " + std::to_string(kHeader.size() + i));
            return std::nullopt;
        }
    }
    // At most five bytes; the fifth carries the top four bits of a 31-bit count, so it may not exceed 0x07.
    size_t pos = fixed;
    uint32_t length = 0;
    for (int k = 0;; ++k) {
        if (pos >= bytes.size()) {
            SetError(error, "the length field runs past the end of the stream");
            return std::nullopt;
        }
        const uint8_t b = at(pos++);
        if (k == 4) {
            if (b > 0x07) {
                SetError(error, "the length field's fifth byte at offset " + std::to_string(pos - 1) + " exceeds 0x07");
                return std::nullopt;
            }
            length |= static_cast<uint32_t>(b) << 28;
            break;
        }
        // AC 02 gives 0x2C = 44, then 2 << 7 = 256, together 300.
        length |= static_cast<uint32_t>(b & 0x7F) << (7 * k);
        if ((b & 0x80) == 0) break;
    }
    // pos is at most the stream's size here, so the subtraction cannot wrap.
    if (bytes.size() - pos < static_cast<size_t>(length) + 1) {
        SetError(error, "the stream ends before its " + std::to_string(length) + "-byte text and end record");
        return std::nullopt;
    }
    if (bytes.size() - pos > static_cast<size_t>(length) + 1) {
        SetError(error, "unexpected bytes after the end record");
        return std::nullopt;
    }
    // After the two size tests this position is the last byte of the stream.
    if (at(pos + length) != kEndRecord) {
        SetError(error, "missing end record at offset " + std::to_string(pos + length));
        return std::nullopt;
    }
    std::string text(bytes.substr(pos, length));
    if (!IsValidUtf8(text)) {
        SetError(error, "the text is not valid UTF-8");
        return std::nullopt;
    }
    return text;
}

}  // namespace Tolvane
