/*
 * Gives the states, memorias and bonuses of a unit the texts and categories by which they are
 * shown. Setup fills a state and may run again for the same one, while the other classes look up
 * their master rows when asked. The sort category is found through two tables and then remembered.
 * A missing row yields an empty text or the none category.
 */
#include "town/battle/model/avatar_status.h"

#include "base/log.h"
#include "masterdata/cards/memoria.h"
#include "masterdata/cards/memoria_skill.h"
#include "masterdata/localization_text.h"

namespace Orvel::Battle {

void AvatarStatus::Setup(int count, bool isInfinite, Row<BattleUnitStateEntityData> entity,
                         Row<BattleUnitStateData> state)
{
    remainingActionCount = count;
    isInfiniteEffect = isInfinite;
    // A null row keeps the earlier one, so an update can change the count and the infinite flag
    // alone.
    if (entity)
        unitStateEntity = std::move(entity);
    if (state)
        UnitState = std::move(state);
}

BattleUnitStateSortCategoryType AvatarStatus::SortCategoryType() const
{
    // Trust comes before any table lookup, so such a state needs no resistance group. For the
    // rest, UnitState must have been set, as its id is read below.
    if (IsTrust())
        return BattleUnitStateSortCategoryType::trust;
    if (resistanceStateGroup)
        return resistanceStateGroup->SortCategoryType;

    for (const auto& member :
         Table<BattleUnitResistanceStateData>().Where(&BattleUnitResistanceStateData::StateId, UnitState->Id)) {
        const auto group =
            Table<BattleUnitResistanceStateGroupData>().FirstOrDefaultWithErrorLog(member->ResistanceStateGroupId);
        // A state may belong to several groups. Those that are missing or have no category are
        // passed over, and the first usable one is kept for later calls.
        if (group && group->SortCategoryType != BattleUnitStateSortCategoryType::none) {
            resistanceStateGroup = group;
            return group->SortCategoryType;
        }
    }
    // This outcome is not remembered, so each further call searches and logs again.
    LogError("A state effect (ID: {0}) that belongs to no sort category", UnitState->Id);
    return BattleUnitStateSortCategoryType::none;
}

Row<MemoriaSkillData> AvatarMemoriaSkillStatusBase::MemoriaSkillData() const
{
    return memoriaSkillData.Lookup(memoriaSkillId);
}

std::string AvatarMemoriaSkillStatusBase::Description() const
{
    const auto skill = MemoriaSkillData();
    return skill ? skill->DescriptionLong : "";
}

Row<MemoriaData> AvatarMemoriaStatus::MemoriaData() const
{
    return memoriaData.Lookup(memoriaId);
}

bool AvatarMemoriaStatus::IsSameSkill(const AvatarMemoriaStatus& other) const
{
    const auto mappingOf = [](const AvatarMemoriaStatus& status) {
        const auto skill = status.MemoriaSkillData();
        return skill ? skill->SkillMapping() : nullptr;
    };
    if (memoriaId != other.memoriaId)
        return false;
    const auto mine = mappingOf(*this);
    const auto theirs = mappingOf(other);
    // A skill without a mapping equals nothing, not even another with the same id, so such skills
    // are all listed. With mappings, the awakening count and both numbers must agree: 2-1 and 2-2
    // are different skills.
    return mine && theirs && mine->AwakeningCount == theirs->AwakeningCount &&
           mine->SkillNumberMajor == theirs->SkillNumberMajor && mine->SkillNumberMinor == theirs->SkillNumberMinor;
}

std::string AvatarMemoriaStatus::Name() const
{
    const auto memoria = MemoriaData();
    return memoria ? memoria->ShortName : "";
}

std::string AvatarBonusStatus::Name() const
{
    return LocalizationText::Get("BattleAvatarStatus-BonusStatusName");
}

std::string AvatarBonusStatus::Description() const
{
    // The maximum changes the wording alone; the number goes into either text.
    return LocalizationText::Format(isBonusMax ? "BattleAvatarStatus-BonusParamMax" : "BattleAvatarStatus-BonusParam",
                                    bonusParam);
}

std::string AvatarGroupLinksStatus::Name() const
{
    return LocalizationText::Get("BattleAvatarStatus-GroupLinksStatusName");
}

std::string AvatarGroupLinksStatus::Description() const
{
    return LocalizationText::Get("BattleAvatarStatus-GroupLinksStatusDescription");
}

} // namespace Orvel::Battle
