/*
 * Fills in the parts of a banner and the line that tells a sales period. The picture comes from
 * one of two loaders, and choosing one switches the other off, so the last call decides which is
 * seen. The item and time parts are independent of it and switch themselves on when they are
 * filled.
 */
#include "common/widgets/common_banner.h"

#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/items/item_cells.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_object.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/text_utility.h"
#include "ui/loaders/instant_url_image_loader.h"
#include "ui/loaders/ui_texture_loader.h"
#include "ui/text/ui_localization_text.h"

namespace Orvel {

void CommonBanner::SetupTextureLoader(const std::string& path)
{
    textureLoader->SetActive(true);
    instantUrlImageLoader->SetActive(false);
    textureLoader->LoadRawAsset(path, false);
}

void CommonBanner::SetupUrlImageLoader(const std::string& imageUrl)
{
    textureLoader->SetActive(false);
    instantUrlImageLoader->SetActive(true);
    instantUrlImageLoader->Get(imageUrl, this, [this] {
        // The loader gives the picture its own size, where it is to fill the banner.
        const Handle<RectTransform> picture = instantUrlImageLoader->GetRectTransform();
        // With no size of its own, the picture is as large as the area between its anchors. The
        // lower anchor stays as the layout has it.
        picture->SetAnchorMax(Vector2(1));
        picture->SetSizeDelta(Vector2(0));
    });
}

void CommonBanner::SetupItemInfo(ItemType itemType, int itemId, int64_t possession)
{
    itemInfoObject->SetActive(true);
    itemIcon->Setup(itemType, itemId, false);
    itemPossesionText->SetText(NumberUtility::ToRoundString(possession));
}

void CommonBanner::SetupRemainingTime(DateTimeOffset endAt)
{
    remainingTimeObject->SetActive(true);
    // The string is made once, so it does not count down unless this is called again.
    remainingTimeText->SetText(TimeUtility::GetRemainingTimeString(endAt));
}

const std::string& CommonBanner::CurrentTexturePath() const
{
    // Asks the file loader only, so it does not tell the address of a web picture.
    return textureLoader->CurrentCallPath();
}

void CommonSalesPeriod::Setup(DateTimeOffset endAt, bool isAutoHide)
{
    // `MinValue` stands for an unset date. Without `isAutoHide` the line is shown even then.
    SetActive(!isAutoHide || endAt != DateTimeOffset::MinValue());
    periodText->SetLocalizationKey(endAtOnlyLocalizationKey);
    periodText->Set(endAt);
}

void CommonSalesPeriod::Setup(DateTimeOffset startAt, DateTimeOffset endAt)
{
    SetActive(startAt != DateTimeOffset::MinValue() && endAt != DateTimeOffset::MinValue());
    periodText->SetLocalizationKey(startAtAndEndAtLocalizationKey);
    periodText->Format(startAt, endAt);
}

REGISTER_COMPONENT(CommonBanner);
REGISTER_COMPONENT(CommonSalesPeriod);

} // namespace Orvel
