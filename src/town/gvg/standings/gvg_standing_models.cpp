/*
 * Turns server records and master tables into the plain models that the standings dialogs show.
 * Battle group rankings are sorted by place, while league lines keep the order they arrive in. The
 * reward builders first choose the set in force for a season, then pick its rows and resolve each
 * row's items through RewardItemsOf. Nothing is kept between calls, so a model is a snapshot and
 * has to be built again when the entity or the season changes.
 */
#include "town/gvg/standings/gvg_standing_models.h"

#include "base/containers/collections.h"
#include "base/log.h"
#include "core/settings/world_settings.h"
#include "masterdata/guild/gvg_reward.h"
#include "masterdata/tables/social/worlds.h"
#include "network/apis/guild/gvg_records.h"
#include "network/apis/units/battle_list.h"
#include "network/entities/guild/gvg_entity.h"
#include "town/gvg/map/gvg_map_rules.h"

#include <algorithm>
#include <map>

namespace Orvel {

GvgGuildRankingModel::GvgGuildRankingModel(const GvgBattleGroupRankingGuild& line)
    : Ranking(line.order),
      ServerName(line.ServerName()),
      Guild(New<GvgGuildInformation>(line.guild_id, line.guild_icon_id)),
      GroupName(line.guild_name),
      IsJoinGroup(line.guild_id == GvgMap::OwnGuildId()),
      GroupCurrentCount(line.number_of_guild_members),
      GroupMaxCount(line.guild_member_capacity),
      TourPoint(line.tour_point)
{
    // Class 0 means no class. The group and class name then keep their defaults, and the
    // conversions are not asked about a class that does not exist.
    if (line.guild_class_type != 0) {
        GroupType = line.GvgClassGroupType();
        ClassName = line.ClassName();
    }
}

GvgLandmarkRankingModel::GvgLandmarkRankingModel(const GvgBattleGroupRankingSite& line)
    : Ranking(line.order),
      ServerName(line.ServerName()),
      LandmarkPoint(line.gained_tour_point),
      Guild(New<GvgGuildInformation>(line.guild_id, line.guild_icon_id)),
      GroupName(line.guild_name),
      IsJoinGroup(line.guild_id == GvgMap::OwnGuildId())
{
    // The counter may be absent, and the three counts then stay 0. The record's normal, big and
    // dome sites become small, medium and large.
    if (const auto& counter = line.occupied_site_counter) {
        SmallLandmarkCount = counter->normal;
        MediumLandmarkCount = counter->big;
        LargeLandmarkCount = counter->dome;
    }
}

std::vector<GvgGuildRankingModel> MakeGuildRankingModels(const std::vector<Ref<GvgBattleGroupRankingGuild>>& lines)
{
    std::vector<GvgGuildRankingModel> models;
    for (const auto& line : lines)
        models.emplace_back(*line);
    return OrderBy(models, &GvgGuildRankingModel::Ranking);
}

std::vector<GvgLandmarkRankingModel> MakeLandmarkRankingModels(const std::vector<Ref<GvgBattleGroupRankingSite>>& lines)
{
    std::vector<GvgLandmarkRankingModel> models;
    for (const auto& line : lines)
        models.emplace_back(*line);
    return OrderBy(models, &GvgLandmarkRankingModel::Ranking);
}

GvgClassGroupType OwnClassGroupType()
{
    const auto& ranking = EntityRepository::Get<GvgEntity>()->CurrentWeekRanking;
    // A missing ranking and a class of 0 give the same default group, so callers need not tell the
    // two apart.
    if (!ranking || ranking->guild_class == 0)
        return {};
    return ToClassGroupType(ranking->GvgClassType());
}

std::vector<GvgClassInformationModel> MakeClassInformationModels(GvgClassGroupType ownGroup)
{
    std::map<GvgClassGroupType, GvgClassInformationModel> groups;
    for (const GvgClassDetailData& row : Table<GvgClassDetailData>()) {
        // Several classes share one group. The first row creates it and later rows only widen its
        // range: rows of 1000 to 1499 and 1500 to 1999 give one group from 1000 to 1999, in
        // whatever order they come.
        const auto [at, isNew] = groups.try_emplace(
            row.GuildClassGroupType, GvgClassInformationModel{row.GuildClassGroupType, row.PointRangeFrom,
                                                              row.PointRangeTo, row.GuildClassGroupType == ownGroup});
        if (!isNew) {
            at->second.PointRangeFrom = std::min(at->second.PointRangeFrom, row.PointRangeFrom);
            at->second.PointRangeTo = std::max(at->second.PointRangeTo, row.PointRangeTo);
        }
    }
    std::vector<GvgClassInformationModel> models;
    // The map sorts by the value of the group, lowest first, so walking it backwards gives the
    // highest group first without another sort.
    for (auto it = groups.rbegin(); it != groups.rend(); ++it)
        models.push_back(it->second);
    return models;
}

GvgClassRankingCellModel::GvgClassRankingCellModel(const GvgLeagueRanking& line, bool isSelectClass)
    : GuilldId(line.guild_id),
      Ranking(line.order),
      ServerName(line.ServerName()),
      GroupName(line.guild_name),
      ClassDivisionName(line.guild_class != 0 ? line.ClassName() : std::string()),
      TourPoint(line.total_point),
      BattleGroupId(line.battle_group_id),
      IsSelectClass(isSelectClass)
{
}

std::vector<GvgClassRankingCellModel> MakeClassRankingModels(const std::vector<Ref<GvgLeagueRanking>>& lines,
                                                             bool isSameGroup, int ownRank)
{
    std::vector<GvgClassRankingCellModel> models;
    // Both conditions are needed, as places repeat from league to league. Lines sharing the
    // guild's place would all be marked, because the match is by place and not by guild id.
    for (const auto& line : lines)
        models.emplace_back(*line, isSameGroup && line->order == ownRank);
    return models;
}

int CurrentUniversalId()
{
    // Goes from world to world group to universal. A gap at any step gives 0 in place of an id.
    const auto world = Table<WorldData>().FirstOrDefaultWithErrorLog(WorldSettings::CurrentWorldId());
    const auto group = world ? world->WorldGroup() : nullptr;
    const auto universal = group ? group->Universal() : nullptr;
    return universal ? universal->Id : 0;
}

std::vector<GvgWeeklyRewardItemModel> RewardItemsOf(int rewardGroupId)
{
    std::vector<GvgWeeklyRewardItemModel> items;
    // Items are appended as they come and not merged, so an item found in two entries is listed
    // twice, each with its own quantity.
    for (const auto& entry : Table<GvgRewardGroupData>().Where(&GvgRewardGroupData::RewardGroupId, rewardGroupId)) {
        for (const auto& fixed : entry->FixedRewards())
            items.push_back({fixed->ItemId, fixed->ItemType, fixed->Quantity});
        for (const auto& lot : entry->LotRewards())
            items.push_back({lot->ItemId, lot->ItemType, lot->Quantity});
    }
    return items;
}

int GetStartSeasonRewardId(int seasonId)
{
    const auto& table = Table<GvgWeeklyRewardData>();
    int id = table.empty() ? 0 : table.begin()->Id;
    // The last matching row in table order wins, so the rows must be ordered by starting season.
    // With sets starting at seasons 1, 5 and 9, season 7 gives the second. If none has begun the
    // first row's id stays, and an empty table gives 0.
    for (const GvgWeeklyRewardData& row : table)
        if (row.StartSeasonId <= seasonId)
            id = row.Id;
    return id;
}

std::vector<GvgWeeklyRewardModel> MakeWeeklyRewardModels(GvgClassGroupType group, int seasonId, int weekNumber)
{
    const int rewardId = GetStartSeasonRewardId(seasonId);
    const auto bonus =
        Table<GvgWeeklyCharacterBonusRewardData>().FirstWhere([&](const GvgWeeklyCharacterBonusRewardData& row) {
            return row.SeasonId == seasonId && row.WeekNumber == weekNumber;
        });
    // A week without a bonus is logged but does not stop the list: the rows are built with their
    // ordinary items only.
    if (!bonus)
        LogError("seasonId: {0}, weekNumber: {1}, no favourite member reward.", seasonId, weekNumber);

    auto rows = Table<GvgWeeklyRewardDetailData>().Where([&](const GvgWeeklyRewardDetailData& row) {
        return row.WeeklyRewardId == rewardId && ToClassGroupType(row.GuildClassType) == group;
    });
    rows = OrderBy(rows, Descending([](const auto& row) { return ToInt(row->GuildClassType); }),
                   [](const auto& row) { return row->Rank; });

    std::vector<GvgWeeklyRewardModel> models;
    for (const auto& row : rows) {
        GvgWeeklyRewardModel model{.Ranking = row->Rank, .ClassType = row->GuildClassType};
        // A class without a detail row keeps a range of 0 to 0, and its rewards are still listed.
        if (const auto detail =
                Table<GvgClassDetailData>().FirstWhere(&GvgClassDetailData::GuildClassType, row->GuildClassType)) {
            model.PointRangeFrom = detail->PointRangeFrom;
            model.PointRangeTo = detail->PointRangeTo;
        }
        model.RewardItems = RewardItemsOf(row->RewardGroupId);
        // The item is the same for the whole week, but its quantity comes from the row, so it
        // varies by class and place. It goes last, after the row's own items.
        if (bonus)
            model.RewardItems.push_back({bonus->ItemId, bonus->ItemType, row->CharacterBonusRewardQuantity});
        models.push_back(std::move(model));
    }
    return models;
}

std::vector<GvgAchievementRewardModel> MakeAchievementRewardModels(int seasonId, const std::vector<int>& receivedIds)
{
    std::optional<int> startSeason;
    // Looks for the greatest starting season that is not past the given one, so table order does
    // not matter here. Sets starting at 1, 4 and 8 give 4 for season 6. Before the first set has
    // begun there is none, and the result is empty.
    for (const GvgAchievementRewardData& row : Table<GvgAchievementRewardData>())
        if (row.StartSeasonId <= seasonId && (!startSeason || row.StartSeasonId > *startSeason))
            startSeason = row.StartSeasonId;

    std::vector<GvgAchievementRewardModel> models;
    if (!startSeason)
        return models;
    for (const GvgAchievementRewardData& row : Table<GvgAchievementRewardData>())
        if (row.StartSeasonId == *startSeason)
            models.push_back({row.AchievementPoint, RewardItemsOf(row.RewardGroupId), Contains(receivedIds, row.Id)});
    return OrderBy(models, Descending(&GvgAchievementRewardModel::RequiredPoint));
}

int AchievementStartIndex(const std::vector<GvgAchievementRewardModel>& models)
{
    // Expects the highest requirement first, so the first received entry is the highest received.
    // With 400, 300, 200 and 100 and 200 received, it is found at 2 and the result is 1, the 300.
    // If 400 is received the result is held at 0. If none is, it is 4, one past the last index.
    const auto received = std::ranges::find_if(models, &GvgAchievementRewardModel::IsReceived);
    if (received == models.end())
        return static_cast<int>(models.size());
    return std::max(0, static_cast<int>(received - models.begin()) - 1);
}

} // namespace Orvel
