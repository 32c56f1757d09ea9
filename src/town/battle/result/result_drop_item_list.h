#pragma once

#include "engine/scene/component.h"
#include "masterdata/produce/produce_stage.h"

namespace Orvel {

class InfiniteGridScroll;
class UILocalizationText;
struct ProduceReward;

namespace Battle {

class ResultDropItemCell;

struct ResultDrop {
    Orvel::ItemType ItemType{};
    /// Of equipment, the player's first piece of that kind.
    int ItemId = 0;
    int64_t Quantity = 0;
    bool IsRare = false;
    bool IsRemake = false;

    bool operator==(const ResultDrop&) const = default;
};

/// Rare items, the other items, money, and then equipment from the best grade down.
std::vector<ResultDrop> ListDrops(const ProduceReward& reward,
                                  const std::vector<ProduceStageBase::ItemInfo>& stageDropItems);

/// What a boss or a lesson has dropped, revealed one by one at a cue of the result's timeline.
class ResultDropItemList final : public Component {
public:
    void Setup(const ProduceReward& reward, const std::vector<ProduceStageBase::ItemInfo>& stageDropItems);
    /// Drops set up wait for their cue while the list is shown.
    bool IsRevealPending() const { return !effectCells.empty() && IsActiveInHierarchy(); }

    void OnWake() override;

private:
    void ShowDisposals(const ProduceReward& reward);
    Routine Reveal();

    std::string animationMessageID = "Thumbnails";
    float animationInterval = 0.1f;
    Handle<InfiniteGridScroll> scroll;
    Handle<UILocalizationText> extText;
    Handle<EngineObject> autoSaleRoot;
    Handle<UILocalizationText> autoSaleText;
    Handle<UILocalizationText> autoRemakeText;
    Handle<EngineObject> tapBlocker;
    FIELDS(animationMessageID, animationInterval, scroll, extText, autoSaleRoot, autoSaleText, autoRemakeText,
           tapBlocker)

    std::vector<ResultDrop> cellParameters;
    std::vector<Handle<ResultDropItemCell>> effectCells;
};

} // namespace Battle
} // namespace Orvel
