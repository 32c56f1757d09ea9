#include "masterdata/events/gacha_labels.h"

#include "masterdata/localization_text.h"

namespace Orvel {

// The patterns of these keys are themselves texts.

std::string ToName(GachaAppearanceSourceType type)
{
    if (type == GachaAppearanceSourceType::normal)
        return {};
    return LocalizationText::Get(LocalizationText::Format("GachaAppearanceSourceTypeFormat", type));
}

std::string ToName(GachaPickupType type)
{
    return LocalizationText::Get(LocalizationText::Format("GachaPickupTypeFormat", type));
}

} // namespace Orvel
