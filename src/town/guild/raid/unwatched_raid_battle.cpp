/*
 * Stores a single battle score on the device and hands it back at most once. Keep writes it with
 * the player's ID, and Take removes it before checking whose it is, so a score read under another
 * player's ID is discarded.
 */
#include "town/guild/raid/unwatched_raid_battle.h"

#include "core/settings/stored_settings_keys.h"
#include "engine/storage/stored_settings_json.h"
#include "network/apis/guild/guild_raid.h"
#include "network/entities/player/player_entity.h"
#include "town/guild/raid/guild_raid_score_properties.h"

namespace Orvel::Guild::UnwatchedRaidBattle {
namespace {

/// Under the world's key, beside the player whose score it is.
constexpr StoredSettingsKeys::WorldKey Key = StoredSettingsKeys::UnwatchedGuildRaidBattle;

struct KeptScore {
    std::string playerId;
    std::vector<Ref<GuildRaidDamageResult>> damageResults;
    std::vector<int> huntIds;
    bool isHighScore = false;
    FIELDS(playerId, damageResults, huntIds, isHighScore)
};

} // namespace

// A new battle replaces the score kept before, as there is one key per world; one without hits
// removes it.
void Keep(const GuildRaidBattleResponse& battle)
{
    // A battle without hits shows no score.
    if (battle.damage_results.empty())
        return Forget();
    StoredSettingsJson::SetPrefs(Key(), KeptScore{PlayerEntity::PlayerId(), battle.damage_results,
                                                  battle.guild_hunt_rewards, battle.is_new_record});
}

void Forget()
{
    if (StoredSettings::HasKey(Key()))
        StoredSettings::DeleteKey(Key());
}

Ref<TownGuildRaidScoreProperties> Take()
{
    // Null means that nothing is kept, which is the usual case at a start.
    const Ref<KeptScore> kept = StoredSettingsJson::GetPrefs<KeptScore>(Key());
    if (!kept)
        return nullptr;
    // Before the checks below, so that a score they refuse does not stay behind.
    Forget();
    if (kept->playerId != PlayerEntity::PlayerId() || kept->damageResults.empty())
        return nullptr;
    const auto score = New<TownGuildRaidScoreProperties>();
    score->SetDamageResults(kept->damageResults);
    score->SetHuntIds(kept->huntIds);
    score->SetIsHighScore(kept->isHighScore);
    return score;
}

} // namespace Orvel::Guild::UnwatchedRaidBattle
