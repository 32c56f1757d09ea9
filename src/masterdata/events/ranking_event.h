#pragma once

#include "masterdata/events/event_columns.h"
#include "masterdata/events/open_time.h"
#include "masterdata/events/reward.h"
#include "masterdata/item_type.h"

namespace Orvel {

/// The qualifying or the final term of a ranking event.
struct RaidRankingEventTermData : MasterRow, ExternalLinkColumns<IRankingEventExternalLink>, ChallengeCountColumns {
    static constexpr std::string_view TableName = "xls:///game_event/*ranking_event.xlsx#ランキングイベント期間";
    int Id = 0;
    int RankingEventId = 0;
    RankingTermType TermType{};
    DateTime StartAt;
    DateTime EndAt;
    int RewardReceivingPointCondition = 0;
    Orvel::ItemType ItemType{};
    int EventItemId = 0;
    int RankingShopMenuId = 0;
    FIELDS(Id, RankingEventId, TermType, StartAt, EndAt, ChallengeCountAdditionalItemType,
           ChallengeCountAdditionalItemId, EnableChallengeCountByCoin, RewardReceivingPointCondition, ItemType,
           EventItemId, ShopMenuId, GachaMenuId, EventDescInformationId, RewardInformationId, RankingShopMenuId,
           LimitedGachaId)

    int GetRankingShopMenuId() const override { return RankingShopMenuId; }

    /// In the server's zone, both ends included.
    bool IsWithin(DateTimeOffset date) const;
};

/// An event of two terms, in which players are ranked overall and by their favourite member.
///
/// A missing term is logged, and leaves the event out of term in the zone `None`.
struct RaidRankingEventData : DatedGameEventRow {
    static constexpr std::string_view TableName = "xls:///game_event/*ranking_event.xlsx#ランキングイベント";
    DateTime PhysicalRewardStartAt;
    DateTime PhysicalRewardEndAt;
    std::string PhysicalRewardUrlId;
    int MaxClearCount = 0;
    int CharacterFinalRankingPointEntryCondition = 0;
    float InheritBestCharacterPointRate = 0;
    int VisibleOverallRankingLowerLimit = 0;
    int VisibleBestCharacterRankingLowerLimit = 0;
    FIELDS(Id, Name, DisplayOrder, StartAt, EndAt, PhysicalRewardStartAt, PhysicalRewardEndAt, PhysicalRewardUrlId,
           MaxClearCount, CharacterFinalRankingPointEntryCondition, InheritBestCharacterPointRate,
           VisibleOverallRankingLowerLimit, VisibleBestCharacterRankingLowerLimit)

    RaidType GetRaidType() const override { return RaidType::ranking_event; }
    bool IsWithinPeriod() const override { return !IsOutOfDate(); }
    GameEventTimeZone OfCurrentZone(bool isProhibitedPeriod, RaidMode raidMode) const override;
    bool PresentChanceApplicable() const override { return true; }

    bool IsOutOfDate() const { return IsOutOfPeriod(); }
    /// Whether requests for real prizes are being taken.
    bool IsWithInPhysicalRewardPeriod() const;

    Row<RaidRankingEventTermData> FindCurrentTerm() const;
    RaidRankingEventZoneType OfCurrentRankingEventZone() const;
    /// As if there were no final term.
    RaidRankingEventZoneType OfCurrentZoneQualifying() const;
    GameEventTimeZone OfCurrentZoneQualifying(bool isOpenTime) const;
};

/// The qualifying term until it ends, and from then on the final term, begun or not.
Row<RaidRankingEventTermData> QualifyingOrFinalTerm(RaidType type, int raidId);

/// The event's term that is running now, or none.
Row<RaidRankingEventTermData> FindTermFromNow(const Rows<RaidRankingEventTermData>& terms, int raidId);

struct RaidRankingEventOpenTimeData : BaseGameEventOpenTimeData {
    static constexpr std::string_view TableName = "xls:///game_event/*ranking_event.xlsx#公演日時";
    int RankingEventTermId = 0;
    FIELDS(Id, RankingEventTermId, OpenYear, OpenMonth, OpenDay, EndYear, EndMonth, EndDay, StartHour, StartMinute,
           EndHour, EndMinute)
};

struct RaidRankingEventTermQuestData : MasterRow {
    static constexpr std::string_view TableName =
        "xls:///game_event/*ranking_event.xlsx#ランキングイベント期間モード別クエスト";
    int Id = 0;
    int RankingEventTermId = 0;
    Orvel::RaidMode RaidMode{};
    int QuestGroupSetId = 0;
    FIELDS(Id, RankingEventTermId, RaidMode, QuestGroupSetId)
};

/// A threshold of total points.
struct RaidRankingEventOverallPointData : MasterRow {
    static constexpr std::string_view TableName = "xls:///game_event/*ranking_event.xlsx#総合ポイント";
    int Id = 0;
    int RankingEventId = 0;
    int TotalPoint = 0;
    FIELDS(Id, RankingEventId, TotalPoint)
};

struct RaidRankingEventOverallPointRewardData : MasterRow, RewardColumns {
    static constexpr std::string_view TableName = "xls:///game_event/*ranking_event.xlsx#総合ポイント報酬";
    int Id = 0;
    int OverallPointId = 0;
    bool IsFeatureReward = false;
    FIELDS(Id, OverallPointId, ItemType, ItemId, ItemQuantity, IsFeatureReward)
};

/// One item for the ranks from `FromRanking`, the best, to `ToRanking`.
class IGameEventRankingEventReward {
public:
    virtual ~IGameEventRankingEventReward() = default;

    virtual int GetFromRanking() const = 0;
    virtual int GetToRanking() const = 0;
    virtual ItemType GetRewardType() const = 0;
    virtual int GetRewardId() const = 0;
    virtual int GetRewardQuantity() const = 0;
};

/// The columns that the overall and the favourite-member ranking rewards have in common.
struct RankingRewardRow : MasterRow, IGameEventRankingEventReward {
    int Id = 0;
    RankingTermType TermType{};
    int FromRanking = 0;
    int ToRanking = 0;
    ItemType RewardType{};
    int RewardId = 0;
    int RewardQuantity = 0;

    int GetFromRanking() const override { return FromRanking; }
    int GetToRanking() const override { return ToRanking; }
    ItemType GetRewardType() const override { return RewardType; }
    int GetRewardId() const override { return RewardId; }
    int GetRewardQuantity() const override { return RewardQuantity; }
};

/// The ranking screen lists only the rows with `VisibleRankingBorder`.
struct RaidRankingEventOverallRankingRewardData : RankingRewardRow {
    static constexpr std::string_view TableName = "xls:///game_event/*ranking_event.xlsx#総合ランキング報酬";
    int RankingEventId = 0;
    bool VisibleRankingBorder = false;
    FIELDS(Id, RankingEventId, TermType, FromRanking, ToRanking, RewardType, RewardId, RewardQuantity,
           VisibleRankingBorder)
};

/// An older export of the same sheet, which the pack still carries.
struct RaidRankingRewardTotalData : RankingRewardRow {
    static constexpr std::string_view TableName = RaidRankingEventOverallRankingRewardData::TableName;
    int RankingEventId = 0;
    FIELDS(Id, RankingEventId, TermType, FromRanking, ToRanking, RewardType, RewardId, RewardQuantity)
};

/// A member who can be chosen as the favourite in an event.
struct RaidRankingReccomendData : MasterRow {
    static constexpr std::string_view TableName = "xls:///game_event/*ranking_event.xlsx#推しメン";
    int Id = 0;
    int RankingEventId = 0;
    int CharacterId = 0;
    bool IsDefault = false;
    FIELDS(Id, RankingEventId, CharacterId, IsDefault)
};

/// A second export of the same sheet, which the pack still carries.
struct RaidRankingEventBestCharacterData : RaidRankingReccomendData {};

/// `BestCharacterId` names a `RaidRankingReccomendData`, not a member.
struct RaidRankingEventBestCharacterRankingRewardData : RankingRewardRow {
    static constexpr std::string_view TableName = "xls:///game_event/*ranking_event.xlsx#推しメンランキング報酬";
    int BestCharacterId = 0;
    bool VisibleRankingBorder = false;
    FIELDS(Id, BestCharacterId, TermType, FromRanking, ToRanking, RewardType, RewardId, RewardQuantity,
           VisibleRankingBorder)
};

/// An older export of the same sheet, which the pack still carries.
struct RaidRankingRewardReccomendData : RankingRewardRow {
    static constexpr std::string_view TableName = RaidRankingEventBestCharacterRankingRewardData::TableName;
    int ReccomendId = 0;
    FIELDS(Id, ReccomendId, TermType, FromRanking, ToRanking, RewardType, RewardId, RewardQuantity)
};

/// An offer, in a present chance, to spend items on a better drop rate. A `DropUpRate` of 0.1 is 10 %.
struct RaidRankingEventPresentBonusData : MasterRow {
    static constexpr std::string_view TableName = "xls:///game_event/*ranking_event.xlsx#プレゼントボーナス";
    int Id = 0;
    int PresentBonusGroupId = 0;
    Orvel::ItemType ItemType{};
    int ItemId = 0;
    int ItemQuantity = 0;
    float DropUpRate = 0;
    int LimitCount = 0;
    FIELDS(Id, PresentBonusGroupId, ItemType, ItemId, ItemQuantity, DropUpRate, LimitCount)

    /// Truncated.
    int DropUpRatePercentage() const;
};

struct RaidRankingEventChallengeCountBuySettingData : ChallengeCountBuySettingRow {
    static constexpr std::string_view TableName =
        "xls:///game_event/*ranking_event.xlsx#挑戦回数購入に必要なコイン設定（ソロモード限定）";
};

/// A second export of the same sheet, which the pack still carries.
struct RaidRankingEventAddCountData : ChallengePriceRow {
    static constexpr std::string_view TableName = RaidRankingEventChallengeCountBuySettingData::TableName;
};

} // namespace Orvel
