#pragma once

#include "base/colour.h"
#include "base/time/date_time.h"
#include "masterdata/table.h"
#include "masterdata/units/unit_types.h"

#include <glm/vec3.hpp>

namespace Orvel {

struct BattleMusicData;
struct GvgSiteData;

NAMED_ENUM(GvgClassGroupType, bronze = 1, silver, gold, diamond, legend);

/// From the lowest class to the highest.
NAMED_ENUM(GvgClassType, bronze1 = 1, silver3, silver2, silver1, gold3, gold2, gold1, diamond3, diamond2, diamond1,
           legend1);

NAMED_ENUM(GvgSiteType, Small = 1, Medium, Large);
NAMED_ENUM(GvgGainPointDirectionType, head_from = 1, tail_from);
NAMED_ENUM(GvgAttackerOrDefenderType, attacker = 1, defender);

/// How the client answers an error of the realtime server.
NAMED_ENUM(GvgErrorLogicType, Home = 1, Retry, UniqueHandle, ShowToast);

NAMED_ENUM(GvgErrorCodeType, failure_declare_war = 1, failure_defender_stack, failure_attacker_stack,
           battle_log_not_exists, server_is_busy, unauthorized, prepared_state, outside_the_declare_war_period,
           insufficient_number_declare_war, already_declare_war, invalid_unit_stack_type, counterattack_wait_time,
           unit_stack_limit_over, already_unit_stacked, kicked_for_scaling, kicked_for_maintenance, unauthenticated,
           stack_limit_over, declare_war_is_during_cooldown);

/// Each of these logs a class that has no row, and answers nothing or 0.

std::string ToName(GvgClassType type);
GvgClassGroupType ToClassGroupType(GvgClassType type);

std::string ToName(GvgClassGroupType group);

/// A season of the guild war, which lasts whole weeks.
struct GvgSeasonData : MasterRow {
    static constexpr std::string_view TableName = "xls:///gvg/*tour.xlsx#シーズン";
    int Id = 0;
    int BattleMusicId = 0;
    std::string Title;
    std::string TitleSuffix;
    int TotalWeekNumber = 0;
    DateTime StartDate;
    FIELDS(Id, BattleMusicId, Title, TitleSuffix, TotalWeekNumber, StartDate)

    Row<BattleMusicData> BattleMusic() const;
    DateTimeOffset StartAt() const;
    /// The season's last second.
    DateTimeOffset EndAt() const;
    bool IsWithinPeriod(const DateTimeOffset& dateTime) const;
};

/// The points that put a guild in a class.
struct GvgClassDetailData : MasterRow {
    static constexpr std::string_view TableName = "xls:///gvg/*tour.xlsx#ギルドクラス詳細";
    int Id = 0;
    GvgClassGroupType GuildClassGroupType{};
    GvgClassType GuildClassType{};
    int PointRangeFrom = 0;
    int PointRangeTo = 0;
    FIELDS(Id, GuildClassGroupType, GuildClassType, PointRangeFrom, PointRangeTo)
};

/// What a class is called.
struct GvgClassNameData : MasterRow {
    static constexpr std::string_view TableName = "xls:///gvg/*tour.xlsx#ギルドクラス種別";
    int Id = 0;
    std::string Name;
    GvgClassType GuildClassType{};
    FIELDS(Id, Name, GuildClassType)
};

/// A map of sites.
struct GvgSiteGroupData : MasterRow {
    static constexpr std::string_view TableName = "xls:///gvg/*gvg.xlsx#会場グループマスタ";
    int Id = 0;
    int ResourceId = 0;
    FIELDS(Id, ResourceId)
};

/// A road between two sites, which runs both ways.
struct GvgSiteLinkData : MasterRow {
    static constexpr std::string_view TableName = "xls:///gvg/*gvg.xlsx#会場の繋がりマスタ";
    int Id = 0;
    int Site1Id = 0;
    int Site2Id = 0;
    FIELDS(Id, Site1Id, Site2Id)

    Row<GvgSiteData> Site1() const;
    Row<GvgSiteData> Site2() const;

private:
    CachedRow<GvgSiteData> site1;
    CachedRow<GvgSiteData> site2;
};

/// What sites of one size have in common.
struct GvgSiteScaleData : MasterRow {
    static constexpr std::string_view TableName = "xls:///gvg/*gvg.xlsx#会場の規模マスタ";
    int Id = 0;
    GvgSiteType SiteType{};
    std::string Name;
    bool IsAllocationTarget = false;
    /// A guild that holds no site may declare war on it.
    bool IsDeclarableOurSiteEmpty = false;
    /// An HTML colour code.
    std::string FrameColor;
    FIELDS(Id, SiteType, Name, IsAllocationTarget, IsDeclarableOurSiteEmpty, FrameColor)
};

/// A venue on the map, which guilds fight to hold.
struct GvgSiteData : MasterRow {
    static constexpr std::string_view TableName = "xls:///gvg/*gvg.xlsx#会場マスタ";
    int Id = 0;
    int SiteGroupId = 0;
    std::string Name;
    GvgSiteType SiteType{};
    float LocationX = 0;
    float LocationY = 0;
    int ResourceId = 0;
    int BattleStatusMovieResourceId = 0;
    int BattleStageResourceId = 0;
    FIELDS(Id, SiteGroupId, Name, SiteType, LocationX, LocationY, ResourceId, BattleStatusMovieResourceId,
           BattleStageResourceId)

    Row<GvgSiteScaleData> SiteScale() const;
    std::string SiteTypeName() const;
    glm::vec3 Location() const { return {LocationX, LocationY, 0}; }
    Rows<GvgSiteLinkData> SiteLinks() const;
    std::string ToIconPath() const;
    /// White when the scale has no valid colour.
    Color ToFrameColor() const;

private:
    CachedRow<GvgSiteScaleData> siteScale;
    CachedRows<GvgSiteLinkData> siteLinks;
};

/// One step of the schedule by which a site yields points.
struct GvgSiteTypeGainPointSettingData : MasterRow {
    static constexpr std::string_view TableName = "xls:///gvg/*gvg.xlsx#ポイント獲得タイムスケジュール設定";
    int Id = 0;
    GvgSiteType SiteType{};
    GvgGainPointDirectionType Direction{};
    int Minute = 0;
    int Point = 0;
    FIELDS(Id, SiteType, Direction, Minute, Point)
};

/// How many units may be stationed on a site of one size, in a band of server levels.
struct GvgSiteTypeRequiredUnitSettingData : MasterRow {
    static constexpr std::string_view TableName = "xls:///gvg/*gvg.xlsx#サーバーレベル事の駐屯人数設定";
    int Id = 0;
    GvgSiteType SiteType{};
    int FromServerLevel = 0;
    /// Included; 0 for no end.
    int ToServerLevel = 0;
    int MinimumUnitsRequiredForAction = 0;
    int MaximumUnitsRequiredForAction = 0;
    FIELDS(Id, SiteType, FromServerLevel, ToServerLevel, MinimumUnitsRequiredForAction, MaximumUnitsRequiredForAction)
};

/// How a run of wins wears down one parameter of a team.
struct GvgDebuffData : MasterRow {
    static constexpr std::string_view TableName = "xls:///gvg/*gvg.xlsx#連勝デバフマスタ";
    int Id = 0;
    /// For teams with one of the week's favourite members.
    bool FavoriteFlag = false;
    GvgAttackerOrDefenderType AttackerOrDefenderType{};
    /// The wins at which the debuff is full.
    int ConsecutiveWinsLimit = 0;
    UnitParameterType ParameterType{};
    float MaximumDebuffRate = 0;
    FIELDS(Id, FavoriteFlag, AttackerOrDefenderType, ConsecutiveWinsLimit, ParameterType, MaximumDebuffRate)
};

/// An error of the realtime server. The id is the code that it sends.
struct GvgErrorCodeData : MasterRow {
    static constexpr std::string_view TableName = "xls:///gvg/*gvg.xlsx#Enum_エラーコード";
    int Id = 0;
    GvgErrorCodeType ErrorCode{};
    GvgErrorLogicType Logic{};
    std::string Message;
    FIELDS(Id, ErrorCode, Logic, Message)
};

} // namespace Orvel
