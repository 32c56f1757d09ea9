/*
 * Shows an amount beside the picture of the item that is paid. The `Setup` overloads pass on to
 * the one that takes finished text, which sets the amount, the paid-coin mark and the picture; the
 * `IPrice` one adds the colour. The setters change one part each.
 */
#include "common/widgets/items/price_widget.h"

#include "common/thumbnails/pictures.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/localization_text.h"
#include "masterdata/text_utility.h"
#include "network/apis/shop/price.h"
#include "network/entities/player/item_possession.h"
#include "ui/loaders/ui_texture_loader.h"

namespace Orvel {

void Price::Setup(const IPrice& price, int count)
{
    // The quantity is widened before the multiplication, so 2,000,000 at a count of 2,000 gives
    // 4,000,000,000 instead of overflowing a 32-bit int.
    Setup(int64_t{price.Quantity()} * count, price.ItemType(), price.ItemId());
    SetPriceColor(ToPossession(price.ItemType(), price.ItemId()) < price.Quantity());
}

void Price::Setup(int64_t price, ItemType itemType, int itemId, bool isResumeReload)
{
    Setup(NumberUtility::ToRoundString(price), itemType, itemId, isResumeReload);
}

void Price::Setup(std::string_view localizedPrice, ItemType itemType, int itemId, bool isResumeReload)
{
    if (paidText)
        paidText->SetActive(itemType == ItemType::paid_coin);
    priceValue->SetText(localizedPrice);
    miniThumbnailLoader->SetActive(true);
    SetupItemMiniThumbnail(itemType, itemId, isResumeReload);
}

void Price::SetPrice(int64_t price)
{
    priceValue->SetText(NumberUtility::ToRoundString(price));
}

void Price::SetPriceNone()
{
    priceValue->SetText(LocalizationText::Get("Hyphen"));
}

void Price::SetPriceColor(bool isShortage)
{
    // The usual colour has to be recorded before the first recolouring, or the shortage colour
    // would be taken for it.
    SetupDefaultColor();
    priceValue->SetColor(isShortage ? shortageColor : *priceDefaultColor);
}

void Price::SetupItemMiniThumbnail(ItemType itemType, int itemId, bool isResumeReload)
{
    const std::string path = MiniThumbnailPath(itemType, itemId);
    // Setting up the same item again starts no new load.
    if (path != miniThumbnailLoader->CurrentCallPath())
        miniThumbnailLoader->LoadAssetBundle(path, isResumeReload);
}

void Price::SetupDefaultColor()
{
    if (!priceDefaultColor)
        priceDefaultColor = priceValue->GetColor();
}

REGISTER_COMPONENT(Price);

} // namespace Orvel
