#include "tools/standin/ranked_guilds.h"

#include <fmt/format.h>

#include <array>
#include <random>
#include <string>

namespace Orvel::StandIn {
namespace {

constexpr int FirstId = 100;
constexpr int MaxLevel = 10;

/// What the guild levels' table asks to reach the level: 1000 for the second, and 1000 more for each after it.
int ExpAtLevel(int level)
{
    return 500 * (level - 1) * level;
}

constexpr std::array<const char*, 10> GuildWords{"Starry", "Velvet", "Neon",  "Crimson", "Silver",
                                                 "Echo",   "Lunar",  "Prism", "Dawn",    "Harmony"};
constexpr std::array<const char*, 6> GuildKinds{"Stage", "Circle", "Society", "Chorus", "Parade", "Club"};
/// The people of `shared/guild/people` other than the player, with their names.
constexpr std::array<std::pair<const char*, const char*>, 6> People{
    {{"haru", "Haru"}, {"mika", "Mika"}, {"nagi", "Nagi"}, {"riku", "Riku"}, {"sora", "Sora"}, {"tomo", "Tomo"}}};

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
    const std::string name =
        std::string(GuildWords[random() % GuildWords.size()]) + " " + GuildKinds[random() % GuildKinds.size()];
    // The better placed, the higher: ten places to a level.
    const int level = MaxLevel - (place - 1) / 10;
    const bool isRequestRequired = place % 3 == 0;

    JsonValue::Array members;
    const size_t leader = static_cast<size_t>(place) % People.size();
    for (size_t k = 0; k < 3; ++k) {
        const auto& [key, person] = People[(leader + k * 2) % People.size()];
        const int rank = 10 + static_cast<int>(random() % 60);
        members.push_back(
            JsonValue::Object{{"$ref", std::string("shared/guild/people/") + key},
                              {"id", static_cast<int>(k) + 1},
                              {"rank", rank},
                              {"role", k == 0 ? 1 : 3},
                              {"deck_total_battle_point", rank * 2500 + static_cast<int>(random() % 2000)},
                              {"emblem_id", 1},
                              {"last_loggedin_at", fmt::format("$now-{}h", k + 1)}});
    }
    JsonValue::Object info{
        {"guild_id", guildId},
        {"name", name},
        {"icon_id", 1 + static_cast<int>(random() % 3)},
        {"level", level},
        {"current_member_number", 4 + static_cast<int>(random() % 16)},
        {"exp", ExpAtLevel(level) + (level < MaxLevel ? static_cast<int>(random() % 1000) * level : 0)},
        {"guild_point", 1000 + static_cast<int>(random() % 4000)}};
    return JsonValue::Object{
        {"guild_info", std::move(info)},
        {"is_suggested", false},
        {"join_settings", JsonValue::Object{{"invite_message", place % 4 == 0 ? "" : "All are welcome."},
                                            {"is_request_required", isRequestRequired},
                                            {"min_deck_total_battle_point", isRequestRequired ? 30000 : 0}}},
        {"admin_name", People[leader].second},
        {"guild_message", "See you on stage."},
        {"guild_members", std::move(members)}};
}

} // namespace Orvel::StandIn
