/*
 * Turns ranking answers and reward tables into the models that the lists draw. On the ranking
 * side, UpdateList flattens the groups into one list and RankingCellModels adds world names to
 * make row models. On the reward side, the two reward functions select table rows and prizes for a
 * term, and ByBand gathers the rows that start at the same rank into one model each. FindRecommend
 * supplies the record that the member's rewards are selected by.
 */
#include "town/event/ranking/game_event_ranking_models.h"

#include "base/containers/collections.h"
#include "base/log.h"
#include "masterdata/events/ranking_event.h"
#include "masterdata/tables/items/physical_rewards.h"
#include "masterdata/tables/social/worlds.h"
#include "network/apis/events/ranking_event.h"

namespace Orvel {

// Replaces the earlier contents. For groups of 3 and 2 players the list gets five entries, and
// only the third is flagged as a border, since the last group has none after it.
void RaidRankingListModel::UpdateList(const std::vector<Ref<GameEventRankingEventRankingGroup>>& rankingGroups,
                                      Orvel::RankingsForReward rankingForRewards)
{
    RankingList.clear();
    // Rows are counted first so that the list is allocated once.
    size_t rows = 0;
    for (const auto& group : rankingGroups)
        rows += group->ranking_entities.size();
    RankingList.reserve(rows);
    for (size_t group = 0; group < rankingGroups.size(); ++group) {
        const auto& entities = rankingGroups[group]->ranking_entities;
        for (size_t i = 0; i < entities.size(); ++i) {
            const bool endsAGroupBeforeAnother = i + 1 == entities.size() && group + 1 < rankingGroups.size();
            RankingList.push_back({endsAGroupBeforeAnother, entities[i]});
        }
    }
    RankingForRewards = std::move(rankingForRewards);
}

// The entity is read in the initializer list, so it must not be null.
RaidRankingListCellModel::RaidRankingListCellModel(const Ref<GameEventRankingEventRankingEntity>& entity,
                                                   const std::string& serverName, bool isBorderLine)
    : Entity(entity),
      IconId(entity->profile_icon_id),
      FrameId(entity->profile_icon_frame_id),
      Rank(entity->rank),
      Level(entity->player_rank),
      Point(entity->score),
      UserName(entity->player_name),
      ServerName(serverName),
      IsBorderLine(isBorderLine),
      EmblemId(entity->emblem_id)
{
}

std::vector<RaidRankingListCellModel> RankingCellModels(const RaidRankingListModel& list)
{
    // A ranking's thousands of players come from a handful of worlds.
    std::vector<std::pair<int, std::string>> worlds;
    // Searches the worlds met so far and asks the table only for a new one. An unknown world is
    // remembered with an empty name, so its failed lookup is not repeated for each of its players.
    // The returned reference may dangle once another world is added and the vector grows, so it
    // has to be used before the next call.
    const auto worldName = [&](int worldId) -> const std::string& {
        for (const auto& [id, name] : worlds) {
            if (id == worldId)
                return name;
        }
        const Row<WorldData> world = Table<WorldData>().FirstOrDefaultWithErrorLog(worldId);
        return worlds.emplace_back(worldId, world ? world->Name : std::string()).second;
    };
    std::vector<RaidRankingListCellModel> models;
    models.reserve(list.RankingList.size());
    for (const auto& [isBorderLine, entity] : list.RankingList)
        models.emplace_back(entity, worldName(entity->world_id), isBorderLine);
    return models;
}

// The band's range is taken from the first reward, and at(0) throws on an empty list. ByBand meets
// this condition, as it creates a band only together with a row to put in it.
GameEventRankingRewardCellModel::GameEventRankingRewardCellModel(
    const Ref<GameEventRankingEventMyRanking>& /*myRanking*/,
    const std::vector<Ref<const IPhysicalReward>>& physicalRewardsAll,
    const std::vector<Ref<const IGameEventRankingEventReward>>& itemRewards, const RankingsForReward& rankingForRewards)
    : FromRank(itemRewards.at(0)->GetFromRanking()), ToRank(itemRewards.at(0)->GetToRanking())
{
    for (const auto& reward : itemRewards) {
        // Emblems are kept out of the item list, as they have their own part of the cell height.
        // The first one with a non-zero id wins and later ones are dropped.
        if (reward->GetRewardType() != ItemType::emblem)
            ItemRewards.push_back(reward);
        else if (EmblemId == 0)
            EmblemId = reward->GetRewardId();
    }
    for (const auto& prize : physicalRewardsAll) {
        // A prize counts only if its range covers the whole band. For the band 11 to 20, a prize
        // for ranks 1 to 50 is added, while one for 1 to 15 is not.
        if (prize->GetFromRanking() <= FromRank && prize->GetToRanking() >= ToRank)
            PhysicalRewards.push_back(prize);
    }
    // Picks the entry for the band's lowest place: for 11 to 20 that is the player at rank 20. It
    // stays null if the answer has no such entry.
    currentRankingForReward = FirstOrDefault(
        rankingForRewards, [this](const Ref<GameEventRankingEventRankingForReward>& at) { return at->rank == ToRank; });
}

// Both ends are inclusive: in a band from 11 to 20, ranks 11 and 20 match and 21 does not. A null
// ranking never matches.
bool GameEventRankingRewardCellModel::IsMyRank(bool isDisplayMyRanking,
                                               const GameEventRankingEventMyRanking* myRanking) const
{
    return isDisplayMyRanking && myRanking && FromRank <= myRanking->rank && myRanking->rank <= ToRank;
}

float GameEventRankingRewardCellModel::GetCellHeight() const
{
    float height = BaseHeight;
    if (HasEmblem())
        height += EmblemHeight;
    const int items = static_cast<int>(ItemRewards.size());
    // Rounds up to whole lines. If a line held 5 items, 7 items would take 1 + 1 = 2 lines and 10
    // items exactly 2; no items take none.
    const int lines = items / ItemRewardCountPerLine + (items % ItemRewardCountPerLine != 0 ? 1 : 0);
    height += ItemBaseHeight * static_cast<float>(lines);
    height += PhysicalItemBaseHeight * static_cast<float>(PhysicalRewards.size());
    return height;
}

int GameEventRankingRewardCellModel::CurrentRank() const
{
    return currentRankingForReward ? currentRankingForReward->rank : ToRank;
}

int64_t GameEventRankingRewardCellModel::CurrentPoint() const
{
    return currentRankingForReward ? currentRankingForReward->score : 0;
}

// A score of 0 counts as no score, so CurrentPoint returning 0 and this returning false go
// together.
bool GameEventRankingRewardCellModel::HasCurrentPoint() const
{
    return currentRankingForReward && currentRankingForReward->score != 0;
}

namespace {

/// One model for each band, in the order that the bands first appear; the rows of a band in table order.
template <class RewardRow>
RankingRewardCellModels ByBand(const Rows<RewardRow>& rows, const std::vector<Ref<const IPhysicalReward>>& prizes,
                               const Ref<GameEventRankingEventMyRanking>& myRanking,
                               const RankingsForReward& rankingForRewards)
{
    // A vector of pairs keeps the order of first appearance, which a map sorted by rank would not.
    // Rows are matched by FromRanking alone: rows starting at 1, 1 and 11 give two bands, the
    // first with two rewards.
    std::vector<std::pair<int, std::vector<Ref<const IGameEventRankingEventReward>>>> bands;
    for (const Row<RewardRow>& row : rows) {
        auto band = std::ranges::find(bands, row->FromRanking, [](const auto& entry) { return entry.first; });
        // insert may reallocate the vector, so its returned iterator replaces the old one before
        // the row is added below.
        if (band == bands.end())
            band = bands.insert(bands.end(), {row->FromRanking, {}});
        band->second.push_back(row);
    }
    RankingRewardCellModels models;
    for (const auto& [from, rewards] : bands)
        models.push_back(New<GameEventRankingRewardCellModel>(myRanking, prizes, rewards, rankingForRewards));
    return models;
}

// Converts rows of either prize table to the common interface, so that ByBand needs no second type
// for them.
template <class PrizeRow>
std::vector<Ref<const IPhysicalReward>> Prizes(const Rows<PrizeRow>& rows)
{
    std::vector<Ref<const IPhysicalReward>> prizes;
    for (const Row<PrizeRow>& row : rows)
        prizes.push_back(row);
    return prizes;
}

} // namespace

// Physical prizes are looked up for the final term only; the qualifying term gets an empty list.
// Reward rows without VisibleRankingBorder are left out and form no band.
RankingRewardCellModels TotalRankingRewardCellModels(int rankingEventId, RankingTermType term,
                                                     const Ref<GameEventRankingEventMyRanking>& myRanking,
                                                     const RankingsForReward& rankingForRewards)
{
    const auto prizes = term == RankingTermType::final
                            ? Prizes(Table<OverallRankingPhysicalRewardData>().Where(
                                  &OverallRankingPhysicalRewardData::RankingEventId, rankingEventId))
                            : std::vector<Ref<const IPhysicalReward>>();
    const auto rows = Table<RaidRankingEventOverallRankingRewardData>().Where(
        [&](const RaidRankingEventOverallRankingRewardData& row) {
            return row.RankingEventId == rankingEventId && row.TermType == term && row.VisibleRankingBorder;
        });
    return ByBand(rows, prizes, myRanking, rankingForRewards);
}

// Works like the overall version, but selects by the record's Id, which is not the character id. A
// caller that has only a character id gets the record from FindRecommend first.
RankingRewardCellModels RecommendRankingRewardCellModels(int rankingEventId, const RaidRankingReccomendData& recommend,
                                                         RankingTermType term,
                                                         const Ref<GameEventRankingEventMyRanking>& myRanking,
                                                         const RankingsForReward& rankingForRewards)
{
    const auto prizes = term == RankingTermType::final ? Prizes(Table<BestCharacterRankingPhysicalRewardData>().Where(
                                                             [&](const BestCharacterRankingPhysicalRewardData& row) {
                                                                 return row.RankingEventId == rankingEventId &&
                                                                        row.BestCharacterId == recommend.Id;
                                                             }))
                                                       : std::vector<Ref<const IPhysicalReward>>();
    const auto rows = Table<RaidRankingEventBestCharacterRankingRewardData>().Where(
        [&](const RaidRankingEventBestCharacterRankingRewardData& row) {
            return row.BestCharacterId == recommend.Id && row.TermType == term && row.VisibleRankingBorder;
        });
    return ByBand(rows, prizes, myRanking, rankingForRewards);
}

// The same character can have a record in several events, so both ids must match. The result is
// null when there is none, and callers test it before use.
Row<RaidRankingReccomendData> FindRecommend(int rankingEventId, int characterId)
{
    const auto recommend = Table<RaidRankingReccomendData>().FirstWhere([&](const RaidRankingReccomendData& row) {
        return row.CharacterId == characterId && row.RankingEventId == rankingEventId;
    });
    if (!recommend)
        LogError("No ranking favourite member data for Character ID {0}", characterId);
    return recommend;
}

} // namespace Orvel
