#pragma once

#include "network/apis/events/battle_response.h"
#include "network/apis/events/guild_event.h"
#include "network/apis/events/raid_info.h"
#include "view/properties.h"

namespace Orvel::Canned {

/// A screen's arguments kept as data, with a hook that runs before they are handed to the screen.
class DataslabProperties : public Shared {
public:
    virtual Ref<Orvel::Properties> Properties() = 0;
    virtual void OnBeforeInjectProperties() {}
};

/// What every event result fixture holds and answers: a made-up event and the battle fought in it. Injecting it writes
/// the event into the game-event entity, so that the live-result screen finds it as if the server had listed it.
class GameEventLiveResultFixture : public DataslabProperties,
                                   public IGameEventBattleResponse,
                                   public IGameEventResponse,
                                   public IBattleResult {
public:
    Ref<GameEventRaidInfo> info = New<GameEventRaidInfo>();
    Ref<GameEventBattleResult> battleResult = New<GameEventBattleResult>();

    Ref<GameEventBattleResult> BattleResult() const override { return battleResult; }
    Ref<GameEventChallengeCount> ChallengeCount() const override { return nullptr; }
    Ref<BattleBattleResult> RealtimeBattleResult() const override { return nullptr; }
    Ref<BattleBattleResource> BattleResource() const override { return nullptr; }
    int64_t BattleEndMilliseconds() const override { return 0; }
    Orvel::GameMode GameMode() const override { return GameMode::raid; }
    int RaidId() const override { return info->raid_id; }
    int RemainingChallengeCount() const override { return 0; }
    bool IsUnlimitedChallengeable() const override { return false; }

protected:
    /// Writes `info` as the event index's only event.
    void InjectEventIndex(bool createsEntity) const;
    /// A won battle that dropped money.
    static Ref<GameEventBattleResult> WonBattle();
};

/// A raid or ranking event's result.
class GameEventLiveResultScriptableProperties final : public GameEventLiveResultFixture {
public:
    GameEventLiveResultScriptableProperties() { Reset(); }

    Ref<GameEventRankingEventMyRanking> totalFrom = New<GameEventRankingEventMyRanking>();
    Ref<GameEventRankingEventMyRanking> bestCharacterFrom = New<GameEventRankingEventMyRanking>();
    Ref<GameEventRankingEventMyRanking> totalTo = New<GameEventRankingEventMyRanking>();
    Ref<GameEventRankingEventMyRanking> bestCharacterTo = New<GameEventRankingEventMyRanking>();

    Orvel::RaidType RaidType() const override { return info->RaidType(); }
    Orvel::RaidMode RaidMode() const override { return info->RaidMode(); }

    Ref<Orvel::Properties> Properties() override;
    /// Also the rankings, for a ranking event.
    void OnBeforeInjectProperties() override;

    void Reset() { SetWinResult(); }
    void SetWinResult();
    void SetLoseResult();
    void SetRankingEventWinResult();
    /// The event's gain bonuses of the memoria skills, as the battle's bonus rates.
    void SetItemGainBonuses();
};

class GameEventLiveResultAreaEventScriptableProperties final : public GameEventLiveResultFixture {
public:
    GameEventLiveResultAreaEventScriptableProperties() { Reset(); }

    int totalPoint = 0;
    std::vector<Ref<ItemUpdatedItem>> totalPointRewards;
    bool hasTotalPointRewards = false;

    Orvel::RaidType RaidType() const override { return RaidType::guild_event; }
    Orvel::RaidMode RaidMode() const override { return RaidMode::multi; }

    /// An area event's own answer, built from the fixture.
    Ref<Orvel::Properties> Properties() override;
    void OnBeforeInjectProperties() override { InjectEventIndex(true); }
    void Reset() { battleResult = WonBattle(); }
};

class GameEventLiveResultGuildEventScriptableProperties final : public GameEventLiveResultFixture,
                                                                public IGameEventGuildEventBattleResponse {
public:
    GameEventLiveResultGuildEventScriptableProperties() { Reset(); }

    int hpMaxRate = 0;
    int damageRate = 0;
    int eventPoint = 0;

    Orvel::RaidType RaidType() const override { return RaidType::guild_event; }
    Orvel::RaidMode RaidMode() const override { return RaidMode::multi; }
    int HpMaxRate() const override { return hpMaxRate; }
    int DamageRate() const override { return damageRate; }
    int EventPoint() const override { return eventPoint; }

    Ref<Orvel::Properties> Properties() override;
    void OnBeforeInjectProperties() override { InjectEventIndex(true); }
    void Reset() { battleResult = WonBattle(); }
};

} // namespace Orvel::Canned
