/*
 * Shows the missions of one pickup schedule and claims them one at a time or all together. Setup
 * copies the pickup list from the shared PlayerMissionListEntity into cells and takes the banner
 * and the exchange or shop button from the schedule's table row. A claim does not update the list
 * itself: when the layer resumes, it requests its schedule's list again and runs Setup once more.
 * Setup therefore has to work on a repeated call as well as on the first one.
 */
#include "base/containers/collections.h"
#include "base/log.h"
#include "common/arguments/mission_campaign_properties.h"
#include "common/arguments/shop_top_properties.h"
#include "common/dialogs/items/item_dialog_utility.h"
#include "common/dialogs/rewards/claim_sender.h"
#include "common/widgets/buttons/common_push_button.h"
#include "engine/scene/component_registry.h"
#include "masterdata/resource_paths.h"
#include "masterdata/tables/player/missions.h"
#include "network/api_request_task.h"
#include "network/apis/rewards/mission.h"
#include "network/entities/player/home_entity.h"
#include "network/entities/rewards/player_mission_list_entity.h"
#include "network/entity_repository.h"
#include "town/mission/mission_cells.h"
#include "town/mission/mission_transition.h"
#include "town/mission/total_bonus_properties.h"
#include "ui/loaders/ui_texture_loader.h"
#include "ui/scroll/infinite_grid_scroll.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_layer.h"
#include "view/view_names.h"

namespace Orvel::MissionPickup {

using Mission::CellData;

class MissionCellPickup final : public Mission::MissionCellBase {
    std::optional<MissionCategory> Category() const override { return MissionCategory::pickup; }
};

/// The missions of one pickup schedule, with its banner, its end and the exchange or shop where its rewards are spent.
class TownMissionPickupLayer final : public ViewLayerOf<TownMissionPickupProperties> {
    void InitializeOnce() override;
    void OnLayerAppearOnce() override { Setup(); }
    void OnLayerResume() override;

    void Setup();
    void OnRewardReceiveRequest(MissionCategory category, std::vector<int> ids);
    void AllReceive();
    void OnClickTransitionButton(PickupMissionTransitionType type);
    // The list is shared with other views, so its content can change while this layer is covered.
    static PlayerMissionListEntity& Missions() { return *EntityRepository::Get<PlayerMissionListEntity>(); }

    Handle<CommonPushButton> closeButton, allReceiveButton, exchangeTransitionButton, shopTransitionButton;
    Handle<InfiniteGridScroll> gridScroll;
    Handle<UITextureLoader> banner;
    Handle<UILocalizationText> limitText;
    // These two keys are the title and body of the dialog shown after a claim.
    std::string updatedTitleLocalization;
    std::string updatedBodyLocalization;
    FIELDS(closeButton, allReceiveButton, exchangeTransitionButton, shopTransitionButton, gridScroll, banner, limitText,
           updatedTitleLocalization, updatedBodyLocalization)

    std::vector<CellData> missions;
    // Null before Setup and when the table has no row for the schedule id; OnClickTransitionButton
    // checks for that.
    Row<PickupMissionScheduleData> currentSchedule;
    ClaimSender claims;
};

void TownMissionPickupLayer::InitializeOnce()
{
    closeButton->OnClickUp().Subscribe(this, [this] { PopView(); });
    allReceiveButton->OnClickUp().Subscribe(this, [this] { AllReceive(); });
    exchangeTransitionButton->OnClickUp().Subscribe(
        this, [this] { OnClickTransitionButton(PickupMissionTransitionType::exchange); });
    shopTransitionButton->OnClickUp().Subscribe(this,
                                                [this] { OnClickTransitionButton(PickupMissionTransitionType::shop); });
    // Both stay hidden until Setup knows from the schedule which of them applies.
    exchangeTransitionButton->SetActive(false);
    shopTransitionButton->SetActive(false);

    gridScroll->Initialize();
    // A claim from a cell goes the same way as claim all, with a list of one id.
    Mission::HearMissionCells(
        *gridScroll, this, missions, [this](int id) { OnRewardReceiveRequest(MissionCategory::pickup, {id}); },
        [this](MissionTransitionType type, int optionId) {
            // The lookup can yield nothing to call, in which case the tap has no effect.
            if (const auto leave = Mission::MissionTransition::TransitionView(this, type, optionId))
                leave();
        });
}

// Fills the layer from the shared list, at first appearance and after each successful reload. If
// there is no pickup list, the grid is bound to an empty one, and the end time and the home badge
// are left as they are.
void TownMissionPickupLayer::Setup()
{
    const Ref<MissionListPickup> pickup = Missions().Pickup;
    missions = pickup ? Select(pickup->entities, Mission::CellDataMaker()) : std::vector<CellData>();
    Mission::SortMissions(missions);
    currentSchedule = Table<PickupMissionScheduleData>().FirstOrDefaultWithErrorLog(GetProperties()->ScheduleId);
    // Without a schedule row the banner is not loaded and neither button is shown. For an exchange
    // or a shop only its own button is switched on, as the other is still hidden from
    // InitializeOnce.
    if (currentSchedule) {
        banner->LoadRawAsset(ResourcePaths::Format(PathType::PickupMissionBanner, currentSchedule->BannerResourceId));
        switch (currentSchedule->TransitionType) {
        case PickupMissionTransitionType::none:
            exchangeTransitionButton->SetActive(false);
            shopTransitionButton->SetActive(false);
            break;
        case PickupMissionTransitionType::exchange: exchangeTransitionButton->SetActive(true); break;
        case PickupMissionTransitionType::shop: shopTransitionButton->SetActive(true); break;
        }
    }
    if (pickup)
        limitText->Set(pickup->EndAt);
    // Asks the shared list, as AllReceive does, so the button and the claim follow the same rule.
    allReceiveButton->SetInteractable(Missions().IsReceiveReward(MissionCategory::pickup));
    // The home badge is brought in line with the list just shown, if a HomeEntity exists.
    if (pickup)
        if (const auto home = EntityRepository::GetOrNull<HomeEntity>())
            home->OnUpdatePickUpMissionBadge(pickup);
    gridScroll->Bind<MissionCellPickup>(missions);
}

// Sends the claim and, on success, starts the reward dialogs, including items that were converted
// into others. The cells keep their old state until OnLayerResume has fetched the list again.
void TownMissionPickupLayer::OnRewardReceiveRequest(MissionCategory category, std::vector<int> ids)
{
    MissionReceiveRequest request;
    request.mission_category = ToInt(category);
    request.mission_ids = std::move(ids);
    claims.Send(std::move(request), &MissionReceiveRequest::mission_ids, this,
                [this](const Ref<MissionReceiveResponse>& response) {
                    ItemDialogUtility::StartGetFlow(response->updated_items, updatedTitleLocalization,
                                                    updatedBodyLocalization, response->converted_items);
                });
}

// The check is repeated although the button was set from it in Setup, because the shared list may
// have changed since then. With nothing to claim it logs and sends no request.
void TownMissionPickupLayer::AllReceive()
{
    if (!Missions().IsReceiveReward(MissionCategory::pickup)) {
        LogError("{0} has no mission to receive.", MissionCategory::pickup);
        return;
    }
    OnRewardReceiveRequest(MissionCategory::pickup, Missions().GetCanReceiveMissionIds(MissionCategory::pickup));
}

// Exchange and shop lead to the same view and differ only in the menu types they allow; the
// schedule's TransitionId chooses the menu selected first. Without a schedule there is no such id,
// so nothing opens.
void TownMissionPickupLayer::OnClickTransitionButton(PickupMissionTransitionType type)
{
    if (!currentSchedule || type == PickupMissionTransitionType::none)
        return;
    const auto shop = New<ShopTopProperties>();
    shop->SetFirstSelectMenuId(currentSchedule->TransitionId);
    if (type == PickupMissionTransitionType::exchange)
        shop->SetMenuTypes({ShopMenuType::exchange, ShopMenuType::exchange_prof_card});
    else
        shop->SetMenuTypes({ShopMenuType::shop});
    Director().Push(ViewNames::TownShopTop, shop);
}

// Whatever stood above may have claimed or counted its missions: its own exchange, a claim's dialogs, or even another
// pickup, which also leaves the shared list on its own schedule, and of which no resume "from" is told. Its own list is
// asked for again.
void TownMissionPickupLayer::OnLayerResume()
{
    MissionPickupListRequest request;
    request.schedule_id = GetProperties()->ScheduleId;
    // Setup waits for the response, so the previous cells stay visible until then, and also if the
    // request fails.
    QueueRequest(request, this, [this](const auto&) { Setup(); });
}

REGISTER_COMPONENT(MissionCellPickup);
REGISTER_COMPONENT(TownMissionPickupLayer);

} // namespace Orvel::MissionPickup
