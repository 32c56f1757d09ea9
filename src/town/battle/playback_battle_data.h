#pragma once

#include "network/apis/player/produce.h"
#include "network/apis/units/battle_records.h"

namespace Orvel::Battle {

/// A battle apart from the response that brought it.
class PlaybackBattleResult final : public IBattleResult {
public:
    PlaybackBattleResult() = default;
    explicit PlaybackBattleResult(const IBattleResult& source);

    Ref<BattleBattleResult> RealtimeBattleResult() const override { return realtimeBattleResult; }
    Ref<BattleBattleResource> BattleResource() const override { return realtimeBattleResource; }
    int64_t BattleEndMilliseconds() const override { return battleEndMilliseconds; }
    Orvel::GameMode GameMode() const override { return gameMode; }

private:
    Ref<BattleBattleResult> realtimeBattleResult;
    Ref<BattleBattleResource> realtimeBattleResource;
    int64_t battleEndMilliseconds = 0;
    Orvel::GameMode gameMode{};
    FIELDS(realtimeBattleResult, realtimeBattleResource, battleEndMilliseconds, gameMode)
};

/// A battle and its reward in a form that can be kept as JSON, and replayed with no server.
class PlaybackBattleData {
public:
    PlaybackBattleData() = default;
    /// A battle with no music of its own is given the player's current song, in the resource that it shares with
    /// `source`.
    PlaybackBattleData(const IBattleResult& source, Ref<ProduceReward> reward);
    static Ref<PlaybackBattleData> CreateFromJson(std::string_view json);

    Ref<IBattleResult> BattleResult() const { return battleResult; }
    const Ref<ProduceReward>& Reward() const { return reward; }

protected:
    Ref<PlaybackBattleResult> battleResult;
    Ref<ProduceReward> reward;
    FIELDS(battleResult, reward)
};

} // namespace Orvel::Battle
