/*
 * Lists the reward steps of a treasure chest and scrolls to where the player stands. The layer
 * takes the model from its properties, binds one cell to each reward and then picks the scroll
 * position from the first received step. It also copes with having no model: the list is then
 * empty, the points read 0 and the comment is the one without a loop.
 */
#include "common/thumbnails/item_thumbnails.h"
#include "common/widgets/dialogs/dialog_frame.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_object.h"
#include "engine/scene/transform.h"
#include "network/apis/player/item_records.h"
#include "town/lottery/gacha_point_reward_properties.h"
#include "town/lottery/models/display_models.h"
#include "ui/scroll/infinite_grid_scroll.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_layer.h"

namespace Orvel::Lottery {

/// One step of the chest: the points it needs, what it gives, and whether it was received.
class TownGachaPointRewardCell final : public InfiniteGridCell {
public:
    void Setup(const PointRewardModel::Reward& reward);

private:
    Handle<UILocalizationText> requiredPointText;
    Handle<EngineObject> getIcon;
    std::vector<Handle<CommonItemTypeThumbnail>> thumbnails;
    FIELDS(requiredPointText, getIcon, thumbnails)
};

// Sets each slot either on or off, so that a cell given another reward keeps no thumbnail of the
// one before.
void TownGachaPointRewardCell::Setup(const PointRewardModel::Reward& reward)
{
    getIcon->SetActive(reward.IsReceived);
    requiredPointText->Set(reward.RequiredPoint);
    // Runs over the slots of the cell, not over the items. With 3 slots and 2 items, slots 0 and 1
    // are filled and slot 2 is hidden; items beyond the last slot are not shown.
    for (size_t slot = 0; slot < thumbnails.size(); ++slot) {
        const bool isShown = slot < reward.Items.size();
        // The parent object is switched, so whatever surrounds the thumbnail goes with it.
        thumbnails[slot]->GetTransform()->Parent()->GetObject()->SetActive(isShown);
        if (isShown) {
            const ItemEntity& item = *reward.Items[slot];
            thumbnails[slot]->Setup(item.ItemType(), item.id, item.quantity);
        }
    }
}

namespace {

/// The steps of a page's treasure chest, with the points drawn so far.
class TownGachaPointRewardDialogLayer final : public ViewLayerOf<TownGachaPointRewardProperties> {
    /// Steps of higher requirement left above the highest received one.
    static constexpr int ScrollOffset = 3;

    void InitializeOnce() override;

    Handle<CommonUniqueDialog> dialog;
    Handle<UILocalizationText> currentPointText;
    Handle<UILocalizationText> commentText;
    Handle<InfiniteGridScroll> scroll;
    Handle<EngineObject> cautionOverlay;
    std::string commentLoopRewardLocalizationKey = "TownGachaPointRewardDialogLayer-CommentLoop";
    std::string commentRewardLocalizationKey = "TownGachaPointRewardDialogLayer-Comment";
    FIELDS(dialog, currentPointText, commentText, scroll, cautionOverlay, commentLoopRewardLocalizationKey,
           commentRewardLocalizationKey)
};

void TownGachaPointRewardDialogLayer::InitializeOnce()
{
    const Ref<PointRewardModel> model = GetProperties()->PointRewardModel();
    const auto rewards = model ? model->Rewards : std::vector<Ref<PointRewardModel::Reward>>{};
    scroll->Initialize();
    scroll->Bind<TownGachaPointRewardCell>(
        rewards,
        [](TownGachaPointRewardCell& cell, const Ref<PointRewardModel::Reward>& reward) { cell.Setup(*reward); });
    // The steps are expected from the highest requirement down, so the first received one found is
    // also the highest received.
    const auto received =
        std::find_if(rewards.begin(), rewards.end(), [](const auto& reward) { return reward->IsReceived; });
    // With nothing received, or no steps, the list starts at the bottom, where the lowest
    // requirement is. Otherwise the view starts ScrollOffset steps before the received one: found
    // at 5, it starts at 5 - 3 = 2 and leaves steps 2, 3 and 4 above it. Found at 3 or earlier,
    // the result is 0 or less and the list stays at the top.
    if (received == rewards.end())
        scroll->ScrollToBottom();
    else if (const int index = static_cast<int>(received - rewards.begin()) - ScrollOffset; index <= 0)
        scroll->ScrollToTop();
    else
        scroll->ScrollToViewIndex(index, true);
    currentPointText->Set(model ? model->CurrentPoint : 0);
    // Depends on the properties' own flag and not on whether a model came with them.
    cautionOverlay->SetActive(!GetProperties()->IsExistTreasureChest());
    commentText->SetLocalizationKey(model && model->IsLoop ? commentLoopRewardLocalizationKey
                                                           : commentRewardLocalizationKey);
    dialog->OnClosed().Subscribe(this, [this] { PopOwnView(); });
    dialog->Open();
}

} // namespace

REGISTER_COMPONENT(TownGachaPointRewardCell);
REGISTER_COMPONENT(TownGachaPointRewardDialogLayer);

} // namespace Orvel::Lottery
