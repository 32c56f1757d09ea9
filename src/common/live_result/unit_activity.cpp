/*
 * Turns a battle's log into totals for each unit. The constructor enters the units of both decks,
 * walks the actions in the order of the log and adds each effect to the units concerned, then
 * scales the totals within each side. The order matters: an effect counts only for a unit already
 * entered, damage from a state is traced to whoever was seen adding it earlier, and the ratios
 * need finished totals.
 */
#include "common/live_result/unit_activity.h"

#include "base/containers/collections.h"

namespace Orvel {

std::vector<Ref<BattleUnitInfo>> AllUnitsOf(const BattleUnitDeck& deck)
{
    return Concat(deck.forward_units, deck.reserve_units);
}

int64_t UnitActivity::Unit::Total(ActivityType type) const
{
    switch (type) {
    case ActivityType::DealDamage: return DealDamage;
    case ActivityType::ReceivedDamage: return ReceivedDamage;
    case ActivityType::Recovery: return Recovery;
    }
    return 0;
}

UnitActivity::UnitActivity(const BattleBattleResult& result)
{
    AddDeck(*result.attack_unit_deck, true);
    AddDeck(*result.defense_unit_deck, false);
    for (const Ref<BattleTurnLog>& turn : result.turn_logs) {
        for (const Ref<BattleActionLog>& action : turn->action_logs)
            Account(*action);
    }
    SetRatios(true);
    SetRatios(false);
}

Ref<UnitActivity::Unit> UnitActivity::Find(const std::string& uuid) const
{
    const Ref<Unit>* unit = units.Find(uuid);
    return unit ? *unit : nullptr;
}

void UnitActivity::AddDeck(const BattleUnitDeck& deck, bool isAttacker)
{
    // Starting from full HP, a unit whom the log does not mention counts as alive.
    for (const Ref<BattleUnitInfo>& info : AllUnitsOf(deck))
        units[info->uuid] = New<Unit>(Unit{.currentHp = info->max_hp, .IsAttacker = isAttacker});
}

void UnitActivity::Account(const BattleActionLog& action)
{
    // Takes whatever is written for an unknown unit and is dropped at the end of the action, so
    // the cases below need no null checks. The plain pointers to real units stay good because the
    // map holds them too.
    Unit nobody;
    const auto orNobody = [&](const Ref<Unit>& unit) { return unit ? unit.Get() : &nobody; };
    Unit& actor = *orNobody(Find(action.unit_uuid));
    // A unit who uses a skill as she falls takes the credit for the rest of the action.
    Unit* credited = &actor;

    for (const Ref<BattleEffectLog>& effect : action.effect_logs) {
        Unit& unit = *orNobody(Find(effect->unit_uuid));
        // A fall from 500 to 380 HP gives gained = -120 and lost = 120.
        const int64_t gained = effect->after_hp - effect->before_hp;
        const int64_t lost = -gained;

        switch (static_cast<BattleActionEffectType>(effect->effect_type)) {
        // A state_uuid of 1 or more means that a state did the damage, and its owner is credited,
        // even if another unit is acting.
        case BattleActionEffectType::damage:
            unit.currentHp = effect->after_hp;
            unit.ReceivedDamage += lost;
            (effect->state_uuid >= 1 ? orNobody(UnitWhoDealt(effect->state_uuid)) : credited)->DealDamage += lost;
            break;
        // Healing counts for the unit who acts, not for the one who is healed.
        case BattleActionEffectType::recover_hp:
            unit.currentHp = effect->after_hp;
            actor.Recovery += gained;
            break;
        // The roles are turned round: the HP in the effect are the actor's, and the effect's unit
        // is the one who deals the damage.
        case BattleActionEffectType::damage_reflect:
            actor.currentHp = effect->after_hp;
            actor.ReceivedDamage += lost;
            unit.DealDamage += lost;
            break;
        case BattleActionEffectType::absorb_hp:
            unit.currentHp = effect->after_hp;
            unit.Recovery += gained;
            break;
        // All of the HP that she returns with count as recovery, whatever before_hp says.
        case BattleActionEffectType::revival:
            unit.currentHp = effect->after_hp;
            unit.Recovery += effect->after_hp;
            break;
        // Remembered so that UnitWhoDealt can find her when the state does damage later.
        case BattleActionEffectType::add_state: credited->DealStateUuids.push_back(effect->state_uuid); break;
        case BattleActionEffectType::use_dead_unit_skill: credited = &unit; break;
        default: break;
        }
    }
}

Ref<UnitActivity::Unit> UnitActivity::UnitWhoDealt(int stateUuid) const
{
    for (const auto& [uuid, unit] : units) {
        if (Contains(unit->DealStateUuids, stateUuid))
            return unit;
    }
    // Damage from a state that nobody was seen to add goes to no one's total.
    return nullptr;
}

void UnitActivity::SetRatios(bool isAttacker)
{
    std::vector<Ref<Unit>> side;
    for (const auto& [uuid, unit] : units) {
        if (unit->IsAttacker == isAttacker)
            side.push_back(unit);
    }

    for (const ActivityType type : {ActivityType::DealDamage, ActivityType::ReceivedDamage, ActivityType::Recovery}) {
        // Totals of 300, 150 and 0 become 1, 0.5 and 0. If no one on the side has any, each ratio
        // is 0 and nothing is divided by zero.
        int64_t largest = 0;
        for (const Ref<Unit>& unit : side)
            largest = std::max(largest, unit->Total(type));
        for (const Ref<Unit>& unit : side)
            unit->ratios[ToInt(type)] =
                largest >= 1 ? static_cast<float>(unit->Total(type)) / static_cast<float>(largest) : 0;
    }
}

} // namespace Orvel
