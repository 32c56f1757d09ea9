/*
 * Starts a tower stage or an area event quest from the corps choice and decides what the player
 * sees next. Each context queues its own quick start request, and both hand the response to the
 * shared ShowBattle, which returns to the quest list, opens the result or plays the battle. Errors
 * go to a common handler, except a closed area, which is passed back to the map as the choice's
 * answer.
 */
#include "town/event/area/climb_preparation_contexts.h"

#include "common/widgets/buttons/common_push_button.h"
#include "masterdata/error_table.h"
#include "masterdata/events/area_event.h"
#include "masterdata/events/tower.h"
#include "network/api_request_task.h"
#include "network/apis/events/quests.h"
#include "town/event/preparation/corps_choice_layer.h"
#include "town/event/rooms/game_event_request_error_handlers.h"
#include "town/event/shared/game_event_battle_play_settings.h"
#include "town/event/shared/game_event_utility.h"
#include "town/produce/battle_challenge_counter.h"

namespace Orvel {

// A first clear reward comes before the player's setting: even with battle play switched on, such
// a response goes to the quest list. A response without a result falls through to the setting.
void ClimbPreparationSoloContextBase::ShowBattle(const Ref<GameEventChallengeBattleResponse>& response,
                                                 bool isStayPreparationRoom)
{
    const auto result = response->battle_result;
    if (result && result->is_first_clear_reward)
        return OnBattleResponseToQuestList(response, isStayPreparationRoom);
    if (!GameEventBattlePlaySettings::IsOn())
        return OpenResult(response);
    PushBattle(response, isStayPreparationRoom);
}

TowerPreparationSoloContext::TowerPreparationSoloContext(TownGameEventCorpsChoiceLayer& layer, int raidId, int stageId)
    : ClimbPreparationSoloContextBase(layer, GameEventUtility::CreateOverrideThumbnailInfoForTower(raidId, stageId)),
      towerStageId(stageId)
{
}

std::string TowerPreparationSoloContext::QuestName() const
{
    // A missing row is logged and gives an empty name.
    const auto stage = Table<TowerStageData>().FirstOrDefaultWithErrorLog(towerStageId);
    return stage ? stage->Name : std::string();
}

void TowerPreparationSoloContext::GoOrReady()
{
    // The counter shows its own notice when the day's battles are spent.
    const auto& counter = owner.ChallengeCounter();
    // Asked before the request, so a spent limit costs no call. Without a counter the stage is not
    // limited here.
    if (counter && counter->IsStopChallengeGameEvent(towerStageId))
        return;
    GameEventTowerQuickStartRequest request;
    request.stage_id = towerStageId;
    QueueRequest(
        std::move(request), lifetime,
        [this](const Ref<GameEventTowerQuickStartResponse>& response) {
            const auto& counter = owner.ChallengeCounter();
            const auto result = response->battle_result;
            // A response without a result or log counts as not won.
            const bool isWon = result && result->battle_log && result->battle_log->IsWin();
            // Only battles that were not won are counted: a loss uses up one challenge of the
            // stage, a win none.
            if (counter && !isWon)
                counter->OnCountChallengeGameEvent(towerStageId);
            ShowBattle(response, false);
        },
        [this](const Row<ErrorData>& error) { New<GameEventQuickStartErrorHandler>()->Handle(lifetime, error); });
}

AreaEventPreparationSoloContext::AreaEventPreparationSoloContext(TownGameEventCorpsChoiceLayer& layer, int raidId,
                                                                 int quest)
    : ClimbPreparationSoloContextBase(layer, GameEventUtility::CreateOverrideThumbnailInfoForAreaEvent(raidId, quest)),
      questId(quest)
{
    popToEventTopWhenNoRemainingCount = false;
}

std::string AreaEventPreparationSoloContext::QuestName() const
{
    const auto quest = Table<AreaEventQuestData>().FirstOrDefaultWithErrorLog(questId);
    return quest ? quest->Name : std::string();
}

void AreaEventPreparationSoloContext::GoOrReady()
{
    GameEventAreaEventQuickStartRequest request;
    request.quest_id = questId;
    QueueRequest(
        std::move(request), lifetime,
        [this](const Ref<GameEventAreaEventQuickStartResponse>& response) { ShowBattle(response, true); },
        [this](const Row<ErrorData>& error) {
            // The closed area is singled out because the choice cannot go on with it. HasError
            // makes the area map push its refresh dialog instead of a result.
            if (error && error->NameType == ErrorNameType::OrvelGameEventAreaClosedError) {
                const auto result = New<PopGameEventCorpsChoiceProperties>();
                result->HasError = true;
                owner.Close(result);
                return;
            }
            // Other errors leave the choice open as far as this context is concerned; the handler
            // deals with them.
            New<GameEventQuickStartErrorHandler>()->Handle(lifetime, error);
        });
}

} // namespace Orvel
