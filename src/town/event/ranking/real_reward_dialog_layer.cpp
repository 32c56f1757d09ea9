/*
 * Shows the real prizes won in a ranking event and opens the page for claiming them. The dialog
 * starts hidden, requests the player's prizes, and opens when the answer arrives. The answer fills
 * three sections, two by rank and one by lottery, and a section without prizes is hidden. It also
 * brings the unique id that goes into the claim address, so that address depends on the answer
 * having been handled first.
 */
#include "base/containers/collections.h"
#include "common/dialogs/rewards/real_reward_contents.h"
#include "common/widgets/dialogs/dialog_frame.h"
#include "core/settings/world_settings.h"
#include "engine/scene/component_registry.h"
#include "engine/services/application.h"
#include "masterdata/events/ranking_event.h"
#include "network/api_request_task.h"
#include "network/apis/rankings/physical_reward.h"
#include "network/entities/player/player_entity.h"
#include "town/event/ranking/real_reward_entry.h"
#include "view/view_layer.h"

namespace Orvel {
namespace {

// Null entries are dropped, so the result can be empty even when the given list is not. Callers
// hide a section by this result, not by the size of the list.
template <class RewardRow>
RealRewardCategoryModel::List ToRows(const Rows<RewardRow>& rewards)
{
    RealRewardCategoryModel::List rows;
    for (const Row<RewardRow>& reward : rewards)
        if (reward)
            rows.push_back({reward->RewardName, reward->RewardQuantity});
    return rows;
}

/// The real prizes that the player has won in a ranking event, and the way to the page that claims them.
class TownRealRewardDialogLayer final : public ViewLayerOf<RealRewardProperties> {
    void InitializeOnce() override
    {
        dialog->OnClosed().Subscribe(this, [this] { PopOwnView(); });
        dialog->OnClickButton().Subscribe(this, [this](ButtonType type) {
            if (type == ButtonType::Normal1)
                OnClickProcedure();
        });
        // Stays hidden while the request is under way, so the sections are not seen before they
        // are filled.
        dialog->SetActive(false);
        PhysicalRewardTopRequest request;
        request.ranking_event_id = GetProperties()->RankingEventId();
        QueueRequest(std::move(request), this,
                     [this](const Ref<PhysicalRewardTopResponse>& answer) { OnReponse(*answer->physical_reward); });
    }

    void OnReponse(const PhysicalRewardPlayerPhysicalReward& prizes)
    {
        dialog->SetActive(true);
        dialog->Open();
        uniqueId = prizes.unique_id;
        ShowRanked(overallRankingRewardContents, prizes.OverallRankingPhysicalRewards);
        ShowRanked(bestCharacterRankingRewardContents, prizes.BestCharacterRankingPhysicalRewards);
        const auto lottery = ToRows(prizes.LotteryPhysicalRewards);
        lotteryRewardContents->SetActive(!lottery.empty());
        if (!lottery.empty())
            lotteryRewardContents->Setup(RealRewardCategoryModel(lottery));
    }

    /// Under the band of the first.
    template <class RewardRow>
    void ShowRanked(const Handle<RealRewardCategoryContents>& contents, const Rows<RewardRow>& rewards)
    {
        const auto rows = ToRows(rewards);
        contents->SetActive(!rows.empty());
        if (rows.empty())
            return;
        // The first entry of the list may be null, hence the search. It always finds one here,
        // because rows would be empty otherwise. Its band heads all the rows: if it covers ranks 1
        // to 10, the others are listed under 1 to 10 as well.
        const auto first = *std::ranges::find_if(rewards, [](const auto& reward) { return reward != nullptr; });
        contents->Setup(RealRewardCategoryModel(first->FromRanking, first->ToRanking, rows));
    }

    void OnClickProcedure()
    {
        const int rankingEventId = GetProperties()->RankingEventId();
        // The badge goes off at the click itself, whether or not the player then claims anything
        // on the page.
        RealRewardBadgeManager::HideBadge(rankingEventId);
        Application::OpenUrl(BuildUrl(rankingEventId));
    }

    std::string BuildUrl(int rankingEventId) const
    {
        return RealRewardClaimUrl(ToPhysicalRewardUrlId(rankingEventId), PlayerEntity::PlayerId(),
                                  WorldSettings::CurrentWorldId(), uniqueId);
    }

    static std::string ToPhysicalRewardUrlId(int rankingEventId)
    {
        // An unknown event is logged and gives null, so the row is tested before its field is
        // read.
        const auto event = Table<RaidRankingEventData>().FirstOrDefaultWithErrorLog(rankingEventId);
        return event ? event->PhysicalRewardUrlId : "";
    }

    Handle<CommonUniqueDialog> dialog;
    Handle<RealRewardCategoryContents> overallRankingRewardContents;
    Handle<RealRewardCategoryContents> bestCharacterRankingRewardContents;
    Handle<RealRewardCategoryContents> lotteryRewardContents;
    FIELDS(dialog, overallRankingRewardContents, bestCharacterRankingRewardContents, lotteryRewardContents)

    std::string uniqueId;
};

REGISTER_COMPONENT(TownRealRewardDialogLayer);

} // namespace
} // namespace Orvel
