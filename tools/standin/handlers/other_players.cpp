#include "tools/standin/other_players.h"
#include "tools/standin/accounts.h"
#include "tools/standin/battle_log.h"
#include "tools/standin/centre_skills.h"
#include "tools/standin/field_players.h"
#include "tools/standin/friends.h"
#include "tools/standin/guild_records.h"
#include "tools/standin/guild_roles.h"
#include "tools/standin/guilds.h"
#include "tools/standin/player_rank.h"
#include "tools/standin/ranked_guilds.h"
#include "tools/standin/unit_parameters.h"

#include <algorithm>
#include <array>
#include <set>

namespace Orvel::StandIn {
namespace {

constexpr std::string_view GuildMembersPath = "/api/guild/members";
constexpr const char* SampleGuildInfo = "shared/guild/others/1";
/// What the friend lists tell of the sample's people, by their players' ids.
constexpr std::string_view SampleFigures = "shared/friend_figures";
/// The latest that each of the sample's people was seen in the game since her record was told, by her player's id.
constexpr std::string_view SamplePeopleSeen = "sample_people_seen";

bool IsPlayer(const JsonValue& entry, const JsonValue& playerId, const JsonValue& worldId)
{
    return entry["player_id"] == playerId && entry["world_id"].Int() == worldId.Int();
}

/// The member's entry in the player's own guild, or null when the player has none or they are not in it.
JsonValue* OwnGuildMember(Call& call, const JsonValue& playerId, const JsonValue& worldId)
{
    if (call.Document("shared/guild/role")["guild_id"].Int() == 0)
        return nullptr;
    for (JsonValue& member : call.Document(GuildMembersPath)["guild_members"].Items())
        if (IsPlayer(call.player.Expand(member, call.now), playerId, worldId))
            return &member;
    return nullptr;
}

/// Their guild's information and their entry among its members, as the guilds' directory, the guilds' ranking or the
/// sample's guild lists them; null for somebody whom none lists.
std::pair<JsonValue, JsonValue> DirectoryEntry(Call& call, const JsonValue& playerId, const JsonValue& worldId)
{
    if (playerId.IsString())
        if (const int ranked = RankedGuildOfMember(playerId.String()); ranked != 0) {
            const JsonValue guild = RankedGuild(ranked).value();
            for (const JsonValue& member : guild["guild_members"].Items())
                if (IsPlayer(member, playerId, worldId))
                    return {guild["guild_info"], member};
        }
    const JsonValue directory = call.player.Expand(call.Document("shared/guild/directory"), call.now);
    for (const JsonValue& entry : directory["guilds"].Items())
        for (const JsonValue& member : entry["guild_members"].Items())
            if (IsPlayer(member, playerId, worldId))
                return {entry["guild_info"], member};
    // The sample's guild, whose members its own list tells to everybody; she is not among them as somebody else.
    if (IsPlayer(call.Document("shared/player"), playerId, worldId))
        return {};
    // As its player left it, once she was seen in it: its leader and members are those she left.
    if (const std::optional<JsonValue> kept = KeptSampleGuild(call, SampleGuildId)) {
        for (const JsonValue& member : (*kept)["guild_members"].Items())
            if (IsPlayer(member, playerId, worldId))
                return {GuildInfoOf(call, SampleGuildId).value(), member};
        return {};
    }
    Player sample(call.player.Directory());
    const auto document = [&](std::string_view name) {
        return sample.Expand(sample.Document(name, call.now), call.now);
    };
    const JsonValue members = document(GuildMembersPath);
    for (const JsonValue& member : members["guild_members"].Items())
        if (IsPlayer(member, playerId, worldId))
            return {document(SampleGuildInfo), member};
    return {};
}

/// Somebody of the sample's people (`shared/guild/people/<name>` for `player-<name>`) or of the house's rivals
/// (`shared/rivals/<n>` for `rival-<n>`, the one file that the arena, the rooms and the events' lists tell her from,
/// which tells her name and rank as `player_name` and `player_rank`), as her own file tells her; null for anybody
/// else. Only a plain name finds a file.
JsonValue SamplePerson(Call& call, const JsonValue& playerId, const JsonValue& worldId)
{
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 2> Folders{
        std::pair{"player-", "shared/guild/people/"}, std::pair{"rival-", "shared/rivals/"}};
    if (!playerId.IsString())
        return {};
    const std::string_view id = playerId.String();
    for (const auto& [prefix, folder] : Folders) {
        if (!id.starts_with(prefix))
            continue;
        const std::string_view name = id.substr(prefix.size());
        if (name.empty() ||
            !std::ranges::all_of(name, [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }))
            return {};
        const std::string document = std::string(folder) + std::string(name);
        if (!call.player.Has(document))
            continue;
        JsonValue person = call.player.Expand(call.Document(document), call.now);
        for (const auto& [from, to] : {std::pair{"player_name", "name"}, std::pair{"player_rank", "rank"}})
            if (const JsonValue* value = person.Find(from); value && !person.Find(to)) {
                const JsonValue told = *value;
                person[to] = told;
            }
        return IsPlayer(person, playerId, worldId) ? person : JsonValue();
    }
    return {};
}

/// Their guild with their role in it: the player's own, one of the directory's, or none (`guild_id` 0).
JsonValue GuildOf(Call& call, const JsonValue& playerId, const JsonValue& worldId)
{
    if (const JsonValue* member = OwnGuildMember(call, playerId, worldId)) {
        JsonValue guild = call.player.Expand(call.Document("shared/guild/role"), call.now);
        guild["role"] = (*member)["role"];
        return guild;
    }
    if (const auto [info, member] = DirectoryEntry(call, playerId, worldId); !member.IsNull())
        return JsonValue::Object{{"guild_id", info["guild_id"]},
                                 {"icon_id", info["icon_id"]},
                                 {"name", info["name"]},
                                 {"role", member["role"]},
                                 {"world_id", worldId}};
    return JsonValue::Object{{"guild_id", 0}, {"icon_id", 0}, {"name", ""}, {"role", 0}, {"world_id", worldId}};
}

using Object = JsonValue::Object;
using Array = JsonValue::Array;

/// The pieces of those that the unit wears.
Array PiecesWornBy(const JsonValue& equipments, const JsonValue& unitId, bool isMainUnit)
{
    Array worn;
    for (const JsonValue& equipment : equipments.Items())
        if (IsWornBy(equipment, unitId, isMainUnit))
            worn.push_back(equipment);
    return worn;
}

/// The player whom the sample's profile describes; the others are told apart by their ids.
constexpr std::string_view SampleProfileId = "player-mika";
constexpr int MembersInDeck = 4;
constexpr int MembersInGuildRaidDeck = 8;
constexpr int GuildRaidMode = 6;
constexpr int MembersWithCards = 2;

std::string SeenKey(const JsonValue& playerId, const JsonValue& worldId)
{
    return playerId.String() + "@" + std::to_string(worldId.Int());
}

/// The same for the same player on every call.
uint32_t Fingerprint(const JsonValue& playerId, const JsonValue& worldId)
{
    uint32_t hash = 2166136261u;
    for (const char c : SeenKey(playerId, worldId))
        hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    return hash;
}

/// What the player has not been told of somebody, made from their id so that it stays the same. Somebody in a guild
/// is not looking for one.
void Describe(JsonValue& profile, uint32_t print, bool isInGuild)
{
    static constexpr std::array<const char*, 6> Names{"Ayane", "Kouki", "Misaki", "Ritsu", "Hibiki", "Nozomi"};
    static constexpr std::array<const char*, 6> Messages{"Front row at every live!", "Collecting every costume.",
                                                         "Centre Hinata, always.",   "Slow and steady.",
                                                         "Looking for a guild!",     "Good luck on stage, everyone."};
    constexpr size_t GuildSeekerMessage = 4;
    profile["name"] = Names[print % Names.size()];
    size_t message = (print >> 3) % Messages.size();
    if (isInGuild && message == GuildSeekerMessage)
        message = (message + 1) % Messages.size();
    profile["description"] = Messages[message];
    profile["rank"] = 10 + static_cast<int>((print >> 6) % 50);
    profile["deck_total_battle_point"] = 25000 + static_cast<int64_t>((print >> 9) % 400) * 100;
    profile["emblem_id"] = 1 + static_cast<int>((print >> 12) % 3);
    profile["sub_emblem_id"] = 1 + static_cast<int>((print >> 14) % 3);
    profile["profile_icon_id"] = 1 + static_cast<int>((print >> 16) % 12);
    profile["sub_unit_avatars_count"] = 4 + static_cast<int>((print >> 20) % 20);
    profile["profile_avatar"] =
        Object{{"avatar_id", 1001 + 10 * (1 + static_cast<int>((print >> 24) % 12))}, {"is_main_unit", true}};
    JsonValue& shown = profile["profile_display_item"];
    shown["cleared_max_stage_id"] = 4 + static_cast<int>(print % 17);
    shown["cleared_max_lesson_stage_id"] = 1 + static_cast<int>((print >> 5) % 9);
    shown["guild_raid_best_score"] = 20000 + static_cast<int64_t>((print >> 10) % 600) * 100;
    shown["pvp_ranking"] = 1 + static_cast<int>((print >> 15) % 300);
}

/// Where what all share keeps each character's profile as others see it, by `SeenKey`.
constexpr const char* HeldProfiles = "profiles";

/// The profile of a character that an account holds here, as her own state last told it; null for anybody else.
const JsonValue* HeldProfile(Call& call, const JsonValue& playerId, const JsonValue& worldId)
{
    if (!playerId.IsString() || !worldId.IsNumber())
        return nullptr;
    const JsonValue* held = std::as_const(call.accounts.shared).Find(HeldProfiles);
    return held && held->IsObject() ? held->Find(SeenKey(playerId, worldId)) : nullptr;
}

/// Where what all share keeps the character of each friend id that an account's character holds, by the id.
constexpr const char* HeldFriendIds = "friend_ids";

/// Where what all share keeps each character's parties as others see them, by `SeenKey`: under "decks" each deck
/// that a mode of play fields, by its number, under "modes" the deck of each mode, and beside them the rest of the
/// deck's answer, which tells what she holds.
constexpr const char* HeldParties = "parties";

/// The parties of a character that an account holds here, as her own state last told them; null for anybody else.
const JsonValue* HeldParty(Call& call, const JsonValue& playerId, const JsonValue& worldId)
{
    if (!playerId.IsString() || !worldId.IsNumber())
        return nullptr;
    const JsonValue* held = std::as_const(call.accounts.shared).Find(HeldParties);
    const JsonValue* party = held && held->IsObject() ? held->Find(SeenKey(playerId, worldId)) : nullptr;
    return party && party->IsObject() ? party : nullptr;
}

/// The deck that a list showed of them, as a room's does: its units, its centre first, and its memorias; else, for one
/// of the house's rivals, the deck that her battles field; null otherwise.
JsonValue SeenDeck(Call& call, const JsonValue& playerId, const JsonValue& worldId)
{
    const JsonValue* seen = call.player.notes.IsObject() ? call.player.notes.Find("seen_players") : nullptr;
    seen = seen && seen->IsObject() && playerId.IsString() ? seen->Find(SeenKey(playerId, worldId)) : nullptr;
    const JsonValue* deck = seen && seen->IsObject() ? seen->Find("player_deck") : nullptr;
    if (deck && deck->IsObject() && (*deck)["units"].IsArray())
        return *deck;
    if (const JsonValue rival = SamplePerson(call, playerId, worldId);
        !rival.IsNull() && playerId.String().starts_with("rival-"))
        return RivalDeck(rival);
    return {};
}

/// What a note of somebody seen keeps, each beside what a row of the friend lists and a profile call it.
constexpr std::array<std::pair<const char*, const char*>, 6> SeenAsListed{
    {{"player_name", "name"},
     {"player_rank", "rank"},
     {"profile_icon_id", "profile_icon_id"},
     {"profile_icon_frame_id", "profile_icon_frame_id"},
     {"emblem_id", "emblem_id"},
     {"total_battle_point", "deck_total_battle_point"}}};

/// Somebody's profile, with the guild they are in, as the lists that the player saw of them tell it.
JsonValue Profile(Call& call, const JsonValue& playerId, const JsonValue& worldId, JsonValue& guild)
{
    JsonValue profile = call.player.Expand(call.Document("/api/player/detail"), call.now)["target_player"]["profile"];
    // A character that an account plays here is as her own state has her, in her guild.
    if (const JsonValue* held = HeldProfile(call, playerId, worldId)) {
        for (const auto& [key, value] : held->Members())
            profile[key] = value;
        guild = profile["guild"];
        profile.Remove("guild");
        profile.Remove("listed");
        return profile;
    }
    guild = GuildOf(call, playerId, worldId);
    if (!(profile["player_id"] == playerId))
        Describe(profile, Fingerprint(playerId, worldId), guild["guild_id"].Int() != 0);
    profile["player_id"] = playerId;
    profile["world_id"] = worldId;
    // A member of a guild of the directory is as its members' list tells them, and one of the sample's people whom
    // no guild lists, such as those asking to join hers and the arena's rivals, as her own file does.
    JsonValue member = DirectoryEntry(call, playerId, worldId).second;
    if (member.IsNull())
        member = SamplePerson(call, playerId, worldId);
    if (!member.IsNull())
        for (const char* key :
             {"name", "rank", "deck_total_battle_point", "emblem_id", "profile_icon_id", "profile_icon_frame_id"})
            if (const JsonValue* value = member.Find(key))
                profile[key] = *value;

    const JsonValue& seen = call.player.notes["seen_players"][SeenKey(playerId, worldId)];
    if (seen.IsObject()) {
        for (const auto& [from, to] : SeenAsListed)
            if (const JsonValue* value = seen.Find(from))
                profile[to] = *value;
        for (const char* key : {"cleared_max_stage_id", "cleared_max_lesson_stage_id"})
            if (const JsonValue* value = seen.Find(key))
                profile["profile_display_item"][key] = *value;
    }
    if (const JsonValue* member = OwnGuildMember(call, playerId, worldId)) {
        const JsonValue expanded = call.player.Expand(*member, call.now);
        for (const char* key : {"name", "rank", "deck_total_battle_point", "emblem_id", "profile_icon_id"})
            if (const JsonValue* value = expanded.Find(key))
                profile[key] = *value;
    }
    // Her friend lists tell them with their power and the stages they reached, which the profile tells the same.
    const JsonValue relation = FriendRelation(call, playerId);
    if (!relation.IsNull()) {
        for (const char* key :
             {"name", "rank", "profile_icon_id", "profile_icon_frame_id", "emblem_id", "deck_total_battle_point"})
            if (const JsonValue* value = relation.Find(key))
                profile[key] = *value;
        for (const char* key : {"cleared_max_stage_id", "cleared_max_lesson_stage_id"})
            if (const JsonValue* value = relation.Find(key))
                profile["profile_display_item"][key] = *value;
    }
    // Their place in the arena is the one that its ranking tells; one whom it does not list stands below its places.
    JsonValue& arenaPlace = profile["profile_display_item"]["pvp_ranking"];
    if (const int place = ArenaPlace(call, playerId, worldId); place != 0)
        arenaPlace = place;
    else if (const int listed = ArenaRankingLength(call); arenaPlace.Int() > 0 && arenaPlace.Int() <= listed)
        arenaPlace = listed + arenaPlace.Int();
    // Their best attack in the guild raid is no less than the best of the day that the raid's list tells of them.
    const JsonValue day = call.player.Expand(call.Document("/api/guild_raid/ranking/player/list"), call.now);
    if (const JsonValue* row = day["rankings"].FindItem("player_id", playerId)) {
        JsonValue& best = profile["profile_display_item"]["guild_raid_best_score"];
        best = std::max(best.Long(), (*row)["score"].Long());
    }
    // The avatar on their profile is the centre who leads the deck that a list showed, as their party does.
    // Where none did, it is her favourite member, the one of her icon, in her looks as a centre, whatever card the
    // sample's profile gives.
    const JsonValue deck = SeenDeck(call, playerId, worldId);
    if (const JsonValue* centre = deck.IsNull() ? nullptr : deck["units"].FindItem("is_main_unit", JsonValue(true)))
        profile["profile_avatar"] = Object{{"avatar_id", (*centre)["avatar_id"]}, {"is_main_unit", true}};
    else if (const int member = FavouriteMember(profile["profile_icon_id"].Int()); member != 0)
        profile["profile_avatar"] = Object{{"avatar_id", 1001 + 10 * member}, {"is_main_unit", true}};
    // Nobody wears one emblem twice.
    if (profile["sub_emblem_id"] == profile["emblem_id"])
        profile["sub_emblem_id"] = profile["emblem_id"].Int() % 3 + 1;
    return profile;
}

/// The profile of whoever is asked for: what the lists that the player saw of them say, and the rest their own.
JsonValue ShowOtherPlayer(Call& call)
{
    JsonValue answer = call.Answer();
    const JsonValue& playerId = call.body["player_id"];
    JsonValue guild;
    answer["target_player"]["profile"] = Profile(call, playerId, call.body["world_id"], guild);

    const JsonValue relation = FriendRelation(call, playerId);
    // Their friends as the row of her lists that holds them counts them, or as any list would.
    const JsonValue listed = ListedFigures(call, playerId, call.body["world_id"]);
    JsonValue friendship = Object{{"friend_status", 0},
                                  {"is_block", false},
                                  {"friend_count", listed["friend_count"]},
                                  {"max_friend_count", listed["max_friend_count"]}};
    if (!relation.IsNull()) {
        friendship["friend_status"] = relation["friend_status"];
        friendship["is_block"] = relation["is_block"];
        for (const char* key : {"friend_count", "max_friend_count"})
            if (const JsonValue* value = relation.Find(key); value && value->IsNumber())
                friendship[key] = *value;
    }
    answer["target_player"]["friend"] = friendship;
    answer["target_player"]["guild"] = guild;
    return answer;
}

/// Another player's decks. A character that an account plays here fields her own, as her state last told them.
/// Anybody else's: members of the sample's, chosen by their id and strengthened or weakened alike, so that
/// the stage deck's power is that of their profile. They hold as many avatars as their profile counts. The guild raid
/// deck also fills the support team (positions 6 to 8), which its power leaves out; the first two members wear member
/// cards. Where a list showed their deck, as a room does, or for one of the house's rivals, whose battles field her
/// own, it leads with that centre, its members stand first in its order and its memorias are theirs.
///
/// Their members, centre, pieces, cards and skills are those of the sample's player as its files give them: the
/// state of somebody else, which nothing that the player does here changes, and never what she holds herself.
JsonValue ShowOtherDeck(Call& call)
{
    const JsonValue& playerId = call.body["player_id"];
    const JsonValue& worldId = call.body["world_id"];
    // A character that an account plays here fields the deck that her own state gives that mode, as she holds it.
    if (const JsonValue* party = HeldParty(call, playerId, worldId)) {
        JsonValue answer = *party;
        const JsonValue* number = (*party)["modes"].Find(std::to_string(call.body["game_mode"].Int()));
        const JsonValue* deck = (*party)["decks"].Find(std::to_string(number ? number->Int() : StageDeckNumber));
        answer["player_deck_info"] = deck ? *deck : (*party)["decks"][std::to_string(StageDeckNumber)];
        answer.Remove("modes");
        answer.Remove("decks");
        return answer;
    }
    JsonValue guild;
    const JsonValue profile = Profile(call, playerId, worldId, guild);
    const bool isSample = playerId == JsonValue(std::string(SampleProfileId));
    Player owner(call.player.Directory());
    const auto document = [&](std::string_view name) { return owner.Expand(owner.Document(name, call.now), call.now); };
    const JsonValue units = document("shared/units/sub_units");
    const size_t held = units.Items().size();
    const size_t first = isSample ? 1 : Fingerprint(playerId, worldId) % held;

    JsonValue answer = call.Answer();
    JsonValue& deck = answer["player_deck_info"];
    const JsonValue equipments = document("shared/cards/equipments");
    const auto equipmentOf = [&](const JsonValue& unitId, bool isMainUnit) {
        return PiecesWornBy(equipments, unitId, isMainUnit);
    };
    // The members of the deck that a list showed of them come first, then the others from the one that their id picks.
    JsonValue seenDeck = SeenDeck(call, playerId, worldId);
    if (seenDeck.IsNull()) {
        // Where no list showed her deck, it is led by the centre that her profile's card shows.
        const int avatar = profile["profile_avatar"]["avatar_id"].Int();
        seenDeck = Object{{"units", Array{Object{{"unit_id", 100 + avatar % 1000 / 10},
                                                 {"avatar_id", avatar},
                                                 {"is_main_unit", true},
                                                 {"position", 1}}}}};
    }
    std::vector<size_t> order;
    const auto take = [&](size_t index) {
        if (std::ranges::find(order, index) == order.end())
            order.push_back(index);
    };
    if (!seenDeck.IsNull())
        for (const JsonValue& shown : seenDeck["units"].Items())
            for (size_t index = 0; index < held; ++index)
                if (!(shown["is_main_unit"] == JsonValue(true)) &&
                    units.At(index)["character"]["unit_id"].Int() == shown["unit_id"].Int())
                    take(index);
    for (size_t step = 0; step < held; ++step)
        take((first + step) % held);
    const auto unitAt = [&](int position) -> const JsonValue& {
        return units.At(order[static_cast<size_t>(position - 1) % held]);
    };

    // How far their stage deck's power stands from that of the same units of the sample.
    const JsonValue centre = document("shared/units/center");
    int64_t own = centre["total_battle_point"].Long();
    for (int position = 1; position <= MembersInDeck; ++position)
        own += unitAt(position)["character"]["total_battle_point"].Long();
    const int64_t power = profile["deck_total_battle_point"].Long();
    // Their figures (appeal, stamina and the rest) rise and fall with their power.
    const auto scaled = [&](JsonValue unit) {
        if (own <= 0)
            return unit;
        JsonValue& points = unit["character"]["total_battle_point"];
        points = points.Long() * power / own;
        if (unit["battle_parameter"].IsObject())
            for (auto& [name, figure] : unit["battle_parameter"].Members())
                if (figure.IsNumber())
                    figure = figure.Long() * power / own;
        return unit;
    };

    JsonValue mainUnit = scaled(document("shared/units/main_units").At(0));
    const int members = call.body["game_mode"].Int() == GuildRaidMode ? MembersInGuildRaidDeck : MembersInDeck;
    const JsonValue cards = document("shared/cards/sub_unit_memorias");
    int64_t counted = mainUnit["character"]["total_battle_point"].Long();
    for (int position = 1; position <= members; ++position) {
        const JsonValue& unit = unitAt(position);
        JsonValue member = Object{{"position", position},
                                  {"unit", scaled(unit)},
                                  {"equipments", equipmentOf(unit["character"]["unit_id"], false)}};
        if (position <= MembersInDeck)
            counted += member["unit"]["character"]["total_battle_point"].Long();
        if (position <= MembersWithCards && static_cast<size_t>(position) <= cards.Items().size())
            member["sub_unit_memoria"] = cards.At(position - 1);
        deck["sub_units"].Items().push_back(std::move(member));
    }
    // What the shares lose to rounding is the centre's, in every deck: her stage deck sums to the profile's power, and
    // her centre reads one figure in each of her decks.
    if (own > 0) {
        JsonValue& points = mainUnit["character"]["total_battle_point"];
        points = points.Long() + power - counted;
    }
    Array centrePieces = equipmentOf(centre["unit_id"], true);
    JsonValue skills = document("shared/units/skills");
    // The centre that a list showed of them, with the skills of her type.
    const JsonValue* shownCentre =
        seenDeck.IsNull() ? nullptr : seenDeck["units"].FindItem("is_main_unit", JsonValue(true));
    const JsonValue catalogue = shownCentre ? document("shared/units/main_unit_catalogue") : JsonValue();
    const JsonValue* catalogued = shownCentre ? catalogue.FindItem("unit_id", (*shownCentre)["unit_id"]) : nullptr;
    if (catalogued) {
        JsonValue& character = mainUnit["character"];
        if ((*catalogued)["unit_type"].Int() != character["unit_type"].Int()) {
            skills = FirstCentreSkills(call, (*catalogued)["unit_type"].Int());
            // Open as her rank opens them, not as the rank of whoever looks.
            for (JsonValue& skill : skills.Items())
                skill["is_open"] = skill["opened_player_rank"].Int() <= profile["rank"].Int();
        }
        for (const char* key : {"unit_id", "character_id", "unit_type", "avatar_id", "costume_id", "hair_id"})
            character[key] = (*catalogued)[key];
        character["avatar_id"] = (*shownCentre)["avatar_id"];
        for (JsonValue& piece : centrePieces)
            piece["unit_id"] = character["unit_id"];
    }
    deck["main_unit"] = Object{{"unit", mainUnit}, {"equipments", std::move(centrePieces)}};
    deck["memorias"] = !seenDeck.IsNull() && seenDeck["memorias"].IsArray() ? seenDeck["memorias"] : answer["memorias"];
    deck["main_unit_battle_skills"] = skills;
    answer["all_battle_skill_in_main_unit"] = skills;
    answer["sub_unit_memorias"] = cards;

    Array avatars;
    const int opened = profile["sub_unit_avatars_count"].Int();
    for (int member = 1; member <= 12 && static_cast<int>(avatars.size()) < opened; ++member)
        for (int index = 1; index <= 2 && static_cast<int>(avatars.size()) < opened; ++index)
            avatars.push_back(Object{{"avatar_id", 2000 + 10 * member + index}, {"fragment", 0}, {"is_open", true}});
    answer["player_avatars"] = avatars;
    return answer;
}

} // namespace

JsonValue OwnGuildMembers(Call& call)
{
    JsonValue answer = call.player.Expand(call.player.Document("/api/guild/members"), call.now);
    const JsonValue& player = call.Document("shared/player");
    const JsonValue sampleId = OwnSampleId(call);
    for (JsonValue& member : answer["guild_members"].Items()) {
        const bool isHers =
            member["player_id"] == player["player_id"] || (sampleId.IsString() && member["player_id"] == sampleId);
        if (!isHers || member["world_id"].Int() != player["world_id"].Int())
            continue;
        member["player_id"] = player["player_id"];
        for (const char* key : {"name", "rank", "emblem_id", "profile_icon_id", "profile_icon_frame_id"})
            member[key] = player[key];
        member["deck_total_battle_point"] = DeckPower(call, JsonValue(StageDeckNumber));
        // She is logged in: this request is her latest.
        member["last_loggedin_at"] = DateText(call.now);
    }
    JsonValue::Array& members = answer["guild_members"].Items();
    // In the sample's guild as its player left it, its people hold the roles that she left them, as its record tells
    // everybody: the one whom she named its leader leads it in every member's list.
    if (call.Document("shared/guild/role")["guild_id"].Int() == SampleGuildId)
        if (const std::optional<JsonValue> kept = KeptSampleGuild(call, SampleGuildId))
            for (JsonValue& member : members)
                for (const JsonValue& there : (*kept)["guild_members"].Items())
                    if (IsPlayer(there, member["player_id"], member["world_id"]))
                        member["role"] = there["role"];
    // One of the sample's people was last logged in as her one record tells it, wherever she is seen.
    for (JsonValue& member : members)
        if (IsSamplePersonWithFigures(call, member["player_id"]))
            member["last_loggedin_at"] =
                ListedFigures(call, member["player_id"], member["world_id"])["last_loggedin_at"];
    for (JsonValue& other : OtherPlayersInGuild(call, call.Document("shared/guild/role")["guild_id"].Int())) {
        const auto listed = std::ranges::find_if(
            members, [&](const JsonValue& member) { return IsPlayer(member, other["player_id"], other["world_id"]); });
        if (listed == members.end()) {
            members.push_back(std::move(other));
        } else {
            other["id"] = (*listed)["id"];
            *listed = std::move(other);
        }
    }
    // A state kept before each membership had an id of its own may still give two rows one; the later takes a free one.
    std::set<int> taken;
    for (JsonValue& member : members)
        if (!taken.insert(member["id"].Int()).second) {
            member["id"] = NextMemberId(members);
            taken.insert(member["id"].Int());
        }
    return answer;
}

namespace {

/// Only the guild's leader changes a member's role; a captain who hands the guild over becomes a plain member.
/// Somebody who has left is refused. The role that one of the server's players is given is hers, in her own state too.
JsonValue ChangeRole(Call& call)
{
    RequireGuildAdmin(call);
    const JsonValue playerId = call.body["target_player_id"];
    const JsonValue worldId = call.body["target_world_id"];
    JsonValue& membership = call.Document("shared/guild/role");
    const int role = call.body["target_role"].Int();
    JsonValue* member = OwnGuildMember(call, playerId, worldId);
    const bool isPlayer = GiveRoleToPlayer(call, membership["guild_id"].Int(), playerId, worldId, role);
    if (!member && !isPlayer)
        throw Refusal{"Orvel.Guild.TargetNotInGuildError"};
    if (member)
        (*member)["role"] = role;
    if (role == GuildAdminRole) {
        membership["role"] = GuildMemberRole;
        const JsonValue me = call.player.Expand(call.Document("shared/guild/people/me"), call.now);
        const JsonValue player = call.Document("shared/player");
        for (const JsonValue* own : {&me, &player})
            if (JsonValue* row = OwnGuildMember(call, (*own)["player_id"], (*own)["world_id"]))
                (*row)["role"] = GuildMemberRole;
    }
    return JsonValue::Object{{"self_role", membership["role"]},
                             {"target_player_id", call.body["target_player_id"]},
                             {"target_role", role},
                             {"target_world_id", call.body["target_world_id"]}};
}

const Routes otherPlayersRoutes{{"/api/player/detail", ShowOtherPlayer},
                                {"/api/player/detail/deck", ShowOtherDeck},
                                {"/api/guild/members", OwnGuildMembers},
                                {"/api/guild/member/role/change", ChangeRole}};

} // namespace

JsonValue OwnGuildName(Call& call)
{
    if (call.Document("shared/guild/role")["guild_id"].Int() == 0)
        return "";
    return call.Document("shared/guild/info")["name"];
}

JsonValue OwnRow(Call& call)
{
    const JsonValue& player = call.Document("shared/player");
    return Object{{"player_id", player["player_id"]},
                  {"world_id", player["world_id"]},
                  {"player_name", player["name"]},
                  {"player_rank", player["rank"]},
                  {"emblem_id", player["emblem_id"]},
                  {"profile_icon_id", player["profile_icon_id"]},
                  {"profile_icon_frame_id", player["profile_icon_frame_id"]},
                  {"guild_name", OwnGuildName(call)}};
}

void RememberListedPlayer(Call& call, const JsonValue& row)
{
    if (row.IsNull())
        return;
    const JsonValue entry = call.player.Expand(row, call.now);
    JsonValue seen = Object{{"player_id", entry["player_id"]}, {"world_id", entry["world_id"]}};
    for (const auto& [kept, listed] : SeenAsListed)
        if (const JsonValue* value = entry.Find(listed))
            seen[kept] = *value;
    for (const char* key : {"cleared_max_stage_id", "cleared_max_lesson_stage_id", "friend_count", "max_friend_count",
                            "last_loggedin_at"})
        if (const JsonValue* value = entry.Find(key))
            seen[key] = *value;
    RememberOtherPlayer(call, seen);
}

void RememberOtherPlayer(Call& call, const JsonValue& row)
{
    // What an earlier list told and this one does not, such as the stage that only the produce ranking tells, stays.
    JsonValue& seen = call.player.notes["seen_players"][SeenKey(row["player_id"], row["world_id"])];
    if (!seen.IsObject())
        seen = Object{};
    for (const auto& [key, value] : row.Members())
        seen[key] = value;
}

namespace {

/// One of her decks as another player's party shows it: her centre as that deck counts her, each member of its places
/// as she stands in it with the card that she wears there, the pieces that each wears, and its memorias.
JsonValue DeckAsShown(Call& call, const JsonValue& deck)
{
    const JsonValue& number = deck["deck_number"];
    const JsonValue equipments = call.player.Expand(call.Document("shared/cards/equipments"), call.now);
    const auto equipmentOf = [&](const JsonValue& unitId, bool isMainUnit) {
        return PiecesWornBy(equipments, unitId, isMainUnit);
    };
    const JsonValue& centre = call.Document("shared/units/center");
    const JsonValue* mainUnit = call.Document("shared/units/main_units").FindItem("deck_number", number);
    if (!mainUnit)
        mainUnit = call.Document("shared/units/main_units").FindItem("deck_number", JsonValue(StageDeckNumber));
    const JsonValue& cards = call.Document("shared/cards/sub_unit_memorias");
    Array members;
    for (const JsonValue& slot : deck["player_deck_units"].Items()) {
        const JsonValue& unitId = slot["unit_id"];
        for (const JsonValue& held : call.Document("shared/units/sub_units").Items()) {
            if (unitId.Int() == 0 || !(held["character"]["unit_id"] == unitId))
                continue;
            JsonValue member = Object{{"position", slot["position"]},
                                      {"unit", call.player.Expand(MemberInDeck(call, held, number.Int()), call.now)},
                                      {"equipments", equipmentOf(unitId, false)}};
            if (const JsonValue* card = slot["sub_unit_memoria_id"].Int() == 0
                                            ? nullptr
                                            : cards.FindItem("sub_unit_memoria_id", slot["sub_unit_memoria_id"]))
                member["sub_unit_memoria"] = call.player.Expand(*card, call.now);
            members.push_back(std::move(member));
        }
    }
    Array memorias;
    const JsonValue& held = call.Document("shared/cards/memorias");
    for (const JsonValue& slot : deck["player_deck_memorias"].Items())
        if (const JsonValue* memoria =
                slot["memoria_id"].Int() == 0 ? nullptr : held.FindItem("id", slot["memoria_id"]))
            memorias.push_back(call.player.Expand(*memoria, call.now));
    return Object{
        {"main_unit", Object{{"unit", mainUnit ? call.player.Expand(*mainUnit, call.now) : JsonValue(Object{})},
                             {"equipments", equipmentOf(centre["unit_id"], true)}}},
        {"main_unit_battle_skills", call.player.Expand(call.Document("shared/units/skills"), call.now)},
        {"memorias", std::move(memorias)},
        {"sub_units", std::move(members)}};
}

/// Her parties as others see them: the deck of each mode of play, with what she holds that their details read.
JsonValue PartiesAsShown(Call& call)
{
    const auto expanded = [&](std::string_view name) { return call.player.Expand(call.Document(name), call.now); };
    JsonValue modes = Object{};
    JsonValue decks = Object{};
    const JsonValue& own = call.Document("shared/units/decks");
    const auto keep = [&](const JsonValue& number) {
        const std::string key = std::to_string(number.Int());
        if (!decks.Find(key))
            if (const JsonValue* deck = own.FindItem("deck_number", number))
                decks[key] = DeckAsShown(call, *deck);
    };
    keep(JsonValue(StageDeckNumber));
    if (call.player.Has("shared/units/assignments"))
        for (const JsonValue& assigned : call.Document("shared/units/assignments").Items()) {
            modes[std::to_string(assigned["game_mode"].Int())] = assigned["deck_number"];
            keep(assigned["deck_number"]);
        }
    Array members;
    for (const JsonValue& unit : call.Document("shared/units/sub_units").Items())
        members.push_back(Object{{"unit_id", unit["character"]["unit_id"]},
                                 {"breakthrough_count", unit["character"]["breakthrough"]}});
    const JsonValue& cards = call.Document("shared/initialize/cards");
    return Object{
        {"modes", std::move(modes)},
        {"decks", std::move(decks)},
        {"all_battle_skill_in_main_unit", expanded("shared/units/skills")},
        {"main_unit_type_skill_level", call.Document("shared/initialize/units")["main_unit_type_skill_level"].Int()},
        {"memorias", expanded("shared/cards/memorias")},
        {"memoria_fragments", expanded("shared/cards/memoria_fragments")},
        {"open_arcanum_ids", cards["open_arcanum_ids"].IsArray() ? cards["open_arcanum_ids"] : Array{}},
        {"player_avatars", expanded("shared/units/avatars")},
        {"player_sub_units", std::move(members)},
        {"sub_unit_memorias", expanded("shared/cards/sub_unit_memorias")}};
}

/// Sets what all share keeps of her under that key, where it changed.
void KeepShared(Call& call, const char* key, const std::string& who, JsonValue value)
{
    JsonValue& held = call.accounts.shared[key];
    if (!held.IsObject())
        held = Object{};
    JsonValue& kept = held[who];
    if (!(kept == value))
        kept = std::move(value);
}

} // namespace

void KeepProfileCurrent(Call& call, bool isHerRequest)
{
    CatchUpProfileRecords(call);
    const JsonValue player = call.player.Expand(call.Document("shared/player"), call.now);
    JsonValue profile = Object{};
    for (const char* key : {"player_id", "world_id", "name", "description", "rank", "emblem_id", "sub_emblem_id",
                            "profile_icon_id", "profile_icon_frame_id", "profile_frame_id", "profile_avatar",
                            "profile_display_item", "profile_display_setting"})
        if (const JsonValue* value = player.Find(key))
            profile[key] = *value;
    profile["deck_total_battle_point"] = DeckPower(call, JsonValue(StageDeckNumber));
    profile["sub_unit_avatars_count"] = static_cast<int>(
        std::ranges::count_if(call.Document("shared/units/avatars").Items(),
                              [](const JsonValue& avatar) { return avatar["is_open"] == JsonValue(true); }));
    profile["guild"] = call.player.Expand(call.Document("shared/guild/role"), call.now);
    if (profile["guild"]["guild_id"].Int() == 0)
        profile["guild"] =
            Object{{"guild_id", 0}, {"icon_id", 0}, {"name", ""}, {"role", 0}, {"world_id", player["world_id"]}};
    // What her rows in the lists tell and her profile does not: her friends, as her own friend list counts them, and
    // this request, her latest, as her last log-in.
    JsonValue loggedIn = DateText(call.now);
    if (const JsonValue* held = HeldProfile(call, player["player_id"], player["world_id"]);
        !isHerRequest && held && (*held)["listed"]["last_loggedin_at"].IsString())
        loggedIn = (*held)["listed"]["last_loggedin_at"];
    profile["listed"] = Object{{"friend_count", FriendCount(call)},
                               {"max_friend_count", MaxFriendCount(call)},
                               {"last_loggedin_at", std::move(loggedIn)}};
    // Her start, from which the members that she may have met count, as her own profile counts them.
    profile["player_start_at"] =
        call.player.Expand(call.Document("shared/initialize/player")["player_start_at"], call.now);
    const std::string who = SeenKey(player["player_id"], player["world_id"]);
    KeepShared(call, HeldProfiles, who, std::move(profile));
    KeepShared(call, HeldParties, who, PartiesAsShown(call));
    // Her friend id finds her, as the search of another account asks for it.
    if (const JsonValue& friendId = call.Document("/api/player/signin")["player_friend_id"]; friendId.IsNumber())
        KeepShared(call, HeldFriendIds, std::to_string(friendId.Long()),
                   Object{{"player_id", player["player_id"]}, {"world_id", player["world_id"]}});
}

void KeepUnplayedCurrent(Call& call)
{
    const JsonValue& player = call.Document("shared/player");
    const JsonValue row = Object{{"player_id", player["player_id"]}, {"world_id", player["world_id"]}};
    const bool isInGuild = call.Document("shared/guild/role")["guild_id"].Int() != 0;
    if (IsCharacterHere(call, row["player_id"], row["world_id"]) && (!isInGuild || IsServersPlayer(call, row)))
        return;
    // As her first request would keep them, without turning her day.
    TakeUpGuildRecord(call);
    KeepDeckPowersCurrent(call);
    KeepGuildCurrent(call);
    KeepProfileCurrent(call, false);
    KeepGuildRecord(call);
}

bool IsCharacterHere(Call& call, const JsonValue& playerId, const JsonValue& worldId)
{
    return HeldProfile(call, playerId, worldId) != nullptr;
}

std::string CharacterKey(const JsonValue& playerId, const JsonValue& worldId)
{
    return SeenKey(playerId, worldId);
}

/// Where what all share keeps the characters of deleted accounts, by `CharacterKey`.
constexpr const char* DeletedCharacters = "deleted_characters";

void NoteCharacterDeleted(Call& call)
{
    const JsonValue& player = call.Document("shared/player");
    JsonValue& deleted = call.accounts.shared[DeletedCharacters];
    if (!deleted.IsObject())
        deleted = JsonValue::Object{};
    deleted[CharacterKey(player["player_id"], player["world_id"])] = true;
}

bool IsDeletedCharacter(Call& call, const JsonValue& playerId, const JsonValue& worldId)
{
    if (!playerId.IsString() || !worldId.IsNumber())
        return false;
    const JsonValue* deleted = std::as_const(call.accounts.shared).Find(DeletedCharacters);
    return deleted && deleted->IsObject() && deleted->Find(CharacterKey(playerId, worldId));
}

JsonValue CharacterOfFriendId(Call& call, const JsonValue& friendId)
{
    const JsonValue* held = std::as_const(call.accounts.shared).Find(HeldFriendIds);
    const JsonValue* found =
        held && held->IsObject() && friendId.IsNumber() ? held->Find(std::to_string(friendId.Long())) : nullptr;
    return found ? *found : JsonValue();
}

namespace {

/// Of what all share: the friendships that the characters here made with the sample's people or ended, by the person's
/// id and then by the character's key, 1 for one made and -1 for one of the sample's that she ended.
constexpr const char* SamplePeoplesFriends = "sample_peoples_friends";

/// One of the sample's people's record of figures, as the server's start told it, or null.
JsonValue SamplePersonsFigures(Call& call, const JsonValue& playerId)
{
    if (!playerId.IsString())
        return {};
    Player& server = call.accounts.FirstPlayer();
    const JsonValue figures = server.Expand(server.Document(SampleFigures, call.now), call.now);
    const JsonValue* own = figures.Find(playerId.String());
    return own && own->IsObject() ? *own : JsonValue();
}

/// The friends that the characters here made with one of the sample's people, less those of the sample's that they
/// ended.
int FriendsMadeHere(Call& call, const JsonValue& playerId)
{
    const JsonValue* made = std::as_const(call.accounts.shared).Find(SamplePeoplesFriends);
    const JsonValue* hers = made && made->IsObject() ? made->Find(playerId.String()) : nullptr;
    int count = 0;
    if (hers && hers->IsObject())
        for (const auto& [who, change] : hers->Members())
            count += change.IsNumber() ? change.Int() : 0;
    return count;
}

} // namespace

bool IsSamplePersonWithFigures(Call& call, const JsonValue& playerId)
{
    return !SamplePersonsFigures(call, playerId).IsNull();
}

void NoteSamplePersonSeen(Call& call, const JsonValue& playerId, DateTimeOffset when)
{
    if (!IsSamplePersonWithFigures(call, playerId))
        return;
    JsonValue& seen = call.accounts.shared[SamplePeopleSeen];
    if (!seen.IsObject())
        seen = Object{};
    JsonValue& hers = seen[playerId.String()];
    const auto at = hers.IsString() ? DateTimeOffset::TryParse(hers.String()) : std::nullopt;
    if (!at || *at < when)
        hers = DateText(when);
}

void CountFriendship(Call& call, const JsonValue& playerId, bool isFriend)
{
    if (!IsSamplePersonWithFigures(call, playerId))
        return;
    JsonValue& made = call.accounts.shared[SamplePeoplesFriends];
    if (!made.IsObject())
        made = Object{};
    JsonValue& hers = made[playerId.String()];
    if (!hers.IsObject())
        hers = Object{};
    const JsonValue& me = call.Document("shared/player");
    const std::string who = SeenKey(me["player_id"], me["world_id"]);
    // A friendship made and ended again, or one of the sample's ended and made again, counts for nothing.
    const int change = isFriend ? 1 : -1;
    const JsonValue* before = hers.Find(who);
    if (before && before->IsNumber() && before->Int() == -change)
        hers.Remove(who);
    else
        hers[who] = change;
}

JsonValue ListedFigures(Call& call, const JsonValue& playerId, const JsonValue& worldId)
{
    // A character that an account holds here has those of her own state.
    const JsonValue* held = HeldProfile(call, playerId, worldId);
    if (held && (*held)["listed"].IsObject())
        return (*held)["listed"];
    // One of the sample's people has hers, whoever asks and wherever she is met: the friends of her record, and those
    // that the characters here made with her since.
    if (JsonValue own = SamplePersonsFigures(call, playerId); own.IsObject()) {
        if (own["friend_count"].IsNumber())
            own["friend_count"] = std::max(0, own["friend_count"].Int() + FriendsMadeHere(call, playerId));
        const JsonValue* seen = std::as_const(call.accounts.shared).Find(SamplePeopleSeen);
        const JsonValue* hers = seen && seen->IsObject() ? seen->Find(playerId.String()) : nullptr;
        const auto told = own["last_loggedin_at"].IsString()
                              ? DateTimeOffset::TryParse(own["last_loggedin_at"].String())
                              : std::nullopt;
        if (hers && hers->IsString())
            if (const auto at = DateTimeOffset::TryParse(hers->String()); at && (!told || *told < *at))
                own["last_loggedin_at"] = *hers;
        return own;
    }
    // Anybody else as the last of her lists that held them told, or else as many friends as their id makes them, among
    // as many as the sample's players have, and logged in now.
    JsonValue figures = Object{{"friend_count", static_cast<int>(Fingerprint(playerId, worldId) >> 4) % 25},
                               {"max_friend_count", 30},
                               {"last_loggedin_at", DateText(call.now)}};
    const JsonValue* seen = call.player.notes.IsObject() ? call.player.notes.Find("seen_players") : nullptr;
    seen = seen && seen->IsObject() && playerId.IsString() ? seen->Find(SeenKey(playerId, worldId)) : nullptr;
    if (seen && seen->IsObject())
        for (const char* key : {"friend_count", "max_friend_count", "last_loggedin_at"})
            if (const JsonValue* value = seen->Find(key))
                figures[key] = *value;
    return figures;
}

JsonValue OtherPlayerEntry(Call& call, const JsonValue& playerId, const JsonValue& worldId)
{
    JsonValue guild;
    const JsonValue profile = Profile(call, playerId, worldId, guild);
    const JsonValue& shown = profile["profile_display_item"];
    const JsonValue listed = ListedFigures(call, playerId, worldId);
    return Object{{"name", profile["name"]},
                  {"player_id", playerId},
                  {"world_id", worldId},
                  {"profile_icon_id", profile["profile_icon_id"]},
                  {"profile_icon_frame_id", profile["profile_icon_frame_id"]},
                  {"friend_status", 0},
                  {"rank", profile["rank"]},
                  {"emblem_id", profile["emblem_id"]},
                  {"deck_total_battle_point", profile["deck_total_battle_point"]},
                  {"cleared_max_stage_id", shown["cleared_max_stage_id"]},
                  {"cleared_max_lesson_stage_id", shown["cleared_max_lesson_stage_id"]},
                  {"guild_name", guild["name"]},
                  {"friend_count", listed["friend_count"]},
                  {"max_friend_count", listed["max_friend_count"]},
                  {"last_loggedin_at", listed["last_loggedin_at"]},
                  {"friend_updated_at", DateText(call.now)}};
}

std::vector<JsonValue> KnownPlayers(Call& call)
{
    std::vector<std::pair<JsonValue, JsonValue>> ids;
    const auto take = [&](const JsonValue& entry) {
        const JsonValue& playerId = entry["player_id"];
        const JsonValue& worldId = entry["world_id"];
        if (!playerId.IsString() || !worldId.IsNumber() || IsPlayer(call.Document("shared/player"), playerId, worldId))
            return;
        if (std::ranges::none_of(ids, [&](const auto& id) { return id.first == playerId && id.second == worldId; }))
            ids.emplace_back(playerId, worldId);
    };
    for (const JsonValue& entry : FriendListedPlayers(call))
        take(entry);
    if (call.Document("shared/guild/role")["guild_id"].Int() != 0)
        for (const JsonValue& member : call.Document(GuildMembersPath)["guild_members"].Items())
            take(call.player.Expand(member, call.now));
    const JsonValue directory = call.player.Expand(call.Document("shared/guild/directory"), call.now);
    for (const JsonValue& guild : directory["guilds"].Items())
        for (const JsonValue& member : guild["guild_members"].Items())
            take(member);
    // The other characters of the accounts here in her world group, whom the rankings show her as they show her to
    // them.
    const int group = WorldGroupOf(call, call.player.World());
    if (const JsonValue* held = std::as_const(call.accounts.shared).Find(HeldProfiles); held && held->IsObject())
        for (const auto& [key, profile] : held->Members())
            if (WorldGroupOf(call, profile["world_id"].Int()) == group &&
                !IsDeletedCharacter(call, profile["player_id"], profile["world_id"]))
                take(profile);

    std::vector<JsonValue> known;
    for (const auto& [playerId, worldId] : ids) {
        JsonValue guild;
        const JsonValue profile = Profile(call, playerId, worldId, guild);
        known.push_back(Object{{"player_id", playerId},
                               {"world_id", worldId},
                               {"player_name", profile["name"]},
                               {"player_rank", profile["rank"]},
                               {"emblem_id", profile["emblem_id"]},
                               {"profile_icon_id", profile["profile_icon_id"]},
                               {"profile_icon_frame_id", profile["profile_icon_frame_id"]},
                               {"guild_name", guild["name"]},
                               {"avatar_id", profile["profile_avatar"]["avatar_id"]},
                               {"total_battle_point", profile["deck_total_battle_point"]}});
    }
    return known;
}

} // namespace Orvel::StandIn
