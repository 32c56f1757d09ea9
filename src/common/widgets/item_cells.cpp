/*
 * Fills a list cell's text from one item record, choosing between a wording with a level and one
 * without. Hiding the picture lasts until the next `Setup`, which shows it again.
 */
#include "common/widgets/item_cells.h"

#include "engine/scene/component_registry.h"
#include "engine/scene/engine_object.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/item_rules.h"
#include "masterdata/localization_text.h"

namespace Orvel {

void CommonItemListCell::Setup(const CommonItemListContent& content)
{
    thumbnail->SetActive(true);
    const std::string name = content.IsViewCoin ? content.ViewCoinName : ToName(content.ItemType, content.Id).value_or("");
    // View coins and levels below 1 use the short wording. Level 0 with count 3 passes only name
    // and 3, while level 2 passes 2, name and 3, in that order.
    if (content.IsViewCoin || content.Level < 1)
        text->SetText(LocalizationText::Format(TextLocalizationKey, name, content.Count));
    else
        text->SetText(LocalizationText::Format(TextWithLevelLocalizationKey, content.Level, name, content.Count));
    // TODO(thumbnails): set the thumbnail up.
}

void CommonItemListCell::DisableThumbnail()
{
    thumbnail->SetActive(false);
}

REGISTER_COMPONENT(CommonItemListCell);

} // namespace Orvel
