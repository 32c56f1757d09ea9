#pragma once

#include "masterdata/events/event_columns.h"
#include "masterdata/events/open_time.h"
#include "masterdata/item_type.h"

namespace Orvel {

/// A raid for a limited time. It can be played from `OpenStartAt` to `OpenEndAt`, which lie inside its period.
struct RaidEventData : DatedGameEventRow, ExternalLinkColumns<>, ChallengeCountColumns {
    static constexpr std::string_view TableName = "xls:///game_event/*event_raid.xlsx#イベントレイド";
    int MaxClearCount = 0;
    DateTime OpenStartAt;
    DateTime OpenEndAt;
    FIELDS(Id, Name, DisplayOrder, MaxClearCount, ChallengeCountAdditionalItemType, ChallengeCountAdditionalItemId,
           EnableChallengeCountByCoin, StartAt, OpenStartAt, OpenEndAt, EndAt, ShopMenuId, GachaMenuId,
           EventDescInformationId, RewardInformationId, LimitedGachaId)

    RaidType GetRaidType() const override { return RaidType::event_raid; }
    bool IsWithinPeriod() const override { return !IsOutOfDate(); }
    GameEventTimeZone OfCurrentZone(bool isProhibitedPeriod, RaidMode raidMode) const override;

    bool IsOutOfDate() const { return IsOutOfPeriod(); }
};

struct RaidEventOpenTimeData : BaseGameEventOpenTimeData {
    static constexpr std::string_view TableName = "xls:///game_event/*event_raid.xlsx#公演時間";
    int EventRaidId = 0;
    FIELDS(Id, EventRaidId, OpenYear, OpenMonth, OpenDay, EndYear, EndMonth, EndDay, StartHour, StartMinute, EndHour,
           EndMinute)
};

struct RaidEventQuestData : MasterRow {
    static constexpr std::string_view TableName = "xls:///game_event/*event_raid.xlsx#イベントレイドモード別クエスト";
    int Id = 0;
    int EventRaidGroupId = 0;
    int EventRaidId = 0;
    Orvel::RaidMode RaidMode{};
    int QuestGroupSetId = 0;
    FIELDS(Id, EventRaidGroupId, EventRaidId, RaidMode, QuestGroupSetId)
};

struct RaidEventChallengeCountBuySettingData : ChallengeCountBuySettingRow {
    static constexpr std::string_view TableName =
        "xls:///game_event/*event_raid.xlsx#挑戦回数購入に必要なコイン設定（ソロモード限定）";
};

/// A second export of the same sheet, which the pack still carries.
struct RaidEventAddCountData : ChallengePriceRow {
    static constexpr std::string_view TableName = RaidEventChallengeCountBuySettingData::TableName;
};

/// A raid that is always there, and opens at the same hours every day.
struct RaidRegularData : GameEventRow {
    static constexpr std::string_view TableName = "xls:///game_event/regular_raid.xlsx#通常レイド";
    FIELDS(Id, Name, DisplayOrder)

    RaidType GetRaidType() const override { return RaidType::regular_raid; }
    bool IsWithinPeriod() const override { return !IsOutOfDate(); }
    std::optional<DateTime> GetStartAt() const override { return std::nullopt; }
    std::optional<DateTime> GetEndAt() const override { return std::nullopt; }
    GameEventTimeZone OfCurrentZone(bool isProhibitedPeriod, RaidMode raidMode) const override;

    bool IsOutOfDate() const { return false; }
};

/// A window of whichever day it is on the server, shared by all regular raids.
struct RaidRegularOpenTimeData : MasterRow, IGameEventOpenTime {
    static constexpr std::string_view TableName = "xls:///game_event/regular_raid.xlsx#公演時間";
    int Id = 0;
    int StartHour = 0;
    int StartMinute = 0;
    int EndHour = 0;
    int EndMinute = 0;
    FIELDS(Id, StartHour, StartMinute, EndHour, EndMinute)

    int GetId() const override { return Id; }
    std::optional<DateTime> GetStartAt() const override;
    std::optional<DateTime> GetEndAt() const override;
};

} // namespace Orvel
