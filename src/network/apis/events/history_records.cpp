/*
 * Turns the ids in history lines into names, descriptions, thumbnails and banner paths by looking
 * up master data. Each kind of history finds its own row through a cached lookup, and the shared
 * base builds the banner path from the avatar id that the derived type supplies. The owner of a
 * past room is also chosen here.
 */
#include "network/apis/events/history_records.h"

#include "base/containers/collections.h"
#include "masterdata/events/area_event.h"
#include "masterdata/events/encore_event.h"
#include "masterdata/events/raid_quest.h"
#include "masterdata/events/tower.h"
#include "masterdata/resource_paths.h"
#include "network/api.h"
#include "network/entities/player/player_entity.h"

namespace Orvel {

void GameEventHistoryRecord::OnAfterDeserialize()
{
    // BattledAt() returns only this parsed value, so it holds nothing useful until this hook has
    // run.
    battledAt = ServerDateOrDefault(battled_at);
}

std::string GameEventHistoryRecord::QuestBannerAssetsPath() const
{
    // Built on the first call and then kept; an empty string means that it has not been built yet.
    if (questBannerAssetsPath.empty())
        questBannerAssetsPath = ResourcePaths::Format(PathType::AvatarThumbnail, BannerAvatarId());
    return questBannerAssetsPath;
}

Row<RaidQuestData> GameEventHistory::QuestData() const
{
    return questData.Lookup(quest_id);
}

std::string GameEventHistory::Name() const
{
    return QuestData()->Name;
}

bool GameEventHistory::HasScoreSettings() const
{
    const Row<RaidQuestData> quest = QuestData();
    // A missing quest and a quest without a setting both count as having no score.
    const Row<RaidQuestSettingData> setting = quest ? quest->QuestSetting() : nullptr;
    return setting && setting->HasScoreReward();
}

int GameEventHistory::QuestThumbnailId() const
{
    return QuestData()->QuestSetting()->QuestThumbnailId;
}

int GameEventHistory::BannerAvatarId() const
{
    return QuestData()->AvatarIdForBanner();
}

Row<TowerStageData> GameEventTowerHistory::StageData() const
{
    return stageData.Lookup(stage_id);
}

std::string GameEventTowerHistory::Description() const
{
    return StageData()->Description;
}

std::string GameEventTowerHistory::Name() const
{
    return StageData()->Name;
}

bool GameEventTowerHistory::HasScoreSettings() const
{
    const Row<TowerStageData> stage = StageData();
    return stage && stage->HasScoreReward();
}

int GameEventTowerHistory::QuestThumbnailId() const
{
    return StageData()->QuestThumbnailId;
}

int GameEventTowerHistory::BannerAvatarId() const
{
    return StageData()->AvatarId;
}

Row<AreaEventQuestData> GameEventAreaEventHistory::QuestData() const
{
    return questData.Lookup(quest_id);
}

std::string GameEventAreaEventHistory::Description() const
{
    return QuestData()->Description;
}

std::string GameEventAreaEventHistory::Name() const
{
    return QuestData()->Name;
}

int GameEventAreaEventHistory::QuestThumbnailId() const
{
    return QuestData()->QuestThumbnailId;
}

int GameEventAreaEventHistory::BannerAvatarId() const
{
    return QuestData()->AvatarId;
}

Row<RaidEncoreEventQuestData> GameEventEncoreEventHistory::Quest() const
{
    return quest.Lookup(quest_id);
}

std::string GameEventEncoreEventHistory::Name() const
{
    return Quest()->Name;
}

int GameEventEncoreEventHistoryRoomMember::ThumbnailId() const
{
    // Read at the time of the call, so an old battle shows the icon the player has now.
    return EntityRepository::Get<PlayerEntity>()->Player->profile_icon_id;
}

int GameEventEncoreEventHistoryRoomMember::ThumbnailFrameId() const
{
    return EntityRepository::Get<PlayerEntity>()->Player->profile_icon_frame_id;
}

Ref<IGameEventRoomMember> IGameEventHistoryDetailResponse::GetOwner() const
{
    const std::vector<Ref<IGameEventRoomMember>> members = SortedMembers();
    // A lone member is the owner even when unmarked. With two or more, the first marked one is
    // taken; with none marked, or no members, the result is empty.
    return members.size() == 1 ? members.front() : FirstOrDefault(members, &IGameEventRoomMember::IsOwner);
}

} // namespace Orvel
