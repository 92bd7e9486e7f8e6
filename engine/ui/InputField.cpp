// Input field editing: validation, limits, focus and the typed-text feed.
#include "engine/ui/InputField.h"

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {
// Splits UTF-8 text into characters; a stray byte is one character of its own, so nothing is lost.
std::vector<std::string_view> Characters(std::string_view s) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < s.size()) {
        const auto b = static_cast<unsigned char>(s[i]);
        // The lead byte's high bits give the length: 0xC3 shifted right by 5 is 6, so two bytes. A
        // continuation byte in lead position matches no pattern and counts as 1.
        size_t n = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 1;
        // A sequence cut off by the end of the text is split into single bytes: E3 81 alone gives
        // two characters.
        if (i + n > s.size()) n = 1;
        out.push_back(s.substr(i, n));
        i += n;
    }
    return out;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
}  // namespace

bool InputField::IsValidAppend(ContentType type, std::string_view text, std::string_view ch) {
    if (ch.empty()) return false;
    const bool ascii = ch.size() == 1;
    const char c = ch[0];
    if (ascii && (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)) return false;   // control characters
    switch (type) {
        case ContentType::Standard:
        case ContentType::Autocorrected:
            return true;
        case ContentType::IntegerNumber:
            // A minus is accepted only as the first character, so "-" alone is a possible value
            // and listeners that parse the text must expect it.
            return ascii && (IsDigit(c) || (c == '-' && text.empty()));
        case ContentType::DecimalNumber:
            return ascii && (IsDigit(c) || (c == '-' && text.empty()) || (c == '.' && text.find('.') == std::string_view::npos));
        case ContentType::Alphanumeric:
            return ascii && (IsDigit(c) || IsAsciiLetter(c));
    }
    return false;
}

void InputField::setCharacterLimit(int limit) {
    if (limit < 0) {
        Debug::LogError("InputField - refused character limit " + std::to_string(limit) + " on '" +
                        gameObject().name() + "': use 0 for no limit or a positive count");
        return;
    }
    m_characterLimit = limit;
    // Runs the present text through the new limit: "12345" with limit 3 becomes "123" and
    // listeners are told. Text that already fits raises no event.
    Set(m_text, true);
}

void InputField::setContentType(ContentType type) {
    m_contentType = type;
    Set(m_text, true);
}

void InputField::setTextComponent(Text* t) {
    m_textComponent = t;
    Refresh();
}

void InputField::setPlaceholder(Graphic* g) {
    m_placeholder = g;
    Refresh();
}

std::string InputField::Filter(std::string_view text) const {
    std::string out;
    int count = 0;
    for (std::string_view ch : Characters(text)) {
        if (m_characterLimit > 0 && count >= m_characterLimit) break;
        // Judged against what has been kept so far, not the raw input: "1.2.3" as a DecimalNumber
        // becomes "1.23". Rejected characters do not count towards the limit.
        if (!IsValidAppend(m_contentType, out, ch)) continue;
        out.append(ch);
        ++count;
    }
    return out;
}

void InputField::Set(std::string_view text, bool notify) {
    // The argument may be a view of m_text itself, as in setCharacterLimit, so the result is built
    // separately before m_text is replaced.
    std::string filtered = Filter(text);
    if (filtered == m_text) {
        Refresh();
        return;
    }
    m_text = std::move(filtered);
    Changed(notify);
}

void InputField::Changed(bool notify) {
    Refresh();
    if (notify) onValueChanged.Invoke(m_text);
}

void InputField::Refresh() {
    if (Text* t = m_textComponent.get()) t->setText(m_text);
    if (Graphic* p = m_placeholder.get()) p->setEnabled(m_text.empty());
}

void InputField::ActivateInputField() {
    if (!IsInteractable()) return;
    runtime().GetOrAddSystem<EventSystem>().SetSelectedGameObject(&gameObject());
    // OnSubmit ends the focus without touching the selection, so the flag is set here whether or
    // not the selection call runs OnSelect.
    m_focused = true;
}

void InputField::DeactivateInputField() {
    // Keeps onEndEdit to one call per edit: after Enter has ended it, a later deselect or disable
    // returns here.
    if (!m_focused) return;
    // Cleared before the event, so a listener that deselects or disables the field does not raise
    // it again.
    m_focused = false;
    onEndEdit.Invoke(m_text);
}

void InputField::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button == PointerButton::Left) ActivateInputField();
}

void InputField::OnSelect() {
    Selectable::OnSelect();
    if (IsInteractable()) m_focused = true;
}

void InputField::OnDeselect() {
    DeactivateInputField();
    Selectable::OnDeselect();
}

void InputField::OnDisable() {
    DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::OnTextInput(std::string_view utf8) {
    if (!m_focused || !IsInteractable()) return;
    bool changed = false;
    // Kept up to date in the loop, so the text is not split again for every typed character.
    int count = static_cast<int>(Characters(m_text).size());
    for (std::string_view ch : Characters(utf8)) {
        if (ch == "\n" || ch == "\r") {   // one line only: Enter ends the edit
            // Listeners get the new value before the end of the edit. Typing "ab", a newline and
            // "cd" in one call adds "ab", raises onValueChanged once, then onEndEdit, and drops
            // "cd".
            if (changed) Changed(true);
            OnSubmit();
            return;
        }
        if (m_characterLimit > 0 && count >= m_characterLimit) break;
        if (!IsValidAppend(m_contentType, m_text, ch)) continue;
        m_text.append(ch);
        ++count;
        changed = true;
    }
    // One event covers the whole batch, and none is raised when every character was rejected.
    if (changed) Changed(true);
}

void InputField::OnBackspace() {
    if (!m_focused || !IsInteractable() || m_text.empty()) return;
    const auto chars = Characters(m_text);
    // Removes the last character with all its bytes, so a two-byte letter goes in one press and no
    // broken sequence remains. The views in chars point into m_text and must not be used after the
    // resize.
    m_text.resize(m_text.size() - chars.back().size());
    Changed(true);
}

void InputField::OnSubmit() {
    if (m_focused) DeactivateInputField();
}

}  // namespace engine
