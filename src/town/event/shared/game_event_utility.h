#pragma once

#include "common/arguments/battle_properties.h"
#include "common/widgets/items/point_reward_cell.h"
#include "engine/scene/lifetime.h"

#include <functional>

namespace Orvel {

class CommonDialogProperties;
struct GameEventRaidInfo;
enum class RankingStatus : int32_t;

/// The reward and selection dialogs that the event screens share, and the quest pictures of opposing decks.
namespace GameEventUtility {

using PointRewardModels = std::vector<Ref<const IPointRewardCellModel>>;

/// A guild event's rank bands and its rewards for the guild's total point.
void ShowPointRewardDialog(int guildEventId, int totalGuildPoint, int rank, RankingStatus status);
void ShowRankingEventPointRewardDialog(int rankingEventId, int64_t totalPoint);
void ShowEncoreEventPointRewardDialog(int encoreEventId, int64_t totalPoint);
void ShowAreaEventPointRewardDialog(int areaEventId, int64_t totalPoint);

/// In table order.
PointRewardModels RankingEventPointRewardCellModels(int rankingEventId, int64_t totalPoint);
PointRewardModels EncoreEventPointRewardCellModels(int encoreEventId, int64_t totalPoint);
PointRewardModels AreaEventPointRewardCellModels(int areaEventId, int64_t totalPoint);

/// "CommonPointRewardDialog", highest first.
void PushCommonPointRewardDialog(int totalPoint, PointRewardModels models);

/// The members that a ranking event counts points for. The pick comes back as `CommonMemberSelectDialogExitProperties`
/// to the answer's handler, which `onPicked` is when given. `questionOf`, when given, makes for each member the message
/// box that asks before she is picked.
void OpenMemberSelectDialog(int rankingEventId, std::string titleKey, int selectId, Owner owner,
                            std::function<void(int characterId)> onPicked,
                            const std::function<Ref<CommonDialogProperties>(int characterId)>& questionOf = {});

void OpenPresentChanceSelector(const Ref<GameEventRaidInfo>& raid);

/// The quest's own pictures of the NPCs of a deck, by the avatar id that the battle's lists look up.
ThumbnailOverrides CreateOverrideThumbnailInfo(int raidId, int npcDeckId);
ThumbnailOverrides CreateOverrideThumbnailInfoForRaidQuest(int raidId, int raidQuestId);
ThumbnailOverrides CreateOverrideThumbnailInfoForTower(int raidId, int towerStageId);
ThumbnailOverrides CreateOverrideThumbnailInfoForAreaEvent(int raidId, int areaEventQuestId);

} // namespace GameEventUtility

} // namespace Orvel
