#include "base/containers/collections.h"
#include "tools/standin/field_players.h"
#include "tools/standin/guilds.h"
#include "tools/standin/handler.h"
#include "tools/standin/holdings.h"
#include "tools/standin/home_badges.h"
#include "tools/standin/master_rows.h"
#include "tools/standin/other_players.h"
#include "tools/standin/ranked_guilds.h"
#include "tools/standin/unit_parameters.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <optional>
#include <random>
#include <set>

namespace Orvel::StandIn {
namespace {

using Array = JsonValue::Array;
using Object = JsonValue::Object;

constexpr int RankedPlayers = 100;
/// Where the player stands in the lists that rank the player in.
constexpr int OwnPlace = 37;
constexpr int SampleMembers = 6;

/// The names that the ranked producers take, in the order of their places: none is the name of one of the sample's
/// people, its rivals, its members or the ranked guilds' members, and a few more than the places are there for those
/// whom she comes to know.
constexpr std::array<const char*, 124> ProducerNames{
    "Shiori",  "Tsubasa", "Akari",   "Kohaku",  "Itsuki",   "Chihiro", "Ayame",   "Botan",  "Chisato", "Fuyumi",
    "Hanae",   "Haruna",  "Hibiki",  "Honoka",  "Izumi",    "Kotone",  "Madoka",  "Makoto", "Megumi",  "Midori",
    "Minori",  "Misaki",  "Mitsuki", "Miyabi",  "Mizuki",   "Nozomi",  "Otoha",   "Rikka",  "Sachi",   "Satsuki",
    "Shizuka", "Sayuri",  "Takumi",  "Tokiwa",  "Touka",    "Urara",   "Yoshino", "Yukari", "Yuzuha",  "Asahi",
    "Aya",     "Azusa",   "Chie",    "Fumika",  "Hana",     "Haruhi",  "Hisako",  "Inori",  "Kanako",  "Kiyomi",
    "Kokoro",  "Konomi",  "Kyouka",  "Mahiru",  "Manami",   "Mayu",    "Michiru", "Miho",   "Minami",  "Miyu",
    "Momoka",  "Mutsumi", "Nagisa",  "Natsuki", "Rara",     "Riho",    "Rika",    "Rumi",   "Sakiko",  "Sanae",
    "Sawa",    "Shiho",   "Soyoka",  "Suzune",  "Tae",      "Tomoka",  "Towa",    "Umika",  "Wakaba",  "Yasuha",
    "Yoshika", "Yuri",    "Akemi",   "Atsuko",  "Chinatsu", "Emiko",   "Hatsune", "Hinako", "Hiromi",  "Hitomi",
    "Ikumi",   "Junko",   "Kaori",   "Kazuha",  "Kimika",   "Kirara",  "Kotomi",  "Kumiko", "Mami",    "Masami",
    "Michiko", "Misora",  "Miyako",  "Motoko",  "Naoko",    "Nonoka",  "Reiko",   "Rinka",  "Ruri",    "Sakuya",
    "Setsuna", "Shinobu", "Sonoko",  "Sumika",  "Tamao",    "Tomomi",  "Yasuko",  "Yoriko", "Yumeko",  "Yuzuna",
    "Ageha",   "Amane",   "Arisa",   "Ayano"};
static_assert(ProducerNames.size() > RankedPlayers);

/// The house's rivals are `shared/rivals/1` up to this one, where the sample has them.
constexpr int MostRivals = 32;

/// An avatar of that member (1 to 6), main or sub unit, by `pick`.
int AvatarOf(int character, unsigned pick)
{
    const int base = (pick & 2U) ? 2000 : 1000;
    return base + character * 10 + static_cast<int>(pick & 1U) + 1;
}

/// What she is ranked by in a list of one member or one unit type: the strongest of her units that the filters admit
/// (her centre first among equals), with the avatar and the total power that her member screens show for it. Over
/// every member and type it is her stage deck's power, as her profile shows it, with her centre. None when she holds no
/// unit that the filters admit.
struct RankedUnit {
    int avatarId = 0;
    int64_t power = 0;
};

std::optional<RankedUnit> OwnRankedUnit(Call& call, int character, int unitType)
{
    if (character == 0 && unitType == 0)
        return RankedUnit{call.Document("shared/units/center")["avatar_id"].Int(),
                          DeckPower(call, JsonValue(StageDeckNumber))};
    std::optional<RankedUnit> best;
    for (const OwnUnit& unit : AllOwnUnits(call, StageDeckNumber)) {
        if ((character != 0 && unit.characterId != character) || (unitType != 0 && unit.unitType != unitType))
            continue;
        if (!best || unit.power > best->power)
            best = RankedUnit{unit.avatarId, unit.power};
    }
    return best;
}

/// Puts her row where her value ranks it among the others' (after those of her value, or before them when she got there
/// first), renumbering the places after it; the hundredth row then drops out. Answers her place, or 0 when she falls
/// outside the places.
/// Puts a row at that index, renumbering the places after it; the hundredth row then drops out. Answers its place, or 0
/// when it falls outside the places.
int PlaceAt(Array& rows, size_t index, JsonValue row)
{
    const int place = static_cast<int>(index) + 1;
    if (place > RankedPlayers)
        return 0;
    row["ranking"] = place;
    for (auto each = rows.begin() + static_cast<std::ptrdiff_t>(index); each != rows.end(); ++each)
        (*each)["ranking"] = (*each)["ranking"].Int() + 1;
    rows.insert(rows.begin() + static_cast<std::ptrdiff_t>(index), std::move(row));
    rows.pop_back();
    return place;
}

template <typename Value>
int RankAmong(Array& rows, JsonValue own, Value value, bool isFirstOfHerValue = false)
{
    const auto beaten = std::ranges::find_if(rows, [&](const JsonValue& row) {
        return isFirstOfHerValue ? value(row) <= value(own) : value(row) < value(own);
    });
    return PlaceAt(rows, static_cast<size_t>(beaten - rows.begin()), std::move(own));
}

/// Puts the other characters here of her world group (`characters`) among the rows as `RankAmong` does, but one of her
/// own value beside her own row: before it when that character's id sorts before hers, after it otherwise, those
/// nearest her id nearest her. So a list read by any of them holds them in one order.
template <typename Value>
void RankCharactersBesideHer(Array& rows, std::vector<JsonValue> characters, Value value, const JsonValue& ownId)
{
    const auto own = [&] {
        return std::ranges::find_if(rows, [&](const JsonValue& row) { return row["player_id"] == ownId; });
    };
    const auto byId = [](const JsonValue& row) { return row["player_id"].String(); };
    std::vector<JsonValue> before;
    std::vector<JsonValue> after;
    for (JsonValue& character : characters) {
        if (own() == rows.end() || value(*own()) != value(character))
            RankAmong(rows, std::move(character), value);
        else
            (byId(character) < ownId.String() ? before : after).push_back(std::move(character));
    }
    std::ranges::sort(before, std::less{}, byId);
    std::ranges::sort(after, std::greater{}, byId);
    for (JsonValue& character : before)
        PlaceAt(rows, static_cast<size_t>(own() - rows.begin()), std::move(character));
    for (JsonValue& character : after)
        if (own() != rows.end())
            PlaceAt(rows, static_cast<size_t>(own() - rows.begin()) + 1, std::move(character));
}

/// Steps through the ranked guilds so that a hundred places take a hundred guilds, none twice.
constexpr int GuildStep = 37;

/// A member of the ranked guild, the `pick`th of its list (counted round), in a list of players: her name, rank and
/// looks as her guild's list tells them, and its name.
JsonValue RankedMemberRow(int guildId, int pick)
{
    const JsonValue guild = RankedGuild(guildId).value();
    const JsonValue::Array& members = guild["guild_members"].Items();
    const JsonValue& member = members[static_cast<size_t>(pick) % members.size()];
    return Object{{"player_id", member["player_id"]},
                  {"world_id", member["world_id"]},
                  {"player_name", member["name"]},
                  {"player_rank", member["rank"]},
                  {"emblem_id", member["emblem_id"]},
                  {"profile_icon_id", member["profile_icon_id"]},
                  {"profile_icon_frame_id", member["profile_icon_frame_id"]},
                  {"guild_name", guild["guild_info"]["name"]}};
}

/// A ranking's rows and her record beside them.
struct PlayerStanding {
    Array rows;
    JsonValue mine;
};

/// Whether a list ranks every member and unit type, where a row's figure is the player's deck power and its avatar the
/// centre who leads her deck.
bool IsUnfiltered(int character, int unitType)
{
    return character == 0 && unitType == 0;
}

/// The producers whom the rankings list, one for each place of a list, the same in every list that holds them: their
/// name, world, rank, looks and the centre who leads their deck. Every third shows her profile icon in the lists of
/// every member, and every seventh comes from world 2; the ranks run down from the first place.
struct RankedProducer {
    JsonValue row;
    int centre = 0;
    int centreAvatar = 0;
    bool isShownByAvatar = false;
};

const std::vector<RankedProducer>& RankedProducers()
{
    static const std::vector<RankedProducer> producers = [] {
        std::vector<RankedProducer> made;
        std::minstd_rand random(RankedPlayers);
        int playerRank = 60;
        for (int place = 1; place <= RankedPlayers; ++place) {
            playerRank = std::max(1, playerRank - static_cast<int>(random() % 2));
            const int centre = 1 + static_cast<int>(random() % SampleMembers);
            RankedProducer producer{.centre = 100 + centre,
                                    .centreAvatar = 1000 + centre * 10 + static_cast<int>(random() % 2) + 1,
                                    .isShownByAvatar = place % 3 != 0};
            // Her name goes by her place (`RankedProducerNames`); the draw that once gave it stays, so that the looks
            // drawn after it stay too.
            random.discard(1);
            producer.row = Object{
                {"player_id", "ranked-" + std::to_string(place)},
                {"world_id", place % 7 == 0 ? 2 : 1},
                {"player_name", ProducerNames[static_cast<size_t>(place) - 1]},
                {"player_rank", playerRank},
                {"emblem_id", 1 + static_cast<int>(random() % 3)},
                // Her icon is of the member who leads her deck, as her profile's card is.
                {"profile_icon_id", centre},
                {"profile_icon_frame_id", 1},
                {"guild_name", ""},
            };
            // The draw that once gave her icon stays, so that the looks drawn after it stay too.
            random.discard(1);
            made.push_back(std::move(producer));
        }
        return made;
    }();
    return producers;
}

/// The producer of that row's id, or null for anybody else.
const RankedProducer* RankedProducerOf(const JsonValue& row)
{
    for (const RankedProducer& producer : RankedProducers())
        if (producer.row["player_id"] == row["player_id"] && producer.row["world_id"] == row["world_id"])
            return &producer;
    return nullptr;
}

/// The names of those whom she may meet by name in a list beside the ranked producers: herself, those she knows
/// (`KnownPlayers`) and the house's rivals.
std::set<std::string, std::less<>> KnownNames(Call& call)
{
    std::set<std::string, std::less<>> names{call.Document("shared/player")["name"].String()};
    for (const JsonValue& known : KnownPlayers(call))
        if (!RankedProducerOf(known) && known["player_name"].IsString())
            names.insert(known["player_name"].String());
    for (int rival = 1; rival <= MostRivals; ++rival)
        if (const std::string document = "shared/rivals/" + std::to_string(rival); call.player.Has(document))
            names.insert(call.Document(document)["player_name"].String());
    return names;
}

/// The ranked producers' names, one for each place: each takes the next of `ProducerNames` that nobody whom she may
/// meet by name has, so that no list shows two players of one name. When those she knows take more names than there
/// are to spare, the last places take a name again with the round's number.
std::vector<std::string> RankedProducerNames(const std::set<std::string, std::less<>>& known)
{
    std::vector<std::string> names;
    for (size_t next = 0; names.size() < static_cast<size_t>(RankedPlayers); ++next) {
        const size_t round = next / ProducerNames.size();
        std::string name = ProducerNames[next % ProducerNames.size()];
        if (round > 0)
            name += " " + std::to_string(round + 1);
        if (!known.contains(name))
            names.push_back(std::move(name));
    }
    return names;
}

/// Who is called what in one answer's lists: the names of those whom she may meet by name, and the ranked producers'
/// names by place.
struct ListedNames {
    std::set<std::string, std::less<>> known;
    std::vector<std::string> producers;
};

ListedNames ListedNamesOf(Call& call)
{
    ListedNames names{.known = KnownNames(call)};
    names.producers = RankedProducerNames(names.known);
    return names;
}

/// The row of the ranked producer of that place, by the name that the answer gives her.
JsonValue RankedProducerRow(const ListedNames& names, int place)
{
    JsonValue row = RankedProducers()[static_cast<size_t>(place) - 1].row;
    row["player_name"] = names.producers[static_cast<size_t>(place) - 1];
    return row;
}

/// The deck power of the row's producer as the list by deck power tells it; those whom their places there put below
/// the hundredth have a little less than the hundredth, each the less the lower their place among the producers.
int64_t DeckPowerOf(const PlayerStanding& byPower, const JsonValue& row)
{
    const auto isListed = [&](const JsonValue& id) {
        return std::ranges::any_of(byPower.rows, [&](const JsonValue& listed) { return listed["player_id"] == id; });
    };
    const auto told = std::ranges::find_if(
        byPower.rows, [&](const JsonValue& listed) { return listed["player_id"] == row["player_id"]; });
    if (told != byPower.rows.end())
        return (*told)["total_battle_point"].Long();
    int64_t below = 1;
    for (const RankedProducer& producer : RankedProducers()) {
        if (producer.row["player_id"] == row["player_id"])
            break;
        below += isListed(producer.row["player_id"]) ? 0 : 1;
    }
    return byPower.rows.back()["total_battle_point"].Long() - 150 * below;
}

/// The least deck power of the hundredth place over every member and type, which the producers' powers fitted around
/// hers keep: below it nobody of the ranked guilds but their leading ones is strong enough for the list.
constexpr int64_t FieldFloor = 20000;

/// Below her place, a list of one member or type fitted around a unit of hers keeps its steps, narrowed where they
/// would take its hundredth under half her unit's power: however small her unit, nobody's power falls to nothing.
void NarrowTheFieldBelow(Array& rows, int64_t ownPower)
{
    const int64_t least = ownPower / 2;
    const int64_t drop = ownPower - rows.back()["total_battle_point"].Long();
    if (ownPower - drop >= least)
        return;
    for (JsonValue& row : rows)
        if (row["ranking"].Int() > OwnPlace)
            row["total_battle_point"] =
                ownPower - (ownPower - row["total_battle_point"].Long()) * (ownPower - least) / drop;
}

/// Those whom the lists over every member rank among the producers by their own figures, as their profiles tell
/// them: those she knows (`KnownPlayers`), the house's rivals, whom the arena and the events' rooms show, and the
/// ranked guilds' members, whom their guilds' pages show; each as a row of the list, never herself, nobody twice.
std::vector<JsonValue> PlayersRankedByTheirOwn(Call& call)
{
    std::vector<JsonValue> players = KnownPlayers(call);
    const JsonValue& own = call.Document("shared/player");
    std::set<std::string, std::less<>> listed{fmt::format("{}@{}", own["player_id"].String(), own["world_id"].Int())};
    const auto take = [&](JsonValue row) {
        if (listed.insert(fmt::format("{}@{}", row["player_id"].String(), row["world_id"].Int())).second)
            players.push_back(std::move(row));
    };
    for (const JsonValue& known : std::vector<JsonValue>(players))
        listed.insert(fmt::format("{}@{}", known["player_id"].String(), known["world_id"].Int()));
    for (int rival = 1; rival <= MostRivals; ++rival) {
        const std::string document = "shared/rivals/" + std::to_string(rival);
        if (!call.player.Has(document))
            continue;
        const JsonValue person = call.Document(document);
        const JsonValue entry = OtherPlayerEntry(call, person["player_id"], person["world_id"]);
        take(Object{{"player_id", entry["player_id"]},
                    {"world_id", entry["world_id"]},
                    {"player_name", entry["name"]},
                    {"player_rank", entry["rank"]},
                    {"emblem_id", entry["emblem_id"]},
                    {"profile_icon_id", entry["profile_icon_id"]},
                    {"profile_icon_frame_id", entry["profile_icon_frame_id"]},
                    {"guild_name", entry["guild_name"]},
                    {"total_battle_point", entry["deck_total_battle_point"]}});
    }
    for (int place = 1; place <= RankedGuildCount; ++place) {
        const int guildId = RankedGuildId(place);
        const JsonValue guild = RankedGuild(guildId).value();
        const JsonValue::Array& members = guild["guild_members"].Items();
        for (size_t pick = 0; pick < members.size(); ++pick) {
            JsonValue row = RankedMemberRow(guildId, static_cast<int>(pick));
            row["total_battle_point"] = members[pick]["deck_total_battle_point"];
            take(std::move(row));
        }
    }
    return players;
}

/// The players' ranking: a hundred rows made from the filter, best first, the player's own among them. Each place holds
/// its ranked producer (`RankedProducers`), in no guild, as no guild's list holds them. Over every member and type a
/// row shows the centre who leads her deck and the deck's power, which the list by rank tells the same; filtered to a
/// member or a type, a unit of hers that the filter admits and its power. By deck power she stands 37th among the
/// producers of every member and of agility, their powers fitted around hers; filtered to strength she is outside the
/// places, and she takes no part in the intelligence ranking, nor in that of a member of whom she holds nobody. By
/// player rank she stands where her rank puts her. Over every member and type, those whom the lists rank by their own
/// figures (`PlayersRankedByTheirOwn`) then stand among them where their power, or their rank, puts them, with their
/// profiles' figures, and her place is where that leaves her; one too weak to stand 37th above the field's least power
/// (`FieldFloor`) stands where her power puts her. Filtered to a member beyond the sample's six, nobody else has an
/// avatar of hers.
PlayerStanding PlayerRankingOf(Call& call, const ListedNames& names, int rankingType, int character, int unitType)
{
    const JsonValue& player = call.Document("shared/player");

    const bool hasMember = character <= SampleMembers;
    const std::optional<RankedUnit> ranked = OwnRankedUnit(call, character, unitType);
    const int ownAvatar = ranked ? ranked->avatarId : 0;
    const bool isTarget = ranked.has_value();
    const bool isByRank = rankingType == 2;
    const int64_t ownPower = ranked ? ranked->power : 0;
    const bool isUnfiltered = IsUnfiltered(character, unitType);
    bool isPlacedByPower = isTarget && unitType != 1 && !isByRank;

    PlayerStanding standing;
    Array& rows = standing.rows;
    const auto makeRows = [&] {
        rows.clear();
        std::minstd_rand random(static_cast<unsigned>(rankingType * 1000 + character * 10 + unitType + 1));
        int64_t power = 90000 - character * 1000 - unitType * 4000;
        for (int place = 1; place <= RankedPlayers; ++place) {
            power -= 200 + static_cast<int64_t>(random() % 400);
            const bool isOwn = isPlacedByPower && place == OwnPlace;
            // Where she stands, the producers of the places after hers stand one place lower.
            const int producerPlace = isPlacedByPower && place > OwnPlace ? place - 1 : place;
            const RankedProducer& producer = RankedProducers()[static_cast<size_t>(producerPlace) - 1];
            const int member = character != 0 ? character : 1 + static_cast<int>(random() % SampleMembers);
            const unsigned pick = random();
            int avatar = 0;
            if (isUnfiltered)
                avatar = producer.isShownByAvatar ? producer.centreAvatar : 0;
            else if (place % 3 != 0 && hasMember)
                avatar = AvatarOf(member, pick);
            JsonValue row = isOwn ? OwnRow(call) : RankedProducerRow(names, producerPlace);
            row["ranking"] = place;
            row["avatar_id"] = isOwn ? ownAvatar : avatar;
            row["total_battle_point"] = isOwn ? ownPower : power;
            rows.push_back(std::move(row));
        }
    };
    makeRows();
    // The places above hers rank more, and those below less; over every member the hundredth keeps at least the
    // field's least power, and one too weak for her place among them stands where her power puts her.
    const int64_t shift = isPlacedByPower ? ownPower + 300 - rows.at(OwnPlace - 2)["total_battle_point"].Long() : 0;
    if (isPlacedByPower && isUnfiltered && rows.back()["total_battle_point"].Long() + shift < FieldFloor) {
        isPlacedByPower = false;
        makeRows();
    }
    if (isByRank && isUnfiltered) {
        // By rank, each of them has the deck power that the list by deck power tells.
        const PlayerStanding byPower = PlayerRankingOf(call, names, 1, 0, 0);
        for (JsonValue& row : rows)
            row["total_battle_point"] = DeckPowerOf(byPower, row);
    }
    int ownPlace = isPlacedByPower ? OwnPlace : 0;
    if (isPlacedByPower) {
        for (JsonValue& row : rows)
            if (row["ranking"].Int() != OwnPlace)
                row["total_battle_point"] = row["total_battle_point"].Long() + shift;
        if (!isUnfiltered)
            NarrowTheFieldBelow(rows, ownPower);
    } else if (isTarget && !isByRank) {
        // Outside the places, the last of them ranks more than she does.
        const int64_t shift = std::max<int64_t>(0, ownPower + 300 - rows.back()["total_battle_point"].Long());
        for (JsonValue& row : rows)
            row["total_battle_point"] = row["total_battle_point"].Long() + shift;
    } else if (isTarget && unitType != 1) {
        JsonValue own = OwnRow(call);
        own["avatar_id"] = ownAvatar;
        own["total_battle_point"] = ownPower;
        ownPlace = RankAmong(rows, std::move(own), [](const JsonValue& row) { return row["player_rank"].Int(); });
    }
    if (isUnfiltered) {
        // Those she knows stand among the others where their figure ranks them, as their profiles tell it, and she
        // where hers then puts her.
        const auto figure = [isByRank](const JsonValue& row) {
            return isByRank ? row["player_rank"].Long() : row["total_battle_point"].Long();
        };
        // Their row shows the profile icon by which every other list and their profile show them, not their centre.
        // The other characters here come after the others, beside her where they have her figure.
        std::vector<JsonValue> characters;
        for (JsonValue& row : PlayersRankedByTheirOwn(call)) {
            row["avatar_id"] = 0;
            if (IsCharacterHere(call, row["player_id"], row["world_id"]))
                characters.push_back(std::move(row));
            else
                RankAmong(rows, std::move(row), figure);
        }
        RankCharactersBesideHer(rows, std::move(characters), figure, player["player_id"]);
        const auto own =
            std::ranges::find_if(rows, [&](const JsonValue& row) { return row["player_id"] == player["player_id"]; });
        ownPlace = own != rows.end() ? (*own)["ranking"].Int() : 0;
    }
    const bool isRankedIn = ownPlace != 0;
    standing.mine = Object{{"ranking_type", rankingType},    {"is_target", isTarget},
                           {"ranked_in", isRankedIn},        {"ranking", ownPlace},
                           {"avatar_id", ownAvatar},         {"player_rank", player["rank"]},
                           {"total_battle_point", ownPower}, {"unit_type", unitType}};
    return standing;
}

/// Keeps what a ranking showed of somebody for the profile opened from it: for a ranked producer, the deck power that
/// the list by deck power tells and the centre who leads her deck, whichever list showed her.
void RememberRankedRow(Call& call, JsonValue row, const PlayerStanding& byPower)
{
    if (const RankedProducer* producer = RankedProducerOf(row)) {
        row["total_battle_point"] = DeckPowerOf(byPower, row);
        row["player_deck"] = Object{{"units", Array{Object{{"unit_id", producer->centre},
                                                           {"avatar_id", producer->centreAvatar},
                                                           {"is_main_unit", true},
                                                           {"position", 1}}}}};
    }
    RememberOtherPlayer(call, row);
}

JsonValue PlayerRanking(Call& call)
{
    const int rankingType = call.body["ranking_type"].Int();
    const int character = call.body["character_id"].Int();
    const int unitType = call.body["unit_type"].Int();
    const ListedNames names = ListedNamesOf(call);
    PlayerStanding standing = PlayerRankingOf(call, names, rankingType, character, unitType);
    const PlayerStanding byPower =
        rankingType == 1 && IsUnfiltered(character, unitType) ? standing : PlayerRankingOf(call, names, 1, 0, 0);
    for (const JsonValue& row : standing.rows)
        RememberRankedRow(call, row, byPower);
    return Object{{"exists_ranking", true},
                  {"personal_rankings", Array{std::move(standing.mine)}},
                  {"ranking_list", std::move(standing.rows)}};
}

/// What a list by deck power (1), guild level (2) or guild points (3) ranks a guild by.
int64_t GuildFigure(const JsonValue& row, int rankingType)
{
    return rankingType == 2   ? row["guild_level"].Long()
           : rankingType == 3 ? row["total_guild_point"].Long()
                              : row["total_battle_point"].Long();
}

/// A guild as the ranking lists it, with the figures that its pages show: its level, members and guild points as its
/// information tells them (`GuildInfoOf`), and its members' deck power (`GuildDeckPower`).
JsonValue GuildRow(Call& call, int guildId)
{
    const JsonValue info = GuildInfoOf(call, guildId).value();
    JsonValue settings;
    if (guildId == call.Document("shared/guild/role")["guild_id"].Int())
        settings = call.Document("shared/guild/join_settings");
    else if (const std::optional<JsonValue> founded = FoundedGuild(call, guildId))
        settings = (*founded)["join_settings"];
    else if (const std::optional<JsonValue> ranked = RankedGuild(guildId))
        settings = (*ranked)["join_settings"];
    return Object{
        {"guild_id", guildId},
        {"guild_name", info["name"]},
        {"guild_icon_id", info["icon_id"]},
        {"guild_level", info["level"]},
        {"current_member_number", info["current_member_number"]},
        {"invite_message", settings["invite_message"].IsString() ? settings["invite_message"] : JsonValue("")},
        {"total_battle_point", GuildDeckPower(call, guildId)},
        {"total_guild_point", info["guild_point"]}};
}

/// The rows of one list, best first by the tab's figure: the hundred ranked guilds, the player's guild and every guild
/// that players founded, each with the figures of its own pages, so that the ranking leaves out none of the guilds
/// that it counts. Guilds of the same figure keep that order. The stand-in knows the other guilds' members by no
/// member of theirs, so the member filter leaves the figures as they are.
Array GuildRows(Call& call, int rankingType)
{
    std::vector<int> ids;
    for (int place = 1; place <= RankedGuildCount; ++place)
        ids.push_back(RankedGuildId(place));
    if (const int ownId = call.Document("shared/guild/role")["guild_id"].Int(); ownId != 0 && !Contains(ids, ownId))
        ids.push_back(ownId);
    for (const int guildId : FoundedGuildIds(call))
        if (!Contains(ids, guildId))
            ids.push_back(guildId);
    std::vector<JsonValue> listed;
    for (const int guildId : ids)
        listed.push_back(GuildRow(call, guildId));
    Array rows;
    for (JsonValue& row : Sorted(listed, [&](const JsonValue& a, const JsonValue& b) {
             return GuildFigure(a, rankingType) > GuildFigure(b, rankingType);
         })) {
        row["ranking"] = static_cast<int>(rows.size()) + 1;
        rows.push_back(std::move(row));
    }
    return rows;
}

/// The guilds' ranking of the tab, best first by the deck power (1), the guild level (2) or the guild points (3), as
/// `GuildRows` lists it; a player without a guild takes no part. Each answer has the deck power's record of her guild,
/// and the tab's after it, with the figures of her guild's row.
JsonValue GuildRanking(Call& call)
{
    const int rankingType = call.body["ranking_type"].Int();
    const JsonValue& role = call.Document("shared/guild/role");
    const bool isMember = role["guild_id"].Int() != 0;
    Array rows = GuildRows(call, rankingType);

    const auto record = [&](int type) {
        const JsonValue listed = type == rankingType ? rows : GuildRows(call, type);
        const JsonValue* own = isMember ? listed.FindItem("guild_id", role["guild_id"]) : nullptr;
        return Object{{"ranking_type", type},
                      {"is_target", isMember},
                      {"ranked_in", own != nullptr},
                      {"ranking", own ? (*own)["ranking"] : JsonValue(0)},
                      {"guild_level", own ? (*own)["guild_level"] : JsonValue(0)},
                      {"total_battle_point", own ? (*own)["total_battle_point"] : JsonValue(0)},
                      {"total_guild_point", own ? (*own)["total_guild_point"] : JsonValue(0)}};
    };
    Array records{record(1)};
    if (rankingType != 1)
        records.push_back(record(rankingType));
    JsonValue own = Object{
        {"guild_id", 0}, {"guild_name", ""}, {"guild_icon_id", 0}, {"guild_level", 0}, {"current_member_number", 0}};
    // Her guild as its page tells it, the server's players in it counted among its members.
    if (const std::optional<JsonValue> info = isMember ? GuildInfoOf(call, role["guild_id"].Int()) : std::nullopt)
        own = Object{{"guild_id", (*info)["guild_id"]},
                     {"guild_name", (*info)["name"]},
                     {"guild_icon_id", (*info)["icon_id"]},
                     {"guild_level", (*info)["level"]},
                     {"current_member_number", (*info)["current_member_number"]}};
    return Object{{"exists_ranking", true},
                  {"is_guild_member", isMember},
                  {"guild", own},
                  {"personal_rankings", records},
                  {"ranking_list", rows}};
}

/// The order of a produce stage (1) or lesson stage (2) in the master data, and the highest of them with no id.
int StageOrder(Call& call, int rankingType, int stageId = 0)
{
    int order = 0;
    for (const MasterRow& row :
         MasterRows(call.player, "produce.table", rankingType == 1 ? "ProduceStage" : "ProduceLessonStage")) {
        if (stageId == 0)
            order = std::max(order, MasterInt(row, "Order"));
        else if (MasterInt(row, "Id") == stageId)
            return MasterInt(row, "Order");
    }
    return order;
}

/// The produce stage (1) or lesson stage (2) of that order, or 0 when there is none.
int StageIdOfOrder(Call& call, int rankingType, int order)
{
    for (const MasterRow& row :
         MasterRows(call.player, "produce.table", rankingType == 1 ? "ProduceStage" : "ProduceLessonStage"))
        if (MasterInt(row, "Order") == order)
            return MasterInt(row, "Id");
    return 0;
}

struct GroupsHighestStage {
    int order = 0;
    JsonValue firstPlayer;
};
GroupsHighestStage GroupsHighestStageOf(Call& call, int rankingType);
JsonValue& StageAwards(Call& call, int rankingType);
bool IsHerOwn(Call& call, const JsonValue& topPlayer);

/// The produce ranking: a hundred players by the stage (1) or lesson stage (2) reached, from the highest that anybody
/// of her world group has reached, as the stage awards tell, down; the first to reach that stage stands first. Four in
/// five of the others are members of a ranked guild, each of another, and the others the ranked producers of their
/// places, as the players' ranking tells them. The player stands where the stage that she has cleared puts her, after
/// those who reached it before her, or before all of that stage when its award names her its first; beside it, her
/// record by deck power is that of the players' ranking. Nobody is listed while nobody of her group has reached a
/// stage.
JsonValue ProduceRanking(Call& call)
{
    const int rankingType = call.body["ranking_type"].Int();
    const JsonValue& status = call.Document("shared/produce/status");
    const JsonValue cleared = rankingType == 1 ? status["stage"]["cleared_max_stage_id"]
                                               : status["lesson_stage"]["cleared_max_lesson_stage_id"];
    std::minstd_rand random(static_cast<unsigned>(rankingType + 7));
    JsonValue answer = Object{};
    Array rows;
    const GroupsHighestStage highest = GroupsHighestStageOf(call, rankingType);
    const int top = highest.order;
    int order = top;
    const ListedNames names = ListedNamesOf(call);
    std::set<std::string, std::less<>> taken = names.known;
    taken.insert(names.producers.begin(), names.producers.end());
    for (int place = 1; top > 0 && place <= RankedPlayers; ++place) {
        if (place > 1 && static_cast<int>(random() % RankedPlayers) < top)
            order = std::max(1, order - 1);
        JsonValue row = RankedProducerRow(names, place);
        // The stages reached and the guilds keep the draws of the sample's list, which once drew each row's looks too.
        random.discard(4);
        // One in five is the ranked producer of the place, in no guild; each of the others is a member of another
        // ranked guild, as its list tells her: the first from the place on whose name nobody else in the list has,
        // and the producer of the place where all of them have names already shown.
        if (random() % 5 != 3) {
            const int guildId = RankedGuildId(1 + (place * GuildStep) % RankedGuildCount);
            const int members = static_cast<int>(RankedGuild(guildId).value()["guild_members"].Items().size());
            for (int pick = place; pick < place + members; ++pick)
                if (JsonValue member = RankedMemberRow(guildId, pick);
                    !taken.contains(member["player_name"].String())) {
                    row = std::move(member);
                    break;
                }
        }
        taken.insert(row["player_name"].String());
        row["ranking"] = place;
        row["stage_order"] = order;
        rows.push_back(std::move(row));
    }
    // The first to reach the highest stage leads, unless she did: then she takes the place below.
    const bool isHersTheHighest = IsHerOwn(call, highest.firstPlayer);
    if (!rows.empty() && !isHersTheHighest) {
        JsonValue first = highest.firstPlayer;
        first.Remove("achievement_stage_at");
        first["ranking"] = 1;
        first["stage_order"] = top;
        rows.front() = std::move(first);
    }
    const int ownOrder = cleared.Int() > 0 ? StageOrder(call, rankingType, cleared.Int()) : 0;
    int ownPlace = 0;
    if (ownOrder > 0) {
        JsonValue own = OwnRow(call);
        own["stage_order"] = ownOrder;
        const JsonValue* award = StageAwards(call, rankingType).FindItem("order", JsonValue(ownOrder));
        const bool isFirst = award && IsHerOwn(call, (*award)["top_player"]);
        ownPlace =
            RankAmong(rows, std::move(own), [](const JsonValue& row) { return row["stage_order"].Int(); }, isFirst);
    }
    // The other characters here of her world group stand where the stage that their profile tells puts them.
    std::vector<JsonValue> characters;
    for (const JsonValue& known : KnownPlayers(call)) {
        if (!IsCharacterHere(call, known["player_id"], known["world_id"]))
            continue;
        const JsonValue entry = OtherPlayerEntry(call, known["player_id"], known["world_id"]);
        const JsonValue& reached = entry[rankingType == 1 ? "cleared_max_stage_id" : "cleared_max_lesson_stage_id"];
        const int order = reached.IsNumber() && reached.Int() > 0 ? StageOrder(call, rankingType, reached.Int()) : 0;
        if (order == 0)
            continue;
        JsonValue row = Object{};
        for (const char* key : {"player_id", "world_id", "player_name", "player_rank", "emblem_id", "profile_icon_id",
                                "profile_icon_frame_id", "guild_name"})
            row[key] = known[key];
        row["stage_order"] = order;
        characters.push_back(std::move(row));
    }
    if (!characters.empty()) {
        const JsonValue& ownId = call.Document("shared/player")["player_id"];
        RankCharactersBesideHer(
            rows, std::move(characters), [](const JsonValue& row) { return row["stage_order"].Int(); }, ownId);
        const auto own = std::ranges::find_if(rows, [&](const JsonValue& row) { return row["player_id"] == ownId; });
        ownPlace = own != rows.end() ? (*own)["ranking"].Int() : 0;
    }
    // The stage that another's row says they reached is the highest that their profile says they cleared; hers
    // follows her own state.
    const char* clearedKey = rankingType == 1 ? "cleared_max_stage_id" : "cleared_max_lesson_stage_id";
    const JsonValue& ownId = call.Document("shared/player")["player_id"];
    const PlayerStanding byPower = PlayerRankingOf(call, names, 1, 0, 0);
    for (const JsonValue& row : rows) {
        if (row.Find("$ref"))
            continue; // one whom she knows already, by her own profile
        JsonValue seen = row;
        if (!(row["player_id"] == ownId))
            seen[clearedKey] = StageIdOfOrder(call, rankingType, row["stage_order"].Int());
        RememberRankedRow(call, std::move(seen), byPower);
    }
    answer["ranking_list"] = std::move(rows);
    answer["total_battle_point_ranking"] = byPower.mine;
    answer["personal_produce_ranking"] = Object{{"ranking_type", rankingType},
                                                {"is_target", true},
                                                {"ranked_in", ownPlace != 0},
                                                {"ranking", ownPlace},
                                                {"cleared_max_stage_id", cleared}};
    return answer;
}

/// The stage of each kind whose first player of the world group only its details name, until she has got there too.
int RevealedStageOrder(int rankingType)
{
    return rankingType == 1 ? 4 : 3;
}

/// That stage's first player of the world group, as its details name her.
JsonValue RevealedFirstPlayer(int order)
{
    return Object{{"$ref", "shared/rivals/2"}, {"$keys", Object{{"deck_total_battle_point", JsonValue()}}},
                  {"guild_name", ""},          {"ranking", 1},
                  {"stage_order", order},      {"achievement_stage_at", "$today-3d"}};
}

bool IsHerOwn(Call& call, const JsonValue& topPlayer)
{
    return topPlayer.IsObject() && topPlayer.Find("player_id") &&
           topPlayer["player_id"] == call.Document("shared/player")["player_id"];
}

/// The award stages that somebody of the player's world group has reached, with what the player has received, kept per
/// kind (1 the boss stages, 2 the lesson stages). A stage missing from it has nobody yet, unless its details say so.
/// Every stage that she has cleared herself has been reached: one that nobody of her group had reached before her has
/// her as its first player, from the first time that she is told so, under the name and looks that she has now.
JsonValue& StageAwards(Call& call, int rankingType)
{
    JsonValue& awards = call.Document("shared/stage_awards")[rankingType == 1 ? "boss" : "lesson"];
    const JsonValue& status = call.Document("shared/produce/status");
    const JsonValue& cleared = rankingType == 1 ? status["stage"]["cleared_max_stage_id"]
                                                : status["lesson_stage"]["cleared_max_lesson_stage_id"];
    const int reached = cleared.IsNumber() && cleared.Int() > 0 ? StageOrder(call, rankingType, cleared.Int()) : 0;
    if (!awards.IsArray())
        awards = Array{};
    for (int order = 1; order <= reached; ++order) {
        JsonValue* award = awards.FindItem("order", JsonValue(order));
        if (!award) {
            awards.Items().push_back(Object{{"order", order}, {"is_received", false}});
            award = &awards.Items().back();
        }
        JsonValue& top = (*award)["top_player"];
        if (top.IsObject() && !IsHerOwn(call, top))
            continue;
        if (!top.IsObject() && order == RevealedStageOrder(rankingType)) {
            top = RevealedFirstPlayer(order);
            continue;
        }
        const JsonValue at = top.IsObject() ? top["achievement_stage_at"] : JsonValue(DateText(call.now));
        top = OwnRow(call);
        top["ranking"] = 1;
        top["stage_order"] = order;
        top["achievement_stage_at"] = at;
    }
    std::ranges::sort(awards.Items(), {}, [](const JsonValue& award) { return award["order"].Int(); });
    return awards;
}

/// The highest award stage that anybody of her world group has reached, and the first to reach it: her own stages
/// count, and so does the stage whose first player only its details name. Order 0 when nobody has reached any.
GroupsHighestStage GroupsHighestStageOf(Call& call, int rankingType)
{
    GroupsHighestStage highest;
    for (const JsonValue& award : StageAwards(call, rankingType).Items()) {
        const int order = award["order"].Int();
        if (order <= highest.order)
            continue;
        if (award["top_player"].IsObject())
            highest = {order, award["top_player"]};
        else if (order == RevealedStageOrder(rankingType))
            highest = {order, RevealedFirstPlayer(order)};
    }
    return highest;
}

JsonValue StageAwardsRanking(Call& call)
{
    return Object{{"stage_awards", StageAwards(call, call.body["ranking_type"].Int())}};
}

/// The rival who first reached every stage in the world group that the ranking does not list.
constexpr int OtherGroupsFirst = 14;

/// The first players of a stage: three of all worlds, world 3 of another group among them, and of the world group
/// those who reached it. The boss stage 4 and the lesson stage 3 have a first player of the group that the ranking does
/// not list yet; beyond those, only world 3 has got there.
JsonValue StageAwardsDetails(Call& call)
{
    const int rankingType = call.body["ranking_type"].Int();
    const int order = call.body["order"].Int();
    const auto player = [&](int rival, int place, int days) {
        return Object{{"$ref", "shared/rivals/" + std::to_string(rival)},
                      {"$keys", Object{{"deck_total_battle_point", JsonValue()}}},
                      {"guild_name", ""},
                      {"ranking", place},
                      {"stage_order", order},
                      {"achievement_stage_at", "$today-" + std::to_string(days) + "d"}};
    };
    // The first of another group plays in world 3.
    JsonValue otherGroup = player(OtherGroupsFirst, 1, 70 - order);
    JsonValue* award = StageAwards(call, rankingType).FindItem("order", JsonValue(order));
    const bool isReached = award && (*award)["top_player"].IsObject();
    const bool isRevealStage = order == RevealedStageOrder(rankingType);
    const bool isRevealed = !isReached && award && isRevealStage;
    Array group;
    if (isReached && (isRevealStage || IsHerOwn(call, (*award)["top_player"]))) {
        // Nobody of her group came after the first.
        group = {(*award)["top_player"]};
    } else if (isReached) {
        const bool isTomoeFirst = (*award)["top_player"]["$ref"] == JsonValue("shared/rivals/4");
        group = {(*award)["top_player"], player(isTomoeFirst ? 5 : 4, 2, 1 + order)};
    } else if (isRevealed)
        group = {RevealedFirstPlayer(order)};
    if (isRevealed)
        (*award)["top_player"] = group.front();
    Array all{otherGroup};
    for (JsonValue& member : group) {
        member["ranking"] = static_cast<int>(all.size()) + 1;
        all.push_back(member);
    }
    return Object{{"all_top_players", all}, {"world_group_top_players", group}};
}

/// The award of a stage as the sample's award tables give it: a consumable from the boss stage 10 on every tenth, 50
/// free coins every fifth, 10 for the others; in the lessons, 5 of a consumable every third stage.
JsonValue PayAward(Call& call, int rankingType, int order)
{
    if (rankingType == 1 && order >= 10 && order % 10 == 0)
        return ChangeHolding(call, ItemType::consumable_item, 10, 1);
    if (rankingType == 1 && order % 5 == 0)
        return ChangeHolding(call, ItemType::free_coin, 0, 50);
    if (rankingType != 1 && order % 3 == 0)
        return ChangeHolding(call, ItemType::consumable_item, 5, 5);
    return ChangeHolding(call, ItemType::free_coin, 0, 10);
}

/// Receives the awards of stages that somebody has reached, once each: a stage whose first player only its details
/// name can be received once they have been asked for.
JsonValue ReceiveStageAwards(Call& call)
{
    const int rankingType = call.body["ranking_type"].Int();
    JsonValue& awards = StageAwards(call, rankingType);
    Array rewards;
    for (const JsonValue& order : call.body["orders"].Items()) {
        JsonValue* award = awards.FindItem("order", order);
        if (!award || !(*award)["top_player"].IsObject())
            throw Refusal{"Orvel.StageAwards.NotReachedError"};
        if ((*award)["is_received"].Bool())
            throw Refusal{"Orvel.StageAwards.AlreadyReceivedError"};
        (*award)["is_received"] = true;
        rewards.push_back(PayAward(call, rankingType, order.Int()));
    }
    ShowStageAwardBadges(call);
    return Object{{"updated_items", rewards}};
}

const Routes rankingsRoutes{{"/api/worldgroup_ranking/player_ranking", PlayerRanking},
                            {"/api/worldgroup_ranking/produce_ranking", ProduceRanking},
                            {"/api/worldgroup_ranking/guild_ranking", GuildRanking},
                            {"/api/stage_awards/ranking", StageAwardsRanking},
                            {"/api/stage_awards/details", StageAwardsDetails},
                            {"/api/stage_awards/receive_reward", ReceiveStageAwards}};

/// The ranked guilds' members after the leading guilds, one of each name, in the order of their guilds' places.
const std::vector<JsonValue>& FieldMembers()
{
    static const std::vector<JsonValue> members = [] {
        std::vector<JsonValue> made;
        std::set<std::string, std::less<>> names;
        for (int place = LeadingRankedGuilds + 1; place <= RankedGuildCount; ++place) {
            const int guildId = RankedGuildId(place);
            const JsonValue guild = RankedGuild(guildId).value();
            const JsonValue::Array& listed = guild["guild_members"].Items();
            for (size_t pick = 0; pick < listed.size(); ++pick)
                if (names.insert(listed[pick]["name"].String()).second) {
                    JsonValue row = RankedMemberRow(guildId, static_cast<int>(pick));
                    row["total_battle_point"] = listed[pick]["deck_total_battle_point"];
                    made.push_back(std::move(row));
                }
        }
        return made;
    }();
    return members;
}

} // namespace

std::vector<std::pair<JsonValue, JsonValue>> FieldPlayerIds(Call& call, size_t count)
{
    std::vector<std::pair<JsonValue, JsonValue>> ids;
    for (const RankedProducer& producer : RankedProducers())
        if (ids.size() < count)
            ids.emplace_back(producer.row["player_id"], producer.row["world_id"]);
    // The members' names are none of the sample's people's, its rivals' or the producers', but hers may be one.
    const JsonValue& own = call.Document("shared/player")["name"];
    for (const JsonValue& member : FieldMembers())
        if (ids.size() < count && !(member["player_name"] == own))
            ids.emplace_back(member["player_id"], member["world_id"]);
    return ids;
}

std::vector<JsonValue> FieldPlayers(Call& call, size_t count)
{
    const ListedNames names = ListedNamesOf(call);
    const PlayerStanding byPower = PlayerRankingOf(call, names, 1, 0, 0);
    std::vector<JsonValue> rows;
    for (const auto& [playerId, worldId] : FieldPlayerIds(call, count)) {
        const auto producer = std::ranges::find_if(RankedProducers(), [&](const RankedProducer& each) {
            return each.row["player_id"] == playerId && each.row["world_id"] == worldId;
        });
        JsonValue row;
        if (producer != RankedProducers().end()) {
            row = RankedProducerRow(names, static_cast<int>(producer - RankedProducers().begin()) + 1);
            row["total_battle_point"] = DeckPowerOf(byPower, row);
        } else {
            row = *std::ranges::find_if(FieldMembers(), [&](const JsonValue& each) {
                return each["player_id"] == playerId && each["world_id"] == worldId;
            });
        }
        RememberRankedRow(call, row, byPower);
        rows.push_back(std::move(row));
    }
    return rows;
}

void ShowStageAwardBadges(Call& call)
{
    JsonValue& notification = call.Document(HomeEventsDocument)["stage_awards_notification"];
    for (const auto& [type, key] : {std::pair{1, "has_stage_reward"}, std::pair{2, "has_lesson_stage_reward"}})
        notification[key] = Any(StageAwards(call, type).Items(), [](const JsonValue& award) {
            return award["top_player"].IsObject() && !award["is_received"].Bool();
        });
}

} // namespace Orvel::StandIn
