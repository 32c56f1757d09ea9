/*
 * Fills ranking rows and reward bands from models that are worked out beforehand, so the code here
 * picks sprites, text keys and visibility. The reward list keeps its set of band models, and its
 * callback fills a grid cell by index whenever the scroll binds one. As a band cell may be filled
 * again for another band, its Setup sets or hides the optional parts on each call. Its item and
 * prize cells come from pools that grow to the largest band the cell has shown.
 */
#include "town/event/ranking/game_event_ranking_widgets.h"

#include "base/containers/collections.h"
#include "common/thumbnails/item_thumbnails.h"
#include "common/thumbnails/profile_thumbnails.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_object.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/events/ranking_event.h"
#include "masterdata/tables/items/physical_rewards.h"
#include "network/apis/events/ranking_event.h"
#include "ui/text/ui_localization_text.h"

namespace Orvel {

REGISTER_COMPONENT(GameEventRankingCell);
REGISTER_COMPONENT(GameEventRankingMyRankCell);
REGISTER_COMPONENT(GameEventRankingRewardCell);
REGISTER_COMPONENT(GameEventRankingItemCell);
REGISTER_COMPONENT(GameEventRankingRealRewardCell);
REGISTER_COMPONENT(GameEventRankingRewardList);

void GameEventRankingCell::Setup(const RaidRankingListCellModel& model)
{
    baseImage->SetSprite(GetSpriteByRank(model.Rank));
    rankText->Set(model.Rank);
    levelText->Set(model.Level);
    rankingPointText->Set(model.Point);
    serverNameText->SetText(model.ServerName);
    profileEmblem->SetupById(model.EmblemId);
    userNameText->SetText(model.UserName);
    thumbnail->SetupProfile(model.Entity, GameMode::raid);
    borderline->SetActive(model.IsBorderLine);
}

void GameEventRankingCell::SetSize(float x, float y)
{
    GetRectTransform()->SetSize({x, y});
}

Ref<Sprite> GameEventRankingCell::GetSpriteByRank(int rank) const
{
    // Any number outside 1 to 3, 0 included, gets the purple base.
    switch (rank) {
    case 1: return goldSprite;
    case 2: return silverSprite;
    case 3: return bronzeSprite;
    default: return purpleSprite;
    }
}

void GameEventRankingMyRankCell::Setup(int rank, int64_t score)
{
    // The key goes in before the rank that its text shows. SetupForNoneData writes another key to
    // the same widget, so it has to be set again on each call.
    rankingText->SetLocalizationKey(hasRankingTextKey);
    rankingText->Set(rank);
    rankingPointText->Set(score);
}

void GameEventRankingMyRankCell::SetupForNoneData(int64_t score)
{
    rankingText->SetLocalizationKey(noneDataRankingTextKey);
    rankingPointText->Set(score);
}

// Returns a switched-off cell of the pool, or clones the template under the same parent and keeps
// the clone. Being inactive is the only mark of a free cell, so the caller hides the whole pool
// first and activates each cell before the next call; otherwise the same cell would be handed out
// twice.
template <class Cell>
Handle<Cell> GameEventRankingRewardCell::Take(std::vector<Handle<Cell>>& pool, const Handle<Cell>& cellTemplate)
{
    for (const Handle<Cell>& cell : pool) {
        // Asks for the cell's own flag, since under a hidden parent a cell in use must still count
        // as taken.
        if (!cell->IsActiveSelf())
            return cell;
    }
    const Handle<Cell> made = Instantiate(cellTemplate, cellTemplate->GetTransform()->Parent());
    pool.push_back(made);
    return made;
}

void GameEventRankingRewardCell::Setup(const GameEventRankingRewardCellModel& model, bool isDisplayCurrentRankAndPoint,
                                       const GameEventRankingEventMyRanking* myRanking)
{
    emblemRoot->SetActive(model.HasEmblem());
    if (model.HasEmblem())
        emblem->SetupById(model.EmblemId);

    // A medal needs a band of one single rank from 1 to 3: 2 to 2 gets silver, while 1 to 3 gets
    // none and shows its range as text only.
    const Ref<Sprite> medal = !model.IsSameRank()   ? nullptr
                              : model.FromRank == 1 ? goldSprite
                              : model.FromRank == 2 ? silverSprite
                              : model.FromRank == 3 ? bronzeSprite
                                                    : nullptr;
    rankIcon->SetActive(bool(medal));
    if (medal)
        rankIcon->SetSprite(medal);
    if (model.IsSameRank()) {
        rankValueText->SetLocalizationKey(singleRankLocalizationKey);
        rankValueText->Set(model.FromRank);
    } else {
        rankValueText->SetLocalizationKey(fromToRankLocalizationKey);
        rankValueText->Format(model.FromRank, model.ToRank);
    }

    currentPointRoot->SetActive(isDisplayCurrentRankAndPoint);
    if (isDisplayCurrentRankAndPoint) {
        currentRankValueText->Set(model.CurrentRank());
        currentPointValueText->SetLocalizationKey(model.HasCurrentPoint() ? hasCurrentPointValueLocalizationKey
                                                                          : noneCurrentPointValueLocalizationKey);
        if (model.HasCurrentPoint())
            currentPointValueText->Set(model.CurrentPoint());
    }

    // A cell that showed three prizes and now gets two leaves its third clone hidden for later
    // use.
    for (const auto& cell : realRewardCells)
        cell->SetActive(false);
    for (const auto& prize : model.PhysicalRewards) {
        const auto cell = Take(realRewardCells, templateRealRewardCell);
        cell->Setup(prize->GetRewardName());
        cell->SetActive(true);
    }
    // The template is not in the pool, so the loop above does not reach it and it is hidden on its
    // own.
    templateRealRewardCell->SetActive(false);

    for (const auto& cell : itemCells)
        cell->SetActive(false);
    for (const auto& reward : model.ItemRewards) {
        const auto cell = Take(itemCells, templateRewardItemCell);
        cell->Setup(*reward);
        cell->SetActive(true);
    }
    templateRewardItemCell->SetActive(false);

    myRankTag->SetActive(model.IsMyRank(isDisplayCurrentRankAndPoint, myRanking));
}

void GameEventRankingRewardCell::SetSize(float x, float y)
{
    GetRectTransform()->SetSize({x, y});
}

void GameEventRankingItemCell::Setup(const IGameEventRankingEventReward& reward)
{
    thumbnail->Setup(reward.GetRewardType(), reward.GetRewardId(), reward.GetRewardQuantity());
    quantityText->Set(reward.GetRewardQuantity());
}

void GameEventRankingRealRewardCell::Setup(const std::string& rewardName)
{
    label->SetText(rewardName);
}

void GameEventRankingRewardList::OnWake()
{
    scroll->Initialize();
}

void GameEventRankingRewardList::RefreshScroll(RankingRewardCellModels models, bool isDisplayCurrent,
                                               Ref<GameEventRankingEventMyRanking> ranking)
{
    cellModels = std::move(models);
    isDisplayCurrentPoint = isDisplayCurrent;
    myRanking = std::move(ranking);
    const float width = scroll->Settings().CellPrototype()->GetRectTransform()->Size().x;
    std::vector<Vector2> sizes;
    for (const auto& model : cellModels)
        sizes.push_back({width, model->GetCellHeight()});
    // The callback reads the members, which is why the arguments are moved there first. `width` is
    // copied, because the local is gone by the time scrolling binds further cells.
    scroll->BindCells(sizes, [this, width](InfiniteGridCell& cell) {
        if (!IsInRange(cellModels, cell.Index()))
            return;
        const GameEventRankingRewardCellModel& model = *At(cellModels, cell.Index());
        // The reference cast throws std::bad_cast if the scroll's prototype is not a reward band.
        auto& band = dynamic_cast<GameEventRankingRewardCell&>(cell);
        band.SetSize(width, model.GetCellHeight());
        band.Setup(model, isDisplayCurrentPoint, myRanking.Get());
    });
    scroll->Refresh(true);
    scroll->ScrollToTop();
}

} // namespace Orvel
