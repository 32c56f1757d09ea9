#pragma once

#include "engine/ui/controls/button.h"

namespace Orvel {

class Text;
struct InputEvent;

/// A text that the player can edit, with a caret, a selection, the clipboard and the input method.
class InputField : public Selectable, public IDragHandler {
public:
    NESTED_ENUM(ContentType, Standard, Integer, Alphanumeric, Password);

    /// Given the text so far, the place in UTF-16 units and a new character, answers what to insert, or 0 for nothing.
    using Validator = std::function<char32_t(const std::string& text, int index, char32_t added)>;

    const std::string& GetText() const { return text; }
    /// It passes through the same limits as typing does.
    void SetText(std::string_view value);
    void SetTextWithoutNotify(std::string_view value);

    /// In UTF-16 units. Zero for none.
    int CharacterLimit() const { return characterLimit; }
    void SetCharacterLimit(int limit) { characterLimit = limit; }
    void SetValidator(Validator value) { validator = std::move(value); }
    Handle<Text> TextComponent() const { return textComponent; }
    Handle<Text> Placeholder() const { return placeholder; }

    bool IsFocused() const { return editing.IsActive(); }
    void Focus();
    void Unfocus();

    Event<std::string>& OnValueChanged() { return onValueChanged; }
    /// Raised when the focus goes, for whatever reason.
    Event<std::string>& OnEndEdit() { return onEndEdit; }

    void OnWake() override;
    void OnDisable() override;
    void OnPointerDown(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;

private:
    void Edit();
    /// Ends the editing before a press that goes to something else is handed out.
    void EndBeforePressElsewhere();
    void Take(const InputEvent& event);
    void TakeKey(const InputEvent& event);
    void TakeShortcut(const InputEvent& event);
    void ReplaceSelection(std::string_view added);
    char32_t Filter(const std::string& before, size_t place, char32_t added) const;
    void MoveCaret(size_t place, bool extendsSelection);
    size_t Neighbour(size_t place, int direction) const;
    size_t PlaceAt(Vector2 localPoint) const;
    /// The text up to a place, as it is shown.
    std::string Veiled(size_t end) const;
    void Show();
    void ShowCaret();

    /// Its parent should be a mask: the text slides in it to keep the caret in sight.
    Handle<Text> textComponent;
    OptionalHandle<Text> placeholder;
    /// Children of the text's node.
    Handle<RectTransform> caretRect;
    Handle<RectTransform> selectionRect;
    OptionalHandle<EngineObject> focusMark;
    std::string text;
    int characterLimit = 0;
    ContentType contentType = ContentType::Standard;
    bool isMultiline = false;
    Event<std::string> onValueChanged;
    Event<std::string> onEndEdit;
    FIELDS_WITH_BASE(Selectable, textComponent, placeholder, caretRect, selectionRect, focusMark, text, characterLimit,
                     contentType, isMultiline, onValueChanged, onEndEdit)

    Validator validator;
    Subscription editing;
    Subscription beforePresses;
    /// Byte offsets in the text. The selection lies between them.
    size_t caret = 0;
    size_t anchor = 0;
    std::string composition;
    double blinkStart = 0;
};

} // namespace Orvel
