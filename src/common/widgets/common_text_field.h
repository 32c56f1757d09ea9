#pragma once

#include "engine/ui/controls/input_field.h"

namespace Orvel {

class Image;
struct Sprite;

/// A line of text for the player to type. It refuses emoji, and looks different once it has been filled in.
class CommonTextField final : public Component {
public:
    Handle<InputField> GetInputField() const { return inputField; }
    const std::string& InputText() const { return inputField->GetText(); }
    /// As if the player had typed it and left the field.
    void UpdateInputFieldText(std::string_view text);

    /// Unless this is empty, the text is stored under it whenever editing ends. It is never read back.
    std::string SaveStoredSettingsKey;

    void OnWake() override;

private:
    void OnEndEdit();

    Handle<InputField> inputField;
    Handle<Image> background;
    Ref<Sprite> emptyImage;
    Ref<Sprite> filledImage;
    FIELDS(inputField, background, emptyImage, filledImage)
};

} // namespace Orvel
