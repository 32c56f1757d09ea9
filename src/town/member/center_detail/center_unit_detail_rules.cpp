/*
 * Decides whose centre unit a detail screen shows and which skills each of its tabs lists. Resolve
 * gathers the unit, skills and levels from the opener's arguments, the encore event or the
 * player's own entities, and sets the flags that the screen's buttons follow. SkillsOf then
 * combines the master skills of one unit type with the skills held.
 */
#include "town/member/center_detail/center_unit_detail_rules.h"

#include "base/containers/collections.h"
#include "common/arguments/member_detail_properties.h"
#include "masterdata/units/battle_skill.h"
#include "network/apis/events/encore.h"
#include "network/apis/units/skill_records.h"
#include "network/apis/units/unit_records.h"
#include "network/entities/events/game_event_entity.h"
#include "network/entities/units/player_unit_entity.h"
#include "network/entities/units/skill_entity.h"
#include "network/entity_repository.h"
#include "network/models/encore_event_model.h"

namespace Orvel::CenterUnitDetail {
namespace {

/// The deck whose centre is the player's own.
constexpr int ProduceDeckNumber = 1;

} // namespace

CenterUnitDetailSource Resolve(const TownMemberCenterUnitDetailProperties& arguments)
{
    CenterUnitDetailSource source;
    // Set before the branches, so it holds for whichever source is chosen.
    source.IsHideOtherButtons = arguments.IsEncoreEventPlayer;
    // Tested first: when the arguments name another player, their data is used even if the encore
    // flag is set too.
    if (arguments.IsOtherPlayer()) {
        source.UnitDetail = arguments.OtherPlayerMainUnit;
        source.PlayerSkills = arguments.OtherPlayerSkills;
        source.MainUnitTypeSkillLevel = arguments.OtherMainUnitTypeSkillLevel;
        source.IsOwn = false;
        source.IsZoomable = false;
        return source;
    }
    if (arguments.IsEncoreEventPlayer) {
        const auto encore = EntityRepository::Get<GameEventEntity>()->EncoreEvent;
        // The unit list may be absent. UnitDetail then stays unset, while skills and levels are
        // still filled.
        if (encore->Units)
            source.UnitDetail = FindEquals(*encore->Units, &GameEventEncoreEventUnit::is_main_unit, true);
        source.PlayerSkills = encore->MainUnitBattleSkills;
        source.MainUnitTypeSkillLevel = encore->MainUnitTypeSkillLevel;
        source.IsZoomable = false;
        return source;
    }
    source.UnitDetail = EntityRepository::Get<PlayerUnitEntity>()->GetMainUnit(ProduceDeckNumber);
    const auto skills = EntityRepository::Get<SkillEntity>();
    source.PlayerSkills = skills->CenterSkills();
    source.MainUnitTypeSkillLevel = skills->AddedSkillLevelCount();
    return source;
}

MainUnitSkillInfoModel SkillsOf(UnitType type, bool isEncoreEventPlayer,
                                const std::vector<Ref<BattleSkillLevelInfo>>& playerSkills)
{
    auto skills = Table<MainUnitSkillData>().Where(&MainUnitSkillData::UnitType, type);
    // For an encore player only held skills are kept: with 11, 12 and 13 in the table and 11 and
    // 13 held, 12 is dropped. Otherwise every skill of the type is listed.
    if (isEncoreEventPlayer)
        skills = Where(skills, [&](const Row<MainUnitSkillData>& skill) {
            return Any(playerSkills, [&](const Ref<BattleSkillLevelInfo>& held) {
                return held->battle_skill_id == skill->BattleSkillId;
            });
        });
    return {std::move(skills), Table<MainUnitTypeSkillData>().FirstWhere(&MainUnitTypeSkillData::UnitType, type)};
}

} // namespace Orvel::CenterUnitDetail
