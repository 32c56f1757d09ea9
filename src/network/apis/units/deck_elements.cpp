/*
 * Implements the rules that decks of every kind share, working only through the slot interfaces.
 * The list functions change the slots they are given, and since those are shared with the deck, an
 * edit shows there at once; clone the list first to keep the old state. Skills are edited through
 * Set, which may swap and then call Align, while memorias are set slot by slot. The last functions
 * go from slots to cards to skill mappings to find bonuses.
 */
#include "network/apis/units/deck_elements.h"

#include "base/containers/collections.h"
#include "base/log.h"
#include "masterdata/cards/memoria_skill.h"
#include "masterdata/events/game_event.h"
#include "network/apis/cards/memoria_records.h"
#include "network/apis/units/skill_records.h"
#include "network/apis/units/unit_records.h"
#include "network/entities/units/skill_entity.h"

namespace Orvel {

namespace {

/// What a memoria skill's scope asks of the player's unit.
ScopedUnit ScopeOf(const IPlayerUnit& unit)
{
    const Ref<UnitCharacter> character = unit.Character();
    const auto avatar = unit.Avatar().As<const IAvatarThumbnailCell>();
    // An avatar that is no IAvatarThumbnailCell leaves the cast null, and the scope then gets a
    // default rarity.
    return {.isMainUnit = character->is_main_unit,
            .unitId = character->unit_id,
            .characterId = character->character_id,
            .unitType = character->GetUnitType(),
            .avatarId = character->avatar_id,
            .rarity = avatar ? avatar->GetRarity() : AvatarRarity()};
}

/// A slot that is only shown, and belongs to no deck.
class DeckSkill final : public IDeckSkill {
public:
    DeckSkill(int64_t skillId, int position) : skillId(skillId), position(position) {}

    int64_t BattleSkillId() const override { return skillId; }
    void SetBattleSkillId(int64_t id) override { skillId = id; }
    int Position() const override { return position; }
    void SetPosition(int value) override { position = value; }
    // No copy is made, so CloneSkills on a list from ToDeckSkills yields null elements.
    Ref<IDeckSkill> Clone() const override { return nullptr; }

private:
    int64_t skillId;
    int position;
};

Rows<MemoriaSkillMappingData> SkillMappingsOf(const Ref<IDeckMemoria>& slot)
{
    const Ref<MemoriaMemoria> memoria = slot->Memoria();
    // An empty slot has no card and adds no mappings, so callers can run over all slots without a
    // check.
    return memoria ? memoria->SkillMappings() : Rows<MemoriaSkillMappingData>();
}

} // namespace

TeamType IDeckUnit::TeamType() const
{
    // Positions 1 to 5 are the front team, 6 and above the support team.
    return Position() > DeckConstants::MaxMainDeckSize ? TeamType::Support : TeamType::Front;
}

int IDeckUnit::TeamPosition() const
{
    // The divisor is 6, so position 5 gives 5, while 6 starts the support team at 0 and 10 gives
    // 4.
    return Position() % (DeckConstants::MaxMainDeckSize + 1);
}

bool IDeckSkill::operator==(const IDeckSkill& other) const
{
    // Compares contents, not identity, so a clone equals its source until one of them is edited.
    // ChangedSlots depends on this.
    return BattleSkillId() == other.BattleSkillId() && Position() == other.Position();
}

bool IDeckMemoria::operator==(const IDeckMemoria& other) const
{
    return MemoriaId() == other.MemoriaId() && SlotType() == other.SlotType();
}

Ref<BattleSkillLevelInfo> GetSkillInfo(const IDeckSkill& skill)
{
    return skill.IsEmpty() ? nullptr : EntityRepository::Get<SkillEntity>()->GetCenterSkill(skill.BattleSkillId());
}

DeckSkillList CloneSkills(const DeckSkillList& skills)
{
    return Select(skills, &IDeckSkill::Clone);
}

Ref<IDeckSkill> GetByPosition(const DeckSkillList& skills, int position)
{
    Ref<IDeckSkill> skill = FindEquals(skills, &IDeckSkill::Position, position);
    if (!skill)
        LogError("No such skill position ({0})", position);
    return skill;
}

Ref<IDeckSkill> GetById(const DeckSkillList& skills, int64_t id)
{
    // The empty id is in no slot by definition. Without this check Set would take some empty slot
    // for the holder when it clears another, and move the cleared skill there.
    return id == SkillConstants::EmptySkillId ? nullptr : FindEquals(skills, &IDeckSkill::BattleSkillId, id);
}

void Align(const DeckSkillList& skills)
{
    // False sorts before true, so filled slots come first, each group in order of position: ids 0,
    // 7, 0, 9 become 7, 9, 0, 0. ToIds copies the ids before SetIds writes any, so no slot is
    // overwritten before it is read. They are written back in list order.
    SetIds(skills, ToIds(OrderBy(skills, &IDeckSkill::IsEmpty, &IDeckSkill::Position)));
}

void Set(const DeckSkillList& skills, int position, int64_t id, bool isAlign)
{
    const Ref<IDeckSkill> target = GetByPosition(skills, position);
    if (!target)
        return;
    // The holder must receive the target's old id before the target is overwritten. With 7 in slot
    // 1 and 9 in slot 3, setting 9 in slot 1 leaves 9 in slot 1 and 7 in slot 3. If the target
    // itself holds the id, nothing changes.
    if (const Ref<IDeckSkill> holder = GetById(skills, id))
        holder->SetBattleSkillId(target->BattleSkillId());
    target->SetBattleSkillId(id);
    // Closes gaps: a new skill put in slot 4 when only 1 and 2 are filled ends up in slot 3.
    if (isAlign)
        Align(skills);
}

std::vector<int64_t> ToIds(const DeckSkillList& skills)
{
    return Select(skills, &IDeckSkill::BattleSkillId);
}

void SetIds(const DeckSkillList& skills, const std::vector<int64_t>& ids)
{
    // Ids are matched to slots by index, so a list of another size is refused whole and no slot
    // changes.
    if (ids.size() != skills.size()) {
        LogError("The size of the skill IDs given ({0}) differs from the size before ({1})", ids.size(), skills.size());
        return;
    }
    for (size_t i = 0; i < ids.size(); ++i)
        skills[i]->SetBattleSkillId(ids[i]);
}

DeckSkillList ToDeckSkills(const std::vector<Ref<BattleSkillLevelInfo>>& infos, int positionCount)
{
    DeckSkillList skills;
    // The longer of the two wins: 2 infos with a count of 4 give 4 slots, the last two empty, and
    // 5 infos still give 5. A null info also makes an empty slot.
    for (int i = 0; i < std::max(Count(infos), positionCount); ++i) {
        const Ref<BattleSkillLevelInfo> info = AtOrDefault(infos, i);
        skills.push_back(New<DeckSkill>(info ? info->battle_skill_id : SkillConstants::EmptySkillId, i + 1));
    }
    return skills;
}

DeckMemoriaList CloneMemorias(const DeckMemoriaList& memorias)
{
    return Select(memorias, &IDeckMemoria::Clone);
}

Ref<IDeckMemoria> GetBySlotType(const DeckMemoriaList& memorias, MemoriaSlotType slotType)
{
    Ref<IDeckMemoria> slot = FindEquals(memorias, &IDeckMemoria::SlotType, slotType);
    if (!slot)
        LogError("No such memoria slot type ({0})", slotType);
    return slot;
}

void Set(const DeckMemoriaList& memorias, MemoriaSlotType slotType, int id)
{
    // A missing slot type is logged and nothing is set. Unlike Set for skills, this does not look
    // for the id in other slots.
    if (const Ref<IDeckMemoria> slot = GetBySlotType(memorias, slotType))
        slot->SetMemoriaId(id);
}

void Remove(const DeckMemoriaList& memorias, MemoriaSlotType slotType)
{
    Set(memorias, slotType, MemoriaConstants::EmptyMemoriaId);
}

std::vector<int> ToIds(const DeckMemoriaList& memorias)
{
    return Select(memorias, &IDeckMemoria::MemoriaId);
}

void SetIds(const DeckMemoriaList& memorias, const std::vector<int>& ids)
{
    if (ids.size() != memorias.size()) {
        LogError("The size of the memoria IDs given ({0}) differs from the size before ({1})", ids.size(),
                 memorias.size());
        return;
    }
    for (size_t i = 0; i < ids.size(); ++i)
        memorias[i]->SetMemoriaId(ids[i]);
}

bool EqualsMemoria(const DeckMemoriaList& memorias, const DeckMemoriaList& others)
{
    // Slots are compared by index, so the same cards in another order count as different.
    return ChangedSlots(memorias, others).empty();
}

bool IsBonusUnit(const DeckMemoriaList& memorias, const Ref<IPlayerUnit>& unit)
{
    const auto favoursUnit = [&](const Row<MemoriaSkillMappingData>& mapping) {
        return mapping->IsBonusUnit(ScopeOf(*unit));
    };
    // The null check comes first because ScopeOf dereferences the unit.
    return unit && Any(SelectMany(memorias, SkillMappingsOf), favoursUnit);
}

Rows<MemoriaSkillEffectData> GameEventMemoriaBonusSkillEffects(const DeckMemoriaList& memorias, int deckNumber,
                                                               RaidType raidType, int raidId)
{
    const std::vector<int> groupIds = ToMemoriaGameModeGroupIds(raidType, raidId);
    // Limits the count to one deck, since the list may hold slots of several.
    const auto slots = Where(memorias, [&](const Ref<IDeckMemoria>& slot) { return slot->DeckNumber() == deckNumber; });

    Rows<MemoriaSkillEffectData> effects;
    for (const Row<MemoriaSkillMappingData>& mapping : SelectMany(slots, SkillMappingsOf)) {
        // An out-of-date mapping counts as having no skill and is passed over below.
        const Row<MemoriaSkillData> skill = mapping->IsOutOfDate() ? nullptr : mapping->Skill();
        // Only skills whose game mode group belongs to this raid count. Repeats stay in, so two
        // cards with the same effect add it twice.
        if (skill && Contains(groupIds, skill->GameModeGroupId) && skill->SkillEffect())
            effects.push_back(skill->SkillEffect());
    }
    return effects;
}

} // namespace Orvel
