#pragma once

#include "masterdata/events/game_event.h"
#include "masterdata/row_interfaces.h"

// The columns that the kinds of event have in common. Each record lists those it has in its own `FIELDS`, since their
// order differs from table to table.

namespace Orvel {

struct GameEventRow : MasterRow, IGameEvent {
    int Id = 0;
    std::string Name;
    int DisplayOrder = 0;

    int GetId() const override { return Id; }
    std::string GetName() const override { return Name; }
    int GetDisplayOrder() const override { return DisplayOrder; }
    bool PresentChanceApplicable() const override { return false; }
};

/// An event with a period, of which an unset bound is no limit.
struct DatedGameEventRow : GameEventRow {
    DateTime StartAt;
    DateTime EndAt;

    std::optional<DateTime> GetStartAt() const override { return StartAt; }
    std::optional<DateTime> GetEndAt() const override { return EndAt; }

protected:
    /// Reads the period in the server's zone, with its end left out.
    bool IsOutOfPeriod() const;
    /// The state of an event that is played alone, at any hour that is not prohibited.
    GameEventTimeZone SoloZone(bool isProhibitedPeriod, RaidMode raidMode) const;
    /// The state of an event that is played in daily windows, and ends with the last of them.
    GameEventTimeZone DailyWindowZone() const;
    GameEventTimeZone RefuseMode(RaidMode raidMode) const;
};

/// A link that a table has no column for stays absent.
template <class Interface = IGameEventExternalLink>
struct ExternalLinkColumns : Interface {
    int ShopMenuId = 0;
    int GachaMenuId = 0;
    std::string EventDescInformationId;
    std::string RewardInformationId;
    int LimitedGachaId = 0;

    int GetShopMenuId() const override { return ShopMenuId; }
    int GetGachaMenuId() const override { return GachaMenuId; }
    std::string GetEventDescInformationId() const override { return EventDescInformationId; }
    std::string GetRewardInformationId() const override { return RewardInformationId; }
    int GetLimitedGachaId() const override { return LimitedGachaId; }
};

struct ChallengeCountColumns : IGameEventChallengeCountAddable {
    ItemType ChallengeCountAdditionalItemType{};
    int ChallengeCountAdditionalItemId = 0;
    bool EnableChallengeCountByCoin = false;

    ItemType GetChallengeCountAdditionalItemType() const override { return ChallengeCountAdditionalItemType; }
    int GetChallengeCountAdditionalItemId() const override { return ChallengeCountAdditionalItemId; }
    bool GetEnableChallengeCountByCoin() const override { return EnableChallengeCountByCoin; }
};

/// What each of the `RangeStart`th to the `RangeEnd`th extra challenges costs. A `RangeEnd` of 0 has no end.
struct ChallengePriceRow : MasterRow {
    int Id = 0;
    int RangeStart = 0;
    int RangeEnd = 0;
    int RequiredCoinQuantity = 0;
    FIELDS(Id, RangeStart, RangeEnd, RequiredCoinQuantity)
};

/// A `ChallengePriceRow` as the purchase dialog reads it.
struct ChallengeCountBuySettingRow : ChallengePriceRow, IAddCountMasterData {
    int GetFrom() const override { return RangeStart; }
    int GetTo() const override { return RangeEnd; }
    int GetPrice() const override { return RequiredCoinQuantity; }
    ItemType GetPriceItemType() const override { return ItemType::coin; }
    int GetPriceItemId() const override { return 0; }
};

} // namespace Orvel
