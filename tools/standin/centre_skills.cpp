/*
 * Builds the records of a unit type's centre skills from the "skills.table" rows and keeps them in
 * the shared documents. SkillRowsOf orders a type's rows, LevelRow finds a level's figures, and
 * SkillAt joins the two into the record that first skills, raises and restores store whole. A
 * change of type keeps the old levels, makes the new records, remaps the decks and then replaces
 * the skills document, in that order. RestoreCentreSkills later charges and gives what KeepLevels
 * wrote. Decks store bare skill ids, with 0 for an empty place, and PlacedCentreSkills joins them
 * back to the records.
 */
#include "tools/standin/centre_skills.h"

#include "tools/standin/holdings.h"
#include "tools/standin/master_rows.h"

#include "base/containers/collections.h"

#include <algorithm>

namespace Orvel::StandIn {
namespace {

using Array = JsonValue::Array;
using Object = JsonValue::Object;

constexpr std::string_view SkillsDocument = "shared/units/skills";
constexpr std::string_view RestoresDocument = "shared/units/center_skill_restores";

/// The item that a centre skill's level asks to rise, and how many of it each level asks: two at the first level,
/// four at the second, as the sample's skills have them.
constexpr int SkillLevelUpItemId = 6;
constexpr int SkillLevelUpItemsPerLevel = 2;

// Matches on ToLevel, so a skill at level 3 reads the row whose ToLevel is 3. Null means that the
// tables have no such level, which SkillAt also takes as the end of the skill's levels.
const MasterRow* LevelRow(Call& call, int skillId, int level)
{
    for (const MasterRow& row : MasterRows(call.player, "skills.table", "BattleSkillLevel"))
        if (MasterInt(row, "BattleSkillId") == skillId && MasterInt(row, "ToLevel") == level)
            return &row;
    return nullptr;
}

/// The rows of the type's skills, in their order of display.
std::vector<const MasterRow*> SkillRowsOf(Call& call, int unitType)
{
    std::vector<const MasterRow*> rows;
    for (const MasterRow& row : MasterRows(call.player, "skills.table", "MainUnitSkill"))
        if (MasterInt(row, "UnitType") == unitType)
            rows.push_back(&row);
    // The sort is not stable, so the Id settles equal display orders and the sequence is the same
    // each time. ChangeCentreType relies on it: it pairs two types' skills by their position here.
    std::ranges::sort(rows, [](const MasterRow* left, const MasterRow* right) {
        const int leftOrder = MasterInt(*left, "DefaultDisplayOrder");
        const int rightOrder = MasterInt(*right, "DefaultDisplayOrder");
        return leftOrder != rightOrder ? leftOrder < rightOrder : MasterInt(*left, "Id") < MasterInt(*right, "Id");
    });
    return rows;
}

/// One skill's record at a level, or null when the tables give that level no row.
JsonValue SkillAt(Call& call, const MasterRow& skill, int level)
{
    const int skillId = MasterInt(skill, "BattleSkillId");
    const MasterRow* at = LevelRow(call, skillId, level);
    if (!at)
        return JsonValue();
    // A missing next row marks the highest level. The next level's fields then repeat this level's
    // power and text, so the record has the same fields at any level.
    const MasterRow* next = LevelRow(call, skillId, level + 1);
    // Whether the skill is open is settled from her rank at this moment and stored with the
    // record; a later rise in rank shows once the record is built again.
    const int64_t rank = call.Document("shared/player")["rank"].Long();
    const int openRank = MasterInt(skill, "OpenPlayerRank");
    return Object{{"battle_skill_id", skillId},
                  {"is_open", openRank <= rank},
                  {"is_max_level", next == nullptr},
                  {"opened_player_rank", openRank},
                  {"skill_level", level},
                  {"sp", MasterInt(*at, "MaxSp")},
                  {"sp_of_next_level", next ? MasterInt(*next, "MaxSp") : MasterInt(*at, "MaxSp")},
                  {"need_added_level_count", level - 1},
                  {"need_item_id_left", SkillLevelUpItemId},
                  {"need_item_quantity_left", SkillLevelUpItemsPerLevel * level},
                  {"skill_effect_text", at->at("BaseSkillEffectText")},
                  {"skill_effect_text_of_next_level", (next ? next : at)->at("BaseSkillEffectText")}};
}

// Adds an empty entry for a type that has none, so callers can use its lists without a check. The
// answer refers into the document itself, and what is written through it is kept.
JsonValue& RestoreOf(Call& call, int unitType)
{
    JsonValue& restores = call.Document(RestoresDocument);
    if (JsonValue* kept = restores.FindItem("unit_type", JsonValue(unitType)))
        return *kept;
    restores.Items().push_back(
        Object{{"unit_type", unitType}, {"restore_item_info", Array{}}, {"restore_skill_info", Array{}}});
    return restores.Items().back();
}

/// Keeps the levels above the first of the skills she leaves, and what raising them again costs: the items that
/// each level above the first asked. Answers that cost.
const JsonValue& KeepLevels(Call& call, int unitType)
{
    Array levels;
    int64_t items = 0;
    for (const JsonValue& skill : call.Document(SkillsDocument).Items()) {
        const int level = skill["skill_level"].Int();
        if (level <= 1)
            continue;
        levels.push_back(Object{{"battle_skill_id", skill["battle_skill_id"]}, {"level", level}});
        // Sums the steps already taken: a skill at level 3 took 2 items from level 1 and 4 from
        // level 2, so it adds 6.
        for (int from = 1; from < level; ++from)
            items += SkillLevelUpItemsPerLevel * from;
    }
    JsonValue& kept = RestoreOf(call, unitType);
    // Both lists are replaced, not added to, so the entry tells the levels at her latest
    // departure. With no skill above level 1 both are empty, which RestoreCentreSkills reads as no
    // offer.
    kept["restore_skill_info"] = levels;
    kept["restore_item_info"] = levels.empty() ? Array{}
                                               : Array{Object{{"id", SkillLevelUpItemId},
                                                              {"quantity", items},
                                                              {"type", static_cast<int>(ItemType::consumable_item)}}};
    return kept["restore_item_info"];
}

int CentreType(Call& call)
{
    return call.Document("shared/units/center")["unit_type"].Int();
}

} // namespace

// A skill whose tables have no row for level 1 is left out, so the answer can be shorter than the
// type's rows.
Array FirstCentreSkills(Call& call, int unitType)
{
    Array skills;
    for (const MasterRow* row : SkillRowsOf(call, unitType))
        if (JsonValue skill = SkillAt(call, *row, 1); !skill.IsNull())
            skills.push_back(std::move(skill));
    return skills;
}

void PlaceOpenCentreSkills(Call& call)
{
    Array open;
    for (const JsonValue& skill : call.Document(SkillsDocument).Items())
        if (skill["is_open"].Bool())
            open.push_back(skill["battle_skill_id"]);
    for (JsonValue& deck : call.Document("shared/units/decks").Items()) {
        // Starts again for each deck, so all decks get the same skills. With three open skills, a
        // deck of four places gets those three and then 0.
        size_t next = 0;
        for (JsonValue& place : deck["player_deck_skills"].Items())
            place["battle_skill_id"] = next < open.size() ? open[next++] : JsonValue(0);
    }
}

Array ChangeCentreType(Call& call, int fromType, int toType)
{
    // Without this, choosing the same type again would put her skills back to their first level.
    if (fromType == toType)
        return {};
    // Must run before the skills document is replaced below, since KeepLevels reads the levels
    // from it.
    Array spent = KeepLevels(call, fromType).Items();
    const std::vector<const MasterRow*> before = SkillRowsOf(call, fromType);
    const std::vector<const MasterRow*> after = SkillRowsOf(call, toType);
    Array skills = FirstCentreSkills(call, toType);
    const auto isOpen = [&](int skillId) {
        for (const JsonValue& skill : skills)
            if (skill["battle_skill_id"].Int() == skillId)
                return skill["is_open"].Bool();
        return false;
    };
    // A place keeps its order's skill in the new type, if she has it open; the places that lose theirs come last.
    for (JsonValue& deck : call.Document("shared/units/decks").Items()) {
        // The new ids are gathered before the places are written, which closes the gaps: places
        // that map to 21, nothing and 23 become 21, 23 and 0.
        std::vector<int> ids;
        for (const JsonValue& place : deck["player_deck_skills"].Items()) {
            int id = 0;
            // Pairs by position: the old type's second skill gives the new type's second. Stopping
            // at the shorter list leaves a skill without a counterpart at 0, as a closed one is.
            for (size_t order = 0; order < before.size() && order < after.size(); ++order)
                if (MasterInt(*before[order], "BattleSkillId") == place["battle_skill_id"].Int() &&
                    isOpen(MasterInt(*after[order], "BattleSkillId")))
                    id = MasterInt(*after[order], "BattleSkillId");
            if (id != 0)
                ids.push_back(id);
        }
        size_t next = 0;
        for (JsonValue& place : deck["player_deck_skills"].Items())
            place["battle_skill_id"] = next < ids.size() ? ids[next++] : 0;
    }
    // Comes last, because isOpen reads these records until the decks are done. The centre's own
    // document is not written here, and CentreType goes by the type that it names.
    call.Document(SkillsDocument) = std::move(skills);
    return spent;
}

// Goes by the type that the centre's document names at the time of the call. Asking about a type
// without an entry adds an empty one, through RestoreOf.
JsonValue CentreSkillRestore(Call& call)
{
    const JsonValue& kept = RestoreOf(call, CentreType(call));
    return Object{{"restore_item_info", kept["restore_item_info"]}, {"restore_skill_info", kept["restore_skill_info"]}};
}

Array RestoreCentreSkills(Call& call)
{
    JsonValue& kept = RestoreOf(call, CentreType(call));
    if (kept["restore_skill_info"].Items().empty())
        return {};
    Array updatedItems;
    // The costs are kept as positive quantities, so the sign is turned to take them from her
    // holdings.
    for (const JsonValue& item : kept["restore_item_info"].Items())
        updatedItems.push_back(
            ChangeHolding(call, static_cast<ItemType>(item["type"].Int()), item["id"].Int(), -item["quantity"].Long()));
    const std::vector<const MasterRow*> rows = SkillRowsOf(call, CentreType(call));
    for (JsonValue& skill : call.Document(SkillsDocument).Items()) {
        // The kept level replaces the present one rather than adding to it, and the whole record
        // is rebuilt so that power, texts and next cost agree. A level without a row leaves the
        // skill as it stands.
        for (const JsonValue& restored : kept["restore_skill_info"].Items()) {
            if (!(restored["battle_skill_id"] == skill["battle_skill_id"]))
                continue;
            for (const MasterRow* row : rows)
                if (MasterInt(*row, "BattleSkillId") == skill["battle_skill_id"].Int())
                    if (JsonValue raised = SkillAt(call, *row, restored["level"].Int()); !raised.IsNull())
                        skill = std::move(raised);
        }
    }
    // Emptying the lists ends the offer: a second call finds no levels and takes nothing.
    kept["restore_skill_info"] = Array{};
    kept["restore_item_info"] = Array{};
    return updatedItems;
}

// Searches the rows of the centre's present type alone, so a skill of another type answers false.
// No items are taken here.
bool RaiseCentreSkill(Call& call, JsonValue& skill)
{
    for (const MasterRow* row : SkillRowsOf(call, CentreType(call)))
        if (MasterInt(*row, "BattleSkillId") == skill["battle_skill_id"].Int())
            if (JsonValue raised = SkillAt(call, *row, skill["skill_level"].Int() + 1); !raised.IsNull()) {
                skill = std::move(raised);
                return true;
            }
    return false;
}

int CountAddedSkillLevels(Call& call)
{
    int added = 0;
    // Levels 3, 1 and 2 count as 2 + 0 + 1 = 3. The floor at 0 keeps a level below 1 from lowering
    // the sum.
    for (const JsonValue& skill : call.Document(SkillsDocument).Items())
        added += std::max(skill["skill_level"].Int() - 1, 0);
    JsonValue& units = call.Document("shared/initialize/units");
    units["added_skill_level_count"] = added;
    units["main_unit_type_skill_level"] = added;
    return added;
}

// An empty place, or one whose skill is not among her records, adds nothing, so positions in the
// answer need not match the deck's places.
Array PlacedCentreSkills(Call& call, const JsonValue& deck)
{
    Array placed;
    const JsonValue& skills = call.Document(SkillsDocument);
    for (const JsonValue& place : deck["player_deck_skills"].Items()) {
        for (const JsonValue& skill : skills.Items())
            if (place["battle_skill_id"].Int() != 0 && skill["battle_skill_id"] == place["battle_skill_id"])
                placed.push_back(skill);
    }
    return placed;
}

Array FieldedCentreSkills(Call& call, const JsonValue& deck)
{
    return Select(PlacedCentreSkills(call, deck), [](const JsonValue& skill) {
        return JsonValue(Object{
            {"battle_skill_id", skill["battle_skill_id"]}, {"skill_level", skill["skill_level"]}, {"sp", skill["sp"]}});
    });
}

} // namespace Orvel::StandIn
