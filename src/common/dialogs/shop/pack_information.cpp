/*
 * Fills the view of a shop article: heading, tags, contents and prices. `PackInformation` passes
 * the contents to `PackContentList`, which keeps them, works out a size for each line, and fills a
 * cell by its index when the scroll asks for it. Prices are set apart from the rest because they
 * depend on the count, so a change of count needs only `SetupPrice`.
 */
#include "common/dialogs/shop/pack_information.h"

#include "base/containers/collections.h"
#include "base/log.h"
#include "common/dialogs/items/treasure_box_utility.h"
#include "common/dialogs/shop/confirm_utility.h"
#include "common/dialogs/shop/sale_tags.h"
#include "common/thumbnails/item_thumbnails.h"
#include "common/widgets/items/price_widget.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/localization_text.h"
#include "masterdata/units/avatar.h"
#include "network/entities/player/item_possession.h"
#include "network/entities/units/player_avatar_entity.h"
#include "ui/scroll/infinite_grid_scroll.h"
#include "ui/text/ui_localization_text.h"

namespace Orvel {

void PackItemDetailCell::Setup(const IConfirmItem& model)
{
    const ItemType type = model.ItemType();
    const int id = model.ItemId();
    sectionHeader->SetActive(!model.SectionHeaderTitle().empty());
    sectionHeaderLabel->SetText(model.SectionHeaderTitle());
    // Takes off the cover that `ShowAvatarOf` may have put on this cell for another line.
    disableCover->SetActive(false);

    itemThumbnail->Setup(type, id);
    itemDetail->SetText(model.HasLevel()
                            ? LocalizationText::Format(levelDetailKey, model.Level(), model.Name(), model.Quantity())
                            : LocalizationText::Format(normalDetailKey, model.Name(), model.Quantity()));
    SetPossessionText(ToPossessionText(type, id, false));

    probabilityLabel->Set(model.Probability());
    // The block serves both the chance and the mark for an owned item, so it shows for either. A
    // line with no chance and no possession view hides it.
    probability->SetActive(model.CanViewPossession() || model.Probability() > 0);
    // The other branch also matters: it clears the icon, overlay and colour that an owned item may
    // have left on the cell.
    if (model.CanViewPossession())
        EnablePossession(HasMeetConditionsPossessionItem(type, id));
    else
        DisablePossession();
}

// Has to follow `Setup`, whose thumbnail and possession text it replaces. When the item leads to
// no avatar, what `Setup` showed stays.
void PackItemDetailCell::ShowAvatarOf(const IConfirmItem& model)
{
    const auto avatar = TreasureBoxUtility::GetTreasureThumbnailSubUnitAvatar(model.ItemType(), model.ItemId());
    if (!avatar)
        return;
    itemThumbnail->Setup(ItemType::avatar_fragment, avatar->Id);
    if (IsOpen(*avatar)) {
        disableCover->SetActive(true);
        SetPossessionText(LocalizationText::Get("PackItemDetailCell-Unlocked"));
    }
}

void PackItemDetailCell::SetPossessionText(std::string_view text)
{
    itemPossessionText->SetActive(!text.empty());
    itemPossessionText->SetText(text);
}

// Exactly one of the two probability objects is active after this, and the label's colour, the
// icon and the overlay follow the same flag.
void PackItemDetailCell::EnablePossession(bool hasItem)
{
    enableProbability->SetActive(!hasItem);
    disableProbability->SetActive(hasItem);
    getIcon->SetActive(hasItem);
    probabilityLabel->SetColor(hasItem ? disableProbabilityColor : enableProbabilityColor);
    itemThumbnail->SetEnableOverlay(hasItem);
}

void PackItemDetailCell::SetSize(Vector2 size)
{
    GetRectTransform()->SetSize(size);
}

void PackContentList::Setup(ConfirmItemList items, bool canUseSelectBoxAvatarThumbnail)
{
    // Stored before the cells are bound, because `OnUpdateCell` looks the lines up here by index
    // for as long as the scroll asks.
    currentContentItems = std::move(items);
    isSelectBox = canUseSelectBoxAvatarThumbnail;

    contentGridScroll->Initialize();
    contentGridScroll->BindCells(Select(currentContentItems, [this](const auto& item) { return SizeOf(*item); }),
                                 [this](InfiniteGridCell& cell) { OnUpdateCell(cell); });
}

// Has to test the title as `PackItemDetailCell::Setup` does, or a header would show in a cell
// without room for it. With the default sizes a line is 82 high, 118 with a title of one line and
// 131 with a longer one.
Vector2 PackContentList::SizeOf(const IConfirmItem& item) const
{
    if (item.SectionHeaderTitle().empty())
        return baseCellSize;
    return item.IsSectionHeaderTitleOneLine() ? addSectionCellSize : addSectionTwoLinesCellSize;
}

void PackContentList::OnUpdateCell(const InfiniteGridCell& cell) const
{
    const IConfirmItem& item = *At(currentContentItems, cell.Index());
    PackItemDetailCell& line = *cell.GetComponent<PackItemDetailCell>();
    line.Setup(item);
    if (isSelectBox)
        line.ShowAvatarOf(item);
}

void PackInformation::Setup(const IConfirmItemPackInfo& packItemInfo)
{
    packThumbnail->SetActive(packItemInfo.IsDisplayPackThumbnail());
    if (packItemInfo.IsDisplayPackThumbnail())
        packThumbnail->Set(packItemInfo.PackThumbnailId());
    packName->SetText(packItemInfo.PackName());
    packDescription->SetText(packItemInfo.PackDescription());
    goPresentBoxComment->SetActive(packItemInfo.HasBonusToPresentBox());
    tags->Setup(packItemInfo);
    // Leaves the avatar option off, so a shop's pack shows the items themselves.
    contentList->Setup(packItemInfo.ContentItems());
}

void PackInformation::SetupPrice(const IConfirmItemPackInfo& packItemInfo, int count)
{
    const PriceList wanted = ConfirmUtility::PricesOf(packItemInfo);
    // Prices beyond the widgets are logged and left out: with three prices and two widgets, the
    // first two are shown.
    if (wanted.size() > prices.size())
        LogError("{0} prices cannot be shown.\nAdd them to the SerializeField (prices).", wanted.size());

    for (size_t i = 0; i < prices.size(); ++i) {
        // Hides the widgets that have no price, such as the second of two when the article has a
        // single one.
        prices[i]->SetActive(i < wanted.size());
        if (i < wanted.size())
            prices[i]->Setup(*wanted[i], count);
    }
}

REGISTER_COMPONENT(PackItemDetailCell);
REGISTER_COMPONENT(PackContentList);
REGISTER_COMPONENT(PackInformation);

} // namespace Orvel
