/*
 * Checks how a battle log becomes damage dealt, damage received, recovery and remaining HP for
 * each unit. One test feeds a small hand-written log in which the acting unit is often not the one
 * to credit; the other takes generated battles and compares the sums of the two sides. A
 * UnitActivity is built once from a whole result and then asked by uuid.
 */
#include "base/containers/collections.h"
#include "base/json/json.h"
#include "common/live_result/unit_activity.h"
#include "tests/support/sample_battle.h"

#include <gtest/gtest.h>

namespace Orvel {
namespace {

TEST(UnitActivityTest, CreditsEachChangeOfHpToWhoeverCausedIt)
{
    // Effect 6 ties state 7 on x to a, who applied it, so when that state costs x 1000 - 700 = 300
    // HP during x's own action, a is credited. State 8 has no such entry: x loses another 100 and
    // nobody is credited.
    const UnitActivity activity(*FromJson<BattleBattleResult>(R"({
        "attack_unit_deck": {"forward_units": [{"uuid": "a", "max_hp": 1000}], "reserve_units": [{"uuid": "b", "max_hp": 1000}]},
        "defense_unit_deck": {"forward_units": [{"uuid": "x", "max_hp": 1000}, {"uuid": "y", "max_hp": 1000}]},
        "turn_logs": [{"action_logs": [
            {"unit_uuid": "a", "effect_logs": [
                {"effect_type": 6, "unit_uuid": "x", "state_uuid": 7},
                {"effect_type": 10, "unit_uuid": "x", "before_hp": 1000, "after_hp": 960},
                {"effect_type": 11, "unit_uuid": "a", "before_hp": 960, "after_hp": 970}]},
            {"unit_uuid": "x", "effect_logs": [
                {"effect_type": 1, "unit_uuid": "x", "state_uuid": 7, "before_hp": 1000, "after_hp": 700},
                {"effect_type": 1, "unit_uuid": "x", "state_uuid": 8, "before_hp": 700, "after_hp": 600},
                {"effect_type": 1, "unit_uuid": "b", "before_hp": 1000, "after_hp": 0},
                {"effect_type": 22, "unit_uuid": "b"},
                {"effect_type": 1, "unit_uuid": "y", "before_hp": 1000, "after_hp": 850}]},
            {"unit_uuid": "a", "effect_logs": [
                {"effect_type": 18, "unit_uuid": "b", "after_hp": 500},
                {"effect_type": 5, "unit_uuid": "b", "before_hp": 500, "after_hp": 515}]},
            {"unit_uuid": "stranger", "effect_logs": [
                {"effect_type": 1, "unit_uuid": "y", "before_hp": 850, "after_hp": 0}]}]}]})"));

    const auto totals = [&](const std::string& uuid) {
        const auto unit = activity.Find(uuid);
        return std::vector{unit->DealDamage, unit->ReceivedDamage, unit->Recovery, unit->currentHp};
    };
    using Totals = std::vector<int64_t>;
    // Effect 10 credits x, the unit it names, with 1000 - 960 = 40, and the acting unit a takes
    // it. Her recovery is 10 from effect 11 plus the 15 she heals on b with effect 5.
    EXPECT_EQ(totals("a"), (Totals{300, 40, 25, 970}));
    // After effect 22 names b inside x's action, the 150 that y loses next is hers. Effect 18
    // gives no before_hp, which counts as 0, and its 500 goes to b herself although a acts.
    EXPECT_EQ(totals("b"), (Totals{150, 1000, 500, 515}));
    // Dealt is 1000 to b plus the 40 of effect 10; received is 300 + 100 from the two states.
    EXPECT_EQ(totals("x"), (Totals{1040, 400, 0, 600}));
    // 150 came from b and 850 from a unit in neither deck, whose damage is still received but
    // credited to nobody.
    EXPECT_EQ(totals("y"), (Totals{0, 1000, 0, 0}));
    // 150 over the 300 of a, the highest on her side; the 1040 of x plays no part.
    EXPECT_EQ(activity.Find("b")->Ratio(ActivityType::DealDamage), 0.5f) << "against her own side";
    // Nobody on this side recovered anything, so the ratio must be a plain 0 and not the NaN of 0
    // / 0.
    EXPECT_EQ(activity.Find("x")->Ratio(ActivityType::Recovery), 0);
}

TEST(UnitActivityTest, WhatEachSideDealtInTheStandInsBattlesIsWhatTheOtherTook)
{
    int statesThatHurt = 0;
    // Odd and even seeds cover both values of the plan's second argument.
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        const SampleBattle battle(SampleBattle::Plan(seed, seed % 2 == 0));
        const BattleBattleResult& result = *battle.RealtimeBattleResult();
        const UnitActivity activity(result);
        // A pointer to member lets one sum serve both dealt and received damage.
        const auto sideTotal = [&](const BattleUnitDeck& deck, int64_t UnitActivity::Unit::* total) {
            int64_t sum = 0;
            for (const Ref<BattleUnitInfo>& unit : AllUnitsOf(deck))
                sum += activity.Find(unit->uuid).Get()->*total;
            return sum;
        };
        const BattleUnitDeck& attack = *result.attack_unit_deck;
        const BattleUnitDeck& defense = *result.defense_unit_deck;
        EXPECT_EQ(sideTotal(attack, &UnitActivity::Unit::DealDamage),
                  sideTotal(defense, &UnitActivity::Unit::ReceivedDamage))
            << "seed " << seed;
        EXPECT_EQ(sideTotal(defense, &UnitActivity::Unit::DealDamage),
                  sideTotal(attack, &UnitActivity::Unit::ReceivedDamage))
            << "seed " << seed;
        for (const Ref<BattleTurnLog>& turn : result.turn_logs) {
            for (const Ref<BattleActionLog>& action : turn->action_logs)
                statesThatHurt += Count(action->effect_logs, [](const Ref<BattleEffectLog>& effect) {
                    return effect->effect_type == ToInt(BattleActionEffectType::damage) && effect->state_id != 0;
                });
        }
    }
    // Keeps the sums above from passing without ever having met damage that came from a state.
    EXPECT_GE(statesThatHurt, 1) << "no battle had a state that hurts";
}

} // namespace
} // namespace Orvel
