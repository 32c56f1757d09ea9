#include "tools/standin/arenas.h"
#include "base/containers/collections.h"
#include "tools/standin/accounts.h"
#include "tools/standin/battle_log.h"
#include "tools/standin/draws.h"
#include "tools/standin/field_players.h"
#include "tools/standin/guilds.h"
#include "tools/standin/holdings.h"
#include "tools/standin/master_rows.h"
#include "tools/standin/other_players.h"
#include "tools/standin/player_rank.h"
#include "tools/standin/unit_parameters.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numeric>
#include <random>
#include <set>

namespace Orvel::StandIn {
namespace {

using Array = JsonValue::Array;
using Object = JsonValue::Object;

constexpr int ArenaMedalId = 2;
constexpr int ArenaSongId = 1;
constexpr int WinMedals = 30;
constexpr int LossMedals = 10;
/// The kinds of parameter that the Award Live's top form raises, as the master data numbers them.
constexpr int MaxHpParameter = 5;
constexpr int AttackParameter = 7;
/// What each day's refill gives back.
constexpr int DailyChallenges = 3;
constexpr int Ranked = 1;
/// Of one who has not entered the arena, as a new account's documents tell her: with no place.
constexpr int NotEntered = 3;
constexpr int Attack = 1;
constexpr int Defense = 2;

/// The rivals that the arena offers at a time, drawn from so many that stand nearest the player's strength.
constexpr size_t OfferedRivals = 3;
constexpr size_t RivalPool = 6;

enum ExOutcome { AttackWin = 1, AttackLose, DefenseWin, DefenseLose };

JsonValue Opponents(Call& call, std::string_view document)
{
    return call.player.Expand(call.Document(document), call.now)["opponent_players"];
}

void KeepOffersOnTheLadder(Call& call);

/// The Versus Live's rivals on offer, at their places on the ladder now.
JsonValue VersusOpponents(Call& call)
{
    KeepOffersOnTheLadder(call);
    return Opponents(call, "/api/pvp/opponent");
}

JsonValue VersusOffers(Call& call)
{
    return Object{{"opponent_players", VersusOpponents(call)}};
}

/// The notes that tell that her last battle in an arena came in the sign-in under way (false) or in an earlier one
/// (true), until she next visits that arena.
constexpr std::string_view VersusFoughtNote = "arena_fought_unvisited";
constexpr std::string_view ExFoughtNote = "ex_arena_fought_unvisited";

void NoteFought(Call& call, std::string_view note)
{
    call.player.notes[std::string(note)] = false;
}

/// Whether this visit comes in a later sign-in than her last battle there, with no visit between: a run cut off during
/// that battle takes it up on this arena, whose rivals are still those that the battle left. Either way the note goes.
bool IsFirstVisitSinceFoughtBefore(Call& call, std::string_view note)
{
    const JsonValue* fought = call.player.notes.Find(note);
    const bool isCarried = fought && fought->IsBool() && fought->Bool();
    if (fought)
        call.player.notes.Remove(note);
    return isCarried;
}

/// Null when the request names none of them.
const JsonValue* Target(const Call& call, const JsonValue& opponents)
{
    for (const JsonValue& each : opponents.Items()) {
        if (each["player_id"] == call.body["target_player_id"] && each["world_id"] == call.body["target_world_id"])
            return &each;
    }
    return nullptr;
}

/// A row of the arena's ranking at that place and with that power, for a player as a list of players tells her
/// (`OwnRow`, `FieldPlayers`).
JsonValue ArenaRow(const JsonValue& listed, const JsonValue& place, const JsonValue& power,
                   const JsonValue& worldGroupId)
{
    JsonValue row = Object{{"ranking", place},
                           {"deck_total_battle_point", power},
                           {"name", listed["player_name"]},
                           {"rank", listed["player_rank"]},
                           {"is_join_guild", !listed["guild_name"].String().empty()},
                           {"world_group_id", worldGroupId}};
    for (const char* key :
         {"player_id", "world_id", "emblem_id", "profile_icon_id", "profile_icon_frame_id", "guild_name"})
        row[key] = listed[key];
    return row;
}

/// The Versus Live's ladders, among what the accounts share: one for each world group (by its id), a row for each
/// producer of the house's rivals and each player of the accounts who has entered it, at her place. A house row is
/// kept as the arena's ranking keeps it; a player's is `player_id`, `world_id` and `ranking` with `is_account`, and
/// is told as she is now. The places that no row holds are the field's (`FieldPlayers`).
constexpr const char* VersusLaddersKey = "versus_ladders";
/// The places of the accounts' players on each ladder when a reward schedule ended, by world group and schedule id,
/// then by player id: what its end pays each of them, however late she comes for it.
constexpr const char* VersusLadderEndsKey = "versus_ladder_ends";

/// The player of the accounts whose character of this world has that id, or null.
Player* AccountPlayer(Call& call, const JsonValue& playerId)
{
    for (Player& each : call.accounts.Players())
        if (each.Document("shared/player", call.now)["player_id"] == playerId)
            return &each;
    return nullptr;
}

/// What a request of that player's would see.
Call CallOf(Call& call, Player& player)
{
    return Call{call.request, JsonValue::Object{}, player, call.accounts, call.now, call.contentUrl};
}

bool IsEnteredIn(Call& call, Player& player)
{
    return player.Document("shared/pvp/player", call.now)["ranking_type"].Int() == Ranked &&
           player.Document("shared/pvp/player", call.now)["ranking"].Int() > 0;
}

/// The ladder of her world group. The first time it is asked for it is taken up from what each player kept of the
/// arena before: the house's rows as the first player of the group left them (the sample's, where none kept any), and
/// the place of each player of the group who had entered. One who finds her place already held takes the first place
/// below it that nobody holds, so that no two stand at one place.
JsonValue& VersusLadder(Call& call)
{
    JsonValue& ladders = call.accounts.shared[VersusLaddersKey];
    if (!ladders.IsObject())
        ladders = Object{};
    const int group = WorldGroupOf(call, call.player.World());
    JsonValue& ladder = ladders[std::to_string(group)];
    if (ladder.IsArray())
        return ladder;
    std::vector<Player*> ofGroup;
    for (Player& each : call.accounts.Players())
        if (WorldGroupOf(call, each.World()) == group)
            ofGroup.push_back(&each);
    Player sample(call.player.Directory());
    Player& houseKeeper = ofGroup.empty() ? sample : *ofGroup.front();
    Array rows = houseKeeper.Document("/api/pvp/ranking", call.now)["ranking_players"].Items();
    std::set<int> taken;
    for (const JsonValue& row : rows)
        taken.insert(row["ranking"].Int());
    for (Player* each : ofGroup) {
        const JsonValue& player = each->Document("shared/player", call.now);
        if (!IsEnteredIn(call, *each) || IsDeletedCharacter(call, player["player_id"], player["world_id"]))
            continue;
        int place = each->Document("shared/pvp/player", call.now)["ranking"].Int();
        while (taken.contains(place))
            ++place;
        taken.insert(place);
        rows.push_back(Object{{"player_id", player["player_id"]},
                              {"world_id", player["world_id"]},
                              {"ranking", place},
                              {"is_account", true}});
    }
    std::ranges::sort(rows, {}, [](const JsonValue& row) { return row["ranking"].Int(); });
    ladder = std::move(rows);
    return ladder;
}

bool IsAccountRow(const JsonValue& row)
{
    return row["is_account"].IsBool() && row["is_account"].Bool();
}

JsonValue* LadderRowOf(Call& call, const JsonValue& playerId)
{
    for (JsonValue& row : VersusLadder(call).Items())
        if (IsAccountRow(row) && row["player_id"] == playerId)
            return &row;
    return nullptr;
}

/// The last place that the ladder's rows hold, 0 for none.
int LadderFoot(Call& call)
{
    int foot = 0;
    for (const JsonValue& row : VersusLadder(call).Items())
        foot = std::max(foot, row["ranking"].Int());
    return foot;
}

/// A player's row of the arena's lists, as her own ranking row tells her to everybody: her name and looks as her
/// profile shows them, and the power of the defence deck that she registered, which her rivals attack.
JsonValue AccountArenaRow(Call& call, Player& player, const JsonValue& place)
{
    Call hers = CallOf(call, player);
    const JsonValue standing = player.Expand(hers.Document("shared/pvp/player"), call.now);
    return ArenaRow(OwnRow(hers), place, standing["defense_deck_total_battle_point"], standing["world_group_id"]);
}

/// The same for a character of the accounts that is put away in another world, as her profile last told her.
JsonValue PutAwayArenaRow(Call& call, const JsonValue& row)
{
    const JsonValue entry = OtherPlayerEntry(call, row["player_id"], row["world_id"]);
    JsonValue listed = Object{{"player_name", entry["name"]}, {"player_rank", entry["rank"]}};
    for (const char* key :
         {"player_id", "world_id", "emblem_id", "profile_icon_id", "profile_icon_frame_id", "guild_name"})
        listed[key] = entry[key];
    return ArenaRow(listed, row["ranking"], entry["deck_total_battle_point"],
                    JsonValue(WorldGroupOf(call, row["world_id"].Int())));
}

/// The ladder's rows in the form that the arena's lists keep: the house's as kept, each player's told as she is now,
/// best first.
Array LadderRows(Call& call)
{
    Array rows;
    for (const JsonValue& row : VersusLadder(call).Items()) {
        if (!IsAccountRow(row)) {
            rows.push_back(row);
            continue;
        }
        Player* player = AccountPlayer(call, row["player_id"]);
        rows.push_back(player ? AccountArenaRow(call, *player, row["ranking"]) : PutAwayArenaRow(call, row));
    }
    return rows;
}

/// Her documents tell her place on the ladder, wherever another's win has moved her.
void KeepVersusPlace(Call& call)
{
    const JsonValue& own = call.Document("shared/player");
    if (!call.player.Has("shared/pvp/player") || IsDeletedCharacter(call, own["player_id"], own["world_id"]))
        return;
    JsonValue* row = LadderRowOf(call, call.Document("shared/player")["player_id"]);
    if (!row && IsEnteredIn(call, call.player)) {
        // One whom the ladder does not hold yet, as a character that was put away in another world when it was taken
        // up, takes her place as it was taken up: her own, or the first below it that nobody holds.
        std::set<int> taken;
        for (const JsonValue& each : VersusLadder(call).Items())
            taken.insert(each["ranking"].Int());
        int place = call.Document("shared/pvp/player")["ranking"].Int();
        while (taken.contains(place))
            ++place;
        VersusLadder(call).Items().push_back(Object{{"player_id", call.Document("shared/player")["player_id"]},
                                                    {"world_id", call.Document("shared/player")["world_id"]},
                                                    {"ranking", place},
                                                    {"is_account", true}});
        std::ranges::sort(VersusLadder(call).Items(), {}, [](const JsonValue& each) { return each["ranking"].Int(); });
        row = LadderRowOf(call, call.Document("shared/player")["player_id"]);
    }
    if (!row)
        return;
    for (const char* document : {"shared/pvp/player", "shared/pvp/info"}) {
        JsonValue& standing = call.Document(document);
        if (standing["ranking"] != (*row)["ranking"] || standing["ranking_type"].Int() != Ranked) {
            standing["ranking"] = (*row)["ranking"];
            standing["ranking_type"] = Ranked;
        }
    }
}

/// A win from `vacated` up to `taken`: whoever held `taken` takes `vacated`, and she takes `taken`; one who had not
/// entered enters so. Answers the player of the accounts whom she moved down, or null.
Player* TakeLadderPlace(Call& call, int taken, int vacated)
{
    Player* moved = nullptr;
    JsonValue::Array& rows = VersusLadder(call).Items();
    const JsonValue& own = call.Document("shared/player");
    if (taken < vacated)
        for (JsonValue& row : rows)
            if (row["ranking"].Int() == taken && !(IsAccountRow(row) && row["player_id"] == own["player_id"])) {
                row["ranking"] = vacated;
                if (IsAccountRow(row))
                    moved = AccountPlayer(call, row["player_id"]);
            }
    if (JsonValue* hers = LadderRowOf(call, own["player_id"]))
        (*hers)["ranking"] = taken;
    else
        rows.push_back(Object{
            {"player_id", own["player_id"]}, {"world_id", own["world_id"]}, {"ranking", taken}, {"is_account", true}});
    std::ranges::sort(rows, {}, [](const JsonValue& row) { return row["ranking"].Int(); });
    return moved;
}

/// The rivals on offer stand at the places, and a player of the accounts with the power, that the ladder gives them
/// now, best first; a deleted account's character is offered no more.
void KeepOffersOnTheLadder(Call& call)
{
    const JsonValue rows = call.player.Expand(JsonValue(LadderRows(call)), call.now);
    JsonValue::Array& offered = call.Document("/api/pvp/opponent")["opponent_players"].Items();
    std::erase_if(offered, [&](const JsonValue& rival) {
        const JsonValue told = call.player.Expand(rival, call.now);
        return IsDeletedCharacter(call, told["player_id"], told["world_id"]);
    });
    for (JsonValue& rival : offered) {
        const JsonValue told = call.player.Expand(rival, call.now);
        for (const JsonValue& row : rows.Items())
            if (row["player_id"] == told["player_id"] && row["world_id"] == told["world_id"]) {
                if (rival["ranking"] != row["ranking"])
                    rival["ranking"] = row["ranking"];
                if (!rival.Find("$ref") && rival["deck_total_battle_point"] != row["deck_total_battle_point"])
                    rival["deck_total_battle_point"] = row["deck_total_battle_point"];
            }
    }
    std::ranges::sort(offered, {}, [](const JsonValue& each) { return each["ranking"].Int(); });
}

/// The stronger deck wins: her registered unit's power, with what a bonus of the moment adds to it beyond what it adds
/// to the rival's.
bool Beats(Call& call, const JsonValue& opponent, int64_t added = 0)
{
    return call.Document("shared/pvp/decks")["attack_deck_total_battle_point"].Long() + added >=
           opponent["deck_total_battle_point"].Long();
}

/// Whether the ranking lists her: a new account is in it from her first battle on.
bool IsRanked(Call& call)
{
    return call.Document("shared/pvp/player")["ranking_type"].Int() == Ranked;
}

/// The Ex arena's challenges come back when its term begins, at the start hour of the common settings: the next such
/// hour after `now`, by the game's clock in the server's zone.
DateTimeOffset NextExTermStart(Call& call)
{
    const int hour = CommonSetting(call.player, "pvp_ex_term_start_hour", DayChangeHour);
    DateTimeOffset start(call.now.Year(), call.now.Month(), call.now.Day(), hour, 0, 0, call.now.Offset());
    if (start <= call.now)
        start = start.AddDays(1);
    return start;
}

/// Once the hour of its refill has passed, the day's challenges are back, the count bought on the day, which the price
/// tiers count, starts again, and the next refill is at the next term's start, however long the player was away: a
/// deadline read once stays where it was, and would otherwise lie in the past for ever.
void RefillWhenDue(Call& call, std::string_view document)
{
    JsonValue& challenge = call.Document(document);
    const JsonValue resetAt = call.player.Expand(challenge, call.now)["next_challenge_count_reset_at"];
    const std::optional<DateTimeOffset> at =
        resetAt.IsString() ? DateTimeOffset::TryParse(resetAt.String()) : std::nullopt;
    if (!at || call.now.UtcTicks() < at->UtcTicks())
        return;
    challenge["next_challenge_count_reset_at"] = DateText(NextExTermStart(call));
    challenge["remaining_challenge_count"] = std::max(challenge["remaining_challenge_count"].Int(), DailyChallenges);
    challenge["recovered_challenge_count"] = 0;
}

JsonValue SpendChallenge(Call& call, std::string_view document)
{
    RefillWhenDue(call, document);
    JsonValue& remaining = call.Document(document)["remaining_challenge_count"];
    if (remaining.Int() <= 0)
        throw Refusal{"Orvel.Pvp.RemainingChallengeCountNotEnoughError"};
    remaining = remaining.Int() - 1;
    return call.Document(document);
}

Array Prize(Call& call, bool isWin)
{
    return {ChangeHolding(call, ItemType::medal, ArenaMedalId, isWin ? WinMedals : LossMedals)};
}

/// Adds a battle against that opponent, numbered under `idKey`.
JsonValue& Remember(Call& call, JsonValue& histories, const char* idKey, const JsonValue& opponent)
{
    JsonValue entry = Object{{idKey, static_cast<int>(histories.Items().size()) + 1},
                             {"opponent_player_name", opponent["name"]},
                             {"opponent_player_rank", opponent["rank"]},
                             {"started_at", call.now.ToString("yyyy-MM-ddTHH:mm:ssK")}};
    for (const std::string key : {"player_id", "world_id", "emblem_id", "profile_icon_id", "profile_icon_frame_id",
                                  "guild_name", "deck_total_battle_point"})
        entry["opponent_" + key] = opponent[key];
    return histories.Items().emplace_back(std::move(entry));
}

const JsonValue& Recall(Call& call, const JsonValue& histories, const char* idKey)
{
    const JsonValue* entry = histories.FindItem(idKey, call.body[idKey]);
    if (!entry)
        throw Refusal{"Orvel.Battle.HistoryNotFoundError"};
    return *entry;
}

/// The bonus page's periods: the page's own, and after it one of the same length after another, each with the page's
/// members, so that the page always tells the bonuses of the period that runs, or of the first before it begins.
struct ExBonusPeriod {
    DateTimeOffset start;
    DateTimeOffset end;
};

std::optional<ExBonusPeriod> ExBonusPeriodAt(Call& call, DateTimeOffset at)
{
    const JsonValue page = call.player.Expand(call.Document("/api/pvp_ex/bonus_unit"), call.now);
    const JsonValue& from = page["bonus_start_date"];
    const JsonValue& to = page["bonus_end_date"];
    const std::optional<DateTimeOffset> start =
        from.IsString() ? DateTimeOffset::TryParse(from.String()) : std::nullopt;
    const std::optional<DateTimeOffset> end = to.IsString() ? DateTimeOffset::TryParse(to.String()) : std::nullopt;
    if (!start || !end || *end <= *start)
        return std::nullopt;
    const int64_t length = (*end - *start).Ticks();
    const int64_t passed = at < *end ? 0 : ((at - *start).Ticks() / length);
    return ExBonusPeriod{start->AddTicks(passed * length), end->AddTicks(passed * length)};
}

/// Whether a period of the bonus page runs at `at`.
bool IsExBonusOn(Call& call, DateTimeOffset at)
{
    const std::optional<ExBonusPeriod> period = ExBonusPeriodAt(call, at);
    return period && period->start <= at && at < period->end;
}

/// The members in top form that the bonus page lists for the Award Live, by their characters, and what it raises of
/// theirs, in percent: their health and their appeal (their attack). Nobody outside the page's period.
struct ExTopForm {
    std::set<int> characters;
    int64_t hpPercent = 0;
    int64_t attackPercent = 0;
};

ExTopForm ExTopFormAt(Call& call, DateTimeOffset at)
{
    ExTopForm form;
    if (!IsExBonusOn(call, at))
        return form;
    const JsonValue page = call.player.Expand(call.Document("/api/pvp_ex/bonus_unit"), call.now);
    for (const JsonValue& id : page["advantage_character_ids"].Items())
        form.characters.insert(id.Int());
    // As the client reads the list, the last entry of a kind holds.
    for (const JsonValue& raised : page["advantage_status_list"].Items()) {
        if (raised["parameter_type"].Int() == MaxHpParameter)
            form.hpPercent = raised["advantage_parameter_value"].Long();
        else if (raised["parameter_type"].Int() == AttackParameter)
            form.attackPercent = raised["advantage_parameter_value"].Long();
    }
    return form;
}

/// A unit in top form enters with the health that it gives her, and with the power that it and her raised appeal add to
/// the figures of her record (`PowerAddedBy`). Answers that power.
int64_t RaiseInTopForm(JsonValue& unit, const ExTopForm& form, int64_t power)
{
    const int64_t hp = unit["max_hp"].Long() * (100 + form.hpPercent) / 100;
    unit["max_hp"] = hp;
    unit["hp_at_start"] = hp;
    unit["total_battle_point"] = unit["total_battle_point"].Long() + power;
    return power;
}

/// Her members in top form enter so: the centre with the figures of the deck of that number, a member with her
/// record's. Answers the power added.
int64_t EnterInTopForm(Call& call, BattleSide& side, const JsonValue& deckNumber, const ExTopForm& form)
{
    if (form.characters.empty())
        return 0;
    int64_t added = 0;
    for (Array* line : {&side.forward, &side.reserve})
        for (JsonValue& unit : *line) {
            const JsonValue* record = nullptr;
            int character = 0;
            if (unit["is_main_unit"].Bool()) {
                record = call.Document("shared/units/main_units").FindItem("deck_number", deckNumber);
                character = call.Document("shared/units/center")["character_id"].Int();
            } else {
                for (const JsonValue& member : call.Document("shared/units/sub_units").Items())
                    if (member["character"]["unit_id"] == unit["unit_id"])
                        record = &member;
                character = record ? (*record)["character"]["character_id"].Int() : 0;
            }
            if (!record || !form.characters.contains(character))
                continue;
            const JsonValue parameters = call.player.Expand((*record)["battle_parameter"], call.now);
            added += RaiseInTopForm(unit, form, PowerAddedBy(call, parameters, form.hpPercent, form.attackPercent));
        }
    return added;
}

/// A rival's own centre and arcana, from the sample's records of the house's producers ("shared/pvp/rival_centres"):
/// her centre fights with the figures of the record of her centre's member, and her arcana are the set of that file's
/// list that her id draws, as the letters of her player id sum, the same for her in every answer.
struct RivalMakings {
    JsonValue centre;
    int64_t arcanaPercent = 0;
};

RivalMakings RivalMakingsOf(Player& sample, Call& call, const BattleSide& side)
{
    RivalMakings makings;
    const JsonValue records = sample.Expand(sample.Document("shared/pvp/rival_centres", call.now), call.now);
    for (const Array* line : {&side.forward, &side.reserve})
        for (const JsonValue& unit : *line) {
            if (!unit["is_main_unit"].Bool())
                continue;
            // A rival's units are numbered from her members' characters: 100 + n for a centre.
            if (const JsonValue* record =
                    records["centres"].FindItem("character_id", JsonValue(unit["unit_id"].Int() % 100)))
                makings.centre = (*record)["battle_parameter"];
            const std::string& owner = unit["owner_id"].String();
            const int letters = Sum(std::string_view(owner).substr(0, owner.find('#')),
                                    [](unsigned char letter) { return int{letter}; });
            const JsonValue::Array& sets = records["arcana"].Items();
            if (sets.empty())
                continue;
            const JsonValue& statusUps = sample.Document("shared/cards/arcanum_status_ups", call.now);
            for (const JsonValue& id : sets[static_cast<size_t>(letters) % sets.size()].Items())
                if (const JsonValue* statusUp = statusUps.FindItem("arcanum_id", id))
                    makings.arcanaPercent += (*statusUp)["battle_point_percent"].Long();
        }
    return makings;
}

/// Top form is the character's, whoever fields her: a rival's members in it enter so too. The sample's people field
/// the sample's records, as their skills tell (`RivalSide`): a member the record of her unit, the centre her own
/// (`RivalMakingsOf`), and what top form adds counts her own arcana. Answers the power added.
int64_t EnterRivalInTopForm(Call& call, BattleSide& side, const ExTopForm& form)
{
    if (form.characters.empty())
        return 0;
    Player sample(call.player.Directory());
    const JsonValue members = sample.Expand(sample.Document("shared/units/sub_units", call.now), call.now);
    const RivalMakings own = RivalMakingsOf(sample, call, side);
    int64_t added = 0;
    for (Array* line : {&side.forward, &side.reserve})
        for (JsonValue& unit : *line) {
            const bool isCentre = unit["is_main_unit"].Bool();
            const JsonValue* record = isCentre && own.centre.IsObject() ? &own.centre : nullptr;
            for (const JsonValue& member : members.Items())
                if (!isCentre && member["character"]["unit_id"] == unit["unit_id"])
                    record = &member["battle_parameter"];
            if (!record || !form.characters.contains(unit["unit_id"].Int() % 100))
                continue;
            added += RaiseInTopForm(unit, form,
                                    PowerAddedBy(*record, form.hpPercent, form.attackPercent, own.arcanaPercent));
        }
    return added;
}

/// A rival's unit in the Award Live as the entry of a battle against her names her (`opponent_player_id`,
/// `opponent_world_id`, `opponent_player_name`, `opponent_player_rank`, `opponent_profile_icon_id`).
BattleSide ExRivalSide(Call& call, const JsonValue& entry)
{
    return RivalSide(call,
                     entry["opponent_player_id"].String() + "#" + std::to_string(entry["opponent_world_id"].Int()),
                     entry["opponent_player_name"].String(), entry["opponent_player_rank"].Int(),
                     FavouriteMember(entry["opponent_profile_icon_id"].Int()));
}

/// What the top form of the moment adds to the power of the unit that she registered to attack with.
int64_t ExTopFormPower(Call& call)
{
    const JsonValue deck = AssignedDeckNumber(call, DeckMode::PvpAttack);
    BattleSide side = PlayerSide(call, deck, true);
    return EnterInTopForm(call, side, deck, ExTopFormAt(call, call.now));
}

/// What it adds to the power of a rival of hers, one of the ranking's or of her rivals' list (`player_id`, `world_id`,
/// `profile_icon_id`).
int64_t ExRivalTopFormPower(Call& call, const JsonValue& rival)
{
    // Her name and rank change nothing of what her members' figures add.
    BattleSide side = ExRivalSide(call, Object{{"opponent_player_id", rival["player_id"]},
                                               {"opponent_world_id", rival["world_id"]},
                                               {"opponent_player_name", ""},
                                               {"opponent_player_rank", 0},
                                               {"opponent_profile_icon_id", rival["profile_icon_id"]}});
    return EnterRivalInTopForm(call, side, ExTopFormAt(call, call.now));
}

/// A player of the accounts as a rival in the Award Live: her registered defence deck, her members in top form at `at`
/// entering so, with the power that they add to hers.
BattleSide ExAccountSide(Call& call, Player& player, DeckMode mode, DateTimeOffset at, int64_t* added = nullptr)
{
    Call hers = CallOf(call, player);
    const JsonValue deck = AssignedDeckNumber(hers, mode);
    BattleSide side = PlayerSide(hers, deck, true);
    const int64_t power = EnterInTopForm(hers, side, deck, ExTopFormAt(hers, at));
    if (added)
        *added = power;
    return side;
}

/// What top form adds to a rival's power: a player of the accounts her own members', a producer of the house hers.
int64_t ExOpponentTopFormPower(Call& call, const JsonValue& rival)
{
    Player* other = AccountPlayer(call, rival["player_id"]);
    if (!other)
        return ExRivalTopFormPower(call, rival);
    int64_t added = 0;
    ExAccountSide(call, *other, DeckMode::PvpDefense, call.now, &added);
    return added;
}

/// The same for the battle itself and for each replay of it. She fights with the unit that she registered for the
/// arena: her attack deck when she attacks, her defence deck when she is attacked. In the Award Live (across worlds)
/// the members of both sides in top form at the battle's moment fight in it.
BattleLog LogOf(Call& call, const JsonValue& entry, int id, bool isAttack, bool isWin, bool isAcrossWorlds)
{
    const DeckMode mode = isAttack ? DeckMode::PvpAttack : DeckMode::PvpDefense;
    const JsonValue deck = AssignedDeckNumber(call, mode);
    BattleSide own = PlayerSide(call, deck, isAcrossWorlds);
    BattleSide rival =
        isAcrossWorlds
            ? ExRivalSide(call, entry)
            : RivalSide(call, entry["opponent_player_id"].String(), entry["opponent_player_name"].String(),
                        entry["opponent_player_rank"].Int(), FavouriteMember(entry["opponent_profile_icon_id"].Int()));
    // A player of the accounts fights with the unit that she registered: her defence deck when she is attacked, her
    // attack deck when she attacks.
    Player* other = AccountPlayer(call, entry["opponent_player_id"]);
    const DeckMode othersMode = isAttack ? DeckMode::PvpDefense : DeckMode::PvpAttack;
    if (other && !isAcrossWorlds) {
        Call hers = CallOf(call, *other);
        rival = PlayerSide(hers, AssignedDeckNumber(hers, othersMode));
    }
    if (isAcrossWorlds) {
        const JsonValue startedAt = call.player.Expand(entry["started_at"], call.now);
        const auto at = startedAt.IsString() ? DateTimeOffset::TryParse(startedAt.String()) : std::nullopt;
        const ExTopForm form = ExTopFormAt(call, at.value_or(call.now));
        EnterInTopForm(call, own, deck, form);
        if (other)
            rival = ExAccountSide(call, *other, othersMode, at.value_or(call.now));
        else
            EnterRivalInTopForm(call, rival, form);
    }
    BattlePlan plan{
        .attack = std::move(own),
        .defense = std::move(rival),
        .attackerWins = isAttack == isWin,
        .isViewedByDefender = !isAttack,
        .seed = static_cast<uint32_t>(id),
        .turns = 2,
        .musicId = ArenaSongId,
    };
    if (!isAttack)
        std::swap(plan.attack, plan.defense);
    return Fight(plan);
}

JsonValue ResultOf(BattleLog log)
{
    return Object{{"realtime_battle_result", std::move(log.result)},
                  {"realtime_battle_resource", std::move(log.resource)}};
}

JsonValue PvpResultOf(Call& call, const JsonValue& entry)
{
    return ResultOf(LogOf(call, entry, entry["battle_details_id"].Int(), entry["battle_type"].Int() == Attack,
                          entry["is_win"].Bool(), false));
}

/// The logs of the battles that this server fought, which their replays play again.
constexpr std::string_view FoughtLogs = "arena_battle_logs";

BattleLog ExLogOf(Call& call, const JsonValue& entry)
{
    const int outcome = entry["battle_result_type"].Int();
    return LogOf(call, entry, entry["history_id"].Int(), outcome <= AttackLose,
                 outcome == AttackWin || outcome == DefenseWin, true);
}

JsonValue FightPvp(Call& call)
{
    const JsonValue opponents = VersusOpponents(call);
    const JsonValue* opponent = Target(call, opponents);
    if (!opponent || (*opponent)["ranking"] != call.body["target_ranking"])
        return Object{{"is_battle_executed", false}, {"opponent_players", opponents}};

    const JsonValue challenge = SpendChallenge(call, "shared/pvp/challenge");
    const bool isWin = Beats(call, *opponent);
    const JsonValue& standing = call.Document("shared/pvp/player");
    const int typeBefore = standing["ranking_type"].Int();
    const int before = standing["ranking"].Int();
    // Her first battle enters her at the foot of the ranking, below every place that it lists.
    const int entered = IsRanked(call) ? before : ArenaRankingLength(call) + 1;
    const int after = isWin ? std::min(entered, (*opponent)["ranking"].Int()) : entered;
    Player* movedDown = TakeLadderPlace(call, after, entered);
    for (const char* document : {"shared/pvp/player", "shared/pvp/info"}) {
        call.Document(document)["ranking"] = after;
        call.Document(document)["ranking_type"] = Ranked;
    }
    CatchUpProfileRecords(call);

    JsonValue& entry =
        Remember(call, call.Document("/api/pvp/history")["pvp_histories"], "battle_details_id", *opponent);
    entry["battle_type"] = Attack;
    entry["is_win"] = isWin;
    entry["change_ranking"] = entered - after;
    entry["is_opponent_join_guild"] = (*opponent)["is_join_guild"];

    const JsonValue result = PvpResultOf(call, entry);
    KeepFoughtLog(call, FoughtLogs, "pvp", entry["battle_details_id"].Int(), result);
    NoteFought(call, VersusFoughtNote);

    // A player of the accounts whom she attacked has defended: her history holds the battle, and her place is where
    // the win left her.
    if (Player* defender = AccountPlayer(call, (*opponent)["player_id"])) {
        Call hers = CallOf(call, *defender);
        JsonValue attacker = AccountArenaRow(call, call.player, JsonValue(after));
        JsonValue& defence =
            Remember(hers, hers.Document("/api/pvp/history")["pvp_histories"], "battle_details_id", attacker);
        defence["battle_type"] = Defense;
        defence["is_win"] = !isWin;
        defence["change_ranking"] = movedDown == defender ? after - entered : 0;
        defence["is_opponent_join_guild"] = attacker["is_join_guild"];
        KeepFoughtLog(hers, FoughtLogs, "pvp", defence["battle_details_id"].Int(),
                      ResultOf(LogOf(hers, defence, entry["battle_details_id"].Int(), false, !isWin, false)));
        KeepVersusPlace(hers);
    }
    return Object{{"is_battle_executed", true},
                  {"battle_result", result},
                  {"opponent_players", VersusOpponents(call)},
                  {"pvp_challenge", challenge},
                  {"ranking_change", Object{{"before_attacker_ranking", before},
                                            {"before_attacker_ranking_type", typeBefore},
                                            {"after_attacker_ranking", after},
                                            {"after_attacker_ranking_type", Ranked}}},
                  {"updated_items", Prize(call, isWin)}};
}

/// Where an arena's rivals are drawn from and offered: the documents of its ranking and of its rivals, her own place (0
/// where the ranking never lists her) and the note that counts her draws.
struct RivalLists {
    /// The ranking's rows as kept.
    JsonValue ranking;
    std::string_view offered;
    int ownPlace;
    const char* drawsNote;
    /// What a bonus of the moment adds to the power of her registered unit, and to a rival's of the ranking.
    int64_t powerAdded = 0;
    std::function<int64_t(const JsonValue& rival)> rivalPowerAdded;
};

/// Each visit to an arena, and each "New rivals", offers another three of the six producers whose registered units
/// stand nearest the strength of hers, from the ranking as it stands, so that the rivals are a spread around her: the
/// first draw is the nearest three, and each later one is drawn by the count of her draws, which her state keeps, and
/// differs from the last. A player whose draws are her own (`DrawsHerOwn`) deals them from a number of her own, so that
/// no two players meet the same rivals in the same order. Whenever one of the six is a rival that her unit beats, each
/// draw holds one.
void DrawRivals(Call& call, const RivalLists& lists)
{
    const int64_t power = call.Document("shared/pvp/decks")["attack_deck_total_battle_point"].Long();
    // The entries as kept, and as told, with the profiles that they refer to.
    const JsonValue::Array& ranking = lists.ranking.Items();
    const JsonValue told = call.player.Expand(lists.ranking, call.now);
    const auto powerOf = [&](size_t at) { return told.At(at)["deck_total_battle_point"].Long(); };
    std::vector<size_t> pool;
    for (size_t at = 0; at < ranking.size(); ++at) {
        if (ranking[at]["ranking"].Int() != lists.ownPlace)
            pool.push_back(at);
    }
    std::ranges::sort(pool, {}, [&](size_t at) { return std::pair{std::abs(powerOf(at) - power), at}; });
    pool.resize(std::min(pool.size(), RivalPool));
    std::vector<int64_t> rivalAdded(pool.size(), 0);
    if (lists.rivalPowerAdded)
        for (size_t place = 0; place < pool.size(); ++place)
            rivalAdded[place] = lists.rivalPowerAdded(told.At(pool[place]));
    const auto isBeaten = [&](size_t place) {
        return powerOf(pool[place]) + rivalAdded[place] <= power + lists.powerAdded;
    };

    std::set<std::string> shown;
    const JsonValue offeredBefore = Opponents(call, lists.offered);
    for (const JsonValue& each : offeredBefore.Items())
        shown.insert(each["player_id"].String());
    JsonValue& draws = call.player.notes[lists.drawsNote];
    int64_t draw = draws.IsNumber() ? draws.Long() : 0;
    const int64_t own = OwnFirstNumber(call, lists.drawsNote);
    std::vector<size_t> order(pool.size());
    const size_t offeredCount = std::min(order.size(), OfferedRivals);
    // A few tries find another three whenever the pool holds more than three.
    for (int attempt = 0; attempt < 16; ++attempt, ++draw) {
        std::iota(order.begin(), order.end(), 0);
        if (draw > 0) {
            std::mt19937 random(static_cast<uint32_t>(own + draw));
            for (size_t at = order.size(); at > 1; --at)
                std::swap(order[at - 1], order[random() % at]);
        }
        const auto drawnEnd = order.begin() + static_cast<std::ptrdiff_t>(offeredCount);
        if (std::none_of(order.begin(), drawnEnd, isBeaten))
            if (const auto beaten = std::find_if(drawnEnd, order.end(), isBeaten); beaten != order.end())
                std::iter_swap(drawnEnd - 1, beaten);
        std::set<std::string> drawn;
        for (size_t at = 0; at < offeredCount; ++at)
            drawn.insert(told.At(pool[order[at]])["player_id"].String());
        if (drawn != shown || draw == 0 || pool.size() <= OfferedRivals)
            break;
    }
    draws = draw + 1;

    JsonValue::Array offered;
    for (size_t at = 0; at < offeredCount; ++at)
        offered.push_back(ranking[pool[order[at]]]);
    std::ranges::sort(offered, {}, [](const JsonValue& each) { return each["ranking"].Int(); });
    call.Document(lists.offered)["opponent_players"] = std::move(offered);
}

JsonValue ArenaIndex(Call& call)
{
    if (!IsFirstVisitSinceFoughtBefore(call, VersusFoughtNote))
        DrawRivals(call,
                   {LadderRows(call), "/api/pvp/opponent",
                    IsRanked(call) ? call.Document("shared/pvp/player")["ranking"].Int() : 0, "arena_rival_draws"});
    JsonValue answer = call.Answer();
    answer["opponent_players"] = VersusOpponents(call);
    return answer;
}

/// The places of the ladder that none of its rows take, from the first down to the last of theirs, in order: the
/// field's.
std::vector<int> VacantPlaces(Call& call)
{
    std::set<int> taken;
    for (const JsonValue& each : VersusLadder(call).Items())
        taken.insert(each["ranking"].Int());
    std::vector<int> vacant;
    for (int place = 1; !taken.empty() && place < *taken.rbegin(); ++place)
        if (!taken.contains(place))
            vacant.push_back(place);
    return vacant;
}

/// The ladder of her world group, the house's rivals and the players of the accounts at their places, she among them
/// with her registered unit's name and power, as her page and her battle list tell them. The places between are the
/// field's (`FieldPlayers`), each with the deck power, rank and guild that their other lists tell, so that the places
/// run on from the first.
JsonValue Ranking(Call& call)
{
    JsonValue answer = call.Answer();
    const JsonValue standing = call.player.Expand(call.Document("shared/pvp/player"), call.now);
    answer["ranking_players"] = call.player.Expand(JsonValue(LadderRows(call)), call.now);
    JsonValue::Array& players = answer["ranking_players"].Items();
    const std::vector<int> vacant = VacantPlaces(call);
    const std::vector<JsonValue> field = FieldPlayers(call, vacant.size());
    for (size_t at = 0; at < field.size(); ++at)
        players.push_back(
            ArenaRow(field[at], JsonValue(vacant[at]), field[at]["total_battle_point"], standing["world_group_id"]));
    std::ranges::sort(players, {}, [](const JsonValue& each) { return each["ranking"].Int(); });
    return answer;
}

JsonValue ReplayPvp(Call& call)
{
    const JsonValue& entry = Recall(call, call.Document("/api/pvp/history")["pvp_histories"], "battle_details_id");
    const JsonValue* fought = FoughtLog(call, FoughtLogs, "pvp", entry["battle_details_id"].Int());
    return Object{{"battle_result", fought ? *fought : PvpResultOf(call, entry)}};
}

/// Her place, points and run of wins in the Ex arena: the arena page's record of her is the one state that the battle
/// list, the ranking and the battle list of her own tell.
JsonValue& ExStanding(Call& call)
{
    return call.Document("/api/pvp_ex/index")["pvp_ex_player"];
}

void TellExStanding(Call& call);

void SetExStanding(Call& call, int ranking, int point, int comboCount)
{
    JsonValue& player = ExStanding(call);
    player["ranking"] = ranking;
    player["point"] = point;
    player["combo_count"] = comboCount;
    call.Document("shared/pvp/ex_overview")["ranking"] = ranking;
    TellExStanding(call);
}

/// The game days of the Ex arena, counted from a Monday.
int64_t ExDayOf(DateTime gameDay)
{
    const DateTime monday(2030, 6, 3);
    return static_cast<int64_t>(std::floor((gameDay - monday).TotalDays()));
}

/// The weeks of the Ex arena: each begins at Monday's change of game day.
int64_t ExWeekOf(DateTime gameDay)
{
    return static_cast<int64_t>(std::floor(static_cast<double>(ExDayOf(gameDay)) / 7));
}

/// The change of game day that began the Ex arena's week of `now`.
DateTimeOffset ExWeekStart(DateTimeOffset now)
{
    const DateTime day = GameDay(now);
    return GameDayStart(now).AddDays(-static_cast<double>(ExDayOf(day) - ExWeekOf(day) * 7));
}

/// The players of the accounts in the Award Live, among what the accounts share, by player id: the points and run of
/// wins that her standing last told, whether she held a place, the week (`ExWeekOf`) of that standing, her world, and
/// the turn in which she first told it, which ranks one of two players of as many points above the other. Every
/// player of a world group stands among the house's producers by these (`ExRowsAt`), so that two devices read each
/// other's places alike.
constexpr const char* ExPlayersKey = "award_live_players";

JsonValue& ExPlayers(Call& call)
{
    JsonValue& players = call.accounts.shared[ExPlayersKey];
    if (!players.IsObject())
        players = Object{};
    return players;
}

/// The weeks of what she told that her entry keeps: this one's and the last, which the days and the week that ended
/// while she was away are settled by.
constexpr int64_t ExToldWeeksKept = 2;

/// She tells the other players where she stands now. Her entry keeps, beside what she last told, each change of it
/// with its moment (`told`), so that a day that ended while another player was away is settled by what she had told
/// by that day's end, not by what she tells later.
void TellExStanding(Call& call)
{
    const JsonValue& standing = ExStanding(call);
    const JsonValue& own = call.Document("shared/player");
    JsonValue& players = ExPlayers(call);
    const std::string id = own["player_id"].String();
    if (!players.Find(id)) {
        int64_t order = 1;
        for (const auto& [key, other] : players.Members())
            order = std::max(order, other["order"].Long() + 1);
        players[id] = Object{{"order", order}};
    }
    JsonValue& entry = players[id];
    const int64_t week = ExWeekOf(GameDay(call.now));
    const JsonValue told = Object{{"point", standing["point"]},
                                  {"combo_count", standing["combo_count"]},
                                  {"is_placed", standing["ranking"].Int() > 0},
                                  {"week", week}};
    if (!entry["told"].IsArray()) {
        // An entry kept before it kept her changes holds what she told last, since the start of its week.
        entry["told"] = JsonValue::Array{};
        if (entry.Find("week"))
            entry["told"].Items().push_back(Object{{"at", ""},
                                                   {"point", entry["point"]},
                                                   {"combo_count", entry["combo_count"]},
                                                   {"is_placed", entry["is_placed"]},
                                                   {"week", entry["week"]}});
    }
    JsonValue::Array& changes = entry["told"].Items();
    const bool isChange = changes.empty() || std::ranges::any_of(told.Members(), [&](const auto& member) {
                              return changes.back()[member.first] != member.second;
                          });
    if (isChange) {
        JsonValue change = told;
        change["at"] = DateText(call.now);
        changes.push_back(std::move(change));
        std::erase_if(changes, [&](const JsonValue& each) {
            return &each != &changes.back() && each["week"].Long() <= week - ExToldWeeksKept;
        });
    }
    const JsonValue latest = Object{{"point", standing["point"]},
                                    {"combo_count", standing["combo_count"]},
                                    {"is_placed", standing["ranking"].Int() > 0},
                                    {"week", week},
                                    {"world_id", own["world_id"]},
                                    {"power", call.player.Expand(standing, call.now)["attack_deck_total_battle_point"]},
                                    {"pvp_ex_group_id", standing["pvp_ex_group_id"]}};
    for (const auto& [key, value] : latest.Members())
        if (entry[key] != value)
            entry[key] = value;
}

/// What a player's entry tells of her at `at`: the last change that she had told by then, or none when she had told
/// nothing yet.
const JsonValue* ExToldAt(const JsonValue& entry, DateTimeOffset at)
{
    const JsonValue* changes = entry.Find("told");
    if (!changes || !changes->IsArray())
        return &entry;
    const JsonValue* last = nullptr;
    for (const JsonValue& change : changes->Items()) {
        const std::optional<DateTimeOffset> when = DateTimeOffset::TryParse(change["at"].String());
        if (!when || *when <= at)
            last = &change;
    }
    return last;
}

bool HasExArenaOpen(Call& call);

/// A player of the accounts in the Award Live, as the lists count her: the one whom an account plays now (`player`),
/// or a character put away in another world (none), by what she last told.
struct ExEntrant {
    Player* player = nullptr;
    bool isHer = false;
    int64_t point = 0;
    int64_t order = 0;
    JsonValue combo = 0;
    JsonValue playerId;
    JsonValue worldId;
};

/// The players of her world group who hold a place in the Award Live in the week of `at`, by their points and then by
/// the turn in which they told them: she with `ownPoint` when she holds one, the others as they last told it.
std::vector<ExEntrant> ExEntrantsAt(Call& call, DateTimeOffset at, int64_t ownPoint, bool isOwnPlaced)
{
    const std::string ownId = call.Document("shared/player")["player_id"].String();
    const int group = WorldGroupOf(call, call.player.World());
    const int64_t week = ExWeekOf(GameDay(at));
    std::vector<ExEntrant> entrants;
    const JsonValue& players = ExPlayers(call);
    for (const auto& [id, entry] : players.Members()) {
        const JsonValue* told = ExToldAt(entry, at);
        if (id == ownId || !told || !(*told)["is_placed"].Bool() || (*told)["week"].Long() != week ||
            WorldGroupOf(call, entry["world_id"].Int()) != group ||
            IsDeletedCharacter(call, JsonValue(id), entry["world_id"]))
            continue;
        ExEntrant entrant{nullptr,
                          false,
                          (*told)["point"].Long(),
                          entry["order"].Long(),
                          (*told)["combo_count"],
                          JsonValue(id),
                          entry["world_id"]};
        if (Player* player = AccountPlayer(call, JsonValue(id))) {
            // One whose rank keeps the Award Live closed to her holds no place in it.
            Call hers = CallOf(call, *player);
            if (!HasExArenaOpen(hers))
                continue;
            entrant.player = player;
        } else if (!IsCharacterHere(call, entrant.playerId, entrant.worldId)) {
            continue;
        }
        entrants.push_back(std::move(entrant));
    }
    if (isOwnPlaced) {
        const JsonValue* entry = players.Find(ownId);
        entrants.push_back({&call.player, true, ownPoint, entry ? (*entry)["order"].Long() : 0});
    }
    std::ranges::sort(entrants, [](const ExEntrant& one, const ExEntrant& other) {
        return one.point != other.point ? one.point > other.point : one.order < other.order;
    });
    return entrants;
}

/// Her notes' moment at which the house's producers had the points that the ranking's document gives them, as an older
/// save kept it: her first answer.
constexpr const char* HouseSinceNote = "ex_arena_house_since";
/// The ranking of the week that ended, with her final standing in it, once a week has ended for her.
constexpr std::string_view LastWeekRanking = "shared/pvp/ex_last_week";
/// Where a new account enters the ranking with her first battle, and where each new week begins her: below the house's
/// producers. Before her first battle she has no place (0), and no page tells one.
constexpr int ExFootPlace = 40;
/// The places of last week's ranking whose producers the game shows as its leading ones.
constexpr int ExTopPlaces = 3;

/// Her notes of what each producer of the house earned defending against her, by "player id/world id": when, and the
/// points of the defence's outcome, as an older save kept them.
constexpr const char* HouseDefencesNote = "ex_arena_house_defences";

/// The house's producers play one Award Live for every player of a world group, among what the accounts share, by
/// world group: the moment from which their pace runs (`since`) and what each earned defending against any of them
/// (`defences`, as her notes kept it). The first player of a group to come gives that moment: her notes' own, where an
/// older save noted one, or her first answer; each player's older notes of defences join the group's once.
JsonValue& HouseOfHerGroup(Call& call)
{
    JsonValue& houses = call.accounts.shared["award_live_house"];
    if (!houses.IsObject())
        houses = Object{};
    JsonValue& house = houses[std::to_string(WorldGroupOf(call, call.player.World()))];
    if (!house.IsObject())
        house = Object{};
    if (!house["defences"].IsObject())
        house["defences"] = Object{};
    if (!house["since"].IsString()) {
        const JsonValue* noted = std::as_const(call.player.notes).Find(HouseSinceNote);
        house["since"] = noted && noted->IsString() ? *noted : JsonValue(DateText(call.now));
    }
    if (const JsonValue* older = std::as_const(call.player.notes).Find(HouseDefencesNote); older && older->IsObject()) {
        const JsonValue kept = *older;
        call.player.notes.Remove(HouseDefencesNote);
        for (const auto& [key, defences] : kept.Members()) {
            JsonValue& joined = house["defences"][key];
            if (!joined.IsArray())
                joined = JsonValue::Array{};
            for (const JsonValue& defence : defences.Items())
                joined.Items().push_back(defence);
        }
    }
    return house;
}

DateTimeOffset HouseSince(Call& call)
{
    const JsonValue& since = HouseOfHerGroup(call)["since"];
    return DateTimeOffset::TryParse(since.String()).value_or(call.now);
}

std::string HouseKey(const JsonValue& row)
{
    return fmt::format("{}/{}", row["player_id"].ToJson(), row["world_id"].Int());
}

/// A battle of hers against a producer is its defence too: it earns the points that the arena's points page gives a
/// won defence when she loses, and those of a lost one when she wins, as of the battle's moment.
void NoteHouseDefence(Call& call, const JsonValue& opponent, int points)
{
    if (points == 0)
        return;
    JsonValue& kept = HouseOfHerGroup(call)["defences"][HouseKey(opponent)];
    if (!kept.IsArray())
        kept = JsonValue::Array{};
    kept.Items().push_back(JsonValue::Object{{"at", DateText(call.now)}, {"points", points}});
}

/// The points that a producer earned defending against her in the week of `at`, up to `at`.
int64_t HouseDefencePointsAt(Call& call, const JsonValue& row, DateTimeOffset at)
{
    const JsonValue* kept = std::as_const(HouseOfHerGroup(call)["defences"]).Find(HouseKey(row));
    if (!kept || !kept->IsArray())
        return 0;
    int64_t points = 0;
    const DateTimeOffset week = ExWeekStart(at);
    for (const JsonValue& defence : kept->Items()) {
        const std::optional<DateTimeOffset> when = DateTimeOffset::TryParse(defence["at"].String());
        if (when && *when <= at && ExWeekStart(*when) == week)
            points += defence["points"].Long();
    }
    return points;
}

/// The house's producers play the Ex arena too, each at its own pace: the points that the ranking gives it when she
/// first comes are what it earned in the part of that week that had passed (a day at least). From then on its points
/// rise at that pace, and each new week they start again from nothing.
int64_t HousePacePointsAt(Call& call, const JsonValue& row, DateTimeOffset at)
{
    const DateTimeOffset since = HouseSince(call);
    const double known = static_cast<double>(row["point"].Long());
    const DateTimeOffset firstWeek = ExWeekStart(since);
    const double perDay = known / std::max(1.0, (since - firstWeek).TotalDays());
    const DateTimeOffset week = ExWeekStart(at);
    if (week == firstWeek)
        return row["point"].Long() + static_cast<int64_t>(std::floor(perDay * std::max(0.0, (at - since).TotalDays())));
    return static_cast<int64_t>(std::floor(perDay * std::max(0.0, (at - week).TotalDays())));
}

/// A producer's points at `at`: those of its pace, and those that its defences against her earned that week.
int64_t HousePointsAt(Call& call, const JsonValue& row, DateTimeOffset at)
{
    return HousePacePointsAt(call, row, at) + HouseDefencePointsAt(call, row, at);
}

int ExBattlePoints(Call& call, ExOutcome outcome, int comboCount);

/// Whether a producer of the house won its battle of that number in that week: seven in ten, as a hash of the three
/// says, so that every answer tells the same.
bool HouseWins(const JsonValue& row, int64_t week, int64_t battle)
{
    const std::string key = fmt::format("{}/{}/{}/{}", row["player_id"].ToJson(), row["world_id"].Int(), week, battle);
    uint64_t hash = 14695981039346656037ULL;
    for (const unsigned char letter : key) {
        hash ^= letter;
        hash *= 1099511628211ULL;
    }
    return hash % 10 < 7;
}

/// The run of wins of a producer of the house at `at`: it fights a battle for each win's points that its points rose
/// by since the week began, or, in the week of her first visit, since then, and its run goes on through its wins and
/// ends at a loss. That first week goes on from the run that the ranking gave it then; each later one starts at none.
int HouseComboAt(Call& call, const JsonValue& row, DateTimeOffset at)
{
    const int64_t winPoints = std::max(1, ExBattlePoints(call, AttackWin, 0));
    const DateTimeOffset week = ExWeekStart(at);
    const bool isFirstWeek = week == ExWeekStart(HouseSince(call));
    const int64_t from = isFirstWeek ? row["point"].Long() : 0;
    const int64_t battles = std::max<int64_t>(0, HousePacePointsAt(call, row, at) - from) / winPoints;
    int combo = isFirstWeek ? row["combo_count"].Int() : 0;
    for (int64_t battle = 1; battle <= battles; ++battle)
        combo = HouseWins(row, ExWeekOf(GameDay(week)), battle) ? combo + 1 : 0;
    return combo;
}

/// The house's rows, as kept (`isTold` false) or as told, with the points and the run of wins that each has at `at`.
JsonValue ExRankingAt(Call& call, DateTimeOffset at, bool isTold = true)
{
    JsonValue rows = call.Document("/api/pvp_ex/ranking")["ranking_players"];
    JsonValue told = call.player.Expand(rows, call.now);
    for (size_t each = 0; each < told.Items().size(); ++each) {
        const int64_t points = HousePointsAt(call, told.Items()[each], at);
        const int combo = HouseComboAt(call, told.Items()[each], at);
        for (JsonValue* list : {&told, &rows}) {
            list->Items()[each]["point"] = points;
            list->Items()[each]["combo_count"] = combo;
        }
    }
    return isTold ? told : rows;
}

/// Her place among the house's rows at the places that the ranking's document gives them, with `point` points: below
/// every producer who has as many or more, above every one who has fewer. Between two of them her place among the
/// field's places follows her points as the field's points fall from the one above to the one below, so that the list
/// reads best first; below the last of them the field runs down to the foot, where none are. Where no place lies
/// between, she takes the place of the first with fewer, who makes room below her (`MakeRoomFor`).
int ExPlaceAmong(const JsonValue& house, int64_t point)
{
    std::vector<const JsonValue*> rows;
    for (const JsonValue& row : house.Items())
        rows.push_back(&row);
    std::ranges::sort(rows, {}, [](const JsonValue* row) { return (*row)["ranking"].Int(); });
    const JsonValue* above = nullptr;
    const JsonValue* below = nullptr;
    for (const JsonValue* row : rows) {
        if ((*row)["point"].Long() < point) {
            below = row;
            break;
        }
        above = row;
    }
    if (!above)
        return 1;
    const int top = (*above)["ranking"].Int();
    const int64_t topPoint = (*above)["point"].Long();
    const int bottom = below ? (*below)["ranking"].Int() : ExFootPlace + 1;
    const int64_t bottomPoint = below ? (*below)["point"].Long() : 0;
    const int64_t gap = bottom - top - 1;
    if (gap <= 0)
        return bottom;
    const int64_t offset =
        topPoint == bottomPoint ? gap - 1 : std::min(gap - 1, (topPoint - point) * gap / (topPoint - bottomPoint));
    return top + 1 + static_cast<int>(offset);
}

/// The house's rows with her at `place` (none when 0): one who stood there, and each right below it, moves a place
/// down, so that no two stand at one place.
JsonValue MakeRoomFor(JsonValue rows, int place)
{
    if (place < 1)
        return rows;
    std::vector<JsonValue*> sorted;
    for (JsonValue& row : rows.Items())
        sorted.push_back(&row);
    std::ranges::sort(sorted, {}, [](const JsonValue* row) { return (*row)["ranking"].Int(); });
    int free = place;
    for (JsonValue* row : sorted) {
        const int at = (*row)["ranking"].Int();
        if (at < free)
            continue;
        if (at > free)
            break;
        (*row)["ranking"] = ++free;
    }
    return rows;
}

/// A player of the accounts as a row of the Award Live's lists: as her own row tells her, with her registered unit's
/// power, and the points and run of wins that she told.
JsonValue ExAccountRow(Call& call, Player& player, int place)
{
    Call hers = CallOf(call, player);
    const JsonValue standing = player.Expand(ExStanding(hers), call.now);
    JsonValue row = ArenaRow(OwnRow(hers), JsonValue(place), standing["attack_deck_total_battle_point"], JsonValue());
    row.Remove("is_join_guild");
    row.Remove("world_group_id");
    const JsonValue* told = ExPlayers(call).Find(hers.Document("shared/player")["player_id"].String());
    row["point"] = told ? (*told)["point"] : standing["point"];
    row["combo_count"] = told ? (*told)["combo_count"] : standing["combo_count"];
    row["pvp_ex_group_id"] = standing["pvp_ex_group_id"];
    return row;
}

/// An entrant as a row of the Award Live's lists, with the points and the run of wins that she had told by the lists'
/// moment: one whom an account plays now as her own row tells her, a character put away in another world as her
/// profile last told her, with the unit that she last told.
JsonValue ExEntrantRow(Call& call, const ExEntrant& entrant, int place)
{
    JsonValue row;
    if (entrant.player) {
        row = ExAccountRow(call, *entrant.player, place);
    } else {
        row = PutAwayArenaRow(
            call, Object{{"player_id", entrant.playerId}, {"world_id", entrant.worldId}, {"ranking", place}});
        row.Remove("is_join_guild");
        row.Remove("world_group_id");
        const JsonValue& entry = ExPlayers(call)[entrant.playerId.String()];
        if (entry["power"].IsNumber())
            row["deck_total_battle_point"] = entry["power"];
        row["pvp_ex_group_id"] =
            entry["pvp_ex_group_id"].IsNumber() ? entry["pvp_ex_group_id"] : ExStanding(call)["pvp_ex_group_id"];
    }
    row["point"] = entrant.point;
    row["combo_count"] = entrant.combo;
    return row;
}

/// Her entry's defences that she fought while she was put away in another world, by the week of each: what they earned
/// her is told at once, and becomes hers when she plays there again.
constexpr const char* ExDefendedAwayKey = "defended_away";

/// A battle against a character put away in another world is her defence: the points that it earns her stand in the
/// lists at once, as she told them with these, and are hers when she comes back. False for anybody else.
bool NoteDefenceWhileAway(Call& call, const JsonValue& opponent, int points)
{
    const JsonValue& id = opponent["player_id"];
    JsonValue& players = ExPlayers(call);
    if (!id.IsString() || !players.Find(id.String()) || AccountPlayer(call, id) ||
        !IsCharacterHere(call, id, opponent["world_id"]))
        return false;
    if (points == 0)
        return true;
    JsonValue& entry = players[id.String()];
    const int64_t week = ExWeekOf(GameDay(call.now));
    JsonValue& changes = entry["told"];
    if (!changes.IsArray() || changes.Items().empty() || changes.Items().back()["week"].Long() != week)
        return true;
    JsonValue change = changes.Items().back();
    change["point"] = change["point"].Long() + points;
    change["at"] = DateText(call.now);
    changes.Items().push_back(change);
    entry["point"] = change["point"];
    JsonValue& defended = entry[ExDefendedAwayKey];
    if (!defended.IsObject())
        defended = Object{};
    JsonValue& earned = defended[std::to_string(week)];
    earned = (earned.IsNull() ? 0 : earned.Long()) + points;
    return true;
}

/// What her defences earned her in that week while she was put away is hers now, in her standing of that week.
void TakeDefencesWhileAway(Call& call, int64_t week)
{
    JsonValue& players = ExPlayers(call);
    const std::string id = call.Document("shared/player")["player_id"].String();
    if (!players.Find(id) || !std::as_const(players[id]).Find(ExDefendedAwayKey))
        return;
    JsonValue& defended = players[id][ExDefendedAwayKey];
    const std::string key = std::to_string(week);
    const JsonValue* points = std::as_const(defended).Find(key);
    const int64_t earned = points ? points->Long() : 0;
    if (points)
        defended.Remove(key);
    if (defended.Members().empty())
        players[id].Remove(ExDefendedAwayKey);
    const JsonValue standing = ExStanding(call);
    if (earned > 0 && standing["ranking"].Int() > 0)
        SetExStanding(call, standing["ranking"].Int(), standing["point"].Int() + static_cast<int>(earned),
                      standing["combo_count"].Int());
}

/// The house's rows at `at`, as kept or as told, with the other players of her world group among them, and her place
/// (0 where she holds none), which her row, left out, leaves free: each player, the best first, takes the place that
/// her points earn among the rows before her (`ExPlaceAmong`), and those from it down make room (`MakeRoomFor`), she
/// with `ownPoint` when she holds a place. Every player's lists count them all in one order, so that they agree.
struct ExRows {
    JsonValue rows;
    int ownPlace = 0;
};

ExRows ExRowsAt(Call& call, DateTimeOffset at, int64_t ownPoint, bool isOwnPlaced, bool isTold = true)
{
    ExRows ranked{ExRankingAt(call, at, isTold)};
    for (const ExEntrant& entrant : ExEntrantsAt(call, at, ownPoint, isOwnPlaced)) {
        const int place = ExPlaceAmong(ranked.rows, entrant.point);
        ranked.rows = MakeRoomFor(std::move(ranked.rows), place);
        JsonValue row = entrant.isHer ? JsonValue(Object{{"ranking", place}, {"point", ownPoint}, {"is_own", true}})
                                      : ExEntrantRow(call, entrant, place);
        ranked.rows.Items().push_back(std::move(row));
        if (entrant.isHer)
            ranked.ownPlace = place;
    }
    std::erase_if(ranked.rows.Items(), [](const JsonValue& row) { return row.Find("is_own") != nullptr; });
    return ranked;
}

/// Her rows of the ranking as her standing has her now.
ExRows ExRowsNow(Call& call, bool isTold = true)
{
    const JsonValue& standing = ExStanding(call);
    return ExRowsAt(call, call.now, standing["point"].Long(), standing["ranking"].Int() > 0, isTold);
}

/// Rivals copied from the ranking, with the places, points and runs of wins that their producers have now.
JsonValue WithPointsNow(Call& call, JsonValue rivals)
{
    const JsonValue ranking = ExRowsNow(call).rows;
    for (JsonValue& rival : rivals.Items())
        for (const JsonValue& row : ranking.Items())
            if (row["player_id"] == rival["player_id"] && row["world_id"] == rival["world_id"])
                for (const char* key : {"ranking", "point", "combo_count"})
                    rival[key] = row[key];
    return rivals;
}

/// Her entry's battles that she defended while she was put away in another world, as her history is to hold them when
/// she plays there again: each the entry without its number, and the number of the attacker's entry, whose battle it
/// is.
constexpr const char* ExBattlesAwayKey = "battles_away";

/// The place at which the lists have that player of the accounts now, 0 where they have her at none.
int ExListedPlaceOf(Call& call, const JsonValue& playerId)
{
    const JsonValue rows = ExRowsNow(call).rows;
    const JsonValue* row = rows.FindItem("player_id", playerId);
    return row ? (*row)["ranking"].Int() : 0;
}

/// Her defence while she was put away, for her history: the battle of the attacker's entry `attack`, who stands at
/// `attackerPlace` now, and the place at which the lists had her before it.
void NoteBattleWhileAway(Call& call, const JsonValue& opponent, const JsonValue& attack, int attackerPlace,
                         int placeBefore)
{
    JsonValue& entry = ExPlayers(call)[opponent["player_id"].String()];
    JsonValue histories = JsonValue::Array{};
    JsonValue defence = Remember(call, histories, "history_id", ExAccountRow(call, call.player, attackerPlace));
    defence.Remove("history_id");
    const bool isDefended = attack["battle_result_type"].Int() == AttackLose;
    defence["battle_result_type"] = static_cast<int>(isDefended ? DefenseWin : DefenseLose);
    defence["change_point"] = ExBattlePoints(call, isDefended ? DefenseWin : DefenseLose, 0);
    const int placeAfter = ExListedPlaceOf(call, opponent["player_id"]);
    defence["change_ranking"] = placeBefore > 0 && placeAfter > 0 ? placeBefore - placeAfter : 0;
    defence["pvp_ex_group_id"] = attack["pvp_ex_group_id"];
    if (!entry[ExBattlesAwayKey].IsArray())
        entry[ExBattlesAwayKey] = JsonValue::Array{};
    entry[ExBattlesAwayKey].Items().push_back(Object{{"entry", std::move(defence)}, {"attack", attack["history_id"]}});
}

/// The battles that she defended while she was put away join her history as she plays there again, each with the
/// battle that its attacker fought, which her replays play.
void TakeBattlesWhileAway(Call& call)
{
    JsonValue& players = ExPlayers(call);
    const std::string id = call.Document("shared/player")["player_id"].String();
    if (!players.Find(id) || !std::as_const(players[id]).Find(ExBattlesAwayKey))
        return;
    const JsonValue battles = players[id][ExBattlesAwayKey];
    players[id].Remove(ExBattlesAwayKey);
    JsonValue& histories = call.Document("/api/pvp_ex/history")["pvp_ex_histories"];
    if (!histories.IsArray())
        histories = JsonValue::Array{};
    for (const JsonValue& battle : battles.Items()) {
        JsonValue entry = battle["entry"];
        entry["history_id"] = static_cast<int>(histories.Items().size()) + 1;
        const bool isDefended = entry["battle_result_type"].Int() == DefenseWin;
        KeepFoughtLog(call, FoughtLogs, "pvp_ex", entry["history_id"].Int(),
                      ResultOf(LogOf(call, entry, battle["attack"].Int(), false, isDefended, true)));
        histories.Items().push_back(std::move(entry));
    }
}

/// Her place follows her points and theirs at `at` (`ExPlaceAmong`): as their points rise past hers, she falls below
/// them.
void SettleExPlace(Call& call, DateTimeOffset at)
{
    const JsonValue standing = ExStanding(call);
    if (standing["ranking"].Int() < 1)
        return;
    const int place = ExRowsAt(call, at, standing["point"].Long(), true).ownPlace;
    if (place != standing["ranking"].Int())
        SetExStanding(call, place, standing["point"].Int(), standing["combo_count"].Int());
}

/// Her notes: her standing as her first answer found it, beside the house's (`HouseSince`).
constexpr const char* OwnSinceNote = "ex_arena_own_since";

/// Her standing as she was first answered, as a row of the ranking, for the week before it: she had played it at the
/// pace that her points then show, as the house's producers had.
JsonValue OwnStandingSince(Call& call)
{
    JsonValue& noted = call.player.notes[OwnSinceNote];
    if (!noted.IsObject()) {
        const JsonValue& standing = ExStanding(call);
        noted = Object{
            {"ranking", standing["ranking"]}, {"point", standing["point"]}, {"combo_count", standing["combo_count"]}};
    }
    JsonValue own = noted;
    own["player_id"] = call.Document("shared/player")["player_id"];
    own["world_id"] = call.Document("shared/player")["world_id"];
    return own;
}

/// The ranking's page as a whole: her own row at her place, and the places that neither she nor the house's producers
/// hold, from the first down to the last of theirs, the field's (`FieldPlayers`), each with the points between those of
/// the places around it, so that the places run on from the first and the points fall down the list as her place
/// rules have them. The field's producers keep no run of wins.
void FillExRanking(Call& call, JsonValue& answer)
{
    JsonValue::Array& players = answer["ranking_players"].Items();
    const auto rowOf = [&](const JsonValue& listed, int place, const JsonValue& power, int64_t point, int combo) {
        // The other arena's row, without what this arena's rows do not tell.
        JsonValue row = ArenaRow(listed, JsonValue(place), power, JsonValue());
        row.Remove("is_join_guild");
        row.Remove("world_group_id");
        row["point"] = point;
        row["combo_count"] = combo;
        row["pvp_ex_group_id"] = ExStanding(call)["pvp_ex_group_id"];
        return row;
    };
    const int own = answer["my_ranking"].Int();
    const auto holds = [&](int place) {
        return std::ranges::any_of(players, [&](const JsonValue& row) { return row["ranking"].Int() == place; });
    };
    if (own > 0 && !holds(own))
        players.push_back(rowOf(OwnRow(call), own,
                                call.player.Expand(ExStanding(call), call.now)["attack_deck_total_battle_point"],
                                answer["my_point"].Long(), answer["my_combo_count"].Int()));
    std::ranges::sort(players, {}, [](const JsonValue& row) { return row["ranking"].Int(); });
    if (players.empty())
        return;
    std::vector<int> vacant;
    for (int place = 1; place < players.back()["ranking"].Int(); ++place)
        if (!holds(place))
            vacant.push_back(place);
    const std::vector<JsonValue> field = FieldPlayers(call, vacant.size());
    JsonValue::Array filled;
    for (size_t at = 0; at < field.size(); ++at) {
        const int place = vacant[at];
        const auto below =
            std::ranges::find_if(players, [&](const JsonValue& row) { return row["ranking"].Int() > place; });
        const int64_t belowPoint = (*below)["point"].Long();
        const int belowPlace = (*below)["ranking"].Int();
        int64_t point = belowPoint + (belowPlace - place) * 10;
        if (below != players.begin()) {
            const JsonValue& above = *(below - 1);
            const int64_t rise = std::max<int64_t>(0, above["point"].Long() - belowPoint);
            point = belowPoint + rise * (belowPlace - place) / (belowPlace - above["ranking"].Int());
        }
        filled.push_back(rowOf(field[at], place, field[at]["total_battle_point"], point, 0));
    }
    for (JsonValue& row : filled)
        players.push_back(std::move(row));
    std::ranges::sort(players, {}, [](const JsonValue& row) { return row["ranking"].Int(); });
}

/// The ranking's page of this week or last, with her standing in it. Last week's ranking is the week that ended as it
/// ended. Before any had ended for her, it is the week before her first visit as the house's
/// producers and she played it, each at the pace that her points then showed; one who entered the arena this week has
/// no place in it.
JsonValue ExRankingPage(Call& call, bool isLastWeek)
{
    if (isLastWeek && call.player.Has(LastWeekRanking)) {
        JsonValue kept = call.player.Expand(call.Document(LastWeekRanking), call.now);
        if (kept.Find("ranking_players"))
            FillExRanking(call, kept);
        return kept;
    }
    JsonValue answer = call.player.Expand(call.Document("/api/pvp_ex/ranking"), call.now);
    const DateTimeOffset lastWeekEnd = ExWeekStart(call.now).AddSeconds(-1);
    const JsonValue house = ExRankingAt(call, isLastWeek ? lastWeekEnd : call.now);
    const JsonValue& enteredOn = call.player.notes[ExArenaEnteredOnNote];
    const std::optional<DateTime> entered =
        enteredOn.IsString() ? DateTime::TryParse(enteredOn.String()) : std::nullopt;
    const bool isUnplacedLastWeek = isLastWeek && entered && ExWeekOf(*entered) >= ExWeekOf(GameDay(call.now));
    if (isUnplacedLastWeek) {
        for (const char* key : {"my_ranking", "my_point", "my_combo_count"})
            answer[key] = 0;
    } else if (isLastWeek) {
        const JsonValue own = OwnStandingSince(call);
        const int64_t point = HousePointsAt(call, own, lastWeekEnd);
        answer["my_ranking"] = own["ranking"].Int() > 0 ? ExPlaceAmong(house, point) : 0;
        answer["my_point"] = point;
        answer["my_combo_count"] = HouseComboAt(call, own, lastWeekEnd);
    } else {
        const JsonValue& standing = ExStanding(call);
        answer["my_ranking"] = standing["ranking"];
        answer["my_point"] = standing["point"];
        answer["my_combo_count"] = standing["combo_count"];
    }
    if (answer.Find("ranking_players")) {
        answer["ranking_players"] = isLastWeek ? MakeRoomFor(house, answer["my_ranking"].Int()) : ExRowsNow(call).rows;
        FillExRanking(call, answer);
    }
    return answer;
}

/// The ranking's page and her battle list, with her standing as the arena's page has it.
JsonValue WithExStanding(Call& call)
{
    const bool isLastWeek = call.body["is_last_week"].IsBool() && call.body["is_last_week"].Bool();
    if (call.request.path == "/api/pvp_ex/ranking")
        return ExRankingPage(call, isLastWeek);
    JsonValue answer = call.Answer();
    const JsonValue& standing = ExStanding(call);
    answer["my_ranking"] = standing["ranking"];
    answer["my_point"] = standing["point"];
    answer["my_combo_count"] = standing["combo_count"];
    return answer;
}

/// A term of the Ex arena opens at the start hour of the common settings and runs to their end hour of the next day,
/// by the game's clock in the server's zone: from the end hour to the start hour the arena is closed, whatever its page
/// says, and its page says so.
bool IsInExTerm(Call& call)
{
    const int hour = call.now.Hour();
    const bool isBetweenTerms = CommonSetting(call.player, "pvp_ex_term_end_hour", 0) <= hour &&
                                hour < CommonSetting(call.player, "pvp_ex_term_start_hour", 0);
    return !isBetweenTerms && call.Document("/api/pvp_ex/index")["is_in_term"].Bool();
}

/// The points of a battle's outcome, as the arena's points page lists them: the outcome's own, and on a win the bonus
/// of the last run of wins that the run she is on has reached.
int ExBattlePoints(Call& call, ExOutcome outcome, int comboCount)
{
    static constexpr const char* Outcomes[] = {"", "attack_win", "attack_lose", "defense_win", "defense_lose"};
    int points = 0;
    for (const MasterRow& row : MasterRows(call.player, "pvp.table", "PvpExBattleResultPoint"))
        if (row.at("BattleResultType") == Outcomes[outcome]) {
            points = MasterInt(row, "Point");
            break;
        }
    int bonus = 0;
    for (const MasterRow& row : MasterRows(call.player, "pvp.table", "PvpExComboBonus"))
        if (MasterInt(row, "WinCount") <= comboCount)
            bonus = MasterInt(row, "Point");
    return points + (outcome == AttackWin ? bonus : 0);
}

} // namespace

int64_t ExRankingPointBonusOf(Call& call, const JsonValue& deckNumber)
{
    if (!IsExBonusOn(call, call.now))
        return 0;
    const JsonValue page = call.player.Expand(call.Document("/api/pvp_ex/bonus_unit"), call.now);
    const JsonValue* deck = call.Document("shared/units/decks").FindItem("deck_number", deckNumber);
    if (!deck)
        return 0;
    int64_t bonus = 0;
    for (const JsonValue& slot : (*deck)["player_deck_units"].Items()) {
        if (slot["unit_id"].Int() == 0)
            continue;
        for (const JsonValue& unit : call.Document("shared/units/sub_units").Items()) {
            if (unit["character"]["unit_id"] != slot["unit_id"])
                continue;
            if (const JsonValue* listed =
                    page["ranking_point_bonus_units"].FindItem("sub_unit_avatar_id", unit["character"]["avatar_id"]))
                bonus += (*listed)["bonus_point"].Long();
            break;
        }
    }
    return bonus;
}

int64_t ExRankingPointBonus(Call& call)
{
    return IsExBonusOn(call, call.now) ? call.Document("shared/pvp/decks")["ranking_point_bonus"].Long() : 0;
}

namespace {

/// Her notes' week (`ExWeekOf`) of the ranking that her Award Live rivals were drawn from. Each week's ranking begins
/// anew, so rivals offered in an earlier week are no longer hers to fight: a screen held open across the week's change
/// is refused, and reloads its rivals. Rivals kept by a save from before the note are taken as they stand.
constexpr std::string_view ExRivalsWeekNote = "ex_arena_rivals_week";

bool AreExRivalsOfThisWeek(Call& call)
{
    const JsonValue* week = call.player.notes.Find(ExRivalsWeekNote);
    return !week || !week->IsNumber() || week->Long() == ExWeekOf(GameDay(call.now));
}

JsonValue FightPvpEx(Call& call)
{
    // Below the rank that opens the Award Live she has not entered it.
    if (!HasExArenaOpen(call))
        throw Refusal{"Orvel.PvpEx.NotEntryError"};
    if (!IsInExTerm(call))
        throw Refusal{"Orvel.PvpEx.OutOfTermError"};
    const JsonValue opponents = Opponents(call, "/api/pvp_ex/index");
    const JsonValue* opponent = Target(call, opponents);
    if (!opponent || !AreExRivalsOfThisWeek(call))
        throw Refusal{"Orvel.PvpEx.NotOpponentPlayerError"};

    const JsonValue challenge = SpendChallenge(call, "shared/pvp/ex_challenge");
    // The members of both sides in top form fight in it, as its log shows them.
    const bool isWin = Beats(call, *opponent, ExTopFormPower(call) - ExOpponentTopFormPower(call, *opponent));
    const JsonValue before = ExStanding(call);
    // Her first battle enters her at the foot of the ranking.
    const int entered = before["ranking"].Int() > 0 ? before["ranking"].Int() : ExFootPlace;
    const int comboCount = isWin ? before["combo_count"].Int() + 1 : 0;
    // A win also earns the bonus of the members of the unit that she registered.
    const int change = ExBattlePoints(call, isWin ? AttackWin : AttackLose, comboCount) +
                       (isWin ? static_cast<int>(ExRankingPointBonus(call)) : 0);
    const int point = before["point"].Int() + change;
    const int defencePoints = ExBattlePoints(call, isWin ? DefenseLose : DefenseWin, 0);
    Player* defender = AccountPlayer(call, (*opponent)["player_id"]);
    if (defender) {
        // A player of the accounts earns her defence's points herself.
        Call hers = CallOf(call, *defender);
        const JsonValue theirs = ExStanding(hers);
        SetExStanding(hers, theirs["ranking"].Int(), theirs["point"].Int() + defencePoints,
                      theirs["combo_count"].Int());
    }
    const int awayPlaceBefore = defender ? 0 : ExListedPlaceOf(call, (*opponent)["player_id"]);
    const bool isDefenceWhileAway = !defender && NoteDefenceWhileAway(call, *opponent, defencePoints);
    if (!defender && !isDefenceWhileAway)
        NoteHouseDefence(call, *opponent, defencePoints);
    // Her place follows the points that the battle brought her, a loss's too.
    const int ranking = ExRowsAt(call, call.now, point, true).ownPlace;
    SetExStanding(call, ranking, point, comboCount);

    JsonValue& entry =
        Remember(call, call.Document("/api/pvp_ex/history")["pvp_ex_histories"], "history_id", *opponent);
    entry["battle_result_type"] = static_cast<int>(isWin ? AttackWin : AttackLose);
    entry["change_point"] = change;
    entry["change_ranking"] = entered - ranking;
    entry["pvp_ex_group_id"] = before["pvp_ex_group_id"];

    JsonValue result = ResultOf(ExLogOf(call, entry));
    KeepFoughtLog(call, FoughtLogs, "pvp_ex", entry["history_id"].Int(), result);
    NoteFought(call, ExFoughtNote);
    if (isDefenceWhileAway)
        NoteBattleWhileAway(call, *opponent, entry, ranking, awayPlaceBefore);
    if (defender) {
        // Her history holds the defence, and her place follows the points that it brought her.
        Call hers = CallOf(call, *defender);
        JsonValue attacker = ExAccountRow(call, call.player, ranking);
        JsonValue& defence =
            Remember(hers, hers.Document("/api/pvp_ex/history")["pvp_ex_histories"], "history_id", attacker);
        defence["battle_result_type"] = static_cast<int>(isWin ? DefenseLose : DefenseWin);
        defence["change_point"] = defencePoints;
        const int placeBefore = ExStanding(hers)["ranking"].Int();
        SettleExPlace(hers, call.now);
        defence["change_ranking"] = placeBefore - ExStanding(hers)["ranking"].Int();
        defence["pvp_ex_group_id"] = ExStanding(hers)["pvp_ex_group_id"];
        KeepFoughtLog(hers, FoughtLogs, "pvp_ex", defence["history_id"].Int(),
                      ResultOf(LogOf(hers, defence, entry["history_id"].Int(), false, !isWin, true)));
    }
    result["before_rank"] = entered;
    result["after_rank"] = ranking;
    result["change_point"] = change;
    result["point"] = point;
    result["combo_count"] = comboCount;
    return Object{{"battle_result", result},
                  {"opponent_players", WithPointsNow(call, opponents)},
                  {"pvp_ex_challenge", challenge},
                  {"updated_items", Prize(call, isWin)}};
}

JsonValue ExArenaIndex(Call& call)
{
    RefillWhenDue(call, "shared/pvp/ex_challenge");
    // Her place is not among the ranking's players, which may stand where she does. Rivals carried from a battle of an
    // earlier week are drawn anew from this week's ranking.
    if (!IsFirstVisitSinceFoughtBefore(call, ExFoughtNote) || !AreExRivalsOfThisWeek(call)) {
        DrawRivals(call,
                   {ExRowsNow(call, false).rows, "/api/pvp_ex/index", 0, "ex_arena_rival_draws", ExTopFormPower(call),
                    [&call](const JsonValue& rival) { return ExOpponentTopFormPower(call, rival); }});
        call.player.notes[std::string(ExRivalsWeekNote)] = ExWeekOf(GameDay(call.now));
    }
    JsonValue answer = call.Answer();
    answer["is_in_term"] = IsInExTerm(call);
    answer["opponent_players"] = WithPointsNow(call, answer["opponent_players"]);
    answer["pvp_ex_player"]["ranking_point_bonus"] = ExRankingPointBonus(call);
    return answer;
}

/// The bonus page tells the period that runs now, or the first before it begins, with its members in top form and the
/// cards that add ranking points, which the battles of that period apply.
JsonValue ExBonusUnits(Call& call)
{
    JsonValue page = call.Answer();
    if (const std::optional<ExBonusPeriod> period = ExBonusPeriodAt(call, call.now)) {
        page["bonus_start_date"] = DateText(period->start);
        page["bonus_end_date"] = DateText(period->end);
    }
    return page;
}

JsonValue ReplayPvpEx(Call& call)
{
    const JsonValue& entry = Recall(call, call.Document("/api/pvp_ex/history")["pvp_ex_histories"], "history_id");
    if (const JsonValue* fought = FoughtLog(call, FoughtLogs, "pvp_ex", entry["history_id"].Int()))
        return Object{{"battle_log", (*fought)["realtime_battle_result"]},
                      {"battle_resource", (*fought)["realtime_battle_resource"]}};
    BattleLog log = ExLogOf(call, entry);
    return Object{{"battle_log", std::move(log.result)}, {"battle_resource", std::move(log.resource)}};
}

const Routes arenasRoutes{
    {"/api/pvp/", ArenaIndex},
    {"/api/pvp/battle", FightPvp},
    {"/api/pvp/opponent", VersusOffers},
    {"/api/pvp/history/playback", ReplayPvp},
    {"/api/pvp/ranking", Ranking},
    {"/api/pvp_ex/", ExArenaIndex},
    {"/api/pvp_ex/battle", FightPvpEx},
    {"/api/pvp_ex/bonus_unit", ExBonusUnits},
    {"/api/pvp_ex/history/playback", ReplayPvpEx},
    {"/api/pvp_ex/ranking", WithExStanding},
    {"/api/pvp_ex/history", WithExStanding},
};

} // namespace

namespace {

/// The reward rows of a table of the Ex arena's rewards that the schedule in force at `now` pays by: the schedule is
/// the last whose start has come, and its rows those of the latest starting schedule up to it, as the reward page
/// lists them.
std::vector<const MasterRow*> ExRewardRows(Call& call, std::string_view table)
{
    int schedule = 0;
    for (const MasterRow& row : MasterRows(call.player, "pvp.table", "PvpExSchedule"))
        if (DateTime::Parse(row.at("StartAt")) <= call.now.DateTime())
            schedule = std::max(schedule, MasterInt(row, "Id"));
    int startedBy = 0;
    for (const MasterRow& row : MasterRows(call.player, "pvp.table", table))
        if (const int start = MasterInt(row, "StartPvpExScheduleId"); start <= schedule)
            startedBy = std::max(startedBy, start);
    std::vector<const MasterRow*> rows;
    for (const MasterRow& row : MasterRows(call.player, "pvp.table", table))
        if (schedule > 0 && MasterInt(row, "StartPvpExScheduleId") == startedBy)
            rows.push_back(&row);
    return rows;
}

/// What the band of a table of rewards that holds that place pays (`ToRanking` 0 is no lower bound).
JsonValue::Array ExRewardsAt(Call& call, std::string_view table, std::string_view detailTable,
                             std::string_view detailKey, int place)
{
    JsonValue::Array rewards;
    for (const MasterRow* band : ExRewardRows(call, table)) {
        const int to = MasterInt(*band, "ToRanking");
        if (place < MasterInt(*band, "FromRanking") || (to != 0 && place > to))
            continue;
        for (const MasterRow& detail : MasterRows(call.player, "pvp.table", detailTable))
            if (MasterInt(detail, detailKey) == MasterInt(*band, "Id"))
                rewards.push_back(MasterReward(detail));
        break;
    }
    return rewards;
}

} // namespace

namespace {

/// Her rank opens Award Live, as the rank bonus that unlocks it says.
bool HasExArenaOpen(Call& call)
{
    for (const MasterRow& bonus : MasterRows(call.player, "player.table", "PlayerRankBonus"))
        if (bonus.at("RankBonusType") == "unlock_pvp_ex")
            return call.Document("shared/player")["rank"].Int() >= MasterInt(bonus, "Rank");
    return true;
}

/// Pays the reward of that kind ("daily" or "weekly") that the band of her place gives, once she has won points, to a
/// player whose rank opens it: below that rank she cannot take part, and points that the sample gave her win nothing.
void PayExArenaReward(Call& call, std::string_view kind)
{
    const JsonValue& standing = ExStanding(call);
    const int place = standing["ranking"].Int();
    if (place < 1 || standing["point"].Int() <= 0 || !HasExArenaOpen(call))
        return;
    const bool isDaily = kind == "daily";
    const JsonValue::Array rewards =
        isDaily ? ExRewardsAt(call, "PvpExDailyReward", "PvpExDailyRewardDetail", "DailyRewardId", place)
                : ExRewardsAt(call, "PvpExWeeklyReward", "PvpExWeeklyRewardDetail", "WeeklyRewardId", place);
    if (!rewards.empty())
        SendPresents(call, rewards, fmt::format("Award Live {} reward for #{}.", kind, place));
}

/// A new week keeps the one that ended as last week's ranking: the house's producers with the points that they ended
/// it with, and her place and points in it when it was her last (none when she was away all that week). Her points and
/// run of wins then begin again, from the foot of the ranking.
void TurnExArenaWeek(Call& call, DateTime lastDay)
{
    const JsonValue standing = ExStanding(call);
    const bool wasHers = ExWeekOf(lastDay) == ExWeekOf(GameDay(call.now)) - 1;
    const auto hers = [&](const char* key) { return wasHers ? standing[key] : JsonValue(0); };
    call.player.SetDocument(LastWeekRanking,
                            Object{{"ranking_players", ExRowsAt(call, ExWeekStart(call.now).AddSeconds(-1),
                                                                hers("point").Long(), hers("ranking").Int() > 0, false)
                                                           .rows},
                                   {"my_ranking", hers("ranking")},
                                   {"my_point", hers("point")},
                                   {"my_combo_count", hers("combo_count")}});
    SetExStanding(call, ExFootPlace, 0, 0);
}

/// While her rank keeps the Award Live closed to her she has not entered it: she holds no place, no points, no run of
/// wins and no battles there, this week or the last, and once her rank opens it she enters as a newcomer does, with her
/// first battle.
void KeepOutsideTheAwardLive(Call& call)
{
    const JsonValue& standing = ExStanding(call);
    if (standing["ranking"].Int() != 0 || standing["point"].Int() != 0 || standing["combo_count"].Int() != 0)
        SetExStanding(call, 0, 0, 0);
    if (JsonValue& battles = call.Document("/api/pvp_ex/history")["pvp_ex_histories"]; !battles.Items().empty())
        battles = JsonValue::Array();
    call.player.notes[OwnSinceNote] = Object{{"ranking", 0}, {"point", 0}, {"combo_count", 0}};
    call.player.notes[std::string(ExArenaEnteredOnNote)] = GameDayText(call.now);
}

bool KeepsExArena(Call& call)
{
    return call.player.Has("/api/pvp_ex/index") && call.player.Has("/api/pvp_ex/ranking") &&
           call.player.Has("shared/pvp/ex_challenge");
}

} // namespace

void TurnExArenaDay(Call& call, std::string_view lastDay)
{
    if (!KeepsExArena(call))
        return;
    const std::optional<DateTime> last = DateTime::TryParse(lastDay);
    if (!last)
        return;
    // Every day that ended since her last pays the reward of her place as it left her, whether she came that day or
    // not; the days of a later week find her without points, as the week's change leaves her. The week that ended
    // pays that of her place as it left her too.
    TakeDefencesWhileAway(call, ExWeekOf(*last));
    const DateTimeOffset lastDayStart(last->AddHours(DayChangeHour), call.now.Offset());
    const DateTime today = GameDay(call.now);
    for (DateTime day = *last; day < today && ExWeekOf(day) == ExWeekOf(*last); day = day.AddDays(1)) {
        SettleExPlace(call, DateTimeOffset(day.AddHours(DayChangeHour), call.now.Offset()).AddDays(1).AddSeconds(-1));
        PayExArenaReward(call, "daily");
    }
    if (ExWeekOf(*last) == ExWeekOf(today))
        return;
    SettleExPlace(call, ExWeekStart(lastDayStart).AddDays(7).AddSeconds(-1));
    PayExArenaReward(call, "weekly");
    TurnExArenaWeek(call, *last);
}

JsonValue::Array ExTopPlayers(Call& call)
{
    JsonValue::Array top;
    if (!KeepsExArena(call))
        return top;
    const JsonValue page = ExRankingPage(call, true);
    for (const JsonValue& row : page["ranking_players"].Items())
        if (row["ranking"].Int() >= 1 && row["ranking"].Int() <= ExTopPlaces)
            top.push_back(JsonValue::Object{
                {"player_id", row["player_id"]}, {"ranking", row["ranking"]}, {"world_id", row["world_id"]}});
    return top;
}

void CarryArenaBattlesOverSignIn(Call& call)
{
    for (const std::string_view note : {VersusFoughtNote, ExFoughtNote})
        if (call.player.notes.Find(note))
            call.player.notes[std::string(note)] = true;
}

void KeepExArena(Call& call)
{
    if (!KeepsExArena(call))
        return;
    HouseSince(call);
    TakeDefencesWhileAway(call, ExWeekOf(GameDay(call.now)));
    TakeBattlesWhileAway(call);
    if (const JsonValue& own = call.Document("shared/player"); ExPlayers(call).Find(own["player_id"].String()))
        ExPlayers(call)[own["player_id"].String()].Remove(ExDefendedAwayKey);
    if (!HasExArenaOpen(call))
        KeepOutsideTheAwardLive(call);
    OwnStandingSince(call);
    RefillWhenDue(call, "shared/pvp/ex_challenge");
    SettleExPlace(call, call.now);
    TellExStanding(call);
}

int ArenaRankingLength(Call& call)
{
    return LadderFoot(call);
}

int ArenaPlace(Call& call, const JsonValue& playerId, const JsonValue& worldId)
{
    const JsonValue kept = call.player.Expand(JsonValue(LadderRows(call)), call.now);
    for (const JsonValue& row : kept.Items())
        if (row["player_id"] == playerId && row["world_id"].Int() == worldId.Int())
            return row["ranking"].Int();
    const std::vector<int> vacant = VacantPlaces(call);
    const std::vector<std::pair<JsonValue, JsonValue>> field = FieldPlayerIds(call, vacant.size());
    for (size_t at = 0; at < field.size(); ++at)
        if (field[at].first == playerId && field[at].second.Int() == worldId.Int())
            return vacant[at];
    return 0;
}

namespace {

/// Her notes' moment from which Versus Live's ranking rewards are hers to be paid: her first answer. A reward schedule
/// that ended before it paid the producers of its own time.
constexpr const char* ArenaRewardsSinceNote = "arena_ranking_rewards_since";
/// The ids of the reward schedules whose end has paid her.
constexpr const char* ArenaRewardsPaidNote = "arena_ranking_rewards_paid";

/// What the band of that schedule's rewards that holds her place pays (`ToRanking` 0 is no lower bound).
JsonValue::Array ArenaRankingRewards(Call& call, int schedule, int place)
{
    JsonValue::Array rewards;
    for (const MasterRow& band : MasterRows(call.player, "pvp.table", "PvpRankingRewardGroup")) {
        const int to = MasterInt(band, "ToRanking");
        if (MasterInt(band, "ScheduleId") != schedule || place < MasterInt(band, "FromRanking") ||
            (to != 0 && place > to))
            continue;
        for (const MasterRow& row : MasterRows(call.player, "pvp.table", "PvpRankingReward"))
            if (MasterInt(row, "RewardGroupId") == MasterInt(band, "Id"))
                rewards.push_back(JsonValue::Object{{"type", ToInt(MasterItemType(row, "RewardType"))},
                                                    {"id", MasterInt(row, "RewardId")},
                                                    {"quantity", MasterInt(row, "RewardQuantity")}});
        break;
    }
    return rewards;
}

/// Her place on the ladder when that schedule ended: the first answer to anybody of her world group after its end
/// notes the places of all of them then, before any battle moves them, so that each is paid the place that its end
/// left her, however late she comes.
int PlaceAtTheEnd(Call& call, int schedule)
{
    JsonValue& ends = call.accounts.shared[VersusLadderEndsKey];
    if (!ends.IsObject())
        ends = Object{};
    JsonValue& ofGroup = ends[std::to_string(WorldGroupOf(call, call.player.World()))];
    if (!ofGroup.IsObject())
        ofGroup = Object{};
    JsonValue& places = ofGroup[std::to_string(schedule)];
    if (!places.IsObject()) {
        places = Object{};
        for (const JsonValue& row : VersusLadder(call).Items())
            if (IsAccountRow(row))
                places[row["player_id"].String()] = row["ranking"];
    }
    const JsonValue* place = places.Find(call.Document("shared/player")["player_id"].String());
    return place ? place->Int() : 0;
}

} // namespace

void BeginOutsideTheAwardLive(Player& player)
{
    JsonValue& standing = player.Document("/api/pvp_ex/index")["pvp_ex_player"];
    for (const char* key : {"ranking", "point", "combo_count"})
        standing[key] = 0;
    player.Document("shared/pvp/ex_overview")["ranking"] = 0;
    player.Document("/api/pvp_ex/history")["pvp_ex_histories"] = JsonValue::Array();
}

void BeginOutsideTheVersusLive(Player& player)
{
    for (const char* document : {"shared/pvp/player", "shared/pvp/info"}) {
        player.Document(document)["ranking"] = 0;
        player.Document(document)["ranking_type"] = NotEntered;
    }
    player.Document("/api/pvp/history")["pvp_histories"] = JsonValue::Array();
}

void PayArenaRankingRewards(Call& call)
{
    KeepVersusPlace(call);
    const PaidEnds ends(call, ArenaRewardsSinceNote, ArenaRewardsPaidNote);
    for (const MasterRow& schedule : MasterRows(call.player, "pvp.table", "PvpRankingRewardSchedule")) {
        const auto end = schedule.find("ToDate");
        if (end == schedule.end() || end->second.empty())
            continue;
        // The schedule's last instant, read in the server's zone, as the reward page reads it.
        const DateTimeOffset last(DateTime::Parse(end->second), call.now.Offset());
        const int id = MasterInt(schedule, "Id");
        if (call.now <= last)
            continue;
        const int place = PlaceAtTheEnd(call, id);
        if (!ends.IsDue(last) ||
            std::ranges::any_of(ends.Paid(), [id](const JsonValue& each) { return each.Int() == id; }))
            continue;
        ends.Paid().push_back(id);
        if (place < 1 || call.Document("/api/pvp/history")["pvp_histories"].Items().empty())
            continue;
        const JsonValue::Array rewards = ArenaRankingRewards(call, id, place);
        if (!rewards.empty())
            SendPresents(call, rewards, fmt::format("Versus Live ranking reward for #{}.", place));
    }
}

void LeaveTheVersusLadder(Call& call)
{
    const JsonValue& own = call.Document("shared/player");
    JsonValue::Array& rows = VersusLadder(call).Items();
    const auto hers = std::ranges::find_if(
        rows, [&](const JsonValue& row) { return IsAccountRow(row) && row["player_id"] == own["player_id"]; });
    if (hers == rows.end())
        return;
    const int vacated = (*hers)["ranking"].Int();
    rows.erase(hers);
    for (JsonValue& row : rows)
        if (row["ranking"].Int() > vacated)
            row["ranking"] = row["ranking"].Int() - 1;
}

} // namespace Orvel::StandIn
