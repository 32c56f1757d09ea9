/*
 * Registers the tables of songs, stages and live demos. Songs and event live demos are released by
 * their own `StartAt`, so a released demo says nothing about its song.
 */
#include "masterdata/tables/media/music.h"

#include "core/system/server_date_time.h"
#include "masterdata/table_registry.h"

namespace Orvel {

MASTER_TABLE(BattleMusic);
MASTER_TABLE(BattleMusicGroup, "battle_music_group");
MASTER_TABLE(EventLiveDemo);
MASTER_TABLE(EventLiveDemoMemberGroup);
MASTER_TABLE(LiveDemoUIEffects);
MASTER_TABLE(ResolveBattleMusicAccessory);
MASTER_TABLE(StageResource);

bool BattleMusicData::IsValid() const
{
    return ServerDateTime::IsValidStartAt(StartAt);
}

bool EventLiveDemoData::IsValid() const
{
    return ServerDateTime::IsValidStartAt(StartAt);
}

} // namespace Orvel
