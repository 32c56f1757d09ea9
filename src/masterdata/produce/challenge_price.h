#pragma once

#include "masterdata/row_interfaces.h"
#include "masterdata/table.h"

namespace Orvel {

/// A price of extra challenges that is paid in coins.
struct CoinPriceRow : MasterRow, IAddCountMasterData {
    ItemType GetPriceItemType() const override { return ItemType::coin; }
    int GetPriceItemId() const override { return 0; }
};

/// The price of one purchase in produce mode.
struct ProduceRequiredCoinRow : CoinPriceRow {
    int Id = 0;
    /// Which purchase it is, counted from 1.
    int OrdinalNumber = 0;
    int RequiredCoin = 0;
    FIELDS(Id, OrdinalNumber, RequiredCoin)

    int GetFrom() const override { return OrdinalNumber; }
    int GetTo() const override { return OrdinalNumber; }
    int GetPrice() const override { return RequiredCoin; }
};

struct ProduceBossChallengeRequiredCoinData : ProduceRequiredCoinRow {
    static constexpr std::string_view TableName = "xls:///produce/*produce.xlsx#ボス挑戦購入必要コイン";
};

struct ProduceBulkBattleRequiredCoinData : ProduceRequiredCoinRow {
    static constexpr std::string_view TableName = "xls:///produce/*produce.xlsx#一括戦闘必要コイン";
};

struct ProduceLessonStageChallengeRequiredCoinData : ProduceRequiredCoinRow {
    static constexpr std::string_view TableName = "xls:///produce/*produce.xlsx#レッスンステージ挑戦購入必要コイン";
};

/// The price of each purchase in a run of them, in an arena.
struct RecoverChallengeCountRow : CoinPriceRow {
    int Id = 0;
    int FromBuyCount = 0;
    int ToBuyCount = 0;
    int NeededCoin = 0;
    FIELDS(Id, FromBuyCount, ToBuyCount, NeededCoin)

    int GetFrom() const override { return FromBuyCount; }
    int GetTo() const override { return ToBuyCount; }
    int GetPrice() const override { return NeededCoin; }
};

struct PvpRecoverChallengeCountData : RecoverChallengeCountRow {
    static constexpr std::string_view TableName = "xls:///pvp.xlsx#挑戦回数";
};

struct PvpExRecoverChallengeCountData : RecoverChallengeCountRow {
    static constexpr std::string_view TableName = "xls:///pvp_ex/*pvp_ex.xlsx#挑戦回数回復";
};

} // namespace Orvel
