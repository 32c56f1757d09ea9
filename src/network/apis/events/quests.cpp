/*
 * Spreads the answers of quick starts and challenge purchases over the client's shared entities as
 * soon as they are read. Each hook passes on the counts, event state, items and missions that its
 * answer carries, so callers need not copy them by hand.
 */
#include "network/apis/events/quests.h"

#include "masterdata/events/raid_quest.h"
#include "network/endpoint.h"
#include "network/entities/events/game_event_entity.h"

namespace Orvel {

REGISTER_ENDPOINT(GameEventQuestListRequest);
REGISTER_ENDPOINT(GameEventTowerRequest);
REGISTER_ENDPOINT(GameEventQuestQuickStartRequest);
REGISTER_ENDPOINT(GameEventTowerQuickStartRequest);
REGISTER_ENDPOINT(GameEventAreaEventQuickStartRequest);
REGISTER_ENDPOINT(GameEventChallengeCountPurchaseByCoinRequest);
REGISTER_ENDPOINT(GameEventChallengeCountPurchaseByItemRequest);

Row<RaidQuestData> GameEventQuest::QuestData() const
{
    return questData.Lookup(quest_id);
}

void GameEventQuestQuickStartResponse::OnAfterDeserialize()
{
    ApplyChallengeCount();
    // Only the ranked quick start updates the ranking; the tower has no such step.
    EntityRepository::Get<GameEventEntity>()->UpdateRankingFromBattleResponse(*this);
    ApplyRankExp();
    ToItemsUpdateEntity(battle_result->drop_items);
    ToItemsUpdateEntity(battle_result->overall_point_rewards);
    // A single item, not a list, hence the singular helper.
    ToItemUpdateEntity(battle_result->score_reward);
    ToInstantMissionEntity(achieved_missions);
}

void GameEventTowerQuickStartResponse::OnAfterDeserialize()
{
    ApplyChallengeCount();
    ApplyRankExp();
    ToItemsUpdateEntity(battle_result->drop_items);
    ToInstantMissionEntity(achieved_missions);
}

void GameEventAreaEventQuickStartResponse::OnAfterDeserialize()
{
    ApplyChallengeCount();
    EntityRepository::Get<GameEventEntity>()->UpdateAreaEventFromBattleResponse(*this);
    ApplyRankExp();
    ToItemsUpdateEntity(battle_result->drop_items);
    // These rewards sit on the answer itself, while the drops are inside battle_result.
    ToItemsUpdateEntity(total_point_rewards);
    ToInstantMissionEntity(achieved_missions);
}

void GameEventChallengeCountPurchaseByCoinResponse::OnAfterDeserialize()
{
    ToItemsUpdateEntity(updated_items);
    // The entity gets the whole answer, which identifies the raid and its remaining count through
    // IGameEventResponse.
    EntityRepository::Get<GameEventEntity>()->Update(*this);
    ToInstantMissionEntity(achieved_missions);
}

void GameEventChallengeCountPurchaseByItemResponse::OnAfterDeserialize()
{
    ToItemsUpdateEntity(updated_items);
    EntityRepository::Get<GameEventEntity>()->Update(*this);
    ToInstantMissionEntity(achieved_missions);
}

} // namespace Orvel
