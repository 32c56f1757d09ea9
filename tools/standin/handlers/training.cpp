/*
 * Runs a member's training, in which four parameters rise or fall by random steps whose draws can
 * be repeated. A request finds its member as a Trainee, takes the generator state held in the
 * player's notes for her and the rank, and runs Step from her present parameters. Report replays
 * the client's steps and compares end states, while Skip runs the steps here. Both pay through
 * Spend before they write the new parameters. One draw more, fewer or in another order makes the
 * replay disagree with the client.
 */
#include "base/numbers/numeric.h"
#include "tools/standin/handler.h"
#include "tools/standin/holdings.h"
#include "tools/standin/mission_deeds.h"
#include "tools/standin/unit_parameters.h"

#include <array>
#include <cmath>

namespace Orvel::StandIn {

namespace {

/// The server's own xorshift-128: it replays what the client drew, so it must not share the client's code.
class Generator {
public:
    explicit Generator(const JsonValue& words)
    {
        if (words.Items().size() < 4)
            throw Refusal{"Orvel.Unit.TrainingSeedMismatchError"};
        for (size_t i = 0; i < 4; ++i)
            state[i] = static_cast<uint32_t>(words.At(i).Long());
    }

    // Advances the state by one word and maps that word to min..max, both ends included. For
    // Range(1, 100) a new word of 250 gives 250 % 100 = 50, so the result is 51. max must not be
    // below min, since the count is the divisor.
    int32_t Range(int32_t min, int32_t max)
    {
        const uint32_t t = state[1] ^ (state[1] << 11);
        // The newest word goes to the front and the old front to the back; the old x is used up in
        // t. Words gives this same order back.
        state = {state[0] ^ (state[0] >> 19) ^ t ^ (t >> 8), state[2], state[3], state[0]};
        const int64_t count = int64_t{max} - min + 1;
        return static_cast<int32_t>(min + static_cast<int64_t>(state[0] % static_cast<uint64_t>(count)));
    }

    JsonValue Words() const
    {
        JsonValue::Array words;
        for (const uint32_t word : state)
            words.push_back(int64_t{word});
        return words;
    }

private:
    /// w, x, y, z.
    std::array<uint32_t, 4> state{};
};

constexpr std::array<std::string_view, 4> ParameterKeys{"strength", "agility", "intelligence", "vitality"};
using Parameters = std::array<int, 4>;

Parameters ParametersOf(const JsonValue& record)
{
    return {record["strength"].Int(), record["agility"].Int(), record["intelligence"].Int(), record["vitality"].Int()};
}

// Weighs vitality by 1.5, the type's main parameter by 2 and the other two by 1. Type 1 with 10,
// 20, 30 and 5 gives 7.5 + (20 + 20 + 30) = 77.5, floored to 77. Types other than 1 to 3 count
// vitality alone.
int TrainingValue(int unitType, const Parameters& p)
{
    const auto f = [](int value) { return static_cast<float>(value); };
    const float main = unitType == 1   ? (2.0f * f(p[0]) + f(p[1])) + f(p[2])
                       : unitType == 2 ? (2.0f * f(p[1]) + f(p[0])) + f(p[2])
                       : unitType == 3 ? 2.0f * f(p[2]) + f(p[0] + p[1])
                                       : 0.0f;
    return static_cast<int>(std::floor(1.5f * f(p[3]) + main));
}

JsonValue Record(int unitType, const Parameters& p)
{
    JsonValue record = JsonValue::Object{};
    for (size_t i = 0; i < 4; ++i)
        record[ParameterKeys[i]] = p[i];
    record["training_value"] = TrainingValue(unitType, p);
    return record;
}

/// One member being trained, as this server keeps her.
struct Trainee {
    // A reference into the call's document, so what Report and Skip write through it changes the
    // held member, although their Trainee is const.
    JsonValue& unit;
    const JsonValue& tables;
    int unitId;
    int unitType;
    Parameters max;

    Parameters Base(Call& call) const { return ParametersOf(call.player.Expand(unit, call.now)["base_parameter"]); }
    bool IsAtMax(const Parameters& p) const
    {
        return p[0] >= max[0] && p[1] >= max[1] && p[2] >= max[2] && p[3] >= max[3];
    }
};

/// The sub-unit memorias' bonus that raises the training's limits.
constexpr int CardsTrainingLimitBonusType = 3;

Trainee FindTrainee(Call& call, const JsonValue& unitId)
{
    for (JsonValue& unit : call.Document("shared/units/sub_units").Items()) {
        if (unit["character"]["unit_id"] == unitId) {
            const JsonValue& tables = call.Document("shared/units/training");
            const JsonValue* own = tables["units"].FindItem("unit_id", unitId);
            Parameters max = ParametersOf(own ? (*own)["max_base_parameter"] : tables["max_base_parameter"]);
            // Her memorias' bonus raises each limit by its percentage, rounded down, as the training dialog tells her.
            const double bonus = CardsBonusPercent(call, CardsTrainingLimitBonusType);
            // A limit of 333 with a bonus of 10 gives 366.3, so 366. The 1e-9 keeps a result that
            // floating point leaves just under a whole number from losing 1.
            for (int& limit : max)
                limit = static_cast<int>(std::floor(limit * (100 + bonus) / 100 + 1e-9));
            return {unit, tables, unitId.Int(), unit["character"]["unit_type"].Int(), max};
        }
    }
    throw Refusal{"Orvel.Unit.SubUnitNotExistsError"};
}

/// The generator's state for each rank of each member, from the first deal on.
JsonValue& Seeds(Call& call, const Trainee& trainee)
{
    JsonValue& notes = call.player.notes["training"];
    JsonValue& seeds = notes[std::to_string(trainee.unitId)];
    // Filled once per member; later calls find the states that reports and deals have stored
    // since. Callers write new states through the returned reference.
    if (!seeds.IsObject()) {
        seeds = JsonValue::Object{};
        for (int rank = 1; rank <= 4; ++rank) {
            JsonValue first =
                JsonValue::Array{int64_t{88675123u + 10u * trainee.unitId + rank}, 123456789, 362436069, 521288629};
            for (const JsonValue& scripted : trainee.tables["seeds"].Items()) {
                if (scripted["unit_id"].Int() == trainee.unitId && scripted["training_id"].Int() == rank)
                    first = scripted["seed"];
            }
            seeds[std::to_string(rank)] = first;
        }
    }
    return seeds;
}

JsonValue SeedRecord(const Trainee& trainee, int rank, const JsonValue& words)
{
    return JsonValue::Object{{"seed", words}, {"training_id", rank}, {"unit_id", trainee.unitId}};
}

/// A new seed for the rank, since the client starts over from every seed it is dealt.
JsonValue DealSeed(Call& call, const Trainee& trainee, int rank)
{
    JsonValue& deals = call.player.notes["training_deals"];
    const int64_t deal = (deals.IsNumber() ? deals.Long() : 0) + 1;
    deals = deal;
    // The | 1u keeps the first word odd and so not zero: deal 2 gives 2463534242 + 15838 =
    // 2463550080, which becomes 2463550081.
    const JsonValue words = JsonValue::Array{int64_t{(2463534242u + 7919u * static_cast<uint32_t>(deal)) | 1u},
                                             int64_t{362436069u ^ static_cast<uint32_t>(trainee.unitId)},
                                             int64_t{521288629u + static_cast<uint32_t>(rank)}, 88675123};
    // The held state must become the dealt one, or the next report would be replayed from a state
    // that the client has left.
    Seeds(call, trainee)[std::to_string(rank)] = words;
    return SeedRecord(trainee, rank, words);
}

/// The change of one parameter, drawn as the client draws it.
int DrawChange(Generator& generator, const JsonValue& tables, int rank, int parameter, int maximum)
{
    // The share of the maximum already reached, clamped to 0..1. With 0 of 0 it is not a number,
    // which passes the clamp, matches no group and ends in the refusal below.
    float ratio = static_cast<float>(parameter) / static_cast<float>(maximum);
    ratio = ratio < 0 ? 0 : ratio > 1 ? 1 : ratio;
    const JsonValue* group = nullptr;
    // Takes this rank's group with the highest grow_rate not above the ratio, and the higher id on
    // a tie. At 600 of 1000, with rates of 0, 0.5 and 0.8, that is the group at 0.5.
    for (const JsonValue& candidate : tables["effect_groups"].Items()) {
        const float rate = static_cast<float>(candidate["grow_rate"].Double());
        if (candidate["training_id"].Int() != rank || !(rate <= ratio))
            continue;
        if (!group || rate > static_cast<float>((*group)["grow_rate"].Double()) ||
            (rate == static_cast<float>((*group)["grow_rate"].Double()) &&
             candidate["id"].Int() > (*group)["id"].Int()))
            group = &candidate;
    }
    if (!group)
        throw Refusal{"Orvel.Unit.TrainingSeedMismatchError"};

    std::vector<const JsonValue*> effects;
    int total = 0;
    for (const JsonValue& effect : tables["effects"].Items()) {
        if (effect["grow_group_id"] == (*group)["grow_group_id"]) {
            effects.push_back(&effect);
            total += effect["weight"].Int();
        }
    }
    std::sort(effects.begin(), effects.end(), [](const JsonValue* a, const JsonValue* b) {
        const int wa = (*a)["weight"].Int();
        const int wb = (*b)["weight"].Int();
        // Ids are unique, so the order is total and needs no stable sort.
        return wa != wb ? wa > wb : (*a)["id"].Int() > (*b)["id"].Int();
    });
    const int draw = generator.Range(1, total);
    // The sum must exceed the draw, so a draw equal to the total matches none and falls to the
    // last effect. With weights 60, 30 and 10, draws 1 to 59 take the first, 60 to 89 the second
    // and 90 to 100 the third.
    const JsonValue* chosen = effects.back();
    int sum = 0;
    for (const JsonValue* effect : effects) {
        sum += (*effect)["weight"].Int();
        if (sum > draw) {
            chosen = effect;
            break;
        }
    }
    int value = 0;
    // A 0 is drawn again and each try advances the generator, so a step has no fixed number of
    // draws. The effect's range must hold a value other than 0 for the loop to end.
    while (value == 0)
        value = generator.Range((*chosen)["min"].Int(), (*chosen)["max"].Int());
    // A rise is cut to the room left: at 95 of 100 a drawn 8 becomes 5, and at 100 it becomes 0. A
    // fall still counts at the maximum.
    return value < 0 || parameter < maximum ? std::min(maximum - parameter, value) : 0;
}

/// One step from the parameters; true when none of them fell.
bool Step(Generator& generator, const Trainee& trainee, int rank, const Parameters& current, Parameters& change)
{
    bool success = true;
    for (size_t i = 0; i < 4; ++i) {
        // Drawn before the check, so a fall in one parameter does not skip the draws of the rest.
        // A change of 0 is no fall.
        change[i] = DrawChange(generator, trainee.tables, rank, current[i], trainee.max[i]);
        success = success && change[i] >= 0;
    }
    return success;
}

/// What one step costs of the item the client says it paid with.
int64_t UseQuantity(Call& call, const Trainee& trainee, int rank, int itemType, int itemId)
{
    const JsonValue* training = trainee.tables["trainings"].FindItem("id", rank);
    if (!training)
        throw Refusal{"Orvel.Unit.TrainingSeedMismatchError"};
    const JsonValue& priority = (*training)["priority_item"];
    const JsonValue& standard = (*training)["use_item"];
    // An item of the member's own for this rank is taken at the priority item's quantity.
    for (const JsonValue& own : trainee.tables["character_items"].Items()) {
        if (own["training_id"].Int() == rank && own["character_id"] == trainee.unit["character"]["character_id"] &&
            itemType == ToInt(ItemType::consumable_item) && own["consumable_item_id"].Int() == itemId)
            return priority["quantity"].Long();
    }
    if (priority["type"].Int() == itemType && priority["id"].Int() == itemId)
        return priority["quantity"].Long();
    if (standard["type"].Int() == itemType && standard["id"].Int() == itemId) {
        // Rank 1 paid in money scales with the player's rank: a quantity of 100 at player rank 30
        // costs 3000 a step.
        const bool byRank = rank == 1 && itemType == ToInt(ItemType::money);
        return standard["quantity"].Long() * (byRank ? call.Document("shared/player")["rank"].Long() : 1);
    }
    throw Refusal{"Orvel.Item.ItemNotEnoughError"};
}

JsonValue::Array Spend(Call& call, const Trainee& trainee, int rank, int steps)
{
    const int itemType = call.body["use_item_type"].Int();
    const int itemId = call.body["use_item_id"].Int();
    const int64_t cost = UseQuantity(call, trainee, rank, itemType, itemId) * steps;
    // Coins pay as for any price: every kind counts, those that she did not buy go first.
    if (Possession(call, static_cast<ItemType>(itemType), itemId) < cost)
        throw Refusal{"Orvel.Item.ItemNotEnoughError"};
    return StandIn::Spend(call, static_cast<ItemType>(itemType), itemId, cost);
}

JsonValue Status(Call& call)
{
    const Trainee trainee = FindTrainee(call, call.body["unit_id"]);
    JsonValue::Array seeds;
    JsonValue& held = Seeds(call, trainee);
    for (int rank = 1; rank <= 4; ++rank)
        seeds.push_back(SeedRecord(trainee, rank, held[std::to_string(rank)]));
    return JsonValue::Object{{"before_base_parameter", Record(trainee.unitType, trainee.Base(call))},
                             {"max_base_parameter", Record(trainee.unitType, trainee.max)},
                             {"training_seeds", seeds}};
}

/// Replays the reported steps from the state that this server last knew, keeps those marked, and refuses a report
/// whose final state is not where its replay ends.
JsonValue Report(Call& call, bool isFinal)
{
    const JsonValue& reported = call.body["training_seed"];
    const Trainee trainee = FindTrainee(call, reported["unit_id"]);
    const int rank = reported["training_id"].Int();
    const JsonValue& flags = call.body["execution"];
    if (rank < 1 || rank > 4 || flags.Items().empty())
        throw Refusal{"Orvel.Unit.TrainingSeedMismatchError"};

    // The generator works on a copy, so a refused replay does not advance the held state.
    Generator generator(Seeds(call, trainee)[std::to_string(rank)]);
    Parameters current = trainee.Base(call);
    // The flag decides, not whether the step succeeded. A dropped step still advances the
    // generator, and a kept one moves the parameters by which the next step's groups are chosen.
    for (const JsonValue& keep : flags.Items()) {
        Parameters change{};
        Step(generator, trainee, rank, current, change);
        if (keep.Bool())
            for (size_t i = 0; i < 4; ++i)
                current[i] += change[i];
    }
    // The reported seed is the client's state after its last step, checked before anything is
    // spent or stored.
    if (!(generator.Words() == reported["seed"]))
        throw Refusal{"Orvel.Unit.TrainingSeedMismatchError"};

    JsonValue answer = JsonValue::Object{};
    // Dropped steps are paid for as well. Spend can refuse, so it runs before the member changes.
    answer["updated_items"] = Spend(call, trainee, rank, static_cast<int>(flags.Items().size()));
    CountDeedInto(answer, call, Deed::Training, static_cast<int>(flags.Items().size()), trainee.unitId);
    trainee.unit["base_parameter"] = Record(trainee.unitType, current);
    trainee.unit["base_parameter"].Remove("training_value");
    RecountSubUnit(call, trainee.unit);
    // A report that is not final leaves its end state for the next one. This must precede
    // DealSeed, which overwrites it for a final report.
    Seeds(call, trainee)[std::to_string(rank)] = generator.Words();
    if (isFinal) {
        answer["training_seeds"] = JsonValue::Array{DealSeed(call, trainee, rank)};
        answer["updated_units"] = JsonValue::Array{call.player.Expand(trainee.unit, call.now)};
    }
    return answer;
}

/// The server runs the steps itself, keeps every success and drops every failure, and stops at the maxima.
JsonValue Skip(Call& call)
{
    const Trainee trainee = FindTrainee(call, call.body["unit_id"]);
    const int rank = call.body["training_id"].Int();
    const int count = call.body["execution_count"].Int();
    if (rank < 1 || rank > 4 || count < 1)
        throw Refusal{"Orvel.Unit.TrainingSeedMismatchError"};

    Generator generator(Seeds(call, trainee)[std::to_string(rank)]);
    Parameters current = trainee.Base(call);
    int executed = 0;
    int successes = 0;
    // Checked before each step, so a run that reaches the maxima after 6 of 10 steps executes and
    // pays for 6.
    while (executed < count && !trainee.IsAtMax(current)) {
        Parameters change{};
        ++executed;
        if (Step(generator, trainee, rank, current, change)) {
            ++successes;
            for (size_t i = 0; i < 4; ++i)
                current[i] += change[i];
        }
    }
    JsonValue::Array updatedItems = Spend(call, trainee, rank, executed);
    // The wallet comes too, as after any spend; only the spent item says what is left of it.
    updatedItems.push_back(ChangeHolding(call, ItemType::money, 0, 0));
    trainee.unit["base_parameter"] = Record(trainee.unitType, current);
    trainee.unit["base_parameter"].Remove("training_value");
    RecountSubUnit(call, trainee.unit);

    // The generator's end state is not stored, because DealSeed puts a new seed in its place for
    // this rank.
    return JsonValue::Object{{"before_base_parameter", Record(trainee.unitType, current)},
                             {"max_base_parameter", Record(trainee.unitType, trainee.max)},
                             {"training_seeds", JsonValue::Array{DealSeed(call, trainee, rank)}},
                             {"executed_count", executed},
                             {"success_count", successes},
                             {"updated_items", updatedItems},
                             {"updated_units", JsonValue::Array{call.player.Expand(trainee.unit, call.now)}},
                             {"achieved_missions", CountDeed(call, Deed::Training, executed, trainee.unitId)}};
}

// Both submit and passing replay a report; only submit ends the run with a new seed and the
// updated member.
const Routes trainingRoutes{
    {"/api/unit/training/status", Status},
    {"/api/unit/training/submit", [](Call& call) { return Report(call, true); }},
    {"/api/unit/training/passing", [](Call& call) { return Report(call, false); }},
    {"/api/unit/training/skip", Skip},
};

} // namespace

} // namespace Orvel::StandIn
