/*
 * Fills two guild event widgets, one for the guild's place and one for its points, and opens the
 * full ranking on demand. Setup stores what the detail button will need and chooses between a
 * counting text and a value. The click handlers subscribed in OnWake read those stored fields only
 * when pressed. For the ranking, the click sends a request, turns its answer into rows and pushes
 * the view with both.
 */
#include "town/event/ranking/game_event_guild_widgets.h"

#include "common/widgets/buttons/common_push_button.h"
#include "engine/scene/component_registry.h"
#include "network/api_request_task.h"
#include "network/apis/events/guild_event.h"
#include "network/apis/events/raid_info.h"
#include "network/entities/guild/guild_entity.h"
#include "town/event/shared/game_event_utility.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_director.h"
#include "view/view_names.h"

namespace Orvel {

REGISTER_COMPONENT(GameEventGuildRanking);
REGISTER_COMPONENT(GameEventGuildTotalPoint);

void ShowGuildEventRank(UILocalizationText& text, int rank, RankingStatus status, std::string_view valueKey,
                        std::string_view aggregatingKey, std::string_view rankNoneKey)
{
    // The status is tested before the rank, so a rank that arrives while counting is still going
    // on is not displayed.
    if (status == RankingStatus::non_aggregated)
        return text.SetLocalizationKey(aggregatingKey);
    if (rank == 0)
        return text.SetLocalizationKey(rankNoneKey);
    text.SetLocalizationKey(valueKey);
    text.Set(rank);
}

std::vector<GameEventGuildRankingCellModel>
ToGuildRankingCellModels(const GameEventGuildEventRankingIndexResponse& answer, int ownGuildId)
{
    // With groups of 3 and 2 guilds, five rows result and only the third is a border line: the
    // fifth ends its group, but no group follows. An ownGuildId of 0 stands for no guild and marks
    // no row.
    std::vector<GameEventGuildRankingCellModel> models;
    for (size_t group = 0; group < answer.ranking_groups.size(); ++group) {
        const auto& entities = answer.ranking_groups[group]->ranking_entities;
        for (size_t i = 0; i < entities.size(); ++i)
            models.push_back({.Ranking = entities[i],
                              .IsMyGroup = ownGuildId != 0 && entities[i]->guild_id == ownGuildId,
                              .IsBorderLine = i + 1 == entities.size() && group + 1 < answer.ranking_groups.size()});
    }
    return models;
}

void GameEventGuildRanking::OnWake()
{
    detailButton->OnClickUp().Subscribe(this, [this] { OpenRanking(); });
}

void GameEventGuildRanking::Setup(int id, int rank, RankingStatus status)
{
    eventId = id;
    SetActive(true);
    ShowGuildEventRank(*rankText, rank, status, valueLocalization, aggregatingLocalization, rankNoneLocalization);
}

void GameEventGuildRanking::OpenRanking()
{
    GameEventGuildEventRankingIndexRequest request;
    request.raid_id = eventId;
    QueueRequest(std::move(request), this, [](const Ref<GameEventGuildEventRankingIndexResponse>& answer) {
        const auto guild = EntityRepository::Get<GuildEntity>();
        const auto ranking = New<GuildEventRankingProperties>();
        ranking->Response = answer;
        ranking->RankingModels = ToGuildRankingCellModels(*answer, guild->IsGuildJoined() ? guild->Guild->guild_id : 0);
        ViewDirector::Current().Push(ViewNames::TownGameEventGuildEventRanking, ranking);
    });
}

void GameEventGuildTotalPoint::OnWake()
{
    // This button is optional, unlike the one in GameEventGuildRanking, hence the test before
    // subscribing.
    if (detailButton)
        detailButton->OnClickUp().Subscribe(
            this, [this] { GameEventUtility::ShowPointRewardDialog(guildEventId, totalGuildPoint, rank, status); });
}

void GameEventGuildTotalPoint::Setup(int id, int guildRank, int point, RankingStatus rankingStatus)
{
    // The fields are set before the early return below, since the click handler passes them on
    // even while points are being counted.
    guildEventId = id;
    rank = guildRank;
    totalGuildPoint = point;
    status = rankingStatus;
    SetActive(true);
    if (status == RankingStatus::non_aggregated)
        return totalPointText->SetLocalizationKey(aggregatingLocalization);
    totalPointText->SetLocalizationKey(valueLocalization);
    totalPointText->Set(totalGuildPoint);
}

} // namespace Orvel
