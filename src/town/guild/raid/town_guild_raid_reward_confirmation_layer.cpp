/*
 * Fills a dialog of three tabs: the boss's quota, the ranking rewards and the treasure boxes. The
 * reward lists are built once at opening, while the own standings come from the server when they
 * are first needed. SetupReward reads the selection of the ranking tab and either shows the
 * standing already held or sends a request through RankingRequest, which files the answer in one
 * of four optional members and then calls the same display method. An empty optional is therefore
 * what triggers a request.
 */
#include "base/containers/collections.h"
#include "base/log.h"
#include "common/toast/toast.h"
#include "common/widgets/dialogs/dialog_frame.h"
#include "engine/scene/component_registry.h"
#include "masterdata/common_item_list_content.h"
#include "masterdata/localization_text.h"
#include "network/api_request_task.h"
#include "network/apis/guild/guild_raid.h"
#include "town/guild/raid/guild_raid_dialog_properties.h"
#include "town/guild/raid/guild_raid_messages.h"
#include "town/guild/raid/guild_raid_mission.h"
#include "town/guild/raid/guild_raid_ranking.h"
#include "town/guild/raid/guild_raid_rewards.h"
#include "view/view_layer.h"

#include <optional>

namespace Orvel::Guild {
namespace {

/// What the boss of the day and the schedule can pay: the boss's quota and the guild's progress toward it, what the
/// four rankings pay with the own places in them, and what a battle's treasure boxes hold. Each place is asked for once
/// an opening, when its list is first chosen.
class TownGuildRaidRewardConfirmationLayer final : public ViewLayerOf<TownGuildRaidRewardConfirmationProperties> {
    void InitializeOnce() override
    {
        const auto& properties = *GetProperties();
        // The boss takes the guest's place in this model.
        missionStatusModel.SetGuestAvatarId(properties.BossAvatarId());
        // The gauge counts damage dealt, not health left: 300 damage to a boss of 1000 HP gives
        // 300 of 1000, so it fills up as the boss weakens.
        missionStatusModel.SetCurrentGauge(properties.BossDamage());
        missionStatusModel.SetMaxGauge(properties.BossHp());
        missionStatusModel.SetGroupName(properties.GroupName());
        missionStatusModel.SetGroupExperience(properties.GroupExperience());
        missionStatusModel.SetGroupPoint(properties.GroupPoint());
        missionRewardModels = GuildRaidBossRewards(properties.BossId());
        const int schedule = properties.ScheduleId();
        // All four lists are ready before the dialog opens, so that an answer from the server
        // finds the rows it is shown with.
        groupDailyRewardModels = CreateRewards(schedule, Raid::RankingTab::Group, GuildRaidRankingPeriod::daily);
        groupWeeklyRewardModels = CreateRewards(schedule, Raid::RankingTab::Group, GuildRaidRankingPeriod::weekly);
        personalDailyRewardModels = CreateRewards(schedule, Raid::RankingTab::Personal, GuildRaidRankingPeriod::daily);
        personalWeeklyRewardModels =
            CreateRewards(schedule, Raid::RankingTab::Personal, GuildRaidRankingPeriod::weekly);

        // False, because resetting the selection here would undo the choice that raised this
        // event.
        rewardRankingTab->OnListChosen().Subscribe(this, [this] { SetupReward(false); });
        rewardRankingTab->OnSearchTapped().Subscribe(this, [this](int index) { ScrollToViewIndex(index); });
        dialog->OnClosed().Subscribe(this, [this] { PopOwnView(); });
        dialog->OnTabChanged().Subscribe(this, [this](int index, bool isOn) { OnTabChanged(index, isOn); });
        // Opened last, so that a tab event raised by the opening already finds its handler and the
        // models it needs.
        dialog->Open();
    }

    // Runs for the tab being left as well, with `isOn` false; that call must not set up a page.
    void OnTabChanged(int index, bool isOn)
    {
        if (!isOn)
            return;
        switch (index) {
        case 0: return SetupMission();
        case 1: return SetupReward(true);
        case 2: return pvTab->Setup();
        default: return;
        }
    }

    // Needs no request: both models were filled at opening, so this can run again at each visit to
    // the tab.
    void SetupMission() { missionTab->Setup(missionStatusModel, missionRewardModels); }

    // Reached in two ways: from the dialog's tabs with true, which puts the selection back to its
    // start, and from a choice within the ranking tab with false, which keeps it.
    void SetupReward(bool isTabChange)
    {
        if (!rewardRankingTab->IsFirstSelected())
            return;
        if (isTabChange)
            rewardRankingTab->ResetSelect();
        // Read after the reset, so that the period and the reward type below belong to the same
        // selection.
        const GuildRaidRankingPeriod period = rewardRankingTab->SelectDateType();
        // Both branches return void, so the conditional just picks a call: show a standing already
        // held, or ask for it.
        const auto guild = [&](const std::optional<GuildRaidGuildRankingInfo>& standing) {
            return standing ? SetupGuildReward(period, *standing) : GuildRankingRequest(period);
        };
        const auto player = [&](const std::optional<GuildRaidPlayerRankingInfo>& standing) {
            return standing ? SetupPlayerReward(period, *standing) : PlayerRankingRequest(period);
        };
        // For example, the first choice of GroupWeekly finds `groupWeeklyStatus` empty and sends a
        // request; the answer fills it, and the second choice shows it at once.
        switch (rewardRankingTab->SelectRewardType()) {
        case Raid::RewardType::GroupDaily: return guild(groupDailyStatus);
        case Raid::RewardType::PlayerDaily: return player(personalDailyStatus);
        case Raid::RewardType::GroupWeekly: return guild(groupWeeklyStatus);
        case Raid::RewardType::PlayerWeekly: return player(personalWeeklyStatus);
        default: return;
        }
    }

    void GuildRankingRequest(GuildRaidRankingPeriod period)
    {
        // Both slots are handed over, as the one to fill is picked by period when the answer
        // arrives.
        RankingRequest<GuildRaidRankingGuildInfoRequest>(period, groupDailyStatus, groupWeeklyStatus,
                                                         &TownGuildRaidRewardConfirmationLayer::SetupGuildReward);
    }

    void PlayerRankingRequest(GuildRaidRankingPeriod period)
    {
        RankingRequest<GuildRaidRankingPlayerInfoRequest>(period, personalDailyStatus, personalWeeklyStatus,
                                                          &TownGuildRaidRewardConfirmationLayer::SetupPlayerReward);
    }

    /// Asks for the standing of the period, keeps it in the slot of that period and shows it.
    template <class Request, class Info>
    void RankingRequest(GuildRaidRankingPeriod period, std::optional<Info>& daily, std::optional<Info>& weekly,
                        void (TownGuildRaidRewardConfirmationLayer::*show)(GuildRaidRankingPeriod, const Info&))
    {
        Request request;
        request.ranking_period = ToInt(period);
        // `daily` and `weekly` refer to members of the layer, not to locals, so they outlast this
        // call. `period` is copied, which files the answer under the period that was asked for
        // even if the selection has changed since.
        QueueRequest(std::move(request), this,
                     [this, period, &daily, &weekly, show](const Ref<typename Request::Response>& answer) {
                         // With no slot for the period the answer is neither kept nor shown.
                         if (auto* slot = Slot(period, daily, weekly)) {
                             *slot = *answer->info;
                             (this->*show)(period, *answer->info);
                         }
                     });
    }

    /// Where a standing of the period is kept; none for a period that has no rewards, said so.
    template <class Info>
    static std::optional<Info>* Slot(GuildRaidRankingPeriod period, std::optional<Info>& daily,
                                     std::optional<Info>& weekly)
    {
        // The result is a pointer to an optional, which keeps two cases apart: null means that the
        // period has no slot, while a slot that is still empty has a valid address.
        if (period == GuildRaidRankingPeriod::daily)
            return &daily;
        if (period == GuildRaidRankingPeriod::weekly)
            return &weekly;
        LogError("{0}: no such date type among the ranking rewards", ToString(period));
        return nullptr;
    }

    void SetupGuildReward(GuildRaidRankingPeriod period, const GuildRaidGuildRankingInfo& info)
    {
        // Every period but weekly takes the daily list.
        const auto& models =
            period == GuildRaidRankingPeriod::weekly ? groupWeeklyRewardModels : groupDailyRewardModels;
        // The index is the place of the own rank among the reward rows, not among the guilds of
        // the ranking.
        rewardRankingTab->Setup(models, info, GetRankingViewIndex(models, info.ranking));
    }

    void SetupPlayerReward(GuildRaidRankingPeriod period, const GuildRaidPlayerRankingInfo& info)
    {
        const auto& models =
            period == GuildRaidRankingPeriod::weekly ? personalWeeklyRewardModels : personalDailyRewardModels;
        rewardRankingTab->Setup(models, info, GetRankingViewIndex(models, info.ranking));
    }

    void ScrollToViewIndex(int index)
    {
        // The marker for an own rank without a reward row; it gets a toast, since there is no row
        // to scroll to.
        if (index == Raid::Constants::RankingNotExistViewIndex)
            return ShowToast(this, LocalizationText::Get(rewardNotExistKey));
        rewardRankingTab->ScrollToViewIndex(index);
    }

    Handle<CommonUniqueDialog> dialog;
    Handle<MissionRewardTab> missionTab;
    Handle<RewardRankingTab> rewardRankingTab;
    Handle<PvTab> pvTab;
    std::string rewardNotExistKey = "TownGuildRaidRewardConfirmationLayer-RewardNotExist";
    FIELDS(dialog, missionTab, rewardRankingTab, pvTab, rewardNotExistKey)

    MissionStatusModel missionStatusModel;
    std::vector<CommonItemListContent> missionRewardModels;
    std::vector<GuildRaidRewardModel> groupDailyRewardModels;
    std::vector<GuildRaidRewardModel> groupWeeklyRewardModels;
    std::vector<GuildRaidRewardModel> personalDailyRewardModels;
    std::vector<GuildRaidRewardModel> personalWeeklyRewardModels;
    // Empty until the server has answered for this list. Once filled it is not asked for again by
    // this layer, so a rank that changes meanwhile is not seen here.
    std::optional<GuildRaidGuildRankingInfo> groupDailyStatus;
    std::optional<GuildRaidGuildRankingInfo> groupWeeklyStatus;
    std::optional<GuildRaidPlayerRankingInfo> personalDailyStatus;
    std::optional<GuildRaidPlayerRankingInfo> personalWeeklyStatus;
};

REGISTER_COMPONENT(TownGuildRaidRewardConfirmationLayer);

} // namespace
} // namespace Orvel::Guild
