#pragma once

#include "masterdata/guild/gvg.h"
#include "network/apis/guild/guild_records.h"

#include <vector>

namespace Orvel {

struct GvgBattleGroupRankingGuild;
struct GvgBattleGroupRankingSite;
struct GvgLeagueRanking;
struct GvgWeeklyCharacterBonusRewardData;
enum class ItemType : int32_t;

/// A guild of a ranking, as far as its detail button and its icon need.
class GvgGuildInformation final : public IGuild {
public:
    GvgGuildInformation(int guildId, int iconId) : guildId(guildId), iconId(iconId) {}
    int GuildId() const override { return guildId; }
    int IconId() const override { return iconId; }

private:
    int guildId = 0;
    int iconId = 0;
};

/// A line of a battle group's ranking by tour points.
struct GvgGuildRankingModel {
    int Ranking = 0;
    std::string ServerName;
    Ref<IGuild> Guild;
    std::string GroupName;
    bool IsJoinGroup = false;
    int GroupCurrentCount = 0;
    int GroupMaxCount = 0;
    int TourPoint = 0;
    GvgClassGroupType GroupType{};
    std::string ClassName;

    explicit GvgGuildRankingModel(const GvgBattleGroupRankingGuild& line);
};

/// A line of a battle group's ranking by sites.
struct GvgLandmarkRankingModel {
    int Ranking = 0;
    std::string ServerName;
    int LandmarkPoint = 0;
    Ref<IGuild> Guild;
    std::string GroupName;
    bool IsJoinGroup = false;
    int SmallLandmarkCount = 0;
    int MediumLandmarkCount = 0;
    int LargeLandmarkCount = 0;

    explicit GvgLandmarkRankingModel(const GvgBattleGroupRankingSite& line);
};

/// By place, those of one place in the server's order.
std::vector<GvgGuildRankingModel> MakeGuildRankingModels(const std::vector<Ref<GvgBattleGroupRankingGuild>>& lines);
std::vector<GvgLandmarkRankingModel>
MakeLandmarkRankingModels(const std::vector<Ref<GvgBattleGroupRankingSite>>& lines);

/// A class group and the points that it spans.
struct GvgClassInformationModel {
    GvgClassGroupType GroupType{};
    int PointRangeFrom = 0;
    int PointRangeTo = 0;
    /// The player's guild is in this group.
    bool IsSelectClass = false;
};

/// The guild's class group, or none for a guild without a class.
GvgClassGroupType OwnClassGroupType();
/// Every group of the class table, the highest first.
std::vector<GvgClassInformationModel> MakeClassInformationModels(GvgClassGroupType ownGroup);

/// A line of a league.
struct GvgClassRankingCellModel {
    int GuilldId = 0;
    int Ranking = 0;
    std::string ServerName;
    std::string GroupName;
    std::string ClassDivisionName;
    int TourPoint = 0;
    /// 0 when the guild has no battle this week.
    int BattleGroupId = 0;
    bool IsSelectClass = false;

    GvgClassRankingCellModel(const GvgLeagueRanking& line, bool isSelectClass);
};

/// In the server's order. The player's guild is the line of its own place, and only in its own group's league.
std::vector<GvgClassRankingCellModel> MakeClassRankingModels(const std::vector<Ref<GvgLeagueRanking>>& lines,
                                                             bool isSameGroup, int ownRank);

/// The league that the player's world belongs to.
int CurrentUniversalId();

struct GvgWeeklyRewardItemModel {
    int ItemId = 0;
    Orvel::ItemType ItemType{};
    int Quantity = 0;
};
using GvgAchievementRewardItemModel = GvgWeeklyRewardItemModel;

/// Of every entry of the group in table order: its fixed items, then its lottery's.
std::vector<GvgWeeklyRewardItemModel> RewardItemsOf(int rewardGroupId);

/// What one final place in one class pays in a week.
struct GvgWeeklyRewardModel {
    int Ranking = 0;
    GvgClassType ClassType{};
    int PointRangeFrom = 0;
    int PointRangeTo = 0;
    std::vector<GvgWeeklyRewardItemModel> RewardItems;
};

/// The last set of weekly rewards that has begun by the season, or else the first.
int GetStartSeasonRewardId(int seasonId);
/// The classes of the group from the highest, each from its first place, each with the week's favourite-member item.
std::vector<GvgWeeklyRewardModel> MakeWeeklyRewardModels(GvgClassGroupType group, int seasonId, int weekNumber);

/// What the player earns on reaching so many tour points.
struct GvgAchievementRewardModel {
    int RequiredPoint = 0;
    std::vector<GvgAchievementRewardItemModel> RewardItems;
    bool IsReceived = false;
};

/// Those of the latest set that has begun by the season, the highest first.
std::vector<GvgAchievementRewardModel> MakeAchievementRewardModels(int seasonId, const std::vector<int>& receivedIds);
/// Where the list opens: on the next reward still to reach above the highest received, or at the end.
int AchievementStartIndex(const std::vector<GvgAchievementRewardModel>& models);

} // namespace Orvel
