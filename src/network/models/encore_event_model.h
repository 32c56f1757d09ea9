#pragma once

#include "masterdata/cards/memoria_skill.h"
#include "masterdata/events/encore_event.h"
#include "network/apis/events/encore.h"

#include <optional>

namespace Orvel {

/// A unit in the deck of an encore battle.
class IEncoreEventDeckUnit {
public:
    virtual ~IEncoreEventDeckUnit() = default;

    virtual int Uuid() const = 0;
};

/// One floor of the map.
class EncoreEventMapQuestModel {
public:
    EncoreEventMapQuestModel(Row<RaidEncoreEventQuestData> quest, bool isCleared, bool isLocked)
        : Quest(std::move(quest)), IsCleared(isCleared), IsLocked(isLocked)
    {
    }

    bool IsChallengeable() const { return !IsCleared && !IsLocked; }

    Row<RaidEncoreEventQuestData> Quest;
    bool IsCleared;
    bool IsLocked;
    /// The floor's rival, for as long as the screens keep it here.
    Ref<GameEventEncoreEventEnemyDetailResponse> EnemyDetail;
};

/// The floors of one difficulty, of which only the lowest uncleared one is open.
class EncoreEventMapModel {
public:
    EncoreEventMapModel(Row<RaidEncoreEventQuestGroupDifficultyData> difficultyGroup,
                        const std::vector<int>& clearedQuestIds);

    bool IsAllCleared() const;
    Rows<RaidEncoreEventQuestData> NotClearedQuests(const std::vector<int>& clearedQuestIds) const;
    void UpdateClearedQuestIds(const std::vector<int>& clearedQuestIds);
    void UpdateChallengeableQuest();

    /// From the lowest floor up.
    std::vector<Ref<EncoreEventMapQuestModel>> QuestModels;
    /// Empty once all are cleared.
    Ref<EncoreEventMapQuestModel> ChallengeableQuest;

private:
    Row<RaidEncoreEventQuestGroupDifficultyData> difficultyGroup;
};

/// A memoria with those of its effects that count in the event.
class EncoreEventMemoria {
public:
    EncoreEventMemoria(Ref<MemoriaMemoria> memoria, const std::vector<int>& gameModeGroupIds);

    static Rows<MemoriaSkillEffectData> MemoriaBonusSkillEffects(const MemoriaMemoria& memoria,
                                                                 const std::vector<int>& gameModeGroupIds);

    Ref<MemoriaMemoria> Memoria;
    Rows<MemoriaSkillEffectData> SkillEffects;
};

/// What the player's costumes and memorias add in an encore event. The bonuses are rates: 0.1 is 10 %.
class EncoreEventBonusInfo {
public:
    EncoreEventBonusInfo(int encoreEventId, float costumeAttackBonus, const std::vector<Ref<MemoriaMemoria>>& memorias);

    bool HasGainBonusEvent() const { return !GainBonusMemoriaSkillEffects.empty(); }
    float MemoriaBonusRateSum(MemoriaEffectType effectType, ItemType targetItemType, int targetItemId) const;
    Rows<MemoriaSkillEffectData> MemoriaBonusSkillEffectsAll() const;

    int EncoreEventId;
    float CostumeAttackBonus;
    float MemoriaAttackBonus = 0;
    /// All that it was given.
    std::vector<Ref<MemoriaMemoria>> MemoriasOnDifficultySelect;
    /// The event's own, whether or not the player has their cards.
    Rows<MemoriaSkillEffectData> GainBonusMemoriaSkillEffects;
    /// Only those with an effect.
    std::vector<Ref<EncoreEventMemoria>> Memorias;
};

/// The roster's members and their cards, for the deck editor to show but not to change.
class EncoreEventNotEditableDeck {
public:
    EncoreEventNotEditableDeck(std::vector<Ref<GameEventEncoreEventUnit>> subUnits,
                               std::vector<Ref<SubUnitMemoriaSubUnitMemoria>> subUnitMemorias)
        : SubUnits(std::move(subUnits)), SubUnitMemorias(std::move(subUnitMemorias))
    {
    }

    const std::vector<Ref<GameEventEncoreEventUnit>> SubUnits;
    const std::vector<Ref<SubUnitMemoriaSubUnitMemoria>> SubUnitMemorias;
};

/// The player's run through an encore event on one difficulty. A new difficulty takes a new model.
class EncoreEventModel {
public:
    int EncoreEventId() const { return encoreEventId; }
    /// Also looks `EncoreEvent` up.
    void SetEncoreEventId(int id);

    /// Throws when the roster has none.
    Ref<GameEventEncoreEventUnit> MainUnit() const;
    Row<RaidEncoreEventQuestGroupDifficultyData> SelectedGroupDifficulty() const;
    bool IsDifficultySelected() const { return SelectedDifficulty != RaidEncoreEventDifficulty{}; }
    bool HasUnits() const { return Units.has_value(); }
    bool CanReset() const;
    /// The event closes before the run's resettable time, so that no start over is allowed while it runs: the reset,
    /// like every request of the event, is refused once it has closed.
    bool EndsBeforeReset() const;
    /// The event's close as a server time; none without the event's row.
    std::optional<DateTimeOffset> EndAt() const;

    void UpdateClearedQuests(const std::vector<int>& questIds) { ClearedQuestIds = questIds; }
    void UpdateResettableAt(DateTimeOffset date) { ResettableAt = date; }
    void UpdateDifficulty(RaidEncoreEventDifficulty difficulty) { SelectedDifficulty = difficulty; }
    void UpdateTotalPoint(int totalPoint) { TotalPoint = totalPoint; }
    void UpdateBattledDeckUnits(const std::vector<Ref<IEncoreEventDeckUnit>>& units) { BattledDeckUnits = units; }
    void UpdateBattleResponse(const Ref<GameEventEncoreEventBattleResponse>& response) { BattleResponse = response; }
    void UpdateMemorias(const std::vector<Ref<MemoriaMemoria>>& memorias,
                        const std::vector<Ref<SubUnitMemoriaSubUnitMemoria>>& subUnitMemorias);
    void UpdateUnits(const std::vector<Ref<GameEventEncoreEventUnit>>& units,
                     const std::vector<Ref<BattleSkillLevelInfo>>& mainUnitBattleSkills, int mainUnitTypeSkillLevel);
    /// Replaces the unit of the same uuid, if the roster has one.
    void UpdateUnit(const Ref<GameEventEncoreEventUnit>& updated);

    /// Only the first call counts, since the bonuses are fixed when the difficulty is chosen.
    void UpdateBonusInfo(float costumeAttackBonus, const std::vector<Ref<MemoriaMemoria>>& memorias);
    /// Builds the map, or brings it up to `ClearedQuestIds`.
    void UpdateMapModel();

    Ref<GameEventRaidInfo> GameEvent;
    Row<RaidEncoreEventData> EncoreEvent;
    Ref<EncoreEventMapModel> MapModel;
    Ref<EncoreEventBonusInfo> BonusInfo;
    DateTimeOffset ResettableAt;
    bool HasResettableAt = false;
    std::vector<Ref<BattleSkillLevelInfo>> MainUnitBattleSkills;
    int MainUnitTypeSkillLevel = 0;
    std::vector<Ref<MemoriaMemoria>> Memorias;
    std::vector<Ref<SubUnitMemoriaSubUnitMemoria>> SubUnitMemorias;
    /// Absent until the unit list has answered.
    std::optional<std::vector<Ref<GameEventEncoreEventUnit>>> Units;
    std::vector<int> ClearedQuestIds;
    RaidEncoreEventDifficulty SelectedDifficulty{};
    int TotalPoint = 0;
    /// Of the last battle.
    Ref<GameEventEncoreEventBattleResponse> BattleResponse;
    std::vector<Ref<IEncoreEventDeckUnit>> BattledDeckUnits;

private:
    int encoreEventId = 0;
};

} // namespace Orvel
