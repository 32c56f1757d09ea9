#pragma once

#include "engine/reactive/broker.h"
#include "engine/scene/component.h"
#include "sound/voice_sheet_hold.h"
#include "town/battle/model/appeal_gauge_calculator.h"
#include "town/battle/model/battle_setting.h"
#include "town/battle/playback/battle_actions.h"
#include "town/battle/playback/effect_appliers.h"

namespace Orvel {

struct BattleMusicData;
struct ProduceReward;

namespace Battle {

class BattleLayerBase;

/// Who may speak a result's line: one member, or 0, and those to draw from otherwise.
struct VoiceCharacter {
    int CharacterId = 0;
    std::vector<int> UseCharacterIds;
};

/// Who dances in one position, by uuid, and who is to from the next turn on.
struct DancePosition {
    std::string Current;
    std::string Target;
};

/// All that one replay needs: the log, the avatars and the timeline built from it, and the clock.
class StateContextBase {
public:
    /// The broker belongs to `host`, as the context does.
    StateContextBase(Handle<Component> host, MessageBroker& broker, Battle::BattleSetting battleSetting);
    virtual ~StateContextBase() = default;

    const Ref<IBattleResult>& BattleResult() const { return battleResult; }
    /// Builds the avatars, dancers, timeline and gauge afresh. The clock, turn, stocked lines and reward stay.
    void SetBattleResult(Ref<IBattleResult> result);

    /// Whether the sheets of the lines that the avatars may speak have been read.
    bool AreVoicesLoaded() const { return voices.IsLoaded(); }

    /// The player's forward and reserve units, and then the rivals'.
    const AvatarList& Avatars() const { return avatars; }
    Orvel::GameMode GameMode() const { return battleResult->GameMode(); }
    bool IsWin() const { return battleResult->RealtimeBattleResult()->IsWin(); }
    int RemainingTurnNumber() const;
    void CalculateAppealGauge() { AppealGaugeCalculator->Calculation(RemainingTurnNumber()); }

    /// From the player's set list. Without one, and with no song in the log, the three below are empty and 0.
    static Row<BattleMusicData> CurrentBattleMusic(Orvel::GameMode mode);
    std::string SoundName() const;
    int BattleMusicId() const;
    int BackgroundId() const;

    /// The player's side has no one centre to speak for it.
    bool IsUseCharacterIds() const;
    std::vector<int> UseCharacterIds() const;
    Battle::VoiceCharacter VoiceCharacter() const;
    std::string GetAvatarLogColor(bool isPlayer) const;

    const Handle<Component> Host;
    MessageBroker& Broker;
    const Battle::BattleSetting BattleSetting;
    Handle<Battle::BattleLayerBase> BattleLayerBase;

    /// Whether the player's deck is the log's attacking one. Set it before the result.
    bool IsPlayerAttack = false;
    int PlayerRank = 0;
    int EnemyRank = 0;
    std::string EnemyPlayerId;
    int EnemyWorldId = 0;
    Ref<ProduceReward> Reward;

    int CurrentTurnNumber = 0;
    /// From the start of the opening.
    float CurrentBattleMilliseconds = 0;
    bool IsBattleTimeCalculation = false;

    std::vector<DancePosition> DanceUuIds;
    /// The song or its stage is unknown, so the battle goes on without a dance scene.
    bool IsWithoutStage = false;
    /// Still to run, and already applied.
    BattleActionList BattleActions;
    BattleActionList ExecutionBattleActions;
    std::vector<LogLine> StockMessageLogs;
    Ref<Battle::AppealGaugeCalculator> AppealGaugeCalculator;
    const EffectApplierTable EffectAppliers;

protected:
    virtual void CreateDanceUuIds(bool isPvpEx);
    /// Gives them the positions from the centre outwards, in that order.
    void SetDancers(const AvatarList& dancers);

private:
    void CreateAvatars(bool isPvpEx);
    void AddSide(bool isPlayer, bool isPvpEx);
    void ApplyStartingGauges();
    void HoldVoices();

    Ref<IBattleResult> battleResult;
    AvatarList avatars;
    /// Read off the main thread before the opening, and kept for the battle's length: lines come seconds apart.
    VoiceSheetHold voices;
};

} // namespace Battle
} // namespace Orvel
