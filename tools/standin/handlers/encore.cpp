#include "masterdata/events/raid_type.h"
#include "tools/standin/battle_log.h"
#include "tools/standin/centre_skills.h"
#include "tools/standin/clear_rewards.h"
#include "tools/standin/event_histories.h"
#include "tools/standin/holdings.h"
#include "tools/standin/master_rows.h"
#include "tools/standin/memoria_skills.h"
#include "tools/standin/player_rank.h"
#include "tools/standin/unit_parameters.h"

#include <algorithm>

namespace Orvel::StandIn {
namespace {

constexpr std::string_view Run = "/api/game_event/encore_event/";
constexpr std::string_view Units = "/api/game_event/encore_event/unit_list";
/// The roster that the unit list is made from: each unit's uuid and what the run has left it.
constexpr std::string_view RosterDocument = "shared/events/encore_roster";
/// The all-unit deck that holds the sub-unit memorias of the encore's units.
constexpr int EncoreDeckType = static_cast<int>(AllUnitDeckType::EncoreEvent);
constexpr std::string_view EnemyDetail = "/api/game_event/encore_event/enemy_detail";
constexpr std::string_view History = "/api/game_event/encore_event/history/list";
/// What lost battles have left of each floor's rival, by quest id. A new run forgets it.
constexpr std::string_view Rivals = "shared/events/encore_rivals";
/// Each floor's level, health and the powers of the members that it fields.
constexpr std::string_view Floors = "shared/events/encore_floors";
/// The notes of what each floor's battle was fought with, by the id of its history, which its replay plays again.
constexpr std::string_view Replays = "encore_replays";

/// The game mode of the event's battles, whose set list the client plays them to.
constexpr int EventBattleGameMode = 7;

/// The song that an event battle plays to: the first of her set list for the event's battles, else the events' own.
int SetListSong(Call& call)
{
    const JsonValue* first = nullptr;
    for (const JsonValue& entry : call.Document("shared/set_lists").Items())
        if (entry["game_mode"].Int() == EventBattleGameMode &&
            (!first || entry["set_list_number"].Int() < (*first)["set_list_number"].Int()))
            first = &entry;
    return first && (*first)["music_id"].Int() != 0 ? (*first)["music_id"].Int() : EventSongId;
}

/// A floor's rival as she first meets it: the events' rival deck, of which each floor fields its centre and as many
/// of its members as the floor's powers list, each with that power, the floor's level and its health; a floor that
/// the sample does not list meets the deck as it stands.
JsonValue FreshRival(Call& call, int questId)
{
    JsonValue rival = call.player.Expand(call.Document(EnemyDetail), call.now);
    const JsonValue& floors = call.Document(Floors);
    const JsonValue* floor = floors.IsObject() ? floors.Find(std::to_string(questId)) : nullptr;
    if (!floor)
        return rival;
    JsonValue& deck = rival["enemy_deck_info"];
    const JsonValue::Array& powers = (*floor)["powers"].Items();
    JsonValue::Array& subs = deck["sub_units"].Items();
    if (!powers.empty() && subs.size() > powers.size() - 1)
        subs.erase(subs.begin() + static_cast<std::ptrdiff_t>(powers.size() - 1), subs.end());
    std::vector<JsonValue*> members{&deck["main_unit"]["unit"]["character"]};
    for (JsonValue& sub : subs)
        members.push_back(&sub["unit"]["character"]);
    JsonValue::Array states;
    for (size_t i = 0; i < members.size() && i < powers.size(); ++i) {
        JsonValue& member = *members[i];
        member["total_battle_point"] = powers[i];
        member["unit_level"] = (*floor)["unit_level"];
        states.push_back(JsonValue::Object{
            {"unit_id", member["unit_id"]}, {"is_main_unit", i == 0}, {"hp", (*floor)["hp"]}, {"sp", 50}});
    }
    rival["enemy_states"] = std::move(states);
    return rival;
}

/// A floor's rival, as the lost battles of this run on that floor have left its units.
JsonValue FloorRival(Call& call, int questId)
{
    JsonValue rival = FreshRival(call, questId);
    if (const JsonValue* left = call.Document(Rivals).Find(std::to_string(questId)))
        rival["enemy_states"] = *left;
    return rival;
}

JsonValue RivalDetail(Call& call)
{
    return FloorRival(call, call.body["quest_id"].Int());
}

/// A lost battle leaves the floor's rival as its log left her units, each standing with 1 HP at least.
void KeepRivalAsLeft(Call& call, int questId, const JsonValue& entered, const std::vector<FighterLeft>& left)
{
    JsonValue states = entered;
    for (size_t i = 0; i < states.Items().size() && i < left.size(); ++i) {
        states.Items()[i]["hp"] = std::max(1, left[i].hp);
        states.Items()[i]["sp"] = left[i].sp;
    }
    call.Document(Rivals)[std::to_string(questId)] = std::move(states);
}

/// The skill points that each unit brings to a new run.
constexpr int StartSp = 60;

/// The deck whose centre skills her centre leads the run with: her encore deck, or her stage deck where she has none.
const JsonValue& CentreSkillDeck(Call& call)
{
    const JsonValue* deck =
        call.Document("shared/units/all_unit_decks").FindItem("all_unit_deck_type", JsonValue(EncoreDeckType));
    return deck ? *deck : call.Document("shared/units/decks").At(0);
}

/// The run's roster: every unit that she has, with its figures as her state gives them now, and with the health and
/// skill points that the run has left it. An entry keeps its uuid while she has its unit; one new to her comes with
/// the next uuid, at full health. The centre skills and their level are hers too, and the memorias that her centre
/// fights with those of her encore deck.
JsonValue& Roster(Call& call)
{
    JsonValue& list = call.Document(RosterDocument);
    const JsonValue kept = list["units"];
    int nextUuid = 1;
    for (const JsonValue& entry : kept.Items())
        nextUuid = std::max(nextUuid, entry["uuid"].Int() + 1);
    const JsonValue* deck =
        call.Document("shared/units/all_unit_decks").FindItem("all_unit_deck_type", JsonValue(EncoreDeckType));
    JsonValue::Array units;
    for (const OwnUnit& own : AllOwnUnits(call, AllUnitDeckType::EncoreEvent)) {
        const JsonValue* entry = kept.FindItem("unit_id", JsonValue(own.unitId));
        JsonValue unit = entry ? *entry : JsonValue(JsonValue::Object{{"uuid", nextUuid++}, {"unit_id", own.unitId}});
        unit["avatar_id"] = own.avatarId;
        unit["is_main_unit"] = own.isMain;
        unit["breakthrough"] = own.breakthrough;
        unit["total_battle_point"] = own.power;
        unit["max_hp"] = own.maxHp;
        unit["max_sp"] = own.maxSp;
        unit["hp"] = std::min(own.maxHp, unit.Find("hp") ? unit["hp"].Int() : own.maxHp);
        unit["sp"] = std::min(own.maxSp, unit.Find("sp") ? unit["sp"].Int() : StartSp);
        const JsonValue* placed =
            deck && !own.isMain ? (*deck)["player_deck_units"].FindItem("unit_id", JsonValue(own.unitId)) : nullptr;
        unit["sub_unit_memoria_id"] = placed ? (*placed)["sub_unit_memoria_id"].Int() : 0;
        units.push_back(std::move(unit));
    }
    list["units"] = std::move(units);
    // Her centre leads with the skills that her deck places, at her levels, as the run's battles field her.
    list["main_unit_battle_skills"] = PlacedCentreSkills(call, CentreSkillDeck(call));
    list["main_unit_type_skill_level"] = CountAddedSkillLevels(call);
    // The memorias that her centre fights with are those of her encore deck, as its power counts them; the member
    // cards are all those that she has opened, for the cards that her units wear. One held only as pieces has no
    // level yet.
    JsonValue::Array worn;
    if (deck)
        for (const JsonValue& slot : (*deck)["player_deck_memorias"].Items())
            if (const JsonValue* card = call.Document("shared/cards/memorias").FindItem("id", slot["memoria_id"]))
                if ((*card)["level"].Int() > 0)
                    worn.push_back(*card);
    list["memorias"] = std::move(worn);
    JsonValue::Array opened;
    for (const JsonValue& card : call.Document("shared/cards/sub_unit_memorias").Items())
        if (card["level"].Int() > 0)
            opened.push_back(card);
    list["sub_unit_memorias"] = std::move(opened);
    return list;
}

JsonValue UnitList(Call& call)
{
    return call.player.Expand(Roster(call), call.now);
}

/// The game-mode groups of the memoria skills that act in the encore that the call names.
std::vector<int> EncoreModeGroups(Call& call)
{
    return EventModeGroups(call.player, static_cast<int>(RaidType::encore_event), call.body["encore_event_id"].Int());
}

/// The memorias that she holds whose skills act in the encore now, as the run's bonus reads them; their skills raise
/// her members' attack and the floors' drops. A new account holds none.
JsonValue::Array BonusMemorias(Call& call)
{
    const std::vector<int> groups = EncoreModeGroups(call);
    const std::string now = call.now.ToString("yyyy-MM-dd HH:mm:ss");
    JsonValue::Array bonus;
    if (call.player.Has("shared/cards/memorias"))
        for (const JsonValue& held : call.Document("shared/cards/memorias").Items())
            if (!HeldMemoriaSkills(call.player, held, groups, now).empty())
                bonus.push_back(held);
    return bonus;
}

/// What her bonus memorias add to a floor's drops, by item: the gain bonuses of their skills for that item,
/// compounded, (1 + r1)(1 + r2) - 1, as the run's bonus panel adds them up.
JsonValue::Array DropBonuses(Call& call)
{
    const std::vector<int> groups = EncoreModeGroups(call);
    const std::string now = call.now.ToString("yyyy-MM-dd HH:mm:ss");
    JsonValue::Array rates;
    for (const JsonValue& held : BonusMemorias(call))
        for (const MasterRow* skill : HeldMemoriaSkills(call.player, held, groups, now))
            for (const MasterRow* effect : MemoriaSkillEffects(call.player, MasterInt(*skill, "Id"))) {
                if (effect->at("EffectType") != "event_gain_bonus")
                    continue;
                const auto type = ParseEnum<ItemType>(effect->at("Param1"));
                if (!type)
                    continue;
                const JsonValue id(MasterInt(*effect, "Param2"));
                const double rate = std::stod(effect->at("Param4"));
                JsonValue* kept = nullptr;
                for (JsonValue& entry : rates)
                    if (entry["item_type"].Int() == ToInt(*type) && entry["item_id"] == id)
                        kept = &entry;
                if (kept)
                    (*kept)["rate"] = (1 + (*kept)["rate"].Double()) * (1 + rate) - 1;
                else
                    rates.push_back(JsonValue::Object{{"item_type", ToInt(*type)}, {"item_id", id}, {"rate", rate}});
            }
    return rates;
}

/// What the encore's featured styles raise her members' attack by, as its bonus panels count them: the group's rate
/// for each member who has a style of its themes, up to the group's limit.
double CostumeAttackBonus(Call& call)
{
    const int event = call.body["encore_event_id"].Int();
    const JsonValue& owned = call.Document("shared/initialize/player")["player_costumes"];
    for (const MasterRow& group : MasterRows(call.player, "event_raids.table", "RaidCostumeBonusGroup")) {
        if (group.at("RaidType") != "encore_event" || MasterInt(group, "TargetId") != event)
            continue;
        size_t worn = 0;
        for (const MasterRow& detail : MasterRows(call.player, "event_raids.table", "RaidCostumeBonusDetail"))
            if (MasterInt(detail, "CostumeBonusGroupId") == MasterInt(group, "Id"))
                for (const MasterRow& costume : MasterRows(call.player, "styles.table", "Costume"))
                    if (MasterInt(costume, "ThemeId") == MasterInt(detail, "ThemeId"))
                        if (const JsonValue* held = owned.FindItem("costume_id", JsonValue(MasterInt(costume, "Id"))))
                            worn += (*held)["character_ids"].Items().size();
        return std::min(std::stod(group.at("BonusRate")) * static_cast<double>(worn),
                        std::stod(group.at("BonusTotalLimit")));
    }
    return 0;
}

/// The run's bonuses, as her cards and styles give them.
void TellBonuses(Call& call, JsonValue& answer)
{
    answer["bonus_memorias"] = BonusMemorias(call);
    answer["costume_attack_bonus"] = CostumeAttackBonus(call);
}

JsonValue Index(Call& call)
{
    JsonValue answer = call.player.Expand(call.Document(Run), call.now);
    TellBonuses(call, answer);
    return answer;
}

/// A new run on that difficulty: no floor cleared, every unit back to the health and skill points it started with,
/// and a day before it may be started over.
JsonValue SelectDifficulty(Call& call)
{
    const int difficulty = call.body["difficulty"].Int();
    if (difficulty != 1 && difficulty != 2)
        throw Refusal{"Orvel.GameEvent.RaidNotActiveError"};
    JsonValue& run = call.Document(Run);
    run["difficulty"] = difficulty;
    run["cleared_quest_ids"] = JsonValue::Array{};
    call.Document(Rivals) = JsonValue::Object{};
    run["resetable_at"] = (call.now + TimeSpan::FromHours(24)).ToString("yyyy-MM-ddTHH:mm:ssK");
    for (JsonValue& unit : Roster(call)["units"].Items()) {
        unit["hp"] = unit["max_hp"];
        unit["sp"] = std::min(StartSp, unit["max_sp"].Int());
    }
    JsonValue answer = call.Answer();
    TellBonuses(call, answer);
    answer["memorias"] = answer["bonus_memorias"];
    return answer;
}

/// Refused until the run's resettable time; then the player chooses a difficulty again.
JsonValue ResetEncore(Call& call)
{
    JsonValue& run = call.Document(Run);
    const JsonValue& resettable = run["resetable_at"];
    if (resettable.IsString() && !resettable.String().empty()) {
        const std::optional<DateTimeOffset> at = DateTimeOffset::TryParse(resettable.String());
        if (at && call.now.UtcTicks() < at->UtcTicks())
            throw Refusal{"Orvel.GameEvent.RaidNotOpenError"};
    }
    run["difficulty"] = 0;
    run["cleared_quest_ids"] = JsonValue::Array{};
    call.Document(Rivals) = JsonValue::Object{};
    return call.Answer();
}

int Get(const JsonValue& record, std::string_view key, int fallback)
{
    const JsonValue* value = record.Find(key);
    return value && value->IsNumber() ? value->Int() : fallback;
}

/// The first six of a deck stand in its front row; the rest support them.
constexpr size_t FrontRowSize = 6;

/// A floor of either difficulty asks this much of the fielded power: quest 12 is floor 2 of normal, 24 floor 4 of
/// hard. The sample player's twelve strongest clear every floor of normal and fall short from floor 3 of hard. The
/// sample's rival of each floor fields this much in all, so that her details show what the floor asks.
int FloorPower(int questId)
{
    return (questId % 10) * 16000 * (questId / 10);
}

/// The floor's name, as the master data's encore quests give it: the deck that fights it goes by it.
std::string FloorName(Call& call, int questId)
{
    for (const MasterRow& row : MasterRows(call.player, "event_solo.table", "RaidEncoreEventQuest"))
        if (MasterInt(row, "Id") == questId)
            return row.at("Name");
    return {};
}

/// The rungs of the event's total point that the run's points pass, each paying its rewards, as the master data's
/// encore tables list them.
JsonValue::Array RungsCrossed(Call& call, int before, int after)
{
    JsonValue::Array paid;
    const int event = call.body["encore_event_id"].Int();
    for (const MasterRow& rung : MasterRows(call.player, "event_solo.table", "RaidEncoreEventTotalPoint")) {
        const int point = MasterInt(rung, "TotalPoint");
        if (MasterInt(rung, "EncoreEventId") != event || point <= before || point > after)
            continue;
        for (const MasterRow& reward : MasterRows(call.player, "event_solo.table", "RaidEncoreEventTotalPointReward"))
            if (MasterInt(reward, "TotalPointId") == MasterInt(rung, "Id"))
                paid.push_back(ChangeHolding(call, MasterItemType(reward), MasterInt(reward, "ItemId"),
                                             MasterInt(reward, "ItemQuantity")));
    }
    return paid;
}

/// The units fielded on a floor, in their order, as a battle's details show a deck, with the memorias of her encore
/// deck.
JsonValue FieldedDeck(Call& call, const std::vector<JsonValue*>& fielded)
{
    JsonValue::Array units;
    for (size_t i = 0; i < fielded.size(); ++i)
        units.push_back(JsonValue::Object{{"unit_id", (*fielded[i])["unit_id"]},
                                          {"avatar_id", (*fielded[i])["avatar_id"]},
                                          {"is_main_unit", (*fielded[i])["is_main_unit"]},
                                          {"position", static_cast<int>(i) + 1}});
    JsonValue::Array memorias;
    if (const JsonValue* deck =
            call.Document("shared/units/all_unit_decks").FindItem("all_unit_deck_type", JsonValue(EncoreDeckType)))
        for (const JsonValue& slot : (*deck)["player_deck_memorias"].Items())
            if (const JsonValue* card = call.Document("shared/cards/memorias").FindItem("id", slot["memoria_id"]))
                memorias.push_back(JsonValue::Object{{"id", (*card)["id"]}, {"level", (*card)["level"]}});
    return JsonValue::Object{{"memorias", std::move(memorias)}, {"units", std::move(units)}};
}

/// The battle of a floor: the units, in their order, as they entered, her centre leading with `centreSkills`, against
/// its rival as she entered (her deck and the states of its units, in the order of the deck), to the song of her set
/// list (0) or to that one.
BattleLog FightFloor(Call& call, int questId, const std::vector<JsonValue>& entering,
                     const JsonValue::Array& centreSkills, const JsonValue& rival, bool isWin, uint32_t seed,
                     int musicId = 0)
{
    return Fight(
        {.attack = EventUnitSide(call, entering, centreSkills, FrontRowSize, FloorName(call, questId)),
         .defense = DeckInfoSide(call, rival["enemy_deck_info"], rival["enemy_states"], FloorName(call, questId)),
         .attackerWins = isWin,
         .seed = seed,
         .turns = 2,
         .winnersStand = true,
         .musicId = musicId});
}

/// Fights the open floor with the units sent, in their order, as they stand in the run: the battle shows them with
/// the health and skill points that earlier floors left them. A unit not in the roster or out of the run refuses the
/// whole deck. The deck wins when its power reaches the floor's; each unit keeps the health and skill points that the
/// battle's log leaves her: a win, whose log lets none of them fall, keeps them all in the run, and a loss, whose log
/// sees every one of them fall, puts them out of it. The rival is the one that the floor's details show, and a loss
/// leaves her as the log does. A win clears the floor and adds its points.
JsonValue EncoreBattle(Call& call)
{
    RefuseBattleAfterTheEventsEnd(call, static_cast<int>(RaidType::encore_event), call.body["encore_event_id"].Int());
    JsonValue& run = call.Document(Run);
    JsonValue& roster = Roster(call)["units"];
    const int questId = call.body["quest_id"].Int();
    std::vector<JsonValue*> fielded;
    for (const JsonValue& uuid : call.body["unit_uuids"].Items()) {
        JsonValue* unit = roster.FindItem("uuid", uuid);
        if (!unit || (*unit)["hp"].Int() < 1)
            throw Refusal{"Orvel.GameEvent.InvalidDeckUnitsError"};
        fielded.push_back(unit);
    }
    if (fielded.empty())
        throw Refusal{"Orvel.GameEvent.InvalidDeckUnitsError"};

    int power = 0;
    std::vector<JsonValue> entering;
    for (const JsonValue* unit : fielded) {
        power += (*unit)["total_battle_point"].Int();
        entering.push_back(call.player.Expand(*unit, call.now));
    }
    const bool isWin = power >= FloorPower(questId);
    const int floor = questId % 10;
    const JsonValue rival = FloorRival(call, questId);
    const int before = run["total_point"].Int();
    int after = before;
    if (isWin) {
        run["cleared_quest_ids"].Items().push_back(questId);
        after = before + 100 * floor * (questId / 10);
        run["total_point"] = after;
    }
    const auto seed = static_cast<uint32_t>(questId * 31 + before);
    const JsonValue::Array centreSkills = FieldedCentreSkills(call, CentreSkillDeck(call));
    BattleLog log = FightFloor(call, questId, entering, centreSkills, rival, isWin, seed);
    if (!isWin)
        KeepRivalAsLeft(call, questId, rival["enemy_states"], log.defendersLeft);
    // The run keeps each member as the replay leaves her: who falls in it is out of the run.
    for (size_t i = 0; i < fielded.size() && i < log.attackersLeft.size(); ++i) {
        (*fielded[i])["hp"] = log.attackersLeft[i].hp;
        (*fielded[i])["sp"] = log.attackersLeft[i].sp;
    }
    JsonValue::Array units;
    for (const JsonValue* unit : fielded)
        units.push_back(*unit);
    // The history shows the floor with the first member who fought it, and its details the units that fought.
    const int historyId = RememberEventBattle(call, History, "history_id",
                                              JsonValue::Object{{"is_battle_win", isWin},
                                                                {"quest_id", questId},
                                                                {"avatar_id", Get(*fielded.front(), "avatar_id", 0)}});
    NoteFoughtDeck(call, History, historyId, power, FieldedDeck(call, fielded));
    call.player.notes[Replays][std::to_string(historyId)] = JsonValue::Object{
        {"quest_id", questId},          {"units", JsonValue::Array(entering)}, {"rival_states", rival["enemy_states"]},
        {"is_battle_win", isWin},       {"seed", static_cast<int64_t>(seed)},  {"music_id", SetListSong(call)},
        {"centre_skills", centreSkills}};
    // A win pays the floor's clear rewards, the rows of its quest's clear-reward group in the master data, raised by
    // the run's bonuses, and brings the experience that its row gives; a loss brings neither.
    const JsonValue bonuses = DropBonuses(call);
    const auto raised = [&](ItemType type, int id, int quantity) {
        for (const JsonValue& bonus : bonuses.Items())
            if (bonus["item_type"].Int() == ToInt(type) && bonus["item_id"].Int() == id)
                return static_cast<int>(quantity * (1 + bonus["rate"].Double()));
        return quantity;
    };
    JsonValue::Array drops;
    int64_t exp = 0;
    if (isWin)
        for (const MasterRow& quest : MasterRows(call.player, "event_solo.table", "RaidEncoreEventQuest")) {
            if (MasterInt(quest, "Id") != questId)
                continue;
            exp = MasterInt(quest, "Exp");
            for (const MasterRow& reward : MasterRows(call.player, "event_solo.table", "RaidEncoreEventClearReward"))
                if (MasterInt(reward, "ClearRewardGroupId") == MasterInt(quest, "ClearRewardGroupId")) {
                    const ItemType type = MasterItemType(reward);
                    const int id = MasterInt(reward, "ItemId");
                    drops.push_back(ChangeHolding(call, type, id, raised(type, id, MasterInt(reward, "ItemQuantity"))));
                }
        }
    const int64_t beforeExp = GainPlayerExp(call, exp);
    JsonValue::Object result{{"after_exp", call.Document("shared/player")["exp"]},
                             {"before_exp", beforeExp},
                             {"battle_log", std::move(log.result)},
                             {"battle_resource", std::move(log.resource)},
                             {"battle_score", isWin ? 1 : 0},
                             {"drop_items", std::move(drops)},
                             {"item_gain_bonus_rates", bonuses}};
    return JsonValue::Object{{"achieved_missions", JsonValue::Array{}},
                             {"battle_result", std::move(result)},
                             {"total_point", after},
                             {"total_point_rewards", RungsCrossed(call, before, after)},
                             {"units", std::move(units)}};
}

/// A floor's battle of the history fought again as it went: the same units, as they entered it, against its rival as
/// she entered it, to the song of her set list that it played to, and so on that song's stage. The replay names it, as
/// the client has no set list of then to take it from; a battle that this server did not see plays to her set list's
/// song now.
JsonValue Replay(Call& call)
{
    const JsonValue* history = call.Document(History)["histories"].FindItem("history_id", call.body["history_id"]);
    if (!history)
        throw Refusal{"Orvel.Battle.HistoryNotFoundError"};
    const int historyId = (*history)["history_id"].Int();
    const JsonValue* notes = call.player.notes.IsObject() ? call.player.notes.Find(Replays) : nullptr;
    const JsonValue* fought = notes ? notes->Find(std::to_string(historyId)) : nullptr;
    BattleLog log;
    if (fought) {
        const JsonValue::Array& units = (*fought)["units"].Items();
        // A note kept before the song was noted played the events' song; one kept before the rival's states were
        // noted met her fresh; one kept before her centre's skills were noted leads with those that her deck places.
        const JsonValue& song = (*fought)["music_id"];
        const JsonValue* centreSkills = fought->Find("centre_skills");
        JsonValue rival = FreshRival(call, (*fought)["quest_id"].Int());
        if (const JsonValue* states = fought->Find("rival_states"))
            rival["enemy_states"] = *states;
        log = FightFloor(call, (*fought)["quest_id"].Int(), {units.begin(), units.end()},
                         centreSkills ? centreSkills->Items() : FieldedCentreSkills(call, CentreSkillDeck(call)), rival,
                         (*fought)["is_battle_win"].Bool(), static_cast<uint32_t>((*fought)["seed"].Long()),
                         song.IsNumber() ? song.Int() : EventSongId);
    } else {
        // A battle that this server did not see is told with her roster's first units and the floor's rival, fresh.
        std::vector<JsonValue> units;
        for (JsonValue unit : Roster(call)["units"].Items()) {
            if (units.size() == 2 * FrontRowSize)
                break;
            unit["hp"] = unit["max_hp"];
            unit["sp"] = unit["max_sp"];
            units.push_back(call.player.Expand(unit, call.now));
        }
        log = FightFloor(call, (*history)["quest_id"].Int(), units, FieldedCentreSkills(call, CentreSkillDeck(call)),
                         FreshRival(call, (*history)["quest_id"].Int()), (*history)["is_battle_win"].Bool(),
                         static_cast<uint32_t>(historyId), SetListSong(call));
    }
    return JsonValue::Object{{"battle_log", std::move(log.result)}, {"battle_resource", std::move(log.resource)}};
}

/// The battles of the floor asked for, or of every floor.
JsonValue HistoryList(Call& call)
{
    JsonValue answer = call.Answer();
    const int questId = call.body["quest_id"].Int();
    if (questId != 0)
        std::erase_if(answer["histories"].Items(),
                      [&](const JsonValue& history) { return history["quest_id"].Int() != questId; });
    return answer;
}

const Routes encoreRoutes{
    {"/api/game_event/encore_event/battle", EncoreBattle},
    {History, HistoryList},
    {"/api/game_event/encore_event/history/replay", Replay},
    {EnemyDetail, RivalDetail},
    {Run, Index},
    {Units, UnitList},
    {"/api/game_event/encore_event/select_difficulty", SelectDifficulty},
    {"/api/game_event/encore_event/reset", ResetEncore},
};

} // namespace
} // namespace Orvel::StandIn
