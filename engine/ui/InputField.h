// A one-line text entry: selecting it (a press) focuses it, the front end's typed text goes to the focused
// field through the event system, Enter or a press elsewhere ends the edit. Content types restrict the
// characters; the character limit counts characters, not bytes. The cheat panel types colours and numbers.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Graphic;
class Text;

class InputField : public Selectable, public IPointerClickHandler, public ITextInputHandler {
public:
    enum class ContentType : int32_t { Standard = 0, Autocorrected = 1, IntegerNumber = 2, DecimalNumber = 3, Alphanumeric = 4 };

    // Raised with the whole text after every change, typed or set (not by SetTextWithoutNotify).
    Event<std::string> onValueChanged;
    // Raised with the text when an edit ends: Enter, or the field losing focus.
    Event<std::string> onEndEdit;

    const std::string& text() const { return m_text; }
    // Cut to the character limit and filtered by the content type, as typing would.
    void setText(std::string_view text) { Set(text, true); }
    void SetTextWithoutNotify(std::string_view text) { Set(text, false); }
    // 0 means no limit; negative values are refused with a log.
    int characterLimit() const { return m_characterLimit; }
    void setCharacterLimit(int limit);
    ContentType contentType() const { return m_contentType; }
    void setContentType(ContentType type);

    // The label that shows the text, and the placeholder shown while the text is empty.
    Text* textComponent() const { return m_textComponent.get(); }
    void setTextComponent(Text* t);
    Graphic* placeholder() const { return m_placeholder.get(); }
    void setPlaceholder(Graphic* g);

    bool isFocused() const { return m_focused; }
    // Selects the field and takes the keyboard.
    void ActivateInputField();
    // Gives the keyboard back and raises onEndEdit.
    void DeactivateInputField();

    void OnPointerClick(PointerEventData& eventData) override;
    void OnSelect() override;
    void OnDeselect() override;
    void OnTextInput(std::string_view utf8) override;
    void OnBackspace() override;
    void OnSubmit() override;

    // Whether ch may be appended to text under the content type (one UTF-8 character per call).
    static bool IsValidAppend(ContentType type, std::string_view text, std::string_view ch);

protected:
    void OnDisable() override;

private:
    void Set(std::string_view text, bool notify);
    std::string Filter(std::string_view text) const;
    void Changed(bool notify);
    void Refresh();

    std::string m_text;
    int m_characterLimit = 0;
    ContentType m_contentType = ContentType::Standard;
    Ref<Text> m_textComponent;
    Ref<Graphic> m_placeholder;
    bool m_focused = false;
};

}  // namespace engine
