/*
 * Feeds small battle logs written in the tests, and generated ones, through a playback context and
 * checks the timed actions, messages, unit states, gauge and rewards that come out. Act adds
 * effects to the first turn, SetBattleResult turns the log into BattleActions, and ApplyAll does
 * that and then executes them in order, collecting their messages. The helpers share one battle,
 * its log and one context, so the log has to be filled before the context takes the battle.
 */
#include "base/containers/collections.h"
#include "network/apis/cards/equipment_records.h"
#include "network/apis/player/item_records.h"
#include "network/apis/player/produce.h"
#include "tests/support/api_test.h"
#include "tests/support/sample_battle.h"
#include "town/battle/playback/state_context.h"
#include "town/battle/playback/summary_lines.h"
#include "town/battle/result/result_drop_item_list.h"

#include <limits>

namespace Orvel::Battle {
namespace {

using Effect = BattleEffectLog;
using enum BattleActionEffectType;

class BattlePlayback : public ApiTest {
public:
    BattlePlayback()
    {
        SignInSamplePlayer();
        context.IsPlayerAttack = true;
        for (const auto& [deck, side] :
             {std::pair(log->attack_unit_deck, "me"), std::pair(log->defense_unit_deck, "foe")}) {
            // The counter runs on from the forward units into the reserves, so no uuid comes twice
            // within a deck. Tests lean on this order: me2 is a forward unit and me5 a reserve.
            for (int place = 0; const auto& unit : Concat(deck->forward_units, deck->reserve_units)) {
                unit->uuid = side + std::to_string(place++);
                unit->max_hp = 1000;
            }
        }
        // Replaces the sample's own turns with one empty turn, which Act needs because it writes
        // to turn_logs[0].
        log->turn_logs = {New<BattleTurnLog>(BattleTurnLog{.turn_number = 1})};
    }

    // The type, unit and start overwrite those of the effect handed in, so a test fills in only
    // the other fields that it needs.
    static Effect Of(BattleActionEffectType type, std::string unit, int start = 0, Effect effect = {})
    {
        effect.effect_type = ToInt(type);
        effect.unit_uuid = std::move(unit);
        effect.effect_start_milliseconds = start;
        return effect;
    }

    // Appends one action to the first turn. Each effect is copied into an object of its own, so
    // the list may be a temporary.
    void Act(std::string actor, const std::vector<Effect>& effects)
    {
        const auto shared = Select(effects, [](const Effect& effect) { return New<Effect>(effect); });
        log->turn_logs[0]->action_logs.push_back(New<BattleActionLog>(BattleActionLog{1, shared, std::move(actor)}));
    }

    /// Applies the whole battle, and answers its messages with neither tags nor unbreakable spaces.
    std::vector<std::string> ApplyAll()
    {
        context.SetBattleResult(battle);
        std::vector<std::string> lines;
        for (const auto& action : context.BattleActions) {
            action->Execute(context);
            if (action->LogCellParameter && action->LogCellParameter->Type == LogLineType::Message)
                lines.push_back(Plain(action->LogCellParameter->Message));
        }
        return lines;
    }

    static std::string Plain(std::string text)
    {
        for (size_t at = 0; (at = text.find('<')) != std::string::npos;)
            text.erase(at, text.find('>') - at + 1);
        // A no-break space takes two bytes in UTF-8, so two bytes give way to one plain space.
        for (size_t at = 0; (at = text.find("\u00A0")) != std::string::npos;)
            text.replace(at, 2, " ");
        return text;
    }

    Avatar& Unit(std::string_view uuid) { return *FindAvatar(context.Avatars(), uuid); }

    // Members are set up in the order of declaration: log is taken from battle, and context takes
    // broker. Assigning another battle later leaves log with the first one.
    Ref<SampleBattle> battle = New<SampleBattle>();
    Ref<BattleBattleResult> log = battle->RealtimeBattleResult();
    MessageBroker broker;
    StateContextBase context{{}, broker, {}};
};

TEST_F(BattlePlayback, LaysEffectsOutAfterTheOpeningAndEndsEachSkillASecondLater)
{
    Act("me0", {Of(use_skill, "me0", 1000, {.skill_id = 100}), Of(add_state, "me0", 1400), Of(damage, "foe0", 1500)});
    Act("foe0",
        {Of(use_dead_unit_skill, "foe0", 4000), Of(damage, "me0", 4100), Of(use_dead_unit_skill, "foe1", 6000)});
    // These two turns hold no actions, and one repeats number 1. Together they add a single entry,
    // the last, at 9000.
    log->turn_logs.push_back(New<BattleTurnLog>(BattleTurnLog{.turn_number = 1}));
    log->turn_logs.push_back(New<BattleTurnLog>(BattleTurnLog{.turn_number = 2}));
    context.SetBattleResult(battle);

    // With an opening of 3000, the damage logged at 1500 starts at 4500, while add_state gets 250
    // more: 3000 + 1400 + 250 = 4650. The skill ends at 5500, a second after that damage. The list
    // keeps the order of the log, not of time, so 4650 stands before 4500.
    EXPECT_EQ(Select(context.BattleActions, &BattleActionBase::StartMilliseconds),
              (std::vector<int64_t>{3000, 3100, 4000, 4650, 4500, 5500, 7000, 7100, 8100, 9000, 10000, 9000}));
    EXPECT_EQ(context.BattleActions[10].As<BattleEndSkillAction>()->Avatar->Uuid(), "foe1");
    EXPECT_TRUE(Unit("foe1").HasDeadUnitSkill);
}

TEST_F(BattlePlayback, TimesAtTheLimitOfTheLogStillFollowTheOpening)
{
    // Held in 64 bits because the sums below leave the 32-bit range: the opening alone is
    // 2,147,483,647,000 milliseconds.
    constexpr int64_t Most = std::numeric_limits<int32_t>::max();
    battle->BattleResource()->opening_seconds = Most;
    log->total_battle_milliseconds = Most;
    Act("me0", {Of(use_skill, "me0", Most, {.skill_id = 100}), Of(add_state, "me0", Most)});
    context.SetBattleResult(battle);

    const int64_t opening = Most * 1000;
    EXPECT_EQ(battle->BattleResource()->BattleStartMilliseconds(), opening);
    EXPECT_EQ(battle->BattleEndMilliseconds(), opening + Most);
    EXPECT_EQ(
        Select(context.BattleActions, &BattleActionBase::StartMilliseconds),
        (std::vector<int64_t>{opening, opening + 100, opening + Most, opening + Most + 250, opening + Most + 1000}));
}

TEST_F(BattlePlayback, TheBlowAfterABeforeActionSkillHasAVoiceAndTheAnimation)
{
    Act("me0", {Of(use_before_action_skill, "me0"), Of(add_state, "me0"), Of(damage, "foe0", 0, {.is_critical = true}),
                Of(damage, "foe1")});
    Act("me1", {Of(use_before_action_skill, "me1"), Of(damage, "foe0")});
    context.SetBattleResult(battle);
    const auto effects = Select(Skip(context.BattleActions, 2),
                                [](const auto& action) { return action.template As<BattleEffectAction>(); });

    using enum VoicePlayType;
    // The skill has the normal voice and add_state none. Of the two blows only the first speaks,
    // with the critical voice because it is critical.
    EXPECT_EQ(Select(Take(effects, 4), &BattleEffectAction::VoicePlayType),
              (std::vector{ProduceNormalAttack, None, ProduceCriticalAttack, None}));
    EXPECT_EQ(Select(effects, &BattleEffectAction::IsPlayEffect), (std::vector{true, true, true, true, false, false}));
}

TEST_F(BattlePlayback, AProtectionSpeaksForTheBlowThatItAnswers)
{
    Act("foe0",
        {Of(damage, "me1", 0, {.after_hp = 900, .damage = 100}), Of(damage, "me0", 0, {.after_hp = 1, .damage = 5000}),
         Of(fatal_damage_protection, "me0", 0, {.state_entity_id = 22})});
    const auto lines = ApplyAll();

    const std::string foe = Unit("foe0").Name();
    // Three effects give two lines: the blow on me0 and the protection after it share one, which
    // says nothing of the 5000.
    EXPECT_EQ(lines, (std::vector{foe + " appeals! " + Unit("me1").Name() + " takes 100.",
                                  foe + " appeals, but " + Unit("me0").Name() + " holds on!"}));
    EXPECT_EQ(Unit("me0").CurrentHp, 1);
}

TEST_F(BattlePlayback, AUnitWhoIsToBeRevivedFallsWithHerTrustAlone)
{
    const auto give = [](int entity, int uuid) {
        return Of(add_state, "me0", 0, {.remaining_action_count = 2, .state_entity_id = entity, .state_uuid = uuid});
    };
    // A revival follows the first blow but not the second. The first fall takes the state with
    // uuid 1 and leaves uuid 2, whose entity is 24. The state with uuid 3 comes after the revival,
    // and the second fall takes neither.
    Act("foe0", {give(1, 1), give(24, 2), Of(damage, "me0"), Of(revival, "me0", 0, {.after_hp = 50}), give(2, 3),
                 Of(damage, "me0")});
    ApplyAll();

    EXPECT_EQ(Select(Unit("me0").StatusList(), &AvatarStatus::Uuid), (std::vector{2, 3}));
}

TEST_F(BattlePlayback, AReserveTakesTheSlotAndTheNextDanceOfWhomSheReplaces)
{
    Act("me2", {Of(move_reserve_to_forward, "", 0, {.dead_unit_uuid = "me2", .move_unit_uuid = "me5"})});
    ApplyAll();

    EXPECT_EQ(Unit("me2").FieldType, Constants::FieldType::Change);
    EXPECT_TRUE(Unit("me5").IsForward());
    EXPECT_EQ(Unit("me5").Order, 2);
    // me5 stands at index 2, where me2 was, and the other four keep their places.
    EXPECT_EQ(Select(context.DanceUuIds, &DancePosition::Target),
              (std::vector<std::string>{"me0", "me1", "me5", "me3", "me4"}));
}

TEST_F(BattlePlayback, EffectsThatNameNothingArePassedOver)
{
    for (int type = 1; type <= 28; ++type)
        Act("nobody", {Of(static_cast<BattleActionEffectType>(type), "nobody")});
    // Here the unit exists, but the effects lack what they refer to: a protection with no blow
    // before it, a state without an entity, and the removal of a state that she does not have.
    Act("me0", {Of(fatal_damage_protection, "me0", 0, {.state_entity_id = 22}), Of(add_state, "me0"),
                Of(disappearance_state, "me0")});

    EXPECT_TRUE(ApplyAll().empty());
    EXPECT_TRUE(Unit("me0").StatusList().empty());
}

TEST_F(BattlePlayback, TheGaugeExaggeratesALeadAndLeansOnTheLastTurns)
{
    struct Case {
        int64_t playerHp, enemyHp;
        int remainingTurn, percentage;
    };
    context.SetBattleResult(battle);
    // Equal sides stay at 50 with 0 or 6 turns left, but show 35 with 5 left and 21 with 1. A lead
    // of two to one gives 75, where a plain share would be about 67. When both sides have no HP
    // the total is zero, and the answer is 0.
    for (const auto [playerHp, enemyHp, remainingTurn, percentage] : {Case{1000, 1000, 0, 50},
                                                                      {1000, 1000, 6, 50},
                                                                      {1000, 1000, 5, 35},
                                                                      {1000, 1000, 1, 21},
                                                                      {1000, 500, 0, 75},
                                                                      {1000, 0, 0, 100},
                                                                      {0, 1, 0, 0},
                                                                      {0, 0, 0, 0}}) {
        for (const auto& avatar : context.Avatars())
            avatar->CurrentHp = avatar->IsPlayer ? playerHp : enemyHp;
        context.AppealGaugeCalculator->Calculation(remainingTurn);
        EXPECT_EQ(context.AppealGaugeCalculator->Percentage, percentage)
            << playerHp << " against " << enemyHp << ", " << remainingTurn << " left";
    }
}

TEST_F(BattlePlayback, EachCutInPlaysOnceAndNeverWithoutAPhoto)
{
    context.SetBattleResult(battle); // The first uuid is too short to seed the draws by itself.
    AppealGaugeCalculator& gauge = *context.AppealGaugeCalculator;
    // Sets the percentage by hand and asks twelve times, because a single draw may give None.
    const auto cutInsAt = [&](int percentage, bool hasNoPhoto) {
        gauge.Percentage = percentage;
        const auto all = Select(IntRange(0, 12), [&](int) { return gauge.JudgeCutIn(hasNoPhoto); });
        return Where(all, [](auto type) { return type != Constants::CutInType::None; });
    };

    // The gauge keeps its state between these calls, so their order matters: the tries without a
    // photo must not use up the Low cut-in, which the same 65 has to give exactly once afterwards.
    EXPECT_TRUE(cutInsAt(59, false).empty());
    EXPECT_TRUE(cutInsAt(65, true).empty());
    EXPECT_EQ(gauge.CurrentCutInInfo()->ActivatePercentage, 100);
    EXPECT_EQ(cutInsAt(65, false), std::vector{Constants::CutInType::Low});
    EXPECT_EQ(cutInsAt(80, false), std::vector{Constants::CutInType::High});
}

TEST_F(BattlePlayback, GeneratedBattlesEndAsAskedAndCoverEveryEffect)
{
    std::set<int> types;
    for (uint32_t seed = 1; seed <= 24; ++seed) {
        const bool isWin = seed % 2 == 0;
        battle = New<SampleBattle>(SampleBattle::Plan(seed, isWin));
        // One context plays all 24 battles, so the turn number that the last battle reached is put
        // back before the next.
        context.CurrentTurnNumber = 0;
        ApplyAll();

        EXPECT_EQ(context.IsWin(), isWin);
        EXPECT_EQ(context.AppealGaugeCalculator->Percentage, isWin ? 100 : 0) << seed;
        EXPECT_LE(MaxOf(context.BattleActions, &BattleActionBase::StartMilliseconds), battle->BattleEndMilliseconds());
        for (const auto& action : context.BattleActions) {
            if (const auto effect = action.As<BattleEffectAction>())
                types.insert(effect->EffectLog->effect_type);
        }
    }
    // The set is gathered over all the battles, so a type needs to come up in just one of them.
    // Types 12 and 13 are expected in none, and the test also fails if they appear.
    EXPECT_EQ(Except(IntRange(1, 27), types), (std::vector{12, 13}));
}

TEST_F(BattlePlayback, OnlyAWinTellsOfItsRewards)
{
    context.SetBattleResult(battle);
    context.Reward = FromJson<ProduceReward>(R"({
        "before_money": 500, "after_money": 2000, "after_exp": 45,
        "auto_sales": [{"grade_type": 1, "sold_count": 2, "money": 1200}, {"grade_type": 3}, {"grade_type": 2, "sold_count": 1, "money": 900}],
        "disposal_response_info": {"remake_point": 30, "auto_remake_response_infos": [{"grade_type": 1, "total_count": 4}]}})");
    const auto lines = [&] {
        return Select(ResultLines(context), [](const LogLine& line) { return Plain(line.Message); });
    };
    const auto grade = [](int type) { return ToName(static_cast<EquipmentGradeType>(type)); };

    // The money is the difference, 2000 - 500 = 1500. Sales go from the higher grade to the lower,
    // whatever their order in the JSON, and grade 3 is left out because it has no sold_count.
    EXPECT_EQ(lines(), (std::vector<std::string>{"Your unit outshone its rivals!", "Earned 1,500 gold and 45 EXP.",
                                                 "Sold " + grade(2) + " equipment ×1 for 900 gold.",
                                                 "Sold " + grade(1) + " equipment ×2 for 1,200 gold.",
                                                 "Remade " + grade(1) + " equipment ×4\ninto 30 remake points."}));
    // The log belongs to the battle that the context holds, so the change counts without another
    // SetBattleResult. The reward is still set, yet its lines are gone.
    log->battle_result_type = ToInt(BattleResultType::escape);
    EXPECT_EQ(lines(), std::vector<std::string>{"Your unit was outshone…"});
}

TEST_F(BattlePlayback, DropsComeRareFirstThenItemsMoneyAndTheBestEquipment)
{
    const auto reward = FromJson<ProduceReward>(R"({
        "drop_items": [{"type": 111, "id": 1, "after_quantity": 3}, {"type": 190, "id": 1, "after_quantity": 1},
                       {"type": 111, "id": 2, "before_quantity": 4, "after_quantity": 6}],
        "drop_equipments": [{"equipment_id": 1, "player_equipment_id": 71, "grade_type": 1},
                            {"equipment_id": 2, "player_equipment_id": 72, "grade_type": 3},
                            {"equipment_id": 1, "player_equipment_id": 73, "grade_type": 1}]})");

    // Item 2 leads because the second argument names it as rare, with 6 - 4 = 2 pieces. A missing
    // before_quantity counts as 0, so item 1 gives 3. Money has its entry even at 0. Equipment
    // goes by grade, and the two pieces of equipment 1 become one entry of 2 under the first id,
    // 71.
    EXPECT_EQ(ListDrops(*reward, {{ItemType::consumable_item, 2, ProduceDropRarityType::high}}),
              (std::vector<ResultDrop>{{ItemType::consumable_item, 2, 2, true},
                                       {ItemType::medal, 1, 1},
                                       {ItemType::consumable_item, 1, 3},
                                       {ItemType::money, 0, 0},
                                       {ItemType::equipment, 72, 1},
                                       {ItemType::equipment, 71, 2}}));
}

} // namespace
} // namespace Orvel::Battle
