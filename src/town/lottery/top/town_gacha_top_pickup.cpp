/*
 * Runs the part of the lottery top page that follows the selected pickup: refreshing widgets,
 * opening detail, lineup and campaign screens, and choosing another lineup group. The handlers
 * share selectDetailModel, whose PickUpListModel holds the current SelectPickUpModel, and the
 * screens they open get their ids through it. A chosen group takes one of two paths:
 * OnPickupSelect changes the list itself, or a rank-up lottery asks the server and
 * OnChangeLineupGroup takes in the answer. Both paths save the lineup, redraw the page, publish
 * ClosePickupSelectMessage and last clear the pickup-select flag that OpenPickupSelect sets.
 */
#include "town/lottery/top/town_gacha_top_layer.h"

#include "town/lottery/models/unit_campaign_links.h"

namespace Orvel::Lottery {

namespace {

/// The memoria that a pickup features, named by its own id or by its fragments'.
Row<MemoriaData> FeaturedMemoria(const PickUpModel& pickup)
{
    if (pickup.ItemType == ItemType::memoria)
        return Table<MemoriaData>().FirstOrDefaultWithErrorLog(pickup.ItemId);
    // A fragment's ItemId is not the memoria's own id, so the row is reached through MemoriaModel.
    // Without that model the result is null, and OnClickPickUpDetail then opens nothing.
    return pickup.MemoriaModel() ? pickup.MemoriaModel()->Memoria() : nullptr;
}

} // namespace

void TownGachaTopLayer::OnChangePickUpAvatar()
{
    if (!selectDetailModel)
        return;
    // Must come before the button updates: UpdateByPayment is passed no payments and reads them
    // again from its stored model.
    UpdatePaymentModels(true);
    buttonGroup->UpdateByPayment();
    couponButton->UpdateByPayment();
    const auto pickup = selectDetailModel->PickUpListModel->SelectPickUpModel;
    pointReward->ActiveUnavailablePointIcon(!(pickup && pickup->IsExistTreasureChest));
    const auto shown = BackgroundPickup();
    // With no pickup an empty list is still passed, so Setup runs in that case too.
    background->Setup(shown ? shown->BackgroundDisplays : std::vector<Ref<IGachaBackgroundDisplay>>{}, false);
    luckyBuffButton->Setup(selectDetailModel->LuckyBuffModel());
    // The grow-up button follows her too: left as it was, it would lead to the campaign of the member shown before.
    SetupGrowUpButton();
}

void TownGachaTopLayer::OnClickPickUpDetail()
{
    const auto pickup = selectDetailModel && selectDetailModel->PickUpListModel
                            ? selectDetailModel->PickUpListModel->SelectPickUpModel
                            : nullptr;
    if (!pickup)
        return;
    if (pickup->ItemType == ItemType::memoria || pickup->ItemType == ItemType::memoria_fragment) {
        const auto memoria = FeaturedMemoria(*pickup);
        if (!memoria)
            return;
        const auto detail = New<TownMemberMemoriaDetailProperties>();
        detail->SetMemoriaId(memoria->Id);
        detail->SetIsUnlock(IsOpen(*memoria));
        // The memoria is shown at the highest awakening its row allows, whatever count the player
        // has reached.
        detail->SetAwakeningCount(memoria->MaxAwakening());
        Director().Push(ViewNames::TownMemberMemoriaDetail, detail);
    } else if (pickup->ItemType == ItemType::avatar_fragment && pickup->AvatarModel()) {
        const auto avatar = pickup->AvatarModel();
        const auto detail = New<TownMemberSubUnitDetailProperties>();
        detail->SetSubUnitAvatarId(avatar->AvatarId);
        // A missing sub-unit avatar record counts as locked, and the check before && keeps it from
        // being dereferenced.
        detail->SetIsUnlock(avatar->SubUnitAvatar() && IsOpen(*avatar->SubUnitAvatar()));
        Director().Push(ViewNames::TownMemberSubUnitDetail, detail);
    }
}

void TownGachaTopLayer::OnClickLineupButton()
{
    // The conditional yields a temporary, because its other branch is nullptr; binding it to a
    // const reference keeps it alive to the end of the function.
    const auto& list = selectDetailModel ? selectDetailModel->PickUpListModel : nullptr;
    const auto pickup = list ? list->SelectPickUpModel : nullptr;
    if (!pickup)
        return;
    const auto lineup = New<TownGachaSubUnitMemoriaLineupDialogProperties>();
    lineup->SetSubUnitMemoriaIds(pickup->SubUnitMemoriaIds);
    lineup->SetPickupSubUnitMemoriaId(pickup->ItemId);
    lineup->SetGachaName(selectDetailModel->GachaName);
    Director().Push(ViewNames::TownGachaSubUnitMemoriaLineupDialog, lineup);
}

Row<UnitCampaignMissionMemberData> TownGachaTopLayer::GetMissionUnitCampaignMemberData() const
{
    const auto& list = selectDetailModel ? selectDetailModel->PickUpListModel : nullptr;
    const auto pickup = list ? list->SelectPickUpModel : nullptr;
    const auto avatar = pickup ? pickup->AvatarModel() : nullptr;
    if (!avatar)
        return nullptr;
    const auto subUnitAvatar = avatar->SubUnitAvatar();
    // A missing sub-unit record is passed as id 0. selectDetailModel needs no check here, since a
    // non-null avatar can only have been reached through it.
    return CampaignMemberFor(avatar->AvatarId, subUnitAvatar ? subUnitAvatar->WearableSubUnitId : 0,
                             selectDetailModel->MissionUnitCampaignLinkInfos);
}

std::optional<MissionUnitCampaignLinkInfo> TownGachaTopLayer::GetMissionUnitCampaignLinkInfo() const
{
    if (!selectDetailModel)
        return std::nullopt;
    // The member row may be null and is handed on as it is, so CampaignLinkFor has to accept a
    // null row.
    return CampaignLinkFor(GetMissionUnitCampaignMemberData(), selectDetailModel->MissionUnitCampaignLinkInfos);
}

void TownGachaTopLayer::SetupGrowUpButton()
{
    const auto link = GetMissionUnitCampaignLinkInfo();
    // A link that exists but is not enabled hides the button, yet its badge is still worked out
    // below. With no link there is no MenuId to look up, and the badge stays as it was.
    growUpButton->SetActive(link && link->IsEnabled);
    if (!link)
        return;
    // Rewards waiting in that campaign, as the home last said or as answers since have reported.
    const auto home = EntityRepository::GetOrNull<HomeEntity>();
    const bool isAchieved = home && home->UnitCampaignBadgeInfo &&
                            Contains(home->UnitCampaignBadgeInfo->achieved_schedule_ids, link->MenuId);
    const auto instant = EntityRepository::GetOrNull<PlayerInstantMissionEntity>();
    growUpBadge->SetActive(isAchieved || (instant && instant->IsUnitCampaignScheduleBadge(link->MenuId)));
}

void TownGachaTopLayer::OnClickGrowUp()
{
    // The term is checked at the press, not when the button was shown, so a campaign that closed
    // in between gives the message. A missing home entity is treated the same way.
    const auto home = EntityRepository::GetOrNull<HomeEntity>();
    if (!home || !home->IsOpenUnitCampaignMission())
        return ShowLocalizedToast(this, "TownUnitCampaignMissionLayer-OutOfTerm-Message");
    const auto row = GetMissionUnitCampaignMemberData();
    const auto campaign = New<TownMissionUnitCampaignProperties>();
    // Without a campaign member for the selected pickup the screen opens with schedule id 0.
    campaign->SetScheduleId(row ? row->ScheduleId : 0);
    // Its lottery button comes back here with that lottery's group.
    Director()
        .Push(ViewNames::TownMissionUnitCampaign, campaign)
        .OnResult(this, [this](const TownGachaTopProperties& back) { campaignMenuId = back.MenuId(); });
}

Ref<PickUpModel> TownGachaTopLayer::BackgroundPickup() const
{
    // An equipment set shows the first lottery's pickup behind all three.
    if (IsEquipmentSet()) {
        // Calling front() needs at least one detail model, so an equipment set must have its
        // models in the properties before this runs. It takes the default of the selected detail,
        // not the list's SelectPickUpModel.
        const auto& first = GetProperties()->DetailModels().front()->PickUpListModel;
        return first && first->SelectPickUpDetail ? first->SelectPickUpDetail->DefaultSelectModel() : nullptr;
    }
    const auto& list = selectDetailModel ? selectDetailModel->PickUpListModel : nullptr;
    return list ? list->SelectPickUpModel : nullptr;
}

void TownGachaTopLayer::OpenPickupSelect(bool isTouchClose, bool isSelected)
{
    const auto& list = selectDetailModel ? selectDetailModel->PickUpListModel : nullptr;
    if (!list)
        return;
    GachaPickupSelectBase* panel = PickupSelectPanel();
    if (!list || !panel)
        return;
    // Hidden only once a panel is known to exist; for a sub-unit memoria lottery the function has
    // already returned and the page stays visible.
    detailRoot->SetActive(false);
    // Set before Setup, and on the memoria panel whichever panel is about to open.
    pickupSelectMemoria->ResumeSelectLineupGroupId = GetProperties()->MemoriaCarouselId();
    panel->Setup(SelectMenuGroup(), list->PickUpDetails, list->SelectPickUpDetail, isTouchClose, isSelected);
    panel->PlayAnimation();
    GetProperties()->SetIsGachaValidState(true);
    GetProperties()->SetIsPickupSelect(true);
}

void TownGachaTopLayer::OnPickupSelect(int lineupGroupId)
{
    if (!selectDetailModel || !selectDetailModel->PickUpListModel)
        return;
    auto& list = *selectDetailModel->PickUpListModel;
    // Only a real change of group goes to the server. With group 12 selected, choosing 12 again
    // skips the request and takes the local path below, which still saves and closes the panel.
    if (selectDetailModel->GachaType == GachaType::rankup_gacha && list.SelectPickUpDetail &&
        list.SelectPickUpDetail->LineupGroupId != lineupGroupId) {
        GachaRankupGachaChangeLineupGroupRequest request;
        request.menu_item_id = selectDetailModel->MenuItemId;
        request.to_lineup_group_id = lineupGroupId;
        // Captured when the request is sent, because the page may show another menu by the time
        // the answer arrives; OnChangeLineupGroup compares the two.
        const int menuId = GetProperties()->MenuId();
        QueueRequest(
            std::move(request), this,
            [this, menuId](const Ref<GachaRankupGachaChangeLineupGroupResponse>& response) {
                // ToDetailModels is given a detail response, so the list from this answer is
                // wrapped in one.
                GachaRankupGachaDetailResponse pages;
                pages.gacha_list = response->gacha_list;
                OnChangeLineupGroup(menuId, ToDetailModels(pages));
            },
            [this](const Row<ErrorData>& error) { OnErrorResponse(error); });
        return;
    }
    // The list has to switch first: the group and lineup id saved below are read back from its new
    // selection. Either is saved as 0 when nothing is selected.
    list.ChangeDefaultPickupByLineupGroupId(lineupGroupId);
    const int group = list.SelectPickUpDetail ? list.SelectPickUpDetail->LineupGroupId : 0;
    ComponentLocator::Get<GachaSaveManager>()->SaveLineup(
        GetProperties()->MenuId(), selectDetailModel->MenuItemId, group,
        list.SelectPickUpModel ? list.SelectPickUpModel->LineupId : 0);
    ShowDetail(true, true);
    TownBroker::PublishIfInTown(ClosePickupSelectMessage{group});
    GetProperties()->SetIsPickupSelect(false);
}

void TownGachaTopLayer::OnChangeLineupGroup(int menuId, std::vector<Ref<DetailModelBase>> models)
{
    // Cached before the check below, so an answer for a menu the player has left still reaches the
    // cache while the visible page is not touched.
    CacheDetailModels(menuId, models, true);
    if (GetProperties()->MenuId() != menuId || models.empty() || !models.front()->PickUpListModel)
        return;
    GetProperties()->SetSelectDetailMenuItemId(0);
    GetProperties()->SetDetailModels(models);
    // The lineup is saved from the first model of the answer rather than from selectDetailModel,
    // which this function does not replace itself.
    const DetailModelBase& first = *models.front();
    const auto& list = *first.PickUpListModel;
    const int group = list.SelectPickUpDetail ? list.SelectPickUpDetail->LineupGroupId : 0;
    ComponentLocator::Get<GachaSaveManager>()->SaveLineup(
        menuId, first.MenuItemId, group, list.SelectPickUpModel ? list.SelectPickUpModel->LineupId : 0);
    TownBroker::PublishIfInTown(ClosePickupSelectMessage{group});
    ShowDetail();
    GetProperties()->SetIsPickupSelect(false);
}

// Picks the panel by the lottery's pickup type; the result can be null, so callers must check it.
GachaPickupSelectBase* TownGachaTopLayer::PickupSelectPanel() const
{
    switch (PickupType()) {
    case GachaPickupType::member: return pickupSelectMember.Get();
    case GachaPickupType::memoria: return pickupSelectMemoria.Get();
    // A sub-unit memoria lottery shows its whole lineup in a dialog of its own.
    case GachaPickupType::sub_unit_memoria: return nullptr;
    default: return pickupSelectItem.Get();
    }
}

} // namespace Orvel::Lottery
