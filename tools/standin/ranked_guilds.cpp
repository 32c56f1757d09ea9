#include "tools/standin/ranked_guilds.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <random>
#include <string>

namespace Orvel::StandIn {
namespace {

constexpr int FirstId = 100;
constexpr int MaxLevel = 10;
constexpr int FewestMembers = 4;
constexpr int MostMembers = 19;

/// What the guild levels' table asks to reach the level: 1000 for the second, and 1000 more for each after it.
int ExpAtLevel(int level)
{
    return 500 * (level - 1) * level;
}

/// Ten words and ten kinds make a hundred names, one for each place: none of them is a name of the sample's guilds.
constexpr std::array<const char*, 10> GuildWords{"Starry", "Velvet", "Neon",  "Crimson", "Silver",
                                                 "Echo",   "Lunar",  "Prism", "Dawn",    "Harmony"};
constexpr std::array<const char*, 10> GuildKinds{"Stage", "Circle",   "Society", "Chorus",  "Parade",
                                                 "Club",  "Ensemble", "Troupe",  "Quartet", "Revue"};
static_assert(GuildWords.size() * GuildKinds.size() == RankedGuildCount);
/// Steps through the hundred names so that neighbouring places do not share their first word.
constexpr int NameStep = 37;

/// The given names of the ranked guilds' members; a guild's members take consecutive ones, so none repeats in it. None
/// is the name of a ranked producer or of one of the sample's people.
constexpr std::array<const char*, 80> MemberNames{
    "Airi",    "Chiharu", "Emiri",   "Fuuka",   "Hikari", "Ibuki",  "Junna",  "Kanon",   "Kurumi",  "Maho",
    "Mashiro", "Nodoka",  "Nene",    "Rena",    "Rinko",  "Seika",  "Sayaka", "Shizuku", "Sumire",  "Tamaki",
    "Tsumugi", "Wakana",  "Yayoi",   "Ritsuko", "Akiho",  "Anzu",   "Asami",  "Ayaka",   "Chiaki",  "Chitose",
    "Erina",   "Fuyuka",  "Haruka",  "Hiyori",  "Honami", "Ichika", "Iroka",  "Kaname",  "Karin",   "Kazumi",
    "Kiko",    "Kotoha",  "Kozue",   "Maika",   "Makina", "Mariko", "Marin",  "Masaki",  "Mayuko",  "Mifuyu",
    "Mikoto",  "Minako",  "Misuzu",  "Miyoko",  "Moeka",  "Nagomi", "Nanako", "Narumi",  "Natsume", "Omi",
    "Rio",     "Risa",    "Ryoko",   "Sakie",   "Satomi", "Sayo",   "Shiena", "Suzuka",  "Tomoko",  "Tsukasa",
    "Tsuzuri", "Uta",     "Yoshiko", "Yukina",  "Yumi",   "Yuria",  "Yuina",  "Mariya",  "Kiyoka",  "Kureha"};
static_assert(MemberNames.size() >= MostMembers);

/// The names of the leading guilds' members, whom nobody else takes: each of them is the one player of her name.
constexpr std::array<const char*, 76> LeadingMemberNames{
    "Aimi",    "Akiko",  "Amika",   "Anna",   "Aoba",    "Arika",  "Atsumi", "Ayu",     "Chizuru", "Eri",     "Etsuko",
    "Fumiko",  "Hanon",  "Haruno",  "Hideko", "Himari",  "Hiyoko", "Ichiko", "Isuzu",   "Kaoruko", "Kayo",    "Keiko",
    "Kiku",    "Kinuyo", "Koyuki",  "Kyoko",  "Machi",   "Maiko",  "Masako", "Matsuri", "Mayumi",  "Mikiko",  "Minaho",
    "Mitsuru", "Miwa",   "Mutsuki", "Naomi",  "Natsumi", "Nobuko", "Noriko", "Nanase",  "Raimu",   "Reika",   "Rie",
    "Rina",    "Rumiko", "Saeko",   "Saori",  "Sayoko",  "Shiina", "Shizue", "Takako",  "Tamami",  "Tomiko",  "Toshiko",
    "Uki",     "Umeko",  "Wakako",  "Yasuyo", "Yua",     "Yukiko", "Yumina", "Yuuka",   "Chiemi",  "Hatsumi", "Ikuko",
    "Kazue",   "Kimiko", "Masumi",  "Mikan",  "Miyuki",  "Nayuta", "Orie",   "Riri",    "Sachie",  "Sumiko"};

/// The best placed guilds hold the strongest players of the world group, each guild a band of ranks of its own, best
/// first; their members take names of their own (`LeadingMemberNames`), each of another. The members of the other
/// guilds are of low rank, a little lower the lower their guild stands, so that none of them is strong enough for the
/// players' rankings.
constexpr std::array<std::pair<int, int>, LeadingRankedGuilds> LeadingRanks{{{32, 40}, {26, 31}, {21, 25}, {16, 20}}};
constexpr int LeadingGuilds = LeadingRankedGuilds;
static_assert(LeadingGuilds * MostMembers <= static_cast<int>(LeadingMemberNames.size()));
constexpr int HighestOtherRank = 12;
constexpr int LowestRank = 3;
/// A rank's deck power, and what it may come to more.
constexpr int PowerPerRank = 1500;

int MemberRank(int place, unsigned draw)
{
    if (place <= LeadingGuilds) {
        const auto [low, high] = LeadingRanks[static_cast<size_t>(place) - 1];
        return low + static_cast<int>(draw % static_cast<unsigned>(high - low + 1));
    }
    const int highest = HighestOtherRank - (place - LeadingGuilds - 1) / 12;
    return std::max(LowestRank, highest - static_cast<int>(draw % 4));
}

constexpr std::string_view MemberPrefix = "guild-";

} // namespace

int RankedGuildId(int place)
{
    return FirstId + place;
}

std::optional<JsonValue> RankedGuild(int guildId)
{
    const int place = guildId - FirstId;
    if (place < 1 || place > RankedGuildCount)
        return std::nullopt;
    std::mt19937 random(static_cast<unsigned>(guildId));
    const int nameIndex = (place * NameStep) % RankedGuildCount;
    const std::string name = std::string(GuildWords[static_cast<size_t>(nameIndex) / GuildKinds.size()]) + " " +
                             GuildKinds[static_cast<size_t>(nameIndex) % GuildKinds.size()];
    // The better placed, the higher: ten places to a level.
    const int level = MaxLevel - (place - 1) / 10;
    const bool isRequestRequired = place % 3 == 0;
    const int count = FewestMembers + static_cast<int>(random() % (MostMembers - FewestMembers + 1));

    // Its members are its own, each in this guild alone, the first its leader and the second its sub-leader.
    JsonValue::Array members;
    size_t firstName = random() % MemberNames.size();
    if (place <= LeadingGuilds) {
        // Each after the names of the guilds placed above it.
        firstName = 0;
        for (int above = 1; above < place; ++above)
            firstName += static_cast<size_t>(
                RankedGuild(RankedGuildId(above)).value()["guild_info"]["current_member_number"].Int());
    }
    for (int k = 0; k < count; ++k) {
        const int rank = MemberRank(place, random());
        members.push_back(JsonValue::Object{
            {"id", k + 1},
            {"player_id", fmt::format("{}{}-{}", MemberPrefix, guildId, k + 1)},
            {"world_id", 1},
            {"name", place <= LeadingGuilds ? LeadingMemberNames[firstName + static_cast<size_t>(k)]
                                            : MemberNames[(firstName + static_cast<size_t>(k)) % MemberNames.size()]},
            {"rank", rank},
            {"role", k == 0   ? 1
                     : k == 1 ? 2
                              : 3},
            {"deck_total_battle_point", rank * PowerPerRank + static_cast<int>(random() % PowerPerRank)},
            {"emblem_id", 1 + k % 3},
            {"profile_icon_id", 1 + static_cast<int>(random() % 12)},
            {"profile_icon_frame_id", 1 + k % 3},
            {"last_loggedin_at", fmt::format("$today-{}h", k + 1)}});
    }
    JsonValue::Object info{
        {"guild_id", guildId},
        {"name", name},
        {"icon_id", 1 + static_cast<int>(random() % 3)},
        {"level", level},
        {"current_member_number", count},
        {"exp", ExpAtLevel(level) + (level < MaxLevel ? static_cast<int>(random() % 1000) * level : 0)},
        {"guild_point", 1000 + static_cast<int>(random() % 4000)}};
    const JsonValue leader = members.front();
    return JsonValue::Object{
        {"guild_info", std::move(info)},
        {"is_suggested", false},
        {"join_settings", JsonValue::Object{{"invite_message", place % 4 == 0 ? "" : "All are welcome."},
                                            {"is_request_required", isRequestRequired},
                                            {"min_deck_total_battle_point", isRequestRequired ? 30000 : 0}}},
        {"admin_name", leader["name"]},
        {"guild_message", "See you on stage."},
        {"guild_members", std::move(members)}};
}

int RankedGuildOfMember(std::string_view playerId)
{
    if (!playerId.starts_with(MemberPrefix))
        return 0;
    const std::string_view rest = playerId.substr(MemberPrefix.size());
    int guildId = 0;
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), guildId);
    if (error != std::errc{} || end == rest.data() + rest.size() || *end != '-' || !RankedGuild(guildId))
        return 0;
    return guildId;
}

} // namespace Orvel::StandIn
