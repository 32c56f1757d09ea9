/*
 * Makes up a whole battle as a JSON log of turns, actions and effects, and keeps fought logs in a
 * player's notes. Fight hands the plan to an Author, which enlists both sides and plays turns
 * until one of them has nobody standing; the plan settles who wins, and the dice only shape the
 * way there. Each action opens an entry, and the effects that follow land in it, stamped with a
 * running clock. All chance comes from one generator seeded by the plan, so a draw that is added,
 * dropped or moved changes everything drawn after it.
 */
#include "tools/standin/battle_log.h"

#include "base/containers/collections.h"

#include <algorithm>
#include <fmt/core.h>
#include <random>

namespace Orvel::StandIn {
namespace {

using Array = JsonValue::Array;
using Object = JsonValue::Object;

// The wire's numbers, kept apart from the client's so that each checks the other.
enum Action { NormalAttack = 1, SkillUse = 11, LastAction, ActionEnd = 21, NotActable, Preparation, TurnStart };
// Values without a number count on from the one before: NoTarget is 14, so StateWanes is 15 and
// FailState 27. An entry put in the middle would shift the wire number of each one after it.
enum Effect {
    Damage = 1,
    Avoid,
    StepForward,
    UseSkill,
    RecoverHp,
    AddState,
    StateEnds,
    RecoverSp,
    ResistState,
    Reflect,
    Absorb,
    NoTarget = 14,
    StateWanes,
    DetachState,
    InvokeState,
    Revival,
    Protection,
    StateGrows,
    QueueLastSkill,
    UseLastSkill,
    PrepareOpener,
    UseOpener,
    HoldOpener,
    EndOpener,
    FailState
};

// Rows of the sample master data. A state and its entity share an id.
enum State { LastBuff = 4, Stumble = 11, Discouraged = 13, SecondWind = 22, Spotlight };
// Afflict draws evenly from these seven places, so Stumble and Discouraged, listed twice, come up
// two times in seven each. Soothe takes the same list as what it may remove; the buffs, 1 to
// LastBuff, must stay out of it.
constexpr std::array Debuffs{5, 6, 9, int{Stumble}, int{Stumble}, int{Discouraged}, int{Discouraged}};
// A skill whose id is in none of these three lists strikes at 160 percent in Perform.
constexpr std::array BuffSkills{101, 105, 113, 118, 120, 125, 126};
constexpr std::array DebuffSkills{102, 106, 110, 116, 117, 122};
constexpr std::array HealingSkills{109, 114, 121};

// The pauses, in milliseconds, that the client's animations need.
constexpr int Beat = 400;
constexpr int BlowTime = 850;
constexpr int SkillTime = 1100;

/// What a skill costs whose record tells no SP, and the measure of a member's SP recovery.
constexpr int SkillCost = 30;
constexpr int TurnLimit = 20;
constexpr int Win = 10;
constexpr int Loss = 11;

// One holding of a state. The same state can be held twice, told apart by `uuid`; `remaining`
// counts the holder's own actions, not turns.
struct HeldState {
    int id;
    int uuid;
    int remaining;
};

struct Skill {
    int id = 0;
    /// The SP that using it spends.
    int sp = SkillCost;
};

struct Fighter {
    std::string uuid;
    std::vector<Skill> skills;
    int maxHp = 0;
    int hp = 0;
    int sp = 0;
    bool isWinner = false;
    bool isForward = false;
    /// She has a skill that comes before her action.
    bool isOpener = false;
    // She has had her one rescue by chance, be it Protection in Hurt or Revival in ClearTheFallen;
    // either rules out the other.
    bool isSaved = false;
    std::vector<HeldState> states;

    // A waiting reserve has HP but is not forward, so she neither acts nor can be a target.
    bool Stands() const { return isForward && hp > 0; }
    bool Has(int state) const { return AnyEquals(states, &HeldState::id, state); }
    const HeldState* Held(int state) const
    {
        const int index = FindIndex(states, [&](const HeldState& held) { return held.id == state; });
        return index >= 0 ? &states[index] : nullptr;
    }
};

/// Writes one battle, effect by effect. The losers simply hit less hard, and the winners' last member cannot fall.
class Author {
public:
    explicit Author(const BattlePlan& plan) : plan(plan), random(plan.seed) {}

    BattleLog Write()
    {
        // The result is told from the viewer's side: when the attacker wins and the defender
        // views, it is a Loss.
        JsonValue result = Object{{"attack_player_rank", plan.attack.playerRank},
                                  {"defense_player_rank", plan.defense.playerRank},
                                  {"battle_result_type", plan.attackerWins != plan.isViewedByDefender ? Win : Loss},
                                  {"escape_turn_count", TurnLimit}};
        result["attack_unit_deck"] = Enlist(plan.attack, 'a', plan.attackerWins);
        // Attackers are enlisted first, so this count is the border by which the survivors are
        // split between the two sides below.
        const size_t attackers = fighters.size();
        result["defense_unit_deck"] = Enlist(plan.defense, 'd', !plan.attackerWins);
        Array turns;
        for (turn = 1; !IsOver(); ++turn)
            turns.push_back(Object{{"turn_number", turn}, {"action_logs", PlayTurn()}});
        now += SkillTime;
        result["turn_logs"] = std::move(turns);
        result["total_battle_milliseconds"] = now;

        const BattleSide& viewer = plan.isViewedByDefender ? plan.defense : plan.attack;
        const Object resource{{"battle_music_id", plan.musicId},
                              {"deck_name", viewer.deckName},
                              {"opening_seconds", plan.openingSeconds}};
        std::vector<FighterLeft> attackersLeft, defendersLeft;
        for (size_t i = 0; i < fighters.size(); ++i)
            (i < attackers ? attackersLeft : defendersLeft).push_back({fighters[i].hp, fighters[i].sp});
        return {std::move(result), resource, plan.openingSeconds * 1000 + now, std::move(attackersLeft),
                std::move(defendersLeft)};
    }

private:
    JsonValue Enlist(const BattleSide& side, char letter, bool isWinner)
    {
        Array units = Concat(side.forward, side.reserve);
        for (int place = 0; place < Count(units); ++place) {
            JsonValue& unit = units[place];
            Fighter& fighter = fighters.emplace_back();
            // Letter and place alone make it unique within the battle, as in "3fa2-d1"; the random
            // part takes one draw for each unit.
            fighter.uuid = fmt::format("{:04x}-{}{}", Below(0x10000), letter, place);
            fighter.skills = Select(unit["battle_skills"].Items(), [](const JsonValue& skill) {
                const int sp = skill["sp"].IsNumber() ? skill["sp"].Int() : 0;
                return Skill{skill["battle_skill_id"].Int(), sp > 0 ? sp : SkillCost};
            });
            fighter.maxHp = unit["max_hp"].Int();
            fighter.hp = unit["hp_at_start"].Int();
            fighter.sp = unit["sp_at_start"].Int();
            fighter.isWinner = isWinner;
            fighter.isForward = place < Count(side.forward);
            fighter.isOpener = place == 1;
            // The deck must carry the same uuid as the effects, or the log would name units that
            // the deck does not hold.
            unit["uuid"] = fighter.uuid;
        }
        return Object{{"forward_units", Take(units, Count(side.forward))},
                      {"reserve_units", Skip(units, Count(side.forward))}};
    }

    Array PlayTurn()
    {
        // Taken once for the turn: a reserve who steps forward during it acts from the next turn
        // on. The openers are announced in this order, before the shuffle.
        std::vector<Fighter*> order = Concat(Standing(true), Standing(false));
        for (Fighter* fighter : order) {
            if (fighter->isOpener && (turn == 1 || turn == 3)) {
                Begin(TurnStart, *fighter);
                Add(turn == 1 ? PrepareOpener : EndOpener, *fighter)["remaining_action_count"] = 1;
            }
        }
        // A shuffle drawn through Below, because the outcome of std::shuffle for a given seed may
        // differ between standard libraries.
        for (int left = Count(order); left > 1; --left)
            std::swap(order[left - 1], order[Below(left)]);
        for (Fighter* fighter : order) {
            // Both are asked again for each fighter, since an earlier action this turn may have
            // felled her or ended the battle. Act relies on it: ChooseTarget needs a rival who
            // stands.
            if (fighter->Stands() && !IsOver())
                Act(*fighter);
        }
        return std::exchange(actions, {});
    }

    void Act(Fighter& actor)
    {
        // An opener is announced in turn 1, used in turn 2 and ended in turn 3. One who stumbles
        // in turn 2 holds it instead, and does not use it later.
        const bool opens = actor.isOpener && turn == 2;
        if (actor.Has(Stumble)) {
            Begin(NotActable, actor);
            Add(InvokeState, actor)["state_entity_id"] = int{Stumble};
            if (opens)
                Add(HoldOpener, actor)["remaining_action_count"] = 1;
            now += SkillTime;
        } else {
            if (opens)
                Open(actor);
            // She uses only a skill whose SP she has.
            const std::vector<Skill> ready =
                Where(actor.skills, [&](const Skill& skill) { return skill.sp <= actor.sp; });
            if (!ready.empty() && Chance(40))
                Perform(actor, ready[Below(Count(ready))]);
            else
                Attack(actor);
        }
        // A reflected blow may have felled her during her own action; then she has no end of
        // action, and ClearTheFallen deals with her.
        if (actor.hp > 0)
            EndAction(actor);
        ClearTheFallen();
    }

    void Open(Fighter& actor)
    {
        Begin(Preparation, actor);
        Add(UseOpener, actor)["remaining_action_count"] = 1;
        Grant(actor, Spotlight);
        now += BlowTime;
    }

    void Attack(Fighter& actor)
    {
        Begin(NormalAttack, actor);
        Fighter& target = ChooseTarget(actor);
        const int dealt = Strike(actor, target, 100);
        if (dealt > 0 && Chance(10))
            Heal(Absorb, actor, dealt / 3);
        now += BlowTime;
        if (dealt > 0 && target.hp > 0 && Chance(10)) {
            // The effect names the target, who reflects, while the HP lost are the actor's.
            Hurt(Reflect, target, actor, dealt / 4);
            now += BlowTime;
        }
    }

    void Perform(Fighter& actor, const Skill& used)
    {
        const int skill = used.id;
        Begin(SkillUse, actor);
        JsonValue& use = Add(UseSkill, actor);
        use["skill_id"] = skill;
        use["before_sp"] = actor.sp;
        use["after_sp"] = actor.sp -= used.sp;
        now += Beat;

        Fighter& target = ChooseTarget(actor);
        if (Contains(HealingSkills, skill)) {
            // The actor herself stands, so there is at least one to choose from. The target drawn
            // above goes unused here.
            Soothe(*MinBy(Standing(actor.isWinner), &Fighter::hp));
        } else if (Contains(BuffSkills, skill)) {
            Strike(actor, target, 80);
            Grant(actor, 1 + Below(LastBuff));
        } else if (Contains(DebuffSkills, skill)) {
            Strike(actor, target, 80);
            Afflict(target);
        } else {
            Strike(actor, target, 160);
        }
        now += SkillTime;
    }

    void EndAction(Fighter& actor)
    {
        Begin(ActionEnd, actor);
        // It costs a twentieth of her maximum HP per action, once even if she holds the state
        // twice. If she falls by it, her states are not counted down.
        if (const HeldState* discouraged = actor.Held(Discouraged)) {
            Hurt(Damage, actor, actor, actor.maxHp / 20, discouraged);
            now += BlowTime;
        }
        if (actor.hp == 0)
            return;
        // A state that she gave herself in this very action is counted too, so a buff granted with
        // 3 is logged here with 2 left. Those that reach 0 are logged as ended first and erased
        // after the loop, which erasing inside would break.
        for (HeldState& state : actor.states) {
            --state.remaining;
            AddOfState(state.remaining > 0 ? StateWanes : StateEnds, actor, state);
        }
        std::erase_if(actor.states, [](const HeldState& state) { return state.remaining == 0; });
        if (actor.sp < 2 * SkillCost && Chance(50)) {
            JsonValue& effect = Add(RecoverSp, actor);
            effect["before_sp"] = actor.sp;
            effect["recovery_point"] = SkillCost / 2;
            effect["after_sp"] = actor.sp += SkillCost / 2;
        }
    }

    /// Answers the damage dealt. `power` is in percent of a plain blow.
    int Strike(Fighter& actor, Fighter& target, int power)
    {
        // When the plan has the winners stand, one who is down to 1 HP avoids each blow, as Hurt
        // could take nothing more from her.
        if (Chance(8) || (plan.winnersStand && target.isWinner && target.hp <= 1)) {
            Add(Avoid, target);
            return 0;
        }
        const auto sizeOf = [&](bool isWinner) {
            return Count(fighters, [&](const Fighter& one) { return one.isWinner == isWinner; });
        };
        // The share of the target's maximum HP that a plain blow takes, scaled by the sizes of the
        // sides, reserves and fallen included. With five a side, `plan.turns` 4 and 1000 maximum
        // HP, at a spread of 1.0, a winner deals 1 + 362 = 363 and a loser 1 + 187 = 188.
        const double pace =
            (actor.isWinner ? 1.45 : 0.75) * sizeOf(target.isWinner) / sizeOf(actor.isWinner) / std::max(plan.turns, 1);
        const bool isCritical = Chance(18);
        const double spread = (85 + Below(30)) / 100.0;
        const int damage = 1 + static_cast<int>(target.maxHp * pace * spread * power / 100 * (isCritical ? 1.5 : 1));
        Hurt(Damage, target, target, damage, nullptr, isCritical);
        if (isCritical && !actor.states.empty()) {
            ++actor.states.front().remaining;
            AddOfState(StateGrows, actor, actor.states.front())["effect_condition_type"] = 1;
        }
        return damage;
    }

    /// `named` is whom the effect names, which for a reflection is not the victim. Damage that a state deals names the
    /// state, so that it counts for whoever put it on her.
    void Hurt(Effect type, const Fighter& named, Fighter& victim, int damage, const HeldState* state = nullptr,
              bool isCritical = false)
    {
        // Leaves her at least 1 HP: with 50 HP, a blow of 80 becomes 49, while with 200 HP it
        // stays 80.
        if (plan.winnersStand && victim.isWinner)
            damage = std::clamp(victim.hp - 1, 0, damage);
        const bool isLastWinner = victim.isWinner && Standing(true).size() == 1;
        // The last winner standing is protected every time, whatever `isSaved` says; anybody else
        // has one chance in ten, and not after an earlier rescue.
        const bool isProtected = damage >= victim.hp && (isLastWinner || (!victim.isSaved && Chance(10)));
        JsonValue& effect = Add(type, named);
        effect["damage"] = damage;
        effect["is_critical"] = isCritical;
        effect["state_id"] = state ? state->id : 0;
        if (state)
            effect["state_uuid"] = state->uuid;
        effect["before_hp"] = victim.hp;
        // With 40 HP, a blow of 100 leaves 0, or 1 if protected. The logged damage stays 100.
        effect["after_hp"] = victim.hp = std::max(victim.hp - damage, isProtected ? 1 : 0);
        if (isProtected) {
            victim.isSaved = true;
            Add(Protection, victim)["state_entity_id"] = int{SecondWind};
        }
    }

    void Heal(Effect type, Fighter& target, int points)
    {
        JsonValue& effect = Add(type, target);
        // The full points are logged, even where the maximum HP cut short what she gains.
        effect["recovery_point"] = points;
        effect["before_hp"] = target.hp;
        effect["after_hp"] = target.hp = std::min(target.maxHp, target.hp + points);
    }

    void Soothe(Fighter& target)
    {
        Heal(RecoverHp, target, target.maxHp / 5);
        const int index = FindIndex(target.states, [](const HeldState& state) { return Contains(Debuffs, state.id); });
        if (index < 0) {
            Add(NoTarget, target);
            return;
        }
        // Logged before the erase, which would leave the reference to this state dangling.
        AddOfState(DetachState, target, target.states[index]);
        target.states.erase(target.states.begin() + index);
    }

    void Grant(Fighter& target, int state)
    {
        // Stumble lasts one action: it costs her the next one and ends with it.
        target.states.push_back({state, ++lastStateUuid, state == Stumble ? 1 : 3});
        AddOfState(AddState, target, target.states.back());
    }

    void Afflict(Fighter& target)
    {
        // Drawn before the checks, so that the draw is spent even on a target who has fallen.
        const int state = Debuffs[Below(Count(Debuffs))];
        if (target.hp == 0)
            Add(NoTarget, target);
        else if (Chance(25))
            Add(Chance(50) ? ResistState : FailState, target)["state_entity_id"] = state;
        else
            Grant(target, state);
    }

    /// Who has fallen gets up again, or leaves, perhaps with a last gift, and makes room for a reserve.
    void ClearTheFallen()
    {
        for (Fighter& fallen : fighters) {
            if (!fallen.isForward || fallen.hp > 0)
                continue;
            Begin(LastAction, fallen);
            // The exchange marks her as rescued even when the chance fails, but she then leaves
            // the battle anyway. One who was rescued before cannot rise again.
            if (!std::exchange(fallen.isSaved, true) && Chance(10)) {
                fallen.states.clear();
                Heal(Revival, fallen, fallen.maxHp / 4);
                now += BlowTime;
                continue;
            }
            fallen.isForward = false;
            if (!Standing(fallen.isWinner).empty() && Chance(15))
                LeaveGift(fallen);
            CallReserve(fallen);
        }
    }

    void LeaveGift(Fighter& fallen)
    {
        Add(QueueLastSkill, fallen);
        now += Beat;
        Add(UseLastSkill, fallen);
        now += Beat;
        Fighter& heir = *MinBy(Standing(fallen.isWinner), &Fighter::hp);
        Heal(RecoverHp, heir, heir.maxHp / 6);
        now += SkillTime + Beat;
        // Opens a fresh entry, so that the reserve's step forward does not land in the one that
        // holds the gift.
        Begin(LastAction, fallen);
    }

    void CallReserve(const Fighter& fallen)
    {
        // The first in deck order steps in; the fallen have 0 HP and are passed over. With no
        // reserve left, nothing is logged.
        for (Fighter& reserve : fighters) {
            if (reserve.isWinner != fallen.isWinner || reserve.isForward || reserve.hp == 0)
                continue;
            reserve.isForward = true;
            now += Beat;
            JsonValue& effect = Add(StepForward, reserve);
            effect["dead_unit_uuid"] = fallen.uuid;
            effect["move_unit_uuid"] = reserve.uuid;
            now += Beat;
            return;
        }
    }

    // Add writes into the latest entry, and PlayTurn hands over an emptied list, so each turn must
    // call this before its first effect.
    void Begin(Action type, const Fighter& actor)
    {
        actions.push_back(Object{{"action_type", int{type}}, {"unit_uuid", actor.uuid}, {"effect_logs", Array()}});
    }

    /// The answer is good until the next effect is added.
    JsonValue& Add(Effect type, const Fighter& unit)
    {
        return actions.back()["effect_logs"].Items().emplace_back(
            Object{{"effect_type", int{type}}, {"effect_start_milliseconds", now}, {"unit_uuid", unit.uuid}});
    }

    // Logs the count as it stands, so callers change `remaining` first.
    JsonValue& AddOfState(Effect type, const Fighter& unit, const HeldState& state)
    {
        JsonValue& effect = Add(type, unit);
        effect["state_entity_id"] = state.id;
        effect["state_uuid"] = state.uuid;
        effect["remaining_action_count"] = state.remaining;
        return effect;
    }

    // The pointers hold because `fighters` no longer grows once both sides are enlisted.
    std::vector<Fighter*> Standing(bool isWinner)
    {
        std::vector<Fighter*> side;
        for (Fighter& fighter : fighters) {
            if (fighter.isWinner == isWinner && fighter.Stands())
                side.push_back(&fighter);
        }
        return side;
    }

    // Half the time the weakest rival, otherwise any of them, the weakest included. With no rival
    // standing, Below would divide by zero.
    Fighter& ChooseTarget(const Fighter& actor)
    {
        const std::vector<Fighter*> rivals = Standing(!actor.isWinner);
        return *(Chance(50) ? MinBy(rivals, &Fighter::hp) : rivals[Below(Count(rivals))]);
    }

    bool IsOver() { return Standing(true).empty() || Standing(false).empty(); }
    // From 0 to `limit` - 1; `limit` must be above 0.
    int Below(int limit) { return static_cast<int>(random() % static_cast<uint32_t>(limit)); }
    bool Chance(int percent) { return Below(100) < percent; }

    // Only a reference: the plan must outlive the Author, as it does within Fight.
    const BattlePlan& plan;
    std::mt19937 random;
    std::vector<Fighter> fighters;
    Array actions;
    int turn = 0;
    int now = Beat;
    /// The states that units bring along have the uuids up to this.
    int lastStateUuid = 100;
};

} // namespace

BattleLog Fight(const BattlePlan& plan)
{
    return Author(plan).Write();
}

// Whether the viewer won, which for a battle seen by the defender means that the attacker lost.
bool IsWon(const JsonValue& result)
{
    return result["battle_result_type"].Int() == Win;
}

int TurnsOf(const JsonValue& result)
{
    return static_cast<int>(result["turn_logs"].Items().size());
}

namespace {

constexpr int KeptFoughtLogs = 30;

std::string FoughtLogKey(std::string_view list, int id)
{
    return fmt::format("{}#{}", list, id);
}

} // namespace

void KeepFoughtLog(Call& call, std::string_view note, std::string_view list, int id, const JsonValue& fought)
{
    JsonValue& logs = call.player.notes[note];
    logs[FoughtLogKey(list, id)] = fought;
    // With ids that rise by one, the latest 30 of each list stay: keeping 31 drops 1. Only that
    // single id is dropped, so a gap in the ids leaves an older log behind.
    logs.Remove(FoughtLogKey(list, id - KeptFoughtLogs));
}

const JsonValue* FoughtLog(Call& call, std::string_view note, std::string_view list, int id)
{
    // Looks the note up with Find, so that asking does not create it as the index in KeepFoughtLog
    // does. The answer is null when the note or the log is not there.
    const JsonValue* logs = call.player.notes.IsObject() ? call.player.notes.Find(note) : nullptr;
    return logs ? logs->Find(FoughtLogKey(list, id)) : nullptr;
}

} // namespace Orvel::StandIn
