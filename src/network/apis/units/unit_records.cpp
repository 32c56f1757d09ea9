/*
 * Stores unit records in the shared entities and looks up the master data that belongs to them.
 * Lookups are cached in the record, keyed by nothing: they reflect the character as it was at the
 * first call until NotifyUpdate clears them. Storing goes through PlayerUnitEntity::SetUnit, whose
 * answer, when a record was replaced, can open the parameter box.
 */
#include "network/apis/units/unit_records.h"

#include "base/containers/collections.h"
#include "base/log.h"
#include "masterdata/units/avatar.h"
#include "masterdata/units/battle_skill.h"
#include "masterdata/units/growth.h"
#include "masterdata/units/passive_skill.h"
#include "masterdata/units/unit.h"
#include "network/entities/units/player_avatar_entity.h"
#include "network/entities/units/player_unit_entity.h"
#include "network/models/unit_update_difference.h"

namespace Orvel {

namespace {

// First-time units yield no difference, so the result can be shorter than the input and positions
// do not correspond.
template <class Unit>
UnitUpdateDifferences StoreAll(const std::vector<Ref<Unit>>& units)
{
    UnitUpdateDifferences differences;
    for (const Ref<Unit>& unit : units) {
        if (Ref<UnitUpdateDifference> difference = unit->ToUpdateEntity())
            differences.push_back(std::move(difference));
    }
    return differences;
}

} // namespace

void UnitCharacter::OnAfterDeserialize()
{
    // Text that cannot be parsed gives a default DateTime instead of an error.
    insertedAt = DateTime::TryParse(inserted_at).value_or(DateTime());
}

Row<MainUnitData> UnitPlayerMainUnit::Unit() const
{
    return unit.Get([this] { return Table<MainUnitData>().FirstOrDefault(character->unit_id); });
}

Row<MainUnitAvatarData> UnitPlayerMainUnit::AvatarData() const
{
    return avatar.Get([this] { return Table<MainUnitAvatarData>().FirstOrDefault(character->avatar_id); });
}

Row<IAvatar> UnitPlayerMainUnit::Avatar() const
{
    return AvatarData();
}

// Answers the id of the master row, not character->avatar_id, so an avatar without a row gives 0.
int UnitPlayerMainUnit::AvatarId() const
{
    const Row<MainUnitAvatarData> row = AvatarData();
    return row ? row->Id : 0;
}

void UnitPlayerMainUnit::NotifyUpdate()
{
    unit = {};
    avatar = {};
}

Ref<UnitUpdateDifference> UnitPlayerMainUnit::ToUpdateEntity()
{
    return EntityRepository::Get<PlayerUnitEntity>()->SetUnit(RefTo(this));
}

Row<SubUnitData> UnitPlayerSubUnit::Unit() const
{
    return unit.Get([this] { return Table<SubUnitData>().FirstOrDefault(character->unit_id); });
}

Row<SubUnitAvatarData> UnitPlayerSubUnit::SubUnitAvatar() const
{
    return avatar.Get([this] { return Table<SubUnitAvatarData>().FirstOrDefault(character->avatar_id); });
}

Row<IAvatar> UnitPlayerSubUnit::Avatar() const
{
    return SubUnitAvatar();
}

Rows<SubUnitSkillData> UnitPlayerSubUnit::ActiveSkills() const
{
    return activeSkills.Get([this] {
        // The cache keeps the sorted list, so the ordering is done once and not on each call.
        const auto skills = Table<SubUnitSkillData>().Where(&SubUnitSkillData::SubUnitAvatarId, character->avatar_id);
        return OrderBy(skills, &SubUnitSkillData::BreakthroughCount);
    });
}

Rows<PassiveSkillAvatarData> UnitPlayerSubUnit::PassiveSkillAvatars() const
{
    return passiveSkillAvatars.Get([this] {
        const auto skills =
            Table<PassiveSkillAvatarData>().Where(&PassiveSkillAvatarData::AvatarId, character->avatar_id);
        return OrderBy(skills, &PassiveSkillAvatarData::Breakthrough);
    });
}

int UnitPlayerSubUnit::MaxStarLevel() const
{
    // An empty optional means not worked out yet. A failed lookup is cached as 0 too, so its error
    // is logged once and not on every call.
    if (!maxStarLevel)
        maxStarLevel = GetMaxStarLevel(character->breakthrough);
    return *maxStarLevel;
}

// Takes the breakthrough as an argument so that a level other than her own can be asked about;
// only her own is cached. If the matching rows have star levels 1 to 5, the answer is 5.
int UnitPlayerSubUnit::GetMaxStarLevel(int breakthrough) const
{
    const int groupId = Unit() ? Unit()->LessonGroupId : 0;
    const Rows<LessonData> lessons = Table<LessonData>().Where([&](const LessonData& lesson) {
        return lesson.LessonGroupId == groupId && lesson.Breakthrough == breakthrough;
    });
    if (!lessons.empty())
        return MaxOf(lessons, &LessonData::StarLevel);
    LogError("lesson.xlsx「レッスン」 has no row for lesson_group_id ({0}), breakthrough ({1})", groupId, breakthrough);
    return 0;
}

bool UnitPlayerSubUnit::IsMaxBreakthrough() const
{
    // A missing avatar row or rarity setting makes the answer false. With a maximum of 5, a
    // breakthrough of 4 gives false and 5 gives true.
    const Row<AvatarRaritySettingData> setting = SubUnitAvatar() ? SubUnitAvatar()->RaritySetting() : nullptr;
    return setting && character->breakthrough >= setting->MaxBreakthroughCount;
}

void UnitPlayerSubUnit::NotifyUpdate()
{
    unit = {};
    avatar = {};
    activeSkills = {};
    passiveSkillAvatars = {};
    // Depends on both the unit row and the breakthrough, so it has to go together with the rows.
    maxStarLevel.reset();
}

Ref<UnitUpdateDifference> UnitPlayerSubUnit::ToUpdateEntity()
{
    return EntityRepository::Get<PlayerUnitEntity>()->SetUnit(RefTo(this));
}

void UnitPlayerAvatar::ToUpdateEntity()
{
    EntityRepository::Get<PlayerAvatarEntity>()->Update(RefTo(this));
}

UnitUpdateDifferences ToUpdateEntity(const std::vector<Ref<UnitPlayerMainUnit>>& units, int openedAvatarId)
{
    UnitUpdateDifferences differences = StoreAll(units);
    // 0 means that no avatar was opened.
    if (openedAvatarId != 0)
        EntityRepository::Get<PlayerUnitEntity>()->UpdateOpenedMainUnitAvatar(openedAvatarId);
    return differences;
}

void UpdateWithParameterBox(const std::vector<Ref<UnitPlayerMainUnit>>& units)
{
    // Every record is stored, empty ones included; the filter below only limits which one is
    // shown.
    const UnitUpdateDifferences differences = StoreAll(units);
    const auto realUnits = Where(units, [](const auto& unit) { return unit->UnitId() != UnitConstants::EmptyUnitId; });
    const Ref<UnitPlayerMainUnit> shown = MinBy(realUnits, &UnitPlayerMainUnit::deck_number);
    // Only the chosen unit counts. If deck 2 is the lowest and its record is new, no box opens,
    // even when deck 3 replaced a record.
    if (const Ref<UnitUpdateDifference> difference = FindEquals(differences, &UnitUpdateDifference::AfterMain, shown))
        difference->ShowParameterBox();
}

UnitUpdateDifferences ToUpdateEntity(const std::vector<Ref<UnitPlayerSubUnit>>& units)
{
    return StoreAll(units);
}

void UpdateWithParameterBox(const Ref<UnitPlayerSubUnit>& unit)
{
    // Returns before storing, so unlike in the overload for main units, an empty unit never
    // reaches the entity.
    if (unit->UnitId() == UnitConstants::EmptyUnitId)
        return;
    if (const Ref<UnitUpdateDifference> difference = unit->ToUpdateEntity())
        difference->ShowParameterBox();
}

} // namespace Orvel
