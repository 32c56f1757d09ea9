/*
 * Shows a member's profile above the list of their missions and sends claims for achieved ones.
 * The layer looks up the player's own entry for the member, which may be null, and both setup
 * methods depend on it. A cell tap and the bulk button end in the same claim method, with one id
 * or with all achieved ids. The answer marks the missions as received, then either rebuilds the
 * list or opens the item flow. A unit update while the dialog is active repeats the lookup and
 * both setups.
 */
#include "base/containers/collections.h"
#include "common/arguments/member_detail_properties.h"
#include "common/dialogs/items/item_dialog_utility.h"
#include "common/dialogs/rewards/claim_sender.h"
#include "common/notices/open_unit_avatar.h"
#include "common/profile/member_profile.h"
#include "common/widgets/dialogs/dialog_frame.h"
#include "core/objects/component_locator.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "masterdata/units/avatar.h"
#include "messages/unit_messages.h"
#include "network/api_request_task.h"
#include "network/apis/units/unit_growth.h"
#include "network/entities/player/player_entity.h"
#include "network/entities/rewards/mission_entities.h"
#include "network/entities/units/player_unit_entity.h"
#include "network/entity_repository.h"
#include "town/member/mission/member_mission_cell.h"
#include "town/member/mission/member_mission_model.h"
#include "ui/scroll/infinite_grid_scroll.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_layer.h"

namespace Orvel {
namespace {

/// Lists one member's growth missions and claims the achieved ones, one by one or all at once.
class TownMemberMissionDialogLayer final : public ViewLayerOf<TownMemberMissionDialogProperties> {
    void InitializeOnce() override;
    void OnLayerAppearOnce() override { SetupUnit(); }
    void OnLayerAppear() override { SetupMissionList(); }
    void OnFinishEnterAnimation() override { dialog->Open(); }
    void OnFinishResumeAnimationFrom(const std::string&, const Ref<Properties>&) override { PauseUnveiling(); }

    // Called at first set-up and again after a return from another view, so the flag is set once
    // more if it was cleared in between.
    static void PauseUnveiling() { ComponentLocator::Get<OpenUnitAvatar>()->IsPause = true; }
    void SetupUnit();
    void SetupMissionList();
    void OnClickBulkReceive() { OnMissionReceived(achievedMissionIds); }
    void OnMissionReceived(std::vector<int> missionIds);

    std::string updatedTitleLocalization = "TownMemberMissionDialogLayer-ReceivedTitle";
    std::string updatedBodyLocalization = "TownMemberMissionDialogLayer-ReceivedBody";
    Handle<CommonUniqueDialog> dialog;
    Handle<CommonMemberProfile> memberProfile;
    Handle<UILocalizationText> totalBattlePointText;
    Handle<UILocalizationText> starLevelText;
    std::string notJoinedKey = "TownMemberMissionDialogLayer-NotJoined";
    std::string totalBattlePointFormatKey = "TownMemberMissionDialogLayer-TotalPower";
    Handle<InfiniteGridScroll> gridScroll;
    FIELDS(updatedTitleLocalization, updatedBodyLocalization, dialog, memberProfile, totalBattlePointText,
           starLevelText, notJoinedKey, totalBattlePointFormatKey, gridScroll)

    std::vector<MemberMissionModel> models;
    // Derived from models and replaced along with them, so the bulk button claims what the list
    // last showed.
    std::vector<int> achievedMissionIds;
    // Null while the player doesn't own the member; SetupUnit and the models' IsSubUnitOpen both
    // follow from that.
    Ref<UnitPlayerSubUnit> playerSubUnit;
    ClaimSender claims;
};

void TownMemberMissionDialogLayer::InitializeOnce()
{
    const int unitId = GetProperties()->UnitId();
    playerSubUnit = EntityRepository::Get<PlayerUnitEntity>()->GetSubUnitOrNull(unitId);
    Broker::Receive<UpdatedUnitMessage>().Subscribe(this, [this, unitId] {
        if (!IsActiveInHierarchy())
            return;
        // Must come before the two setups, which read the field: if the member has just joined,
        // this is what turns the not-joined display into the owned one.
        playerSubUnit = EntityRepository::Get<PlayerUnitEntity>()->GetSubUnitOrNull(unitId);
        SetupUnit();
        SetupMissionList();
    });
    dialog->OnClosed().Subscribe(this, [this] { PopOwnView(); });
    dialog->OnClickButton().Subscribe(this, [this](ButtonType type) {
        if (type == ButtonType::Normal1)
            OnClickBulkReceive();
    });
    gridScroll->Initialize();
    gridScroll->OnCellTapped().Subscribe(this, [this](int index) {
        // The index counts in the order of the models last bound to the grid, so index 2 claims
        // models[2]. Taps on rows with nothing to claim are ignored.
        if (const MemberMissionModel& model = At(models, index); model.IsBadge)
            OnMissionReceived({model.Mission->Id});
    });
    PauseUnveiling();
}

void TownMemberMissionDialogLayer::SetupUnit()
{
    if (playerSubUnit) {
        memberProfile->Setup(*playerSubUnit);
        // The same text also serves members who haven't joined, so each branch sets its key.
        // Without this, a member who joins while the dialog is open would keep the not-joined
        // wording.
        totalBattlePointText->SetLocalizationKey(totalBattlePointFormatKey);
        totalBattlePointText->Set(playerSubUnit->character->total_battle_point);
        starLevelText->Set(playerSubUnit->character->star_level);
        return;
    }
    const int unitId = GetProperties()->UnitId();
    // Without an own entry there is no current avatar to show, so the first avatar row that this
    // member can wear stands in, with the player's rank. If there is no such row, the profile is
    // left as it is.
    const auto avatar = Table<SubUnitAvatarData>().FirstWhere(&SubUnitAvatarData::WearableSubUnitId, unitId);
    if (avatar)
        memberProfile->Setup(avatar, EntityRepository::Get<PlayerEntity>()->Player->rank);
    totalBattlePointText->SetLocalizationKey(notJoinedKey);
    starLevelText->Set(0);
}

void TownMemberMissionDialogLayer::SetupMissionList()
{
    // Comes first, because the achieved ids, the bulk button's state and the grid are all taken
    // from the new models.
    models = MemberMission::BuildModels(GetProperties()->UnitId(), static_cast<bool>(playerSubUnit));
    achievedMissionIds = MemberMission::AchievedMissionIds(models);
    if (const auto button = dialog->GetCommonDialogButton(ButtonType::Normal1))
        button->SetInteractable(!achievedMissionIds.empty());
    gridScroll->Bind<MemberMissionCell>(models);
    gridScroll->Refresh();
}

// Takes the ids by value, and the answer's handler keeps its own copy: achievedMissionIds may be
// rebuilt before the answer arrives.
void TownMemberMissionDialogLayer::OnMissionReceived(std::vector<int> missionIds)
{
    SubUnitMissionReceiveRequest request;
    request.sub_unit_mission_ids = missionIds;
    claims.Send(std::move(request), &SubUnitMissionReceiveRequest::sub_unit_mission_ids, this,
                [this, missionIds](const Ref<SubUnitMissionReceiveResponse>& response) {
                    EntityRepository::Get<PlayerSubUnitMissionEntity>()->UpdateReceivedMission(missionIds);
                    // With no items there is no item flow to open, so the list is rebuilt at once.
                    // Otherwise the rebuild is left to OnLayerAppear or the unit update message.
                    if (response->updated_items.empty())
                        return SetupMissionList();
                    ItemDialogUtility::StartGetFlow(response->updated_items, updatedTitleLocalization,
                                                    updatedBodyLocalization, response->converted_items);
                });
}

} // namespace

REGISTER_COMPONENT(TownMemberMissionDialogLayer);

} // namespace Orvel
