#pragma once

#include "base/enum.h"
#include "view/properties.h"

namespace Orvel {

class IBattleResult;
class IGameEventBattleResponse;
class IOtherPlayerProfile;
struct GameEventBattleResult;
struct GameEventChallengeCount;
struct ProduceReward;
enum class PvpBattleType : int32_t;

/// Raw pictures to show for opposing units, by avatar id.
using ThumbnailOverrides = std::map<int, std::string>;

/// What "Battle" is to replay. The viewer's side is the left one.
class BattleProperties : public Properties {
public:
    BAG_ENTRY(Ref<IBattleResult>, BattleResult, "KeyBattleResult")
    /// Of a boss or a lesson.
    BAG_ENTRY(Ref<ProduceReward>, Reward, "KeyReward")
    BAG_ENTRY(std::string, OverrideLeftPlayerName, "KeyOverrideLeftPlayerName")
    BAG_ENTRY(Ref<IOtherPlayerProfile>, OverrideLeftPlayerProfile, "KeyOverrideLeftPlayerProfile")
    BAG_ENTRY(std::string, RightPlayerName, "KeyRightPlayerName")
    BAG_ENTRY(Ref<IOtherPlayerProfile>, RightPlayerProfile, "KeyRightPlayerProfile")
    BAG_ENTRY(ThumbnailOverrides, OverrideThumbnailInfo, "KeyOverrideThumbnailInfo")

    /// Whether the viewer's deck is the log's attacking one: as a guild war's battle tells it, else so.
    virtual bool IsPlayerAttack() const;
};

class PvpBattleProperties : public BattleProperties {
public:
    BAG_ENTRY(PvpBattleType, BattleType, "KeyPvpBattleType")

    bool IsPlayerAttack() const override;
};

class PvpExBattleProperties : public BattleProperties {
public:
    BAG_ENTRY(bool, IsAttack, "KeyIsAttack")
    BAG_ENTRY(std::string, EnemyPlayerId, "KeyEnemyPlayerId")
    BAG_ENTRY(int, EnemyWorldId, "KeyEnemyWorldId")

    bool IsPlayerAttack() const override { return IsAttack(); }
};

/// An event battle that has just been fought, as against one from a history.
class RaidBattleProperties : public BattleProperties {
public:
    Ref<GameEventBattleResult> RaidBattleResult() const;
    Ref<GameEventChallengeCount> ChallengeCount() const;
    bool HasRemainingChallengeCount() const;

    Ref<IGameEventBattleResponse> BattleResponse;
    /// Return to the screen below even with no challenge left.
    bool IsStayPreparationRoom = false;
};

class PopBattleProperties : public Properties {};

class PopRaidBattleProperties : public PopBattleProperties {
public:
    bool IsShowResult = false;
    Ref<IGameEventBattleResponse> BattleResponse;
    std::string OverrideLeftPlayerName;
    Ref<IOtherPlayerProfile> OverrideLeftPlayerProfile;
    std::string RightPlayerName;
    ThumbnailOverrides OverrideThumbnailInfo;
};

} // namespace Orvel
