/*
 * Answers questions about a battle record: whose unit one is, which avatar leads the player's
 * side, and which sound and stage go with it. PlayerCenterAvatarId relies on IsSameUser to pick
 * the player's own main unit out of both decks, and the sound and stage getters share FindMusic.
 * The last two functions tell the kind of battle from the concrete response class behind
 * IBattleResult.
 */
#include "network/apis/units/battle_records.h"

#include "base/containers/collections.h"
#include "base/log.h"
#include "masterdata/tables/media/music.h"
#include "masterdata/units/unit.h"
#include "network/apis/events/encore.h"
#include "network/apis/events/histories.h"
#include "network/apis/pvp/pvp_ex.h"
#include "network/entities/player/player_entity.h"

namespace Orvel {

namespace {

Row<BattleMusicData> FindMusic(int musicId)
{
    // Id 0 skips the table, and an id without a row also ends as null, so callers have one case to
    // test.
    return musicId == BattleBattleResource::NotMusicId ? nullptr : Table<BattleMusicData>().FirstOrDefault(musicId);
}

} // namespace

bool BattleUnitInfo::IsSameUser(std::string_view playerId, int worldId, bool isPvpEx) const
{
    // Across worlds, player "p7" of world 3 must match "p7#3"; elsewhere the bare "p7" is compared
    // and worldId is ignored.
    return isPvpEx ? owner_id == fmt::format("{0}#{1}", playerId, worldId) : owner_id == playerId;
}

UnitType BattleUnitInfo::GetCenterUnitType() const
{
    if (const Row<MainUnitData> unit = Table<MainUnitData>().FirstOrDefaultWithErrorLog(unit_id))
        return unit->UnitType;
    LogError("No such main unit ID: {0}", unit_id);
    return UnitType::strength;
}

int BattleBattleResult::PlayerCenterAvatarId(bool isPvpEx) const
{
    // A unit once found is kept and answers later calls without a new search; a miss is not kept.
    // Attackers are searched before defenders.
    if (!centerUnit) {
        const Ref<PlayerPlayer> player = EntityRepository::Get<PlayerEntity>()->Player;
        const auto units = Concat(attack_unit_deck->forward_units, defense_unit_deck->forward_units);
        centerUnit = FirstOrDefault(units, [&](const Ref<BattleUnitInfo>& unit) {
            return unit->is_main_unit && unit->IsSameUser(player->player_id, player->world_id, isPvpEx);
        });
    }
    return centerUnit ? centerUnit->avatar_id : 0;
}

std::string BattleBattleResource::OverwriteSoundName() const
{
    const Row<BattleMusicData> music = FindMusic(battle_music_id);
    return music ? music->SoundName : "";
}

int BattleBattleResource::StageResourceId() const
{
    const Row<BattleMusicData> music = FindMusic(battle_music_id);
    return music ? music->StageResourceId : 0;
}

bool IsBattleForEncoreEvent(const Ref<IBattleResult>& result)
{
    return result.As<GameEventEncoreEventBattleResponse>() || result.As<GameEventEncoreEventHistoryReplayResponse>();
}

bool IsBattleForPvpEx(const Ref<IBattleResult>& result)
{
    return result.As<PvpExBattleResponse>() || result.As<PvpExHistoryPlaybackResponse>();
}

} // namespace Orvel
