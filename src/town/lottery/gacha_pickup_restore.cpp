/*
 * Decides which pickup a lottery page starts with, and whether the tutorial's menu group is
 * listed. A reload carries the coupon and lineup over from the page shown before, while a first
 * layout reads the lineup from the save manager. Either way the choice is applied to the lottery's
 * own models, and the returned PickupRestore says whether to lay the page out or open the pickup
 * selection first. Each lottery passed in must already have its PickUpListModel.
 */
#include "town/lottery/gacha_pickup_restore.h"

#include "common/tutorial/tutorial_gacha_info.h"
#include "masterdata/tables/guides/tutorial_types.h"
#include "network/apis/lottery/gacha_records.h"
#include "network/entities/player/item_possession.h"
#include "network/entities/player/player_collections.h"
#include "network/entity_repository.h"
#include "town/lottery/gacha_save_manager.h"
#include "town/lottery/models/detail_models.h"
#include "town/lottery/models/pickup_models.h"

namespace Orvel::Lottery {

namespace {

// Zero stands for no selection, which the caller treats like a missing save.
int SelectedLineupId(const DetailModelBase& page)
{
    const auto& selected = page.PickUpListModel->SelectPickUpModel;
    return selected ? selected->LineupId : 0;
}

int SelectedGroupId(const DetailModelBase& page)
{
    const auto& selected = page.PickUpListModel->SelectPickUpDetail;
    return selected ? selected->LineupGroupId : 0;
}

// Stores whatever the list has selected at this moment, so any change of pickup has to come first.
void SaveSelection(const DetailModelBase& lottery, int menuId, GachaSaveManager& saves)
{
    saves.SaveLineup(menuId, lottery.MenuItemId, SelectedGroupId(lottery), SelectedLineupId(lottery));
}

/// A lineup is known: select it, or for a rank-up lottery, have the player confirm a group other than the server's.
PickupRestore SelectLineup(DetailModelBase& lottery, int menuId, int lineupId, GachaSaveManager& saves)
{
    auto& list = *lottery.PickUpListModel;
    // Only a rank-up lottery keeps its current selection here and ignores lineupId: with group 12
    // saved and group 15 selected, the player is sent to the pickup selection.
    if (lottery.GachaType != GachaType::rankup_gacha) {
        list.ChangePickupByLineupId(lineupId);
        return PickupRestore::LayOut;
    }
    return saves.GetSelectLineupGroupId(menuId, lottery.MenuItemId) != SelectedGroupId(lottery)
               ? PickupRestore::OpenPickupSelect
               : PickupRestore::LayOut;
}

PickupRestore WithoutLineup(const DetailModelBase& lottery, GachaPickupType pickupType)
{
    return lottery.PickUpListModel->IsChange && pickupType != GachaPickupType::sub_unit_memoria
               ? PickupRestore::OpenPickupSelect
               : PickupRestore::LayOut;
}

} // namespace

PickupRestore RestorePickupChoice(DetailModelBase& lottery, int menuId, GachaPickupType pickupType,
                                  const DetailModelBase* shown, bool isReload, GachaSaveManager& saves)
{
    int coupon = EmptyItemId;
    int lineup = 0;
    // A reload with no page shown leaves both values empty and ends in WithoutLineup, even if a
    // lineup is saved.
    if (isReload && shown) {
        if (shown->CouponModel)
            coupon = shown->CouponModel->UseCouponItemId();
        lineup = SelectedLineupId(*shown);
    }
    if (coupon != EmptyItemId && lottery.CouponModel)
        lottery.CouponModel->SetUseCouponItemId(coupon);

    if (isReload)
        return lineup > 0 ? SelectLineup(lottery, menuId, lineup, saves) : WithoutLineup(lottery, pickupType);

    lineup = saves.GetSelectLineupId(menuId, lottery.MenuItemId);
    if (lineup <= 0)
        return WithoutLineup(lottery, pickupType);
    auto& list = *lottery.PickUpListModel;
    if (lottery.GachaType == GachaType::switching_gacha && list.SelectPickUpDetail &&
        list.SelectPickUpDetail->CanChangeAvatarRarity()) {
        int group = saves.GetSelectLineupGroupId(menuId, lottery.MenuItemId);
        // A lineup can be saved with group 0, since SaveSelection writes 0 when no detail is
        // selected; the current group then stands in.
        if (group == 0)
            group = SelectedGroupId(lottery);
        // Zero means the group can stay. Otherwise the replacement is selected and saved, so the
        // next first layout starts from it.
        const int fallback = list.GetDefaultLineupGroupIdIfNeeded(group);
        if (fallback != 0) {
            list.ChangeDefaultPickupByLineupGroupId(fallback);
            SaveSelection(lottery, menuId, saves);
        } else {
            list.ChangeDefaultPickupByLineupGroupId(group);
        }
        return PickupRestore::LayOut;
    }
    return SelectLineup(lottery, menuId, lineup, saves);
}

bool HasTutorialItem(const TutorialGachaInfo& tutorial)
{
    return ToPossession(ItemType::consumable_item, tutorial.RequestItemId()) > 0;
}

bool IsViewableMenuGroup(const GachaMenuMenuGroup& group, const TutorialGachaInfo& tutorial)
{
    if (group.id != tutorial.MenuGroupId())
        return true;
    const auto finished = EntityRepository::GetOrNull<PlayerTutorialEntity>();
    const auto isFinished = [&](TutorialAfterSignupType type) {
        return finished &&
               std::ranges::find(finished->FinishedIdList(), ToInt(type)) != finished->FinishedIdList().end();
    };
    // The group goes only when both draws are finished and the item is used up; without a tutorial
    // entity neither counts as finished, so it stays listed.
    const bool isOver = isFinished(TutorialAfterSignupType::GachaFirst) &&
                        isFinished(TutorialAfterSignupType::GachaSecond) && !HasTutorialItem(tutorial);
    return !isOver;
}

} // namespace Orvel::Lottery
