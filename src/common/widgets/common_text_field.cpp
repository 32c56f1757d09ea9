/*
 * Stores the text and swaps the background whenever editing ends, whether the player or code ended
 * it.
 */
#include "common/widgets/common_text_field.h"

#include "engine/scene/component_registry.h"
#include "engine/storage/stored_settings.h"
#include "engine/ui/graphics/image.h"

namespace Orvel {
namespace {

// The last code point of Unicode's Basic Multilingual Plane. U+3042 is below it and is accepted,
// while U+1F600, an emoji, is above it and is refused by returning 0.
constexpr char32_t LastOfBasicPlane = 0xFFFF;

} // namespace

REGISTER_COMPONENT(CommonTextField);

void CommonTextField::OnWake()
{
    inputField->OnEndEdit().Subscribe(this, [this] { OnEndEdit(); });
    inputField->SetValidator(
        [](const std::string&, int, char32_t added) { return added > LastOfBasicPlane ? 0 : added; });
}

void CommonTextField::UpdateInputFieldText(std::string_view text)
{
    inputField->SetText(text);
    OnEndEdit();
}

void CommonTextField::OnEndEdit()
{
    // An empty text is stored too, so clearing the field also clears what was saved.
    if (!SaveStoredSettingsKey.empty())
        StoredSettings::SetString(SaveStoredSettingsKey, InputText());
    background->SetSprite(InputText().empty() ? emptyImage : filledImage);
}

} // namespace Orvel
