/*
 * Shows the open campaigns as banners with the missions of the selected one, and claims their
 * rewards. The layer requests the list, sorts it, settles on a campaign and gets its detail, from
 * the server or from the copies it holds by schedule id. Cells report taps as named actions with a
 * row index; the detail component resolves the index to a goal and publishes a stream, on which
 * the layer acts. Rows take their progress from the shared `PlayerMissionListEntity`, so it has to
 * hold the campaign's missions before the detail is set up. Coming back from most other views
 * starts the list request again.
 */
#include "base/containers/collections.h"
#include "base/log.h"
#include "common/arguments/mission_campaign_properties.h"
#include "common/dialogs/items/item_dialog_utility.h"
#include "common/dialogs/rewards/claim_sender.h"
#include "common/thumbnails/avatar_thumbnails.h"
#include "common/thumbnails/item_thumbnails.h"
#include "common/thumbnails/marks.h"
#include "common/toast/toast.h"
#include "common/widgets/buttons/common_push_button.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/graphics/canvas.h"
#include "engine/ui/tween_animation.h"
#include "masterdata/resource_paths.h"
#include "masterdata/tables/player/missions.h"
#include "masterdata/units/avatar.h"
#include "masterdata/units/unit.h"
#include "network/api_request_task.h"
#include "network/apis/rewards/mission.h"
#include "network/entities/player/home_entity.h"
#include "network/entities/rewards/mission_entities.h"
#include "network/entities/rewards/player_mission_list_entity.h"
#include "network/entity_repository.h"
#include "town/lottery/gacha_properties.h"
#include "town/mission/mission_cells.h"
#include "town/mission/mission_transition.h"
#include "town/mission/total_bonus_properties.h"
#include "ui/effects/color_amount.h"
#include "ui/loaders/ui_texture_loader.h"
#include "ui/scroll/infinite_grid_scroll.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_layer.h"
#include "view/view_names.h"

#include <map>

namespace Orvel::MissionUnitCampaign {

namespace {

// Looked up afresh at each use and dereferenced at once, so the entity has to be in the repository
// before anything here runs.
PlayerMissionListEntity& Missions()
{
    return *EntityRepository::Get<PlayerMissionListEntity>();
}

/// The names under which a goal's row reports the lists of its avatars' rewards.
constexpr std::string_view SingleRewardsAction = "single rewards";
constexpr std::string_view FirstRewardsAction = "first rewards";
constexpr std::string_view SecondRewardsAction = "second rewards";

/// A goal's missions, one for each featured avatar, in the order of the avatars.
Rows<UnitCampaignMissionData> GoalMissions(int groupId)
{
    // Sorting by avatar id gives the positions their meaning: with avatars 30 and 12, index 0 is
    // the mission of 12 and index 1 that of 30. `MissionUnitCampaignDetail::Setup` sorts the
    // target avatars the same way, so that reward blocks and pictures line up.
    return OrderBy(Missions().GetUnitCampaignMissionDataByGroupId(groupId), [](const auto& m) { return m->AvatarId; });
}

/// The mission whose rewards a row's block shows: the single avatar's, or the first or second of two. None where the
/// block is empty.
Row<UnitCampaignMissionData> BlockMission(const Rows<UnitCampaignMissionData>& missions, std::string_view block)
{
    if (missions.empty())
        return {};
    // A goal with a single mission leaves the first block empty and puts that mission in the
    // second. With two, the first block takes index 0 and the second index 1.
    if (block == FirstRewardsAction)
        return missions.size() >= 2 ? missions[0] : Row<UnitCampaignMissionData>();
    if (block == SecondRewardsAction)
        return missions.size() >= 2 ? missions[1] : missions[0];
    return missions[0];
}

} // namespace

/// One campaign's banner, counting down to its end.
class MissionUnitCampaignBannerCell final : public InfiniteGridCell {
public:
    void OnWake() override
    {
        // A tap on the banner already selected is dropped, which spares a reload of the detail.
        // The null check covers a tap before the first `Setup`.
        button->OnClickUp().Subscribe(this, [this] {
            if (campaign && !isSelected)
                ReportTap();
        });
    }

    void Setup(const Ref<MissionListOpenedUnitCampaign>& model, int selectedId)
    {
        campaign = model;
        const Row<UnitCampaignMissionScheduleData> schedule = campaign->Schedule();
        // The schedule's own banner wins. If its resource id is 0, or there is no schedule, the
        // lottery's menu group id picks the picture: 0 with group 41 loads banner 41.
        const int resourceId =
            schedule && schedule->BannerResourceId != 0 ? schedule->BannerResourceId : campaign->gacha_menu_group_id;
        const std::string path = ResourcePaths::Format(PathType::GachaBanner, resourceId);
        // Choosing a campaign refreshes the whole grid just to move the mark, so the picture is
        // loaded again only when its path differs.
        if (path != bannerPath) {
            bannerPath = path;
            image->LoadRawAsset(path);
        }
        remainingText->Set(campaign->EndAt);
        badgeObject->SetActive(campaign->is_show_badge);
        isSelected = campaign->schedule_id == selectedId;
        selectedObject->SetActive(isSelected);
    }

private:
    Handle<UITextureLoader> image;
    Handle<UILocalizationText> remainingText;
    Handle<CommonPushButton> button;
    Handle<EngineObject> badgeObject;
    Handle<EngineObject> selectedObject;
    FIELDS(image, remainingText, button, badgeObject, selectedObject)

    Ref<MissionListOpenedUnitCampaign> campaign;
    // Path of the picture last asked for; empty until the first `Setup`.
    std::string bannerPath;
    // Written by `Setup` and read by the tap handler, so it is as fresh as the last binding of the
    // cell.
    bool isSelected = false;
};

/// The open campaigns, the selected one marked.
class MissionUnitCampaignBanners final : public Component {
public:
    void OnWake() override
    {
        grid->OnCellTapped().Subscribe(this, [this](int index) {
            if (index < 0 || index >= Count(campaigns))
                return;
            // The id has to change before `Refresh`, because the binding function passes
            // `selectedId` to the cells to decide which one is marked. Listeners hear of the
            // choice last.
            selectedId = campaigns[static_cast<size_t>(index)]->schedule_id;
            grid->Refresh();
            selected.Publish(selectedId);
        });
        grid->Initialize();
    }

    /// The schedule of each campaign that the player chooses.
    Stream<int> OnSelected() const { return selected; }

    void Setup(std::vector<Ref<MissionListOpenedUnitCampaign>> shown, int chosen)
    {
        // Kept as a member because later taps index into it; the grid's rows and this list have to
        // stay in the same order.
        campaigns = std::move(shown);
        selectedId = chosen;
        grid->Bind<MissionUnitCampaignBannerCell>(
            campaigns, [this](MissionUnitCampaignBannerCell& cell, const Ref<MissionListOpenedUnitCampaign>& campaign) {
                cell.Setup(campaign, selectedId);
            });
        const int index =
            IndexOf(Select(campaigns, [](const auto& campaign) { return campaign->schedule_id; }), chosen);
        // A negative index, for a campaign that is not in the list, becomes 0, so the grid goes to
        // the first banner.
        grid->ScrollToViewIndex(std::max(index, 0), true);
    }

private:
    Handle<InfiniteGridScroll> grid;
    FIELDS(grid)

    std::vector<Ref<MissionListOpenedUnitCampaign>> campaigns;
    int selectedId = 0;
    Subject<int> selected;
};

/// The rewards of one avatar's mission in a row, stamped once claimed.
class MissionUnitCampaignRewards final : public Component {
public:
    void OnWake() override
    {
        // An empty block ignores the tap, so no empty reward list is opened.
        confirmButton->OnClickUp().Subscribe(this, [this] {
            if (!rewards.empty())
                listed.Publish();
        });
    }

    /// Its rewards are to be listed.
    Stream<> OnList() const { return listed; }

    void Setup(Rows<MissionRewardData> shown, bool received)
    {
        rewards = std::move(shown);
        // Undoes the `SetActive(false)` that the row applies to its blocks before filling them. A
        // block without rewards is shown as well, with its blank object in place of thumbnails.
        SetActive(true);
        blankObject->SetActive(rewards.empty());
        // The loop runs over the thumbnails, not the rewards. With three thumbnails and two
        // rewards, the third is hidden; with four rewards, the fourth has no picture in the row
        // but still appears in the list that the confirm button opens.
        for (size_t i = 0; i < thumbnails.size(); ++i) {
            const bool isShown = i < rewards.size();
            thumbnails[i]->SetActive(isShown);
            if (isShown) {
                thumbnails[i]->Setup(rewards[i]->ItemType, rewards[i]->ItemId, rewards[i]->Quantity);
                thumbnails[i]->SetEnableOverlay(received);
            }
        }
        for (const auto& stamp : getStamps)
            stamp->SetActive(received);
    }

private:
    std::vector<Handle<CommonItemTypeThumbnail>> thumbnails;
    std::vector<Handle<EngineObject>> getStamps;
    Handle<CommonPushButton> confirmButton;
    Handle<EngineObject> blankObject;
    FIELDS(thumbnails, getStamps, confirmButton, blankObject)

    Rows<MissionRewardData> rewards;
    Subject<> listed;
};

/// One goal of the campaign, with each featured avatar's own mission and rewards.
class MissionUnitCampaignMissionCell final : public InfiniteGridCell {
public:
    void OnWake() override
    {
        // With no unlocked mission for this goal there is nothing to go and do, so the player gets
        // a toast. The check reads `unlockEntities` at the time of the tap, as the last `Setup`
        // left it.
        progressButton->OnClickUp().Subscribe(this, [this] {
            if (unlockEntities.empty())
                return ShowLocalizedToast(this, notHaveLocalizationKey);
            ReportAction(Mission::GoAction);
        });
        acceptButton->OnClickUp().Subscribe(this, [this] { ReportAction(Mission::ClaimAction); });
        // Each block reports under its own name, by which the detail component later finds the
        // mission again through `BlockMission`.
        singleAvatarRewards->OnList().Subscribe(this, [this] { ReportAction(SingleRewardsAction); });
        firstAvatarRewards->OnList().Subscribe(this, [this] { ReportAction(FirstRewardsAction); });
        secondAvatarRewards->OnList().Subscribe(this, [this] { ReportAction(SecondRewardsAction); });
    }

    // Fills the row from two sources: the master tables give the goal's title, threshold and
    // rewards, and the player's entity gives what is unlocked, achieved and received. Cells are
    // bound again for other goals, so what an earlier goal left visible has to be set anew.
    void Setup(int groupId, bool isSingle)
    {
        const Row<UnitCampaignMissionGroupData> group =
            Table<UnitCampaignMissionGroupData>().FirstOrDefaultWithErrorLog(groupId);
        const Rows<UnitCampaignMissionData> missions = GoalMissions(groupId);

        titleText->SetDirectText(group ? group->Title : std::string());
        const MissionTransitionType transitionType = group ? group->TransitionType : MissionTransitionType::none;
        unlockEntities = Missions().GetUnitCampaignMissionListEntity(groupId);

        const int threshold = group ? group->AchievedCount : 0;
        // The first mission's count stands for the whole goal, whichever avatar it belongs to.
        // Without missions it is 0.
        const int achieved = missions.empty() ? 0 : Missions().GetUnitCampaignMissionAchievedCount(missions[0]->Id);
        // The count is capped at the threshold: 14 achieved out of 10 reads as 10 of 10.
        if (achievementRateText)
            achievementRateText->Format(std::min(threshold, achieved), threshold);

        const bool receivable = PlayerMissionListEntity::IsReceiveReward(unlockEntities);
        // The check for an empty list is needed because `All` holds for an empty list, which would
        // mark a goal with nothing unlocked as received.
        const bool allReceived =
            !unlockEntities.empty() && All(unlockEntities, [](const auto& entity) { return entity->is_received; });
        acceptButton->SetActive(receivable);
        badgeObject->SetActive(receivable);
        // Hidden only while the goal is unreceived, has nothing to claim and leads nowhere. Once
        // all is received it stays visible but disabled, carrying the received label.
        progressButton->SetActive(allReceived || receivable || transitionType != MissionTransitionType::none);
        progressButton->SetInteractable(!allReceived);
        // Changes the colour without disabling the button, so that a tap still reaches the toast
        // set up in `OnWake`.
        if (unlockEntities.empty())
            progressButton->SetColor(false);
        progressButtonText->SetLocalizationKey(allReceived ? receivedKey : challengeButtonKey);
        // Received takes precedence over achieved, and achieved over in progress. An empty
        // `achievementKey` makes a claimable goal show the in-progress text.
        if (allReceived)
            progressText->SetLocalizationKey(receivedKey);
        else if (receivable && !achievementKey.empty())
            progressText->SetLocalizationKey(achievementKey);
        else
            progressText->SetLocalizationKey(challengeTextKey);

        // Blocks start hidden and `show` brings back those the layout uses. A goal without
        // missions returns below with all three still hidden.
        singleAvatarRewards->SetActive(false);
        firstAvatarRewards->SetActive(false);
        secondAvatarRewards->SetActive(false);
        const auto show = [&](MissionUnitCampaignRewards& block, std::string_view name) {
            const Row<UnitCampaignMissionData> mission = BlockMission(missions, name);
            // A block with no mission is set up empty rather than left hidden, so in a row for two
            // avatars its place shows as blank.
            if (!mission)
                return block.Setup({}, false);
            // Each block is stamped by its own mission, so one avatar's rewards can be received
            // while the other's are not. A mission with no unlocked entity counts as not received.
            const auto entity =
                FirstOrDefault(unlockEntities, [&](const auto& e) { return e->mission_id == mission->Id; });
            block.Setup(PlayerMissionListEntity::GetRewards(mission->RewardGroupId), entity && entity->is_received);
        };
        if (missions.empty())
            return;
        if (isSingle)
            return show(*singleAvatarRewards, SingleRewardsAction);
        show(*firstAvatarRewards, FirstRewardsAction);
        show(*secondAvatarRewards, SecondRewardsAction);
    }

private:
    Handle<UILocalizationText> titleText;
    OptionalHandle<UILocalizationText> achievementRateText;
    Handle<UILocalizationText> progressText;
    Handle<UILocalizationText> progressButtonText;
    Handle<CommonPushButton> progressButton;
    Handle<CommonPushButton> acceptButton;
    Handle<EngineObject> badgeObject;
    Handle<MissionUnitCampaignRewards> singleAvatarRewards, firstAvatarRewards, secondAvatarRewards;
    std::string challengeButtonKey = "MissionCell-Challenge";
    std::string challengeTextKey = "MissionCell-InProgress";
    std::string achievementKey = "MissionCell-Achieved";
    std::string receivedKey = "MissionCell-Received";
    std::string notHaveLocalizationKey = "TownUnitCampaignMissionLayer-NotHave-Message";
    FIELDS(titleText, achievementRateText, progressText, progressButtonText, progressButton, acceptButton, badgeObject,
           singleAvatarRewards, firstAvatarRewards, secondAvatarRewards, challengeButtonKey, challengeTextKey,
           achievementKey, receivedKey, notHaveLocalizationKey)

    PlayerMissionListEntity::Missions unlockEntities;
};

/// One featured avatar: its picture, title and, when the player lacks it, a lock.
class MissionUnitCampaignAvatarInfo final : public Component {
public:
    void Setup(bool active, int avatarId, bool locked)
    {
        // `Setup(false, 0, false)` hides the whole info, which is how the detail component clears
        // it. A lock alone keeps it visible, without picture or title.
        SetActive(active || locked);
        thumbnailParent->SetActive(active);
        titleText->SetActive(active);
        lockObject->SetActive(locked);
        // Returns before the lookup, since the id of an inactive info may be 0 and a failed lookup
        // writes an error to the log.
        if (!active)
            return;
        const Row<SubUnitAvatarData> avatar = Table<SubUnitAvatarData>().FirstOrDefaultWithErrorLog(avatarId);
        if (!avatar)
            return;
        const Row<SubUnitData> unit = avatar->WearableUnit();
        thumbnail->Setup(avatarId, unit ? unit->UnitType : UnitType{}, false, true);
        titleText->SetDirectText(avatar->Title);
        locked ? colorAmount->SetAmount() : colorAmount->SetAmount(1);
    }

private:
    Handle<EngineObject> thumbnailParent;
    Handle<ColorAmount> colorAmount;
    Handle<AvatarThumbnail> thumbnail;
    Handle<UILocalizationText> titleText;
    Handle<EngineObject> lockObject;
    FIELDS(thumbnailParent, colorAmount, thumbnail, titleText, lockObject)
};

/// The selected campaign: its avatars, end, lottery and the rows of its goals.
class MissionUnitCampaignDetail final : public Component {
public:
    // Set by the layer before its first list request, because `Setup` reads it to colour the
    // lottery button.
    bool IsShowingGachaResult = false;

    void OnWake() override
    {
        receiveAllButton->OnClickUp().Subscribe(this, [this] { claimedAll.Publish(); });
        gachaButton->OnClickUp().Subscribe(this, [this] { toLottery.Publish(); });
        missionGrid->Initialize();
        // `GroupAt` gives 0 for an index outside the rows, and nothing is claimed then. The ids
        // are gathered from the entity at the time of the tap and cover what can be received for
        // the whole goal, which may be both avatars' missions.
        missionGrid->OnCellAction(Mission::ClaimAction).Subscribe(this, [this](int index) {
            if (const int group = GroupAt(index))
                claimed.Publish(PlayerMissionListEntity::GetCanReceiveMissionIds(
                    Missions().GetUnitCampaignMissionListEntity(group)));
        });
        missionGrid->OnCellAction(Mission::GoAction).Subscribe(this, [this](int index) {
            const Row<UnitCampaignMissionGroupData> group =
                Table<UnitCampaignMissionGroupData>().FirstOrDefault(GroupAt(index));
            if (!group)
                return went.Publish(Mission::MissionGo{});
            // A mission that leads to the member screen shows the campaign's own unit, not the
            // option of its row. For other destinations the option is passed on unchanged.
            went.Publish(Mission::MissionGo{
                group->TransitionType,
                group->TransitionType == MissionTransitionType::member ? unitId : group->TransitionOptionId});
        });
        // Capturing `block` by value is enough: the names are constants over string literals, so
        // the view stays valid for as long as the subscription.
        for (const std::string_view block : {SingleRewardsAction, FirstRewardsAction, SecondRewardsAction})
            missionGrid->OnCellAction(block).Subscribe(this, [this, block](int index) {
                // The mission is worked out again from row and block, by the same function that
                // filled the cell, so the list matches what the row shows.
                if (const auto mission = BlockMission(GoalMissions(GroupAt(index)), block))
                    if (auto rewards = PlayerMissionListEntity::GetRewards(mission->RewardGroupId); !rewards.empty())
                        rewardsListed.Publish(std::move(rewards));
            });
    }

    /// The ids of a goal's missions to claim.
    Stream<std::vector<int>> OnClaim() const { return claimed; }
    Stream<> OnClaimAll() const { return claimedAll; }
    Stream<Mission::MissionGo> OnGo() const { return went; }
    Stream<Rows<MissionRewardData>> OnRewardList() const { return rewardsListed; }
    Stream<> OnLottery() const { return toLottery; }

    // Called before a campaign is loaded. `Setup` then finds an alpha other than 1 and plays the
    // fade.
    void ResetAlpha() { canvasGroup->SetAlpha(0); }

    // Shows one campaign and rebuilds its rows. It can run repeatedly on the same component, so
    // whatever depends on the number of avatars is cleared or written again.
    void Setup(const MissionListUnitCampaign& campaign)
    {
        firstInfo->Setup(false, 0, false);
        secondInfo->Setup(false, 0, false);
        singleInfo->Setup(false, 0, false);

        // Name, unit type and `unitId` come from the first target avatar in the order of the
        // campaign's data, before the sorting further down. Without a target the name is empty and
        // `unitId` is 0.
        const Row<SubUnitAvatarData> avatar =
            campaign.target_avatar_ids.empty()
                ? Row<SubUnitAvatarData>()
                : Table<SubUnitAvatarData>().FirstOrDefaultWithErrorLog(campaign.target_avatar_ids[0]);
        const Row<SubUnitData> unit = avatar ? avatar->WearableUnit() : Row<SubUnitData>();
        avatarName->SetDirectText(avatar ? avatar->Name : std::string());
        unitId = avatar ? avatar->WearableSubUnitId : 0;
        if (unit)
            unitTypeIcon->Setup(unit->UnitType);

        // Asks about the whole category and not this campaign alone, the same test that
        // `AllReceive` makes before it sends.
        receiveAllButton->SetInteractable(Missions().IsReceiveReward(MissionCategory::unit_campaign));
        // Only the colour changes. The button can still be tapped, and `OnClickGacha` then tells
        // the player by toast why the lottery does not open.
        gachaButton->SetColor(!IsShowingGachaResult && campaign.is_open_gacha);
        periodText->Set(campaign.EndAt);

        // Turns an avatar's missions into goal ids ordered by the missions' sort order. Missions
        // with order 20 in goal 5 and order 10 in goal 8 give 8, 5. A mission without a row in the
        // table is left out.
        const auto groupIdsOf = [](const MissionListAvatarGroup& group) {
            std::vector<std::pair<int, int>> orders;
            for (const auto& entity : group.entities)
                if (const auto row = Table<UnitCampaignMissionData>().FirstOrDefault(entity->mission_id))
                    orders.emplace_back(row->GetSortOrder(), row->MissionGroupId);
            return Select(OrderBy(orders, [](const auto& order) { return order.first; }),
                          [](const auto& order) { return order.second; });
        };
        const auto& groups = campaign.avatar_groups;
        // Decided by the number of avatar groups, not of target ids. No group at all counts as
        // single too.
        isSingle = groups.size() < 2;
        if (!isSingle) {
            // A sorted copy, so that the lower id becomes first and the higher second: targets 30
            // and 12 give 12 and 30. This matches the order of `GoalMissions`.
            std::vector<int> ids = campaign.target_avatar_ids;
            std::ranges::sort(ids);
            const auto groupOf = [&](int avatarId) {
                // An avatar without a group of its own falls back to the front group, which exists
                // because there are at least two here.
                const auto found = FirstOrDefault(groups, [&](const auto& g) { return g->avatar_id == avatarId; });
                return found ? found : groups.front();
            };
            const auto first = groupOf(ids.empty() ? 0 : ids.front());
            const auto second = groupOf(ids.empty() ? 0 : ids.back());
            // The goals are listed from the second avatar's group alone. Each row then finds both
            // avatars' missions by goal id, so adding the first group's goals would repeat the
            // shared ones.
            groupIds = groupIdsOf(*second);
            firstInfo->Setup(true, first->avatar_id, first->is_locked);
            secondInfo->Setup(true, second->avatar_id, second->is_locked);
        } else if (!groups.empty()) {
            groupIds = groupIdsOf(*groups.front());
            singleInfo->Setup(true, groups.front()->avatar_id, groups.front()->is_locked);
        } else {
            // Drops the goals of the campaign shown before, which would otherwise be bound again
            // below.
            groupIds.clear();
        }
        avatarLine->SetActive(!isSingle);

        // Both `groupIds` and `isSingle` have to be settled by now, since the cells are laid out
        // from them.
        missionGrid->Bind<MissionUnitCampaignMissionCell>(
            groupIds, [this](MissionUnitCampaignMissionCell& cell, int groupId) { cell.Setup(groupId, isSingle); });
        missionGrid->ScrollToTop();
        if (canvasGroup->Alpha() != 1)
            fadeAnimation->Restart();
    }

private:
    Handle<CanvasGroup> canvasGroup;
    Handle<TweenAnimation> fadeAnimation;
    Handle<InfiniteGridScroll> missionGrid;
    Handle<UILocalizationText> avatarName;
    Handle<MissionUnitCampaignAvatarInfo> firstInfo, secondInfo, singleInfo;
    Handle<UnitTypeIcon> unitTypeIcon;
    Handle<CommonPushButton> receiveAllButton, gachaButton;
    Handle<EngineObject> avatarLine;
    Handle<UILocalizationText> periodText;
    FIELDS(canvasGroup, fadeAnimation, missionGrid, avatarName, firstInfo, secondInfo, singleInfo, unitTypeIcon,
           receiveAllButton, gachaButton, avatarLine, periodText)

    /// The goal of the row at that index, 0 past the list's end.
    int GroupAt(int index) const
    {
        // The bounds are checked before the cast, as a negative index would turn into a huge one.
        // Callers treat 0 as no goal.
        return index >= 0 && index < Count(groupIds) ? groupIds[static_cast<size_t>(index)] : 0;
    }

    bool isSingle = false;
    // One goal id for each row, in the order shown; the grid's row indices are resolved against
    // it.
    std::vector<int> groupIds;
    // The unit that wears the first target avatar, handed over when a mission leads to the member
    // screen; 0 if there is none.
    int unitId = 0;
    Subject<std::vector<int>> claimed;
    Subject<> claimedAll;
    Subject<Mission::MissionGo> went;
    Subject<Rows<MissionRewardData>> rewardsListed;
    Subject<> toLottery;
};

/// The open growth campaigns as banners, and the missions of the selected one.
class TownMissionUnitCampaignLayer final : public ViewLayerOf<TownMissionUnitCampaignProperties> {
    void InitializeOnce() override;
    void OnLayerResumeFrom(const std::string& viewName, const Ref<Properties>& result) override;

    void CampaignListRequest(int id, bool force);
    void CampaignDetailRequest(int id, bool force);
    void RewardReceiveRequest(std::vector<int> ids);
    void AllReceive();
    void OnClickGacha();

    Handle<CommonPushButton> closeButton;
    Handle<MissionUnitCampaignBanners> banners;
    Handle<MissionUnitCampaignDetail> detail;
    std::string convertedTitleKey = "TownPresentConvertDialogLayer-Title";
    std::string convertedBodyKey = "TownPresentConvertDialogLayer-01";
    std::string receivedTitleKey = "TownPresentAllReceivedDialogLayer-Title";
    std::string receivedBodyKey = "TownPresentAllReceivedDialogLayer-01";
    std::string outOfTermGachaKey = "TownUnitCampaignMissionLayer-OutOfTermGacha-Message";
    std::string showingGachaResultKey = "TownUnitCampaignMissionLayer-ShowingGachaResult-Message";
    FIELDS(closeButton, banners, detail, convertedTitleKey, convertedBodyKey, receivedTitleKey, receivedBodyKey,
           outOfTermGachaKey, showingGachaResultKey)

    std::vector<Ref<MissionListOpenedUnitCampaign>> sortedCampaigns;
    // Details already received, by schedule id. Choosing such a campaign again shows it without a
    // request, until a forced request replaces the entry.
    std::map<int, Ref<MissionListUnitCampaign>> openedDetailCampaign;
    // Set as soon as a campaign is asked for, before its detail arrives. The lottery button and
    // the reload after another view go by it.
    int selectedId = 0;
    bool isShowingGachaResult = false;
    ClaimSender claims;
};

// Connects the banners and the detail component to the layer, finds out whether a lottery result
// lies on the stack, and then starts the first load.
void TownMissionUnitCampaignLayer::InitializeOnce()
{
    detail->OnRewardList().Subscribe(this, [](const Rows<MissionRewardData>& rewards) {
        const auto list = New<TownMissionTotalBonusDialogProperties>();
        list->SetRewards(rewards);
        Director().Push(ViewNames::TownMissionTotalBonusDialog, list);
    });
    detail->OnLottery().Subscribe(this, [this] { OnClickGacha(); });
    banners->OnSelected().Subscribe(this, [this](int scheduleId) { CampaignDetailRequest(scheduleId, false); });
    detail->OnClaim().Subscribe(this, [this](std::vector<int> ids) { RewardReceiveRequest(std::move(ids)); });
    detail->OnClaimAll().Subscribe(this, [this] { AllReceive(); });
    detail->OnGo().Subscribe(this, [this](const Mission::MissionGo& go) {
        // The closure is run straight away, so the layer gives way at once. It is empty when the
        // place was pushed over this layer or could not be opened, and then nothing more happens.
        if (const auto leave = Mission::MissionTransition::TransitionView(this, go.Type, go.OptionId))
            leave();
    });
    closeButton->OnClickUp().Subscribe(this, [this] { PopView(); });

    // The layer can be opened while a lottery top view lies on the stack. If that view is at its
    // result, the flag keeps the lottery button from leaving it. The stack is read once, here.
    for (const Ref<View>& view : Director().Views())
        if (view->Name() == ViewNames::TownGachaTop)
            if (const auto lottery = view->Properties.As<Lottery::TownGachaPropertiesBase>())
                isShowingGachaResult = lottery->CurrentGachaSceneType() == Lottery::GachaSceneType::Result;
    detail->IsShowingGachaResult = isShowingGachaResult;

    CampaignListRequest(GetProperties()->ScheduleId(), false);
}

void TownMissionUnitCampaignLayer::CampaignListRequest(int id, bool force)
{
    QueueRequest(MissionUnitCampaignListRequest{}, this,
                 [this, id, force](const Ref<MissionUnitCampaignListResponse>& response) {
                     // A campaign without a schedule sorts as 0: orders 3, none and 1 come out as
                     // none, 1, 3.
                     sortedCampaigns = OrderBy(response->campaigns, [](const auto& campaign) {
                         const auto schedule = campaign->Schedule();
                         return schedule ? schedule->SortOrder : 0;
                     });
                     if (const auto instant = EntityRepository::GetOrNull<PlayerInstantMissionEntity>())
                         instant->ClearCacheUnitCampaignAchievements();
                     // Done ahead of the check for an empty list, so that with no open campaign
                     // the home entity is given an empty set of badges instead of keeping the last
                     // one.
                     if (const auto home = EntityRepository::GetOrNull<HomeEntity>())
                         home->CachedOverrideBadgeForUnitCampaignMission(
                             Select(Where(sortedCampaigns, [](const auto& c) { return c->is_show_badge; }),
                                    [](const auto& c) { return c->schedule_id; }));
                     if (sortedCampaigns.empty())
                         return;
                     // The wanted campaign may have closed or never been named. Asked for 7 with 4
                     // and 9 listed in that order, the layer selects 4.
                     const bool isListed =
                         Any(sortedCampaigns, [&](const auto& campaign) { return campaign->schedule_id == id; });
                     const int selected = isListed ? id : sortedCampaigns.front()->schedule_id;
                     banners->Setup(sortedCampaigns, selected);
                     CampaignDetailRequest(selected, force);
                 });
}

// Shows a campaign from the held copy when there is one, else from the server. `force` skips the
// held copy, for when it is known to be out of date.
void TownMissionUnitCampaignLayer::CampaignDetailRequest(int id, bool force)
{
    // Hides the old campaign first, so that its rows are not on view while the new one is
    // requested.
    detail->ResetAlpha();
    selectedId = id;
    if (const auto held = openedDetailCampaign.find(id); !force && held != openedDetailCampaign.end()) {
        // Has to come before `Setup`, because the rows and the claim buttons read the entity,
        // which may still hold the missions of another campaign.
        Missions().Update(held->second);
        detail->Setup(*held->second);
        return;
    }
    MissionUnitCampaignDetailRequest request;
    request.schedule_id = id;
    QueueRequest(request, this, [this, id](const Ref<MissionUnitCampaignDetailResponse>& response) {
        // Filed under the id that was asked for, over any older copy, so that a forced request
        // also renews what later taps on the banner show.
        openedDetailCampaign[id] = response->campaign;
        if (response->campaign)
            detail->Setup(*response->campaign);
    });
}

void TownMissionUnitCampaignLayer::AllReceive()
{
    if (!Missions().IsReceiveReward(MissionCategory::unit_campaign)) {
        LogError("{0} has no mission to receive.", MissionCategory::unit_campaign);
        return;
    }
    // Claims across the whole category, so missions of other campaigns can be among the ids.
    RewardReceiveRequest(Missions().GetCanReceiveMissionIds(MissionCategory::unit_campaign));
}

// Sends the claim and starts the dialogs for received and converted items. Nothing is redrawn
// here: the rows are renewed through `OnLayerResumeFrom` once the dialog for received items
// closes.
void TownMissionUnitCampaignLayer::RewardReceiveRequest(std::vector<int> ids)
{
    MissionReceiveRequest request;
    request.mission_category = ToInt(MissionCategory::unit_campaign);
    request.mission_ids = std::move(ids);
    claims.Send(std::move(request), &MissionReceiveRequest::mission_ids, this,
                [this](const Ref<MissionReceiveResponse>& response) {
                    ItemDialogUtility::StartGetFlow(response->updated_items, receivedTitleKey, receivedBodyKey,
                                                    response->converted_items, convertedTitleKey, convertedBodyKey);
                });
}

void TownMissionUnitCampaignLayer::OnClickGacha()
{
    // The checks run from the general to the particular: a result on show refuses the lottery for
    // any campaign, a detail not yet loaded does nothing, and a closed lottery gives its own
    // toast.
    if (isShowingGachaResult)
        return ShowLocalizedToast(this, showingGachaResultKey);
    const auto held = openedDetailCampaign.find(selectedId);
    if (held == openedDetailCampaign.end() || !held->second)
        return;
    if (!held->second->is_open_gacha)
        return ShowLocalizedToast(this, outOfTermGachaKey);
    const auto lottery = New<Lottery::TownGachaTopProperties>();
    lottery->SetMenuId(held->second->gacha_menu_group_id);
    // A lottery already on the stack is returned to with the new menu, which avoids a second one.
    // Otherwise the whole stack is replaced. The menu messages follow in both cases.
    if (const auto back = Mission::MissionTransition::ReturnTo(ViewNames::TownGachaTop, lottery))
        back();
    else
        Director().Replace(0, ViewNames::TownGachaTop, lottery);
    Mission::MissionTransition::OnTransitionMessage();
}

void TownMissionUnitCampaignLayer::OnLayerResumeFrom(const std::string& viewName, const Ref<Properties>&)
{
    // These views close without a reload, so the campaign keeps its place and its scroll position.
    if (viewName == ViewNames::TutorialTextDialog || viewName == ViewNames::CommonItemConvertDialog ||
        viewName == ViewNames::CommonGetMusic || viewName == ViewNames::TownMissionTotalBonusDialog)
        return;
    // The list is requested anew with the same campaign wanted. The detail is forced only after
    // the dialog for received items, since a claim has just outdated the held copy; after other
    // views a held copy is shown again.
    CampaignListRequest(selectedId, viewName == ViewNames::CommonItemReceivedDialog);
}

REGISTER_COMPONENT(MissionUnitCampaignBannerCell);
REGISTER_COMPONENT(MissionUnitCampaignBanners);
REGISTER_COMPONENT(MissionUnitCampaignRewards);
REGISTER_COMPONENT(MissionUnitCampaignMissionCell);
REGISTER_COMPONENT(MissionUnitCampaignAvatarInfo);
REGISTER_COMPONENT(MissionUnitCampaignDetail);
REGISTER_COMPONENT(TownMissionUnitCampaignLayer);

} // namespace Orvel::MissionUnitCampaign
