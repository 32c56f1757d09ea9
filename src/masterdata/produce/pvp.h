/*
 * Describes what rank bands earn in PvP, in a ranking with dated schedules and in one with daily
 * and weekly rewards, battle points and win combos. Band rows implement `IPvpRewardGroup` and item
 * rows implement `IPvpRewardDetail`, so a caller can list rewards without knowing their table.
 * `GetRewards` joins the two by matching a band's `Id` with the group id of each item row. A
 * schedule row only tells whether it covers a given moment; choosing among several that do is up
 * to the caller.
 */
#pragma once

#include "base/time/date_time.h"
#include "masterdata/item_type.h"
#include "masterdata/table.h"

namespace Orvel {

// Winning and losing are told apart for each side, so an attack and a defense can be worth
// different points.
NAMED_ENUM(PvpExBattleResultType, attack_win = 1, attack_lose, defense_win, defense_lose);

/// One item of a ranking reward.
class IPvpRewardDetail {
public:
    virtual ~IPvpRewardDetail() = default;
    // The `Id` of the band that the item belongs to, whatever the column is called in the row.
    virtual int GetRewardGroupId() const = 0;
    virtual ItemType GetItemType() const = 0;
    virtual int GetItemId() const = 0;
    virtual int GetItemQuantity() const = 0;
};

/// A band of ranks, both ends included, and what it earns.
class IPvpRewardGroup {
public:
    virtual ~IPvpRewardGroup() = default;
    virtual Rows<IPvpRewardDetail> GetRewards() const = 0;
    virtual int GetFromRanking() const = 0;
    /// 0 when the band has no lower end.
    virtual int GetToRanking() const = 0;
};

struct PvpRankingRewardScheduleData : MasterRow {
    static constexpr std::string_view TableName = "xls:///pvp.xlsx#ランキング報酬スケジュール";
    int Id = 0;
    int Priority = 0;
    DateTime FromDate;
    // May be left at its default for a schedule without an end; `HasEnd` tells the two cases
    // apart.
    DateTime ToDate;
    FIELDS(Id, Priority, FromDate, ToDate)

    bool HasEnd() const;
    // Tests this row's dates only and ignores `Priority`, so several schedules can be true at
    // once.
    bool IsWithinPeriod(DateTimeOffset now) const;
};

struct PvpRankingRewardGroupData : MasterRow, IPvpRewardGroup {
    static constexpr std::string_view TableName = "xls:///pvp.xlsx#ランキング報酬グループ";
    int Id = 0;
    // The bands of one schedule share this value.
    int ScheduleId = 0;
    int FromRanking = 0;
    // With `FromRanking` 11 and `ToRanking` 50, ranks 11 and 50 both belong to the band. With 101
    // and 0, it takes in rank 101 and all lower places.
    int ToRanking = 0;
    FIELDS(Id, ScheduleId, FromRanking, ToRanking)

    Rows<IPvpRewardDetail> GetRewards() const override;
    int GetFromRanking() const override { return FromRanking; }
    int GetToRanking() const override { return ToRanking; }
};

struct PvpRankingRewardData : MasterRow, IPvpRewardDetail {
    static constexpr std::string_view TableName = "xls:///pvp.xlsx#ランキング報酬";
    int Id = 0;
    // Holds the `Id` of a `PvpRankingRewardGroupData` row.
    int RewardGroupId = 0;
    // Named differently from its type, so it needs no `Orvel::` qualifier, unlike the `ItemType`
    // fields further down.
    ItemType RewardType{};
    int RewardId = 0;
    int RewardQuantity = 0;
    FIELDS(Id, RewardGroupId, RewardType, RewardId, RewardQuantity)

    int GetRewardGroupId() const override { return RewardGroupId; }
    ItemType GetItemType() const override { return RewardType; }
    int GetItemId() const override { return RewardId; }
    int GetItemQuantity() const override { return RewardQuantity; }
};

/// Of the schedules that have started, the one with the highest id is in force.
struct PvpExScheduleData : MasterRow {
    static constexpr std::string_view TableName = "xls:///pvp_ex/*pvp_ex.xlsx#アワードライブ日程";
    int Id = 0;
    DateTime StartAt;
    FIELDS(Id, StartAt)

    bool IsWithinPeriod(DateTimeOffset now) const;
};

/// A band of the daily or the weekly reward.
struct PvpExRewardRow : MasterRow, IPvpRewardGroup {
    // Daily and weekly bands are separate tables, so an id is only meaningful together with its
    // table. Each derived row therefore has to look in its own detail table.
    int Id = 0;
    /// The band applies from this schedule on, until later bands take over.
    int StartPvpExScheduleId = 0;
    int FromRanking = 0;
    int ToRanking = 0;
    FIELDS(Id, StartPvpExScheduleId, FromRanking, ToRanking)

    int GetFromRanking() const override { return FromRanking; }
    int GetToRanking() const override { return ToRanking; }

protected:
    // Protected because the base cannot know which detail table fills it; the derived `GetRewards`
    // does that and reuses the rows afterwards.
    CachedRows<IPvpRewardDetail> rewards;
};

// Adds only the table name and the choice of detail table; the columns come from `PvpExRewardRow`.
struct PvpExDailyRewardData : PvpExRewardRow {
    static constexpr std::string_view TableName = "xls:///pvp_ex/*pvp_ex.xlsx#日次報酬";

    Rows<IPvpRewardDetail> GetRewards() const override;
};

struct PvpExWeeklyRewardData : PvpExRewardRow {
    static constexpr std::string_view TableName = "xls:///pvp_ex/*pvp_ex.xlsx#週次報酬";

    Rows<IPvpRewardDetail> GetRewards() const override;
};

struct PvpExDailyRewardDetailData : MasterRow, IPvpRewardDetail {
    static constexpr std::string_view TableName = "xls:///pvp_ex/*pvp_ex.xlsx#日次報酬詳細";
    int Id = 0;
    // Holds the `Id` of a daily band and is returned as the group id that `GetRewards` matches.
    int DailyRewardId = 0;
    // Qualified because the field hides the type's name within the struct, which also affects the
    // return type of `GetItemType`.
    Orvel::ItemType ItemType{};
    int ItemId = 0;
    int ItemQuantity = 0;
    FIELDS(Id, DailyRewardId, ItemType, ItemId, ItemQuantity)

    int GetRewardGroupId() const override { return DailyRewardId; }
    Orvel::ItemType GetItemType() const override { return ItemType; }
    int GetItemId() const override { return ItemId; }
    int GetItemQuantity() const override { return ItemQuantity; }
};

struct PvpExWeeklyRewardDetailData : MasterRow, IPvpRewardDetail {
    static constexpr std::string_view TableName = "xls:///pvp_ex/*pvp_ex.xlsx#週次報酬詳細";
    int Id = 0;
    // Refers to a weekly band, never to a daily one, even if the numbers coincide.
    int WeeklyRewardId = 0;
    Orvel::ItemType ItemType{};
    int ItemId = 0;
    int ItemQuantity = 0;
    FIELDS(Id, WeeklyRewardId, ItemType, ItemId, ItemQuantity)

    int GetRewardGroupId() const override { return WeeklyRewardId; }
    Orvel::ItemType GetItemType() const override { return ItemType; }
    int GetItemId() const override { return ItemId; }
    int GetItemQuantity() const override { return ItemQuantity; }
};

struct PvpExBattleResultPointData : MasterRow {
    static constexpr std::string_view TableName = "xls:///pvp_ex/*pvp_ex.xlsx#勝敗ポイント";
    int Id = 0;
    // The outcome that earns `Point`, seen from the attacking or the defending side.
    PvpExBattleResultType BattleResultType{};
    int Point = 0;
    FIELDS(Id, BattleResultType, Point)
};

/// The bonus for wins in a row, from this count up to the next row's.
struct PvpExComboBonusData : MasterRow {
    static constexpr std::string_view TableName = "xls:///pvp_ex/*pvp_ex.xlsx#コンボボーナス";
    int Id = 0;
    // With rows for 3 and 5 wins, a run of 3 or 4 takes the first row and a run of 5 the second.
    int WinCount = 0;
    int Point = 0;
    FIELDS(Id, WinCount, Point)
};

} // namespace Orvel
