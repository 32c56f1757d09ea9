#include "tools/standin/unit_parameters.h"

#include "tools/standin/arenas.h"
#include "tools/standin/holdings.h"
#include "tools/standin/master_rows.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace Orvel::StandIn {
namespace {

constexpr std::string_view SubUnits = "shared/units/sub_units";
constexpr std::string_view Pieces = "shared/cards/equipments";
constexpr std::string_view Catalogue = "shared/cards/equipment_catalogue";

/// What a unit of each type is before she grows, by unit type 1 to 3.
constexpr std::array<std::string_view, 3> TypeDocuments{"shared/units/strength", "shared/units/agility",
                                                        "shared/units/intelligence"};

std::string_view TypeDocument(int unitType)
{
    return TypeDocuments[static_cast<size_t>(std::clamp(unitType, 1, 3) - 1)];
}

constexpr std::array<std::string_view, 4> BaseKeys{"strength", "agility", "intelligence", "vitality"};
/// The parameters whose rating the status screens show as a share, and the value that makes a whole.
constexpr std::array<std::string_view, 7> RatedKeys{"accuracy",         "critical", "defense",          "evasion",
                                                    "physical_defense", "patience", "spiritual_defense"};
constexpr int64_t RatingScale = 4000;
/// What each level above the first adds to the battle values that her base parameters give, in percent.
constexpr int64_t LevelPercent = 1;
/// Which battle parameter a piece's basic status raises, by equipment type 1 to 6.
constexpr std::array<std::string_view, 6> BasicStatusKeys{"max_attack",       "max_hp",  "max_sp",
                                                          "physical_defense", "defense", "spiritual_defense"};
/// The lesson tables' rise of each battle parameter; evasion and patience have none.
constexpr std::array<std::pair<std::string_view, std::string_view>, 9> LessonRates{
    {{"max_hp", "max_hp"},
     {"max_sp", "max_sp"},
     {"min_attack", "attack"},
     {"max_attack", "attack"},
     {"defense", "defense"},
     {"physical_defense", "physical_defense"},
     {"spiritual_defense", "spiritual_defense"},
     {"accuracy", "accuracy"},
     {"critical", "critical"}}};

int IntOr0(const JsonValue& record, std::string_view key)
{
    const JsonValue* value = record.Find(key);
    return value && value->IsNumber() ? value->Int() : 0;
}

/// A rate such as 0.15 as whole hundredths, so that the rises are exact.
int64_t Hundredths(const JsonValue& rate)
{
    return rate.IsNumber() ? std::llround(rate.Double() * 100) : 0;
}

/// The percentage by which the resonated arcana raise every total power.
int64_t ArcanaPercent(Call& call)
{
    int64_t percent = 0;
    const JsonValue& statusUps = call.Document("shared/cards/arcanum_status_ups");
    for (const JsonValue& id : call.Document("shared/initialize/cards")["open_arcanum_ids"].Items())
        if (const JsonValue* statusUp = statusUps.FindItem("arcanum_id", id))
            percent += (*statusUp)["battle_point_percent"].Long();
    return percent;
}

/// What one unit is made of, read from her expanded record.
struct Makings {
    /// Her type's record: what stands in for what she has not grown.
    JsonValue typed;
    int unitType = 1;
    int64_t level = 1;
    std::array<int64_t, 4> base{};
    /// The rise of each battle parameter, in hundredths.
    std::vector<std::pair<std::string, int64_t>> upRates;
};

/// Adds the pieces that she wears: their additional status to her base parameters, and their basic status to the
/// battle parameter of their slot, answered apart.
JsonValue Wear(Call& call, const JsonValue& unitId, bool isMainUnit, Makings& makings)
{
    JsonValue basic = JsonValue::Object{};
    for (const JsonValue& piece : call.Document(Pieces).Items()) {
        if (!IsWornBy(piece, unitId, isMainUnit))
            continue;
        for (size_t i = 0; i < BaseKeys.size(); ++i)
            makings.base[i] += IntOr0(piece, BaseKeys[i]);
        const int type = EquipmentType(call, piece);
        if (type < 1 || type > static_cast<int>(BasicStatusKeys.size()))
            continue;
        const std::string_view raised = BasicStatusKeys[type - 1];
        basic[raised] = IntOr0(basic, raised) + IntOr0(piece, "status_max");
        // A microphone's basic status is a range.
        if (type == 1)
            basic["min_attack"] = IntOr0(basic, "min_attack") + IntOr0(piece, "status_min");
    }
    return basic;
}

/// The battle parameters that a raise of one names: the appeal is two, its least and its most.
std::vector<std::string> RaisedKeys(const std::string& parameter)
{
    if (parameter == "attack")
        return {"min_attack", "max_attack"};
    return {parameter};
}

/// What a member card adds at its level and awakening count, as its detail shows it: the growth of its group's level
/// band between its two values, raised by the awakening's share for that parameter.
double CardValue(Call& call, const MasterRow& parameter, int parameterType, int level, int awakeningCount)
{
    double rate = 0;
    for (const MasterRow& growth :
         MasterRows(call.player, "sub_unit_memoria.table", "SubUnitMemoriaGrowthGroupSetting")) {
        const int from = MasterInt(growth, "LevelFrom");
        const int to = MasterInt(growth, "LevelTo");
        if (MasterInt(growth, "GrowthGroupId") != MasterInt(parameter, "GrowthGroupId") || level < from || level > to)
            continue;
        const double low = std::stod(growth.at("GrowthPercentageFrom"));
        const double high = std::stod(growth.at("GrowthPercentageTo"));
        rate = ((to == from ? 0 : (high - low) / (to - from) * (level - from)) + low) / 100;
        break;
    }
    const double low = std::stod(parameter.at("ParameterValueFrom"));
    double value = (std::stod(parameter.at("ParameterValueTo")) - low) * rate + low;
    if (awakeningCount > 0)
        for (const MasterRow& effect :
             MasterRows(call.player, "sub_unit_memoria.table", "SubUnitMemoriaAwakeningEffectSetting"))
            if (MasterInt(effect, "ParameterType") == parameterType &&
                MasterInt(effect, "AwakeningNumber") == awakeningCount)
                value += value * MasterInt(effect, "MultipleValue") / 100;
    return value;
}

/// The parameters that a member card raises, by the names that its rows give them, numbered as the master data
/// numbers them.
int CardParameterType(const std::string& name)
{
    constexpr std::array<std::string_view, 7> Names{"strength", "agility", "intelligence", "vitality",
                                                    "max_hp",   "max_sp",  "attack"};
    const auto named = std::ranges::find(Names, name);
    return named != Names.end() ? static_cast<int>(named - Names.begin()) + 1 : std::stoi(name);
}

/// The slots of a numbered deck, which give each member her card there, or none.
const JsonValue* NumberedDeckUnits(Call& call, int deckNumber)
{
    if (!call.player.Has("shared/units/decks"))
        return nullptr;
    const JsonValue* deck = call.Document("shared/units/decks").FindItem("deck_number", JsonValue(deckNumber));
    return deck ? &(*deck)["player_deck_units"] : nullptr;
}

/// The member card that the slots of a deck give her, as the player holds it, or none.
const JsonValue* WornCard(Call& call, const JsonValue& unitId, const JsonValue* deckUnits)
{
    if (!deckUnits || !call.player.Has("shared/cards/sub_unit_memorias"))
        return nullptr;
    const JsonValue* slot = deckUnits->FindItem("unit_id", unitId);
    if (!slot || !slot->Find("sub_unit_memoria_id") || IntOr0(*slot, "sub_unit_memoria_id") == 0)
        return nullptr;
    const JsonValue* card =
        call.Document("shared/cards/sub_unit_memorias").FindItem("sub_unit_memoria_id", (*slot)["sub_unit_memoria_id"]);
    return card && IntOr0(*card, "level") > 0 ? card : nullptr;
}

/// Adds the member card that she wears: its base parameters, whole, to hers, and its battle parameter to hers, answered
/// apart as the rise that it adds and the share by which it raises hers.
struct CardRise {
    std::map<std::string, int64_t, std::less<>> added;
    std::map<std::string, double, std::less<>> ratio;
};

CardRise WearCard(Call& call, const JsonValue& unitId, const JsonValue* deckUnits, Makings& makings)
{
    CardRise rise;
    const JsonValue* card = WornCard(call, unitId, deckUnits);
    if (!card)
        return rise;
    const JsonValue& cardId = (*card)["sub_unit_memoria_id"];
    const MasterRow* row = nullptr;
    for (const MasterRow& each : MasterRows(call.player, "sub_unit_memoria.table", "SubUnitMemoria"))
        if (MasterInt(each, "Id") == cardId.Int())
            row = &each;
    if (!row)
        return rise;
    const int level = IntOr0(*card, "level");
    const int awakening = IntOr0(*card, "awakening_count");
    for (const MasterRow& parameter :
         MasterRows(call.player, "sub_unit_memoria.table", "SubUnitMemoriaBaseParameter")) {
        if (MasterInt(parameter, "BaseParameterGroupId") != MasterInt(*row, "BaseParameterGroupId"))
            continue;
        const int type = CardParameterType(parameter.at("ParameterType"));
        if (type >= 1 && type <= static_cast<int>(BaseKeys.size()))
            makings.base[type - 1] +=
                static_cast<int64_t>(std::floor(CardValue(call, parameter, type, level, awakening)));
    }
    for (const MasterRow& parameter :
         MasterRows(call.player, "sub_unit_memoria.table", "SubUnitMemoriaBattleParameter")) {
        if (MasterInt(parameter, "Id") != MasterInt(*row, "BattleParameterId"))
            continue;
        const std::string& name = parameter.at("ParameterType");
        const double value = CardValue(call, parameter, CardParameterType(name), level, awakening);
        for (const std::string& key : RaisedKeys(name)) {
            if (parameter.at("AddType") == "ratio")
                rise.ratio[key] += value;
            else
                rise.added[key] += static_cast<int64_t>(std::floor(value));
        }
    }
    return rise;
}

/// A memoria's value of one of its curve rows at its level, raised by its awakening's share for that parameter, in
/// single precision as its detail shows it.
float MemoriaValue(Call& call, const MasterRow& curve, int parameterType, int level, int awakeningCount)
{
    float rate = 0;
    for (const MasterRow& growth : MasterRows(call.player, "memoria.table", "MemoriaGrowthGroupSetting")) {
        const int from = MasterInt(growth, "LevelFrom");
        const int to = MasterInt(growth, "LevelTo");
        if (MasterInt(growth, "GrowthGroupId") != MasterInt(curve, "MemoriaGrowthGroupId") || level < from ||
            level > to)
            continue;
        const auto low = static_cast<float>(MasterInt(growth, "GrowthPercentageFrom"));
        const auto high = static_cast<float>(MasterInt(growth, "GrowthPercentageTo"));
        const float gained =
            to == from ? 0 : (high - low) / static_cast<float>(to - from) * static_cast<float>(level - from);
        rate = (gained + low) / 100;
        break;
    }
    const float low = std::stof(curve.at("ParameterValueFrom"));
    const float value = low + (std::stof(curve.at("ParameterValueTo")) - low) * rate;
    if (awakeningCount > 0)
        for (const MasterRow& effect : MasterRows(call.player, "memoria.table", "MemoriaAwakeningEffectSetting"))
            if (MasterInt(effect, "ParameterType") == parameterType &&
                MasterInt(effect, "AwakeningNumber") == awakeningCount)
                return value + value * static_cast<float>(MasterInt(effect, "MultipleValue")) / 100;
    return value;
}

/// Adds the memorias of a deck's slots to its centre as each one's detail shows it: its four base parameters, whole, to
/// hers, and its battle parameter (the first of its rows) to hers, answered apart as the rise that it adds or the share
/// by which it raises hers. A memoria that she holds only as pieces adds nothing.
CardRise WearMemorias(Call& call, const JsonValue* slots, Makings& makings)
{
    CardRise rise;
    if (!slots || !call.player.Has("shared/cards/memorias"))
        return rise;
    for (const JsonValue& slot : slots->Items()) {
        const JsonValue* held = call.Document("shared/cards/memorias").FindItem("id", slot["memoria_id"]);
        if (IntOr0(slot, "memoria_id") == 0 || !held || IntOr0(*held, "level") <= 0)
            continue;
        const int id = IntOr0(*held, "id");
        const int level = IntOr0(*held, "level");
        const int awakening = IntOr0(*held, "awakening_count");
        // The first row of each base parameter, as the detail reads it.
        std::array<bool, 4> counted{};
        for (const MasterRow& curve : MasterRows(call.player, "memoria.table", "MemoriaBaseParameterDetail")) {
            const int type = CardParameterType(curve.at("ParameterType"));
            if (MasterInt(curve, "MemoriaId") != id || type < 1 || type > static_cast<int>(BaseKeys.size()) ||
                counted[type - 1])
                continue;
            counted[type - 1] = true;
            makings.base[type - 1] +=
                static_cast<int64_t>(std::floor(MemoriaValue(call, curve, type, level, awakening)));
        }
        for (const MasterRow& curve : MasterRows(call.player, "memoria.table", "MemoriaBattleParameterDetail")) {
            if (MasterInt(curve, "MemoriaId") != id)
                continue;
            const std::string& name = curve.at("ParameterType");
            const float value = MemoriaValue(call, curve, CardParameterType(name), level, awakening);
            for (const std::string& key : RaisedKeys(name)) {
                if (curve.at("AddType") == "ratio")
                    rise.ratio[key] += value;
                else
                    rise.added[key] += static_cast<int64_t>(std::floor(value));
            }
            break;
        }
    }
    return rise;
}

/// The battle values that follow from the base parameters at her level: each of the four raises two, and the unit's
/// main one her appeal, whose least is four fifths of its most; every level above the first adds its share to each.
JsonValue BaseBattle(const Makings& makings)
{
    const auto [strength, agility, intelligence, vitality] = makings.base;
    const int64_t main = makings.base[std::clamp(makings.unitType, 1, 3) - 1];
    JsonValue values = JsonValue::Object{
        {"accuracy", 2 * strength},
        {"critical", 2 * agility},
        {"evasion", agility},
        {"max_attack", 3 * main},
        {"max_hp", 20 * vitality},
        {"min_attack", 3 * main * 4 / 5},
        {"patience", vitality},
        {"physical_defense", strength},
        {"sp_recovery", intelligence / 20},
        {"spiritual_defense", intelligence},
    };
    const int64_t percent = 100 + LevelPercent * (std::max<int64_t>(makings.level, 1) - 1);
    for (auto& [key, value] : values.Members())
        value = value.Long() * percent / 100;
    return values;
}

/// How much a final value rose over its base one, to the thousandth that the status screens show.
double WholeRise(int64_t from, int64_t to)
{
    return std::round(static_cast<double>(to - from) * 1000 / static_cast<double>(from)) / 1000;
}

int64_t TotalPower(const JsonValue& battle, int64_t arcanaPercent)
{
    int64_t total = battle["min_attack"].Long() + battle["max_attack"].Long() + battle["max_hp"].Long() / 4;
    for (const std::string_view key :
         {"max_sp", "defense", "physical_defense", "spiritual_defense", "accuracy", "evasion", "critical", "patience"})
        total += battle[key].Long();
    return total * (100 + arcanaPercent) / 100;
}

/// Writes the parameter blocks over the unit's type record, and answers her total power.
int64_t Count(Call& call, JsonValue& unit, Makings& makings, const JsonValue& unitId, bool isMainUnit,
              const CardRise& card = {})
{
    const JsonValue basic = Wear(call, unitId, isMainUnit, makings);
    const JsonValue base = BaseBattle(makings);
    JsonValue upRates = JsonValue::Object{};
    // Rises of one parameter from several sources add up.
    for (const auto& [key, rate] : makings.upRates) {
        const JsonValue* had = upRates.Find(key);
        upRates[key] = static_cast<double>((had ? Hundredths(*had) : 0) + rate) / 100;
    }
    // What no base parameter makes (the defence, the SP and the penetration) is her type's.
    JsonValue battle = makings.typed["battle_parameter"];
    for (auto& [key, value] : battle.Members()) {
        const JsonValue* derived = base.Find(key);
        const int64_t from = derived ? derived->Long() : value.Long();
        const JsonValue* rate = upRates.Find(key);
        const JsonValue* worn = basic.Find(key);
        value = from * (100 + (rate ? Hundredths(*rate) : 0)) / 100 + (worn ? worn->Long() : 0);
        const int64_t raised = value.Long();
        if (const auto added = card.added.find(key); added != card.added.end())
            value = value.Long() + added->second;
        if (const auto ratio = card.ratio.find(key); ratio != card.ratio.end())
            value = value.Long() + static_cast<int64_t>(std::floor(static_cast<double>(value.Long()) * ratio->second));
        // The rise is the whole way from her base value to the final one, so that a piece's basic status and her
        // member card show in it too: the status screen puts the two beside each other.
        if (((worn && worn->Long() != 0) || value.Long() != raised) && from > 0)
            upRates[key] = WholeRise(from, value.Long());
    }

    JsonValue percentage = JsonValue::Object{};
    for (const std::string_view key : RatedKeys)
        percentage[key] = std::round(static_cast<double>(battle[key].Long()) * 1000 / RatingScale) / 1000;

    unit["base_battle_parameter"] = base;
    unit["battle_parameter"] = battle;
    unit["battle_parameter_percentage"] = percentage;
    unit["battle_parameter_up_rate"] = upRates;
    return TotalPower(battle, ArcanaPercent(call));
}

Makings MakingsOf(Call& call, const JsonValue& unit, int unitType, const JsonValue& level)
{
    Makings makings;
    makings.typed = call.player.Expand(JsonValue::Object{{"$ref", std::string(TypeDocument(unitType))}}, call.now);
    makings.unitType = unitType;
    makings.level = level.IsNumber() ? level.Long() : 1;
    const JsonValue* own = unit.Find("base_parameter");
    const JsonValue& base = own && own->IsObject() ? *own : makings.typed["base_parameter"];
    for (size_t i = 0; i < BaseKeys.size(); ++i)
        makings.base[i] = IntOr0(base, BaseKeys[i]);
    return makings;
}

const JsonValue* LessonRow(Call& call, const JsonValue& character)
{
    for (const JsonValue& row : call.Document("shared/units/lesson")["rows"].Items())
        if (row["breakthrough"] == character["breakthrough"] && row["star_level"] == character["star_level"])
            return &row;
    return nullptr;
}

/// The passive skills that the parameter rewards of her member's growth missions bring, once she has received them.
std::vector<int> MissionPassiveSkills(Call& call, const JsonValue& unitId)
{
    std::vector<int> skills;
    if (!call.player.Has("shared/initialize/units"))
        return skills;
    for (const JsonValue& record : call.Document("shared/initialize/units")["sub_unit_missions"].Items()) {
        if (!(record["is_received"] == JsonValue(true)))
            continue;
        for (const MasterRow& mission : MasterRows(call.player, "units.table", "SubUnitMission")) {
            if (MasterInt(mission, "Id") != record["sub_unit_mission_id"].Int() ||
                MasterInt(mission, "UnitId") != unitId.Int())
                continue;
            for (const MasterRow& reward : MasterRows(call.player, "units.table", "SubUnitMissionUnitParameterReward"))
                if (MasterInt(reward, "RewardGroupId") == MasterInt(mission, "RewardGroupId"))
                    skills.push_back(MasterInt(reward, "PassiveSkillId"));
        }
    }
    return skills;
}

/// The passive skills that the outfit she wears grants at the breakthrough that she has reached.
std::vector<int> OutfitPassiveSkills(Call& call, const JsonValue& character)
{
    std::vector<int> skills;
    const int breakthrough = IntOr0(character, "breakthrough");
    for (const MasterRow& row : MasterRows(call.player, "skills.table", "PassiveSkillAvatar"))
        if (MasterInt(row, "AvatarId") == IntOr0(character, "avatar_id") &&
            MasterInt(row, "Breakthrough") <= breakthrough)
            skills.push_back(MasterInt(row, "PassiveSkillId"));
    return skills;
}

/// Her passive skills raise her battle parameters as they say: those of her received growth missions and of her
/// outfit at her breakthrough. A share joins her lessons' rise of that parameter, a value is added after it, as a
/// card's is.
void RiseWithPassiveSkills(Call& call, const JsonValue& character, Makings& makings, CardRise& rise)
{
    constexpr int RaiseParameter = 1;
    std::vector<int> skills = MissionPassiveSkills(call, character["unit_id"]);
    std::ranges::copy(OutfitPassiveSkills(call, character), std::back_inserter(skills));
    for (const int skill : skills) {
        for (const MasterRow& effect : MasterRows(call.player, "skills.table", "PassiveSkillEffect")) {
            if (MasterInt(effect, "PassiveSkillId") != skill || MasterInt(effect, "LogicType") != RaiseParameter)
                continue;
            const std::string& parameter = effect.at("Param1");
            const double value = std::stod(effect.at("Param3"));
            for (const std::string& key : RaisedKeys(parameter)) {
                if (effect.at("Param2") == "ratio")
                    makings.upRates.emplace_back(key, std::llround(value * 100));
                else
                    rise.added[key] += std::llround(value);
            }
        }
    }
}

/// Counts a member as she stands in a deck of those slots, with the card that she wears there: in none, she wears none.
void CountSubUnit(Call& call, JsonValue& unit, const JsonValue* deckUnits)
{
    JsonValue& character = unit["character"];
    Makings makings = MakingsOf(call, unit, character["unit_type"].Int(), character["unit_level"]);
    if (const JsonValue* row = LessonRow(call, character))
        for (const auto& [key, rate] : LessonRates)
            makings.upRates.emplace_back(key, Hundredths((*row)["rates"][rate]));
    CardRise card = WearCard(call, character["unit_id"], deckUnits, makings);
    RiseWithPassiveSkills(call, character, makings, card);
    const int64_t total = Count(call, unit, makings, character["unit_id"], false, card);
    unit["character"]["total_battle_point"] = total;
}

const JsonValue* HeldMember(Call& call, const JsonValue& unitId)
{
    for (const JsonValue& unit : call.Document(SubUnits).Items())
        if (unit["character"]["unit_id"] == unitId)
            return &unit;
    return nullptr;
}

} // namespace

bool IsWornBy(const JsonValue& piece, const JsonValue& unitId, bool isMainUnit)
{
    return piece["unit_id"] == unitId && (piece["is_main_unit"] == JsonValue(true)) == isMainUnit;
}

void RecountSubUnit(Call& call, JsonValue& unit)
{
    CountSubUnit(call, unit, NumberedDeckUnits(call, StageDeckNumber));
    CountTrust(call, unit);
}

JsonValue MemberInDeck(Call& call, const JsonValue& unit, int deckNumber)
{
    if (deckNumber == StageDeckNumber)
        return unit;
    JsonValue member = unit;
    CountSubUnit(call, member, NumberedDeckUnits(call, deckNumber));
    return member;
}

JsonValue DefaultMembers(Call& call)
{
    JsonValue members = call.Document(SubUnits);
    for (JsonValue& member : members.Items()) {
        CountSubUnit(call, member, nullptr);
        member = call.player.Expand(member, call.now);
    }
    return members;
}

JsonValue CardWearersIn(Call& call, const JsonValue& deck)
{
    JsonValue::Array units;
    for (const JsonValue& slot : deck["player_deck_units"].Items())
        if (WornCard(call, slot["unit_id"], &deck["player_deck_units"]))
            if (const JsonValue* unit = HeldMember(call, slot["unit_id"]))
                units.push_back(call.player.Expand(MemberInDeck(call, *unit, deck["deck_number"].Int()), call.now));
    return JsonValue::Object{{"deck_number", deck["deck_number"]}, {"units", std::move(units)}};
}

namespace {

/// Her rank of trust in that character counts a power as it is now, and the most that it has reached; none where the
/// archive holds no rank of that character.
JsonValue* CountTrustPower(Call& call, const JsonValue& characterId, int64_t total)
{
    JsonValue& ranks = call.Document("api/archive/index")["player_character_ranks"];
    JsonValue* rank = ranks.FindItem("character_id", characterId);
    if (rank) {
        (*rank)["current_character_total_battle_point"] = total;
        (*rank)["max_character_total_battle_point"] =
            std::max(total, (*rank)["max_character_total_battle_point"].Long());
    }
    return rank;
}

} // namespace

void CountTrust(Call& call, const JsonValue& unit)
{
    const JsonValue& character = unit["character"];
    if (JsonValue* rank = CountTrustPower(call, character["character_id"], character["total_battle_point"].Long()))
        (*rank)["total_star_level"] = character["star_level"];
}

void CountEveryTrust(Call& call)
{
    const JsonValue& center = call.Document("shared/units/center");
    bool centreHasMember = false;
    for (const JsonValue& unit : call.Document(SubUnits).Items()) {
        CountTrust(call, unit);
        centreHasMember |= unit["character"]["character_id"] == center["character_id"];
    }
    if (!centreHasMember)
        CountTrustPower(call, center["character_id"], center["total_battle_point"].Long());
}

void KeepTrustStepsHeld(Call& call)
{
    // The step of each trust row, by its id: its member's character and its order.
    std::map<int, std::pair<int, int>> steps;
    for (const MasterRow& row : MasterRows(call.player, "members.table", "CharacterRankCondition"))
        steps[MasterInt(row, "Id")] = {MasterInt(row, "CharacterId"), MasterInt(row, "Order")};
    // The order of the step that she took last, by character.
    std::map<int, int> taken;
    for (const JsonValue& rank : call.Document("api/archive/index")["player_character_ranks"].Items())
        if (const auto step = steps.find(rank["current_condition_id"].Int()); step != steps.end())
            taken[rank["character_id"].Int()] = step->second.second;
    for (const MasterRow& reward : MasterRows(call.player, "members.table", "CharacterRankReward")) {
        const auto step = steps.find(MasterInt(reward, "ConditionId"));
        if (step == steps.end())
            continue;
        const auto [character, order] = step->second;
        if (const auto last = taken.find(character); last == taken.end() || last->second < order)
            continue;
        const auto type = ParseEnum<ItemType>(reward.at("ItemType"));
        const int id = MasterInt(reward, "ItemId");
        if ((type == ItemType::voice || type == ItemType::movie) && Holding(call, *type, id) == 0)
            ChangeHolding(call, *type, id, 1);
    }
}

namespace {

/// Counts the centre into a main unit record wearing the memorias of those slots (none: she wears none), and answers
/// her total power. She is one centre, whose power each deck counts with its own memorias.
int64_t CountCentre(Call& call, JsonValue& mainUnit, const JsonValue* memorias)
{
    const JsonValue& center = call.Document("shared/units/center");
    mainUnit["$ref"] = std::string(TypeDocument(center["unit_type"].Int()));
    Makings makings = MakingsOf(call, mainUnit, center["unit_type"].Int(), center["unit_level"]);
    for (const auto& [key, rate] : makings.typed["battle_parameter_up_rate"].Members())
        makings.upRates.emplace_back(key, Hundredths(rate));
    const CardRise rise = WearMemorias(call, memorias, makings);
    const int64_t total = Count(call, mainUnit, makings, center["unit_id"], true, rise);
    mainUnit["character"] = JsonValue::Object{{"$ref", "shared/units/center"}, {"total_battle_point", total}};
    return total;
}

/// The main unit of the stage deck, counted again with the memorias of those slots: the centre as a deck that is not
/// numbered fields her. Without a stage deck, the centre's record alone.
JsonValue StageCentreWearing(Call& call, const JsonValue* memorias)
{
    const JsonValue* lead =
        call.Document("shared/units/main_units").FindItem("deck_number", JsonValue(StageDeckNumber));
    if (!lead)
        return JsonValue::Object{{"character", call.Document("shared/units/center")}};
    JsonValue mainUnit = *lead;
    CountCentre(call, mainUnit, memorias);
    return mainUnit;
}

} // namespace

void RecountMainUnits(Call& call)
{
    JsonValue& center = call.Document("shared/units/center");
    const bool hasDecks = call.player.Has("shared/units/decks");
    for (JsonValue& mainUnit : call.Document("shared/units/main_units").Items()) {
        const int deckNumber = mainUnit["deck_number"].Int();
        const JsonValue* deck =
            hasDecks ? call.Document("shared/units/decks").FindItem("deck_number", JsonValue(deckNumber)) : nullptr;
        const int64_t total = CountCentre(call, mainUnit, deck ? &(*deck)["player_deck_memorias"] : nullptr);
        // The stage deck's is her power as the centre.
        if (deckNumber == StageDeckNumber)
            center["total_battle_point"] = total;
    }
}

namespace {

/// Her all-unit deck of that type, or none.
const JsonValue* AllUnitDeck(Call& call, AllUnitDeckType type)
{
    return call.player.Has("shared/units/all_unit_decks")
               ? call.Document("shared/units/all_unit_decks")
                     .FindItem("all_unit_deck_type", JsonValue(static_cast<int>(type)))
               : nullptr;
}

} // namespace

JsonValue CentreInAllUnitDeck(Call& call, AllUnitDeckType type)
{
    const JsonValue* deck = AllUnitDeck(call, type);
    return StageCentreWearing(call, deck ? &(*deck)["player_deck_memorias"] : nullptr);
}

JsonValue DefaultCentre(Call& call)
{
    return StageCentreWearing(call, nullptr);
}

namespace {

/// The centre's total power as that deck counts her, with its memorias.
int64_t CentrePower(Call& call, int deckNumber)
{
    const JsonValue* mainUnit = call.Document("shared/units/main_units").FindItem("deck_number", JsonValue(deckNumber));
    const JsonValue* own = mainUnit ? (*mainUnit)["character"].Find("total_battle_point") : nullptr;
    return own ? own->Long() : call.Document("shared/units/center")["total_battle_point"].Long();
}

} // namespace

void AnswerMainUnits(Call& call, JsonValue& answer, const JsonValue& before)
{
    RecountMainUnits(call);
    JsonValue::Array changed;
    for (const JsonValue& mainUnit : call.Document("shared/units/main_units").Items()) {
        const JsonValue* was = before.FindItem("deck_number", mainUnit["deck_number"]);
        if (!was || *was != mainUnit)
            changed.push_back(mainUnit);
    }
    answer["updated_main_units"] = std::move(changed);
}

void RecountWearer(Call& call, const JsonValue& unitId, bool isMainUnit)
{
    if (isMainUnit) {
        RecountMainUnits(call);
        return;
    }
    for (JsonValue& unit : call.Document(SubUnits).Items())
        if (unit["character"]["unit_id"] == unitId)
            RecountSubUnit(call, unit);
}

void AnswerWearer(Call& call, JsonValue& answer, const JsonValue& unitId, bool isMainUnit)
{
    RecountWearer(call, unitId, isMainUnit);
    if (isMainUnit) {
        answer["updated_main_units"] = call.Document("shared/units/main_units");
        return;
    }
    for (const JsonValue& unit : call.Document(SubUnits).Items())
        if (unit["character"]["unit_id"] == unitId)
            answer["updated_sub_unit"] = unit;
}

namespace {

/// Her centre, as that main unit record counts her, then each member as `standing` has her in the deck.
std::vector<OwnUnit> OwnUnitsWith(Call& call, const JsonValue& mainUnit,
                                  const std::function<JsonValue(const JsonValue&)>& standing)
{
    const JsonValue& center = call.Document("shared/units/center");
    const JsonValue* parameters = mainUnit.Find("battle_parameter");
    const JsonValue leadParameters = parameters ? *parameters : JsonValue(JsonValue::Object{});
    const JsonValue* power = mainUnit["character"].Find("total_battle_point");
    std::vector<OwnUnit> units{{.unitId = center["unit_id"].Int(),
                                .characterId = center["character_id"].Int(),
                                .avatarId = center["avatar_id"].Int(),
                                .unitType = center["unit_type"].Int(),
                                .isMain = true,
                                .power = power ? power->Long() : center["total_battle_point"].Long(),
                                .maxHp = leadParameters["max_hp"].Int(),
                                .maxSp = leadParameters["max_sp"].Int()}};
    for (const JsonValue& held : call.Document(SubUnits).Items()) {
        const JsonValue unit = standing(held);
        const JsonValue& character = unit["character"];
        units.push_back({.unitId = character["unit_id"].Int(),
                         .characterId = character["character_id"].Int(),
                         .avatarId = character["avatar_id"].Int(),
                         .unitType = character["unit_type"].Int(),
                         .power = character["total_battle_point"].Long(),
                         .breakthrough = character["breakthrough"].Int(),
                         .maxHp = unit["battle_parameter"]["max_hp"].Int(),
                         .maxSp = unit["battle_parameter"]["max_sp"].Int()});
    }
    return units;
}

} // namespace

std::vector<OwnUnit> AllOwnUnits(Call& call, int deckNumber)
{
    const JsonValue* mainUnit = call.Document("shared/units/main_units").FindItem("deck_number", JsonValue(deckNumber));
    if (!mainUnit)
        mainUnit = call.Document("shared/units/main_units").FindItem("deck_number", JsonValue(StageDeckNumber));
    return OwnUnitsWith(call, mainUnit ? *mainUnit : JsonValue(JsonValue::Object{{"character", JsonValue::Object{}}}),
                        [&](const JsonValue& held) { return MemberInDeck(call, held, deckNumber); });
}

std::vector<OwnUnit> AllOwnUnits(Call& call, AllUnitDeckType type)
{
    const JsonValue* deck = AllUnitDeck(call, type);
    const JsonValue* slots = deck ? &(*deck)["player_deck_units"] : nullptr;
    return OwnUnitsWith(call, CentreInAllUnitDeck(call, type), [&](const JsonValue& held) {
        JsonValue member = held;
        CountSubUnit(call, member, slots);
        return member;
    });
}

void RecountUnits(Call& call)
{
    RecountMainUnits(call);
    for (JsonValue& unit : call.Document(SubUnits).Items())
        RecountSubUnit(call, unit);
}

JsonValue RaisedParameters(const JsonValue& battleParameter, int64_t hpPercent, int64_t attackPercent)
{
    JsonValue raised = battleParameter;
    for (const auto& [key, percent] : {std::pair{"max_hp", hpPercent}, std::pair{"min_attack", attackPercent},
                                       std::pair{"max_attack", attackPercent}})
        if (const JsonValue* value = battleParameter.Find(key))
            raised[key] = value->Long() * (100 + percent) / 100;
    return raised;
}

int64_t PowerAddedBy(Call& call, const JsonValue& battleParameter, int64_t hpPercent, int64_t attackPercent)
{
    return PowerAddedBy(battleParameter, hpPercent, attackPercent, ArcanaPercent(call));
}

int64_t PowerAddedBy(const JsonValue& battleParameter, int64_t hpPercent, int64_t attackPercent, int64_t arcanaPercent)
{
    return TotalPower(RaisedParameters(battleParameter, hpPercent, attackPercent), arcanaPercent) -
           TotalPower(battleParameter, arcanaPercent);
}

int64_t DeckPower(Call& call, const JsonValue& deckNumber)
{
    const JsonValue* deck = call.Document("shared/units/decks").FindItem("deck_number", deckNumber);
    if (!deck)
        throw Refusal{"Orvel.Deck.DeckNotFoundError"};
    int64_t total = CentrePower(call, (*deck)["deck_number"].Int());
    for (const JsonValue& slot : (*deck)["player_deck_units"].Items()) {
        if (slot["unit_id"].Int() == 0)
            continue;
        const JsonValue* unit = HeldMember(call, slot["unit_id"]);
        if (!unit)
            throw Refusal{"Orvel.Unit.SubUnitNotExistsError"};
        total += MemberInDeck(call, *unit, (*deck)["deck_number"].Int())["character"]["total_battle_point"].Long();
    }
    return total;
}

JsonValue AssignedDeckNumber(Call& call, DeckMode mode)
{
    const int gameMode = static_cast<int>(mode);
    if (call.player.Has("shared/units/assignments"))
        if (const JsonValue* assigned =
                call.Document("shared/units/assignments").FindItem("game_mode", JsonValue(gameMode)))
            return (*assigned)["deck_number"];
    return JsonValue(StageDeckNumber);
}

namespace {

void ShowDeckPowers(Call& call)
{
    if (!call.player.Has("shared/units/decks") || !call.player.Has("shared/units/center") ||
        !call.Document("shared/units/decks").FindItem("deck_number", JsonValue(StageDeckNumber)))
        return;
    if (call.player.Has("/api/game_event/index"))
        call.Document("/api/game_event/index")["raid_deck_total_battle_point"] =
            DeckPower(call, AssignedDeckNumber(call, DeckMode::Raid));
    if (!call.player.Has("shared/pvp/decks"))
        return;
    JsonValue& arena = call.Document("shared/pvp/decks");
    arena["is_increased_deck_total_battle_point"] = DeckPower(call, AssignedDeckNumber(call, DeckMode::PvpAttack)) >
                                                        arena["attack_deck_total_battle_point"].Long() ||
                                                    DeckPower(call, AssignedDeckNumber(call, DeckMode::PvpDefense)) >
                                                        arena["defense_deck_total_battle_point"].Long();
}

} // namespace

void KeepDeckPowersCurrent(Call& call)
{
    try {
        ShowDeckPowers(call);
    } catch (const Refusal&) {
        // A deck that names a unit she has not is refused where it is asked for, not in every answer.
    }
}

void SyncArenaDeck(Call& call)
{
    const JsonValue attack = AssignedDeckNumber(call, DeckMode::PvpAttack);
    JsonValue& arena = call.Document("shared/pvp/decks");
    arena["attack_deck_total_battle_point"] = DeckPower(call, attack);
    arena["defense_deck_total_battle_point"] = DeckPower(call, AssignedDeckNumber(call, DeckMode::PvpDefense));
    arena["deck_name"] = (*call.Document("shared/units/decks").FindItem("deck_number", attack))["name"];
    arena["is_increased_deck_total_battle_point"] = false;
    arena["ranking_point_bonus"] = ExRankingPointBonusOf(call, attack);
}

int MaxStatus(Call& call, const JsonValue& piece, int growLevel)
{
    const JsonValue& catalogue = call.Document(Catalogue);
    const JsonValue* level = catalogue["levels"].FindItem("equipment_level_id", piece["equipment_level_id"]);
    if (!level)
        return IntOr0(piece, "status_max");
    for (const JsonValue& grow : catalogue["grows"].Items()) {
        const int from = grow["from_grow_level"].Int();
        const int to = grow["to_grow_level"].Int();
        if (grow["grow_group_id"] != (*level)["grow_group_id"] || growLevel < from || growLevel > to)
            continue;
        // In single precision, as the client previews it.
        const float position = to == from ? 0.0f : static_cast<float>(growLevel - from) / static_cast<float>(to - from);
        const float low = static_cast<float>(grow["min_grow_percentage"].Double());
        const float high = static_cast<float>(grow["max_grow_percentage"].Double());
        const float share = low + (high - low) * position;
        const float minStatus = static_cast<float>((*level)["min_status"].Int());
        float value = share * (static_cast<float>((*level)["max_status"].Int()) - minStatus) + minStatus;
        // By the star's percentage and then by a hundredth, as the client previews it: grouped the other way, a
        // whole product such as 150 at 120 % floors to 179.
        if (IntOr0(piece, "star_count") > 0)
            value = value * static_cast<float>(catalogue["star_status_rate"].Int()) * 0.01f;
        return static_cast<int>(std::floor(value));
    }
    return IntOr0(piece, "status_max");
}

int MinStatus(int maxStatus)
{
    return static_cast<int>(0.85f * static_cast<float>(maxStatus));
}

void SetStatus(Call& call, JsonValue& piece)
{
    const int max = MaxStatus(call, piece, IntOr0(piece, "grow_level"));
    piece["status_max"] = max;
    piece["status_min"] = MinStatus(max);
}

int EquipableUnitType(Call& call, const JsonValue& piece)
{
    constexpr int AnyUnitType = 4;
    const JsonValue* row = call.Document(Catalogue)["pieces"].FindItem("equipment_id", piece["equipment_id"]);
    return row ? (*row)["equipable_unit_type"].Int() : AnyUnitType;
}

bool IsEquipable(Call& call, const JsonValue& piece, int unitType)
{
    constexpr int AnyUnitType = 4;
    const int equipable = EquipableUnitType(call, piece);
    return equipable == AnyUnitType || equipable == unitType;
}

int EquipmentType(Call& call, const JsonValue& piece)
{
    const JsonValue* row = call.Document(Catalogue)["pieces"].FindItem("equipment_id", piece["equipment_id"]);
    return row ? (*row)["equipment_type"].Int() : 0;
}

double CardsBonusPercent(Call& call, int bonusType)
{
    double percent = 0;
    const JsonValue& kept =
        std::as_const(call.Document("shared/initialize/cards"))["sub_unit_memoria_level_up_bonuses"];
    if (kept.IsArray())
        for (const JsonValue& bonus : kept.Items())
            if (bonus["level_up_bonus_type"].Int() == bonusType)
                percent += bonus["bonus_rate"].Double() * 100;
    // The rate is kept as a fraction: a percentage of a few places, without the fraction's last bits.
    return std::round(percent * 1e6) / 1e6;
}

} // namespace Orvel::StandIn
