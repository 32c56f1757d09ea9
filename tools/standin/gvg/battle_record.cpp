/*
 * Turns a battle log held as JSON into the bytes of the guild war's battle log answer. The field
 * tables pair each JSON name with a field number and a kind, and one recursive encoder walks them
 * from the battle result down to single effects, so the record's shape is changed in the tables
 * and not in the encoder. A numbering of uuids is shared through that whole walk, so a unit named
 * in a turn and again in a deck has the same number in both. Beside the result goes an extra
 * record with the health and SP that each unit starts with, read from the same decks.
 */
#include "tools/standin/gvg/battle_record.h"

#include "tools/standin/gvg/wire.h"

#include <map>

namespace Orvel::StandIn {
namespace {

using Wire::Writer;

// The kind decides how a value is read from the JSON and written. Uuid and Uuids pass through the
// shared numbering, while Packed holds plain numbers; Records writes its field once for each item.
enum class Kind { Number, Bool, Text, Uuid, Uuids, Packed, Record, Records };

// A Record or Records row must name its table in `fields`, since the encoder follows that pointer
// without a check; the other kinds leave it null.
struct Field {
    std::string_view name;
    int number;
    Kind kind;
    /// Of a record.
    const std::vector<Field>* fields = nullptr;
};
using FieldTable = std::vector<Field>;

// The field tables of the battle's records, by the names that the common log gives their fields.
const FieldTable EffectLog = {
    {"effect_type", 1, Kind::Number},
    {"effect_start_milliseconds", 2, Kind::Number},
    {"unit_uuid", 3, Kind::Uuid},
    {"unit_uuids", 4, Kind::Uuids},
    {"damage", 5, Kind::Number},
    {"is_critical", 6, Kind::Bool},
    {"before_hp", 7, Kind::Number},
    {"after_hp", 8, Kind::Number},
    {"before_sp", 9, Kind::Number},
    {"after_sp", 10, Kind::Number},
    {"dead_unit_uuid", 11, Kind::Uuid},
    {"move_unit_uuid", 12, Kind::Uuid},
    {"skill_id", 13, Kind::Number},
    {"state_uuid", 14, Kind::Uuid},
    {"state_id", 15, Kind::Number},
    {"state_entity_id", 16, Kind::Number},
    {"remaining_action_count", 17, Kind::Number},
    {"recovery_point", 18, Kind::Number},
    {"is_additional_skill", 19, Kind::Bool},
    {"effect_condition_type", 20, Kind::Number},
    {"is_resistance", 21, Kind::Bool},
};
const FieldTable ActionLog = {
    {"action_type", 1, Kind::Number}, {"unit_uuid", 2, Kind::Uuid}, {"effect_logs", 3, Kind::Records, &EffectLog}};
const FieldTable TurnLog = {{"turn_number", 1, Kind::Number}, {"action_logs", 2, Kind::Records, &ActionLog}};
// The uuid here and the effect log's `state_uuid` share one numbering, so equal texts in the two
// come out as equal numbers.
const FieldTable StateEntity = {{"uuid", 1, Kind::Uuid},
                                {"state_entity_id", 2, Kind::Number},
                                {"is_infinite", 3, Kind::Bool},
                                {"effective_number", 4, Kind::Number}};
const FieldTable MemoriaSkill = {{"memoria_skill_id", 1, Kind::Number},
                                 {"type", 2, Kind::Number},
                                 {"value", 3, Kind::Number},
                                 {"awakening_count", 4, Kind::Number}};
const FieldTable BattleSkill = {{"battle_skill_id", 1, Kind::Number},
                                {"skill_level", 2, Kind::Number},
                                {"sp", 3, Kind::Number},
                                {"additional_skill_ids", 4, Kind::Packed}};
// A unit's `hp_at_start` and `sp_at_start` are not in this table, so they never reach the result;
// only `StartOf` reads them.
const FieldTable UnitInfo = {
    {"uuid", 1, Kind::Uuid},
    {"owner_id", 2, Kind::Number},
    {"owner_name", 3, Kind::Text},
    {"unit_id", 4, Kind::Number},
    {"is_main_unit", 5, Kind::Bool},
    {"unit_type", 6, Kind::Number},
    {"avatar_id", 7, Kind::Number},
    {"costume_id", 8, Kind::Number},
    {"hair_id", 9, Kind::Number},
    {"max_hp", 10, Kind::Number},
    {"max_sp", 11, Kind::Number},
    {"unit_level", 12, Kind::Number},
    {"total_battle_point", 13, Kind::Number},
    {"state_entities", 14, Kind::Records, &StateEntity},
    {"effective_memoria_skills", 15, Kind::Records, &MemoriaSkill},
    {"battle_skills", 16, Kind::Records, &BattleSkill},
    {"sub_unit_memoria_id", 17, Kind::Number},
    {"breakthrough_count", 18, Kind::Number},
};
const FieldTable UnitDeck = {{"forward_units", 1, Kind::Records, &UnitInfo},
                             {"reserve_units", 2, Kind::Records, &UnitInfo}};
const FieldTable BonusCounter = {{"current_bonus_num", 1, Kind::Number}, {"max_bonus_num", 2, Kind::Number}};
// The turns stand before the decks, and the encoder follows this order, so units are numbered as
// the turns first name them and the decks then reuse those numbers.
const FieldTable BattleResult = {
    {"battle_result_type", 1, Kind::Number},
    {"turn_logs", 2, Kind::Records, &TurnLog},
    {"escape_turn_count", 3, Kind::Number},
    {"attack_unit_deck", 4, Kind::Record, &UnitDeck},
    {"attack_player_rank", 5, Kind::Number},
    {"defense_unit_deck", 6, Kind::Record, &UnitDeck},
    {"defense_player_rank", 7, Kind::Number},
    {"total_battle_milliseconds", 8, Kind::Number},
    {"attack_deck_avatar_bonus_memoria_skill", 9, Kind::Record, &BonusCounter},
    {"defense_deck_avatar_bonus_memoria_skill", 10, Kind::Record, &BonusCounter},
};

/// Numbers the log's text uuids as they come, each once.
class Uuids {
public:
    int64_t operator()(const JsonValue& uuid)
    {
        // A uuid that is already a number is kept as it is and takes no place in the numbering.
        if (uuid.IsNumber())
            return uuid.Long();
        // The next number is one above the count so far, and a text seen before keeps its first:
        // "a", "b", "a" give 1, 2, 1.
        return numbers.try_emplace(uuid.String(), static_cast<int64_t>(numbers.size() + 1)).first->second;
    }

private:
    std::map<std::string, int64_t> numbers;
};

// Reads a number from a JSON number, a boolean or a text of digits; everything else counts as 0.
int64_t NumberOf(const JsonValue& value)
{
    if (value.IsBool())
        return value.Bool() ? 1 : 0;
    if (value.IsString()) {
        const std::string& text = value.String();
        // The whole condition before the question mark guards the conversion, so std::stoll sees
        // digits alone: "120" gives 120, while "-3", "1.5" and an empty text give 0.
        return text.empty() || text.find_first_not_of("0123456789") != std::string::npos ? 0 : std::stoll(text);
    }
    return value.IsNumber() ? value.Long() : 0;
}

// Writes the fields in the table's order, whatever their order in the JSON, and passes over names
// that the table lacks. Nested records get the same `uuids`; a fresh one there would start again
// from 1 and break the links between turns and decks.
std::string Encode(const JsonValue& record, const FieldTable& fields, Uuids& uuids)
{
    Writer writer;
    for (const Field& field : fields) {
        const JsonValue* value = record.Find(field.name);
        // A missing or null value writes no field at all, instead of a zero.
        if (!value || value->IsNull())
            continue;
        switch (field.kind) {
        case Kind::Number: writer.Number(field.number, NumberOf(*value)); break;
        case Kind::Bool: writer.Bool(field.number, value->Bool()); break;
        case Kind::Text: writer.Text(field.number, value->String()); break;
        case Kind::Uuid: writer.Number(field.number, uuids(*value)); break;
        case Kind::Uuids:
        case Kind::Packed: {
            std::vector<int64_t> numbers;
            for (const JsonValue& item : value->Items())
                numbers.push_back(field.kind == Kind::Uuids ? uuids(item) : NumberOf(item));
            writer.Packed(field.number, numbers);
            break;
        }
        case Kind::Record: writer.Record(field.number, Encode(*value, *field.fields, uuids)); break;
        // Each item repeats the same field number, in list order; an empty list writes nothing.
        case Kind::Records:
            for (const JsonValue& item : value->Items())
                writer.Record(field.number, Encode(item, *field.fields, uuids));
            break;
        }
    }
    return writer.Bytes();
}

/// One side's units as they start: defence first, as the extra has it.
std::string StartOf(const JsonValue& deck)
{
    Writer group;
    // The forward units go under field 1 and the reserve under field 2. No uuid is written, so a
    // unit is known only by its group and its place there, which must follow the deck's own order.
    for (const auto& [field, list] : {std::pair{1, "forward_units"}, std::pair{2, "reserve_units"}}) {
        if (const JsonValue* units = deck.Find(list)) {
            for (const JsonValue& unit : units->Items()) {
                const JsonValue* hp = unit.Find("hp_at_start");
                const JsonValue* sp = unit.Find("sp_at_start");
                // A unit without a start value begins at its maximum: with `max_hp` 5000 it starts
                // at 5000, but with `hp_at_start` 3200 at 3200. A start value of 0 is kept, as the
                // test is for presence.
                group.Record(field, Writer()
                                        .Number(1, hp ? hp->Long() : NumberOf(unit["max_hp"]))
                                        .Number(2, sp ? sp->Long() : NumberOf(unit["max_sp"])));
            }
        }
    }
    return group.Bytes();
}

} // namespace

std::string GvgBattleLogAnswer(const BattleLog& log)
{
    // Made anew for each answer, so the numbers begin at 1 in every log and mean nothing outside
    // it.
    Uuids uuids;
    const std::string result = Encode(log.result, BattleResult, uuids);
    // The defence is field 1 here and the attack field 2, the reverse of the result, where the
    // attack's deck comes first.
    const std::string extra = Writer()
                                  .Record(1, StartOf(log.result["defense_unit_deck"]))
                                  .Record(2, StartOf(log.result["attack_unit_deck"]))
                                  .Bytes();
    return Writer().Record(1, result).Record(2, extra).Bytes();
}

} // namespace Orvel::StandIn
