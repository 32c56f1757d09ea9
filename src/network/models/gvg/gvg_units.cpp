/*
 * Gives the guild war's units a common base that looks up avatar, type, character and bonus in the
 * master data when asked. The derived units only translate their message into the base's
 * arguments. Avatar and bonus are remembered in the unit after the first successful lookup.
 */
#include "network/models/gvg/gvg_units.h"

#include "base/containers/collections.h"
#include "masterdata/guild/gvg_reward.h"
#include "masterdata/units/avatar.h"
#include "masterdata/units/character.h"
#include "masterdata/units/unit.h"
#include "network/apis/units/battle_list.h"
#include "network/entities/guild/gvg_entity.h"
#include "network/entities/player/player_entity.h"

#include <models/gvg_battle_unit.pb.h>
#include <models/gvg_player_info.pb.h>
#include <models/gvg_site_info_stack_deck_unit.pb.h>

namespace Orvel {

// A sub unit's id is dropped to 0, so mainUnitId is either a main unit's id or nothing.
GvgUnitBase::GvgUnitBase(int avatarId, int mainUnitId, bool isMainUnit, bool isMine, int64_t totalBattlePoint)
    : avatarId(avatarId),
      mainUnitId(isMainUnit ? mainUnitId : 0),
      isMainUnit(isMainUnit),
      isMine(isMine),
      totalBattlePoint(totalBattlePoint)
{
}

Row<IAvatar> GvgUnitBase::Avatar() const
{
    // A lookup that found no row leaves this empty, so the next call searches again.
    if (avatar)
        return avatar;
    if (isMainUnit)
        return avatar = Table<MainUnitAvatarData>().FirstOrDefaultWithErrorLog(avatarId);
    return avatar = Table<SubUnitAvatarData>().FirstOrDefaultWithErrorLog(avatarId);
}

UnitType GvgUnitBase::UnitType() const
{
    // With no unit id kept for a sub unit, its type comes from the unit that can wear the avatar.
    // A main unit without a row falls back to strength.
    if (!isMainUnit)
        return Avatar()->GetWearableUnit()->GetUnitType();
    const auto unit = Table<MainUnitData>().FirstOrDefaultWithErrorLog(mainUnitId);
    return unit ? unit->GetUnitType() : UnitType::strength;
}

int GvgUnitBase::CharacterId() const
{
    return Avatar()->GetWearableUnit()->GetCharacter()->Id;
}

bool GvgUnitBase::IsBonus() const
{
    // Searches the table once and keeps a false answer too. The answer holds for the season and
    // week of that first call.
    if (!isBonus) {
        const auto war = EntityRepository::Get<GvgEntity>();
        const int characterId = CharacterId();
        isBonus = Any(Table<GvgCharacterBonusData>(), [&](const GvgCharacterBonusData& row) {
            return row.SeasonId == war->CurrentSeason->id && row.WeekNumber == war->CurrentWeekNumber &&
                   row.CharacterId == characterId;
        });
    }
    return *isBonus;
}

GvgPlayerUnit::GvgPlayerUnit(const Protobufs::GvgPlayerInfoUnitInfo& info)
    : GvgUnitBase(info.avatar_id(), info.unit_id(), info.is_main_unit(), true, info.total_battle_point()),
      EntrySiteId(info.entry_site_id()),
      Uid(info.uid()),
      UseableCount(info.useable_count())
{
}

void GvgPlayerUnit::UpdateEntrySite(int entrySiteId, int useableCount)
{
    EntrySiteId = entrySiteId;
    UseableCount = useableCount;
}

// A main_unit_id of 0 marks a sub unit.
GvgUnit::GvgUnit(const Protobufs::GvgBattleUnit& unit, bool isMineDeck)
    : GvgUnitBase(unit.avatar_id(), unit.main_unit_id(), unit.main_unit_id() != 0, isMineDeck,
                  unit.total_battle_point()),
      BeforeIsAlive(unit.before_is_alive()),
      Hp(unit.hp()),
      MaxHp(unit.max_hp()),
      MaxSp(unit.max_sp()),
      Sp(unit.sp())
{
}

// Sets no hp or sp, so those fields keep the class's defaults.
GvgUnit::GvgUnit(const Protobufs::GvgSiteInfoStackDeckUnit& unit, bool isMineDeck)
    : GvgUnitBase(unit.avatar_id(), unit.main_unit_id(), unit.main_unit_id() != 0, isMineDeck,
                  unit.total_battle_point())
{
}

// The unit's own power is passed as 0; in the battle list the team carries the total.
GvgBattleLogUnit::GvgBattleLogUnit(bool isAlive, int avatarId, int mainUnitId, bool isMineDeck)
    : GvgUnitBase(avatarId, mainUnitId, mainUnitId != 0, isMineDeck, 0), isAlive(isAlive)
{
}

GvgPlayer::GvgPlayer(const Protobufs::GvgPlayerInfo& info)
    : PlayerGuildRole(static_cast<GuildMemberRoleType>(info.member_role_type())),
      UnitInfos(Select(info.unit_infos(), [](const auto& unit) { return New<GvgPlayerUnit>(unit); }))
{
}

// Compares id and world together, against whoever is signed in at the time of the call.
bool GvgTeamOwner::IsMineDeck() const
{
    return EntityRepository::Get<PlayerEntity>()->IsMyself(PlayerId, WorldId);
}

} // namespace Orvel
