/*
 * Declares the rows of a guild event: the event itself, its daily open times, its point rewards
 * and its ranking rewards. Open times, reward groups and ranking bands carry the event's id in
 * GuildEventId, while reward details carry the id of a group or band. A ranking band collects its
 * own details on request, and ToOpenTimes gathers the open times of an event.
 */
#pragma once

#include "masterdata/events/event_columns.h"
#include "masterdata/events/open_time.h"
#include "masterdata/events/reward.h"
#include "masterdata/item_type.h"

namespace Orvel {

/// A raid that a guild plays together in daily windows. The overkillable quest goes on after its boss is beaten.
struct RaidGuildEventData : DatedGameEventRow, ExternalLinkColumns<> {
    static constexpr std::string_view TableName = "xls:///game_event/*guild_event.xlsx#グループ軍団ライブ";
    // IsWithinPeriod does not read this date: it tests StartAt and EndAt alone.
    DateTime RewardEndAt;
    int OverkillableQuestId = 0;
    FIELDS(Id, Name, DisplayOrder, StartAt, EndAt, RewardEndAt, ShopMenuId, GachaMenuId, EventDescInformationId,
           OverkillableQuestId, LimitedGachaId)

    RaidType GetRaidType() const override { return RaidType::guild_event; }
    bool IsWithinPeriod() const override;
    GameEventTimeZone OfCurrentZone(bool isProhibitedPeriod, RaidMode raidMode) const override;
};

struct RaidGuildEventOpenTimeData : BaseGameEventOpenTimeData {
    static constexpr std::string_view TableName = "xls:///game_event/*guild_event.xlsx#公演時間";
    // ToOpenTimes matches this against the raid id, and one event may have several rows with
    // different hours.
    int GuildEventId = 0;
    // There are no columns for seconds. The start falls on the full minute, and the end gets
    // EndSeconds.
    FIELDS(Id, GuildEventId, OpenYear, OpenMonth, OpenDay, EndYear, EndMonth, EndDay, StartHour, StartMinute, EndHour,
           EndMinute)
};

/// A threshold of guild points.
struct RaidGuildEventRewardGroupData : MasterRow {
    static constexpr std::string_view TableName = "xls:///game_event/*guild_event.xlsx#報酬グループ";
    int Id = 0;
    int GuildEventId = 0;
    // The border itself counts: with 1000, a total of 1000 reaches the group and 999 does not.
    int Borderline = 0;
    FIELDS(Id, GuildEventId, Borderline)

    bool IsReached(int64_t totalGuildPoint) const { return totalGuildPoint >= Borderline; }
};

struct RaidGuildEventRewardDetailData : MasterRow, RewardColumns {
    static constexpr std::string_view TableName = "xls:///game_event/*guild_event.xlsx#報酬詳細";
    int Id = 0;
    int RewardGroupId = 0;
    FIELDS(Id, RewardGroupId, ItemType, ItemId, ItemQuantity)
};

struct RaidGuildEventRankingRewardDetailData : MasterRow, RewardColumns {
    static constexpr std::string_view TableName = "xls:///game_event/*guild_event.xlsx#ランキング報酬";
    int Id = 0;
    // Holds the Id of a RaidGuildEventRankingRewardRangeData row, by which Rewards finds its
    // details.
    int RankingRewardRangeId = 0;
    FIELDS(Id, RankingRewardRangeId, ItemType, ItemId, ItemQuantity)
};

/// A band of guild ranks.
struct RaidGuildEventRankingRewardRangeData : MasterRow {
    static constexpr std::string_view TableName = "xls:///game_event/*guild_event.xlsx#ランキング報酬順位帯";
    int Id = 0;
    int GuildEventId = 0;
    int FromRanking = 0;
    int ToRanking = 0;
    bool VisibleRankingBorder = false;
    FIELDS(Id, GuildEventId, FromRanking, ToRanking, VisibleRankingBorder)

    Rows<IReward> Rewards() const;

private:
    // Not a column, and so absent from FIELDS. Rewards filters these rows by the band's Id.
    CachedRows<RaidGuildEventRankingRewardDetailData> rewards;
};

} // namespace Orvel
