/*
 * Compares two records of a unit and turns the differences into lines for the parameter box.
 * Constant tables pair a parameter type with a member of the record, the template walks them, and
 * `LineFor` drops whatever has not changed. The finished lines are cut into pages that repeat the
 * change in the total battle point. Besides direct calls, a process-wide subscriber takes the same
 * path when a message brings records from before and after an update. Nothing is shown where the
 * scene has no box or where neither a line nor the total differs.
 */
#include "common/widgets/notices/parameter_box_helper.h"

#include "base/containers/collections.h"
#include "base/log.h"
#include "base/numbers/numeric.h"
#include "core/objects/component_locator.h"
#include "engine/reactive/broker.h"
#include "masterdata/battle_texts.h"
#include "masterdata/localization_text.h"
#include "masterdata/units/battle_state.h"
#include "masterdata/units/unit_types.h"
#include "messages/unit_messages.h"
#include "network/apis/units/unit_records.h"
#include "network/models/unit_update_difference.h"

namespace Orvel {
namespace {

using Content = ParameterBoxPage::Content;
using ParameterBoxHelper::Contents;

// Ties a parameter type to the member that holds its value. `Value` also picks the overload of
// `LineFor`: an `int` member gives a plain number, a `float` member a percentage.
template <class Record, class Value>
struct Parameter {
    UnitParameterType type;
    Value Record::* value;
};

using enum UnitParameterType;

// The order of the rows here and in the tables below is the order of the lines in the box.
constexpr Parameter<UnitBaseParameter, int> BaseValues[] = {
    {strength, &UnitBaseParameter::strength},
    {agility, &UnitBaseParameter::agility},
    {intelligence, &UnitBaseParameter::intelligence},
    {vitality, &UnitBaseParameter::vitality},
};

constexpr Parameter<UnitBattleParameter, int> BattleValues[] = {
    {max_hp, &UnitBattleParameter::max_hp},
    {max_sp, &UnitBattleParameter::max_sp},
    {min_attack, &UnitBattleParameter::min_attack},
    {max_attack, &UnitBattleParameter::max_attack},
    {defense, &UnitBattleParameter::defense},
    {physical_defense, &UnitBattleParameter::physical_defense},
    {spiritual_defense, &UnitBattleParameter::spiritual_defense},
    {penetration_defense, &UnitBattleParameter::penetration_defense},
    {penetration_physical_defense, &UnitBattleParameter::penetration_physical_defense},
    {penetration_spiritual_defense, &UnitBattleParameter::penetration_spiritual_defense},
    {accuracy, &UnitBattleParameter::accuracy},
    {evasion, &UnitBattleParameter::evasion},
    {critical, &UnitBattleParameter::critical},
    {patience, &UnitBattleParameter::patience},
};

// These members are `float`, so their differences are shown through the percentage texts.
constexpr Parameter<UnitSpecialParameter, float> Rates[] = {
    {absorption_hp_rate, &UnitSpecialParameter::absorption_hp_percentage},
    {reflection_rate, &UnitSpecialParameter::reflection_percentage},
    {hp_recovery_rate, &UnitSpecialParameter::hp_recovery_percentage},
    {critical_damage_rate, &UnitSpecialParameter::critical_damage_percentage},
};

// Kept apart from `Rates` because the lines for the battle unit states come between the two.
constexpr Parameter<UnitSpecialParameter, float> ResistanceRates[] = {
    {reflection_resistance_rate, &UnitSpecialParameter::reflection_resistance_percentage},
    {critical_damage_resistance_rate, &UnitSpecialParameter::critical_damage_resistance_percentage},
};

// From 120 to 95 the difference is -25, which gives the number 25 with the "down" text and the
// minus colour. From 95 to 120 it gives 25 with the "up" text and the plus colour.
std::optional<Content> LineFor(std::string title, int difference)
{
    if (difference == 0)
        return std::nullopt;
    // The text and the colour tell the direction, so the number itself is made positive.
    if (difference < 0)
        return Content{std::move(title), -difference, "ParameterBoxDown", TextColorType::Minus};
    return Content{std::move(title), difference, "ParameterBoxUp", TextColorType::Plus};
}

std::optional<Content> LineFor(std::string title, float difference)
{
    // Subtracting floats can leave a tiny remainder where nothing really changed, and an exact
    // comparison with zero would give that a line of its own.
    if (Approximately(difference, 0))
        return std::nullopt;
    if (difference < 0)
        return Content{std::move(title), -difference, "ParameterBoxDownPercentage", TextColorType::Minus};
    return Content{std::move(title), difference, "ParameterBoxUpPercentage", TextColorType::Plus};
}

// Takes the empty result of `LineFor` as it is, so that the callers need no test for unchanged
// values.
void Add(Contents& contents, std::optional<Content> line)
{
    if (line)
        contents.push_back(std::move(*line));
}

template <class Parameters, class Record>
void AddChanges(Contents& contents, const Parameters& parameters, const Record& before, const Record& after)
{
    // `value` is a pointer to a member, so the same member is read from both records. A positive
    // result means that the unit has gained.
    for (const auto& [type, value] : parameters)
        Add(contents, LineFor(ToParameterBoxName(type), after.*value - before.*value));
}

// Unlike the fixed tables above, the rows come from the master data, so a state added there gets
// its line without a change here.
void AddStateChanges(Contents& contents, const UnitSpecialParameter& before, const UnitSpecialParameter& after)
{
    for (const auto& row : Table<BattleUnitStateResistanceParameterData>()) {
        const auto type = row.ResistanceParameterType;
        const float difference =
            after.state_resistance_percentage.GetValue(type) - before.state_resistance_percentage.GetValue(type);
        // Resistance is titled with the name of the state itself, while penetration below is
        // titled with the name of its parameter type.
        Add(contents, LineFor(row.BattleUnitState()->Name, difference));
    }
    for (const auto& row : Table<BattleUnitStateResistancePenetrationParameterData>()) {
        const auto type = row.ResistancePenetrationParameterType;
        const float difference = after.state_resistance_penetration_percentage.GetValue(type) -
                                 before.state_resistance_penetration_percentage.GetValue(type);
        Add(contents, LineFor(ToName(type), difference));
    }
}

/// Hears, for the whole process, of the units that the answers changed. The box lives with its scene; outside it there
/// is none to show the change.
struct ParameterNews {
    ParameterNews()
    {
        // The subscription lasts as long as `lifetime`, and so as long as this object.
        Broker::Receive<UnitParametersChangedMessage>().Subscribe(
            lifetime, [](const UnitParametersChangedMessage& news) {
                const UnitUpdateDifference& difference = *news.Difference;
                // A comparison needs both records. A main unit that has just one of them is passed
                // over, and so is a sub unit below.
                if (difference.BeforeMain && difference.AfterMain)
                    ParameterBoxHelper::ShowParameterBox(*difference.BeforeMain, *difference.AfterMain);
                if (difference.BeforeSub && difference.AfterSub)
                    ParameterBoxHelper::ShowParameterBox(*difference.BeforeSub, *difference.AfterSub);
            });
    }

    Lifetime lifetime;
};

// Constructing this object is what subscribes, and nothing else refers to it. It happens during
// static initialization, so the broker has to accept subscribers by then.
const ParameterNews parameterNews;

} // namespace

// The order of the calls is the order in the box: base values, battle values, rates, states, then
// the remaining resistances. Equal records give an empty list.
Contents ParameterBoxHelper::MakeParameterBoxContents(const PlayerUnitRecord& before, const PlayerUnitRecord& after)
{
    Contents contents;
    AddChanges(contents, BaseValues, before.base_parameter, after.base_parameter);
    AddChanges(contents, BattleValues, before.battle_parameter, after.battle_parameter);
    AddChanges(contents, Rates, before.special_parameter, after.special_parameter);
    AddStateChanges(contents, before.special_parameter, after.special_parameter);
    AddChanges(contents, ResistanceRates, before.special_parameter, after.special_parameter);
    return contents;
}

void ParameterBoxHelper::ShowParameterBox(const PlayerUnitRecord& before, const PlayerUnitRecord& after)
{
    // Both records must have their `character`, as the total battle point is read from it.
    ShowParameterBox(MakeParameterBoxContents(before, after), *before.character, *after.character);
}

void ParameterBoxHelper::ShowParameterBox(const Contents& contents, const UnitCharacter& before,
                                          const UnitCharacter& after)
{
    // Looked up anew on each call, since the box comes and goes with its scene.
    const auto box = ComponentLocator::GetOrNull<CommonParameterBox>();
    if (!box)
        return;
    const std::optional<Content> total = LineFor(LocalizationText::Get("ParameterBox-TotalBattlePoint"),
                                                 after.total_battle_point - before.total_battle_point);
    // Either one is enough to open the box: a changed total without lines, or lines whose total
    // came out the same.
    if (!total && contents.empty())
        return LogInfo("No difference in the unit's parameters between before and after.");

    // Drops the pages of an earlier call before the new ones are requested. A call that found no
    // difference has returned by now and leaves those pages alone. With 50 lines the loop starts
    // pages at 0, 24 and 48, which hold 24, 24 and 2 lines.
    box->ForceClear();
    // With no lines, the total has a page to itself.
    for (int first = 0; first < std::max(Count(contents), 1); first += MaxContentsCountPerPage)
        box->RequestDisplay({total, Take(Skip(contents, first), MaxContentsCountPerPage)});
}

} // namespace Orvel
