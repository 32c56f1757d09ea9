/*
 * Shows the table of what each further purchase costs. The layer takes the tiers from its
 * arguments once, fills the header texts and binds one scroll cell to each tier, and a cell turns
 * its tier into a range, an icon and a price. The first tier also decides the currency named in
 * the message and shown in the wallet bar.
 */
#include "base/containers/collections.h"
#include "common/dialogs/spend/add_count_properties.h"
#include "common/dialogs/spend/price_tiers.h"
#include "common/dialogs/spend/wallet_bar.h"
#include "common/thumbnails/pictures.h"
#include "common/widgets/dialogs/dialog_frame.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/item_rules.h"
#include "masterdata/localization_text.h"
#include "ui/loaders/ui_texture_loader.h"
#include "ui/scroll/infinite_grid_scroll.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_layer.h"

namespace Orvel {
namespace {

// An item without a name gives an empty text, so callers need no check of their own.
std::string CurrencyName(const IAddCountMasterData& tier)
{
    return ToName(tier.GetPriceItemType(), tier.GetPriceItemId()).value_or("");
}

/// One tier: which purchases, and what each costs.
class AddCountPriceCell final : public InfiniteGridCell {
public:
    // Sets all three parts every time, because a scroll cell may be bound again to another tier
    // and must keep nothing of the last one.
    void Setup(const IAddCountMasterData& tier)
    {
        rangeText->SetText(LocalizationText::Format(RangeKey(tier), tier.GetFrom(), tier.GetTo()));
        priceIcon->LoadAssetBundle(MiniThumbnailPath(tier.GetPriceItemType(), tier.GetPriceItemId()));
        priceText->Format(CurrencyName(tier), tier.GetPrice());
    }

private:
    // The open end is tested first, so the upper bound is compared only for tiers that have one. A
    // tier from 1 to 3 takes the from-to text, and one from 4 to 4 the single text. Setup passes
    // both bounds whichever text is chosen.
    const std::string& RangeKey(const IAddCountMasterData& tier) const
    {
        if (IsOpenEnded(tier))
            return fromRangeLocalizationKey;
        return tier.GetFrom() == tier.GetTo() ? singleRangeLocalizationKey : fromToRangeLocalizationKey;
    }

    Handle<Text> rangeText;
    Handle<UITextureLoader> priceIcon;
    Handle<UILocalizationText> priceText;
    // Localization keys set in the layout, one for each shape of range that RangeKey tells apart.
    std::string fromToRangeLocalizationKey;
    std::string fromRangeLocalizationKey;
    std::string singleRangeLocalizationKey;
    FIELDS(rangeText, priceIcon, priceText, fromToRangeLocalizationKey, fromRangeLocalizationKey,
           singleRangeLocalizationKey)
};

/// The table of price tiers.
class CommonAddCountPriceListDialogLayer final : public ViewLayerOf<CommonAddCountPriceListDialogProperties> {
    void OnLayerAppearOnce() override;
    void OnLayerAppear() override;

    Handle<CommonUniqueDialog> dialog;
    Handle<UILocalizationText> messageText;
    Handle<UILocalizationText> addedCountTitleText;
    Handle<UILocalizationText> addedCountText;
    Handle<UILocalizationText> addCountRangeTitleText;
    Handle<InfiniteGridScroll> scroll;
    FIELDS(dialog, messageText, addedCountTitleText, addedCountText, addCountRangeTitleText, scroll)

    Rows<IAddCountMasterData> tiers;
};

// Empty keys in the arguments leave the layout's own texts in place. The title goes into the
// frame's parameters before the frame is opened.
void CommonAddCountPriceListDialogLayer::OnLayerAppearOnce()
{
    const CommonAddCountPriceListDialogProperties& arguments = *GetProperties();
    if (const std::string key = arguments.TitleLocalization(); !key.empty())
        dialog->CurrentParameters().titleLocalization = key;
    dialog->OnClosed().Subscribe(this, [this] { PopOwnView(); });
    dialog->Open();

    // Kept in a member because the scroll's callback and OnLayerAppear read the tiers after this
    // method has returned.
    tiers = arguments.AddCountMasterData();
    addedCountText->Set(arguments.AddedCount());
    messageText->Set(tiers.empty() ? "" : CurrencyName(*tiers.front()));
    if (const std::string key = arguments.AddCountRangeTitleLocalization(); !key.empty())
        addCountRangeTitleText->SetLocalizationKey(key);
    if (const std::string key = arguments.AddedCountTitleLocalization(); !key.empty())
        addedCountTitleText->SetLocalizationKey(key);

    scroll->Initialize();
    // The layout must use AddCountPriceCell for this scroll, as the cast to a reference throws
    // std::bad_cast for any other cell. An empty list binds no cells.
    scroll->BindCells(Count(tiers), [this](InfiniteGridCell& cell) {
        dynamic_cast<AddCountPriceCell&>(cell).Setup(*At(tiers, cell.Index()));
    });
}

// The wallet bar is asked for on each appearance, not just the first. Without tiers there is no
// currency to show, and the bar is left alone.
void CommonAddCountPriceListDialogLayer::OnLayerAppear()
{
    if (!tiers.empty())
        ActivateWalletBar({tiers.front()->GetPriceItemType(), tiers.front()->GetPriceItemId()});
}

REGISTER_COMPONENT(AddCountPriceCell);
REGISTER_COMPONENT(CommonAddCountPriceListDialogLayer);

} // namespace
} // namespace Orvel
