#pragma once

#include "base/time/date_time.h"
#include "masterdata/row_interfaces.h"
#include "masterdata/table.h"
#include "masterdata/units/unit_types.h"

namespace Orvel {

struct ConsumableItemData;

NAMED_ENUM(GuildRaidRoundType, FirstHalf = 1, SecondHalf);
NAMED_ENUM(GuildRaidDamageCorrectionType, buff = 1, debuff);
NAMED_ENUM(GuildRewardType, guild_exp = 1, guild_point, guild_icon);

/// One period of the guild raid.
struct GuildRaidScheduleData : MasterRow {
    static constexpr std::string_view TableName = "xls:///guild_raid/*guild_raid.xlsx#期間設定";
    int Id = 0;
    DateTime StartAt;
    DateTime EndAt;
    FIELDS(Id, StartAt, EndAt)

    bool IsOutOfDate() const;
};

/// The daily window of a round.
struct GuildRaidRoundScheduleData : MasterRow {
    static constexpr std::string_view TableName = "xls:///guild_raid/*guild_raid.xlsx#ラウンド期間設定";
    int Id = 0;
    GuildRaidRoundType Round{};
    /// Times of day on the server's clock, with or without a date.
    std::string StartAt;
    std::string EndAt;
    /// The hours shown to the player.
    int StartHour = 0;
    int EndHour = 0;
    FIELDS(Id, Round, StartAt, EndAt, StartHour, EndHour)

    /// Both ends are included. The window runs past midnight unless its start, date and all, is before its end.
    bool IsWithinPeriod() const;
};

/// An opponent that a whole guild fights.
struct GuildRaidBossData : MasterRow {
    static constexpr std::string_view TableName = "xls:///guild_raid/*guild_raid.xlsx#レイドボス";
    int Id = 0;
    std::string Name;
    int BaseHp = 0;
    int Patience = 0;
    Orvel::UnitType UnitType{};
    /// What the guild gains from it.
    int Point = 0;
    int Experience = 0;
    int AvatarId = 0;
    FIELDS(Id, Name, BaseHp, Patience, UnitType, Point, Experience, AvatarId)
};

/// The boss of one day of the week.
struct GuildRaidBossScheduleData : MasterRow {
    static constexpr std::string_view TableName = "xls:///guild_raid/*guild_raid.xlsx#レイドボス期間設定";
    int Id = 0;
    int ScheduleId = 0;
    /// Monday is 1 and Sunday 7. A day begins at 05:00.
    int DayOfWeek = 0;
    int GuildRaidBossId = 0;
    FIELDS(Id, ScheduleId, DayOfWeek, GuildRaidBossId)
};

/// A memoria tag that has a bonus against a boss in one round.
struct GuildRaidBossTagSettingData : MasterRow {
    static constexpr std::string_view TableName = "xls:///guild_raid/*guild_raid.xlsx#レイドボスタグ設定";
    int Id = 0;
    int GuildRaidBossId = 0;
    GuildRaidRoundType Round{};
    int TagId = 0;
    FIELDS(Id, GuildRaidBossId, Round, TagId)
};

/// One item for meeting a boss's quota.
struct GuildRaidBossRewardData : MasterRow {
    static constexpr std::string_view TableName = "xls:///guild_raid/*guild_raid.xlsx#ノルマ達成報酬";
    int Id = 0;
    int GuildRaidBossId = 0;
    ItemType RewardType{};
    int RewardItemId = 0;
    int RewardQuantity = 0;
    FIELDS(Id, GuildRaidBossId, RewardType, RewardItemId, RewardQuantity)
};

/// By what fractions the damage of chosen members is raised or lowered in one round of one day.
struct GuildRaidDamageCorrectionScheduleData : MasterRow {
    static constexpr std::string_view TableName = "xls:///guild_raid/*guild_raid.xlsx#特攻期間設定";
    int Id = 0;
    int ScheduleId = 0;
    int DayOfWeek = 0;
    GuildRaidRoundType Round{};
    float DamageUpRate = 0;
    float DamageDownRate = 0;
    FIELDS(Id, ScheduleId, DayOfWeek, Round, DamageUpRate, DamageDownRate)
};

/// A member whose damage is raised or lowered.
struct GuildRaidDamageCorrectionSettingData : MasterRow {
    static constexpr std::string_view TableName = "xls:///guild_raid/*guild_raid.xlsx#特攻設定";
    int Id = 0;
    int DamageCorrectionScheduleId = 0;
    GuildRaidDamageCorrectionType CorrectionType{};
    int AvatarId = 0;
    int CharacterId = 0;
    FIELDS(Id, DamageCorrectionScheduleId, CorrectionType, AvatarId, CharacterId)
};

/// One price tier of extra challenges.
struct GuildRaidChallengeSettingData : MasterRow, IAddCountMasterData {
    static constexpr std::string_view TableName = "xls:///guild_raid/*guild_raid.xlsx#挑戦回数設定";
    int Id = 0;
    int FromChallengeCount = 0;
    /// 0 for no end.
    int ToChallengeCount = 0;
    int NecessaryTicket = 0;
    FIELDS(Id, FromChallengeCount, ToChallengeCount, NecessaryTicket)

    int GetFrom() const override { return FromChallengeCount; }
    int GetTo() const override { return ToChallengeCount; }
    int GetPrice() const override { return NecessaryTicket; }
    ItemType GetPriceItemType() const override { return ItemType::consumable_item; }
    /// 0 when no item is the challenge ticket.
    int GetPriceItemId() const override;

private:
    CachedRow<ConsumableItemData> priceItem;
};

/// One item for taking part in a battle.
struct GuildRaidParticipationRewardData : MasterRow {
    static constexpr std::string_view TableName = "xls:///guild_raid/*guild_raid.xlsx#参加報酬";
    int Id = 0;
    ItemType RewardType{};
    int RewardItemId = 0;
    int RewardQuantity = 0;
    FIELDS(Id, RewardType, RewardItemId, RewardQuantity)
};

/// A band of ranks, both ends included, and the reward groups that it earns. All four rankings have these columns.
struct IGuildRaidRanking : MasterRow {
    int Id = 0;
    int ScheduleId = 0;
    int FromRank = 0;
    int ToRank = 0;
    int PlayerRewardGroupId = 0;
    int GuildRewardGroupId = 0;
    FIELDS(Id, ScheduleId, FromRank, ToRank, PlayerRewardGroupId, GuildRewardGroupId)

    int GuildRaidScheduleId() const { return ScheduleId; }
    int GuildRaidFromRank() const { return FromRank; }
    int GuildRaidToRank() const { return ToRank; }
    int GuildRaidPlayerGroupId() const { return PlayerRewardGroupId; }
    int GuildRaidGuildGroupId() const { return GuildRewardGroupId; }
};

struct GuildRaidGuildDailyRankingData : IGuildRaidRanking {
    static constexpr std::string_view TableName =
        "xls:///guild_raid/*guild_raid_ranking.xlsx#グループランキング_デイリー";
};

struct GuildRaidGuildWeeklyRankingData : IGuildRaidRanking {
    static constexpr std::string_view TableName =
        "xls:///guild_raid/*guild_raid_ranking.xlsx#グループランキング_ウィークリー";
};

struct GuildRaidPlayerDailyRankingData : IGuildRaidRanking {
    static constexpr std::string_view TableName = "xls:///guild_raid/*guild_raid_ranking.xlsx#個人ランキング_デイリー";
};

struct GuildRaidPlayerWeeklyRankingData : IGuildRaidRanking {
    static constexpr std::string_view TableName =
        "xls:///guild_raid/*guild_raid_ranking.xlsx#個人ランキング_ウィークリー";
};

/// One item that a ranking pays to a player.
struct GuildRaidRankingPlayerRewardData : MasterRow {
    static constexpr std::string_view TableName = "xls:///guild_raid/*guild_raid_ranking.xlsx#プレイヤー報酬";
    int Id = 0;
    int RewardGroupId = 0;
    ItemType RewardType{};
    int RewardItemId = 0;
    int RewardQuantity = 0;
    FIELDS(Id, RewardGroupId, RewardType, RewardItemId, RewardQuantity)
};

/// One thing that a ranking pays to a guild.
struct GuildRaidRankingGuildRewardData : MasterRow {
    static constexpr std::string_view TableName = "xls:///guild_raid/*guild_raid_ranking.xlsx#グループ報酬";
    int Id = 0;
    int RewardGroupId = 0;
    Orvel::GuildRewardType GuildRewardType{};
    /// Of an icon.
    int RewardItemId = 0;
    /// Of experience or points.
    int RewardQuantity = 0;
    FIELDS(Id, RewardGroupId, GuildRewardType, RewardItemId, RewardQuantity)
};

} // namespace Orvel
