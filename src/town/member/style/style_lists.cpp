/*
 * Fills the scrolling lists and cells with which a costume theme, a costume or a hair style is
 * picked. A list's Setup stores the models and binds the scroll to a cell type; the cell's Setup
 * then copies the model's current state into texts, icons and badges. A tap goes the other way:
 * the cell reports it, and the list passes it on as an index to look up in Models(). Models are
 * shared by reference, so after a change of flags a Refresh is enough, while a change in which
 * models are listed, or their order, needs Setup again.
 */
#include "town/member/style/style_lists.h"

#include "common/thumbnails/member_style_thumbnail.h"
#include "common/thumbnails/pictures.h"
#include "common/widgets/buttons/common_push_button.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/graphics/canvas.h"
#include "engine/ui/graphics/text.h"
#include "engine/ui/tween_animation.h"
#include "masterdata/events/costume_bonus.h"
#include "masterdata/units/style.h"
#include "network/entities/player/item_possession.h"
#include "ui/loaders/ui_texture_loader.h"
#include "ui/scroll/infinite_grid_scroll.h"
#include "ui/text/ui_localization_text.h"

#include <fmt/format.h>

namespace Orvel::StyleSelect {

std::string BonusPercentText(float bonusRate)
{
    // The product stays in single precision, as the rate is kept: 0.15 gives 15.000001.
    const float percent = bonusRate * 100.0f;
    // Seven significant digits round off the single-precision error and drop trailing zeros: 0.15
    // is shown as 15, and 0.125 as 12.5.
    return fmt::format("{:.7g}", percent);
}

void SlidingStyleList::Refresh()
{
    scroll->Refresh();
}

void SlidingStyleList::Clear()
{
    // Only the scroll is cleared; Models() of the derived list still returns what the last Setup
    // stored.
    scroll->Clear();
}

void SlidingStyleList::Play(const std::vector<Handle<TweenAnimation>>& animations, bool isForceComplete)
{
    for (const auto& animation : animations) {
        // Restart comes before Complete so that a forced animation begins from its start state and
        // then jumps to its end, whatever state it was left in.
        animation->Restart();
        if (isForceComplete)
            animation->Complete();
    }
}

void SlidingStyleList::PlayInAnimation(bool isForceComplete)
{
    canvasGroup->SetBlocksRaycasts(true);
    // The way out is nested inside the way in, so coming back first undoes it.
    for (const auto& animation : outAnimations)
        animation->Rewind();
    Play(inAnimations, isForceComplete);
}

void SlidingStyleList::PlayOutAnimation(bool isForceComplete)
{
    // Touches are cut off when the way out starts rather than when it ends, so a list that is
    // leaving takes no more taps.
    canvasGroup->SetBlocksRaycasts(false);
    Play(outAnimations, isForceComplete);
}

Stream<int> SlidingStyleList::OnCellTapped() const
{
    return scroll->OnCellTapped();
}

void CostumeThemeList::Setup(std::vector<Ref<CostumeThemeModel>> themes)
{
    models = std::move(themes);
    scroll->Bind<CostumeThemeListCell>(models);
}

void CostumeList::Setup(Ref<CostumeThemeModel> theme)
{
    model = std::move(theme);
    // A copy, because Filter clears and refills the theme's own vector; tapped indices keep
    // matching Models() until the next Setup. The theme must have been filtered before, or the
    // list is empty.
    costumes = model->FilteredCostumeModels;
    scroll->Bind<CostumeListCell>(costumes);
    scroll->ScrollToTop();
}

void HairList::Setup(std::vector<Ref<HairModel>> hairs)
{
    models = std::move(hairs);
    scroll->Bind<HairListCell>(models);
}

Stream<int> HairList::OnCellTapped() const
{
    return scroll->OnCellTapped();
}

void HairList::Refresh()
{
    scroll->Refresh();
}

void CostumeThemeListCell::OnWake()
{
    button->OnClickUp().Subscribe(this, [this] {
        // A tap before the first Setup is dropped. Unlike the costume and hair cells, a theme that
        // is already selected still reports its tap.
        if (model)
            ReportTap();
    });
}

void CostumeThemeListCell::Setup(const Ref<CostumeThemeModel>& theme)
{
    model = theme;
    const auto& costumes = model->CostumeModels;
    // Counts over all the theme's costumes, not the filtered ones, so a filter does not change the
    // numbers: two held out of five stay 2 and 5.
    const auto held = std::ranges::count_if(costumes, [](const auto& costume) { return costume->IsPossession(); });
    nameText->Format(model->Theme->Name, held, costumes.size());
    thumbnail->SetupTheme(*model->Theme);
    goEquippedBadge->SetActive(model->IsEquipped());
    newBadge->SetActive(model->IsBadge());
    goSelect->SetActive(model->IsSelect());
    goBonus->SetActive(model->HasBonus);
    // A theme-wide item count makes sense only if its costumes share one item; a single part
    // exchange is enough to hide it.
    const bool isShowPossession = !model->Theme->IsNoExchange && !model->IsPartExchange();
    goPossession->SetActive(isShowPossession);
    if (!isShowPossession)
        return;
    const ItemType type = model->Theme->ExchangeItemType;
    const int id = model->Theme->ExchangeItemId;
    possessionIcon->LoadAssetBundle(MiniThumbnailPath(type, id), true, true);
    possessionText->Set(ToPossession(type, id));
}

void StyleListCell::OnWake()
{
    // Must be read before ShowPrice first recolours the text; afterwards it might pick up
    // shortageColor as the default.
    defaultColor = priceText->Graphic()->GetColor();
    button->OnClickUp().Subscribe(this, [this] { OnClick(); });
}

void StyleListCell::ShowPrice(const IStylePurchaseModel& model)
{
    const bool isShowPrice = !model.IsPossession() && !model.IsNoExchange();
    goPrice->SetActive(isShowPrice);
    if (!isShowPrice)
        return;
    priceIcon->LoadAssetBundle(MiniThumbnailPath(model.ExchangeItemType(), model.ExchangeItemId()), false, true);
    priceText->Set(model.ExchangeItemQuantity());
    // Both colours are set explicitly, so a cell that showed a shortage before returns to its
    // default. With a price of 50, holding 49 gives shortageColor and holding 50 gives
    // defaultColor.
    priceText->SetColor(model.CanPurchase() ? defaultColor : shortageColor);
}

void CostumeListCell::Setup(const Ref<CostumeModel>& costume)
{
    model = costume;
    nameText->SetText(model->Costume->Name);
    goEquippedBadge->SetActive(model->IsEquipped);
    newBadge->SetActive(model->IsBadge());
    goSelect->SetActive(model->IsSelect);
    goBonus->SetActive(model->HasBonus());
    ShowPrice(*model);
}

void CostumeListCell::OnClick()
{
    // The costume already selected reports nothing, so tapping it again does not trigger another
    // selection.
    if (model && !model->IsSelect)
        ReportTap();
}

void HairListCell::Setup(const Ref<HairModel>& hair)
{
    model = hair;
    nameText->SetText(model->Hair->Name);
    goEquippedBadge->SetActive(model->IsEquipped);
    newBadge->SetActive(model->IsBadge());
    goSelect->SetActive(model->IsSelect);
    ShowPrice(*model);
}

void HairListCell::OnClick()
{
    if (model && !model->IsSelect)
        ReportTap();
}

void MemberStyleEventBonusCell::Setup(const RaidCostumeBonusGroupData& group)
{
    eventNameText->SetText(group.GetRaidName());
    styleBonusText->Format(BonusPercentText(group.BonusRate));
}

// The concrete types are registered; the shared bases SlidingStyleList and StyleListCell are not.
REGISTER_COMPONENT(CostumeThemeList);
REGISTER_COMPONENT(CostumeList);
REGISTER_COMPONENT(HairList);
REGISTER_COMPONENT(CostumeThemeListCell);
REGISTER_COMPONENT(CostumeListCell);
REGISTER_COMPONENT(HairListCell);
REGISTER_COMPONENT(MemberStyleEventBonusCell);

} // namespace Orvel::StyleSelect
