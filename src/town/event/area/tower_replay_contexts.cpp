/*
 * Shows a past tower or area battle on the preparation panel and replays it on request. Setup
 * shows the replay buttons and asks for the history detail; the answer then fills the header and
 * the member list, and the go button sends the replay request. The base class holds this flow,
 * while the two final classes supply the endpoint, the quest name and the thumbnail. Names and
 * members are therefore missing until the detail has arrived.
 */
#include "town/event/area/tower_replay_contexts.h"

#include "masterdata/events/area_event.h"
#include "masterdata/events/tower.h"
#include "network/api_request_task.h"
#include "network/apis/events/histories.h"
#include "network/apis/events/room_records.h"
#include "town/event/preparation/game_event_preparation_component.h"
#include "town/event/shared/game_event_utility.h"

namespace Orvel {

TowerTypeReplayContextBase::TowerTypeReplayContextBase(TownGameEventCorpsChoiceLayer& layer, int history, RaidMode mode,
                                                       int stage)
    : GameEventPreparationContextBase(layer), historyId(history), raidMode(mode), stageId(stage)
{
    ShowTouchCloseButton();
}

// The room name is empty until the detail answer comes, so a battle of several players also gives
// an empty string at first.
std::string TowerTypeReplayContextBase::OverridePlayerName() const
{
    return raidMode == RaidMode::multi ? roomName : std::string();
}

// The request starts here and not in the constructor, because RequestDetail is pure virtual in
// this class and the derived part does not exist yet while the base is being constructed.
void TowerTypeReplayContextBase::Setup()
{
    ShowReplayButtons();
    RequestDetail(historyId);
}

void TowerTypeReplayContextBase::OnResponseHistoryDetail(const IGameEventHistoryDetailResponse& answer)
{
    // A history may come without an owner; the room name is then empty and the profile null.
    const auto historyOwner = answer.GetOwner();
    roomName = historyOwner ? historyOwner->GetRoomName() : std::string();
    playerProfile = historyOwner;
    // The header is set up after roomName and playerProfile are stored, so that it can draw on the
    // values of this answer.
    InitializeHeader();
    CorpsPreparation().RefreshMembers(answer.SortedMembers(), false, raidMode == RaidMode::multi);
}

TowerPreparationReplayContext::TowerPreparationReplayContext(TownGameEventCorpsChoiceLayer& layer, int raidId,
                                                             int history, RaidMode mode, int stage)
    : TowerTypeReplayContextBase(layer, history, mode, stage)
{
    // The raid ID serves the thumbnail here and is not kept by this class; later requests need
    // just the history ID.
    overrideThumbnailInfo = GameEventUtility::CreateOverrideThumbnailInfoForTower(raidId, stage);
}

std::string TowerPreparationReplayContext::QuestName() const
{
    // An unknown stage ID logs an error and gives an empty name, so the panel still opens.
    const auto stage = Table<TowerStageData>().FirstOrDefaultWithErrorLog(stageId);
    return stage ? stage->Name : std::string();
}

void TowerPreparationReplayContext::RequestDetail(int id)
{
    GameEventTowerHistoryDetailRequest request;
    request.history_id = id;
    // The callback captures a bare this, so it must not run after the context is destroyed. Keep
    // handing lifetime to the queue with it; the other three requests follow the same pattern.
    QueueRequest(std::move(request), lifetime,
                 [this](const Ref<GameEventTowerHistoryDetailResponse>& answer) { OnResponseHistoryDetail(*answer); });
}

void TowerPreparationReplayContext::RequestReplay(int id)
{
    GameEventTowerHistoryReplayRequest request;
    request.history_id = id;
    QueueRequest(std::move(request), lifetime,
                 [this](const Ref<GameEventTowerHistoryReplayResponse>& answer) { OnResponseHistoryReplay(answer); });
}

// The quest ID travels in the base's stageId, which is why QuestName below looks stageId up among
// the area quests and not the tower stages.
AreaEventReplayContext::AreaEventReplayContext(TownGameEventCorpsChoiceLayer& layer, int raidId, int history,
                                               RaidMode mode, int questId)
    : TowerTypeReplayContextBase(layer, history, mode, questId)
{
    overrideThumbnailInfo = GameEventUtility::CreateOverrideThumbnailInfoForAreaEvent(raidId, questId);
}

std::string AreaEventReplayContext::QuestName() const
{
    const auto quest = Table<AreaEventQuestData>().FirstOrDefaultWithErrorLog(stageId);
    return quest ? quest->Name : std::string();
}

void AreaEventReplayContext::RequestDetail(int id)
{
    GameEventAreaEventHistoryDetailRequest request;
    request.history_id = id;
    QueueRequest(std::move(request), lifetime, [this](const Ref<GameEventAreaEventHistoryDetailResponse>& answer) {
        OnResponseHistoryDetail(*answer);
    });
}

void AreaEventReplayContext::RequestReplay(int id)
{
    GameEventAreaEventHistoryReplayRequest request;
    request.history_id = id;
    QueueRequest(std::move(request), lifetime, [this](const Ref<GameEventAreaEventHistoryReplayResponse>& answer) {
        OnResponseHistoryReplay(answer);
    });
}

} // namespace Orvel
