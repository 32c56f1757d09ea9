/*
 * Adapts raid quest and guild event quest entries to the one row interface that the list cell
 * reads. Each entry's master record goes to the shared base, which answers for names, banners,
 * levels and rewards and copes with a missing record, while the concrete rows read the id,
 * recommended power and clear state from the entry itself. Banner paths and the featured reward
 * are worked out on first request and kept. The factory functions at the end sort the entries by
 * challenge level and wrap each in its row.
 */
#include "town/event/quests/quest_list_cell_model.h"

#include "base/containers/collections.h"
#include "base/log.h"
#include "masterdata/events/raid_quest.h"
#include "masterdata/resource_paths.h"
#include "network/apis/events/guild_event.h"
#include "network/apis/events/quests.h"

namespace Orvel {

namespace {

// Folds a missing quest record and a missing setting into one null, so callers need a single
// check.
Row<RaidQuestSettingData> SettingOf(const Row<RaidQuestData>& quest)
{
    return quest ? quest->QuestSetting() : nullptr;
}

} // namespace

std::string RaidQuestCellModelBase::Name() const
{
    return questData ? questData->Name : std::string();
}

int RaidQuestCellModelBase::ChallengeLevel() const
{
    return questData ? questData->ChallengeLevel : 0;
}

std::string RaidQuestCellModelBase::QuestBannerAssetsPath() const
{
    // A missing record still yields a path, built from the invalid avatar id. The result is kept,
    // so it is formatted once per model.
    if (!bannerPath)
        bannerPath = ResourcePaths::Format(PathType::AvatarThumbnail,
                                           questData ? questData->AvatarIdForBanner() : RaidQuestData::InvalidAvatarId);
    return *bannerPath;
}

std::string RaidQuestCellModelBase::OverrideQuestBannerRawAssetsPath() const
{
    // The empty string is kept as well: the optional tells "not looked up yet" from "no picture".
    // A QuestThumbnailId of 0 gives the empty string, and the cell then loads the avatar banner.
    if (!overrideBannerPath) {
        const auto setting = SettingOf(questData);
        overrideBannerPath =
            setting && setting->QuestThumbnailId > 0
                ? ResourcePaths::Format(PathType::GameEventQuestThumbnail, raidId, setting->QuestThumbnailId)
                : std::string();
    }
    return *overrideBannerPath;
}

int RaidQuestCellModelBase::CorrectionGroupId() const
{
    const auto setting = SettingOf(questData);
    return setting ? setting->QuestLevelCorrectionGroupId : 0;
}

Row<IGameEventReward> RaidQuestCellModelBase::FeatureReward() const
{
    if (featureReward)
        return *featureReward;
    // Null is stored before the search, so a quest with no setting or no rewards is not searched
    // again, and the error below is logged at most once per model.
    featureReward = Row<IGameEventReward>();
    const auto setting = SettingOf(questData);
    if (!setting)
        return nullptr;
    const auto rewards = setting->FirstClearRewards();
    const auto featured = FirstOrDefault(rewards, [](const auto& reward) { return reward->IsFeature(); });
    if (featured) {
        // Without a featured reward the first in the list stands in for it; with an empty list the
        // null stored above stays.
        featureReward = featured;
    } else if (!rewards.empty()) {
        LogError("No featured (is_feature) first reward. quest_id: {0}", Id());
        featureReward = rewards.front();
    }
    return *featureReward;
}

// The base is initialised before the members, so it reads the parameter `quest` before that is
// moved from.
QuestListCellModel::QuestListCellModel(Ref<GameEventQuest> quest, int raidId)
    : RaidQuestCellModelBase(quest->QuestData(), raidId), quest(std::move(quest))
{
}

int QuestListCellModel::Id() const
{
    return quest->quest_id;
}

int QuestListCellModel::RecommendedBattlePoint() const
{
    return quest->recommended_deck_total_battle_point;
}

bool QuestListCellModel::IsClear() const
{
    return quest->is_clear;
}

bool QuestListCellModel::HasScoreSettings() const
{
    const auto setting = SettingOf(QuestData());
    return setting && setting->HasScoreReward();
}

int QuestListCellModel::Score() const
{
    return quest->battle_score;
}

RaidGuildEventQuestListCellModel::RaidGuildEventQuestListCellModel(Ref<GameEventGuildEventQuest> quest, int raidId,
                                                                   bool isOverkillable)
    : RaidQuestCellModelBase(quest->QuestData(), raidId), quest(std::move(quest)), isOverkillable(isOverkillable)
{
    // The parameter of the same name has been moved from by now, so the member has to be read.
    LogInfo("QuestId:{0} Overkill?{1}", this->quest->id, isOverkillable);
}

int RaidGuildEventQuestListCellModel::Id() const
{
    return quest->id;
}

int RaidGuildEventQuestListCellModel::RecommendedBattlePoint() const
{
    return quest->recommended_point;
}

bool RaidGuildEventQuestListCellModel::IsClear() const
{
    return quest->is_clear;
}

namespace QuestListCellModels {

namespace {

// A quest without a master record counts as level 0, so the descending order puts it after those
// with a positive level.
template <class Quest>
int LevelOf(const Ref<Quest>& quest)
{
    const auto data = quest->QuestData();
    return data ? data->ChallengeLevel : 0;
}

} // namespace

std::vector<Ref<IQuestListCellModel>> FromQuests(const std::vector<Ref<GameEventQuest>>& quests, int raidId)
{
    return Select(
        OrderByDescending(quests, &LevelOf<GameEventQuest>),
        [&](const auto& quest) -> Ref<IQuestListCellModel> { return New<QuestListCellModel>(quest, raidId); });
}

std::vector<Ref<IQuestListCellModel>> FromGuildEventQuests(const std::vector<Ref<GameEventGuildEventQuest>>& quests,
                                                           int raidId, int overkillableQuestId)
{
    return Select(OrderByDescending(quests, &LevelOf<GameEventGuildEventQuest>),
                  [&](const auto& quest) -> Ref<IQuestListCellModel> {
                      return New<RaidGuildEventQuestListCellModel>(quest, raidId, quest->id == overkillableQuestId);
                  });
}

} // namespace QuestListCellModels

} // namespace Orvel
