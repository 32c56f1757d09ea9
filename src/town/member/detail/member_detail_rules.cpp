/*
 * Answers the member detail screen's questions about skills, rarities, breakthroughs and
 * awakenings from master data, the player's entities and the screen's arguments. The skill
 * functions fill a SkillLists sorted by unlock step, either for an avatar in general, up to a
 * given breakthrough, or as the player's own unit has them. The remaining functions mostly
 * separate three situations: the player's own member, another player's member, and an encore event
 * player's member. They keep no state of their own, so each call reads the current data.
 */
#include "town/member/detail/member_detail_rules.h"

#include "base/containers/collections.h"
#include "common/arguments/member_detail_properties.h"
#include "masterdata/cards/arcanum.h"
#include "masterdata/cards/memoria.h"
#include "masterdata/units/avatar.h"
#include "masterdata/units/battle_skill.h"
#include "masterdata/units/passive_skill.h"
#include "network/apis/cards/memoria_records.h"
#include "network/apis/units/unit_records.h"
#include "network/entities/cards/memoria_entities.h"
#include "network/entities/units/player_unit_entity.h"
#include "network/entity_repository.h"
#include "view/view_names.h"

namespace Orvel {

namespace {

Rows<SubUnitSkillData> InUnlockOrder(const Rows<SubUnitSkillData>& skills)
{
    return OrderBy(skills, [](const Row<SubUnitSkillData>& skill) { return skill->BreakthroughCount; });
}

Rows<PassiveSkillAvatarData> InUnlockOrder(const Rows<PassiveSkillAvatarData>& skills)
{
    return OrderBy(skills, [](const Row<PassiveSkillAvatarData>& skill) { return skill->Breakthrough; });
}

} // namespace

// Lists every skill of the avatar whatever its breakthrough, and does not set the Breakthrough of
// the result.
MemberDetail::SkillLists MemberDetail::AllSkillsOf(int avatarId)
{
    SkillLists lists;
    lists.Active = InUnlockOrder(Table<SubUnitSkillData>().Where(&SubUnitSkillData::SubUnitAvatarId, avatarId));
    lists.Passive = InUnlockOrder(Table<PassiveSkillAvatarData>().Where(&PassiveSkillAvatarData::AvatarId, avatarId));
    return lists;
}

// The limit is inclusive: a breakthrough of 2 keeps the skills that unlock at 0, 1 and 2 and drops
// those at 3.
MemberDetail::SkillLists MemberDetail::SkillsUpTo(int avatarId, int breakthrough)
{
    SkillLists lists = AllSkillsOf(avatarId);
    lists.Active = Where(lists.Active, [&](const auto& skill) { return skill->BreakthroughCount <= breakthrough; });
    lists.Passive = Where(lists.Passive, [&](const auto& skill) { return skill->Breakthrough <= breakthrough; });
    lists.Breakthrough = breakthrough;
    return lists;
}

// Goes from the avatar to the unit that can wear it, and from there to the avatar the unit wears
// now.
MemberDetail::SkillLists MemberDetail::OwnSkillsOf(int avatarId)
{
    const auto avatar = Table<SubUnitAvatarData>().FirstOrDefaultWithErrorLog(avatarId);
    const auto units = EntityRepository::GetOrNull<PlayerUnitEntity>();
    const auto unit = avatar && units ? units->GetSubUnitOrNull(avatar->WearableSubUnitId) : nullptr;
    const auto worn = unit ? unit->SubUnitAvatar() : nullptr;
    // The unit's skill lists are used only while it wears this very avatar. An unowned unit, an
    // unloaded entity or another worn avatar falls back to the full list.
    if (!worn || worn->Id != avatarId)
        return AllSkillsOf(avatarId);
    SkillLists lists;
    lists.Active = InUnlockOrder(unit->ActiveSkills());
    lists.Passive = InUnlockOrder(unit->PassiveSkillAvatars());
    lists.Breakthrough = unit->Breakthrough();
    return lists;
}

// The encore case is tested first and wins over the other flags. Another player's member without
// an opened rarity gets the Own form.
MemberDetail::ListForm MemberDetail::ChooseListForm(bool isEncoreEventPlayer, bool isOtherPlayer, bool isOpenedRarity)
{
    if (isEncoreEventPlayer)
        return ListForm::Encore;
    if (isOtherPlayer && isOpenedRarity)
        return ListForm::OtherPlayerAtOwnRarity;
    return ListForm::Own;
}

// Each rarity is listed once, in the order of its first valid avatar, so avatars of rarities A, B,
// A give A, B. For an encore player the avatars are not looked at.
std::vector<AvatarRarity> MemberDetail::AvailableRarities(const Rows<SubUnitAvatarData>& avatars,
                                                          bool isEncoreEventPlayer, AvatarRarity openedRarity)
{
    if (isEncoreEventPlayer)
        return {openedRarity};
    std::vector<AvatarRarity> rarities;
    for (const auto& avatar : avatars)
        if (avatar->IsValid() && !Contains(rarities, avatar->Rarity))
            rarities.push_back(avatar->Rarity);
    return rarities;
}

// Gives the first match in the order of the rows, or null when no avatar has that rarity.
Row<SubUnitAvatarData> MemberDetail::FirstOfRarity(const Rows<SubUnitAvatarData>& avatars, AvatarRarity rarity)
{
    return FirstOrDefault(avatars, [&](const auto& avatar) { return avatar->Rarity == rarity; });
}

// The name may stand anywhere in the list, not only at its end.
bool MemberDetail::IsFromOtherPlayerView(const std::vector<std::string>& viewNames)
{
    return Any(viewNames, [](const std::string& name) {
        return name == ViewNames::TownOtherPlayerProfile || name == ViewNames::TownGameEventEncoreEventRivalInformation;
    });
}

// For an encore player the count comes straight from the arguments and unitId is not used.
// Otherwise an absent list or a unit not in it counts as 0.
int MemberDetail::OtherUnitBreakthrough(const TownMemberSubUnitDetailProperties& properties, int unitId)
{
    if (properties.IsEncoreEventPlayer)
        return properties.EncoreEventPlayerBreakthroughCount;
    if (!properties.OtherPlayerSubUnits)
        return 0;
    for (const auto& unit : *properties.OtherPlayerSubUnits)
        if (unit && unit->unit_id == unitId)
            return unit->breakthrough_count;
    return 0;
}

// Looks for the count among the other player's memorias or the player's own, depending on whose
// member is shown.
int MemberDetail::GetMemoriaAwakeningCount(const TownMemberSubUnitDetailProperties& properties, int memoriaId)
{
    if (properties.IsOtherPlayer()) {
        if (properties.OtherPlayerMemorias)
            for (const auto& memoria : *properties.OtherPlayerMemorias)
                if (memoria && memoria->id == memoriaId)
                    return memoria->awakening_count;
    } else if (const auto memorias = EntityRepository::GetOrNull<MemoriaEntity>()) {
        if (const auto owned = memorias->GetMemoriaOrNull(memoriaId))
            return owned->awakening_count;
    }
    // Reached when no matching memoria was found on either path; it is then shown at its highest
    // awakening, or at 0 when master data has no such row.
    const auto row = Table<MemoriaData>().FirstOrDefaultWithErrorLog(memoriaId);
    return row ? row->MaxAwakening() : 0;
}

bool MemberDetail::IsMissionButtonShown(const TownMemberSubUnitDetailProperties& properties)
{
    return !properties.IsEncoreEventPlayer && !properties.IsOtherPlayer();
}

MemberDetail::ConditionAction MemberDetail::ActionOfConditionIcon(ArcanumConditionType type, int conditionId,
                                                                  bool isPrerelease, int displayedAvatarId)
{
    if (isPrerelease || conditionId == displayedAvatarId)
        return ConditionAction::Ignore;
    // Only these two types lead anywhere; another condition type is ignored until it is given a
    // case here.
    switch (type) {
    case ArcanumConditionType::memoria: return ConditionAction::OpenMemoria;
    case ArcanumConditionType::avatar: return ConditionAction::ShowAvatar;
    default: return ConditionAction::Ignore;
    }
}

} // namespace Orvel
