/*
 * Turns the protobuf report of a guild war battle into the common battle records that the replay
 * plays. The constructor at the end drives everything: it hands the decks and turn logs to the
 * helpers, and each nested list goes through Select with the converter for the next smaller
 * record. The uuids of units are shifted alike in decks and logs, so that both still speak of the
 * same unit. Whose decks they are comes not from the report but from the GvgEntity, which must
 * already hold the attacker and defender of the viewed battle when a result is built.
 */
#include "network/models/gvg/gvg_battle_detail_result.h"

#include "base/containers/collections.h"
#include "network/entities/guild/gvg_entity.h"
#include "network/entities/player/player_entity.h"

#include <models/gvg_battle_result.pb.h>
#include <models/gvg_battle_result_extra.pb.h>

namespace Orvel {
namespace {

// Shifts the number by UnitUuidOffset before making it text: 3 becomes "1003", and 0 becomes
// "1000" rather than an empty string. A converter that skipped this step would name a unit that no
// deck holds.
std::string CreateUnitUuid(int uuid)
{
    return std::to_string(uuid + GvgBattleDetailResult::UnitUuidOffset);
}

// References to units are shifted, while state_uuid is passed on as it is. ToStateEntity leaves
// the uuid of a state alone as well, so the two still match each other.
Ref<BattleEffectLog> ToBattleEffectLog(const Protobufs::GvgEffectLog& log)
{
    return New<BattleEffectLog>(BattleEffectLog{
        .after_hp = log.after_hp(),
        .after_sp = log.after_sp(),
        .before_hp = log.before_hp(),
        .before_sp = log.before_sp(),
        .damage = log.damage(),
        .dead_unit_uuid = CreateUnitUuid(log.dead_unit_uuid()),
        .effect_condition_type = log.effect_condition_type(),
        .effect_start_milliseconds = log.effect_start_milliseconds(),
        .effect_type = log.effect_type(),
        .is_additional_skill = log.is_additional_skill(),
        .is_critical = log.is_critical(),
        .is_resistance = log.is_resistance(),
        .move_unit_uuid = CreateUnitUuid(log.move_unit_uuid()),
        .recovery_point = log.recovery_point(),
        .remaining_action_count = log.remaining_action_count(),
        .skill_id = log.skill_id(),
        .state_entity_id = log.state_entity_id(),
        .state_id = log.state_id(),
        .state_uuid = log.state_uuid(),
        .unit_uuid = CreateUnitUuid(log.unit_uuid()),
        .unit_uuids = Select(log.unit_uuids(), CreateUnitUuid),
    });
}

Ref<BattleActionLog> ToBattleActionLog(const Protobufs::GvgActionLog& log)
{
    return New<BattleActionLog>(BattleActionLog{
        .action_type = log.action_type(),
        .effect_logs = Select(log.effect_logs(), ToBattleEffectLog),
        .unit_uuid = CreateUnitUuid(log.unit_uuid()),
    });
}

Ref<BattleTurnLog> ToBattleTurnLog(const Protobufs::GvgBattleTurnLog& log)
{
    return New<BattleTurnLog>(BattleTurnLog{
        .action_logs = Select(log.action_logs(), ToBattleActionLog),
        .turn_number = log.turn_number(),
    });
}

Ref<BattleSkillUnitBattleSkill> ToBattleSkill(const Protobufs::GvgUnitBattleSkill& skill)
{
    return New<BattleSkillUnitBattleSkill>(BattleSkillUnitBattleSkill{
        .additional_skill_ids = ToList(skill.additional_skill_ids()),
        .battle_skill_id = skill.battle_skill_id(),
        .skill_level = skill.skill_level(),
        .sp = skill.sp(),
    });
}

Ref<BattleEffectiveMemoriaSkill> ToMemoriaSkill(const Protobufs::GvgEffectiveMemoriaSkill& skill)
{
    return New<BattleEffectiveMemoriaSkill>(BattleEffectiveMemoriaSkill{
        .awakening_count = skill.awakening_count(),
        .memoria_skill_id = skill.memoria_skill_id(),
        .type = skill.type(),
        .value = skill.value(),
    });
}

Ref<BattleStateEntity> ToStateEntity(const Protobufs::GvgStateEntity& state)
{
    return New<BattleStateEntity>(BattleStateEntity{
        .effective_number = state.effective_number(),
        .is_infinite = state.is_infinite(),
        .state_entity_id = state.state_entity_id(),
        .uuid = state.uuid(),
    });
}

// The player and world are the caller's, so all units of one deck get the same pair, whatever
// their own owner_id says. That owner_id becomes text without the offset, which is for unit uuids
// alone.
Ref<BattleUnitInfo> ToBattleUnitInfo(const Protobufs::GvgUnitInfo& unit, const std::string& playerId, int worldId)
{
    return New<BattleUnitInfo>(BattleUnitInfo{
        .avatar_id = unit.avatar_id(),
        .battle_skills = Select(unit.battle_skills(), ToBattleSkill),
        .breakthrough_count = unit.breakthrough_count(),
        .costume_id = unit.costume_id(),
        .effective_memoria_skills = Select(unit.effective_memoria_skills(), ToMemoriaSkill),
        .hair_id = unit.hair_id(),
        .is_main_unit = unit.is_main_unit(),
        .max_hp = unit.max_hp(),
        .max_sp = unit.max_sp(),
        .owner_id = std::to_string(unit.owner_id()),
        .owner_name = unit.owner_name(),
        .state_entities = Select(unit.state_entities(), ToStateEntity),
        .sub_unit_memoria_id = unit.sub_unit_memoria_id(),
        .total_battle_point = unit.total_battle_point(),
        .unit_id = unit.unit_id(),
        .unit_level = unit.unit_level(),
        .unit_type = unit.unit_type(),
        .uuid = CreateUnitUuid(unit.uuid()),
        .PlayerId = playerId,
        .WorldId = worldId,
    });
}

Ref<BattleUnitDeck> ToBattleUnitDeck(const Protobufs::GvgUnitDeck& deck, const std::string& playerId, int worldId)
{
    // Holds playerId and worldId by reference, so it must not outlive this call.
    const auto toUnit = [&](const auto& unit) { return ToBattleUnitInfo(unit, playerId, worldId); };
    // The fields are filled by position, forward units first. Both lists have the same type, so a
    // swap would still compile.
    return New<BattleUnitDeck>(
        BattleUnitDeck{Select(deck.forward_units(), toUnit), Select(deck.reserve_units(), toUnit)});
}

Ref<BattleAvatarBonusMemoriaSkill> ToAvatarBonus(const Protobufs::GvgAvatarBonusMemoriaSkill& bonus)
{
    return New<BattleAvatarBonusMemoriaSkill>(
        BattleAvatarBonusMemoriaSkill{bonus.current_bonus_num(), bonus.max_bonus_num()});
}

/// The attacker's win is the defender's loss, and the other way round; an escape or a forced end is neither's.
BattleResultType MirroredResult(BattleResultType attackers)
{
    // Mirroring twice gives the first value back, so a result may pass through here only once.
    switch (attackers) {
    case BattleResultType::win: return BattleResultType::lose;
    case BattleResultType::lose: return BattleResultType::win;
    default: return attackers;
    }
}

// Goes through the units without filter or sort: a gauge carries no unit id, so its place in the
// list is all that ties it to its unit in the deck.
GvgStartingGauges::Side ToGauges(const Protobufs::GvgUnitGroup& group)
{
    const auto toUnit = [](const auto& unit) { return GvgStartingGauges::Unit{unit.before_hp(), unit.before_sp()}; };
    return {Select(group.forward_units(), toUnit), Select(group.reserve_units(), toUnit)};
}

} // namespace

// The initializers make the gauges and an empty result, which the body then fills field by field.
// IsPlayerAttack has to wait for the body, since it depends on the signed-in player and on the
// defender that the war has noted.
GvgBattleDetailResult::GvgBattleDetailResult(const Protobufs::GvgBattleResult& battleResult,
                                             Ref<BattleBattleResource> battleResource,
                                             const Protobufs::GvgBattleResultExtra& extra)
    : Extra{ToGauges(extra.attack()), ToGauges(extra.defense())},
      result(New<BattleBattleResult>()),
      resource(std::move(battleResource))
{
    const auto war = EntityRepository::Get<GvgEntity>();
    result->attack_deck_avatar_bonus_memoria_skill =
        ToAvatarBonus(battleResult.attack_deck_avatar_bonus_memoria_skill());
    result->attack_player_rank = battleResult.attack_player_rank();
    result->attack_unit_deck = ToBattleUnitDeck(battleResult.attack_unit_deck(), war->CurrentViewBattleLogAttackerId,
                                                war->CurrentViewBattleLogAttackerWorldId);
    result->defense_deck_avatar_bonus_memoria_skill =
        ToAvatarBonus(battleResult.defense_deck_avatar_bonus_memoria_skill());
    result->defense_player_rank = battleResult.defense_player_rank();
    result->defense_unit_deck = ToBattleUnitDeck(battleResult.defense_unit_deck(), war->CurrentViewBattleLogDefenderId,
                                                 war->CurrentViewBattleLogDefenderWorldId);
    result->battle_result_type = battleResult.battle_result_type();
    const auto player = EntityRepository::Get<PlayerEntity>();
    // False only when a player is loaded and she is the defender. Somebody from neither team
    // therefore watches from the attacking side. The test for a loaded player comes first, so that
    // IsMyself is not asked without one.
    IsPlayerAttack = !player->Player ||
                     !player->IsMyself(war->CurrentViewBattleLogDefenderId, war->CurrentViewBattleLogDefenderWorldId);
    // Needs both the raw result and IsPlayerAttack, so it follows them. If the report says lose,
    // the attacker lost, and the defending player reads win. Only the result is turned: decks,
    // ranks and logs keep their attack and defense places, and IsPlayerAttack tells which of them
    // are hers.
    if (!IsPlayerAttack)
        result->battle_result_type = ToInt(MirroredResult(result->BattleResultType()));
    result->escape_turn_count = battleResult.escape_turn_count();
    result->total_battle_milliseconds = battleResult.total_battle_milliseconds();
    result->turn_logs = Select(battleResult.turn_logs(), ToBattleTurnLog);
}

} // namespace Orvel
