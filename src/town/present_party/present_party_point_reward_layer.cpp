/*
 * Lists the rewards of each rank for one member, highest rank first, and scrolls to where the
 * member stands. The party, the member and the points come from the layer's properties; Setup
 * turns each rank into a model, and the grid's cells read the models by index. The models are
 * complete before the grid is bound to them.
 */
#include "base/containers/collections.h"
#include "common/widgets/dialogs/dialog_frame.h"
#include "common/widgets/items/point_reward_cell.h"
#include "engine/scene/component_registry.h"
#include "masterdata/guild/present_party.h"
#include "masterdata/table.h"
#include "town/present_party/present_party_entry.h"
#include "town/present_party/present_party_rank_heart.h"
#include "ui/scroll/infinite_grid_scroll.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_layer.h"

namespace Orvel::PresentParty {
namespace {

/// The list opens with so many ranks in sight above the highest that is reached.
constexpr int RanksAhead = 3;

// One rank for one member. The shared reward cell reads it through IPointRewardCellModel, while
// Rank and IsMax are extras for the heart beside it.
class PresentPartyPointRewardCellModel final : public IPointRewardCellModel {
public:
    PresentPartyPointRewardCellModel(Row<PresentPartyRankData> rank, int memberId, int totalPoint)
        : rankData(std::move(rank)),
          rewards(rankData->Rewards(memberId)),
          isClearOrGet(totalPoint >= rankData->TotalPoint)
    {
    }

    int Point() const override { return rankData->TotalPoint; }
    std::vector<Ref<const IReward>> Rewards() const override { return {rewards.begin(), rewards.end()}; }
    bool IsClearOrGet() const override { return isClearOrGet; }
    Ref<const IReward> FeatureReward() const override { return nullptr; }
    int Rank() const { return rankData->Rank; }
    bool IsMax() const { return rankData->IsMaxRank(); }

private:
    Row<PresentPartyRankData> rankData;
    Rows<IReward> rewards;
    bool isClearOrGet = false;
};

/// One trust rank and what it pays.
class PresentPartyPointRewardCell final : public InfiniteGridCell {
public:
    void Setup(const PresentPartyPointRewardCellModel& model)
    {
        rewardCell->Setup(model, PointRewardIconDisplayType::Get);
        rankHeart->Setup(model.Rank(), model.IsMax());
    }

private:
    Handle<CommonPointRewardCell> rewardCell;
    Handle<PresentPartyRankHeart> rankHeart;
    FIELDS(rewardCell, rankHeart)
};

/// What each trust rank pays one member, the highest first, and how far the member has come.
class TownPresentPartyPointRewardLayer final : public ViewLayerOf<PresentPartyPointRewardProperties> {
    void OnLayerAppearOnce() override;
    void Setup();

    Handle<CommonUniqueDialog> dialog;
    Handle<InfiniteGridScroll> scroll;
    Handle<UILocalizationText> currentPointText;
    FIELDS(dialog, scroll, currentPointText)

    std::vector<PresentPartyPointRewardCellModel> models;
};

// The list is laid out once the layer is shown: only then can it scroll to a row.
void TownPresentPartyPointRewardLayer::OnLayerAppearOnce()
{
    currentPointText->Set(GetProperties()->TotalPoint());
    dialog->OnClosed().Subscribe(this, [this] { PopOwnView(); });
    dialog->Open();
    Setup();
}

void TownPresentPartyPointRewardLayer::Setup()
{
    const auto arguments = GetProperties();
    models.clear();
    // An unknown party id leaves the list empty, and the grid is then bound to no rows.
    if (const auto party = Table<PresentPartyData>().FirstOrDefaultWithErrorLog(arguments->PresentPartyId())) {
        const auto ranks = party->Ranks();
        // Walks the ranks backwards, so that the highest comes first; the search for the reached
        // rank below relies on this order. Ranks that need no points are left out.
        for (auto rank = ranks.rbegin(); rank != ranks.rend(); ++rank)
            if ((*rank)->TotalPoint > 0)
                models.emplace_back(*rank, arguments->PresentPartyMemberId(), arguments->TotalPoint());
    }
    scroll->Initialize();
    scroll->BindCells(Count(models), [this](InfiniteGridCell& cell) {
        dynamic_cast<PresentPartyPointRewardCell&>(cell).Setup(models.at(static_cast<size_t>(cell.Index())));
    });
    // In descending order the first reached model is the highest rank reached. With totals of 600,
    // 500, 400, 300, 200 and 100 and a member at 150, that is index 5, and the list scrolls to
    // index 2, which leaves the ranks of 400, 300 and 200 above it.
    if (const int reached = FindIndex(models, [](const auto& model) { return model.IsClearOrGet(); }); reached >= 0)
        scroll->ScrollToViewIndex(reached - RanksAhead, true);
    else
        scroll->ScrollToBottom();
}

} // namespace

REGISTER_COMPONENT(PresentPartyPointRewardCell);
REGISTER_COMPONENT(TownPresentPartyPointRewardLayer);

} // namespace Orvel::PresentParty
