#pragma once

#include "engine/ui/controls/button.h"

namespace Orvel {

class Text;

/// Shows the chosen one of several texts, and on a tap a list to choose from.
class Dropdown : public Selectable {
public:
    const std::vector<std::string>& Options() const { return options; }
    /// Keeps the chosen index where it still exists, without raising the change.
    void SetOptions(std::vector<std::string> values);
    /// The chosen option's text, or empty when there is none.
    std::string CaptionText() const;
    /// The index of the chosen option.
    int Value() const { return value; }
    void SetValue(int index);
    void SetValueWithoutNotify(int index);
    Event<int>& OnValueChanged() { return onValueChanged; }

    void Show();
    void Hide();

    void OnWake() override;
    void OnDisable() override;
    void OnPointerClick(const PointerEvent&) override;

private:
    Handle<Text> captionText;
    /// Hidden until the list opens. Whatever in it is tapped and is no item closes it.
    Handle<EngineObject> popup;
    /// Copied for each option. It has a text in it.
    Handle<Toggle> item;
    std::vector<std::string> options;
    int value = 0;
    Event<int> onValueChanged;
    FIELDS_WITH_BASE(Selectable, captionText, popup, item, options, value, onValueChanged)

    std::vector<Handle<Toggle>> items;
};

} // namespace Orvel
