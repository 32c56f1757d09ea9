/*
 * Runs trainings on the client from a dealt seed and keeps the parameter sets that show their
 * outcome. Training repeats DoTraining, which draws one change per parameter through
 * DoTrainingByType and LotInt from the sorted effect table and writes the result into the caller's
 * TrainingStatusModel. OnSave or OnRestore must close a run before the next begins, because only
 * they bring CurrentParameter and AfterBaseParameter back together. The execution model also
 * counts the steps; those counts and the generator's state are what a report is built from.
 */
#include "town/member/training/training_models.h"

#include "base/containers/collections.h"
#include "base/log.h"
#include "base/numbers/numeric.h"
#include "masterdata/units/growth.h"
#include "masterdata/units/unit.h"

#include <algorithm>

namespace Orvel::Training {

TrainingMemberParameterModel::TrainingMemberParameterModel(Orvel::UnitType type, int strength, int agility,
                                                           int intelligence, int vitality)
    : unitType(type)
{
    Setup(strength, agility, intelligence, vitality);
}

TrainingMemberParameterModel::TrainingMemberParameterModel(Orvel::UnitType type, const UnitTrainingStatus& status)
    : TrainingMemberParameterModel(type, status.strength, status.agility, status.intelligence, status.vitality)
{
}

// TrainingValue is a stored result, so a parameter written directly instead of through Setup would
// leave it stale.
void TrainingMemberParameterModel::Setup(int strength, int agility, int intelligence, int vitality)
{
    Strength = strength;
    Agility = agility;
    Intelligence = intelligence;
    Vitality = vitality;
    TrainingValue = GetTrainingValue();
}

// Leaves unitType alone, so the target goes on weighing the copied numbers by its own type.
void TrainingMemberParameterModel::Setup(const TrainingMemberParameterModel& values)
{
    Setup(values.Strength, values.Agility, values.Intelligence, values.Vitality);
}

// A strength type with 10, 7, 5 and vitality 3 gets 20 + 7 + 5 + 4.5 = 36.5, stored as 36. An
// unknown type is logged and counts vitality alone.
int TrainingMemberParameterModel::GetTrainingValue() const
{
    const auto f = [](int value) { return static_cast<float>(value); };
    float main = 0;
    switch (unitType) {
    case Orvel::UnitType::strength: main = (2.0f * f(Strength) + f(Agility)) + f(Intelligence); break;
    case Orvel::UnitType::agility: main = (2.0f * f(Agility) + f(Strength)) + f(Intelligence); break;
    case Orvel::UnitType::intelligence: main = 2.0f * f(Intelligence) + f(Strength + Agility); break;
    default: LogError("No UnitType is given."); break;
    }
    const float value = 1.5f * f(Vitality) + main;
    return FloorToInt(static_cast<double>(value));
}

UnitTrainingStatus TrainingMemberParameterModel::ToStatus() const
{
    UnitTrainingStatus status;
    status.strength = Strength;
    status.agility = Agility;
    status.intelligence = Intelligence;
    status.vitality = Vitality;
    return status;
}

namespace {

Orvel::UnitType TypeOf(const Row<SubUnitData>& subUnit)
{
    // A missing row gives the value-initialised type, so the parameter sets can still be built.
    return subUnit ? subUnit->UnitType : Orvel::UnitType{};
}

} // namespace

TrainingStatusModel::TrainingStatusModel(int unitId, const UnitTrainingStatus& base, const UnitTrainingStatus& max)
    : subUnit(Table<SubUnitData>().FirstOrDefaultWithErrorLog(unitId)),
      CurrentParameter(TypeOf(subUnit), base),
      MaxBaseParameter(TypeOf(subUnit), max),
      DiffBaseParameter(TypeOf(subUnit), 0, 0, 0, 0),
      BeforeParameter(TypeOf(subUnit), base),
      AfterBaseParameter(TypeOf(subUnit), base)
{
}

// BeforeParameter may stay behind here, since the next Training call overwrites it from
// AfterBaseParameter.
void TrainingStatusModel::OnSave()
{
    CurrentParameter.Setup(AfterBaseParameter);
    DiffBaseParameter.Setup(0, 0, 0, 0);
}

// Goes back to BeforeParameter, which a failed step has moved up to the last success, so earlier
// successes of an auto run survive.
void TrainingStatusModel::OnRestore()
{
    CurrentParameter.Setup(BeforeParameter);
    AfterBaseParameter.Setup(BeforeParameter);
    DiffBaseParameter.Setup(0, 0, 0, 0);
}

// Tests CurrentParameter, which a failed step leaves untouched until OnSave; the execution model's
// IsMaxStatus tests AfterBaseParameter instead.
bool TrainingStatusModel::IsStatusMax() const
{
    const auto& c = CurrentParameter;
    const auto& m = MaxBaseParameter;
    return c.Strength >= m.Strength && c.Agility >= m.Agility && c.Intelligence >= m.Intelligence &&
           c.Vitality >= m.Vitality;
}

TrainingEffectTable TrainingEffectTable::Of(int trainingId)
{
    Rows<UnitTrainingEffectGroupData> groups = Table<UnitTrainingEffectGroupData>().Where(
        [&](const UnitTrainingEffectGroupData& group) { return group.TrainingId == trainingId; });
    // Descending rates let DoTrainingByType take the first group whose rate is reached: with 0.8,
    // 0.5 and 0, a ratio of 0.6 lands on 0.5. Of two groups with equal rates, the higher id wins.
    groups = Sorted(groups, [](const auto& a, const auto& b) {
        return a->GrowRate != b->GrowRate ? a->GrowRate > b->GrowRate : a->Id > b->Id;
    });
    TrainingEffectTable table;
    const Table<UnitTrainingEffectData> effectTable;
    for (const Row<UnitTrainingEffectGroupData>& group : groups) {
        Rows<UnitTrainingEffectData> effects =
            effectTable.Where(&UnitTrainingEffectData::GrowGroupId, group->GrowGroupId);
        effects = Sorted(effects, [](const auto& a, const auto& b) {
            return a->Weight != b->Weight ? a->Weight > b->Weight : a->Id > b->Id;
        });
        Group& sorted = table.Groups.emplace_back(Group{group->GrowRate, {}, 0});
        for (const Row<UnitTrainingEffectData>& effect : effects) {
            sorted.Effects.push_back({effect->Weight, effect->MinInt, effect->MaxInt});
            // Summed in 64 bits so that int weights cannot wrap; DoTrainingByType refuses a total
            // that does not fit the generator's int range.
            sorted.TotalWeight += effect->Weight;
        }
    }
    return table;
}

// The table is built from the member, not the parameter, which has been moved from by then. This
// relies on UnitTrainingSeed being declared before effects.
TrainingExecutionModel::TrainingExecutionModel(Ref<Orvel::UnitTrainingSeed> seed)
    : UnitTrainingSeed(std::move(seed)), effects(TrainingEffectTable::Of(UnitTrainingSeed->training_id))
{
    const std::vector<uint32_t>& words = UnitTrainingSeed->seed;
    if (words.size() < 4) {
        LogError("A training seed needs four words, and the one for training {} has {}.", UnitTrainingSeed->training_id,
                 words.size());
    } else {
        const Xorshift::Seed first{words[0], words[1], words[2], words[3]};
        isValidSeed = std::find(first.begin(), first.end(), 0u) == first.end();
        xorshift.SetSeed(first);
    }
    const Row<SubUnitData> subUnit = Table<SubUnitData>().FirstOrDefaultWithErrorLog(UnitTrainingSeed->unit_id);
    AddBaseParameter = TrainingMemberParameterModel(TypeOf(subUnit), 0, 0, 0, 0);
}

void TrainingExecutionModel::Training(TrainingStatusModel& status, int bulkCount, bool, UnitTrainingType type,
                                      Ref<TrainingItemModel> item)
{
    // Item and type are remembered so that steps held back can still be reported with what they
    // used after the player chooses something else.
    LastSelectedTrainingItem = std::move(item);
    LastSelectedType = type;
    AddBaseParameter.Setup(0, 0, 0, 0);
    status.BeforeParameter.Setup(status.AfterBaseParameter);
    for (int k = 0; k < bulkCount; ++k) {
        // IsSuccess and IsMaxStatus are read only after a drawn step, since an undrawn one leaves
        // them from the step before.
        if (!DoTraining(status) || !IsSuccess || !IsAuto || IsMaxStatus)
            break;
    }
    const auto& after = status.AfterBaseParameter;
    const auto& before = status.BeforeParameter;
    // The training value of the difference is floored by itself and can differ from the difference
    // of the two values: vitality 1 to 2 moves the value from 1 to 3, yet a difference of 1 gives
    // 1.
    status.DiffBaseParameter.Setup(after.Strength - before.Strength, after.Agility - before.Agility,
                                   after.Intelligence - before.Intelligence, after.Vitality - before.Vitality);
}

bool TrainingExecutionModel::DoTraining(TrainingStatusModel& status)
{
    if (!isValidSeed)
        return false;
    // Some parameters may have drawn before a later one fails, so the state is kept to undo those
    // draws.
    const Xorshift::Seed before = xorshift.GetSeed();
    const auto& current = status.CurrentParameter;
    const auto& max = status.MaxBaseParameter;
    // The four draws share one generator, so their order decides the outcome. The chain stops
    // drawing at the first parameter without one.
    const std::optional<int> a = DoTrainingByType(current.Strength, max.Strength);
    const std::optional<int> b = a ? DoTrainingByType(current.Agility, max.Agility) : std::nullopt;
    const std::optional<int> c = b ? DoTrainingByType(current.Intelligence, max.Intelligence) : std::nullopt;
    const std::optional<int> d = c ? DoTrainingByType(current.Vitality, max.Vitality) : std::nullopt;
    if (!d) {
        // Reporting a step that the server cannot replay would only have the whole report refused.
        LogError("The training tables hold no outcome for training {}; the run ends here.",
                 UnitTrainingSeed->training_id);
        xorshift.SetSeed(before);
        return false;
    }

    // One negative change fails the whole step, even if the other three rose.
    IsSuccess = *a >= 0 && *b >= 0 && *c >= 0 && *d >= 0;
    if (IsSuccess) {
        status.CurrentParameter.Setup(current.Strength + *a, current.Agility + *b, current.Intelligence + *c,
                                      current.Vitality + *d);
        AddBaseParameter.Setup(AddBaseParameter.Strength + *a, AddBaseParameter.Agility + *b,
                               AddBaseParameter.Intelligence + *c, AddBaseParameter.Vitality + *d);
    } else {
        // Rebasing isolates the failed step. From strength 10, steps of +3, +2 and -4 end with
        // before 15, after 11 and a difference of -4, while CurrentParameter stays at 15.
        status.BeforeParameter.Setup(status.AfterBaseParameter);
        AddBaseParameter.Setup(*a, *b, *c, *d);
    }
    const auto& base = status.BeforeParameter;
    auto& after = status.AfterBaseParameter;
    after.Setup(base.Strength + AddBaseParameter.Strength, base.Agility + AddBaseParameter.Agility,
                base.Intelligence + AddBaseParameter.Intelligence, base.Vitality + AddBaseParameter.Vitality);
    IsMaxStatus = after.Strength >= max.Strength && after.Agility >= max.Agility &&
                  after.Intelligence >= max.Intelligence && after.Vitality >= max.Vitality;
    if (IsMaxStatus)
        after.Setup(max);
    ++(IsSuccess ? SuccessExecutionCount : FailedExecutionCount);
    return true;
}

std::optional<int> TrainingExecutionModel::DoTrainingByType(int parameter, int maximum)
{
    float ratio = static_cast<float>(parameter) / static_cast<float>(maximum);
    if (ratio < 0)
        ratio = 0;
    else if (ratio > 1)
        ratio = 1;

    // A NaN ratio, of 0 against a maximum of 0, finds no group.
    const auto group = std::find_if(effects.Groups.begin(), effects.Groups.end(),
                                    [ratio](const TrainingEffectTable::Group& g) { return g.GrowRate <= ratio; });
    if (group == effects.Groups.end() || group->Effects.empty() || group->TotalWeight < 1 ||
        group->TotalWeight > INT32_MAX)
        return std::nullopt;

    // Draws against running sums: weights 50, 30 and 20 give the first effect for r up to 49, the
    // second for 50 to 79 and the last from 80. An r equal to the total exceeds no sum and keeps
    // the preset last effect.
    const int r = xorshift.Range(1, static_cast<int>(group->TotalWeight));
    const TrainingEffectTable::Effect* chosen = &group->Effects.back();
    int64_t sum = 0;
    for (const TrainingEffectTable::Effect& effect : group->Effects) {
        sum += effect.Weight;
        if (sum > r) {
            chosen = &effect;
            break;
        }
    }

    const std::optional<int> value = LotInt(chosen->MinInt, chosen->MaxInt);
    if (!value)
        return std::nullopt;
    // A gain is cut at the maximum: 98 of 100 with +5 gives 2. A loss applies even at the maximum,
    // and a parameter above it falls at least to it: 105 of 100 with -2 gives -5.
    if (*value < 0 || parameter < maximum)
        return std::min(maximum - parameter, *value);
    // Reached by a gain at or above the maximum, which still counts as success.
    return 0;
}

std::optional<int> TrainingExecutionModel::LotInt(int minimum, int maximum)
{
    // Such a range would redraw for ever, as would any range from 0 on a generator that was never seeded.
    if (minimum > maximum || (minimum == 0 && maximum == 0) || !isValidSeed)
        return std::nullopt;
    int value = 0;
    // Each rejected 0 advances the generator as well, so the number of redraws shapes all later
    // draws.
    do
        value = xorshift.Range(minimum, maximum);
    while (value == 0);
    return value;
}

void TrainingExecutionModel::ResetExecutionCount(bool allSent)
{
    // Must run before the counters are cleared: 1 failure on top of 2 unsent ones leaves 3.
    UnsentFailedExecutionCount = allSent ? 0 : FailedExecutionCount + UnsentFailedExecutionCount;
    SuccessExecutionCount = 0;
    FailedExecutionCount = 0;
}

Ref<Orvel::UnitTrainingSeed> TrainingExecutionModel::GetUnitTrainingSeed()
{
    // Overwrites the held record itself, so a caller that needs this state later has to clone it.
    const Xorshift::Seed state = xorshift.GetSeed();
    UnitTrainingSeed->seed.assign(state.begin(), state.end());
    return UnitTrainingSeed;
}

} // namespace Orvel::Training
