/*
 * Keeps the state of a run through an encore event and derives from it the open floor, the memoria
 * bonuses and the reset times. The event id has to be set first, since it finds the event row and
 * the bonus effects; the difficulty and the cleared quests must follow before the map is built.
 * After that, new cleared ids update the same map, while the bonuses stay as first computed. The
 * rest of the model is replaced piece by piece through its update methods.
 */
#include "network/models/encore_event_model.h"

#include "base/containers/collections.h"
#include "masterdata/cards/memoria.h"

namespace Orvel {

// The group must not be null, as its quests are read at once.
EncoreEventMapModel::EncoreEventMapModel(Row<RaidEncoreEventQuestGroupDifficultyData> group,
                                         const std::vector<int>& clearedQuestIds)
    : difficultyGroup(std::move(group))
{
    // The flags given here are provisional; the update after the loop sets the real ones.
    for (const Row<RaidEncoreEventQuestData>& quest : difficultyGroup->Quests())
        QuestModels.push_back(New<EncoreEventMapQuestModel>(quest, false, true));
    UpdateClearedQuestIds(clearedQuestIds);
}

bool EncoreEventMapModel::IsAllCleared() const
{
    return All(QuestModels, &EncoreEventMapQuestModel::IsCleared);
}

Rows<RaidEncoreEventQuestData> EncoreEventMapModel::NotClearedQuests(const std::vector<int>& clearedQuestIds) const
{
    return Where(difficultyGroup->Quests(), [&](const auto& quest) { return !Contains(clearedQuestIds, quest->Id); });
}

void EncoreEventMapModel::UpdateClearedQuestIds(const std::vector<int>& clearedQuestIds)
{
    // With floors 1, 2 and 3 and only 1 cleared, next is 2: floor 2 opens and 3 stays locked. Once
    // all are cleared next is empty, and no floor is locked because each is cleared.
    const Row<RaidEncoreEventQuestData> next = FirstOrDefault(NotClearedQuests(clearedQuestIds));
    for (const Ref<EncoreEventMapQuestModel>& floor : QuestModels) {
        floor->IsCleared = Contains(clearedQuestIds, floor->Quest->Id);
        floor->IsLocked = !floor->IsCleared && floor->Quest != next;
    }
    // Has to come last, because it picks the floor by the flags just set.
    UpdateChallengeableQuest();
}

void EncoreEventMapModel::UpdateChallengeableQuest()
{
    ChallengeableQuest = FirstOrDefault(QuestModels, &EncoreEventMapQuestModel::IsChallengeable);
}

// The effects are read from the member, as the parameter has been moved from. This works because
// Memoria is declared before SkillEffects, and members are initialised in order of declaration.
EncoreEventMemoria::EncoreEventMemoria(Ref<MemoriaMemoria> memoria, const std::vector<int>& gameModeGroupIds)
    : Memoria(std::move(memoria)), SkillEffects(MemoriaBonusSkillEffects(*Memoria, gameModeGroupIds))
{
}

Rows<MemoriaSkillEffectData> EncoreEventMemoria::MemoriaBonusSkillEffects(const MemoriaMemoria& memoria,
                                                                          const std::vector<int>& gameModeGroupIds)
{
    if (!memoria.Memoria())
        return {};
    Rows<MemoriaSkillEffectData> effects;
    for (const Row<MemoriaSkillMappingData>& mapping : memoria.SkillMappings()) {
        // Expired mappings and skills of other game modes are left out. Each remaining mapping
        // adds its effect, so the same effect can appear twice.
        if (!mapping->IsOutOfDate() && Contains(gameModeGroupIds, mapping->Skill()->GameModeGroupId))
            effects.push_back(mapping->Skill()->SkillEffect());
    }
    return effects;
}

EncoreEventBonusInfo::EncoreEventBonusInfo(int encoreEventId, float costumeAttackBonus,
                                           const std::vector<Ref<MemoriaMemoria>>& memorias)
    : EncoreEventId(encoreEventId), CostumeAttackBonus(costumeAttackBonus), MemoriasOnDifficultySelect(memorias)
{
    const std::vector<int> groupIds = ToMemoriaGameModeGroupIds(RaidType::encore_event, encoreEventId);
    for (const Ref<MemoriaMemoria>& memoria : memorias) {
        const auto withEffects = New<EncoreEventMemoria>(memoria, groupIds);
        if (!withEffects->SkillEffects.empty())
            Memorias.push_back(withEffects);
    }

    GainBonusMemoriaSkillEffects =
        Where(MemoriaBonusSkillEffects(RaidType::encore_event, encoreEventId),
              [](const auto& effect) { return effect->EffectType == MemoriaEffectType::event_gain_bonus; });
    // Must follow the loop that fills Memorias, since the sum is taken over that list; earlier it
    // would find no effects.
    MemoriaAttackBonus = MemoriaBonusRateSum(MemoriaEffectType::parameter_up, ItemType{}, 0);
}

float EncoreEventBonusInfo::MemoriaBonusRateSum(MemoriaEffectType effectType, ItemType targetItemType,
                                                int targetItemId) const
{
    // The qualifier is needed: inside the class, the method of the same name hides the free
    // function.
    return Orvel::MemoriaBonusRateSum(MemoriaBonusSkillEffectsAll(), effectType, targetItemType, targetItemId);
}

Rows<MemoriaSkillEffectData> EncoreEventBonusInfo::MemoriaBonusSkillEffectsAll() const
{
    return SelectMany(Memorias, &EncoreEventMemoria::SkillEffects);
}

void EncoreEventModel::SetEncoreEventId(int id)
{
    encoreEventId = id;
    // If no event row results, SelectedGroupDifficulty and EndAt return nothing. An existing map
    // or BonusInfo is not rebuilt for the new id.
    EncoreEvent = AsRaidEncoreEvent(ToGameEvent(RaidType::encore_event, id));
}

Ref<GameEventEncoreEventUnit> EncoreEventModel::MainUnit() const
{
    // Also throws while Units is absent, so check HasUnits first.
    return First(Units.value(), &GameEventEncoreEventUnit::is_main_unit);
}

Row<RaidEncoreEventQuestGroupDifficultyData> EncoreEventModel::SelectedGroupDifficulty() const
{
    return EncoreEvent ? EncoreEvent->GetDifficultyGroup(SelectedDifficulty) : nullptr;
}

bool EncoreEventModel::CanReset() const
{
    // The boundary counts: a run resettable at 12:00:00 can be reset at exactly that second.
    return ResettableAt <= ServerDateTime::Now();
}

std::optional<DateTimeOffset> EncoreEventModel::EndAt() const
{
    if (!EncoreEvent)
        return std::nullopt;
    return ServerDateTime::MoveToServerTimeZone(EncoreEvent->EndAt);
}

// The close is the last second of the event, which still takes a reset.
bool EncoreEventModel::EndsBeforeReset() const
{
    const std::optional<DateTimeOffset> end = EndAt();
    // Strictly less: an event ending at 14:59:59 still allows a reset due at 14:59:59, but not one
    // due at 15:00:00. Without the flag or an end the answer is false.
    return HasResettableAt && end && *end < ResettableAt;
}

void EncoreEventModel::UpdateMemorias(const std::vector<Ref<MemoriaMemoria>>& memorias,
                                      const std::vector<Ref<SubUnitMemoriaSubUnitMemoria>>& subUnitMemorias)
{
    // BonusInfo keeps the memorias it was built with, whatever is stored here.
    Memorias = memorias;
    SubUnitMemorias = subUnitMemorias;
}

void EncoreEventModel::UpdateUnits(const std::vector<Ref<GameEventEncoreEventUnit>>& units,
                                   const std::vector<Ref<BattleSkillLevelInfo>>& mainUnitBattleSkills,
                                   int mainUnitTypeSkillLevel)
{
    // From here on HasUnits is true, even if the list is empty.
    Units = units;
    MainUnitBattleSkills = mainUnitBattleSkills;
    MainUnitTypeSkillLevel = mainUnitTypeSkillLevel;
}

void EncoreEventModel::UpdateUnit(const Ref<GameEventEncoreEventUnit>& updated)
{
    if (!Units)
        return;
    for (Ref<GameEventEncoreEventUnit>& unit : *Units) {
        if (unit->uuid == updated->uuid)
            unit = updated;
    }
}

void EncoreEventModel::UpdateBonusInfo(float costumeAttackBonus, const std::vector<Ref<MemoriaMemoria>>& memorias)
{
    if (!BonusInfo)
        BonusInfo = New<EncoreEventBonusInfo>(encoreEventId, costumeAttackBonus, memorias);
}

void EncoreEventModel::UpdateMapModel()
{
    // An existing map is updated in place, so its floors keep their EnemyDetail and references to
    // them stay good. A difficulty chosen after the map was built does not change it.
    if (MapModel)
        MapModel->UpdateClearedQuestIds(ClearedQuestIds);
    else
        MapModel = New<EncoreEventMapModel>(SelectedGroupDifficulty(), ClearedQuestIds);
}

} // namespace Orvel
