/*
 * Builds the arguments of the reward, member and present dialogs of the event screens and pushes
 * them, and finds the pictures that replace NPC thumbnails in a quest. The point dialogs share one
 * path: the event's reward rows become cell models, are sorted by falling point and go to
 * `PushCommonPointRewardDialog`. The guild event has a dialog of its own, which adds rank bands.
 * The thumbnail functions follow a raid quest, tower stage or area quest to its NPC deck and meet
 * in `CreateOverrideThumbnailInfo`. No state is held here.
 */
#include "town/event/shared/game_event_utility.h"

#include "base/log.h"
#include "common/dialogs/members/member_dialog_properties.h"
#include "common/dialogs/rewards/reward_dialog_properties.h"
#include "masterdata/events/area_event.h"
#include "masterdata/events/encore_event.h"
#include "masterdata/events/guild_event.h"
#include "masterdata/events/raid_npc.h"
#include "masterdata/events/raid_quest.h"
#include "masterdata/events/ranking_event.h"
#include "masterdata/events/tower.h"
#include "masterdata/resource_paths.h"
#include "town/event/area/area_event_point_reward_cell_model.h"
#include "town/event/encore/encore_event_point_reward_cell_model.h"
#include "town/event/present_chance/present_chance_properties.h"
#include "town/event/ranking/guild_event_reward_models.h"
#include "town/event/ranking/ranking_point_reward_cell_model.h"
#include "view/view_director.h"
#include "view/view_names.h"

#include <algorithm>
#include <unordered_set>

namespace Orvel::GameEventUtility {

namespace {

// `Row` is a template parameter here and hides the handle type of that name. Each row of the event
// gives one model, which is also told the total reached; an event without rows gives an empty
// list.
template <class Model, class Row, class Column>
PointRewardModels CellModels(Column eventColumn, int eventId, int64_t totalPoint)
{
    PointRewardModels models;
    for (const auto& row : Table<Row>().Where(eventColumn, eventId))
        models.push_back(New<Model>(*row, totalPoint));
    return models;
}

// The sorting belongs here because the `CellModels` functions keep the table's order and
// `PushCommonPointRewardDialog` passes on whatever order it is given.
void PushSortedPointRewardDialog(int64_t totalPoint, PointRewardModels models)
{
    SortByPointDescending(models);
    PushCommonPointRewardDialog(static_cast<int>(totalPoint), std::move(models));
}

} // namespace

// Rank bands and point rewards travel as two lists of one properties object: the bands stay in the
// table's order, the point rewards are sorted highest first.
void ShowPointRewardDialog(int guildEventId, int totalGuildPoint, int rank, RankingStatus status)
{
    const auto arguments = New<GuildEventRewardDialogProperties>();
    // A band without `VisibleRankingBorder` is left out, so the dialog can list fewer bands than
    // the table has for the event.
    for (const auto& range : Table<RaidGuildEventRankingRewardRangeData>().Where(
             &RaidGuildEventRankingRewardRangeData::GuildEventId, guildEventId))
        if (range->VisibleRankingBorder)
            arguments->RankingRewardModels.push_back(New<GameEventGuildEventRankingRewardCellModel>(*range));
    arguments->PointRewardModels = CellModels<GameEventGuildEventRewardCellModel, RaidGuildEventRewardGroupData>(
        &RaidGuildEventRewardGroupData::GuildEventId, guildEventId, totalGuildPoint);
    SortByPointDescending(arguments->PointRewardModels);
    arguments->SetTotalPoint(totalGuildPoint);
    arguments->SetRank(rank);
    arguments->SetStatus(status);
    ViewDirector::Current().Push(ViewNames::TownGameEventGuildEventRewardDialog, arguments);
}

PointRewardModels RankingEventPointRewardCellModels(int rankingEventId, int64_t totalPoint)
{
    return CellModels<GameEventRankingPointRewardCellModel, RaidRankingEventOverallPointData>(
        &RaidRankingEventOverallPointData::RankingEventId, rankingEventId, totalPoint);
}

PointRewardModels EncoreEventPointRewardCellModels(int encoreEventId, int64_t totalPoint)
{
    return CellModels<EncoreEventPointRewardCellModel, RaidEncoreEventTotalPointData>(
        &RaidEncoreEventTotalPointData::EncoreEventId, encoreEventId, totalPoint);
}

PointRewardModels AreaEventPointRewardCellModels(int areaEventId, int64_t totalPoint)
{
    return CellModels<AreaEventPointRewardCellModel, AreaEventPointRewardGroupData>(
        &AreaEventPointRewardGroupData::AreaEventId, areaEventId, totalPoint);
}

void ShowRankingEventPointRewardDialog(int rankingEventId, int64_t totalPoint)
{
    PushSortedPointRewardDialog(totalPoint, RankingEventPointRewardCellModels(rankingEventId, totalPoint));
}

void ShowEncoreEventPointRewardDialog(int encoreEventId, int64_t totalPoint)
{
    PushSortedPointRewardDialog(totalPoint, EncoreEventPointRewardCellModels(encoreEventId, totalPoint));
}

void ShowAreaEventPointRewardDialog(int areaEventId, int64_t totalPoint)
{
    PushSortedPointRewardDialog(totalPoint, AreaEventPointRewardCellModels(areaEventId, totalPoint));
}

// The ranking event's title and comment serve the encore and area events too, since their dialogs
// also pass through here. Changing a key changes the text of all three.
void PushCommonPointRewardDialog(int totalPoint, PointRewardModels models)
{
    const auto arguments = New<PointRewardProperties>();
    arguments->SetTotalPoint(totalPoint);
    arguments->Models = std::move(models);
    arguments->SetTitleLocalizationKey("RankingEventPointReward-Title");
    arguments->SetCommentLocalizationKey("RankingEventPointReward-Comment");
    arguments->SetIconDisplayType(PointRewardIconDisplayType::Get);
    ViewDirector::Current().Push(ViewNames::CommonPointRewardDialog, arguments);
}

// The members are read before anything is pushed. When the event has none, an error is logged, no
// dialog opens and `onPicked` is not called.
void OpenMemberSelectDialog(int rankingEventId, std::string titleKey, int selectId, Owner owner,
                            std::function<void(int characterId)> onPicked,
                            const std::function<Ref<CommonDialogProperties>(int characterId)>& questionOf)
{
    std::vector<int> memberIds;
    for (const auto& row :
         Table<RaidRankingReccomendData>().Where(&RaidRankingReccomendData::RankingEventId, rankingEventId))
        memberIds.push_back(row->CharacterId);
    if (memberIds.empty())
        return LogError("No favourite member data for ranking ID {0}.", rankingEventId);
    const auto arguments = New<CommonMemberSelectDialogProperties>();
    arguments->SetSelectCharacterId(selectId);
    arguments->SetTitleLocalizeKey(std::move(titleKey));
    arguments->SetDisplayCharacterIds(memberIds);
    // `questionOf` is called for every member now, before the dialog is pushed, and is not kept,
    // so it may refer to the caller's locals. With members 3 and 8 it runs twice, whichever of
    // them is picked later.
    if (questionOf)
        for (const int id : memberIds)
            arguments->QuestionsBeforePick[id] = questionOf(id);
    // The pick arrives after this function has returned, so `onPicked` is moved into the handler
    // instead of being referred to. An empty one is allowed and the pick is then dropped here.
    ViewDirector::Current()
        .Push(ViewNames::CommonMemberSelectDialog, arguments)
        .OnResult(std::move(owner),
                  [onPicked = std::move(onPicked)](const CommonMemberSelectDialogExitProperties& pick) {
                      if (onPicked)
                          onPicked(pick.SelectCharacterId());
                  });
}

void OpenPresentChanceSelector(const Ref<GameEventRaidInfo>& raid)
{
    const auto arguments = New<GameEventPresentChanceProperties>();
    arguments->GameEvent = raid;
    ViewDirector::Current().Push(ViewNames::TownGameEventPresentChance, arguments);
}

// Goes from the deck to its units, from those to their NPCs, and from each NPC to its picture. If
// the units name NPCs 5, 5 and 7, the set holds 5 and 7; if 7 has a `QuestThumbnailId` of 0, just
// 5 gets an entry, keyed by its `ThumbnailId`. A deck without units gives an empty map.
ThumbnailOverrides CreateOverrideThumbnailInfo(int raidId, int npcDeckId)
{
    std::unordered_set<int> npcIds;
    for (const auto& unit : Table<RaidNpcUnitData>().Where(&RaidNpcUnitData::NpcDeckId, npcDeckId))
        npcIds.insert(unit->NpcId);
    ThumbnailOverrides overrides;
    for (const auto& npc : Table<RaidNpcData>().Where(
             [&](const RaidNpcData& row) { return npcIds.contains(row.Id) && row.QuestThumbnailId > 0; }))
        // The master data keeps thumbnail ids unique within a deck; should two repeat, the first is shown.
        overrides.try_emplace(npc->ThumbnailId,
                              ResourcePaths::Format(PathType::GameEventQuestThumbnail, raidId, npc->QuestThumbnailId));
    return overrides;
}

// A raid quest reaches its deck in two steps, through its setting. Should either row be missing,
// the map is empty and no thumbnail is overridden.
ThumbnailOverrides CreateOverrideThumbnailInfoForRaidQuest(int raidId, int raidQuestId)
{
    const auto quest = Table<RaidQuestData>().FirstOrDefaultWithErrorLog(raidQuestId);
    if (!quest)
        return {};
    const auto setting = Table<RaidQuestSettingData>().FirstOrDefaultWithErrorLog(quest->QuestSettingId);
    return setting ? CreateOverrideThumbnailInfo(raidId, setting->NpcDeckId) : ThumbnailOverrides{};
}

// The stage names its deck itself, so one lookup is enough; an unknown stage gives an empty map.
ThumbnailOverrides CreateOverrideThumbnailInfoForTower(int raidId, int towerStageId)
{
    const auto stage = Table<TowerStageData>().FirstOrDefaultWithErrorLog(towerStageId);
    return stage ? CreateOverrideThumbnailInfo(raidId, stage->NpcDeckId) : ThumbnailOverrides{};
}

// Like the tower's, with the area quest's own deck.
ThumbnailOverrides CreateOverrideThumbnailInfoForAreaEvent(int raidId, int areaEventQuestId)
{
    const auto quest = Table<AreaEventQuestData>().FirstOrDefaultWithErrorLog(areaEventQuestId);
    return quest ? CreateOverrideThumbnailInfo(raidId, quest->NpcDeckId) : ThumbnailOverrides{};
}

} // namespace Orvel::GameEventUtility
