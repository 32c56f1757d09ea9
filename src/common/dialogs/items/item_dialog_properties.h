#pragma once

#include "network/apis/player/convert_contents.h"
#include "view/properties.h"

namespace Orvel {

enum class MedalCategoryType : int32_t;

/// The bounds of the quantity that one sale or exchange may carry.
namespace ItemSellConstants {
constexpr int SellMin = 1;
constexpr int SellMax = 100;
} // namespace ItemSellConstants

/// The arguments of "CommonItemReceivedDialog".
struct CommonItemReceivedDialogProperties : Properties {
    /// Localisation keys: of the title, and of a format that takes the number of grants.
    BAG_ENTRY(std::string, DialogHead, "KeyDialogHead")
    BAG_ENTRY(std::string, DialogBody, "KeyDialogBody")
    BAG_NUMERIC_FLAG(IsHideTooltipDetailButton, "KeyIsHideTooltipDetailButton")

    std::vector<CommonItemListContent> ReceivedItems;
};

/// The arguments of "CommonItemConvertDialog". With any costumes, the items are not shown.
struct CommonItemConvertDialogProperties : Properties {
    /// When empty, the dialog's own.
    BAG_ENTRY(std::string, DialogTitleLocalization, "KeyDialogTitleLocalization")
    BAG_ENTRY(std::string, DialogBodyLocalization, "KeyDialogBodyLocalization")

    std::vector<CommonItemConvertContent> ConvertResults;
    std::vector<CommonStyleConvertContent> ConvertStyleResults;
};

/// The arguments of "CommonItemDialog": a consumable item, an equipment fragment or a medal.
struct CommonItemDialogProperties : Properties {
    BAG_ENTRY(int, ItemId, "ItemId")
    BAG_ENTRY(Orvel::ItemType, ItemType, "ItemType")
};

/// The arguments of "CommonItemDialogSlider".
struct CommonItemDialogSliderProperties : Properties {
    BAG_ENTRY(int, ItemId, "KeyItemId")
};

/// The arguments of "CommonItemSellDialog".
struct CommonItemSellDialogLayerProperties : Properties {
    BAG_ENTRY(int, ItemId, "KeyItemId")
};

/// The arguments of "CommonExchangeItems".
struct CommonExchangeItemsProperties : Properties {
    /// Zero for all of them.
    MedalCategoryType CategoryType{};
};

} // namespace Orvel
