/*
 * Turns presses, keys, typed text and input method compositions into edits of one UTF-8 string,
 * and shows it with a caret and a selection. Having focus means that the per-frame subscription to
 * Edit is active; Edit feeds the frame's events to Take, which passes them to the key, shortcut or
 * replacement step. Typing, pasting and SetText all end in ReplaceSelection, so they meet the same
 * filter and limit. Caret and anchor are byte offsets into the stored string and must stay on
 * character boundaries; the shown string can differ, so places are translated between the two.
 */
#include "engine/ui/controls/input_field.h"

#include "base/text/text.h"
#include "engine/input/input.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine.h"
#include "engine/scene/time.h"
#include "engine/ui/graphics/hit_test.h"
#include "engine/ui/graphics/text.h"

#include <cctype>

namespace Orvel {
namespace {

constexpr std::string_view Veil = "•";
constexpr float CaretWidth = 3;

/// Lays a child of the text over a rectangle of the text's local space.
void Cover(RectTransform& mark, const RectTransform& text, const Rect& area)
{
    // With both anchors on the pivot, the origin of the text's local space, the offsets are plain
    // local coordinates.
    mark.SetAnchors(text.Pivot(), text.Pivot());
    mark.SetOffsets(area.Min(), area.Max());
}

} // namespace

void InputField::OnWake()
{
    // Markup that the player types has to appear as typed, and shown offsets have to match stored
    // ones.
    textComponent->SetRichText(false);
    textComponent->SetWrap(isMultiline);
    Show();
}

void InputField::OnDisable()
{
    Selectable::OnDisable();
    Unfocus();
}

void InputField::SetText(std::string_view value)
{
    const std::string before = text;
    SetTextWithoutNotify(value);
    // Compared after filtering, so a value that is cut back to the old text raises nothing.
    if (text != before)
        onValueChanged.Invoke(std::string(text));
}

void InputField::SetTextWithoutNotify(std::string_view value)
{
    if (value == text)
        return;
    // Selects everything, so that the replacement overwrites the whole text.
    anchor = 0;
    caret = text.size();
    ReplaceSelection(std::string(value));
    Show();
}

void InputField::Focus()
{
    if (IsFocused() || !IsActiveAndEnabled() || !IsInteractable())
        return;
    // Subscribing comes before MoveCaret, whose call to Show reads IsFocused and would otherwise
    // leave the caret hidden.
    editing = EveryFrame(this, FramePhase::Update, [this] { Edit(); });
    beforePresses = EveryFrame(this, FramePhase::Input, [this] { EndBeforePressElsewhere(); });
    const Rect area = ScreenRect(*GetRectTransform());
    TextInput::Start(area.Min(), area.Size());
    MoveCaret(text.size(), false);
}

void InputField::Unfocus()
{
    if (!IsFocused())
        return;
    // This makes IsFocused false, so a nested call returns at once and Show below hides the caret.
    editing.Dispose();
    beforePresses.Dispose();
    // A press on another field has given that one the keyboard already.
    const Handle<EngineObject> pressed = Pointer::Current().pressed;
    // The pressed object may be this very field. It no longer counts as focused, so the keyboard
    // is stopped then too.
    const Handle<InputField> next = pressed ? pressed->GetComponent<InputField>() : nullptr;
    if (!next || !next->IsFocused())
        TextInput::Stop();
    composition.clear();
    Show();
    // Raised last, when the field is settled, so a listener may focus it again.
    onEndEdit.Invoke(std::string(text));
}

// As the press reaches its target only after this, a button that the end of editing makes pressable takes it.
void InputField::EndBeforePressElsewhere()
{
    for (const InputEvent& event : Input::Events()) {
        if (event.kind != InputEvent::Kind::PointerDown)
            continue;
        const Handle<EngineObject> target = Pointer::PressTargetAt(event.position);
        // Another field hands the keyboard over as it takes the press.
        if (target != GetObject() && !(target && target->GetComponent<InputField>()))
            return Unfocus();
    }
}

// Focus puts the caret at the end and OnDrag then stretches the selection to the pressed place.
// The last call collapses it there; without it a mere press would select text.
void InputField::OnPointerDown(const PointerEvent& event)
{
    Selectable::OnPointerDown(event);
    Focus();
    OnDrag(event);
    MoveCaret(caret, false);
}

void InputField::OnDrag(const PointerEvent& event)
{
    if (const auto point = ScreenToLocal(*textComponent->GetTransform(), event.position); point && IsFocused())
        MoveCaret(PlaceAt(*point), true);
}

void InputField::Edit()
{
    if (!IsInteractable() || (Input::WasPointerPressed() && Pointer::Current().pressed != GetObject()))
        return Unfocus();

    for (const InputEvent& event : Input::Events()) {
        // Compared for each event, so two letters typed in one frame raise two changes. Enter,
        // Escape or a listener may end the focus midway, and the remaining events are then
        // dropped.
        const std::string before = text;
        if (IsFocused())
            Take(event);
        if (text != before)
            onValueChanged.Invoke(std::string(text));
    }
    // Lit for the first 0.6 of each second since the last edit or move, so the caret is visible
    // while it is being used.
    caretRect->SetActive(IsFocused() && std::fmod(Time::UnscaledNow() - blinkStart, 1.0) < 0.6);
}

void InputField::Take(const InputEvent& event)
{
    if (event.kind == InputEvent::Kind::Text) {
        composition.clear();
        ReplaceSelection(event.text);
    } else if (event.kind == InputEvent::Kind::Composition) {
        // A composition is only shown, not stored, until it arrives as text. For a password it
        // would appear unveiled, so it is dropped.
        composition = contentType == ContentType::Password ? "" : event.text;
    } else if (event.kind != InputEvent::Kind::KeyDown || !composition.empty()) {
        // While a composition is open, keys such as Backspace and the arrows belong to the input
        // method, not to the text.
        return;
    } else if (event.control) {
        TakeShortcut(event);
    } else {
        TakeKey(event);
    }
    Show();
}

void InputField::TakeKey(const InputEvent& event)
{
    switch (event.key) {
    case Key::Left: return MoveCaret(Neighbour(caret, -1), event.shift);
    case Key::Right: return MoveCaret(Neighbour(caret, 1), event.shift);
    case Key::Home: return MoveCaret(0, event.shift);
    case Key::End: return MoveCaret(text.size(), event.shift);
    case Key::Up:
    case Key::Down: {
        // Aims one line height above or below the caret's middle and takes the nearest place
        // there. With the middle at y 100 and a height of 20, Up looks at y 120.
        const Rect line = textComponent->CaretRect(Veiled(caret).size());
        return MoveCaret(PlaceAt(line.Center() + Vector2(0, event.key == Key::Up ? line.height : -line.height)),
                         event.shift);
    }
    case Key::Backspace:
    case Key::Delete:
        // With nothing selected, the neighbouring character is selected and then removed. At
        // either end of the text the neighbour is the caret itself, so nothing goes.
        if (anchor == caret)
            anchor = Neighbour(caret, event.key == Key::Delete ? 1 : -1);
        return ReplaceSelection("");
    case Key::Enter: return isMultiline ? ReplaceSelection("\n") : Unfocus();
    case Key::Escape: return Unfocus();
    default: return;
    }
}

void InputField::TakeShortcut(const InputEvent& event)
{
    if (event.key == Key::A) {
        anchor = 0;
        MoveCaret(text.size(), true);
    } else if (event.key == Key::V) {
        ReplaceSelection(TextInput::Clipboard());
    } else if ((event.key == Key::C || event.key == Key::X) && anchor != caret &&
               contentType != ContentType::Password) {
        const auto [from, to] = std::minmax(anchor, caret);
        TextInput::SetClipboard(text.substr(from, to - from));
        if (event.key == Key::X)
            ReplaceSelection("");
    }
}

void InputField::ReplaceSelection(std::string_view added)
{
    // The anchor may lie on either side of the caret. With "abcd", anchor 3 and caret 1, adding
    // "X" starts from "ad" at place 1 and ends as "aXd" with both at 2.
    size_t place = std::min(anchor, caret);
    std::string result = text.substr(0, place) + text.substr(std::max(anchor, caret));
    for (const char32_t typed : ToUtf32(added)) {
        const char32_t character = Filter(result, place, typed);
        if (character == 0)
            continue;
        std::string encoded;
        AppendUtf8(encoded, character);
        // The selection is already gone from the count, so a full field can be typed over. A
        // refused character is skipped, but one that does not fit ends the insertion.
        if (characterLimit > 0 && Utf16Length(result) + Utf16Length(encoded) > characterLimit)
            break;
        result.insert(place, encoded);
        place += encoded.size();
    }
    text = std::move(result);
    anchor = caret = place;
    blinkStart = Time::UnscaledNow();
}

char32_t InputField::Filter(const std::string& before, size_t place, char32_t added) const
{
    const bool isAscii = added < 0x7F;
    // Control characters are refused, except a line break in a multiline field. A pasted "\r\n"
    // thus becomes "\n".
    if (added == '\n' ? !isMultiline : added < ' ' || added == 0x7F)
        return 0;
    if (contentType == ContentType::Integer && !(isAscii && std::isdigit(static_cast<int>(added))))
        return 0;
    if (contentType == ContentType::Alphanumeric && !(isAscii && std::isalnum(static_cast<int>(added))))
        return 0;
    // The validator counts in UTF-16 units: after "é", byte place 2 is index 1. It may also answer
    // with a different character to insert.
    return validator ? validator(before, Utf16Length(std::string_view(before).substr(0, place)), added) : added;
}

void InputField::MoveCaret(size_t place, bool extendsSelection)
{
    caret = place;
    if (!extendsSelection)
        anchor = place;
    blinkStart = Time::UnscaledNow();
    Show();
}

size_t InputField::Neighbour(size_t place, int direction) const
{
    if (place == (direction < 0 ? 0 : text.size()))
        return place;
    // Bytes of the form 10xxxxxx continue a character. From the start of "é", a step right passes
    // byte 1 and stops at 2.
    const auto isContinuation = [&](size_t at) { return at < text.size() && (text[at] & 0xC0) == 0x80; };
    do
        place += direction;
    while (place > 0 && isContinuation(place));
    return place;
}

size_t InputField::PlaceAt(Vector2 localPoint) const
{
    const size_t shownOffset = textComponent->OffsetAt(localPoint);
    size_t place = 0;
    // Walks the text until its shown form reaches the offset. A veil character takes three bytes,
    // so in a password "né1" a shown offset of 6 gives place 3.
    while (place < text.size() && Veiled(place).size() < shownOffset)
        place = Neighbour(place, 1);
    return place;
}

std::string InputField::Veiled(size_t end) const
{
    const std::string start = text.substr(0, end);
    if (contentType != ContentType::Password)
        return start;
    std::string veil;
    for (size_t count = ToUtf32(start).size(); count > 0; --count)
        veil += Veil;
    return veil;
}

void InputField::Show()
{
    // The composition is placed at the caret in the shown string only, so abandoning it leaves the
    // text untouched.
    textComponent->SetText(Veiled(text.size()).insert(Veiled(caret).size(), composition));
    if (placeholder)
        placeholder->SetActive(text.empty() && composition.empty());
    if (focusMark)
        focusMark->SetActive(IsFocused());
    caretRect->SetActive(IsFocused());
    selectionRect->SetActive(IsFocused() && (anchor != caret || !composition.empty()));
    if (IsFocused())
        ShowCaret();
    else
        textComponent->GetRectTransform()->SetAnchoredPosition({});
}

void InputField::ShowCaret()
{
    RectTransform& textRect = *textComponent->GetRectTransform();
    // During a composition the marked range is the composition itself, from the caret to its end;
    // otherwise it runs from the anchor to the caret.
    const Rect end = textComponent->CaretRect(Veiled(caret).size() + composition.size());
    const Rect start = textComponent->CaretRect(Veiled(composition.empty() ? anchor : caret).size());
    Cover(*caretRect, textRect, {end.x, end.y, CaretWidth, end.height});

    // A selection over several lines is shown as those lines, whole.
    const Rect& box = textRect.GetRect();
    const bool isOnOneLine = start.y == end.y;
    Cover(*selectionRect, textRect,
          Rect::FromCorners(
              {isOnOneLine ? std::min(start.x, end.x) : box.x, std::min(start.y, end.y)},
              {isOnOneLine ? std::max(start.x, end.x) : box.Max().x, std::max(start.y, end.y) + end.height}));

    // Measured in the text's own space, so the slide is computed afresh and does not add up. A
    // caret at x 207, 3 wide, in a box ending at 200 moves the text 10 to the left.
    const float overRight = std::max(0.0f, end.x + CaretWidth - box.Max().x);
    const float underBottom = isMultiline ? std::max(0.0f, box.y - end.y) : 0;
    textRect.SetAnchoredPosition({-overRight, underBottom});
}

REGISTER_COMPONENT(InputField);

} // namespace Orvel
