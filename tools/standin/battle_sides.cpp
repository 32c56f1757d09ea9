#include "tools/standin/battle_log.h"
#include "tools/standin/centre_skills.h"
#include "tools/standin/master_rows.h"
#include "tools/standin/unit_parameters.h"

#include "base/containers/collections.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace Orvel::StandIn {
namespace {

using Array = JsonValue::Array;
using Object = JsonValue::Object;

constexpr int MemberCount = 12;
constexpr size_t ForwardCount = 5;
constexpr int TrustEntityId = 24;
/// The SP of a skill that the level table does not list.
constexpr int UnlistedSkillSp = 30;

enum UnitKind { MainUnit = 1, SubUnit, NpcUnit };

struct Owner {
    std::string id;
    std::string name;
};

/// A skill as a unit fights with it: at the level of its first row of the level table, which a member's skill never
/// rises above, and with the SP of that row, as her skills page shows it; where the table lists it not, or no master
/// data stands beside the answers, at level 1 for `UnlistedSkillSp`.
JsonValue ListedSkill(const std::filesystem::path& answersDirectory, int skillId)
{
    if (!answersDirectory.empty())
        for (const MasterRow& level : MasterRows(answersDirectory, "skills.table", "BattleSkillLevel"))
            if (MasterInt(level, "BattleSkillId") == skillId)
                return Object{{"battle_skill_id", skillId},
                              {"skill_level", MasterInt(level, "ToLevel")},
                              {"sp", MasterInt(level, "MaxSp")}};
    return Object{{"battle_skill_id", skillId}, {"skill_level", 1}, {"sp", UnlistedSkillSp}};
}

/// `member` counts from 1, and decides her skills, each as the level table of the master data beside the answers lists
/// it. A member of whom nothing tells the breakthrough, as a rival's who has no record, fights at the first with both
/// of hers; one whose records tell it, with those that it opens (`OpenSkills`).
JsonValue Unit(const std::filesystem::path& answersDirectory, UnitKind kind, int unitId, int avatarId, int member,
               int level, const Owner& owner)
{
    Array skills;
    for (const int id : kind == MainUnit ? std::array{100, 101} : std::array{111 + member, 124 + (member - 1) % 3})
        skills.push_back(ListedSkill(answersDirectory, id));
    const int hp = 1800 + 260 * level + 70 * member + (kind == MainUnit ? 900 : 0);
    return Object{{"unit_type", int{kind}},
                  {"unit_id", unitId},
                  {"avatar_id", avatarId},
                  {"is_main_unit", kind == MainUnit},
                  {"unit_level", level},
                  {"breakthrough_count", kind == SubUnit ? 1 : 0},
                  // Each card of the sample game has a costume of its own, numbered as the card is in its thousand.
                  {"costume_id", avatarId % 1000},
                  {"hair_id", member},
                  {"max_hp", hp},
                  {"hp_at_start", hp},
                  {"max_sp", UnitMaxSp},
                  {"sp_at_start", UnitMaxSp},
                  {"total_battle_point", hp * 2},
                  {"battle_skills", skills},
                  {"owner_id", owner.id},
                  {"owner_name", owner.name}};
}

/// A member enters at her breakthrough, with the skills that it opens (`OpenedSkills`). A record that tells no
/// breakthrough is at none, as her page reads it.
void OpenSkills(const Player& player, JsonValue& unit, const JsonValue& breakthroughCount)
{
    const int breakthrough = breakthroughCount.IsNumber() ? breakthroughCount.Int() : 0;
    unit["breakthrough_count"] = breakthrough;
    unit["battle_skills"] = OpenedSkills(player, unit["avatar_id"].Int(), breakthrough);
}

/// One of her own units as she enters: with the power and the health that her unit's record tells.
JsonValue OwnedUnit(Call& call, const JsonValue& record, UnitKind kind, const Owner& owner)
{
    const JsonValue expanded = call.player.Expand(record, call.now);
    const JsonValue& character = expanded["character"];
    JsonValue unit = Unit(call.player.Directory(), kind, character["unit_id"].Int(), character["avatar_id"].Int(),
                          character["character_id"].Int(), character["unit_level"].Int(), owner);
    for (const char* key : {"costume_id", "hair_id", "total_battle_point"})
        if (const JsonValue* value = character.Find(key))
            unit[key] = *value;
    if (kind == SubUnit)
        OpenSkills(call.player, unit, character["breakthrough"]);
    if (const int64_t hp = expanded["battle_parameter"]["max_hp"].Long(); hp > 0) {
        unit["max_hp"] = hp;
        unit["hp_at_start"] = hp;
    }
    return unit;
}

/// The tables that tell a computer opponent's skills, by the battle's mode: produce's stages and lessons list them by
/// the opponent, in the order in which she uses them; the events' quests by her skill group, in its positions.
enum class NpcTable { produce, raid };

/// The skills of that computer opponent, as the table of her battle's mode lists them, in its order, each at its
/// first level row: none where it lists none.
Array NpcSkills(const std::filesystem::path& answersDirectory, NpcTable table, int npcId)
{
    std::vector<std::pair<int, int>> listed; // order, skill
    if (table == NpcTable::produce) {
        for (const MasterRow& row : MasterRows(answersDirectory, "skills.table", "NpcUnitSkill"))
            if (MasterInt(row, "NpcId") == npcId)
                listed.emplace_back(MasterInt(row, "ExecuteOrder"), MasterInt(row, "BattleSkillId"));
    } else {
        for (const MasterRow& npc : MasterRows(answersDirectory, "event_raids.table", "RaidNpc"))
            if (MasterInt(npc, "Id") == npcId)
                for (const MasterRow& row : MasterRows(answersDirectory, "event_raids.table", "RaidNpcSkill"))
                    if (MasterInt(row, "NpcSkillGroupId") == MasterInt(npc, "NpcSkillGroupId"))
                        listed.emplace_back(MasterInt(row, "Position"), MasterInt(row, "BattleSkillId"));
    }
    std::ranges::sort(listed);
    return Select(listed, [&](const std::pair<int, int>& each) { return ListedSkill(answersDirectory, each.second); });
}

/// The row of a card, a main unit's or a member's, by its avatar id.
const MasterRow& AvatarRow(const std::filesystem::path& answersDirectory, int avatarId)
{
    for (const char* table : {"MainUnitAvatar", "SubUnitAvatar"})
        for (const MasterRow& row : MasterRows(answersDirectory, "units.table", table))
            if (MasterInt(row, "Id") == avatarId)
                return row;
    throw std::runtime_error(fmt::format("no card {}", avatarId));
}

/// A computer opponent of the table of the battle's mode, with the skills that the table gives her, in the look that
/// her row names: its picture's card, in that card's own costume and hair, as the client's thumbnails and stage take
/// her. Her health follows from her id.
JsonValue NpcUnitOf(const std::filesystem::path& answersDirectory, NpcTable table, int npcId, int level)
{
    const auto [file, npcs] = table == NpcTable::produce ? std::pair{"produce.table", "ProduceNpc"}
                                                         : std::pair{"event_raids.table", "RaidNpc"};
    const std::vector<MasterRow>& rows = MasterRows(answersDirectory, file, npcs);
    const auto npc = std::ranges::find_if(rows, [&](const MasterRow& row) { return MasterInt(row, "Id") == npcId; });
    if (npc == rows.end())
        throw std::runtime_error(fmt::format("no row {} in {}", npcId, npcs));
    const MasterRow& look = AvatarRow(answersDirectory, MasterInt(*npc, "ThumbnailId"));
    const int member = (npcId + 3) % MemberCount + 1;
    JsonValue unit = Unit(answersDirectory, NpcUnit, npcId, MasterInt(look, "Id"), member, level, {});
    unit["costume_id"] = MasterInt(look, "DefaultCostumeId");
    unit["hair_id"] = MasterInt(look, "DefaultHairId");
    unit["battle_skills"] = NpcSkills(answersDirectory, table, npcId);
    return unit;
}

BattleSide LineUp(const Array& units, size_t forwardCount, int rank, std::string deckName)
{
    const auto count = static_cast<int64_t>(forwardCount);
    return {Take(units, count), Skip(units, count), rank, std::move(deckName)};
}

} // namespace

Array OpenedSkills(const Player& player, int avatarId, int breakthrough)
{
    std::vector<const MasterRow*> opened;
    for (const MasterRow& row : MasterRows(player, "skills.table", "SubUnitSkill"))
        if (MasterInt(row, "SubUnitAvatarId") == avatarId && MasterInt(row, "BreakthroughCount") <= breakthrough)
            opened.push_back(&row);
    Array skills;
    for (const MasterRow* row :
         OrderBy(opened, [](const MasterRow* row) { return MasterInt(*row, "BreakthroughCount"); }))
        skills.push_back(ListedSkill(player.Directory(), MasterInt(*row, "BattleSkillId")));
    return skills;
}

BattleSide PlayerSide(Call& call, bool isAcrossWorlds)
{
    return PlayerSide(call, call.Document("shared/units/decks").At(0)["deck_number"], isAcrossWorlds);
}

BattleSide PlayerSide(Call& call, const JsonValue& deckNumber, bool isAcrossWorlds)
{
    const JsonValue player = call.Document("shared/player");
    const JsonValue* chosen = call.Document("shared/units/decks").FindItem("deck_number", deckNumber);
    const JsonValue deck = chosen ? *chosen : call.Document("shared/units/decks").At(0);
    const std::string world = isAcrossWorlds ? "#" + std::to_string(player["world_id"].Int()) : "";
    const Owner owner{player["player_id"].String() + world, player["name"].String()};

    const JsonValue* mainUnit = call.Document("shared/units/main_units").FindItem("deck_number", deck["deck_number"]);
    Array units{mainUnit
                    ? OwnedUnit(call, *mainUnit, MainUnit, owner)
                    : OwnedUnit(call, Object{{"character", call.Document("shared/units/center")}}, MainUnit, owner)};
    // Her centre fights with the skills that the deck places, at her levels, and with none where it places none.
    units[0]["battle_skills"] = FieldedCentreSkills(call, deck);
    units[0]["state_entities"] = Array{Object{{"state_entity_id", TrustEntityId}, {"is_infinite", true}, {"uuid", 1}}};
    units[0]["effective_memoria_skills"] = Array{Object{{"type", 1}, {"memoria_skill_id", 1}, {"value", 3001}}};
    for (const JsonValue& place : deck["player_deck_units"].Items()) {
        for (const JsonValue& sub : std::as_const(call.Document("shared/units/sub_units")).Items()) {
            if (sub["character"]["unit_id"] == place["unit_id"])
                units.push_back(OwnedUnit(call, sub, SubUnit, owner));
        }
    }
    return LineUp(units, ForwardCount, player["rank"].Int(), deck["name"].String());
}

BattleSide EventDeckSide(Call& call)
{
    return PlayerSide(call, AssignedDeckNumber(call, DeckMode::Raid));
}

BattleSide EventUnitSide(Call& call, const std::vector<JsonValue>& units, const Array& centreSkills,
                         size_t forwardCount, std::string deckName)
{
    const JsonValue player = call.Document("shared/player");
    const Owner owner{player["player_id"].String(), player["name"].String()};
    const JsonValue members = call.Document("shared/units/sub_units");
    const Array fielded = Select(units, [&](const JsonValue& each) {
        const bool isMain = each["is_main_unit"].IsBool() && each["is_main_unit"].Bool();
        const int avatarId = each["avatar_id"].Int();
        JsonValue unit = Unit(call.player.Directory(), isMain ? MainUnit : SubUnit, each["unit_id"].Int(), avatarId,
                              avatarId / 10 % 100, player["rank"].Int(), owner);
        // Her own unit wears her look and her level.
        const JsonValue* character = nullptr;
        if (isMain)
            character = &call.Document("shared/units/center");
        for (const JsonValue& member : members.Items())
            if (!isMain && member["character"]["unit_id"] == each["unit_id"])
                character = &member["character"];
        if (character)
            for (const char* key : {"costume_id", "hair_id", "unit_level"})
                unit[key] = (*character)[key];
        unit["max_hp"] = each["max_hp"];
        unit["hp_at_start"] = each["hp"];
        unit["max_sp"] = each["max_sp"];
        unit["sp_at_start"] = each["sp"];
        unit["total_battle_point"] = each["total_battle_point"];
        if (isMain)
            unit["battle_skills"] = centreSkills;
        else
            OpenSkills(call.player, unit, each["breakthrough"]);
        return unit;
    });
    return LineUp(fielded, forwardCount, player["rank"].Int(), std::move(deckName));
}

int FavouriteMember(int profileIconId)
{
    for (const int first : {1, 101})
        if (profileIconId >= first && profileIconId < first + MemberCount)
            return profileIconId - first + 1;
    return 0;
}

BattleSide RivalSide(const std::filesystem::path& answersDirectory, const std::string& ownerId,
                     const std::string& ownerName, int playerRank, int favouriteMember)
{
    const Owner owner{ownerId, ownerName};
    const int first = favouriteMember >= 1 && favouriteMember <= MemberCount
                          ? favouriteMember - 1
                          : Sum(std::string_view(ownerId).substr(0, ownerId.find('#')),
                                [](unsigned char letter) { return int{letter}; });
    Array units;
    for (int place = 0; place <= int{ForwardCount}; ++place) {
        const int member = (first + place) % MemberCount + 1;
        units.push_back(
            place == 0 ? Unit(answersDirectory, MainUnit, 100 + member, 1002 + 10 * member, member, playerRank, owner)
                       : Unit(answersDirectory, SubUnit, 200 + member, 2001 + 10 * member + place % 2, member,
                              playerRank, owner));
    }
    return LineUp(units, ForwardCount, playerRank, ownerName);
}

BattleSide RivalSide(Call& call, const std::string& ownerId, const std::string& ownerName, int playerRank,
                     int favouriteMember)
{
    BattleSide side = RivalSide(call.player.Directory(), ownerId, ownerName, playerRank, favouriteMember);
    // The sample's people hold their members as the sample's records have them, as their deck's details show them.
    Player sample(call.player.Directory());
    const JsonValue records = sample.Expand(sample.Document("shared/units/sub_units", call.now), call.now);
    for (Array* line : {&side.forward, &side.reserve})
        for (JsonValue& unit : *line) {
            if (unit["is_main_unit"].Bool())
                continue;
            const JsonValue* record = nullptr;
            for (const JsonValue& each : records.Items())
                if (each["character"]["unit_id"] == unit["unit_id"])
                    record = &each;
            OpenSkills(call.player, unit, record ? (*record)["character"]["breakthrough"] : JsonValue());
        }
    return side;
}

BattleSide TeamSide(const std::filesystem::path& answersDirectory, int teamId, const std::string& ownerName,
                    int playerRank, const std::vector<TeamMember>& members)
{
    const Owner owner{std::to_string(teamId), ownerName};
    const Array units = Select(members, [&](const TeamMember& member) {
        // The sample's avatars are numbered from their unit: 10n1 and 10n2 for main unit 100 + n, 20n1 for member 200 +
        // n.
        const int number = member.avatarId % 1000 / 10;
        JsonValue unit = Unit(answersDirectory, member.isMain ? MainUnit : SubUnit,
                              member.unitId != 0 ? member.unitId : member.avatarId / 1000 * 100 + number,
                              member.avatarId, (number + MemberCount - 1) % MemberCount + 1, playerRank, owner);
        // A member whose record the war was told of fights at her breakthrough, with the skills that it opens.
        if (member.skills.IsArray()) {
            unit["breakthrough_count"] = member.breakthrough;
            unit["battle_skills"] = member.skills;
        }
        unit["total_battle_point"] = member.power;
        unit["max_hp"] = member.maxHp;
        unit["hp_at_start"] = member.hp;
        unit["sp_at_start"] = std::clamp(member.sp, 0, UnitMaxSp);
        return unit;
    });
    return LineUp(units, units.size(), playerRank, ownerName);
}

JsonValue ShownDeck(const BattleSide& side)
{
    Array units;
    for (const Array* line : {&side.forward, &side.reserve})
        for (const JsonValue& unit : *line)
            units.push_back(Object{{"unit_id", unit["unit_id"]},
                                   {"avatar_id", unit["avatar_id"]},
                                   {"is_main_unit", unit["is_main_unit"]},
                                   {"position", static_cast<int>(units.size()) + 1}});
    return Object{{"memorias", Array{}}, {"units", std::move(units)}};
}

JsonValue RivalDeck(const JsonValue& person)
{
    // A deck as it is shown tells no skills, so no master data is read for them.
    return ShownDeck(RivalSide({}, person["player_id"].String(), person["player_name"].String(),
                               person["player_rank"].Int(), FavouriteMember(person["profile_icon_id"].Int())));
}

namespace {

/// The centre's skills that a deck's details show open (`main_unit_battle_skills`), each at the level and the cost that
/// they tell, or at its first level row where they tell none.
Array ShownCentreSkills(const std::filesystem::path& answersDirectory, const JsonValue& shown)
{
    Array skills;
    for (const JsonValue& skill : shown.Items()) {
        if (!skill["is_open"].IsBool() || !skill["is_open"].Bool())
            continue;
        JsonValue fielded = ListedSkill(answersDirectory, skill["battle_skill_id"].Int());
        for (const char* key : {"skill_level", "sp"})
            if (skill[key].IsNumber())
                fielded[key] = skill[key];
        skills.push_back(std::move(fielded));
    }
    return skills;
}

} // namespace

BattleSide DeckInfoSide(Call& call, const JsonValue& deckInfo, const JsonValue& states, std::string deckName)
{
    const Owner owner{"", deckName};
    std::vector<std::pair<JsonValue, UnitKind>> records;
    const JsonValue& main = deckInfo["main_unit"]["unit"];
    if (main.IsObject())
        records.emplace_back(main, MainUnit);
    for (const JsonValue& sub : deckInfo["sub_units"].Items())
        records.emplace_back(sub["unit"], SubUnit);
    Array units;
    for (const auto& [record, kind] : records) {
        JsonValue unit = OwnedUnit(call, record, kind, owner);
        // The centre leads with the skills that the deck's details show her with.
        if (kind == MainUnit)
            unit["battle_skills"] = ShownCentreSkills(call.player.Directory(), deckInfo["main_unit_battle_skills"]);
        if (const int64_t sp = call.player.Expand(record, call.now)["battle_parameter"]["max_sp"].Long(); sp > 0)
            unit["max_sp"] = sp;
        if (const JsonValue* state = states.FindItem("unit_id", unit["unit_id"])) {
            unit["hp_at_start"] = std::min((*state)["hp"].Long(), unit["max_hp"].Long());
            unit["sp_at_start"] = std::min((*state)["sp"].Long(), unit["max_sp"].Long());
        }
        units.push_back(std::move(unit));
    }
    const int rank = main.IsObject() ? main["character"]["unit_level"].Int() : 0;
    return LineUp(units, units.size(), rank, std::move(deckName));
}

BattleSide NpcSide(const std::filesystem::path& answersDirectory, const std::vector<int>& npcIds, int level,
                   size_t forwardCount)
{
    const Array units =
        Select(npcIds, [&](int id) { return NpcUnitOf(answersDirectory, NpcTable::produce, id, level); });
    return LineUp(units, forwardCount, level, "");
}

namespace {

const MasterRow& RowOf(const Player& player, std::string_view file, std::string_view table, int id)
{
    for (const MasterRow& row : MasterRows(player, file, table))
        if (MasterInt(row, "Id") == id)
            return row;
    throw std::runtime_error(fmt::format("no row {} in {}", id, table));
}

/// The share by which the player's raid level raises an NPC of the group: in single precision and whole hundredths,
/// as the client's details take it.
float NpcLevelFactor(Call& call, int correctionGroupId)
{
    const int raidLevel = call.Document("/api/game_event/index")["regular_raid_level"].Int();
    for (const MasterRow& row : MasterRows(call.player, "event_raids.table", "RaidNpcLevelCorrection"))
        if (MasterInt(row, "QuestLevelCorrectionGroupId") == correctionGroupId && MasterInt(row, "Level") == raidLevel)
            return std::trunc(std::stof(row.at("NpcLevel")) * 100.0f) / 100.0f;
    return 1;
}

} // namespace

BattleSide QuestNpcSide(Call& call, ClearTable quests, int questId)
{
    const MasterRow& quest =
        quests == ClearTable::towerStages ? RowOf(call.player, "event_solo.table", "TowerStage", questId)
        : quests == ClearTable::areaQuests
            ? RowOf(call.player, "event_solo.table", "AreaEventQuest", questId)
            : RowOf(call.player, "event_raids.table", "RaidQuestSetting",
                    MasterInt(RowOf(call.player, "event_raids.table", "RaidQuest", questId), "QuestSettingId"));
    std::vector<const MasterRow*> places;
    for (const MasterRow& row : MasterRows(call.player, "event_raids.table", "RaidNpcUnit"))
        if (MasterInt(row, "NpcDeckId") == MasterInt(quest, "NpcDeckId"))
            places.push_back(&row);
    std::ranges::sort(places, {}, [](const MasterRow* row) { return MasterInt(*row, "Order"); });
    const float factor = NpcLevelFactor(call, MasterInt(quest, "NpcLevelCorrectionGroupId"));
    Array units;
    int rank = 0;
    for (const MasterRow* place : places) {
        const int id = MasterInt(*place, "NpcId");
        const float level =
            static_cast<float>(MasterInt(RowOf(call.player, "event_raids.table", "RaidNpc", id), "Level"));
        const int corrected = static_cast<int>(std::trunc(level * factor));
        units.push_back(NpcUnitOf(call.player.Directory(), NpcTable::raid, id, corrected));
        rank = std::max(rank, corrected);
    }
    return LineUp(units, 3, rank, "");
}

} // namespace Orvel::StandIn
