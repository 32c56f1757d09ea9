/*
 * Gathers the parts of a battle that a replay needs into objects that can be read from and written
 * to JSON, and settles the battle's song when they are made.
 */
#include "town/battle/playback_battle_data.h"

#include "base/json/json.h"
#include "masterdata/tables/media/music.h"
#include "network/apis/cards/equipment_records.h"
#include "network/apis/player/item_records.h"
#include "network/entities/player/player_set_list_entity.h"

namespace Orvel::Battle {

PlaybackBattleResult::PlaybackBattleResult(const IBattleResult& source)
    : realtimeBattleResult(source.RealtimeBattleResult()),
      realtimeBattleResource(source.BattleResource()),
      battleEndMilliseconds(source.BattleEndMilliseconds()),
      gameMode(source.GameMode())
{
}

PlaybackBattleData::PlaybackBattleData(const IBattleResult& source, Ref<ProduceReward> reward)
    : battleResult(New<PlaybackBattleResult>(source)), reward(std::move(reward))
{
    int& musicId = battleResult->BattleResource()->battle_music_id;
    // A battle that names its song keeps it. If the set list has no current song for the mode
    // either, the id stays NotMusicId.
    if (musicId != BattleBattleResource::NotMusicId)
        return;
    if (const auto music = EntityRepository::Get<PlayerSetListEntity>()->GetCurrentBattleMusic(source.GameMode()))
        musicId = music->Id;
}

Ref<PlaybackBattleData> PlaybackBattleData::CreateFromJson(std::string_view json)
{
    return FromJson<PlaybackBattleData>(json);
}

} // namespace Orvel::Battle
