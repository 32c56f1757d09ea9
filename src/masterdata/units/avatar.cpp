/*
 * Registers the avatar tables and answers questions about an avatar from its own row or from the
 * unit that wears it. Row methods follow the stored unit id to the unit, its character and that
 * character's motions, and keep what they find in the row's caches. Functions that take an id of
 * either kind share ReadEither, which asks the main unit side before the sub unit side and logs
 * when neither yields a row.
 */
#include "masterdata/units/avatar.h"

#include "base/containers/collections.h"
#include "base/log.h"
#include "core/system/server_date_time.h"
#include "masterdata/table_registry.h"
#include "masterdata/units/character.h"
#include "masterdata/units/unit.h"

namespace Orvel {

MASTER_TABLE(MainUnitAvatar);
MASTER_TABLE(AvatarRaritySetting);
MASTER_TABLE(SubUnitAvatar);
MASTER_TABLE(SubUnitOpenRewardGroup);

namespace {

// An avatar whose unit row is missing gets the enum's zero value.
UnitType TypeOfWearer(const Row<IUnit>& unit)
{
    return unit ? unit->GetUnitType() : UnitType{};
}

Rows<AvatarOutGameMotionData> MotionsOfWearer(const Row<IUnit>& unit)
{
    const auto character = unit ? unit->GetCharacter() : nullptr;
    if (!character)
        return {};
    // Release is tested while the list is built, so a caller that caches the result does not see
    // motions released afterwards.
    return Table<AvatarOutGameMotionData>().Where(
        [&](const AvatarOutGameMotionData& motion) { return motion.CharacterId == character->Id && motion.IsValid(); });
}

void LogUnknownAvatar(int avatarId)
{
    LogError("No such avatar. avatarId: {0}", avatarId);
}

/// What `read` makes of the main unit's row, or failing that of the sub unit's.
template <class Result, class Main, class Sub, class Read>
Result ReadEither(int avatarId, Row<Main> (*findMain)(int), Row<Sub> (*findSub)(int), Read read, Result unknown)
{
    // A sub unit's id misses in findMain, matches in findSub and returns without an error; only a
    // miss in both is logged. `read` is called on two row types, so it has to be generic and both
    // results must convert to Result.
    if (const auto row = findMain(avatarId))
        return read(*row);
    if (const auto row = findSub(avatarId))
        return read(*row);
    LogUnknownAvatar(avatarId);
    return unknown;
}

// Callers that omit `unknown` have to name Result themselves, since a default argument takes no
// part in deduction.
template <class Result, class Read>
Result ReadAvatar(int avatarId, Read read, Result unknown = {})
{
    return ReadEither(avatarId, UnitAvatar::GetMainUnitAvatar, UnitAvatar::GetSubUnitavatar, read, unknown);
}

// Reads the unit instead of the avatar, so an avatar that exists but has no unit row is also
// logged and gives `unknown`.
template <class Result, class Read>
Result ReadWearer(int avatarId, Read read, Result unknown = {})
{
    return ReadEither(avatarId, UnitAvatar::GetMainUnit, UnitAvatar::GetSubUnit, read, unknown);
}

} // namespace

Row<MainUnitData> MainUnitAvatarData::WearableUnit() const
{
    return wearableUnit.Get([this] { return Table<MainUnitData>().FirstOrDefault(WearableMainUnitId); });
}

Rows<AvatarOutGameMotionData> MainUnitAvatarData::AvatarOutGameMotion() const
{
    return motions.Get([this] { return MotionsOfWearer(WearableUnit()); });
}

UnitType MainUnitAvatarData::GetUnitType() const
{
    return TypeOfWearer(WearableUnit());
}

Row<IUnit> MainUnitAvatarData::GetWearableUnit() const
{
    return WearableUnit();
}

bool SubUnitAvatarData::IsValid() const
{
    return ServerDateTime::IsValidStartAt(StartAt);
}

Row<AvatarRaritySettingData> SubUnitAvatarData::RaritySetting() const
{
    const auto setting = raritySetting.Get(
        [this] { return Table<AvatarRaritySettingData>().FirstWhere(&AvatarRaritySettingData::Rarity, Rarity); });
    // This check sits outside the cached lookup, so each call on a row without a setting logs
    // again.
    if (!setting)
        LogError("unit.xlsx「レアリティ設定」 has no rarity({0})", Rarity);
    return setting;
}

Row<SubUnitData> SubUnitAvatarData::WearableUnit() const
{
    return wearableUnit.Get([this] { return Table<SubUnitData>().FirstOrDefault(WearableSubUnitId); });
}

Row<CharacterData> SubUnitAvatarData::Character() const
{
    return character.Get([this] {
        // Uses the same cache as WearableUnit. A missing unit gives null here, before the
        // character lookup is reached.
        const auto unit = wearableUnit.Lookup(WearableSubUnitId);
        return unit ? Table<CharacterData>().FirstOrDefaultWithErrorLog(unit->CharacterId) : nullptr;
    });
}

Rows<AvatarOutGameMotionData> SubUnitAvatarData::AvatarOutGameMotion() const
{
    return motions.Get([this] { return MotionsOfWearer(WearableUnit()); });
}

std::vector<int> SubUnitAvatarData::GetPreviousOrFollowingAvatarIds(bool isPrev) const
{
    // This avatar satisfies both directions: with indexes 1, 2 and 3 and this one at 2, isPrev
    // gives the ids of 1 and 2, otherwise those of 2 and 3.
    const auto avatars = Table<SubUnitAvatarData>().Where([&](const SubUnitAvatarData& other) {
        return other.WearableSubUnitId == WearableSubUnitId && IsSatistyAvatarIndex(isPrev, other.Index);
    });
    return Select(OrderBy(avatars, &SubUnitAvatarData::Index), &SubUnitAvatarData::Id);
}

Row<SubUnitAvatarData> SubUnitAvatarData::GetPreviousSubUnitAvatar() const
{
    // The lowest index of a sub unit has no neighbour at Index - 1 and gets null; a gap in the
    // indexes would do the same.
    return Table<SubUnitAvatarData>().FirstWhere([this](const SubUnitAvatarData& other) {
        return other.WearableSubUnitId == WearableSubUnitId && other.Index == Index - 1;
    });
}

UnitType SubUnitAvatarData::GetUnitType() const
{
    return TypeOfWearer(WearableUnit());
}

Row<IUnit> SubUnitAvatarData::GetWearableUnit() const
{
    return WearableUnit();
}

namespace UnitAvatar {

Row<MainUnitAvatarData> GetMainUnitAvatar(int avatarId)
{
    return Table<MainUnitAvatarData>().FirstOrDefault(avatarId);
}

Row<SubUnitAvatarData> GetSubUnitavatar(int avatarId)
{
    return Table<SubUnitAvatarData>().FirstOrDefault(avatarId);
}

Row<MainUnitData> GetMainUnit(int avatarId)
{
    const auto avatar = GetMainUnitAvatar(avatarId);
    return avatar ? avatar->WearableUnit() : nullptr;
}

Row<SubUnitData> GetSubUnit(int avatarId)
{
    const auto avatar = GetSubUnitavatar(avatarId);
    return avatar ? avatar->WearableUnit() : nullptr;
}

int GetMainUnitAvatarIdFromCharacterId(int characterId)
{
    // Goes from character to main unit to group, taking the first match at each step; a break in
    // the chain gives 0.
    const auto unit = Table<MainUnitData>().FirstWhere(&MainUnitData::CharacterId, characterId);
    const auto group = unit ? Table<MainUnitGroupData>().FirstWhere(&MainUnitGroupData::MainUnitId, unit->Id) : nullptr;
    return group ? group->MainUnitAvatarId : 0;
}

Row<MainUnitAvatarData> GetMainUnitAvatarFromCharacterId(int characterId)
{
    // A failed search arrives here as 0, which gives null as long as no avatar row has that id.
    return GetMainUnitAvatar(GetMainUnitAvatarIdFromCharacterId(characterId));
}

int AvatarIdToCharacterId(int avatarId)
{
    return ReadWearer(avatarId, [](const auto& unit) { return unit.CharacterId; }, EmptyCharacterId);
}

int AvatarIdToWearableSubUnitId(int avatarId)
{
    // Only the sub unit table is asked, so a main unit's avatar id is logged as unknown and gives
    // EmptyUnitId.
    if (const auto avatar = GetSubUnitavatar(avatarId))
        return avatar->WearableSubUnitId;
    LogUnknownAvatar(avatarId);
    return EmptyUnitId;
}

int GetDefaultCostumeId(int avatarId)
{
    return ReadAvatar(avatarId, [](const auto& avatar) { return avatar.DefaultCostumeId; }, EmptyDefaultCostumeId);
}

int GetDefaultHairId(int avatarId)
{
    return ReadAvatar(avatarId, [](const auto& avatar) { return avatar.DefaultHairId; }, EmptyDefaultHairId);
}

UnitType GetUnitType(int avatarId)
{
    return ReadWearer<UnitType>(avatarId, [](const auto& unit) { return unit.UnitType; });
}

std::optional<Rows<AvatarOutGameMotionData>> GetAvatarOutGameMotionData(int avatarId)
{
    using Motions = std::optional<Rows<AvatarOutGameMotionData>>;
    // An unknown avatar gives nullopt, while a known one without released motions gives an empty
    // list.
    return ReadAvatar<Motions>(avatarId, [](const auto& avatar) { return avatar.AvatarOutGameMotion(); });
}

std::string GetAvatarFullName(int avatarId)
{
    return ReadAvatar<std::string>(avatarId, [](const auto& avatar) { return avatar.Title + avatar.Name; });
}

} // namespace UnitAvatar

} // namespace Orvel
